/*
 * Gives the shared discard window its TETF settings and stores a recipient's discard. The window
 * reads phase and number through the overrides, then calls Gravar with the user's choice.
 * AbrirDescarteTetf sets Fase and Dados before the modal show.
 */
#include "tetf/rounds/DescarteTetfCadastro.h"

#include "core/DataModuleCombos.h"

namespace {
const TTipoJanelaDescarte kJanela{
    "frmDescarteTetfCadastro",
    "Descarte/Refugo - TETF",
    "cbFaseTetf",
    {{ftTetf1, "TETF1"}, {ftTetf2, "TETF2"}, {ftTetf3, "TETF3"}, {ftTetf4, "TETF4"}, {ftTetfGenerico, "GENERICO"}},
    "edNumeroReceptora",
    "Nº Receptora:",
    [] { return dmCombos->tbComboMotivosDescarteTetf; },
};
} // namespace

TfrmDescarteTetfCadastro::TfrmDescarteTetfCadastro(QWidget *parent) : TfrmDescarteRodadaCadastro(kJanela, parent) {}

void TfrmDescarteTetfCadastro::Gravar(qint32 tipo, qint32 motivo, const QString &obs)
{
    // Works on a copy, so Dados changes only after descarte.Gravar returns.
    TRecordDescarteRefugoTetf dados = Dados;
    // A zero type or reason keeps the opener's value, while the note is always replaced, even by
    // an empty one.
    if (tipo != 0)
        dados.TipoDescarte = tipo;
    if (motivo != 0)
        dados.IdMotivoDescarte = motivo;
    dados.ObsDescarte = obs;
    TAnimalDescarteRefugoTetf descarte;
    descarte.Fase = Fase;
    descarte.Dados = dados;
    descarte.Gravar();
    Dados = dados;
}

bool AbrirDescarteTetf(QWidget *dono, qint32 Fase, const TRecordDescarteRefugoTetf &Dados)
{
    TfrmDescarteTetfCadastro frm(dono);
    frm.Fase = Fase;
    frm.Dados = Dados;
    return frm.ShowModal() == mrOk;
}
