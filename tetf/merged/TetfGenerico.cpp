#include "tetf/merged/TetfGenerico.h"

#include "merged_and_dg_only/TipoGenerico.h"
#include "tetf/lots/RodadasTetf.h"
#include "tetf/merged/ControleTetfGenerico.h"
#include "tetf/merged/ImportadorAnimaisToTetfGenerico.h"

#include <iterator>

namespace {
using E = EscritaEtapa;

// The columns of a transfer round row besides the lot protocol's, in statement order.
// A generic row not discarded is written as 0, as the transfer records write it.
constexpr ColunaEtapa kColunasTetf[] = {
    {"id_animal", E::Numero, true},
    {"id_lote", E::Numero, true},
    {"numero_receptora", E::Texto, false},
    {"numero_chip", E::Texto, false},
    {"numero_sisbov", E::Texto, false},
    {"numero_registro", E::Texto, false},
    {"id_categoria_partos", E::Id, false},
    {"id_raca", E::Id, false},
    {"id_doadora", E::Id, false},
    {"id_touro", E::Id, false},
    {"data_transferencia", E::Dia, false},
    {"hora_transferencia", E::Hora, false},
    {"id_tecnico", E::Id, false},
    {"ecc", E::Decimal0, false},
    {"temperatura_retal", E::Decimal0, false},
    {"peso_animal_kg", E::Decimal0, false},
    {"descongelador_embriao", E::Numero, false},
    {"presenca_bezerro", E::Numero, false},
    {"suplemento_p4", E::Numero, false},
    {"vacina_reprodutiva", E::Numero, false},
    {"suplemento_gordura", E::Numero, false},
    {"suplemento_vitaminico", E::Numero, false},
    {"status_implante", E::Numero, false},
    {"classe_embriao", E::Id, false},
    {"estagio_embriao", E::Id, false},
    {"qualidade_embriao", E::Texto, false},
    {"data_aspiracao", E::Dia, false},
    {"corpo_luteo", E::Texto, false},
    {"doppler", E::Numero, false},
    {"id_programa_fomento", E::Id, false},
    {"id_experimento", E::Id, false},
    {"id_tratamento", E::Id, false},
    {"es_descarte", E::Numero, false},
    {"tipo_descarte", E::Id, false},
    {"id_motivo_descarte", E::Id, false},
    {"obs_descarte", E::Texto, false},
    {"obs_tetf", E::Texto, false},
    {"data_hora_op", E::DiaHora, false},
    {"alt_raca", E::Id, false},
    {"alt_categoria_partos", E::Id, false},
};
} // namespace

// A row naming no transfer round is left out of the export and reported, so one bad
// row does not keep every other recipient from reaching her lot on every close.
const TipoGenerico kGenericoTetf{"TETF",
                                 4,
                                 TFilaUpload::Tetf,
                                 "tb_lotes_tetf",
                                 "tb_tetf_generico",
                                 "tb_animais_tetf_generico",
                                 "tipo_tetf",
                                 "tb_tetf",
                                 "tb_tedg",
                                 "numero_receptora, numero_chip, numero_sisbov, numero_registro",
                                 "obs_tetf",
                                 "tb_protocolos_tetf_generico",
                                 "tb_protocolos_tetf_mesclado",
                                 kColunasTetf,
                                 int(std::size(kColunasTetf)),
                                 true,
                                 true,
                                 "Confirma a atualização das TETFs para os lotes?",
                                 "É necessário atualizar as TETFs para os lotes."};

void RegistrarTetfGenerico()
{
    RodadasTetf::TRodadasTetf &rodadas = RodadasTetf::Rodadas();
    rodadas.ImportarTetfGenerico = [](qint32 IdLoteMesclado) {
        TImportadorAnimaisToTetfGenerico importador;
        importador.IdLoteMesclado = IdLoteMesclado;
        importador.Executar();
    };
    rodadas.AbrirControleTetfGenerico = [](QWidget *dono, qint32 IdLoteMesclado, const TFields &DadosLote) {
        TfrmControleTetfGenerico frm(dono);
        frm.IdLoteMesclado = IdLoteMesclado;
        frm.CarregarLote(DadosLote);
        frm.ShowModal();
    };
}
