/*
 * Supplies the TETF parts of the shared diagnosis record TAnimalDg<DgTetf>: the table and view
 * name patterns, an extra donor-breed column, how a query row fills the recipient's record and
 * which columns a diagnosis writes back. Round 1 of this record uses tb_tedg1, and round 4 uses
 * tb_tedg4.
 */
#include "tetf/diagnosis/AnimalTetfDg.h"

#include "tetf/rounds/AcoesRodadaTetf.h"

namespace {
// %1 takes the round number. The last text warns of a pregnancy under 26 days, which is the case
// GestacaoCurta tests.
const TipoDiagnostico kDgTetf{"tb_tedg%1",
                     "view_lista_tedg%1",
                     "TETF",
                     nullptr,
                     4,
                     kFilaTetf,
                     "* Os dias de gestação estão superiores aos dias de transferência.",
                     "* Gestação inferior a 26 dias."};
} // namespace

// Explicit instantiation matching the header's extern template, so the record's code for DgTetf is
// compiled here once.
template class TAnimalDg<DgTetf>;

const TipoDiagnostico &DgTetf::Tipo() { return kDgTetf; }

// Only recipients carried from a previous diagnosis have the donor's breed on
// their row: the others take it from the donor register.
QString DgTetf::ColunasExtras()
{
    return QStringLiteral(", (SELECT d.id_raca FROM tb_doadoras d WHERE d.id = v.id_doadora) AS id_raca_doadora_cadastro");
}

void DgTetf::LerCampos(const TZeosQuery &q, Registro &r)
{
    const TLinhaDg l{q};
    r.numero_receptora = l.t("numero_receptora");
    r.numero_registro = l.t("numero_registro");
    r.nome_raca_receptora = l.t("nome_raca_receptora");
    r.nome_doadora = l.t("nome_doadora");
    r.rgd = l.t("rgd");
    r.dias_transferencia = l.i("dias_transferencia");
    r.sexo_prenhez = l.t("sexo_prenhez");
    r.peso_animal_dg = l.f("peso_animal_dg");
    const qint32 daLinha = l.i("id_raca_doadora");
    // A row value of 0 or less falls back to the register's breed from ColunasExtras: row 0 with
    // register 5 gives 5, and row 3 gives 3.
    r.id_raca_doadora = daLinha > 0 ? daLinha : l.i("id_raca_doadora_cadastro");
}

TColunasAnimal DgTetf::ColunasDiagnostico(const Registro &r)
{
    // Only the diagnosis outcome is listed; the recipient's identity fields read by LerCampos are
    // not among the written columns.
    return {{"dg_prenhez", SqlTextLiteral(r.dg_prenhez)},
            {"dias_gestacao", SqlIntLiteral(r.dias_gestacao)},
            {"origem_prenhez", SqlTextLiteral(r.origem_prenhez)},
            // Digits as text are stored as a number by the column's integer affinity.
            {"sexo_prenhez", SqlTextLiteral(r.sexo_prenhez)},
            {"data_prev_parto", SqlDateLiteral(r.data_prev_parto)},
            {"ecc_dg", SqlFloatLiteral(r.ecc_dg, true)},
            {"peso_animal_dg", SqlFloatLiteral(r.peso_animal_dg, true)},
            {"obs", SqlTextLiteral(r.obs)},
            {"data_hora_op", SqlDateTimeLiteral(r.data_hora_op)},
            {"id_tecnico_us", SqlIntLiteral(r.id_tecnico_us)}};
}
