/*
 * Builds the work form of a merged TETF lot's generic diagnosis on the shared generic form. It
 * lists the merged lot's rows from view_lista_dg_generico_tetf with the recipients' columns. It
 * then sends the search, the farm search and the opening of a row to TETF windows. The row opener
 * passes the row's member lot. The search gets the merged lot with code 23.
 */
#include "tetf/diagnosis/ControleDgGenericoTetf.h"

#include "platform/DbGrid.h"
#include "tetf/diagnosis/AnimalDgGenericoTetf.h"
#include "tetf/diagnosis/EdicaoDgTetf.h"
#include "tetf/diagnosis/LocalizarAnimaisDgTetf.h"
#include "tetf/rounds/LocalizarAnimaisFazendaTetf.h"

namespace {
// The search window's code of the generic diagnosis of a merged lot.
const int kOperacaoDgGenerico = 23;

// The list query binds :ip_lote to the merged lot's id; the count view's name is handed to the
// shared form with it.
const TipoControleDgGenerico kControleDgGenericoTetf{&kDgGenericoTetf, "frmControleDgGenericoTetf",
                                                     "SELECT * FROM view_lista_dg_generico_tetf \n"
                                                     "WHERE id_lote_mesclado = :ip_lote;",
                                                     "view_count_diag_generico_tetf"};
} // namespace

TfrmControleDgGenericoTetf::TfrmControleDgGenericoTetf(QWidget *parent)
    : TfrmControleDgGenerico(kControleDgGenericoTetf, parent)
{
    // All columns except the diagnosis name and the note are centred.
    const Qt::Alignment centro = Qt::AlignCenter;
    GridAnimais->AddColumn(QStringLiteral("ID Lote"), QStringLiteral("id_lote"), 80, centro);
    GridAnimais->AddColumn(QStringLiteral("Nº Receptora"), QStringLiteral("numero_receptora"), 130, centro);
    GridAnimais->AddColumn(QStringLiteral("DG Ant"), QStringLiteral("dg_prenhez_anterior"), 65, centro);
    GridAnimais->AddColumn(QStringLiteral("Data DG"), QStringLiteral("data_dg"), 90, centro);
    GridAnimais->AddColumn(QStringLiteral("DG Prenhez"), QStringLiteral("nome_prenhez"), 150);
    GridAnimais->AddColumn(QStringLiteral("Dias Transf"), QStringLiteral("dias_transferencia"), 75, centro);
    GridAnimais->AddColumn(QStringLiteral("Ult Transf"), QStringLiteral("data_ultima_transferencia"), 90, centro);
    GridAnimais->AddColumn(QStringLiteral("Orig Prenhez"), QStringLiteral("origem_prenhez"), 90, centro);
    GridAnimais->AddColumn(QStringLiteral("Dias Gest"), QStringLiteral("dias_gestacao"), 85, centro);
    GridAnimais->AddColumn(QStringLiteral("Prev. Parto"), QStringLiteral("data_prev_parto"), 90, centro);
    GridAnimais->AddColumn(QStringLiteral("Observação"), QStringLiteral("obs"), 315);
    // The eleven columns add up to 1260 pixels, under the 1290 width set here.
    resize(1290, 405);
}

// The entry form works on the row's own member lot.
void TfrmControleDgGenericoTetf::AbrirDiagnostico(qint32 IdAnimal, qint32 IdLote, TDateTime DataDiagnostico)
{
    // A local form, destroyed when ShowModal returns; the technician is this work form's.
    TfrmEdicaoDgGenericoTetf frm(this);
    frm.IdAnimal = IdAnimal;
    frm.IdLote = IdLote;
    frm.DataDiagnostico = DataDiagnostico;
    frm.IdTecnico = IdTecnico;
    frm.ShowModal();
}

// The search runs over the whole merged lot.
void TfrmControleDgGenericoTetf::btnLocalizarAnimalClick()
{
    {
        // The inner block destroys the search window before AtualizarGrade, so the grid is
        // reloaded only after the search has closed and shows what was changed through it.
        TfrmLocalizarAnimaisDgTetf frm(this);
        frm.IdLote = IdLote;
        frm.Operacao = kOperacaoDgGenerico;
        frm.IdTecnico = IdTecnico;
        frm.ShowModal();
    }
    AtualizarGrade();
}

void TfrmControleDgGenericoTetf::btnLocalizarAnimaisFazendaClick()
{
    // Lote refers to DadosLote, the merged lot's row.
    TfrmLocalizarAnimaisFazendaTetf::Abrir(this, Lote);
}
