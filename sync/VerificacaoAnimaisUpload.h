#pragma once

#include <QSqlRecord>
#include <QString>

// A column an animal of a transfer or insemination round must have, unless discarded.
struct TCampoObrigatorio
{
    const char *coluna;
    const char *mensagem; // "Animal: %1 - Não informou o touro."
};

// What the per-animal checks of a lot kind differ in; the checks themselves are shared.
struct TRegrasAnimaisUpload
{
    const char *colunaNumero; // the animal's number in the messages: "numero_animal"
    const TCampoObrigatorio *obrigatorios;
    int quantosObrigatorios;
    const char *origem;        // "IATF": "IATF2" names round 2
    const char *origemRepasse; // "RP" for rounds 1 to 4, or nullptr
    int rodadas;               // rounds the origins name: 5 or 4
    // The last IATF round is judged by neither check of a diagnosis: no missing
    // diagnosis in its own round, no gestation days. 0 when every round is.
    int rodadaSemVerificacao;
    const char *colunaDias; // "dias_inseminacao"; the gestation days must equal it plus diasAMais
    int diasAMais;
    int diasMinimo;
    const char *mensagemDivergentes;
};

namespace VerificacaoAnimaisUpload {
// The round (1 to rodadas) whose insemination or transfer an origin names; 0 for any other.
int RodadaDaOrigem(const TRegrasAnimaisUpload &regras, const QString &origem);
// The lines of the missing columns of an animal of a round, each ending in "\r".
QString ValidarRodada(const TRegrasAnimaisUpload &regras, const QSqlRecord &linha);
// The lines of an animal of diagnosis round `rodada`, each ending in "\r".
QString ValidarDiagnostico(const TRegrasAnimaisUpload &regras, const QSqlRecord &linha, int rodada, bool permitirSemDg);
// With the permission: the round's own animals go with "SD" where no diagnosis was
// recorded, animals carried over from earlier rounds without a diagnosis. Changes
// the values sent, not the stored row.
void AjustarDiagnostico(const TRegrasAnimaisUpload &regras, QSqlRecord &linha, int rodada, bool permitirSemDg);
} // namespace VerificacaoAnimaisUpload
