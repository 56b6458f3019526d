#pragma once

#include "core/Gerais.h"
#include "platform/Form.h"
#include "sync/JanelasToken.h"

#include <functional>

class DbGrid;
class QCheckBox;
class QPushButton;
class QTabWidget;
class SqlDataSet;

// "Uploads - IATF": the queued operations of IATF lots, the IATF pre-lots and the
// queued diagnoses of diagnosis-only lots, each page a ticked list sent by its
// upload worker. Holds the access token while it is open.
class TfrmUploadsIatf : public Form
{
    Q_OBJECT
public:
    explicit TfrmUploadsIatf(QWidget *parent = nullptr);
    ~TfrmUploadsIatf() override;

    QString Token;                 // in memory only; written by the sign-in window
    bool BackupOferecido = false;  // the backup window was offered in this showing

    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QWidget *TabSheet3;

    SqlDataSet *tbUploadsLotesIatf;
    SqlDataSet *tbUploadsPreLotesIatf;
    SqlDataSet *tbUploadsLotesApenasDg;
    DbGrid *GridUploadsIatf;
    DbGrid *GridUploadsPreLotes;
    DbGrid *GridUploadsApenasDg;

    QPushButton *btnSelectAllLotesIatf;
    QPushButton *btnClearSelectionLotesIatf;
    QPushButton *bnUploadLotesIatf;
    QPushButton *btnRemoveLotesIatf;
    QCheckBox *chkPermissaoSemDg;

    QPushButton *btnSelectAllPreLotes;
    QPushButton *btnClearSelectionPreLotes;
    QPushButton *bnUploadPreLotes;

    QPushButton *btnSelectAllApenasDg;
    QPushButton *btnClearSelectionApenasDg;
    QPushButton *bnUploadLotesApenasDg;
    QPushButton *btnRemoveLotesApenasDg;

    void btnSelectAllLotesIatfClick();
    void btnSelectAllPreLotesClick();
    void btnSelectAllApenasDgClick();
    void btnClearSelectionLotesIatfClick();
    void btnClearSelectionPreLotesClick();
    void btnClearSelectionApenasDgClick();
    void bnUploadLotesIatfClick();
    void bnUploadPreLotesClick();
    void bnUploadLotesApenasDgClick();
    void btnRemoveLotesIatfClick();
    void btnRemoveLotesApenasDgClick();

    // True while an upload or a removal runs: every command of the window is refused.
    bool EmExecucao() const { return m_emExecucao; }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    // What one page is made of; the three pages share the behaviour.
    struct Pagina
    {
        DbGrid *grade;
        SqlDataSet *lista;
        QString chave;          // "id" (queue row) or "id_lote" (pre-lot)
        QString nenhumMarcado;  // nothing ticked
        QString confirmaUpload;
        const char *tabelaFila; // the queue table "Retirar da Remessa" deletes from; null on the pre-lot page
        // Creates the page's worker, hands it the ids and the token, and runs it.
        std::function<void(const TArrInteger &ids)> executar;
    };
    // The key of every ticked row in list order; empty when the list is closed or empty.
    static TArrInteger Coletar(const Pagina &pagina);
    void Upload(const Pagina &pagina);
    void Retirar(const Pagina &pagina);
    void SelecionarTodos(const Pagina &pagina);
    void AbrirListas();
    void ReabrirListas();
    void FecharListas();

    Pagina m_lotesIatf;
    Pagina m_preLotes;
    Pagina m_apenasDg;

    bool m_emExecucao = false;
    TRegistroToken m_registroToken;
};
