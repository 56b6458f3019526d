#include "iatf/diagnosis/AnimalIatfDg.h"

namespace {
const TipoDg kDgIatf{"tb_dg%1",
                     "view_lista_dg%1",
                     "IATF",
                     "RP",
                     5,
                     TFilaUpload::Iatf,
                     "* Os dias de gestação estão superiores aos dias de inseminacão.",
                     "* Gestação inferior a 19 dias."};
} // namespace

template class TAnimalDg<DgIatf>;

const TipoDg &DgIatf::Tipo() { return kDgIatf; }

void DgIatf::LerCampos(const TZeosQuery &q, Registro &r)
{
    r.numero_animal = q.FieldByName(QStringLiteral("numero_animal")).AsString();
    r.nome_raca = q.FieldByName(QStringLiteral("nome_raca")).AsString();
    r.dias_inseminacao = q.FieldByName(QStringLiteral("dias_inseminacao")).AsInteger();
    r.peso_animal_kg = q.FieldByName(QStringLiteral("peso_animal_kg")).AsFloat();
}

TColunasAnimal DgIatf::ColunasDiagnostico(const Registro &r)
{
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
