/*
 * Checks a test database against rules that must hold after every step. These are: no orphan rows,
 * a first-round protocol for each local lot, a queue entry for every changed round, no repeated
 * chip or traceability number in a lot, 32-bit ids and coherent animal counters, and no leftover
 * upload or temporary files. Rule 3 compares against a reference image of every round table, taken
 * at construction. Each Verificar replaces the reference with the current state. Between calls,
 * Aceitar and AceitarNumeroNovo fold changes the test expects into the reference, so those are not
 * reported. Verificar returns one line per failure, and an empty list means every rule held.
 */
#include "support/Invariantes.h"

#include "core/Utils.h"
#include "support/FreshDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A dependent row and the table its parent row lives in.
struct Dependencia
{
    const char *tabela;
    const char *coluna;
    const char *pai;
};

// Rule 1 requires every non-NULL value in coluna to exist as an id in pai. The generic memo tables
// hang from the merged lots, and the collection and inventory rows use their own columns.
const Dependencia kDependencias[] = {
    {"tb_animais_pre_lote_iatf", "id_lote", "tb_pre_lotes_iatf"},
    {"tb_memo_pre_lote_iatf", "id_lote", "tb_pre_lotes_iatf"},
    {"tb_animais_pre_lote_tetf", "id_lote", "tb_pre_lotes_tetf"},
    {"tb_memo_pre_lote_tetf", "id_lote", "tb_pre_lotes_tetf"},
    {"tb_iatf1", "id_lote", "tb_lotes_iatf"},
    {"tb_iatf2", "id_lote", "tb_lotes_iatf"},
    {"tb_iatf3", "id_lote", "tb_lotes_iatf"},
    {"tb_iatf4", "id_lote", "tb_lotes_iatf"},
    {"tb_iatf5", "id_lote", "tb_lotes_iatf"},
    {"tb_dg1", "id_lote", "tb_lotes_iatf"},
    {"tb_dg2", "id_lote", "tb_lotes_iatf"},
    {"tb_dg3", "id_lote", "tb_lotes_iatf"},
    {"tb_dg4", "id_lote", "tb_lotes_iatf"},
    {"tb_dg5", "id_lote", "tb_lotes_iatf"},
    {"tb_protocolos_iatf1", "id_lote", "tb_lotes_iatf"},
    {"tb_protocolos_iatf2", "id_lote", "tb_lotes_iatf"},
    {"tb_protocolos_iatf3", "id_lote", "tb_lotes_iatf"},
    {"tb_protocolos_iatf4", "id_lote", "tb_lotes_iatf"},
    {"tb_protocolos_iatf5", "id_lote", "tb_lotes_iatf"},
    {"tb_protocolos_iatf_generico", "id_lote", "tb_lotes_iatf"},
    {"tb_iatf_generico", "id_lote", "tb_lotes_iatf"},
    {"tb_animais_iatf_generico", "id_lote", "tb_lotes_iatf"},
    {"tb_animais_dg_generico_iatf", "id_lote", "tb_lotes_iatf"},
    {"tb_animais_sem_origem", "id_lote", "tb_lotes_iatf"},
    {"tb_uploads_iatf", "id_lote", "tb_lotes_iatf"},
    {"tb_memo_iatf1", "id_lote", "tb_lotes_iatf"},
    {"tb_memo_iatf2", "id_lote", "tb_lotes_iatf"},
    {"tb_memo_iatf3", "id_lote", "tb_lotes_iatf"},
    {"tb_memo_iatf4", "id_lote", "tb_lotes_iatf"},
    {"tb_memo_iatf5", "id_lote", "tb_lotes_iatf"},
    {"tb_protocolos_iatf_mesclado", "id_lote", "tb_lotes_mesclados_iatf"},
    {"tb_memo_iatf_generico", "id_lote", "tb_lotes_mesclados_iatf"},
    {"tb_ap_dg1", "id_lote", "tb_lotes_apenas_dg"},
    {"tb_ap_dg2", "id_lote", "tb_lotes_apenas_dg"},
    {"tb_ap_dg3", "id_lote", "tb_lotes_apenas_dg"},
    {"tb_ap_dg4", "id_lote", "tb_lotes_apenas_dg"},
    {"tb_uploads_apenas_dg", "id_lote", "tb_lotes_apenas_dg"},
    {"tb_tetf1", "id_lote", "tb_lotes_tetf"},
    {"tb_tetf2", "id_lote", "tb_lotes_tetf"},
    {"tb_tetf3", "id_lote", "tb_lotes_tetf"},
    {"tb_tetf4", "id_lote", "tb_lotes_tetf"},
    {"tb_tedg1", "id_lote", "tb_lotes_tetf"},
    {"tb_tedg2", "id_lote", "tb_lotes_tetf"},
    {"tb_tedg3", "id_lote", "tb_lotes_tetf"},
    {"tb_tedg4", "id_lote", "tb_lotes_tetf"},
    {"tb_protocolos_tetf1", "id_lote", "tb_lotes_tetf"},
    {"tb_protocolos_tetf2", "id_lote", "tb_lotes_tetf"},
    {"tb_protocolos_tetf3", "id_lote", "tb_lotes_tetf"},
    {"tb_protocolos_tetf4", "id_lote", "tb_lotes_tetf"},
    {"tb_protocolos_tetf_generico", "id_lote", "tb_lotes_tetf"},
    {"tb_tetf_generico", "id_lote", "tb_lotes_tetf"},
    {"tb_animais_tetf_generico", "id_lote", "tb_lotes_tetf"},
    {"tb_animais_dg_generico_tetf", "id_lote", "tb_lotes_tetf"},
    {"tb_uploads_tetf", "id_lote", "tb_lotes_tetf"},
    {"tb_memo_tetf1", "id_lote", "tb_lotes_tetf"},
    {"tb_memo_tetf2", "id_lote", "tb_lotes_tetf"},
    {"tb_memo_tetf3", "id_lote", "tb_lotes_tetf"},
    {"tb_memo_tetf4", "id_lote", "tb_lotes_tetf"},
    {"tb_protocolos_tetf_mesclado", "id_lote", "tb_lotes_mesclados_tetf"},
    {"tb_memo_tetf_generico", "id_lote", "tb_lotes_mesclados_tetf"},
    {"tb_coleta_ovulos_animais", "id_coleta", "tb_coleta_ovulos"},
    {"tb_inventarios_animais", "id_inventario", "tb_inventarios"},
};

