/*
 * Builds the IATF uploads window: three tabs, each with a grid over a listing query and buttons to
 * select, clear and upload; the lot tabs can also remove from the shipment. Each tab's settings
 * sit in m_lotesIatf, m_preLotes or m_apenasDg: the grid, its query, the id column, the messages,
 * a queue table or nullptr, and a run. The run builds the worker, fills its id list and calls
 * Executar. The buttons are connected last, once every member their handlers use exists.
 */
#include "sync/UploadsIatf.h"

#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "sync/UploadLotesApenasDg.h"
#include "sync/UploadLotesIatf.h"
#include "sync/UploadPreLotesIatf.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmUploadsIatf::TfrmUploadsIatf(QWidget *parent) : TJanelaUploads(parent, TJanelaToken::UploadsIatf)
{
    setObjectName(QStringLiteral("frmUploadsIatf"));
    setWindowTitle(QStringLiteral("Uploads - IATF"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // Both lot listings are ordered by operation, then lot, so the grid shows each operation's
    // lots together.
    tbUploadsLotesIatf = CriarLista("tbUploadsLotesIatf", QStringLiteral("SELECT * FROM view_lista_uploads_iatf\n"
                                                                         "ORDER BY id_operacao, id_lote;"));
    tbUploadsPreLotesIatf = CriarLista("tbUploadsPreLotesIatf", QStringLiteral("SELECT * FROM view_lista_pre_lotes_iatf;"));
    tbUploadsLotesApenasDg = CriarLista("tbUploadsLotesApenasDg", QStringLiteral("SELECT * FROM view_lista_uploads_apenas_dg\n"
                                                                                 "ORDER BY id_operacao, id_lote;"));

    PageControl1 = CriarControle<QTabWidget>(this, "PageControl1");
    TabSheet1 = CriarAba(PageControl1, "TabSheet1", QStringLiteral("Lotes da IATF"));
    TabSheet2 = CriarAba(PageControl1, "TabSheet2", QStringLiteral("Pré-Lotes da IATF"));
    TabSheet3 = CriarAba(PageControl1, "TabSheet3", QStringLiteral("Lotes Apenas Dg"));
    DefinirPaginas(PageControl1);

    GridUploadsIatf = CriarGrade(TabSheet1, "GridUploadsIatf", tbUploadsLotesIatf, QStringLiteral("id"));
    ColunasFila(GridUploadsIatf);
    // The pre-lot grid is keyed by "id_lote", the same column named in m_preLotes, while the other
    // two use "id".
    GridUploadsPreLotes = CriarGrade(TabSheet2, "GridUploadsPreLotes", tbUploadsPreLotesIatf, QStringLiteral("id_lote"));
    ColunasPreLotes(GridUploadsPreLotes);
    GridUploadsApenasDg = CriarGrade(TabSheet3, "GridUploadsApenasDg", tbUploadsLotesApenasDg, QStringLiteral("id"));
    ColunasFila(GridUploadsApenasDg);

    btnSelectAllLotesIatf = CriarBotao(TabSheet1, "btnSelectAllLotesIatf", QStringLiteral("Selecionar Todos"));
    btnClearSelectionLotesIatf = CriarBotao(TabSheet1, "btnClearSelectionLotesIatf", QStringLiteral("Limpar Seleção"));
    bnUploadLotesIatf = CriarBotao(TabSheet1, "bnUploadLotesIatf", QStringLiteral("Upload Selecionados"));
    btnRemoveLotesIatf = CriarBotao(TabSheet1, "btnRemoveLotesIatf", QStringLiteral("Retirar da Remessa"));
    // The checkbox exists only on the first tab; it is read when the upload runs, so its state at
    // that moment counts.
    chkPermissaoSemDg = CriarPermissaoSemDg(TabSheet1);

    btnSelectAllPreLotes = CriarBotao(TabSheet2, "btnSelectAllPreLotes", QStringLiteral("Selecionar Todos"));
    btnClearSelectionPreLotes = CriarBotao(TabSheet2, "btnClearSelectionPreLotes", QStringLiteral("Limpar Seleção"));
    bnUploadPreLotes = CriarBotao(TabSheet2, "bnUploadPreLotes", QStringLiteral("Upload Selecionados"));

    btnSelectAllApenasDg = CriarBotao(TabSheet3, "btnSelectAllApenasDg", QStringLiteral("Selecionar Todos"));
    btnClearSelectionApenasDg = CriarBotao(TabSheet3, "btnClearSelectionApenasDg", QStringLiteral("Limpar Seleção"));
    bnUploadLotesApenasDg = CriarBotao(TabSheet3, "bnUploadLotesApenasDg", QStringLiteral("Upload Selecionados"));
    btnRemoveLotesApenasDg = CriarBotao(TabSheet3, "btnRemoveLotesApenasDg", QStringLiteral("Retirar da Remessa"));

    MontarPagina(TabSheet1, GridUploadsIatf,
                 {btnSelectAllLotesIatf, btnClearSelectionLotesIatf, bnUploadLotesIatf, btnRemoveLotesIatf},
                 chkPermissaoSemDg);
    MontarPagina(TabSheet2, GridUploadsPreLotes, {btnSelectAllPreLotes, btnClearSelectionPreLotes, bnUploadPreLotes});
    MontarPagina(TabSheet3, GridUploadsApenasDg,
                 {btnSelectAllApenasDg, btnClearSelectionApenasDg, bnUploadLotesApenasDg, btnRemoveLotesApenasDg});
    (new QVBoxLayout(this))->addWidget(PageControl1);
    resize(860, 480);

    const QString nenhumLote = QStringLiteral("Nenhum lote foi selecionado.");
    const QString confirmaLotes = QStringLiteral("Confirma upload dos lotes selecionados?");
    // The seventh member names the queue table; it is nullptr only for pre-lots, the one tab
    // without a "Retirar da Remessa" button.
    m_lotesIatf = {GridUploadsIatf, tbUploadsLotesIatf, QStringLiteral("id"), nenhumLote, confirmaLotes, QString(),
                   "tb_uploads_iatf", [this](const TArrInteger &ids) {
                       // The worker lives only for this call. Its constructor opens the kind's
                       // progress window and its destructor frees it when the run ends, even on a
                       // raise.
                       TUploadLotesIatf worker;
                       worker.PermitirSemDg = chkPermissaoSemDg->isChecked();
                       Executar(worker, worker.Registros, ids, true);
                   }};
    m_preLotes = {GridUploadsPreLotes,
                  tbUploadsPreLotesIatf,
                  QStringLiteral("id_lote"),
                  QStringLiteral("Nenhum pré-lote foi selecionado."),
                  QStringLiteral("Confirma upload dos pré-lotes selecionados?"),
                  QString(),
                  nullptr,
                  [this](const TArrInteger &ids) {
                      TUploadPreLotesIatf worker;
                      // Pre-lot workers take their ids in Lotes, the list IdsDoEnvio returns.
                      Executar(worker, worker.Lotes, ids, true);
                  }};
    m_apenasDg = {GridUploadsApenasDg, tbUploadsLotesApenasDg, QStringLiteral("id"), nenhumLote, confirmaLotes, QString(),
                  "tb_uploads_apenas_dg", [this](const TArrInteger &ids) {
                      // Diagnosis-only lots refer to no local bull: no guard.
                      TUploadLotesApenasDg worker;
                      // The last argument is false here, while the two guarded kinds pass true.
                      Executar(worker, worker.Registros, ids, false);
                  }};

    // Each button gets one handler; the three tabs use parallel handlers, one per tab.
    Ligar(btnSelectAllLotesIatf, &TfrmUploadsIatf::btnSelectAllLotesIatfClick);
    Ligar(btnSelectAllPreLotes, &TfrmUploadsIatf::btnSelectAllPreLotesClick);
    Ligar(btnSelectAllApenasDg, &TfrmUploadsIatf::btnSelectAllApenasDgClick);
    Ligar(btnClearSelectionLotesIatf, &TfrmUploadsIatf::btnClearSelectionLotesIatfClick);
    Ligar(btnClearSelectionPreLotes, &TfrmUploadsIatf::btnClearSelectionPreLotesClick);
    Ligar(btnClearSelectionApenasDg, &TfrmUploadsIatf::btnClearSelectionApenasDgClick);
    Ligar(bnUploadLotesIatf, &TfrmUploadsIatf::bnUploadLotesIatfClick);
    Ligar(bnUploadPreLotes, &TfrmUploadsIatf::bnUploadPreLotesClick);
    Ligar(bnUploadLotesApenasDg, &TfrmUploadsIatf::bnUploadLotesApenasDgClick);
    Ligar(btnRemoveLotesIatf, &TfrmUploadsIatf::btnRemoveLotesIatfClick);
    Ligar(btnRemoveLotesApenasDg, &TfrmUploadsIatf::btnRemoveLotesApenasDgClick);
}
