#pragma once

#include "core/Gerais.h"
#include "inventory/ExclusaoInventario.h"
#include "platform/Form.h"
#include "sync/JanelasToken.h"

#include <functional>

class DbGrid;
class QLabel;
class QPushButton;
class QTabWidget;
class SqlDataSet;

// "Inventários de Animais": the inventories, retiros and people, each page a
// ticked list with its register form; inventories are also exported, uploaded
// and opened for their animals. Holds the access token while it is open.
class TfrmListaInventarios : public Form
{
    Q_OBJECT
public:
    explicit TfrmListaInventarios(QWidget *parent = nullptr);
    ~TfrmListaInventarios() override;

    QString Token;               // in memory only; written by the sign-in window
    bool BackupOferecido = false; // the backup was offered in this opening

    QTabWidget *pgInventarios;
    SqlDataSet *tbListaInventarios;
    SqlDataSet *tbListaRetiros;
    SqlDataSet *tbListaPessoas;
    DbGrid *GridInventarios;
    DbGrid *GridRetiros;
    DbGrid *GridPessoas;
    QLabel *lbSelecionadosInventarios;
    QLabel *lbSelecionadosRetiros;
    QLabel *lbSelecionadosPessoas;

    QPushButton *btnSelectAllInventarios;
    QPushButton *btnClearSelectionInventarios;
    QPushButton *btnNovoInventario;
    QPushButton *btnAlterarInventario;
    QPushButton *btnExcluirInventario;
    QPushButton *btnExportar;
    QPushButton *btnUpload;
    QPushButton *btnAnimais;
    QPushButton *btnSelectAllRetiros;
    QPushButton *btnClearSelectionRetiros;
    QPushButton *btnNovoRetiro;
    QPushButton *btnAlterarRetiro;
    QPushButton *btnExcluirRetiro;
    QPushButton *btnSelectAllPessoas;
    QPushButton *btnClearSelectionPessoas;
    QPushButton *btnNovaPessoa;
    QPushButton *btnAlterarPessoa;
    QPushButton *btnExcluirPessoa;

    void btnSelectAllInventariosClick();
    void btnClearSelectionInventariosClick();
    void btnNovoInventarioClick();
    void btnAlterarInventarioClick();
    void btnExcluirInventarioClick();
    void btnAnimaisClick();
    void btnExportarClick();
    void btnUploadClick();
    void btnSelectAllRetirosClick();
    void btnClearSelectionRetirosClick();
    void btnNovoRetiroClick();
    void btnAlterarRetiroClick();
    void btnExcluirRetiroClick();
    void btnSelectAllPessoasClick();
    void btnClearSelectionPessoasClick();
    void btnNovaPessoaClick();
    void btnAlterarPessoaClick();
    void btnExcluirPessoaClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    // What one page is made of; the three pages share the behaviour.
    struct Pagina
    {
        DbGrid *grade = nullptr;
        SqlDataSet *lista = nullptr;
        QLabel *contador = nullptr;
        TTabelaInventario tabela = TTabelaInventario::Inventarios;
        // The page's register form with Edicao and IdRegistro, shown modally.
        std::function<void(int edicao, qint32 id)> abrir;
    };
    void Contador(const Pagina &p);
    void SelecionarTodos(const Pagina &p);
    void LimparSelecao(const Pagina &p);
    void Novo(const Pagina &p, bool desmarcarDepois = false);
    void Alterar(const Pagina &p);
    void Excluir(const Pagina &p);
    // The ids of the ticked rows in list order; the message when the list has rows
    // and none is ticked.
    TArrInteger Coletar(const Pagina &p);
    void AbrirListas();

    Pagina m_inventarios;
    Pagina m_retiros;
    Pagina m_pessoas;
    bool m_emExecucao = false;
    TRegistroToken m_registroToken;
};