// A table of a round's rows, the queue its changes go to and the operation they
// queue: fixed for a round table, the row's own column for a generic one.
struct Rodada
{
    const char *tabela;
    // The queue table that must hold an entry for a changed round.
    const char *fila;
    // The lot table checked first: a changed round whose lot no longer exists has nothing to
    // queue.
    const char *lote;
    const char *operacao;     // fixed name, or nullptr
    const char *colunaTipo;   // generic tables: the column naming the member's round
};

// One entry per round table. The IATF and TETF diagnosis tables share the names DG1 to DG4, so
// snapshot keys include the table name to keep them apart.
const Rodada kRodadas[] = {
    {"tb_iatf1", "tb_uploads_iatf", "tb_lotes_iatf", "IATF1", nullptr},
    {"tb_iatf2", "tb_uploads_iatf", "tb_lotes_iatf", "IATF2", nullptr},
    {"tb_iatf3", "tb_uploads_iatf", "tb_lotes_iatf", "IATF3", nullptr},
    {"tb_iatf4", "tb_uploads_iatf", "tb_lotes_iatf", "IATF4", nullptr},
    {"tb_iatf5", "tb_uploads_iatf", "tb_lotes_iatf", "IATF5", nullptr},
    {"tb_dg1", "tb_uploads_iatf", "tb_lotes_iatf", "DG1", nullptr},
    {"tb_dg2", "tb_uploads_iatf", "tb_lotes_iatf", "DG2", nullptr},
    {"tb_dg3", "tb_uploads_iatf", "tb_lotes_iatf", "DG3", nullptr},
    {"tb_dg4", "tb_uploads_iatf", "tb_lotes_iatf", "DG4", nullptr},
    {"tb_dg5", "tb_uploads_iatf", "tb_lotes_iatf", "DG5", nullptr},
    {"tb_iatf_generico", "tb_uploads_iatf", "tb_lotes_iatf", nullptr, "tipo_iatf"},
    {"tb_animais_dg_generico_iatf", "tb_uploads_iatf", "tb_lotes_iatf", nullptr, "tipo_dg"},
    {"tb_ap_dg1", "tb_uploads_apenas_dg", "tb_lotes_apenas_dg", "DG1", nullptr},
    {"tb_ap_dg2", "tb_uploads_apenas_dg", "tb_lotes_apenas_dg", "DG2", nullptr},
    {"tb_ap_dg3", "tb_uploads_apenas_dg", "tb_lotes_apenas_dg", "DG3", nullptr},
    {"tb_ap_dg4", "tb_uploads_apenas_dg", "tb_lotes_apenas_dg", "DG4", nullptr},
    {"tb_tetf1", "tb_uploads_tetf", "tb_lotes_tetf", "TETF1", nullptr},
    {"tb_tetf2", "tb_uploads_tetf", "tb_lotes_tetf", "TETF2", nullptr},
    {"tb_tetf3", "tb_uploads_tetf", "tb_lotes_tetf", "TETF3", nullptr},
    {"tb_tetf4", "tb_uploads_tetf", "tb_lotes_tetf", "TETF4", nullptr},
    {"tb_tedg1", "tb_uploads_tetf", "tb_lotes_tetf", "DG1", nullptr},
    {"tb_tedg2", "tb_uploads_tetf", "tb_lotes_tetf", "DG2", nullptr},
    {"tb_tedg3", "tb_uploads_tetf", "tb_lotes_tetf", "DG3", nullptr},
    {"tb_tedg4", "tb_uploads_tetf", "tb_lotes_tetf", "DG4", nullptr},
    {"tb_tetf_generico", "tb_uploads_tetf", "tb_lotes_tetf", nullptr, "tipo_tetf"},
    {"tb_animais_dg_generico_tetf", "tb_uploads_tetf", "tb_lotes_tetf", nullptr, "tipo_dg"},
};

