#include "sync/UploadLotesIatf.h"

#include <iterator>

namespace {
const TOperacaoUpload kOperacoes[] = {
    {"iatf1", "iatf/uploadIatf1.php"}, {"iatf2", "iatf/uploadIatf2.php"}, {"iatf3", "iatf/uploadIatf3.php"},
    {"iatf4", "iatf/uploadIatf4.php"}, {"iatf5", "iatf/uploadIatf5.php"}, {"dg1", "iatf/uploadDg1.php"},
    {"dg2", "iatf/uploadDg2.php"},     {"dg3", "iatf/uploadDg3.php"},     {"dg4", "iatf/uploadDg4.php"},
    {"dg5", "iatf/uploadDg5.php"},
};
const TFilaLotesUpload kFila = {"tb_uploads_iatf", "tb_lotes_iatf", "tb_", "tb_lotes_mesclados_iatf", kOperacoes,
                                int(std::size(kOperacoes))};

QString texto(const QSqlRecord &linha, const char *coluna) { return linha.value(QLatin1String(coluna)).toString(); }

bool vazio(const QSqlRecord &linha, const char *coluna) { return texto(linha, coluna).isEmpty(); }

int inteiro(const QSqlRecord &linha, const char *coluna) { return linha.value(QLatin1String(coluna)).toInt(); }

bool diagnostico(const QString &operacao) { return operacao.size() == 3 && operacao.startsWith(QLatin1String("dg")); }

// The round (1 to 5) whose insemination an origin names: "IATF2" and "RP2" give 2;
// 0 for any other origin. The RP names exist for rounds 1 to 4 only.
int rodadaDaOrigem(const QString &origem)
{
    for (int n = 1; n <= 5; ++n) {
        if (origem == QStringLiteral("IATF%1").arg(n))
            return n;
        if (n <= 4 && origem == QStringLiteral("RP%1").arg(n))
            return n;
    }
    return 0;
}
} // namespace

TUploadLotesIatf::TUploadLotesIatf() : TUploadLotesPorOperacao(TiposUpload::LotesIatf, kFila) {}

bool TUploadLotesIatf::EnviaSemOrigem(const QString &operacao) const { return diagnostico(operacao); }

QString TUploadLotesIatf::PrepararAnimal(QSqlRecord &linha, const QString &operacao)
{
    if (diagnostico(operacao)) {
        AjustarDiagnosticosSemDg(linha, operacao);
        return ValidarAnimalDg(linha, operacao);
    }
    return ValidarAnimalIatf(linha);
}

QString TUploadLotesIatf::ValidarAnimalIatf(const QSqlRecord &linha) const
{
    if (inteiro(linha, "es_descarte") == 1)
        return QString();
    static const struct
    {
        const char *coluna;
        const char *mensagem;
    } regras[] = {
        {"id_touro", "Animal: %1 - Não informou o touro."},
        {"partida_touro", "Animal: %1 - Não informou a partida."},
        {"id_inseminador", "Animal: %1 - Não informou o inseminador."},
        {"id_tecnico", "Animal: %1 - Não informou o técnico."},
        {"id_categoria_partos", "Animal: %1 - Não informou a categoria de partos."},
        {"id_raca", "Animal: %1 - Não informou a raça."},
    };
    const QString numero = texto(linha, "numero_animal");
    QString out;
    for (const auto &r : regras)
        if (vazio(linha, r.coluna))
            out += QString::fromUtf8(r.mensagem).arg(numero) + QLatin1Char('\r');
    return out;
}

QString TUploadLotesIatf::ValidarAnimalDg(const QSqlRecord &linha, const QString &operacao) const
{
    const QString numero = texto(linha, "numero_animal");
    const int rodada = operacao.mid(2).toInt();
    QString out;
    if (vazio(linha, "dg_prenhez") && !PermitirSemDg) {
        // DG1 holds only the round's own animals; DG2 to DG4 ask it of the animals
        // inseminated in the round; DG5 never asks.
        const bool propria = rodada == 1 || (rodada <= 4 && rodadaDaOrigem(texto(linha, "origem_animal")) == rodada);
        if (propria)
            out += QStringLiteral("Animal: %1 - Diagnóstico de prenhez não foi informado no DG%2.").arg(numero, QString::number(rodada))
                   + QLatin1Char('\r');
    }
    const QString origemPrenhez = texto(linha, "origem_prenhez");
    const int rodadaPrenhez = rodadaDaOrigem(origemPrenhez);
    if (rodadaPrenhez >= 1 && rodadaPrenhez <= 4) {
        const int dias = inteiro(linha, "dias_gestacao");
        if (dias != inteiro(linha, "dias_inseminacao"))
            out += QStringLiteral("Animal: %1 - Dias de Gestação e Dias de Inseminação são divergentes.").arg(numero)
                   + QLatin1Char('\r');
        if (dias < 19)
            out += QStringLiteral("Animal: %1 - Dias de Gestação é inválido.").arg(numero) + QLatin1Char('\r');
    }
    return out;
}

void TUploadLotesIatf::AjustarDiagnosticosSemDg(QSqlRecord &linha, const QString &operacao) const
{
    if (!PermitirSemDg || !diagnostico(operacao))
        return;
    const int rodada = operacao.mid(2).toInt();
    const QString dg = texto(linha, "dg_prenhez");
    const QString sd = QStringLiteral("SD");
    // DG1 holds only the round's own animals, whatever their origin says.
    const int origem = rodada == 1 ? 1 : rodadaDaOrigem(texto(linha, "origem_animal"));
    if (origem == rodada) {
        if (dg.isEmpty())
            linha.setValue(QStringLiteral("dg_prenhez"), sd);
    } else if (origem >= 1 && origem < rodada && (dg.isEmpty() || dg == sd)) {
        linha.setValue(QStringLiteral("dg_prenhez"), QString());
    }
}
