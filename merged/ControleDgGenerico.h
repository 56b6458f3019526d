#pragma once

#include "diagnosis/ContadoresDg.h"
#include "merged/ExportacaoDgGenerico.h"
#include "platform/DadosLote.h"
#include "platform/DateTime.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DbGrid;
class QHBoxLayout;
class QPushButton;

// What the generic diagnosis work forms of merged IATF and TETF lots differ in.
struct TipoControleDgGenerico
{
    const TipoDgGenerico *tipo; // the export
    const char *nome; // objectName: "frmControleDgGenericoIatf"
    const char *lista; // the list of the merged lot's rows, its statement without the lot
    const char *resumo; // the per-member counter view: "view_count_diag_generico_iatf"
};

// Work form of the generic diagnosis of a merged lot: every animal of its member
// lots with the four counters summed over them; opens the diagnosis form of a row
// with the row's member lot, and writes the diagnoses back into the member lots on
// demand and always on close. Esc does nothing. The kinds add their columns, their
// searches and the diagnosis form.
class TfrmControleDgGenerico : public Form, public TDadosLote, public TContadoresDg
{
    Q_OBJECT
public:
    // Set by the caller; IdLoteMesclado before CarregarLote.
    qint32 IdLoteMesclado = 0;
    TDateTime DataDg;
    qint32 IdTecnico = 0;
    TFields DadosLote;

    SqlDataSet *tbListaAnimaisDgGenerico;
    SqlDataSet *tbResumoDg;
    DbGrid *GridAnimais;
    QPushButton *btnLocalizarAnimal;
    QPushButton *btnLocalizarAnimaisFazenda;
    QPushButton *btnAtualizarLotes;

    void CarregarLote(const TFields &Dados);
    void AtualizarGrade();

    virtual void btnLocalizarAnimalClick() = 0;
    virtual void btnLocalizarAnimaisFazendaClick() = 0;
    void btnAtualizarLotesClick();
    void GridAnimaisDblClick();

protected:
    TfrmControleDgGenerico(const TipoControleDgGenerico &tipo, QWidget *parent);

    // The diagnosis form of one row, with the row's member lot and date.
    virtual void AbrirDiagnostico(qint32 IdAnimal, qint32 IdLote, TDateTime DataDiagnostico) = 0;

    bool FormCloseQuery() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;

    QHBoxLayout *m_contadores; // the counters' row, for what a kind adds after them
    QHBoxLayout *m_acoes; // the buttons' row
    QPushButton *m_semOrigem = nullptr; // F9, where the kind has that list

private:
    TExportacaoDgGenerico m_exportacao;
};

// What the operations window of a merged lot calls after the opening: the kind's
// work form owned by dono, on the merged lot, shown modally.
template <class Controle>
void AbrirControleDgGenerico(QWidget *dono, qint32 IdLoteMesclado, const TFields &DadosLote, TDateTime DataDg,
                             qint32 IdTecnico)
{
    Controle frm(dono);
    frm.IdLoteMesclado = IdLoteMesclado;
    frm.CarregarLote(DadosLote);
    frm.DataDg = DataDg;
    frm.IdTecnico = IdTecnico;
    frm.ShowModal();
}