// The tables whose animals take their local ids from each counter.
struct Contador
{
    const char *coluna;
    // Every table whose id_animal values are handed out by this column of tb_sequencia_animais.
    QStringList tabelas;
};

// The array, with its QStringList members, is built once on the first call. Verificar asks for
// indexes 0 to 2.
const Contador &contador(int i)
{
    static const Contador kContadores[] = {
        {"id_animal_iatf",
         {"tb_iatf1", "tb_iatf2", "tb_iatf3", "tb_iatf4", "tb_iatf5", "tb_dg1", "tb_dg2", "tb_dg3", "tb_dg4", "tb_dg5",
          "tb_animais_pre_lote_iatf", "tb_iatf_generico", "tb_animais_iatf_generico", "tb_animais_dg_generico_iatf"}},
        {"id_animal_tetf",
         {"tb_tetf1", "tb_tetf2", "tb_tetf3", "tb_tetf4", "tb_tedg1", "tb_tedg2", "tb_tedg3", "tb_tedg4",
          "tb_animais_pre_lote_tetf", "tb_tetf_generico", "tb_animais_tetf_generico", "tb_animais_dg_generico_tetf"}},
        {"id_animal_apenas_dg", {"tb_ap_dg1", "tb_ap_dg2", "tb_ap_dg3", "tb_ap_dg4"}},
    };
    return kContadores[i];
}

// The tables where one lot's animals are listed once each: the lot column and the
// columns that split it further (the round a generic row belongs to).
struct Lista
{
    const char *tabela;
    const char *lote;
    // When set, duplicates are counted per lot and per round, so one animal may be listed again in
    // another round of a generic table.
    const char *divisao;
};

const Lista kListas[] = {
    {"tb_animais_pre_lote_iatf", "id_lote", nullptr}, {"tb_animais_pre_lote_tetf", "id_lote", nullptr},
    {"tb_iatf1", "id_lote", nullptr}, {"tb_iatf2", "id_lote", nullptr}, {"tb_iatf3", "id_lote", nullptr},
    {"tb_iatf4", "id_lote", nullptr}, {"tb_iatf5", "id_lote", nullptr}, {"tb_dg1", "id_lote", nullptr},
    {"tb_dg2", "id_lote", nullptr}, {"tb_dg3", "id_lote", nullptr}, {"tb_dg4", "id_lote", nullptr},
    {"tb_dg5", "id_lote", nullptr}, {"tb_ap_dg1", "id_lote", nullptr}, {"tb_ap_dg2", "id_lote", nullptr},
    {"tb_ap_dg3", "id_lote", nullptr}, {"tb_ap_dg4", "id_lote", nullptr}, {"tb_tetf1", "id_lote", nullptr},
    {"tb_tetf2", "id_lote", nullptr}, {"tb_tetf3", "id_lote", nullptr}, {"tb_tetf4", "id_lote", nullptr},
    {"tb_tedg1", "id_lote", nullptr}, {"tb_tedg2", "id_lote", nullptr}, {"tb_tedg3", "id_lote", nullptr},
    {"tb_tedg4", "id_lote", nullptr}, {"tb_iatf_generico", "id_lote", "tipo_iatf"},
    {"tb_animais_dg_generico_iatf", "id_lote", "tipo_dg"}, {"tb_tetf_generico", "id_lote", "tipo_tetf"},
    {"tb_animais_dg_generico_tetf", "id_lote", "tipo_dg"}, {"tb_inventarios_animais", "id_inventario", nullptr},
};

