/*
 * Supplies the IATF rounds to the shared round work window: five round rows, the list's columns, a
 * count of animals still without a batch, and the callbacks the window uses to open windows. Those
 * are the animal, bulk-change, protocol and search windows. Each callback reads the lot id, lot
 * data or round of the calling TfrmControleRodada and hands them to a modal window.
 */
#include "iatf/rounds/ControleIatfRodada.h"
#include "iatf/Iatf.h"

#include "core/JanelaDaRodada.h"
#include "iatf/rounds/AcoesRodadaIatf.h"
#include "iatf/rounds/AlterarSelecionadosIatf.h"
#include "iatf/rounds/AnimaisIatf1Cadastro.h"
#include "iatf/rounds/AnimaisIatfRodadaCadastro.h"
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"
#include "iatf/rounds/LocalizarAnimaisIatf1.h"
#include "iatf/rounds/ProtocoloIatfCadastro.h"
#include "iatf/rounds/ProtocoloIatfSelecionados.h"

namespace {

void animal(TfrmControleRodada &frm, int operacao, qint32 idAnimal)
{
    // Picks, by round number, one of the six listed window types; the text, with the number in %1,
    // is the message given for a round number that has no window.
    const auto janela =
        CriarJanelaDaRodada<TfrmAnimaisIatfRodadaCadastro, TfrmAnimaisIatf1Cadastro, TfrmAnimaisIatf2Cadastro,
                            TfrmAnimaisIatf3Cadastro, TfrmAnimaisIatf4Cadastro, TfrmAnimaisIatf5Cadastro>(
            &frm, frm.Rodada().numero, "Rodada de IATF inválida: %1.");
    janela->Operacao = operacao;
    // Only operation 1 names an existing animal, and only operation 0 takes the inventory setting.
    // IdLote is set before DefinirLote receives the lot data.
    if (operacao == 1)
        janela->IdAnimal = idAnimal;
    janela->IdLote = frm.IdLote;
    if (operacao == 0)
        janela->AbrirInventario = frm.Inventarios.InventarioIatf;
    janela->DefinirLote(frm.DadosLote);
    janela->ShowModal();
}

void alterarSelecionados(TfrmControleRodada &frm, const TArrInteger &ids)
{
    TfrmAlterarSelecionadosIatf janela(&frm);
    janela.IdsAnimais = ids;
    janela.TipoIatf = frm.Rodada().tipoRodada;
    janela.ShowModal();
}

void protocoloSelecionados(TfrmControleRodada &frm, const TArrInteger &ids)
{
    TfrmProtocoloIatfSelecionados janela(&frm);
    janela.IdLote = frm.IdLote;
    janela.TipoProtocolo = frm.Rodada().tipoProtocolo;
    janela.IdsAnimais = ids;
    janela.ShowModal();
}

void protocoloLote(TfrmControleRodada &frm)
{
    TfrmProtocoloIatfCadastro janela(&frm);
    janela.IdLote = frm.IdLote;
    janela.TipoProtocolo = frm.Rodada().tipoProtocolo;
    janela.CarregarLote(frm.DadosLote);
    janela.ShowModal();
}

void localizarAnimaisFazenda(TfrmControleRodada &frm)
{
    TfrmLocalizarAnimaisFazendaIatf::Abrir(&frm, frm.DadosLote);
}

// The first round's animal search; the caller redraws the list after it.
void localizarAnimal(TfrmControleRodada &frm)
{
    frm.btnClearSelectionAnimaisClick();
    TfrmLocalizarAnimaisIatf1 janela(&frm);
    janela.AbrirInventario = frm.Inventarios.InventarioIatf;
    janela.IdLote = frm.IdLote;
    // Farm and person ids are read from the id_fazenda and id_pessoa fields of the lot data.
    janela.IdFazenda = frm.DadosLote.FindField(QStringLiteral("id_fazenda")).AsInteger();
    janela.IdPessoa = frm.DadosLote.FindField(QStringLiteral("id_pessoa")).AsInteger();
    janela.DadosLote = frm.DadosLote;
    janela.ShowModal();
}

} // namespace

// Positional: the six callbacks must follow the field order of JanelasControleRodada.
const JanelasControleRodada kJanelasIatf = {
    animal, alterarSelecionados, protocoloSelecionados, protocoloLote, localizarAnimaisFazenda, localizarAnimal,
};

// Each row holds the round number, animal table, list view, protocol table, bulk-change phase code
// and protocol index. Round 3, for instance, is tb_iatf3 with code 4 and index 2.
const RodadaControle kRodadasIatf[5] = {
    {1, "tb_iatf1", "view_lista_iatf1", "tb_protocolos_iatf1", 2, 0},
    {2, "tb_iatf2", "view_lista_iatf2", "tb_protocolos_iatf2", 3, 1},
    {3, "tb_iatf3", "view_lista_iatf3", "tb_protocolos_iatf3", 4, 2},
    {4, "tb_iatf4", "view_lista_iatf4", "tb_protocolos_iatf4", 5, 3},
    {5, "tb_iatf5", "view_lista_iatf5", "tb_protocolos_iatf5", 6, 4},
};

// Each column entry holds a header, a field and a width, plus an alignment and display format
// where given. The count query reads tb_iatf1 for the lot bound to :ip_lote and counts the rows
// whose partida_touro is NULL. Its result column, qtd_sem_touro, is named right after it.
const TipoControleRodada kControleRodadaIatf = {
    "Iatf",
    {
        {"Nº Animal", "numero_animal", 100},
        {"Inseminação", "data_inseminacao", 90, Qt::AlignCenter},
        {"Ecc", "ecc", 60, Qt::AlignRight | Qt::AlignVCenter, "###,##0.00"},
        {"Raça", "nome_raca", 120},
        {"Touro", "nome_touro", 140},
        {"Partida", "partida_touro", 90},
        {"Categ Partos", "nome_categoria_partos", 120},
        {"Inseminador", "nome_inseminador", 130},
        {"Observação", "obs_iatf", 200},
    },
    30,
    1100,
    620,
    true,
    true,
    "SELECT COUNT(*) AS qtd_sem_touro FROM tb_iatf1\n"
    "WHERE tb_iatf1.id_lote = :ip_lote\n"
    "AND tb_iatf1.partida_touro IS NULL;",
    "qtd_sem_touro",
    kFilaIatf,
    &kJanelasIatf,
};
