/*
 * Copies the generic diagnosis rows of a merged IATF lot into the round tables tb_dg1..tb_dg5 and
 * queues uploads for the member lots. Executar runs everything in one transaction: gravarDg for
 * rounds 1 to 5, then registrarUploadPendente, moving a shared progress window through six steps.
 * Each round runs an UPDATE of rows already present, then an INSERT of the missing ones. Both
 * statements are built from kColunas, so column names and values stay in step.
 */
#include "iatf/diagnosis/ExportadorDgGenericoIatf.h"

#include "core/DataModuleMain.h"
#include "core/SimpleProgress.h"
#include "core/SqlLiterals.h"
#include "iatf/rounds/UploadsPendentes.h"

#include <QCoreApplication>

namespace {
// Generic columns rendered as the literal helpers render a value read from them.
QString texto(const char *c) { return QStringLiteral("NULLIF(g.%1, '')").arg(QLatin1String(c)); }
// Both 0 and NULL become NULL, so a stored zero id is written as no id.
QString inteiro(const char *c) { return QStringLiteral("NULLIF(CAST(g.%1 AS INTEGER), 0)").arg(QLatin1String(c)); }
// NULL becomes 0 and the value is rounded to two places, so 3.456 is written as 3.46.
QString decimal(const char *c) { return QStringLiteral("ROUND(COALESCE(g.%1, 0), 2)").arg(QLatin1String(c)); }
QString dia(const char *c) { return QStringLiteral("date(g.%1)").arg(QLatin1String(c)); }
QString diaHora(const char *c) { return QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', g.%1)").arg(QLatin1String(c)); }

// The name is passed to the helper as well, so the source and target column must share it.
struct Coluna
{
    const char *nome;
    QString (*valor)(const char *);
};

// In statement order; dg_prenhez_anterior is not a column of tb_dg1.
const Coluna kColunas[] = {
    {"numero_animal", texto},        {"numero_chip", texto},
    {"numero_sisbov", texto},        {"id_raca", inteiro},
    {"id_categoria_partos", inteiro}, {"data_dg", dia},
    {"dg_prenhez", texto},           {"dg_prenhez_anterior", texto},
    {"dias_inseminacao", inteiro},   {"id_touro", inteiro},
    {"partida_touro", texto},        {"ecc_iatf", decimal},
    {"data_ultima_inseminacao", dia}, {"origem_animal", texto},
    {"dias_gestacao", inteiro},      {"origem_prenhez", texto},
    {"data_prev_parto", dia},        {"ecc_dg", decimal},
    {"peso_animal_kg", decimal},     {"obs", texto},
    {"alt_dados", inteiro},          {"data_hora_op", diaHora},
    {"id_tecnico_us", inteiro},
};

// Fills both lists in the same order, so the nth name matches the nth value in SET (names) =
// (SELECT values). For round 1 it skips dg_prenhez_anterior, leaving 22 pairs instead of 23.
void colunas(int n, QStringList &nomes, QStringList &valores)
{
    for (const Coluna &c : kColunas) {
        if (n == 1 && qstrcmp(c.nome, "dg_prenhez_anterior") == 0)
            continue;
        nomes << QLatin1String(c.nome);
        valores << c.valor(c.nome);
    }
}
} // namespace

TExportadorDgGenericoIatf::TExportadorDgGenericoIatf()
{
    // Records whether this exporter brought the shared progress window into being, and only then
    // sets its title. The destructor's FreeShared pairs with ShowShared in either case.
    m_criouProgresso = !frmSimpleProgress;
    TfrmSimpleProgress::ShowShared();
    if (m_criouProgresso && frmSimpleProgress)
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... Atualizando os dados."));
}

TExportadorDgGenericoIatf::~TExportadorDgGenericoIatf() { TfrmSimpleProgress::FreeShared(); }

int TExportadorDgGenericoIatf::IndiceOperacao(const QString &nomeOperacao)
{
    return NumeroOperacaoUpload(TFilaUpload::Iatf, nomeOperacao);
}

void TExportadorDgGenericoIatf::executar(const QString &sql)
{
    QueryExecucao.SQL = sql;
    QueryExecucao.ExecSQL();
}

// Returns a subquery of the animal ids whose generic row carries this round name and whose member
// lot belongs to IdLoteMesclado.
QString TExportadorDgGenericoIatf::dosMembros(const QString &tipoDg) const
{
    return QStringLiteral("SELECT g.id_animal FROM tb_animais_dg_generico_iatf g JOIN tb_lotes_iatf l ON l.id = g.id_lote "
                          "WHERE l.id_lote_mesclado = %1 AND g.tipo_dg = %2")
        .arg(IdLoteMesclado)
        .arg(SqlQuotedText(tipoDg));
}

void TExportadorDgGenericoIatf::Executar()
{
    if (frmSimpleProgress) {
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(6);
    }
    // The round rows of every member and their queue rows stand or fall together:
    // a half export would send some lots' diagnoses and lose the others' queue rows.
    TTransaction unidade;
    for (int n = 1; n <= 5; ++n) {
        gravarDg(n);
        if (frmSimpleProgress) {
            frmSimpleProgress->SetSubTitle(QStringLiteral("%1/%2").arg(n).arg(6));
            frmSimpleProgress->SetPosition(n);
        }
        QCoreApplication::processEvents();
    }
    registrarUploadPendente();
    if (frmSimpleProgress)
        frmSimpleProgress->SetPosition(6);
    // An exception from any step skips this line, so nothing is committed.
    unidade.Commit();
}

void TExportadorDgGenericoIatf::gravarDg(int n)
{
    // For n = 3 this gives tb_dg3 and the members whose tipo_dg is 'DG3'.
    const QString tabela = QStringLiteral("tb_dg%1").arg(n);
    const QString membros = dosMembros(QStringLiteral("DG%1").arg(n));
    QStringList nomes, valores;
    colunas(n, nomes, valores);
    // A round row already there is found by animal id alone, whatever its lot; its
    // lot and programme stay.
    executar(QStringLiteral("UPDATE %1 SET (%2) = (SELECT %3 FROM tb_animais_dg_generico_iatf g "
                            "WHERE g.id_animal = %1.id_animal) WHERE id_animal IN (%4);")
                 .arg(tabela, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), membros));
    // Inserts only animals with no row in the round table, so a second run adds no duplicates. The
    // new row takes its lot from the generic row, and ORDER BY g.rowid keeps the generic table's
    // order.
    executar(QStringLiteral("INSERT INTO %1(id_animal, id_lote, %2) SELECT g.id_animal, g.id_lote, %3 "
                            "FROM tb_animais_dg_generico_iatf g WHERE g.id_animal IN (%4) "
                            "AND NOT EXISTS (SELECT 1 FROM %1 d WHERE d.id_animal = g.id_animal) ORDER BY g.rowid;")
                 .arg(tabela, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), membros));
}

