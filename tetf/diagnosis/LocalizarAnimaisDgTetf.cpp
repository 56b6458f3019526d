/*
 * Connects the TETF kind to the shared diagnosis search. visaoBusca picks the search view from the
 * round code. abrir sends a chosen row to DG1..DG4 over the window's lot, or to the generic entry
 * over the row's member lot.
 */
#include "tetf/diagnosis/LocalizarAnimaisDgTetf.h"
#include "tetf/Tetf.h"

#include "platform/Exceptions.h"
#include "tetf/diagnosis/EdicaoDgTetf.h"
#include "tetf/diagnosis/LoteDgTetf.h"

namespace {
constexpr int kCodigoDgGenerico = 23;

// The search view of a TETF round code; table names come only from this list.
QString visaoBusca(int codigo)
{
    // Codes 16..19 map to views 1..4; for example, 17 gives view_busca_animais_tedg2.
    if (codigo >= 16 && codigo <= 19)
        return QStringLiteral("view_busca_animais_tedg%1").arg(codigo - 15);
    if (codigo == kCodigoDgGenerico)
        return QStringLiteral("view_busca_animais_dg_generico_tetf");
    // Any other code raises, so no view name is ever built from an unknown code.
    Raise(QStringLiteral("Tipo de DG desconhecido: %1.").arg(codigo));
}

void abrir(TfrmLocalizarAnimaisDg &janela, int codigo, qint32 idLoteLinha, qint32 idAnimal, TDateTime dataDg)
{
    // This relies on janela being a TfrmLocalizarAnimaisDgTetf, the class whose constructor passes
    // this kind.
    auto &frm = static_cast<TfrmLocalizarAnimaisDgTetf &>(janela);
    if (codigo == kCodigoDgGenerico)
        frm.AbrirDgGenerico(idLoteLinha, idAnimal, dataDg);
    else
        frm.AbrirDgTetf(codigo - 15, idAnimal, dataDg);
}
} // namespace

const TipoLocalizarDg kLocalizarDgTetf = {
    "frmLocalizarAnimaisDgTetf", kLoteDgTetf, visaoBusca, kCodigoDgGenerico, abrir, nullptr,
};

void TfrmLocalizarAnimaisDgTetf::AbrirDgTetf(int rodada, qint32 IdAnimal, TDateTime DataDgLinha)
{
    AbrirEdicaoDgTetf(rodada, this, IdLote, IdAnimal, DataDgLinha, IdTecnico);
}

void TfrmLocalizarAnimaisDgTetf::AbrirDgGenerico(qint32 IdLoteMembro, qint32 IdAnimal, TDateTime DataDgLinha)
{
    // Round 0 selects the generic entry, and the lot passed is the row's member lot rather than
    // the window's lot.
    AbrirEdicaoDgTetf(0, this, IdLoteMembro, IdAnimal, DataDgLinha, IdTecnico);
}