// All names in these tables are ASCII, so the Latin-1 conversion keeps them unchanged.
QString L(const char *s) { return QString::fromLatin1(s); }

} // namespace

// Changes made before construction are part of the reference and are never reported by rule 3. The
// database fixture must outlive this object.
Invariantes::Invariantes(const FreshDatabase &db)
    : m_db(db)
{
    m_referencia = Rodadas();
}

// Same row format as FreshDatabase::rows, but a refused query comes back as a line naming the SQL.
// Verificar turns every returned line into a failure, so a broken query fails the check instead of
// passing silently.
QStringList Invariantes::Consulta(const QString &sql) const
{
    QStringList linhas;
    QSqlQuery q(m_db.db());
    if (!q.exec(sql))
        return {QStringLiteral("consulta recusada: %1 (%2)").arg(q.lastError().text(), sql)};
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < q.record().count(); ++i)
            campos << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        linhas << campos.join(QLatin1Char(':'));
    }
    return linhas;
}

// For each round table, renders every row as its quoted columns joined by ',' and groups the rows
// by lot and operation, joined by '|' after sorting by id_lote and id_animal. Keys look like
// tb_dg1|-1|DG1. A generic table's operation is its round column, trimmed, and empty when NULL.
// With coluna set, only tables having that column are included, and each value equal to para is
// shown as de. With coluna id_touro, de -4 and para 104, a row now holding 104 renders as it did
// before EnviarTouroLocal.
QMap<QString, QString> Invariantes::Rodadas(const QString &coluna, qint64 de, qint64 para) const
{
    QMap<QString, QString> out;
    for (const Rodada &r : kRodadas) {
        QStringList colunas;
        bool trocada = false;
        QSqlQuery info(m_db.db());
        info.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(L(r.tabela)));
        while (info.next()) {
            const QString nome = info.value(0).toString();
            if (!coluna.isEmpty() && nome == coluna) {
                trocada = true;
                colunas << QStringLiteral("quote(CASE WHEN %1 = %2 THEN %3 ELSE %1 END)")
                               .arg(nome, QString::number(para), QString::number(de));
            } else {
                colunas << QStringLiteral("quote(%1)").arg(nome);
            }
        }
        // While renumbering, tables without the column cannot have changed and are left out.
        if (!coluna.isEmpty() && !trocada)
            continue;
        const QString tipo = r.colunaTipo ? QStringLiteral("TRIM(COALESCE(%1, ''))").arg(L(r.colunaTipo))
                                          : QStringLiteral("'%1'").arg(L(r.operacao));
        const QString sql = QStringLiteral("SELECT id_lote, op, group_concat(linha, '|') FROM (SELECT id_lote, %1 AS op, "
                                           "%2 AS linha FROM %3 ORDER BY id_lote, id_animal) GROUP BY id_lote, op")
                                .arg(tipo, colunas.join(QStringLiteral("||','||")), L(r.tabela));
        QSqlQuery q(m_db.db());
        q.exec(sql);
        while (q.next())
            out.insert(QStringLiteral("%1|%2|%3").arg(L(r.tabela), q.value(0).toString(), q.value(1).toString()),
                       q.value(2).toString());
    }
    return out;
}

// Accepts the current rows of the listed lots as the new reference. tabelas names either one round
// table or a queue table; a queue name accepts every round sharing it. Aceitar("tb_uploads_iatf",
// {-1}) covers tb_iatf1, tb_dg1 and the generic IATF tables for lot -1. Keys come from both sides,
// so rounds that vanished are dropped from the reference as well.
void Invariantes::Aceitar(const QString &tabelas, const QList<qint32> &lotes)
{
    const QMap<QString, QString> agora = Rodadas();
    QSet<QString> chaves(agora.keyBegin(), agora.keyEnd());
    for (auto it = m_referencia.keyBegin(); it != m_referencia.keyEnd(); ++it)
        chaves.insert(*it);
    for (const QString &chave : chaves) {
        const QStringList partes = chave.split(QLatin1Char('|'));
        // The lot part of the key is compared as an integer, so "-1" matches -1.
        if (!lotes.contains(partes[1].toInt()))
            continue;
        for (const Rodada &r : kRodadas)
            if (L(r.tabela) == partes[0] && (tabelas == L(r.tabela) || tabelas == L(r.fila))) {
                if (agora.contains(chave))
                    m_referencia.insert(chave, agora.value(chave));
                else
                    m_referencia.remove(chave);
            }
    }
}

