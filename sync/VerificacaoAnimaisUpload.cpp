/*
 * Implements the per-animal upload checks shared by the lot kinds, parameterised by a
 * TRegrasAnimaisUpload. RodadaDaOrigem turns an origin text into a round number.
 * ValidarDiagnostico and AjustarDiagnostico use that number to tell an animal of the diagnosis
 * round's own round from one carried over from an earlier round. The validators return message
 * lines built by linhaDe; AjustarDiagnostico changes only the record it is given.
 */
#include "sync/VerificacaoAnimaisUpload.h"

#include <QVariant>

namespace {
// A column missing from the record, or null, reads as an empty string, so ValidarRodada reports it
// as not filled.
QString texto(const QSqlRecord &linha, const char *coluna) { return linha.value(QLatin1String(coluna)).toString(); }

// Missing, null or non-numeric values read as 0.
int inteiro(const QSqlRecord &linha, const char *coluna) { return linha.value(QLatin1String(coluna)).toInt(); }

QString linhaDe(const char *mensagem, const QString &numero)
{
    // The animal's number fills %1, and each line ends in '\r', so several lines can simply be
    // concatenated.
    return QString::fromUtf8(mensagem).arg(numero) + QLatin1Char('\r');
}
} // namespace

namespace VerificacaoAnimaisUpload {
int RodadaDaOrigem(const TRegrasAnimaisUpload &regras, const QString &origem)
{
    // With origem "IATF", origemRepasse "RP" and rodadas 5: "IATF3" gives 3, "RP3" gives 3, and
    // "RP5" gives 0.
    for (int n = 1; n <= regras.rodadas; ++n) {
        if (origem == QLatin1String(regras.origem) + QString::number(n))
            return n;
        // The RP names exist for rounds 1 to 4 only.
        if (regras.origemRepasse && n <= 4 && origem == QLatin1String(regras.origemRepasse) + QString::number(n))
            return n;
    }
    // Empty or unknown origins, and numbers above rodadas, give 0.
    return 0;
}

QString ValidarRodada(const TRegrasAnimaisUpload &regras, const QSqlRecord &linha)
{
    // A discarded animal is exempt from every required column.
    if (inteiro(linha, "es_descarte") == 1)
        return QString();
    const QString numero = texto(linha, regras.colunaNumero);
    QString out;
    // Each missing column adds its own line, so two missing columns give two lines.
    for (int i = 0; i < regras.quantosObrigatorios; ++i)
        if (texto(linha, regras.obrigatorios[i].coluna).isEmpty())
            out += linhaDe(regras.obrigatorios[i].mensagem, numero);
    return out;
}

QString ValidarDiagnostico(const TRegrasAnimaisUpload &regras, const QSqlRecord &linha, int rodada, bool permitirSemDg)
{
    const QString numero = texto(linha, regras.colunaNumero);
    QString out;
    if (texto(linha, "dg_prenhez").isEmpty() && !permitirSemDg) {
        // DG1 holds only the round's own animals; later rounds ask it of the animals
        // inseminated (or transferred) in the round.
        const bool propria = rodada == 1
                             || (rodada != regras.rodadaSemVerificacao
                                 && RodadaDaOrigem(regras, texto(linha, "origem_animal")) == rodada);
        // Example with rodadaSemVerificacao 5: in round 2 an animal from "IATF2" is asked for its
        // diagnosis and one from "IATF1" is not; in round 5 only round 1's rule could ask, so none
        // is.
        if (propria)
            out += QStringLiteral("Animal: %1 - Diagnóstico de prenhez não foi informado no DG%2.")
                       .arg(numero, QString::number(rodada))
                   + QLatin1Char('\r');
    }
    // The gestation checks follow the pregnancy's origin, not the animal's, and skip unknown
    // origins and the unchecked round.
    const int rodadaPrenhez = RodadaDaOrigem(regras, texto(linha, "origem_prenhez"));
    if (rodadaPrenhez >= 1 && rodadaPrenhez != regras.rodadaSemVerificacao) {
        const int dias = inteiro(linha, "dias_gestacao");
        // An exact match is required: if colunaDias holds 28 and diasAMais is 2, only 30 passes.
        if (dias != inteiro(linha, regras.colunaDias) + regras.diasAMais)
            out += linhaDe(regras.mensagemDivergentes, numero);
        // Checked independently of the match above, so one animal can get both lines.
        if (dias < regras.diasMinimo)
            out += linhaDe("Animal: %1 - Dias de Gestação é inválido.", numero);
    }
    return out;
}

void AjustarDiagnostico(const TRegrasAnimaisUpload &regras, QSqlRecord &linha, int rodada, bool permitirSemDg)
{
    // Without the permission, or for a round below 1, the record is left as it is.
    if (!permitirSemDg || rodada < 1)
        return;
    const QString dg = texto(linha, "dg_prenhez");
    const QString sd = QStringLiteral("SD");
    // DG1 holds only the round's own animals, whatever their origin says.
    const int origem = rodada == 1 ? 1 : RodadaDaOrigem(regras, texto(linha, "origem_animal"));
    // In round 3: an animal from "IATF3" with no diagnosis is sent as "SD". One from "IATF1" or
    // "IATF2" with none or "SD" is sent empty. An unknown origin or a later round is left
    // untouched.
    if (origem == rodada) {
        if (dg.isEmpty())
            linha.setValue(QStringLiteral("dg_prenhez"), sd);
    } else if (origem >= 1 && origem < rodada && (dg.isEmpty() || dg == sd)) {
        linha.setValue(QStringLiteral("dg_prenhez"), QString());
    }
}
} // namespace VerificacaoAnimaisUpload
