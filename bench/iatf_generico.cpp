// Benchmark of the generic IATF of a merged lot: gathering the candidates of its
// member lots and copying the generic records back into the members' rounds, among a
// few hundred other lots, beside raw INSERT ... SELECT statements of the same rows in
// one transaction and beside the row-by-row design that commits every statement on
// its own, all in the same run.
// Usage: bench_iatf_generico [members [animals per member [runs of the per-statement design]]]
// (default 10 500 1).
#include "bench/Medidas.h"
#include "core/DataModuleMain.h"
#include "merged_and_dg_only/ExportadorIatfGenerico.h"
#include "merged_and_dg_only/ImportadorAnimaisToIatfGenerico.h"
#include "support/FreshDatabase.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

namespace {
using namespace Medidas;

constexpr int kMesclado = 900;
constexpr int kPrimeiroMembro = 1000;
constexpr int kOutrosLotes = 300;
constexpr int kAnimaisOutrosLotes = 20;

void exec(QSqlQuery &q)
{
    if (!q.exec())
        qFatal("bench: %s", qPrintable(q.lastError().text()));
}

// Members of even position come from a pre-lot (their animals in IATF1), the others
// have diagnosed their animals in DG1, a fifth of them in DG2 too.
void generate(const FreshDatabase &fresh, int membros, int animais)
{
    QSqlDatabase db = fresh.db();
    db.transaction();
    run(db, QStringLiteral("INSERT INTO tb_lotes_mesclados_iatf(id, nome_lote, tipo_operacao) VALUES(%1, 'MESCLADO', 2)")
                .arg(kMesclado));
    QSqlQuery lote(db), i1(db), d1(db), d2(db);
    lote.prepare(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote, origem_pre_lote, id_lote_mesclado) VALUES(?, ?, ?, ?)"));
    const QString colunas = QStringLiteral("(id_animal, id_lote, numero_animal, numero_chip, id_raca, id_categoria_partos, %1) "
                                           "VALUES(?, ?, ?, ?, ?, 2, ?)");
    i1.prepare(QStringLiteral("INSERT INTO tb_iatf1") + colunas.arg(QStringLiteral("ecc")));
    d1.prepare(QStringLiteral("INSERT INTO tb_dg1") + colunas.arg(QStringLiteral("dg_prenhez")));
    d2.prepare(QStringLiteral("INSERT INTO tb_dg2") + colunas.arg(QStringLiteral("dg_prenhez")));
    int id = 0;
    auto animal = [&](QSqlQuery &a, int idLote, int n, const QVariant &valor, int idAnimal) {
        a.addBindValue(idAnimal);
        a.addBindValue(idLote);
        a.addBindValue(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
        a.addBindValue(QStringLiteral("98200%1").arg(idAnimal, 9, 10, QLatin1Char('0')));
        a.addBindValue(n % 20 + 1);
        a.addBindValue(valor);
        exec(a);
    };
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
    run(db, QStringLiteral("INSERT INTO tb_protocolos_iatf_mesclado(id_lote, data_inseminacao, hora_inseminacao) "
                           "VALUES(%1, '2025-05-12', '08:00:00')")
                .arg(kMesclado));
    db.commit();
    run(db, QStringLiteral("ANALYZE"));
}

QString membros()
{
    return QStringLiteral("SELECT id FROM tb_lotes_iatf WHERE id_lote_mesclado = %1").arg(kMesclado);
}

// ---------------------------------------------------------------- import

void importarCru(QSqlDatabase db)
{
    db.transaction();
    const QString naoImportado =
        QStringLiteral("AND NOT EXISTS (SELECT 1 FROM tb_animais_iatf_generico g WHERE g.id_animal = a.id_animal)");
    run(db, QStringLiteral("INSERT INTO tb_animais_iatf_generico(id_animal, id_lote, numero_animal, numero_chip, "
                           "numero_sisbov, id_raca, id_categoria_partos, tipo_iatf, ecc, peso_animal_kg, obs) "
                           "SELECT a.id_animal, a.id_lote, a.numero_animal, a.numero_chip, a.numero_sisbov, a.id_raca, "
                           "a.id_categoria_partos, 'IATF1', a.ecc, a.peso_animal_kg, a.obs_iatf FROM tb_iatf1 a "
                           "WHERE a.id_lote IN (SELECT id FROM tb_lotes_iatf WHERE id_lote_mesclado = %1 "
                           "AND origem_pre_lote = 1) %2")
                .arg(kMesclado)
                .arg(naoImportado));
    for (int m = 4; m >= 1; --m)
        run(db, QStringLiteral("INSERT INTO tb_animais_iatf_generico(id_animal, id_lote, numero_animal, numero_chip, "
                               "numero_sisbov, id_raca, id_categoria_partos, tipo_iatf, dg_anterior, obs) "
                               "SELECT a.id_animal, a.id_lote, a.numero_animal, a.numero_chip, a.numero_sisbov, a.id_raca, "
                               "a.id_categoria_partos, 'IATF%1', a.dg_prenhez, a.obs FROM tb_dg%2 a "
                               "WHERE a.id_lote IN (%3) %4")
                    .arg(m + 1)
                    .arg(m)
                    .arg(membros(), naoImportado));
    db.commit();
}

QString lit(const QVariant &v)
{
    if (v.isNull() || v.toString().isEmpty())
        return QStringLiteral("null");
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    return v.toString();
}

// Per animal of each stage: an existence test, a read and an insert, each statement
// committed on its own.
void importarPorComando(QSqlDatabase db)
{
    QSqlQuery q(db), w(db);
    QVector<QPair<int, int>> lotes;
    q.exec(QStringLiteral("SELECT id, origem_pre_lote FROM tb_lotes_iatf WHERE id_lote_mesclado = %1;").arg(kMesclado));
    while (q.next())
        lotes << qMakePair(q.value(0).toInt(), q.value(1).toInt());
    auto etapa = [&](const QString &tabela, int idLote, const QString &tipo, bool iatf1) {
        QVector<int> ids;
        q.exec(QStringLiteral("SELECT id_animal FROM %1 WHERE id_lote = %2;").arg(tabela).arg(idLote));
        while (q.next())
            ids << q.value(0).toInt();
        for (int a : ids) {
            q.exec(QStringLiteral("SELECT id_animal FROM tb_animais_iatf_generico WHERE id_animal = %1 LIMIT 1;").arg(a));
            if (q.next())
                continue;
            q.exec(QStringLiteral("SELECT * FROM %1 WHERE id_animal = %2 LIMIT 1;").arg(tabela).arg(a));
            q.next();
            const QSqlRecord r = q.record();
            const QString comum = QStringLiteral("%1, %2, %3, %4, %5, %6, %7, '%8'")
                                      .arg(a)
                                      .arg(idLote)
                                      .arg(lit(r.value("numero_animal")), lit(r.value("numero_chip")),
                                           lit(r.value("numero_sisbov")), lit(r.value("id_raca")),
                                           lit(r.value("id_categoria_partos")), tipo);
            const QString sql =
                iatf1 ? QStringLiteral("INSERT INTO tb_animais_iatf_generico(id_animal, id_lote, numero_animal, numero_chip, "
                                       "numero_sisbov, id_raca, id_categoria_partos, tipo_iatf, ecc, peso_animal_kg, obs) "
                                       "VALUES(%1, %2, %3, %4);")
                            .arg(comum, lit(r.value("ecc")), lit(r.value("peso_animal_kg")), lit(r.value("obs_iatf")))
                      : QStringLiteral("INSERT INTO tb_animais_iatf_generico(id_animal, id_lote, numero_animal, numero_chip, "
                                       "numero_sisbov, id_raca, id_categoria_partos, tipo_iatf, dg_anterior, obs) "
                                       "VALUES(%1, %2, %3);")
                            .arg(comum, lit(r.value("dg_prenhez")), lit(r.value("obs")));
            if (!w.exec(sql))
                qFatal("bench write: %s", qPrintable(w.lastError().text()));
        }
    };
    for (const auto &[idLote, prelote] : lotes) {
        if (prelote == 1)
            etapa(QStringLiteral("tb_iatf1"), idLote, QStringLiteral("IATF1"), true);
        for (int m = 4; m >= 1; --m)
            etapa(QStringLiteral("tb_dg%1").arg(m), idLote, QStringLiteral("IATF%1").arg(m + 1), false);
    }
}

// ---------------------------------------------------------------- export

// The same columns the export writes, plain.
const char *const kColunas[] = {
    "numero_animal", "numero_chip", "numero_sisbov", "id_tecnico", "id_inseminador", "id_categoria_partos", "id_raca",
    "data_inseminacao", "hora_inseminacao", "id_touro", "partida_touro", "ecc", "escore_cio", "status_implante",
    "descongelador_semen", "presenca_bezerro", "suplemento_p4", "vacina_reprodutiva", "suplemento_gordura",
    "suplemento_vitaminico", "ciclicidade", "data_inicio_protocolo", "id_implante", "id_estrogeno", "dose_estrogeno",
    "data_luteolise1", "produto_luteolise1", "dose_luteolise1", "data_luteolise2", "produto_luteolise2",
    "dose_luteolise2", "data_estimulo_folicular1", "produto_estimulo_folicular1", "dose_estimulo_folicular1",
    "data_estimulo_folicular2", "produto_estimulo_folicular2", "dose_estimulo_folicular2", "estimulo_folicular_final",
    "data_estimulo_ovulatorio", "produto_estimulo_ovulatorio", "dose_estimulo_ovulatorio", "data_retirada_implante",
    "uso_implante", "tipo_saida_brete", "peso_animal_kg", "temperatura_retal", "id_experimento", "id_tratamento",
    "es_descarte", "tipo_descarte", "id_motivo_descarte", "obs_descarte", "obs_iatf", "data_hora_op", "alt_raca",
    "alt_categoria_partos", "alt_dados"};

QString lista(const QString &prefixo)
{
    QStringList l;
    for (const char *c : kColunas)
        l << prefixo + QLatin1String(c);
    return l.join(QStringLiteral(", "));
}

// Every candidate recorded, as the animal window would have left them.
void gravarGenericos(QSqlDatabase db)
{
    run(db, QStringLiteral("INSERT INTO tb_iatf_generico(id_animal, id_lote, numero_animal, numero_chip, tipo_iatf, "
                           "id_raca, id_categoria_partos, id_touro, partida_touro, id_inseminador, id_tecnico, ecc, "
                           "status_implante, descongelador_semen, presenca_bezerro, suplemento_p4, vacina_reprodutiva, "
                           "suplemento_gordura, suplemento_vitaminico, ciclicidade, tipo_saida_brete, uso_implante, "
                           "data_inseminacao, hora_inseminacao, es_descarte, data_hora_op, sequencia) "
                           "SELECT id_animal, id_lote, numero_animal, numero_chip, tipo_iatf, id_raca, id_categoria_partos, "
                           "7, 'P7', 1, 1, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, '2025-05-12', '08:00:00', 0, "
                           "'2025-05-12 09:00:00', rowid FROM tb_animais_iatf_generico"));
}

void exportarCru(QSqlDatabase db)
{
    db.transaction();
    for (int n = 1; n <= 5; ++n) {
        const QString dosMembros =
            QStringLiteral("SELECT g.id_animal FROM tb_iatf_generico g JOIN tb_lotes_iatf l ON l.id = g.id_lote "
                           "WHERE l.id_lote_mesclado = %1 AND g.tipo_iatf = 'IATF%2'")
                .arg(kMesclado)
                .arg(n);
        run(db, QStringLiteral("UPDATE tb_iatf%1 SET (%2) = (SELECT %3 FROM tb_iatf_generico g WHERE g.id_animal = "
                               "tb_iatf%1.id_animal) WHERE id_animal IN (%4)")
                    .arg(n)
                    .arg(lista(QString()), lista(QStringLiteral("g.")), dosMembros));
        run(db, QStringLiteral("INSERT INTO tb_iatf%1(id_animal, id_lote, %2) SELECT g.id_animal, g.id_lote, %3 "
                               "FROM tb_iatf_generico g WHERE g.id_animal IN (%4) AND NOT EXISTS "
                               "(SELECT 1 FROM tb_iatf%1 d WHERE d.id_animal = g.id_animal)")
                    .arg(n)
                    .arg(lista(QString()), lista(QStringLiteral("g.")), dosMembros));
    }
    run(db, QStringLiteral("INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) "
                           "SELECT DISTINCT g.id_lote, 2 * CAST(substr(g.tipo_iatf, 5) AS INTEGER) - 1, g.tipo_iatf, 0 "
                           "FROM tb_iatf_generico g WHERE g.id_lote IN (%1) AND NOT EXISTS (SELECT 1 FROM "
                           "tb_uploads_iatf u WHERE u.id_lote = g.id_lote AND u.nome_operacao = g.tipo_iatf)")
                .arg(membros()));
    db.commit();
}

// Per generic row: a read of its round, an existence test, a read of the row and
// its insert or update, the queue test and insert, each statement committed on its own.
void exportarPorComando(QSqlDatabase db)
{
    QSqlQuery q(db), w(db);
    QVector<int> ids;
    q.exec(QStringLiteral("SELECT id_animal FROM view_lista_iatf_generico WHERE id_lote_mesclado = %1;").arg(kMesclado));
    while (q.next())
        ids << q.value(0).toInt();
    auto escrever = [&](const QString &sql) {
        if (!w.exec(sql))
            qFatal("bench write: %s", qPrintable(w.lastError().text()));
    };
    for (int a : ids) {
        q.exec(QStringLiteral("SELECT id_animal, id_lote, tipo_iatf FROM tb_iatf_generico WHERE id_animal = %1 LIMIT 1;").arg(a));
        q.next();
        const int idLote = q.value(1).toInt();
        const QString tipo = q.value(2).toString();
        const QString tabela = QStringLiteral("tb_iatf") + tipo.mid(4);
        q.exec(QStringLiteral("SELECT id_animal FROM %1 WHERE id_animal = %2 LIMIT 1;").arg(tabela).arg(a));
        const bool existe = q.next();
        q.exec(QStringLiteral("SELECT * FROM tb_iatf_generico WHERE id_animal = %1 LIMIT 1;").arg(a));
        q.next();
        const QSqlRecord r = q.record();
        QStringList valores;
        for (const char *c : kColunas)
            valores << lit(r.value(QLatin1String(c)));
        if (existe) {
            QStringList sets;
            for (int i = 0; i < int(std::size(kColunas)); ++i)
                sets << QLatin1String(kColunas[i]) + QStringLiteral(" = ") + valores.at(i);
            escrever(QStringLiteral("UPDATE %1 SET %2 WHERE id_animal = %3;").arg(tabela, sets.join(QStringLiteral(", ")))
                         .arg(a));
        } else {
            escrever(QStringLiteral("INSERT INTO %1(id_animal, id_lote, %2) VALUES(%3, %4, %5);")
                         .arg(tabela, lista(QString()))
                         .arg(a)
                         .arg(idLote)
                         .arg(valores.join(QStringLiteral(", "))));
        }
        q.exec(QStringLiteral("SELECT * FROM tb_uploads_iatf WHERE (id_lote = %1 AND nome_operacao = '%2');").arg(idLote).arg(tipo));
        if (!q.next())
            escrever(QStringLiteral("INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) "
                                    "VALUES(%1, %2, '%3', 0);")
                         .arg(idLote)
                         .arg(2 * tipo.mid(4).toInt() - 1)
                         .arg(tipo));
    }
}

void informar(QTextStream &out, const QString &titulo, const Figuras &nosso, const Figuras &cru, const Figuras &porComando,
              int vezes, int vezesPorComando)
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int membros_ = argc > 1 && QString::fromLocal8Bit(argv[1]).toInt() > 0 ? QString::fromLocal8Bit(argv[1]).toInt() : 10;
    const int animais = argc > 2 && QString::fromLocal8Bit(argv[2]).toInt() > 0 ? QString::fromLocal8Bit(argv[2]).toInt() : 500;
    const int vezesPorComando =
        argc > 3 && QString::fromLocal8Bit(argv[3]).toInt() > 0 ? QString::fromLocal8Bit(argv[3]).toInt() : 1;
    QTextStream out(stdout);
    FreshDatabase fresh;
    generate(fresh, membros_, animais);
    QSqlDatabase db = fresh.db();
    out << QStringLiteral("merged lot of %1 members x %2 animals; %3 other lots of %4 animals\n")
               .arg(membros_)
               .arg(animais)
               .arg(kOutrosLotes)
               .arg(kAnimaisOutrosLotes);
    const int vezes = 7;

    auto limparCandidatos = [&] { run(db, QStringLiteral("DELETE FROM tb_animais_iatf_generico")); };
    auto importar = [&] {
        TImportadorAnimaisToIatfGenerico i;
        i.IdLoteMesclado = kMesclado;
        i.Executar();
    };
    repeated(2, limparCandidatos, importar);
    const Figuras iNosso = repeated(vezes, limparCandidatos, importar);
    const Figuras iCru = repeated(vezes, limparCandidatos, [&] { importarCru(db); });
    const Figuras iPorComando = repeated(vezesPorComando, limparCandidatos, [&] { importarPorComando(db); });
    out << QStringLiteral("candidates gathered: %1\n").arg(fresh.count(QStringLiteral("tb_animais_iatf_generico")));
    informar(out, QStringLiteral("import of the members' animals"), iNosso, iCru, iPorComando, vezes, vezesPorComando);

    gravarGenericos(db);
    // Each run starts from the members as they were: the later rounds empty, the queue empty.
    auto limparMembros = [&] {
        for (int n = 2; n <= 5; ++n)
            run(db, QStringLiteral("DELETE FROM tb_iatf%1 WHERE id_lote IN (%2)").arg(n).arg(membros()));
        run(db, QStringLiteral("DELETE FROM tb_uploads_iatf"));
    };
    auto exportar = [&] {
        TExportadorIatfGenerico e;
        e.IdLoteMesclado = kMesclado;
        e.Executar();
    };
    repeated(2, limparMembros, exportar);
    const Figuras eNosso = repeated(vezes, limparMembros, exportar);
    const Figuras eCru = repeated(vezes, limparMembros, [&] { exportarCru(db); });
    const Figuras ePorComando = repeated(vezesPorComando, limparMembros, [&] { exportarPorComando(db); });
    out << QStringLiteral("generic records exported: %1\n").arg(fresh.count(QStringLiteral("tb_iatf_generico")));
    informar(out, QStringLiteral("export back to the member lots"), eNosso, eCru, ePorComando, vezes, vezesPorComando);
    return 0;
}
