/*
 * Configures the shared round discard window for IATF and saves its result: Gravar merges the
 * chosen type, reason and note into a copy of Registro, writes it for round TipoIatf and only then
 * keeps the copy.
 */
#include "iatf/rounds/DescarteIatfCadastro.h"

#include "core/DataModuleCombos.h"

namespace {
// The phase box lists IATF1 to IATF4 and the generic round; IATF5 shows its own name.
const TTipoJanelaDescarte kJanela{
    "frmDescarteIatfCadastro",
    "Descarte/Refugo - IATF",
    "cbFaseIatf",
    {{tiIatf1, "IATF1"}, {tiIatf2, "IATF2"}, {tiIatf3, "IATF3"}, {tiIatf4, "IATF4"}, {tiIatfGenerico, "GENERICO"},
     {tiIatf5, "IATF5"}},
    "edNumeroAnimal",
    "Nº Animal:",
    [] { return dmCombos->tbComboMotivosDescarteIatf; },
};
} // namespace

TfrmDescarteIatfCadastro::TfrmDescarteIatfCadastro(QWidget *parent) : TfrmDescarteRodadaCadastro(kJanela, parent) {}

// A zero type or reason keeps the opener's value, while the note is always replaced, even by an
// empty text.
void TfrmDescarteIatfCadastro::Gravar(qint32 tipo, qint32 motivo, const QString &obs)
{
    TRecordDescarteRefugoIatf registro = Registro;
    if (tipo != 0)
        registro.tipo_descarte = tipo;
    if (motivo != 0)
        registro.id_motivo_descarte = motivo;
    registro.obs_descarte = obs;
    TAnimalDescarteRefugoIatf descarte;
    descarte.TipoIatf = TipoIatf;
    descarte.Registro = registro;
    descarte.Gravar();
    Registro = registro;
}
