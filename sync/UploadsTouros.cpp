/*
 * Builds the bull upload window. A single query over the local bulls view fills a grid laid
 * directly on the dialog, with select-all, clear and upload buttons. One Pagina value holds the
 * grid, the dataset and a lambda that sends the ticked ids through an upload worker. Unlike the
 * other upload windows, it has no tabs, no remove button and no permission checkbox.
 */
#include "sync/UploadsTouros.h"

#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "sync/UploadTouros.h"

#include <QVBoxLayout>

TfrmUploadsTouros::TfrmUploadsTouros(QWidget *parent) : TJanelaUploads(parent, TJanelaToken::UploadsTouros)
{
    setObjectName(QStringLiteral("frmUploadsTouros"));
    setWindowTitle(QStringLiteral("Upload de Touros"));
    // Unlike the TETF window, this dialog also gets a minimize button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);

    tbUploadTouros = CriarLista("tbUploadTouros", QStringLiteral("SELECT * FROM view_lista_touros_off;"));
    GridUploadTouros = CriarGrade(this, "GridUploadTouros", tbUploadTouros, QStringLiteral("id"));
    GridUploadTouros->AddColumn(QStringLiteral("ID"), QStringLiteral("id"), 60, Qt::AlignCenter);
    GridUploadTouros->AddColumn(QStringLiteral("Touro"), QStringLiteral("nome_touro"), 220);
    GridUploadTouros->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 160);
    GridUploadTouros->AddColumn(QStringLiteral("Central"), QStringLiteral("nome_central"), 180);

    btnSelectAllTouros = CriarBotao(this, "btnSelectAllTouros", QStringLiteral("Selecionar Todos"));
    btnClearSelectionTouros = CriarBotao(this, "btnClearSelectionTouros", QStringLiteral("Limpar Seleção"));
    bnUploadTouros = CriarBotao(this, "bnUploadTouros", QStringLiteral("Upload Selecionados"));
    // The button's current font is copied and only its weight changed, so family and size stay as
    // the style gives them.
    QFont negrito = bnUploadTouros->font();
    negrito.setBold(true);
    bnUploadTouros->setFont(negrito);
    MontarPagina(this, GridUploadTouros, {btnSelectAllTouros, btnClearSelectionTouros, bnUploadTouros});
    // Sized after MontarPagina has laid out the grid and buttons.
    resize(700, 420);

    // Bulls refer to nothing unsent: no guard; a failure is shown alone.
    m_touros = {GridUploadTouros, tbUploadTouros, QStringLiteral("id"), QStringLiteral("Nenhum touro foi selecionado."),
                QStringLiteral("Confirma upload dos touros selecionados?"), QString(), nullptr,
                [this](const TArrInteger &ids) {
                    // A new worker is built on each click; Executar fills its Touros list from the
                    // ticked ids, with false as the last argument, as for donors.
                    TUploadTouros worker;
                    Executar(worker, worker.Touros, ids, false);
                }};

    Ligar(btnSelectAllTouros, &TfrmUploadsTouros::btnSelectAllTourosClick);
    Ligar(btnClearSelectionTouros, &TfrmUploadsTouros::btnClearSelectionTourosClick);
    Ligar(bnUploadTouros, &TfrmUploadsTouros::bnUploadTourosClick);
}
