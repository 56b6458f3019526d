#include "rounds/AcoesRodada.h"

#include "lots/ProtocoloPadrao.h"
#include "platform/Exceptions.h"

namespace {
QString naLista(const QStringList &lista, int indice)
{
    return indice >= 0 && indice < lista.size() ? lista.at(indice) : QString();
}

QString exigir(const QString &tabela, const QString &texto, int codigo)
{
    if (tabela.isEmpty())
        Raise(texto.arg(codigo));
    return tabela;
}
} // namespace

QString TTipoAcoesRodada::TabelaFase(int fase) const
{
    for (const auto &[codigo, tabela] : fases)
        if (codigo == fase)
            return QLatin1String(tabela);
    return QString();
}

QString TTipoAcoesRodada::ExigirTabelaFase(int fase) const
{
    return exigir(TabelaFase(fase), QStringLiteral("Rodada de %1 inválida: %2.").arg(QLatin1String(nome), QStringLiteral("%1")),
                  fase);
}

QString TTipoAcoesRodada::TabelaProtocolo(int indice) const { return naLista(tabelasProtocolo, indice); }

QString TTipoAcoesRodada::ExigirTabelaProtocolo(int indice) const
{
    return exigir(TabelaProtocolo(indice), QStringLiteral("Tipo de protocolo inválido: %1."), indice);
}

QString TTipoAcoesRodada::TabelaAnimaisProtocolo(int indice) const { return naLista(tabelasAnimaisProtocolo, indice); }

QString TTipoAcoesRodada::ExigirTabelaAnimaisProtocolo(int indice) const
{
    return exigir(TabelaAnimaisProtocolo(indice), QStringLiteral("Tipo de protocolo inválido: %1."), indice);
}

const TTipoAcoesRodada &AcoesRodadaIatf()
{
    static const TTipoAcoesRodada tipo{
        TFilaUpload::Iatf,
        "IATF",
        "id_animal_iatf",
        "numero_animal",
        "obs_iatf",
        "tb_lotes_iatf",
        "tb_animais_iatf_generico",
        "tipo_iatf",
        "IATF1",
        {{2, "tb_iatf1"}, {3, "tb_iatf2"}, {4, "tb_iatf3"}, {5, "tb_iatf4"}, {6, "tb_iatf5"}, {20, "tb_iatf_generico"}},
        20,
        {"tb_iatf1", "tb_iatf2", "tb_iatf3", "tb_iatf4", "tb_iatf5", "tb_dg1", "tb_dg2", "tb_dg3", "tb_dg4", "tb_dg5",
         "tb_animais_iatf_generico", "tb_iatf_generico", "tb_animais_dg_generico_iatf"},
        {"tb_protocolos_iatf1", "tb_protocolos_iatf2", "tb_protocolos_iatf3", "tb_protocolos_iatf4",
         "tb_protocolos_iatf5", "tb_protocolos_iatf_generico", "tb_protocolos_iatf_mesclado"},
        {"tb_iatf1", "tb_iatf2", "tb_iatf3", "tb_iatf4", "tb_iatf5", "tb_iatf_generico"},
        5,
        "data_inseminacao",
        "hora_inseminacao",
        "* É necessário informar a data da inseminação. ",
        "* É necessário informar a hora da inseminação. ",
        false,
        "Protocolo - IATF",
        "frmProtocoloIatfCadastro",
        "frmProtocoloIatfSelecionados",
        "edDataInseminacao",
        "edHoraInseminacao",
        "Data Inseminação:",
        "Hora Inseminação:",
        "É necessário informar a data da inseminação.",
        &CarregarProtocoloPadraoIatf,
    };
    return tipo;
}
