/*
 * Builds the TETF upload window: four queries over local views feed four grids on four tabs. Each
 * tab gets select-all, clear and upload buttons; the lots tab also gets a remove button and the
 * no-diagnosis permission checkbox. Each tab's grid, dataset, messages and upload lambda are
 * packed into a Pagina value. The click handlers wired at the end pass that value to the base
 * window's shared routines. The Pagina values hold the grid and dataset pointers, so they are
 * filled only after those objects exist.
 */
#include "sync/UploadsTetf.h"

#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "sync/UploadColetaOvulos.h"
#include "sync/UploadDoadoras.h"
#include "sync/UploadLotesTetf.h"
#include "sync/UploadPreLotesTetf.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmUploadsTetf::TfrmUploadsTetf(QWidget *parent) : TJanelaUploads(parent, TJanelaToken::UploadsTetf)
{
    setObjectName(QStringLiteral("frmUploadsTetf"));
    setWindowTitle(QStringLiteral("Uploads - TETF"));
    // A fixed-size dialog with a close button; unlike the bulls window, no minimize button is
    // requested.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // Rows come grouped by operation id, and by lot within one operation.
    tbUploadsLotesTetf = CriarLista("tbUploadsLotesTetf", QStringLiteral("SELECT * FROM view_lista_uploads_tetf\n"
                                                                         "ORDER BY id_operacao, id_lote;"));
    tbUploadsPreLotesTetf = CriarLista("tbUploadsPreLotesTetf", QStringLiteral("SELECT * FROM view_lista_pre_lotes_tetf"));
    tbUploadsDoadoras = CriarLista("tbUploadsDoadoras", QStringLiteral("SELECT * FROM view_lista_doadoras_off;"));
    tbUploadsColetaOvulos = CriarLista("tbUploadsColetaOvulos", QStringLiteral("SELECT * FROM view_lista_coleta_ovulos_off;"));

    // The tabs are made first because every grid and button below is created on one of them.
    PageControl1 = CriarControle<QTabWidget>(this, "PageControl1");
    TabSheet1 = CriarAba(PageControl1, "TabSheet1", QStringLiteral("Lotes da TETF"));
    TabSheet2 = CriarAba(PageControl1, "TabSheet2", QStringLiteral("Pré-Lotes da TETF"));
    TabSheet3 = CriarAba(PageControl1, "TabSheet3", QStringLiteral("Doadoras"));
    TabSheet4 = CriarAba(PageControl1, "TabSheet4", QStringLiteral("Protocolos de Aspiração"));
    DefinirPaginas(PageControl1);

    // The key column is "id" for lots, donors and collections, and "id_lote" for pre-lots; the
    // same names reappear in the matching Pagina values.
    GridUploadsLotesTetf = CriarGrade(TabSheet1, "GridUploadsLotesTetf", tbUploadsLotesTetf, QStringLiteral("id"));
    // The lots and pre-lots grids take their columns from the base window's shared setups; the
    // donor and collection grids list theirs here.
    ColunasFila(GridUploadsLotesTetf);
    GridUploadsPreLotes = CriarGrade(TabSheet2, "GridUploadsPreLotes", tbUploadsPreLotesTetf, QStringLiteral("id_lote"));
    ColunasPreLotes(GridUploadsPreLotes);
    GridUploadsDoadoras = CriarGrade(TabSheet3, "GridUploadsDoadoras", tbUploadsDoadoras, QStringLiteral("id"));
    GridUploadsDoadoras->AddColumn(QStringLiteral("ID"), QStringLiteral("id"), 60, Qt::AlignCenter);
    GridUploadsDoadoras->AddColumn(QStringLiteral("Doadora"), QStringLiteral("nome_doadora"), 220);
    GridUploadsDoadoras->AddColumn(QStringLiteral("RGD"), QStringLiteral("rgd"), 120);
    GridUploadsDoadoras->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 160);
    GridUploadsDoadoras->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 220);
    GridUploadsColetaOvulos = CriarGrade(TabSheet4, "GridUploadsColetaOvulos", tbUploadsColetaOvulos, QStringLiteral("id"));
    GridUploadsColetaOvulos->AddColumn(QStringLiteral("ID"), QStringLiteral("id"), 60, Qt::AlignCenter);
    GridUploadsColetaOvulos->AddColumn(QStringLiteral("Data"), QStringLiteral("data_coleta"), 90, Qt::AlignCenter);
    GridUploadsColetaOvulos->AddColumn(QStringLiteral("Média"), QStringLiteral("qtd_media_doadora"), 70, Qt::AlignRight);
    GridUploadsColetaOvulos->AddColumn(QStringLiteral("Média Viáveis"), QStringLiteral("qtd_media_viaveis_doadora"), 90,
                                       Qt::AlignRight);
    GridUploadsColetaOvulos->AddColumn(QStringLiteral("% Viáveis"), QStringLiteral("perc_viaveis"), 70, Qt::AlignRight);
    GridUploadsColetaOvulos->AddColumn(QStringLiteral("Fazenda"), QStringLiteral("nome_fazenda"), 200);
    GridUploadsColetaOvulos->AddColumn(QStringLiteral("Produtor"), QStringLiteral("nome_pessoa"), 200);

    // One set of captions serves the button rows of all four tabs.
    const QString selecionar = QStringLiteral("Selecionar Todos"), limpar = QStringLiteral("Limpar Seleção"),
                  enviar = QStringLiteral("Upload Selecionados");
    btnSelectAllLotesTetf = CriarBotao(TabSheet1, "btnSelectAllLotesTetf", selecionar);
    btnClearSelectionLotesTetf = CriarBotao(TabSheet1, "btnClearSelectionLotesTetf", limpar);
    bnUploadLotesTetf = CriarBotao(TabSheet1, "bnUploadLotesTetf", enviar);
    btnRemoveLotesTetf = CriarBotao(TabSheet1, "btnRemoveLotesTetf", QStringLiteral("Retirar da Remessa"));
    // Created on the lots tab and handed to MontarPagina as that tab's extra widget; no other tab
    // passes one.
    chkPermissaoSemDg = CriarPermissaoSemDg(TabSheet1);
    btnSelectAllPreLotes = CriarBotao(TabSheet2, "btnSelectAllPreLotes", selecionar);
    btnClearSelectionPreLotes = CriarBotao(TabSheet2, "btnClearSelectionPreLotes", limpar);
    bnUploadPreLotes = CriarBotao(TabSheet2, "bnUploadPreLotes", enviar);
    btnSelectAllDoadoras = CriarBotao(TabSheet3, "btnSelectAllDoadoras", selecionar);
    btnClearSelectionDoadoras = CriarBotao(TabSheet3, "btnClearSelectionDoadoras", limpar);
    bnUploadDoadoras = CriarBotao(TabSheet3, "bnUploadDoadoras", enviar);
    btnSelectAllColetaOvulos = CriarBotao(TabSheet4, "btnSelectAllColetaOvulos", selecionar);
    btnClearSelectionColetaOvulos = CriarBotao(TabSheet4, "btnClearSelectionColetaOvulos", limpar);
    bnUploadColetaOvulos = CriarBotao(TabSheet4, "bnUploadColetaOvulos", enviar);

    MontarPagina(TabSheet1, GridUploadsLotesTetf,
                 {btnSelectAllLotesTetf, btnClearSelectionLotesTetf, bnUploadLotesTetf, btnRemoveLotesTetf},
                 chkPermissaoSemDg);
    MontarPagina(TabSheet2, GridUploadsPreLotes, {btnSelectAllPreLotes, btnClearSelectionPreLotes, bnUploadPreLotes});
    MontarPagina(TabSheet3, GridUploadsDoadoras, {btnSelectAllDoadoras, btnClearSelectionDoadoras, bnUploadDoadoras});
    MontarPagina(TabSheet4, GridUploadsColetaOvulos,
                 {btnSelectAllColetaOvulos, btnClearSelectionColetaOvulos, bnUploadColetaOvulos});
    (new QVBoxLayout(this))->addWidget(PageControl1);
    resize(900, 480);

    // The same empty-selection message is used on all four tabs.
    const QString nenhum = QStringLiteral("Nenhum registro foi selecionado.");
    // Fields in order: grid, dataset, key column, empty-selection message, confirmation, error
    // message, a table name or nullptr, and the upload lambda. Only this lots page names a table.
    m_lotes = {GridUploadsLotesTetf, tbUploadsLotesTetf, QStringLiteral("id"), nenhum,
               QStringLiteral("Confirma upload dos lotes selecionados?"), QStringLiteral("Erro no upload dos lotes."),
               "tb_uploads_tetf", [this](const TArrInteger &ids) {
                   TUploadLotesTetf worker;
                   // Read when the lambda runs, that is at each upload click, so ticking the box
                   // after the window opens still counts.
                   worker.PermitirSemDg = chkPermissaoSemDg->isChecked();
                   // The worker's Registros list is passed with the ticked ids; the last argument
                   // is true on every page here except donors.
                   Executar(worker, worker.Registros, ids, true);
               }};
    m_preLotes = {GridUploadsPreLotes, tbUploadsPreLotesTetf, QStringLiteral("id_lote"), nenhum,
                  QStringLiteral("Confirma o upload dos pré-lotes selecionados?"),
                  QStringLiteral("Erro no upload dos pré-lotes."), nullptr, [this](const TArrInteger &ids) {
                      TUploadPreLotesTetf worker;
                      // A new worker is built on each call, so nothing from an earlier upload
                      // carries over.
                      Executar(worker, worker.Lotes, ids, true);
                  }};
    // Donors refer to nothing unsent: no guard.
    m_doadoras = {GridUploadsDoadoras, tbUploadsDoadoras, QStringLiteral("id"), nenhum,
                  QStringLiteral("Confirma o upload das doadoras selecionadas?"),
                  QStringLiteral("Erro no upload das doadoras."), nullptr, [this](const TArrInteger &ids) {
                      TUploadDoadoras worker;
                      // Donors pass false as the last argument, as the bulls window does.
                      Executar(worker, worker.Doadoras, ids, false);
                  }};
    m_coletas = {GridUploadsColetaOvulos, tbUploadsColetaOvulos, QStringLiteral("id"), nenhum,
                 QStringLiteral("Confirma o upload dos protocolos selecionados?"),
                 QStringLiteral("Erro no upload dos protocolos."), nullptr, [this](const TArrInteger &ids) {
                     TUploadColetaOvulos worker;
                     // Collections go into the worker's Coletas list, with the last argument true
                     // as for lots and pre-lots.
                     Executar(worker, worker.Coletas, ids, true);
                 }};

    // Each button is bound to its handler; only the lots tab has a remove handler.
    Ligar(btnSelectAllLotesTetf, &TfrmUploadsTetf::btnSelectAllLotesTetfClick);
    Ligar(btnSelectAllPreLotes, &TfrmUploadsTetf::btnSelectAllPreLotesClick);
    Ligar(btnSelectAllDoadoras, &TfrmUploadsTetf::btnSelectAllDoadorasClick);
    Ligar(btnSelectAllColetaOvulos, &TfrmUploadsTetf::btnSelectAllColetaOvulosClick);
    Ligar(btnClearSelectionLotesTetf, &TfrmUploadsTetf::btnClearSelectionLotesTetfClick);
    Ligar(btnClearSelectionPreLotes, &TfrmUploadsTetf::btnClearSelectionPreLotesClick);
    Ligar(btnClearSelectionDoadoras, &TfrmUploadsTetf::btnClearSelectionDoadorasClick);
    Ligar(btnClearSelectionColetaOvulos, &TfrmUploadsTetf::btnClearSelectionColetaOvulosClick);
    Ligar(bnUploadLotesTetf, &TfrmUploadsTetf::bnUploadLotesTetfClick);
    Ligar(bnUploadPreLotes, &TfrmUploadsTetf::bnUploadPreLotesClick);
    Ligar(bnUploadDoadoras, &TfrmUploadsTetf::bnUploadDoadorasClick);
    Ligar(bnUploadColetaOvulos, &TfrmUploadsTetf::bnUploadColetaOvulosClick);
    Ligar(btnRemoveLotesTetf, &TfrmUploadsTetf::btnRemoveLotesTetfClick);
}
