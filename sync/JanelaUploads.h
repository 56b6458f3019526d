#pragma once

#include "core/Gerais.h"
#include "platform/Form.h"
#include "sync/JanelasToken.h"

#include <QList>
#include <functional>

class DbGrid;
class QCheckBox;
class QPushButton;
class QTabWidget;
class SqlDataSet;

// The design the upload windows share: one ticked list per kind of record, each sent
// by the upload worker of its kind after the sign-in and, once per showing, the
// backup; the windows differ only in their table of pages. Holds the access token
// while it is open.
class TJanelaUploads : public Form
{
    Q_OBJECT
public:
    ~TJanelaUploads() override;

    QString Token;                // in memory only; written by the sign-in window
    bool BackupOferecido = false; // the backup window was offered in this showing

    // True while an upload or a removal runs: every command of the window is refused.
    bool EmExecucao() const { return m_emExecucao; }

protected:
    TJanelaUploads(QWidget *parent, TJanelaToken janela);

    // What one page is made of; every page shares the behaviour.
    struct Pagina
    {
        DbGrid *grade = nullptr;
        SqlDataSet *lista = nullptr;
        QString chave;                  // the id taken from ticked rows
        QString nenhumMarcado;          // nothing ticked
        QString confirmaUpload;
        QString prefixoErro;            // put before a failure with "\r\r"; empty: the failure alone
        const char *tabelaFila = nullptr; // the queue "Retirar da Remessa" deletes from; null: no removal
        // Creates the page's worker, hands it the ids and the token, and runs it.
        std::function<void(const TArrInteger &ids)> executar;
    };

    // A list of the window, opened when it is shown, in the order of creation.
    SqlDataSet *CriarLista(const char *nome, const QString &sql);
    // A read-only grid on the list with its tick column keyed by `chave`.
    DbGrid *CriarGrade(QWidget *parent, const char *nome, SqlDataSet *lista, const QString &chave);
    // A page of the window's tab control, named and captioned.
    static QWidget *CriarAba(QTabWidget *paginas, const char *nome, const QString &titulo);
    // The columns of a page of queued lot operations and of a page of pre-lots.
    static void ColunasFila(DbGrid *grade);
    static void ColunasPreLotes(DbGrid *grade);
    // "Permitir upload de animais sem Diagnóstico (DG1/DG2/DG3/DG4)", unticked, not a tab stop.
    static QCheckBox *CriarPermissaoSemDg(QWidget *aba);
    // The grid above its row of buttons, and an optional control below them.
    static void MontarPagina(QWidget *aba, DbGrid *grade, const QList<QWidget *> &botoes, QWidget *rodape = nullptr);
    // The window's pages; its first page becomes active at every showing.
    void DefinirPaginas(QTabWidget *paginas) { m_paginas = paginas; }

    template <typename J>
    void Ligar(QPushButton *botao, void (J::*handler)())
    {
        ligar(botao, [this, handler] { (static_cast<J *>(this)->*handler)(); });
    }

    // Hands the ids and the token to a page's worker and runs it, after its guard when it has one.
    template <typename W>
    void Executar(W &worker, TArrInteger &lista, const TArrInteger &ids, bool guarda) const
    {
        lista = ids;
        worker.Token = Token;
        if (guarda)
            worker.VerificarCadastrosPendentes();
        worker.Executar();
    }

    void SelecionarTodos(const Pagina &pagina);
    void LimparSelecao(const Pagina &pagina);
    void Upload(const Pagina &pagina);
    void Retirar(const Pagina &pagina);

    void FormShow() override;
    void FormClose() override;

private:
    void ligar(QPushButton *botao, std::function<void()> handler);
    // The key of every ticked row in list order; empty when the list is closed or empty.
    static TArrInteger Coletar(const Pagina &pagina);
    void AbrirListas();
    void ReabrirListas();

    QList<SqlDataSet *> m_listas;
    QTabWidget *m_paginas = nullptr;
    bool m_emExecucao = false;
    TRegistroToken m_registroToken;
};
