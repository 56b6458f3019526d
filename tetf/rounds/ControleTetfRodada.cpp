/*
 * Describes the TETF work window for the shared round control: its grid columns, a count query,
 * the window openers and one control row per transfer round. Each opener adapts the shared
 * window's state (its IdLote, DadosLote and Rodada()) to a TETF window's open function. The animal
 * and lot-search openers also pass a callback that refreshes the grid after a save.
 */
#include "tetf/rounds/ControleTetfRodada.h"
#include "tetf/Tetf.h"

#include "core/ZeosQuery.h"
#include "rounds/UploadsPendentes.h"
#include "tetf/rounds/AlterarSelecionadosTetf.h"
#include "tetf/rounds/AnimaisTetfRodadaCadastro.h"
#include "tetf/rounds/LocalizarAnimaisFazendaTetf.h"
#include "tetf/rounds/LocalizarAnimaisTetf1.h"
#include "tetf/rounds/ProtocoloTetfCadastro.h"
#include "tetf/rounds/AcoesRodadaTetf.h"

#include <memory>

namespace {

// A save in an animal window refreshes the work window that opened it.
std::function<void()> atualizar(TfrmControleRodada &frm)
{
    // Captures the work window by reference, so the callback is only good while that window lives.
    return [&frm] { frm.AtualizarGrade(); };
}

void animal(TfrmControleRodada &frm, int edicao, qint32 idAnimal)
{
    // Only a change (edicao 1) passes the animal id; any other value opens a new entry with id 0.
    AbrirAnimalTetf(frm.Rodada().numero, &frm, edicao, frm.IdLote, edicao == 1 ? idAnimal : 0, frm.DadosLote,
                    atualizar(frm));
}

void alterarSelecionados(TfrmControleRodada &frm, const TArrInteger &ids)
{
    // The round's tipoRodada is what the bulk-change window receives as its phase.
    AbrirAlterarSelecionadosTetf(&frm, frm.Rodada().tipoRodada, ids);
}

void protocoloSelecionados(TfrmControleRodada &frm, const TArrInteger &ids)
{
    AbrirProtocoloTetfSelecionados(&frm, frm.IdLote, frm.Rodada().tipoProtocolo, ids);
}

void protocoloLote(TfrmControleRodada &frm)
{
    // The protocol openers take the round's tipoProtocolo as the table index.
    AbrirProtocoloTetf(&frm, frm.IdLote, frm.Rodada().tipoProtocolo, frm.DadosLote);
}

void localizarAnimaisFazenda(TfrmControleRodada &frm) { TfrmLocalizarAnimaisFazendaTetf::Abrir(&frm, frm.DadosLote); }

void localizarAnimal(TfrmControleRodada &frm) { AbrirLocalizarAnimaisTetf1(&frm, frm.IdLote, frm.DadosLote, atualizar(frm)); }

} // namespace

// Positional: the order must match JanelasControleRodada's member order, or a button would open
// the wrong window.
const JanelasControleRodada kJanelasTetf = {
    animal, alterarSelecionados, protocoloSelecionados, protocoloLote, localizarAnimaisFazenda, localizarAnimal,
};

const TipoControleRodada kControleRodadaTetf = {
    "Tetf",
    {
        {"Nº Receptora", "numero_receptora", 120, Qt::AlignCenter},
        {"Transferência", "data_transferencia", 90, Qt::AlignCenter},
        {"Ecc", "ecc", 64, Qt::AlignRight | Qt::AlignVCenter, "###,##0.00"},
        {"Raça", "nome_raca_receptora", 130},
        {"Categ. Partos", "nome_categoria", 140},
        {"Doadora", "nome_doadora", 150},
        {"RGD", "rgd", 90, Qt::AlignCenter},
        {"Touro", "nome_touro", 130},
        {"Observação", "obs_tetf", 205},
    },
    50,
    1200,
    405,
    false,
    false,
    // Recipients with no donor yet: no embryo transferred.
    "SELECT COUNT(*) AS qtd_sem_doadora FROM tb_tetf1\n"
    "WHERE tb_tetf1.id_lote = :ip_lote\n"
    "AND tb_tetf1.id_doadora IS NULL;",
    "qtd_sem_doadora",
    kFilaTetf,
    &kJanelasTetf,
};

// The rows differ only in round number, table and view names, and the two trailing numbers, which
// run 12..15 and 0..3.
const RodadaControle kRodadasTetf[4] = {
    {1, "tb_tetf1", "view_lista_tetf1", "tb_protocolos_tetf1", 12, 0},
    {2, "tb_tetf2", "view_lista_tetf2", "tb_protocolos_tetf2", 13, 1},
    {3, "tb_tetf3", "view_lista_tetf3", "tb_protocolos_tetf3", 14, 2},
    {4, "tb_tetf4", "view_lista_tetf4", "tb_protocolos_tetf4", 15, 3},
};
