#pragma once

#include "core/Gerais.h"
#include "platform/Form.h"
#include "sync/JanelasToken.h"

#include <QMap>

class DbGrid;
class DbLookupCombo;
class QLabel;
class QPushButton;
class SqlDataSet;

// What the three download windows differ in; the rest is one design.
struct TTipoImportador
{
    const char *nomeObjeto;   // "frmImportadorLotesIatf"
    const char *titulo;       // "Importar Lotes - IATF"
    const char *consulta;     // objectName of the grid query: "tbDownloadsIatf"
    const char *tabela;       // "tb_downloads_iatf" (a fixed name, never input)
    TJanelaToken janela;      // where the sign-in writes this window's token
    bool simPorPadrao;        // the two questions answer Yes on Enter
    bool colunaRaca;          // "Raça" column
    const char *tituloData;   // "Inseminação" or "Transferência"
    bool destaqueFoco;        // the grid's current cell bold white on blue
};

// Lists the lots the web service holds for one farm and season ("Listar Lotes"),
// and downloads the ticked ones ("Importar Selecionados"). Holds the access token
// while it is open. The main window opens the farm and season lookups around it.
class TfrmImportadorLotes : public Form
{
    Q_OBJECT
public:
    ~TfrmImportadorLotes() override;

    const TTipoImportador &Tipo;
    QString Token; // in memory only; written by the sign-in window

    QLabel *Label1;
    DbLookupCombo *cbFazendas;
    QLabel *Label2;
    DbLookupCombo *cbEstacoesMonta;
    QPushButton *btnListarLotes;
    SqlDataSet *tbDownloads; // the grid query, named after the window's table
    DbGrid *GridLotes;
    QPushButton *btnSelectAll;
    QPushButton *btnClearSelection;
    QPushButton *btnImportarSelecionados;

    void cbFazendasChange();
    void cbEstacoesMontaChange();
    void btnListarLotesClick();
    void btnSelectAllClick();
    void btnClearSelectionClick();
    void btnImportarSelecionadosClick();

    // True while a listing or a download runs: every command of the window is refused.
    bool EmExecucao() const { return m_emExecucao; }

protected:
    TfrmImportadorLotes(const TTipoImportador &tipo, QWidget *parent);

    // Runs the window's list object for that farm and season (it rewrites the list table).
    virtual void ListarDoServico(qint32 idFazenda, qint32 idEstacao) = 0;
    // Runs the window's download object with the ticked lot ids by kind ("tipo").
    virtual void Baixar(const QMap<int, TArrInteger> &idsPorTipo) = 0;

    void FormShow() override;
    void FormClose() override;

private:
    void FecharLista();
    static void MostrarTodasFazendasEstacoes();

    bool m_emExecucao = false;
    TRegistroToken m_registroToken;
};
