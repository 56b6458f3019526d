// Benchmark of the bulk change of ticked round animals (TUpdateSelecionadosIatf):
// 1,000 ticked animals of a 5,000-animal lot, among hundreds of smaller lots,
// each animal present in IATF1, IATF2, DG1 and DG2. The change sets breed,
// category (both reach every table), bull, batch, technician and implant status.
// Beside it, in the same run, the same rows written by raw prepared UPDATEs in
// one transaction. Usage: bench_alterar_selecionados [repeats] (default 7).
#include "core/DataModuleMain.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "iatf/rounds/UpdateSelecionadosIatf.h"
#include "support/FreshDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int kLote = 1;
constexpr int kAnimaisLote = 5000;
constexpr int kMarcados = 1000;
constexpr int kOutrosLotes = 300;
constexpr int kAnimaisOutros = 40;

void exec(QSqlQuery &q)
{
    if (!q.exec())
        qFatal("bench fixture failed: %s", qPrintable(q.lastQuery()));
}

void gerar(const FreshDatabase &fresh)
{
    QSqlDatabase db = fresh.db();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES(?, ?, 1, 1)"));
    for (int l = kLote; l <= kLote + kOutrosLotes; ++l) {
        q.addBindValue(l);
        q.addBindValue(QStringLiteral("Lote %1").arg(l));
        exec(q);
    }
    const QStringList tabelas = {"tb_iatf1", "tb_iatf2", "tb_dg1", "tb_dg2"};
    for (const QString &t : tabelas) {
        QSqlQuery ins(db);
        ins.prepare(QStringLiteral("INSERT INTO %1(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, "
                                   "id_touro, partida_touro) VALUES(?, ?, ?, 1, 1, 1, 'P1')")
                        .arg(t));
        int id = 0;
        auto animal = [&](int lote) {
            ++id;
            ins.addBindValue(-id);
            ins.addBindValue(lote);
            ins.addBindValue(QString::number(id));
            exec(ins);
        };
        for (int a = 0; a < kAnimaisLote; ++a)
            animal(kLote);
        for (int l = kLote + 1; l <= kLote + kOutrosLotes; ++l)
            for (int a = 0; a < kAnimaisOutros; ++a)
                animal(l);
    }
    db.commit();
    QSqlQuery analyze(db);
    analyze.exec(QStringLiteral("ANALYZE"));
}

TRecordUpdateSelecionadosIatf registro(int rodada)
{
    TRecordUpdateSelecionadosIatf r = UpdateSelecionadosIatfVazio;
    r.id_raca = 2 + rodada % 2;
    r.id_categoria_partos = 2 + rodada % 2;
    r.id_touro = 10 + rodada;
    r.partida_touro = QStringLiteral("P%1").arg(rodada);
    r.id_tecnico = 3 + rodada;
    r.status_implante = rodada % 4;
    return r;
}

double emMs(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

double bulk(const ArrIntegers &ids, int rodada)
{
    QElapsedTimer t;
    t.start();
    TUpdateSelecionadosIatf u;
    u.TipoIatf = tiIatf2;
    u.IdsAnimais = ids;
    u.Registro = registro(rodada);
    u.Executar();
    return emMs(t);
}

// The same rows, written directly: one transaction, statements prepared once.
double bruto(const FreshDatabase &fresh, const ArrIntegers &ids, int rodada)
{
    const TRecordUpdateSelecionadosIatf r = registro(rodada);
    QElapsedTimer t;
    t.start();
    QSqlDatabase db = fresh.db();
    db.transaction();
    QSqlQuery rodadaQ(db);
    rodadaQ.prepare(QStringLiteral("UPDATE tb_iatf2 SET id_raca = ?, alt_raca = 1, id_categoria_partos = ?, "
                                   "alt_categoria_partos = 1, id_touro = ?, partida_touro = ?, id_tecnico = ?, "
                                   "status_implante = ? WHERE id_animal = ?"));
    QList<QSqlQuery> propagar;
    for (const QString &tabela : TUpdateSelecionadosIatf::TabelasDoAnimal()) {
        propagar.append(QSqlQuery(db));
        propagar.last().prepare(
            QStringLiteral("UPDATE %1 SET id_raca = ?, id_categoria_partos = ? WHERE id_animal = ?").arg(tabela));
    }
    for (qint32 id : ids) {
        rodadaQ.addBindValue(r.id_raca);
        rodadaQ.addBindValue(r.id_categoria_partos);
        rodadaQ.addBindValue(r.id_touro);
        rodadaQ.addBindValue(r.partida_touro);
        rodadaQ.addBindValue(r.id_tecnico);
        rodadaQ.addBindValue(r.status_implante);
        rodadaQ.addBindValue(id);
        exec(rodadaQ);
        for (QSqlQuery &p : propagar) {
            p.addBindValue(r.id_raca);
            p.addBindValue(r.id_categoria_partos);
            p.addBindValue(id);
            exec(p);
        }
    }
    rodadaQ.finish();
    for (QSqlQuery &p : propagar)
        p.finish();
    db.commit();
    return emMs(t);
}

double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeticoes = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    FreshDatabase fresh;
    gerar(fresh);
    // Every fifth animal of the big lot is ticked.
    ArrIntegers ids;
    for (int i = 0; i < kMarcados; ++i)
        ids << -(1 + i * (kAnimaisLote / kMarcados));

    bulk(ids, 0); // warm the page cache and the statement paths
    bruto(fresh, ids, 0);
    QList<double> tBulk, tBruto, razoes;
    for (int i = 1; i <= repeticoes; ++i) {
        tBulk << bulk(ids, i);
        tBruto << bruto(fresh, ids, i);
        razoes << tBulk.last() / tBruto.last();
    }
    QTextStream out(stdout);
    out << QStringLiteral("Bulk change of %1 ticked animals of a %2-animal lot (%3 lots), %4 runs\n")
               .arg(kMarcados)
               .arg(kAnimaisLote)
               .arg(kOutrosLotes + 1)
               .arg(repeticoes);
    out << QStringLiteral("  TUpdateSelecionadosIatf: min %1 ms, median %2 ms\n")
               .arg(*std::min_element(tBulk.begin(), tBulk.end()), 0, 'f', 1)
               .arg(mediana(tBulk), 0, 'f', 1);
    out << QStringLiteral("  raw prepared UPDATEs, one transaction: min %1 ms, median %2 ms\n")
               .arg(*std::min_element(tBruto.begin(), tBruto.end()), 0, 'f', 1)
               .arg(mediana(tBruto), 0, 'f', 1);
    out << QStringLiteral("  ratio: min %1, median %2 (goal: within 20)\n")
               .arg(*std::min_element(razoes.begin(), razoes.end()), 0, 'f', 2)
               .arg(mediana(razoes), 0, 'f', 2);
    return 0;
}
