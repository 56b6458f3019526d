/*
 * Supplies the IATF part of the shared diagnosis template: the diagnosis type description, the
 * IATF columns read from each query row, and the columns a diagnosis write sets; the template for
 * DgIatf is compiled here.
 */
#include "iatf/diagnosis/AnimalIatfDg.h"

namespace {
// The %1 in the table and view names receives the round number; the two texts are the messages for
// gestation days above insemination days and for gestation under 19 days.
const TipoDiagnostico kDgIatf{"tb_dg%1",
                     "view_lista_dg%1",
                     "IATF",
                     "RP",
                     5,
                     TFilaUpload::Iatf,
                     "* Os dias de gestação estão superiores aos dias de inseminacão.",
                     "* Gestação inferior a 19 dias."};
} // namespace

// Pairs with the extern template in the header, so TAnimalDg<DgIatf> is compiled only in this
// file.
template class TAnimalDg<DgIatf>;

const TipoDiagnostico &DgIatf::Tipo() { return kDgIatf; }

void DgIatf::LerCampos(const TZeosQuery &q, Registro &r)
{
    const TLinhaDg l{q};
    r.numero_animal = l.t("numero_animal");
    r.nome_raca = l.t("nome_raca");
    r.dias_inseminacao = l.i("dias_inseminacao");
    r.peso_animal_kg = l.f("peso_animal_kg");
}

TColunasAnimal DgIatf::ColunasDiagnostico(const Registro &r)
{
    // Only diagnosis fields are listed, each with its SQL literal; the animal and lot columns are
    // not among them.
    return {{"dg_prenhez", SqlTextLiteral(r.dg_prenhez)},
            {"dias_gestacao", SqlIntLiteral(r.dias_gestacao)},
            {"origem_prenhez", SqlTextLiteral(r.origem_prenhez)},
            {"data_prev_parto", SqlDateLiteral(r.data_prev_parto)},
            {"ecc_dg", SqlFloatLiteral(r.ecc_dg, true)},
            {"peso_animal_kg", SqlFloatLiteral(r.peso_animal_kg, true)},
            {"obs", SqlTextLiteral(r.obs)},
            {"data_hora_op", SqlDateTimeLiteral(r.data_hora_op)},
            {"id_tecnico_us", SqlIntLiteral(r.id_tecnico_us)}};
}
