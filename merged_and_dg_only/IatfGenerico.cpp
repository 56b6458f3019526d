/*
 * Describes the generic IATF to the shared merged-lot code and registers it. kColunasIatf lists
 * the round-row columns in statement order, with how each value is written. kGenericoIatf ties
 * together the lot, generic, candidate, round and protocol tables, the round column name, the
 * upload queue and the confirm and notice texts. RegistrarIatfGenerico fills the registry entry
 * with an importer and a window opener.
 */
#include "merged_and_dg_only/IatfGenerico.h"

#include "merged_and_dg_only/ControleIatfGenerico.h"
#include "merged_and_dg_only/ImportadorAnimaisToIatfGenerico.h"
#include "merged_and_dg_only/RodadasMescladosApenasDg.h"
#include "merged_and_dg_only/TipoGenerico.h"

#include <iterator>

namespace {
using E = EscritaEtapa;

// The columns of an IATF round row besides the lot protocol's, in statement order.
constexpr ColunaEtapa kColunasIatf[] = {
    {"id_animal", E::Numero, true},
    {"id_lote", E::Numero, true},
    {"numero_animal", E::Texto, false},
    {"numero_chip", E::Texto, false},
    {"numero_sisbov", E::Texto, false},
    {"id_tecnico", E::Id, false},
    {"id_inseminador", E::Id, false},
    {"id_categoria_partos", E::Id, false},
    {"id_raca", E::Id, false},
    {"data_inseminacao", E::Dia, false},
    {"hora_inseminacao", E::Hora, false},
    {"manejo", E::Nulo, true},
    {"id_touro", E::Id, false},
    {"partida_touro", E::Texto, false},
    {"ecc", E::Decimal0, false},
    {"escore_cio", E::Id, false},
    {"status_implante", E::Numero, false},
    {"descongelador_semen", E::Numero, false},
    {"presenca_bezerro", E::Numero, false},
    {"suplemento_p4", E::Numero, false},
    {"vacina_reprodutiva", E::Numero, false},
    {"suplemento_gordura", E::Numero, false},
    {"suplemento_vitaminico", E::Numero, false},
    {"ciclicidade", E::Numero, false},
    {"tipo_saida_brete", E::Numero, false},
    {"peso_animal_kg", E::Decimal0, false},
    {"temperatura_retal", E::Decimal0, false},
    {"id_programa_fomento", E::Nulo, true},
    {"id_experimento", E::Id, false},
    {"id_tratamento", E::Id, false},
    // 0, as the round records write it: the uploads send it as a number.
    {"es_descarte", E::Numero, false},
    {"tipo_descarte", E::Id, false},
    {"id_motivo_descarte", E::Id, false},
    {"obs_descarte", E::Texto, false},
    {"obs_iatf", E::Texto, false},
    {"data_hora_op", E::DiaHora, false},
    {"alt_raca", E::Id, false},
    {"alt_categoria_partos", E::Id, false},
    {"alt_dados", E::Id, false},
};
} // namespace

// The fields follow TipoGenerico's declaration order. The column count comes from std::size, so
// adding a column to kColunasIatf keeps the count in step.
const TipoGenerico kGenericoIatf{"IATF",
                                 5,
                                 TFilaUpload::Iatf,
                                 "tb_lotes_iatf",
                                 "tb_iatf_generico",
                                 "tb_animais_iatf_generico",
                                 "tipo_iatf",
                                 "tb_iatf",
                                 "tb_dg",
                                 "numero_animal, numero_chip, numero_sisbov",
                                 "obs_iatf",
                                 "tb_protocolos_iatf_generico",
                                 "tb_protocolos_iatf_mesclado",
                                 kColunasIatf,
                                 int(std::size(kColunasIatf)),
                                 false,
                                 false,
                                 "Confirma a atualização das IATFs para os lotes?",
                                 "É necessário atualizar as IATFs para os lotes."};

void RegistrarIatfGenerico()
{
    RodadasMescladosApenasDg::TIatfGenerico &generico = RodadasMescladosApenasDg::IatfGenerico();
    // Each import builds its own importer and sets the merged lot before running it.
    generico.Importar = [](qint32 IdLoteMesclado) {
        TImportadorAnimaisToIatfGenerico importador;
        importador.IdLoteMesclado = IdLoteMesclado;
        importador.Executar();
    };
    // The merged lot id must be set before CarregarLote. ShowModal returns only after the window
    // closes, and closing runs the export.
    generico.AbrirControle = [](QWidget *dono, qint32 IdLote, const TFields &DadosLote) {
        TfrmControleIatfGenerico frm(dono);
        frm.IdLoteMesclado = IdLote;
        frm.CarregarLote(DadosLote);
        frm.ShowModal();
    };
}