// One queue row per member lot and round that occurs among its generic rows; a
// row already queued is left as it is.
void TExportadorDgGenericoIatf::registrarUploadPendente()
{
    // Maps each round name to its upload operation number, for example WHEN 'DG2' THEN the number
    // IndiceOperacao gives for "DG2".
    QStringList casos;
    for (int n = 1; n <= 5; ++n)
        casos << QStringLiteral("WHEN 'DG%1' THEN %2").arg(n).arg(IndiceOperacao(QStringLiteral("DG%1").arg(n)));
    executar(QStringLiteral("INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) "
                            "SELECT DISTINCT g.id_lote, CASE g.tipo_dg %1 END, g.tipo_dg, 0 "
                            "FROM tb_animais_dg_generico_iatf g JOIN tb_lotes_iatf l ON l.id = g.id_lote "
                            "WHERE l.id_lote_mesclado = %2 AND g.tipo_dg IN ('DG1', 'DG2', 'DG3', 'DG4', 'DG5') "
                            "AND NOT EXISTS (SELECT 1 FROM tb_uploads_iatf u WHERE u.id_lote = g.id_lote "
                            "AND u.nome_operacao = g.tipo_dg) ORDER BY g.id_lote, g.tipo_dg;")
                 .arg(casos.join(QLatin1Char(' ')))
                 .arg(IdLoteMesclado));
}
