/*
 * Corrects an animal's identification across every table of an IATF lot.
 * ValidarIdentificacaoAnimal collects the broken rules as text. GravarIdentificacaoAnimal then
 * issues one UPDATE per table in TabelasAlteracaoDados, each filtered by animal and lot, while the
 * shared progress window, when present, tracks each table by its caption. After the loop it can
 * flag one round's row as corrected and queue that round for upload, committing only at the end.
 */
#include "iatf/rounds/AlteracaoDadosAnimal.h"

#include "core/DataModuleMain.h"
#include "core/SimpleProgress.h"
#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "iatf/rounds/UploadsPendentes.h"
#include "platform/Clock.h"

// This list and TitulosAlteracaoDados are read by the same index, so they must keep the same
// length and order. There are 13 entries: rounds and diagnoses alternating, then the three generic
// tables.
const QStringList TabelasAlteracaoDados = {
    QStringLiteral("tb_iatf1"), QStringLiteral("tb_dg1"), QStringLiteral("tb_iatf2"),
    QStringLiteral("tb_dg2"),   QStringLiteral("tb_iatf3"), QStringLiteral("tb_dg3"),
    QStringLiteral("tb_iatf4"), QStringLiteral("tb_dg4"), QStringLiteral("tb_iatf5"),
    QStringLiteral("tb_dg5"),   QStringLiteral("tb_iatf_generico"), QStringLiteral("tb_animais_iatf_generico"),
    QStringLiteral("tb_animais_dg_generico_iatf"),
};

const QStringList TitulosAlteracaoDados = {
    QStringLiteral("Iatf1"), QStringLiteral("Dg1"), QStringLiteral("Iatf2"), QStringLiteral("Dg2"),
    QStringLiteral("Iatf3"), QStringLiteral("Dg3"), QStringLiteral("Iatf4"), QStringLiteral("Dg4"),
    QStringLiteral("Iatf5"), QStringLiteral("Dg5"), QStringLiteral("Iatf Genérico"),
    QStringLiteral("Animais Iatf Genérico"), QStringLiteral("Dg Genérico"),
};

// Each broken rule adds its line ended by "\r", so a record missing both breed and category
// returns two lines. An empty result means it passed.
QString ValidarIdentificacaoAnimal(const TIdentificacaoAnimal &id)
{
    QString msg;
    auto regra = [&msg](bool quebrada, const char *texto) {
        if (quebrada)
            msg += QString::fromUtf8(texto) + QLatin1Char('\r');
    };
    // Trimming makes a number of only spaces count as missing.
    regra(id.numero_animal.trimmed().isEmpty(), "* É necessário informar o número do animal.");
    regra(id.id_raca == 0, "* É necessário informar a raça do animal.");
    regra(id.id_categoria_partos == 0, "* É necessário informar a categoria de partos do animal.");
    return msg;
}

void GravarIdentificacaoAnimal(TZeosQuery &Query, const TIdentificacaoAnimal &id, const QString &tabelaMarcada)
{
    // Without the progress window the writes still run, unseen. Its maximum is the table count,
    // 13.
    if (frmSimpleProgress) {
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... gravando os dados."));
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(int(TabelasAlteracaoDados.size()));
    }
    // Every UPDATE below runs inside this unit, which is committed only after the last step.
    TTransaction unidade;
    // The SET and WHERE text is built once and appended to each table name, so every table is
    // matched by both animal id and lot id.
    const QString valores = QStringLiteral(" SET numero_animal = ") + SqlTextLiteral(id.numero_animal) +
                            QStringLiteral(", numero_chip = ") + SqlTextLiteral(id.numero_chip) +
                            QStringLiteral(", id_raca = ") + SqlIntLiteral(id.id_raca) +
                            QStringLiteral(", id_categoria_partos = ") + SqlIntLiteral(id.id_categoria_partos) +
                            QStringLiteral(" WHERE(id_animal = ") + QString::number(id.id_animal) +
                            QStringLiteral(" AND id_lote = ") + QString::number(id.id_lote) + QStringLiteral(");");
    for (int i = 0; i < TabelasAlteracaoDados.size(); ++i) {
        Query.SQL = QStringLiteral("UPDATE ") + TabelasAlteracaoDados.at(i) + valores;
        Query.ExecSQL();
        if (frmSimpleProgress) {
            frmSimpleProgress->SetSubTitle(TitulosAlteracaoDados.at(i));
            frmSimpleProgress->SetPosition(i + 1);
        }
        // Pauses 300 after each table, thirteen pauses per correction.
        Delay::Wait(300);
    }
    // The mark matches by animal id alone. An empty tabelaMarcada skips both the mark and the
    // upload entry.
    if (!tabelaMarcada.isEmpty()) {
        Query.SQL = QStringLiteral("UPDATE %1 SET alt_dados = 1 WHERE id_animal = %2;")
                        .arg(tabelaMarcada, QString::number(id.id_animal));
        Query.ExecSQL();
        // The marked round carries the correction to the service.
        RegistrarUploadAnimalIatf(tabelaMarcada, id.id_animal);
    }
    // The commit comes last, after the mark and the upload entry.
    unidade.Commit();
}
