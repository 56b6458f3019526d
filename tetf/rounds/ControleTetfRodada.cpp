#include "tetf/rounds/ControleTetfRodada.h"

#include "core/ZeosQuery.h"
#include "rounds/UploadsPendentes.h"
#include "tetf/lots/RodadasTetf.h"
#include "tetf/rounds/ChamadasRodadaTetf.h"

#include <memory>

namespace {
using ChamadasRodadaTetf::Chamadas;

void animal(TfrmControleRodada &frm, int edicao, qint32 idAnimal)
{
    if (!Chamadas().AbrirAnimal)
        return;
    ChamadasRodadaTetf::TAberturaAnimalTetf abertura;
    abertura.rodada = frm.Rodada().numero;
    abertura.Edicao = edicao;
    abertura.IdLote = frm.IdLote;
    abertura.Lote = frm.DadosLote;
    if (edicao == 1)
        abertura.IdAnimal = idAnimal;
    Chamadas().AbrirAnimal(&frm, abertura);
}

void alterarSelecionados(TfrmControleRodada &frm, const TArrInteger &ids)
{
    if (Chamadas().AlterarSelecionados)
        Chamadas().AlterarSelecionados(&frm, ids, frm.Rodada().tipoRodada);
}

void protocoloSelecionados(TfrmControleRodada &frm, const TArrInteger &ids)
{
    if (Chamadas().ProtocoloSelecionados)
        Chamadas().ProtocoloSelecionados(&frm, frm.IdLote, ids, frm.Rodada().tipoProtocolo);
}

void protocoloLote(TfrmControleRodada &frm)
{
    if (Chamadas().ProtocoloLote)
        Chamadas().ProtocoloLote(&frm, frm.IdLote, frm.Rodada().tipoProtocolo, frm.DadosLote);
}

void localizarAnimaisFazenda(TfrmControleRodada &frm)
{
    if (Chamadas().LocalizarAnimaisFazenda)
        Chamadas().LocalizarAnimaisFazenda(&frm, frm.DadosLote);
}

void localizarAnimal(TfrmControleRodada &frm)
{
    if (Chamadas().LocalizarAnimaisLote)
        Chamadas().LocalizarAnimaisLote(&frm, frm.IdLote, frm.DadosLote);
}

} // namespace

const JanelasControleRodada kJanelasTetf = {
    animal, alterarSelecionados, protocoloSelecionados, protocoloLote, localizarAnimaisFazenda, localizarAnimal,
};

namespace {
template <typename T>
std::unique_ptr<TfrmControleRodada> criar(QWidget *dono)
{
    return std::make_unique<T>(dono);
}
} // namespace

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
    TFilaUpload::Tetf,
    &kJanelasTetf,
};

const RodadaControle kRodadasTetf[4] = {
    {1, "tb_tetf1", "view_lista_tetf1", "tb_protocolos_tetf1", 12, 0},
    {2, "tb_tetf2", "view_lista_tetf2", "tb_protocolos_tetf2", 13, 1},
    {3, "tb_tetf3", "view_lista_tetf3", "tb_protocolos_tetf3", 14, 2},
    {4, "tb_tetf4", "view_lista_tetf4", "tb_protocolos_tetf4", 15, 3},
};

void RegistrarControlesTetf()
{
    RodadasTetf::Rodadas().AbrirControle = [](QWidget *dono, int rodada, qint32 IdLote, const TFields &DadosLote) {
        using Criar = std::unique_ptr<TfrmControleRodada> (*)(QWidget *);
        static const Criar formularios[4] = {criar<TfrmControleTetf1>, criar<TfrmControleTetf2>,
                                             criar<TfrmControleTetf3>, criar<TfrmControleTetf4>};
        if (rodada < 1 || rodada > 4)
            return;
        const auto frm = formularios[rodada - 1](dono);
        frm->IdLote = IdLote;
        frm->CarregarLote(DadosLote);
        frm->ShowModal();
    };
}