// Accepts a renumbering and nothing else. A key is updated only when its image with the new number
// turned back into the old one equals the reference. A round that also changed in other ways still
// differs and is still reported.
void Invariantes::AceitarNumeroNovo(const QString &coluna, qint64 de, qint64 para)
{
    const QMap<QString, QString> agora = Rodadas();
    const QMap<QString, QString> comoAntes = Rodadas(coluna, de, para);
    for (auto it = comoAntes.cbegin(); it != comoAntes.cend(); ++it)
        if (m_referencia.value(it.key()) == it.value())
            m_referencia.insert(it.key(), agora.value(it.key()));
}

QStringList Invariantes::Verificar()
{
    QStringList falhas;
    // Each line a query returns becomes one failure, prefixed by the rule's name.
    const auto falha = [&](const QString &regra, const QStringList &linhas) {
        for (const QString &l : linhas)
            falhas << regra + QStringLiteral(": ") + l;
    };

    // 1. No dependent row without its parent.
    for (const Dependencia &d : kDependencias)
        falha(QStringLiteral("%1 sem %2").arg(L(d.tabela), L(d.pai)),
              Consulta(QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE %2 IS NOT NULL AND %2 NOT IN (SELECT id FROM %3)")
                           .arg(L(d.tabela), L(d.coluna), L(d.pai))));
    // A lot whose id_lote_mesclado is NULL or 0 belongs to no merged lot and is not checked.
    for (const char *k : {"iatf", "tetf"})
        falha(QStringLiteral("lote %1 em lote mesclado inexistente").arg(L(k)),
              Consulta(QStringLiteral("SELECT id, id_lote_mesclado FROM tb_lotes_%1 WHERE COALESCE(id_lote_mesclado, 0) "
                                      "<> 0 AND id_lote_mesclado NOT IN (SELECT id FROM tb_lotes_mesclados_%1)")
                           .arg(L(k))));

    // 2. A lot made on this computer has its first-round protocol.
    falha(QStringLiteral("lote IATF local sem protocolo da IATF1"),
          Consulta(QStringLiteral("SELECT id FROM tb_lotes_iatf WHERE id < 0 AND id NOT IN (SELECT id_lote FROM "
                                  "tb_protocolos_iatf1)")));
    // Local lots are those with negative ids; lots already sent are not required to have a
    // protocol here.
    falha(QStringLiteral("lote TETF local sem protocolo da TETF1"),
          Consulta(QStringLiteral("SELECT id FROM tb_lotes_tetf WHERE id < 0 AND id NOT IN (SELECT id_lote FROM "
                                  "tb_protocolos_tetf1)")));

    // 3. Every round whose rows changed since the last look is queued.
    const QMap<QString, QString> agora = Rodadas();
    // Collects keys whose rows differ from the reference, plus keys that disappeared, such as a
    // round whose last row was deleted.
    QSet<QString> chaves;
    for (auto it = agora.cbegin(); it != agora.cend(); ++it)
        if (m_referencia.value(it.key()) != it.value())
            chaves.insert(it.key());
    for (auto it = m_referencia.cbegin(); it != m_referencia.cend(); ++it)
        if (!agora.contains(it.key()))
            chaves.insert(it.key());
    // Only the table's first matching entry is used; every branch ends the search with break.
    for (const QString &chave : chaves) {
        const QStringList partes = chave.split(QLatin1Char('|'));
        for (const Rodada &r : kRodadas) {
            if (L(r.tabela) != partes[0])
                continue;
            const QString operacao = partes[2];
            // A generic row that names no round yet has nothing to send.
            if (operacao.isEmpty())
                break;
            const QString lote = partes[1];
            if (Consulta(QStringLiteral("SELECT 1 FROM %1 WHERE id = %2").arg(L(r.lote), lote)).isEmpty())
                break; // the lot went, and its rows with it
            // Any queue row for that lot and operation satisfies the rule, whatever its status.
            if (Consulta(QStringLiteral("SELECT 1 FROM %1 WHERE id_lote = %2 AND TRIM(nome_operacao) = '%3'")
                             .arg(L(r.fila), lote, operacao))
                    .isEmpty())
                falhas << QStringLiteral("rodada alterada sem fila: %1 lote %2 %3").arg(partes[0], lote, operacao);
            break;
        }
    }
    // From here on, the state just checked is the reference, so each change is reported by one
    // call only.
    m_referencia = agora;

    // 4. No chip or traceability number twice in one lot, unless typed so.
    for (const Lista &l : kListas) {
        // Blank and NULL numbers are excluded before grouping. A number in m_repetidos was entered
        // twice on purpose by the test and is not reported.
        const QString grupo = l.divisao ? QStringLiteral("%1, %2").arg(L(l.lote), L(l.divisao)) : L(l.lote);
        for (const char *coluna : {"numero_chip", "numero_sisbov"}) {
            const QStringList repetidos =
                Consulta(QStringLiteral("SELECT %1 FROM %2 WHERE TRIM(COALESCE(%1, '')) <> '' GROUP BY %3, %1 HAVING "
                                        "COUNT(*) > 1")
                             .arg(L(coluna), L(l.tabela), grupo));
            for (const QString &n : repetidos)
                if (!m_repetidos.contains(n))
                    falhas << QStringLiteral("%1 repetido em um lote de %2: %3").arg(L(coluna), L(l.tabela), n);
        }
    }

    // 5. Ids within 32 bits; each animal counter at or below every local id it handed out.
    for (const QString &tabela :
         Consulta(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'tb\\_%' ESCAPE '\\'"))) {
        // Text and NULL values are skipped; only numbers outside the signed 32-bit range are
        // reported.
        for (const QString &coluna : Consulta(QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE name = 'id' "
                                                             "OR name LIKE 'id\\_%' ESCAPE '\\'")
                                                  .arg(tabela)))
            falha(QStringLiteral("%1.%2 fora de 32 bits").arg(tabela, coluna),
                  Consulta(QStringLiteral("SELECT %2 FROM %1 WHERE typeof(%2) NOT IN ('null', 'text') AND %2 NOT BETWEEN "
                                          "-2147483648 AND 2147483647")
                               .arg(tabela, coluna)));
    }
    // Local animal ids count downward. The counter must therefore be at or below the smallest
    // local id in any of its tables. With a lowest id of -802, a counter of -800 fails and -802 or
    // -803 passes. With no negative ids, MIN gives a positive value or NULL, and nothing is
    // checked.
    for (int i = 0; i < 3; ++i) {
        const Contador &c = contador(i);
        QStringList menores;
        for (const QString &t : c.tabelas)
            menores << QStringLiteral("SELECT MIN(id_animal) AS m FROM %1").arg(t);
        falha(QStringLiteral("contador %1 atrás de um id local").arg(L(c.coluna)),
              Consulta(QStringLiteral("SELECT s.%1, x.m FROM tb_sequencia_animais s, (SELECT MIN(m) AS m FROM (%2)) x "
                                      "WHERE x.m < 0 AND s.%1 > x.m")
                           .arg(L(c.coluna), menores.join(QStringLiteral(" UNION ALL ")))));
    }
    // The counter query joins against tb_sequencia_animais, which finds nothing when the table is
    // empty. This check demands exactly one row and reports the count otherwise.
    falha(QStringLiteral("contadores de animais"),
          Consulta(QStringLiteral("SELECT COUNT(*) FROM tb_sequencia_animais HAVING COUNT(*) <> 1")));

    // 6. No upload document, temporary file or open journal left behind.
    falha(QStringLiteral("documento de upload deixado"),
          QDir(UploadsDir()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot));
    // Matches names starting with ".~", names ending in -journal or .tmp, and data-file names
    // followed by a dot and six letters or digits. For example, dados.json.a1B2c3 matches, while
    // dados.json does not.
    static const QRegularExpression temporario(
        QStringLiteral("(^\\.~|-journal$|\\.tmp$|\\.(json|xlsx|ods|db3|zip|ini)\\.[A-Za-z0-9]{6}$)"));
    // The program folder is always searched, together with any folders the test added to pastas,
    // each with its subfolders and hidden files.
    QStringList raizes{m_db.home()};
    raizes << pastas;
    for (const QString &raiz : raizes) {
        QDirIterator it(raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString arquivo = it.next();
            if (temporario.match(QFileInfo(arquivo).fileName()).hasMatch())
                falhas << QStringLiteral("arquivo temporário deixado: %1").arg(arquivo);
        }
    }
    return falhas;
}
