/*
 * Plugs IATF rounds into the shared diagnosis search. A table of callbacks picks the search view
 * from the round code and opens the matching diagnosis form for a found row. When nothing is
 * found, it opens the animal-without-origin form instead. The callbacks reach this window through
 * a static cast, so the table only suits windows of this class. Each opened form gets the window's
 * inventory, lot, technician and row date, and is shown modally.
 */
#include "iatf/diagnosis/LocalizarAnimaisDgIatf.h"
#include "iatf/Iatf.h"

#include "iatf/diagnosis/AnimaisSemOrigemIatfCadastro.h"
#include "iatf/diagnosis/EdicaoDgGenericoIatf.h"
#include "iatf/diagnosis/EdicaoDgIatf.h"
#include "iatf/diagnosis/IatfUtils.h"
#include "iatf/diagnosis/LoteDgIatf.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"

#include <QLineEdit>

#include <memory>

namespace {

constexpr int kDgGenerico = 22;

// The search view of an IATF round code; table names come only from this list.
QString visaoBuscaIatf(int tipoDg)
{
    // Codes 7..11 map to the round views by subtracting 6, so 9 gives view_busca_animais_dg3; any
    // other code raises, so no unlisted name reaches the SQL.
    switch (tipoDg) {
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
        return QStringLiteral("view_busca_animais_dg%1").arg(tipoDg - 6);
    case kDgGenerico:
        return QStringLiteral("view_busca_animais_dg_generico_iatf");
    default:
        Raise(QStringLiteral("Tipo de DG desconhecido: %1.").arg(tipoDg));
    }
}

void abrirIatf(TfrmLocalizarAnimaisDg &janela, int codigo, qint32 idLoteLinha, qint32 idAnimal, TDateTime dataDg)
{
    auto &frm = static_cast<TfrmLocalizarAnimaisDgIatf &>(janela);
    // Code 22 opens the generic form on the row's member lot; otherwise the round is the code
    // minus 6, so 8 opens round 2.
    if (codigo == kDgGenerico)
        frm.AbrirDgGenerico(idLoteLinha, idAnimal, dataDg);
    else
        frm.AbrirDg(codigo - 6, idAnimal, dataDg);
}

void semOrigemIatf(TfrmLocalizarAnimaisDg &janela, const QString &texto)
{
    static_cast<TfrmLocalizarAnimaisDgIatf &>(janela).AbrirAnimalSemOrigem(texto);
}

} // namespace

const TipoLocalizarDg kLocalizarDgIatf = {
    "frmLocalizarAnimaisDgIatf", kLoteDgIatf, visaoBuscaIatf, kDgGenerico, abrirIatf, semOrigemIatf,
};

TfrmLocalizarAnimaisDgIatf::TfrmLocalizarAnimaisDgIatf(QWidget *parent)
    : TfrmLocalizarAnimaisDg(kLocalizarDgIatf, parent)
{
}

QString TfrmLocalizarAnimaisDgIatf::SqlBusca(int TipoDg, int TipoBusca, const QString &Texto, qint32 IdLote)
{
    return SqlBusca(kLocalizarDgIatf, TipoDg, TipoBusca, Texto, IdLote);
}

void TfrmLocalizarAnimaisDgIatf::AbrirDg(int rodada, qint32 IdAnimal, TDateTime DataDgLinha)
{
    // The form lives only until ShowModal returns and the pointer goes out of scope.
    const std::unique_ptr<TfrmEdicaoDgIatf> frm = CriarEdicaoDgIatf(rodada, this);
    frm->InventarioDg = InventarioDg;
    frm->IdAnimal = IdAnimal;
    frm->IdLote = IdLote;
    frm->DataDg = DataDgLinha;
    frm->IdTecnico = IdTecnico;
    frm->ShowModal();
}

void TfrmLocalizarAnimaisDgIatf::AbrirDgGenerico(qint32 IdLoteMembro, qint32 IdAnimal, TDateTime DataDgLinha)
{
    TfrmEdicaoDgGenericoIatf frm(this);
    frm.InventarioDg = InventarioDg;
    frm.IdAnimal = IdAnimal;
    frm.IdLote = IdLoteMembro;
    frm.DataDg = DataDgLinha;
    frm.IdTecnico = IdTecnico;
    frm.ShowModal();
}

void TfrmLocalizarAnimaisDgIatf::AbrirAnimalSemOrigem(const QString &Texto)
{
    const bool mesclado = TipoDg == kDgGenerico;
    // Clamping keeps the index within the three boxes below, whatever the radio group reports.
    const int tipoBusca = qBound(0, rgTipoBusca->ItemIndex(), 2);
    qint32 idAnimal = 0;
    {
        TIatfUtils utils;
        // Zero means no animal matched; the helper's block ends before the form opens.
        idAnimal = utils.BuscarAnimaisSemOrigem(IdLote, tipoBusca, Texto, mesclado);
    }
    {
        TfrmAnimaisSemOrigemIatfCadastro frm(this);
        frm.DataDg = DataDg;
        frm.TipoDg = TipoDg;
        if (idAnimal == 0) {
            // A new animal, with what was searched for already in its box.
            frm.Modo = 0;
            // A merged search records the new animal under the merged lot, and a plain one under
            // the lot.
            if (mesclado)
                frm.IdLoteMesclado = IdLote;
            else
                frm.IdLote = IdLote;
            frm.FecharAoGravar = true;
            UpperEdit *const caixas[] = {frm.edNumeroAnimal, frm.edNumeroChip, frm.edNumeroSisbov};
            // Search type 1, for example, puts the text in the chip box.
            caixas[tipoBusca]->setText(Texto);
        } else {
            frm.Modo = 1;
            frm.IdAnimal = idAnimal;
        }
        frm.ShowModal();
    }
    // After the form closes, the reader is set up again and the cleared box gets focus for the
    // next search.
    ConfigurarLeitor();
    edBuscaAnimal->clear();
    edBuscaAnimal->setFocus();
}
