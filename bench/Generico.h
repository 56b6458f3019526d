/*
 * Builds the bench data in a fresh database and times three designs of the same import and export,
 * printing each against the raw SQL. Executar reads the arguments and calls generate once. For the
 * import and then the export, it runs each design through repeated with a reset step that puts the
 * tables back, after two warm-up runs whose figures are dropped. The program's own routines come
 * in through the Fixture's importar and exportar. The export works on generic rows copied from the
 * candidates that the last import run left.
 */
#pragma once

// Benchmark of the generic round of a merged lot of one lot kind: gathering the
// candidates of its member lots and copying the generic records back into the
// members' rounds, among a few hundred other lots, beside raw INSERT ... SELECT
// statements of the same rows in one transaction and beside the row-by-row design
// that commits every statement on its own, all in the same run. The tables and
// columns come from the kind's row.
// Usage: bench_<kind>_generico [members [animals per member [runs of the per-statement design]]]
// (default 10 500 1).
#include "bench/Medidas.h"
#include "core/DataModuleMain.h"
#include "merged/ExportadorGenerico.h"
#include "merged/TipoGenerico.h"
#include "support/FreshDatabase.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

namespace BenchGenerico {
using namespace Medidas;

// What the bench needs besides the kind's row: the first round's and the merged
// protocol's day column, and the values of a recorded generic row.
struct Fixture
{
    const TipoGenerico &tipo;
    const char *colunaData;    // "data_inseminacao"
    const char *colunasExtras; // columns of a recorded row besides identity and round
    const char *valoresExtras; // their values, as SQL
    // Both are called with the merged lot's id, kMesclado.
    std::function<void(qint32)> importar;
    std::function<void(qint32)> exportar;
};

// The id of the one merged lot. Member lots take ids from kPrimeiroMembro upward and the other
// lots take 1 to kOutrosLotes, so kOutrosLotes must stay below kPrimeiroMembro to keep lot ids
// distinct.
constexpr int kMesclado = 900;
constexpr int kPrimeiroMembro = 1000;
constexpr int kOutrosLotes = 300;
constexpr int kAnimaisOutrosLotes = 20;

// Any failed statement ends the bench through qFatal, so a schema mismatch stops it instead of
// skewing the times.
inline void exec(QSqlQuery &q)
{
    if (!q.exec())
        qFatal("bench: %s", qPrintable(q.lastError().text()));
}

inline QString L(const char *c) { return QLatin1String(c); }
// The first name in t.numeros, split at ", "; for "x, y" it gives "x".
inline QString numero(const TipoGenerico &t) { return L(t.numeros).section(QStringLiteral(", "), 0, 0); }
// rodada(t, 2) is t.prefixoRodada followed by "2"; dg works the same way with t.prefixoDg.
inline QString rodada(const TipoGenerico &t, int n) { return L(t.prefixoRodada) + QString::number(n); }
inline QString dg(const TipoGenerico &t, int n) { return L(t.prefixoDg) + QString::number(n); }

// Members of even position come from a pre-lot (their animals in round 1), the others
// have diagnosed their animals in DG1, a fifth of them in DG2 too.
inline void generate(const FreshDatabase &fresh, const Fixture &f, int membros, int animais)
{
    const TipoGenerico &t = f.tipo;
    QSqlDatabase db = fresh.db();
    // All generated rows go into one transaction, so thousands of inserts cost a single commit.
    db.transaction();
    run(db, QStringLiteral("INSERT INTO tb_lotes_mesclados_%1(id, nome_lote, tipo_operacao) VALUES(%2, 'MESCLADO', 2)")
                .arg(L(t.sigla).toLower())
                .arg(kMesclado));
    QSqlQuery lote(db), i1(db), d1(db), d2(db);
    lote.prepare(QStringLiteral("INSERT INTO %1(id, nome_lote, origem_pre_lote, id_lote_mesclado) VALUES(?, ?, ?, ?)")
                     .arg(L(t.tabelaLotes)));
    // Only %1 is filled here. %2 stays in the text, and the later colunas.arg call fills it with
    // the stage's value column, ecc or dg_prenhez. id_categoria_partos is always 2.
    const QString colunas = QStringLiteral("(id_animal, id_lote, %1, numero_chip, id_raca, id_categoria_partos, %2) "
                                           "VALUES(?, ?, ?, ?, ?, 2, ?)")
                                .arg(numero(t));
    i1.prepare(QStringLiteral("INSERT INTO ") + rodada(t, 1) + colunas.arg(QStringLiteral("ecc")));
    d1.prepare(QStringLiteral("INSERT INTO ") + dg(t, 1) + colunas.arg(QStringLiteral("dg_prenhez")));
    d2.prepare(QStringLiteral("INSERT INTO ") + dg(t, 2) + colunas.arg(QStringLiteral("dg_prenhez")));
    int id = 0;
    // Binds in the order of colunas: animal id; lot; number zero-padded to 5 digits (n = 7 gives
    // "00007"); chip as "98200" plus the id padded to 9 digits (id 42 gives "98200000000042");
    // breed n % 20 + 1 (1 to 20); then the stage value.
    auto animal = [&](QSqlQuery &a, int idLote, int n, const QVariant &valor, int idAnimal) {
        a.addBindValue(idAnimal);
        a.addBindValue(idLote);
        a.addBindValue(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
        a.addBindValue(QStringLiteral("98200%1").arg(idAnimal, 9, 10, QLatin1Char('0')));
        a.addBindValue(n % 20 + 1);
        a.addBindValue(valor);
        exec(a);
    };
    // Unrelated lots, each animal in round 1 and in DG1 under one id: the first call increments id
    // and the second reuses it. With no merged lot, they fall outside every members query.
    for (int l = 1; l <= kOutrosLotes; ++l) {
        lote.addBindValue(l);
        lote.addBindValue(QStringLiteral("Lote %1").arg(l));
        lote.addBindValue(1);
        lote.addBindValue(QVariant());
        exec(lote);
        for (int n = 1; n <= kAnimaisOutrosLotes; ++n) {
            animal(i1, l, n, 3.0, ++id);
            animal(d1, l, n, QStringLiteral("VC"), id);
        }
    }
    // With the defaults (10 members, 500 animals), this gives 2500 round-1 rows, 2500 DG1 rows of
    // which every third is PN, and 500 DG2 rows.
    for (int m = 0; m < membros; ++m) {
        const int idLote = kPrimeiroMembro + m;
        lote.addBindValue(idLote);
        lote.addBindValue(QStringLiteral("Membro %1").arg(m));
        lote.addBindValue(m % 2 == 0 ? 1 : 0);
        lote.addBindValue(kMesclado);
        exec(lote);
        for (int n = 1; n <= animais; ++n) {
            ++id;
            if (m % 2 == 0) {
                animal(i1, idLote, n, 2.75, id);
            } else {
                animal(d1, idLote, n, n % 3 == 0 ? QStringLiteral("PN") : QStringLiteral("VC"), id);
                if (n % 5 == 0)
                    animal(d2, idLote, n, QStringLiteral("VA"), id);
            }
        }
    }
    // One protocol row for the merged lot, on a fixed day, in the column the Fixture names.
    run(db, QStringLiteral("INSERT INTO %1(id_lote, %2) VALUES(%3, '2025-05-12')")
                .arg(L(t.tabelaProtocoloMesclado), L(f.colunaData))
                .arg(kMesclado));
    db.commit();
    // Runs after the commit, so the planner statistics cover all generated rows.
    run(db, QStringLiteral("ANALYZE"));
}

// Subquery text for the member lots' ids, pasted into IN (...) clauses. Callers may append
// conditions, as importarCru does with origem_pre_lote.
inline QString membros(const TipoGenerico &t)
{
    return QStringLiteral("SELECT id FROM %1 WHERE id_lote_mesclado = %2").arg(L(t.tabelaLotes)).arg(kMesclado);
}

// ---------------------------------------------------------------- import

inline void importarCru(QSqlDatabase db, const TipoGenerico &t)
{
    // All stages run in one transaction. Round 1 is read only from pre-lot members, because the
    // condition is appended inside the IN subquery; then the DG stages run from last to first. NOT
    // EXISTS lets the first stage holding an animal win: with rodadas 3, an animal in both DG2 and
    // DG1 becomes a Rodada(3) candidate from DG2, and its DG1 row is skipped.
    db.transaction();
    const QString naoImportado =
        QStringLiteral("AND NOT EXISTS (SELECT 1 FROM %1 g WHERE g.id_animal = a.id_animal)").arg(L(t.tabelaCandidatos));
    // The numbering columns, each prefixed "a." for the SELECT side, while the INSERT side lists
    // them bare.
    QStringList numeros;
    for (const QString &c : L(t.numeros).split(QStringLiteral(", ")))
        numeros << QStringLiteral("a.") + c;
    const QString inicio = QStringLiteral("INSERT INTO %1(id_animal, id_lote, %2, id_raca, id_categoria_partos, %3, ")
                               .arg(L(t.tabelaCandidatos), L(t.numeros), L(t.colunaTipo));
    const QString copia = QStringLiteral("SELECT a.id_animal, a.id_lote, %1, a.id_raca, a.id_categoria_partos, ")
                              .arg(numeros.join(QStringLiteral(", ")));
    run(db, inicio + QStringLiteral("ecc, peso_animal_kg, obs) ") + copia
                + QStringLiteral("'%1', a.ecc, a.peso_animal_kg, a.%2 FROM %3 a WHERE a.id_lote IN (%4 AND origem_pre_lote = 1) %5")
                      .arg(t.Rodada(1), L(t.obsRodada1), rodada(t, 1), membros(t), naoImportado));
    for (int m = t.rodadas - 1; m >= 1; --m)
        run(db, inicio + QStringLiteral("dg_anterior, obs) ") + copia
                    + QStringLiteral("'%1', a.dg_prenhez, a.obs FROM %2 a WHERE a.id_lote IN (%3) %4")
                          .arg(t.Rodada(m + 1), dg(t, m), membros(t), naoImportado));
    db.commit();
}

// Turns a value into SQL text. A null or empty value gives null; a string is quoted with its
// single quotes doubled (O'Neil gives 'O''Neil'); anything else gives its plain text.
inline QString lit(const QVariant &v)
{
    if (v.isNull() || v.toString().isEmpty())
        return QStringLiteral("null");
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    return v.toString();
}

// Per animal of each stage: an existence test, a read and an insert, each statement
// committed on its own.
inline void importarPorComando(QSqlDatabase db, const TipoGenerico &t)
{
    QSqlQuery q(db), w(db);
    QVector<QPair<int, int>> lotes;
    q.exec(QStringLiteral("SELECT id, origem_pre_lote FROM %1 WHERE id_lote_mesclado = %2;").arg(L(t.tabelaLotes)).arg(kMesclado));
    while (q.next())
        lotes << qMakePair(q.value(0).toInt(), q.value(1).toInt());
    const QStringList numeros = L(t.numeros).split(QStringLiteral(", "));
    auto etapa = [&](const QString &tabela, int idLote, const QString &tipo, bool primeira) {
        // The ids are copied out first, because q is executed again for each animal below.
        QVector<int> ids;
        q.exec(QStringLiteral("SELECT id_animal FROM %1 WHERE id_lote = %2;").arg(tabela).arg(idLote));
        while (q.next())
            ids << q.value(0).toInt();
        for (int a : ids) {
            q.exec(QStringLiteral("SELECT id_animal FROM %1 WHERE id_animal = %2 LIMIT 1;").arg(L(t.tabelaCandidatos)).arg(a));
            if (q.next())
                continue;
            q.exec(QStringLiteral("SELECT * FROM %1 WHERE id_animal = %2 LIMIT 1;").arg(tabela).arg(a));
            q.next();
            const QSqlRecord r = q.record();
            QStringList valores{QString::number(a), QString::number(idLote)};
            for (const QString &c : numeros)
                valores << lit(r.value(c));
            valores << lit(r.value("id_raca")) << lit(r.value("id_categoria_partos")) << QLatin1Char('\'') + tipo + QLatin1Char('\'');
            if (primeira)
                valores << lit(r.value("ecc")) << lit(r.value("peso_animal_kg")) << lit(r.value(L(t.obsRodada1)));
            else
                valores << lit(r.value("dg_prenhez")) << lit(r.value("obs"));
            const QString sql = QStringLiteral("INSERT INTO %1(id_animal, id_lote, %2, id_raca, id_categoria_partos, %3, %4) "
                                               "VALUES(%5);")
                                    .arg(L(t.tabelaCandidatos), L(t.numeros), L(t.colunaTipo),
                                         primeira ? QStringLiteral("ecc, peso_animal_kg, obs") : QStringLiteral("dg_anterior, obs"),
                                         valores.join(QStringLiteral(", ")));
            if (!w.exec(sql))
                qFatal("bench write: %s", qPrintable(w.lastError().text()));
        }
    };
    // Works lot by lot in the same stage order as importarCru. Each generated animal's stages all
    // lie in its own lot, so it ends with the same candidate row.
    for (const auto &[idLote, prelote] : lotes) {
        if (prelote == 1)
            etapa(rodada(t, 1), idLote, t.Rodada(1), true);
        for (int m = t.rodadas - 1; m >= 1; --m)
            etapa(dg(t, m), idLote, t.Rodada(m + 1), false);
    }
}

// ---------------------------------------------------------------- export

// The columns the export writes but the row's id and lot, plain.
inline QStringList colunas(const TipoGenerico &t)
{
    // Columns marked soNaInsercao in ColunasEtapa are left out.
    QStringList l;
    for (const ColunaEtapa &c : ColunasEtapa(t))
        if (!c.soNaInsercao)
            l << L(c.nome);
    return l;
}

// lista(t, "g.") gives "g.c1, g.c2, ..." over colunas(t); an empty prefix gives the bare names.
inline QString lista(const TipoGenerico &t, const QString &prefixo)
{
    QStringList l;
    for (const QString &c : colunas(t))
        l << prefixo + c;
    return l.join(QStringLiteral(", "));
}

// Every candidate recorded, as the animal window would have left them.
inline void gravarGenericos(QSqlDatabase db, const Fixture &f)
{
    // %2 appears twice, and multi-argument arg fills every occurrence, so the number column is
    // named on both sides. The extra columns take the Fixture's fixed values for every row.
    const TipoGenerico &t = f.tipo;
    run(db, QStringLiteral("INSERT INTO %1(id_animal, id_lote, %2, numero_chip, %3, id_raca, id_categoria_partos, %4) "
                           "SELECT id_animal, id_lote, %2, numero_chip, %3, id_raca, id_categoria_partos, %5 FROM %6")
                .arg(L(t.tabelaGenerico), numero(t), L(t.colunaTipo), L(f.colunasExtras), L(f.valoresExtras),
                     L(t.tabelaCandidatos)));
}

// Subquery text for the generic rows of the member lots whose type column equals tipo, which is
// pasted between quotes as it stands.
inline QString dosMembros(const TipoGenerico &t, const QString &tipo)
{
    return QStringLiteral("SELECT g.id_animal FROM %1 g JOIN %2 l ON l.id = g.id_lote "
                          "WHERE l.id_lote_mesclado = %3 AND g.%4 = '%5'")
        .arg(L(t.tabelaGenerico), L(t.tabelaLotes))
        .arg(kMesclado)
        .arg(L(t.colunaTipo), tipo);
}

inline void exportarCru(QSqlDatabase db, const TipoGenerico &t)
{
    // In each round the update runs before the insert, so it touches only rows already in the
    // round. The insert then adds the rest, and its NOT EXISTS keeps an animal from being added
    // twice.
    db.transaction();
    for (int n = 1; n <= t.rodadas; ++n) {
        const QString membrosDaRodada = dosMembros(t, t.Rodada(n));
        run(db, QStringLiteral("UPDATE %1 SET (%2) = (SELECT %3 FROM %4 g WHERE g.id_animal = %1.id_animal) "
                               "WHERE id_animal IN (%5)")
                    .arg(rodada(t, n), lista(t, QString()), lista(t, QStringLiteral("g.")), L(t.tabelaGenerico),
                         membrosDaRodada));
        run(db, QStringLiteral("INSERT INTO %1(id_animal, id_lote, %2) SELECT g.id_animal, g.id_lote, %3 "
                               "FROM %4 g WHERE g.id_animal IN (%5) AND NOT EXISTS "
                               "(SELECT 1 FROM %1 d WHERE d.id_animal = g.id_animal)")
                    .arg(rodada(t, n), lista(t, QString()), lista(t, QStringLiteral("g.")), L(t.tabelaGenerico),
                         membrosDaRodada));
    }
    // SQL substr counts from 1, hence the +1: substr(type, len(sigla) + 1) is the text after the
    // sigla. If that text is "2", id_operacao is 2 × 2 − 1 = 3. DISTINCT and NOT EXISTS leave one
    // queue row per lot and type.
    const int prefixo = int(qstrlen(t.sigla)) + 1;
    run(db, QStringLiteral("INSERT INTO %1(id_lote, id_operacao, nome_operacao, status_upload) "
                           "SELECT DISTINCT g.id_lote, 2 * CAST(substr(g.%2, %3) AS INTEGER) - 1, g.%2, 0 "
                           "FROM %4 g WHERE g.id_lote IN (%5) AND NOT EXISTS (SELECT 1 FROM "
                           "%1 u WHERE u.id_lote = g.id_lote AND u.nome_operacao = g.%2)")
                .arg(TabelaFilaUpload(t.fila), L(t.colunaTipo))
                .arg(prefixo)
                .arg(L(t.tabelaGenerico), membros(t)));
    db.commit();
}

// Per generic row: a read of its round, an existence test, a read of the row and
// its insert or update, the queue test and insert, each statement committed on its own.
inline void exportarPorComando(QSqlDatabase db, const TipoGenerico &t)
{
    // Works through the member lots' generic rows one at a time. The round table comes from the
    // row's type: prefixoRodada plus the type's text after the sigla.
    QSqlQuery q(db), w(db);
    QVector<int> ids;
    q.exec(QStringLiteral("SELECT g.id_animal FROM %1 g JOIN %2 l ON l.id = g.id_lote WHERE l.id_lote_mesclado = %3;")
               .arg(L(t.tabelaGenerico), L(t.tabelaLotes))
               .arg(kMesclado));
    while (q.next())
        ids << q.value(0).toInt();
    auto escrever = [&](const QString &sql) {
        if (!w.exec(sql))
            qFatal("bench write: %s", qPrintable(w.lastError().text()));
    };
    const QStringList nomes = colunas(t);
    // QString::mid counts from 0, so the sigla length alone skips it, where exportarCru's substr
    // needs one more.
    const int prefixo = int(qstrlen(t.sigla));
    for (int a : ids) {
        q.exec(QStringLiteral("SELECT id_animal, id_lote, %1 FROM %2 WHERE id_animal = %3 LIMIT 1;")
                   .arg(L(t.colunaTipo), L(t.tabelaGenerico))
                   .arg(a));
        q.next();
        const int idLote = q.value(1).toInt();
        const QString tipo = q.value(2).toString();
        const QString tabela = L(t.prefixoRodada) + tipo.mid(prefixo);
        q.exec(QStringLiteral("SELECT id_animal FROM %1 WHERE id_animal = %2 LIMIT 1;").arg(tabela).arg(a));
        const bool existe = q.next();
        q.exec(QStringLiteral("SELECT * FROM %1 WHERE id_animal = %2 LIMIT 1;").arg(L(t.tabelaGenerico)).arg(a));
        q.next();
        const QSqlRecord r = q.record();
        QStringList valores;
        for (const QString &c : nomes)
            valores << lit(r.value(c));
        // An existing row is updated column by column with the same values an insert would write.
        if (existe) {
            QStringList sets;
            for (int i = 0; i < nomes.size(); ++i)
                sets << nomes.at(i) + QStringLiteral(" = ") + valores.at(i);
            escrever(QStringLiteral("UPDATE %1 SET %2 WHERE id_animal = %3;").arg(tabela, sets.join(QStringLiteral(", "))).arg(a));
        } else {
            escrever(QStringLiteral("INSERT INTO %1(id_animal, id_lote, %2) VALUES(%3, %4, %5);")
                         .arg(tabela, nomes.join(QStringLiteral(", ")))
                         .arg(a)
                         .arg(idLote)
                         .arg(valores.join(QStringLiteral(", "))));
        }
        const QString fila = TabelaFilaUpload(t.fila);
        q.exec(QStringLiteral("SELECT * FROM %1 WHERE (id_lote = %2 AND nome_operacao = '%3');").arg(fila).arg(idLote).arg(tipo));
        // A queue row is added only the first time a lot meets a given type, as the raw DISTINCT
        // insert does.
        if (!q.next())
            escrever(QStringLiteral("INSERT INTO %1(id_lote, id_operacao, nome_operacao, status_upload) VALUES(%2, %3, '%4', 0);")
                         .arg(fila)
                         .arg(idLote)
                         .arg(2 * tipo.mid(prefixo).toInt() - 1)
                         .arg(tipo));
    }
}

// The raw design is printed first as the baseline that each line is measured against. Then comes
// the ratio of medians: a per-statement median of 1200 against a program median of 40 prints
// 30.0x.
inline void informar(QTextStream &out, const QString &titulo, const Figuras &nosso, const Figuras &cru,
                     const Figuras &porComando, int vezes, int vezesPorComando)
{
    out << QStringLiteral("%1 (min / median of %2 runs, %3 for the per-statement design)\n")
               .arg(titulo)
               .arg(vezes)
               .arg(vezesPorComando);
    linha(out, QStringLiteral("raw INSERT ... SELECT:"), cru, cru, 28, 2);
    linha(out, QStringLiteral("program (one unit):"), nosso, cru, 28, 2);
    linha(out, QStringLiteral("per-statement commits:"), porComando, cru, 28, 2);
    out << QStringLiteral("  per-statement / program: %1x\n").arg(porComando.median / nosso.median, 0, 'f', 1);
    out.flush();
}

inline int Executar(int argc, char **argv, const Fixture &f)
{
    // When no platform is set, the offscreen one is used, so the bench runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A missing, non-numeric, zero or negative argument falls back to its default: "bench 4 0"
    // gives 4 members and 500 animals.
    auto argumento = [&](int i, int padrao) {
        const int v = argc > i ? QString::fromLocal8Bit(argv[i]).toInt() : 0;
        return v > 0 ? v : padrao;
    };
    const int quantosMembros = argumento(1, 10);
    const int animais = argumento(2, 500);
    const int vezesPorComando = argumento(3, 1);
    const TipoGenerico &t = f.tipo;
    QTextStream out(stdout);
    FreshDatabase fresh;
    generate(fresh, f, quantosMembros, animais);
    QSqlDatabase db = fresh.db();
    out << QStringLiteral("generic %1: merged lot of %2 members x %3 animals; %4 other lots of %5 animals\n")
               .arg(L(t.sigla))
               .arg(quantosMembros)
               .arg(animais)
               .arg(kOutrosLotes)
               .arg(kAnimaisOutrosLotes);
    // Seven timed runs each for the program and raw designs; the per-statement design runs only
    // vezesPorComando times (default 1).
    const int vezes = 7;

    auto limparCandidatos = [&] { run(db, QStringLiteral("DELETE FROM %1").arg(L(t.tabelaCandidatos))); };
    auto importar = [&] { f.importar(kMesclado); };
    // Two warm-up runs whose figures are dropped. limparCandidatos empties the candidate table, so
    // each run starts from the same state.
    repeated(2, limparCandidatos, importar);
    const Figuras iNosso = repeated(vezes, limparCandidatos, importar);
    const Figuras iCru = repeated(vezes, limparCandidatos, [&] { importarCru(db, t); });
    const Figuras iPorComando = repeated(vezesPorComando, limparCandidatos, [&] { importarPorComando(db, t); });
    out << QStringLiteral("candidates gathered: %1\n").arg(fresh.count(L(t.tabelaCandidatos)));
    informar(out, QStringLiteral("import of the members' animals"), iNosso, iCru, iPorComando, vezes, vezesPorComando);

    // The export's input is the generic table, filled from the candidates left by the last import
    // run, which is the per-statement one.
    gravarGenericos(db, f);
    // Each run starts from the members as they were: the later rounds empty, the queue empty.
    auto limparMembros = [&] {
        // Round 1 is kept, because the export updates the pre-lot members' original rows there;
        // rounds 2 and later are rebuilt by each run.
        for (int n = 2; n <= t.rodadas; ++n)
            run(db, QStringLiteral("DELETE FROM %1 WHERE id_lote IN (%2)").arg(rodada(t, n), membros(t)));
        run(db, QStringLiteral("DELETE FROM %1").arg(TabelaFilaUpload(t.fila)));
    };
    auto exportar = [&] { f.exportar(kMesclado); };
    repeated(2, limparMembros, exportar);
    const Figuras eNosso = repeated(vezes, limparMembros, exportar);
    const Figuras eCru = repeated(vezes, limparMembros, [&] { exportarCru(db, t); });
    const Figuras ePorComando = repeated(vezesPorComando, limparMembros, [&] { exportarPorComando(db, t); });
    out << QStringLiteral("generic records exported: %1\n").arg(fresh.count(L(t.tabelaGenerico)));
    informar(out, QStringLiteral("export back to the member lots"), eNosso, eCru, ePorComando, vezes, vezesPorComando);
    return 0;
}

} // namespace BenchGenerico
