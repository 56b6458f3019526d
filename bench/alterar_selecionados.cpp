// Benchmark of the bulk change of ticked round animals, for both lot kinds
// (TUpdateSelecionadosIatf on IATF2, TUpdateSelecionadosTetf on TETF2): 1,000
// ticked animals of a 5,000-animal lot, among hundreds of smaller lots, each animal
// present in two rounds and two diagnoses. The change sets breed and category (both
// reach every table of the kind), bull, technician and implant status (and the
// batch for IATF). Beside it, in the same run, the same rows written by raw
// prepared UPDATEs in one transaction. Usage: bench_alterar_selecionados [repeats]
// (default 7).
#include "core/DataModuleMain.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "iatf/rounds/UpdateSelecionadosIatf.h"
#include "support/FreshDatabase.h"
#include "tetf/rounds/UpdateSelecionadosTetf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

// The studied lot is 1. The other lots take ids 2..301 in gerar.
constexpr int kLote = 1;
constexpr int kAnimaisLote = 5000;
// kMarcados must divide kAnimaisLote: the stride 5000 / 1000 = 5 picks the ticked animals.
constexpr int kMarcados = 1000;
constexpr int kOutrosLotes = 300;
constexpr int kAnimaisOutros = 40;

// What the two kinds differ in here.
struct Tipo
{
    const char *nome;
    const char *tabelaLotes;
    // Every animal gets a row in each of these tables, so both rounds and both diagnoses hold it.
    QStringList tabelas; // filled with every animal
    const char *colunaNumero;
    const char *tabelaRodada; // the round changed
    // The tables where the raw side repeats the breed and category change.
    QStringList tabelasDoAnimal;
    // True only for IATF, which also binds the batch column partida_touro.
    bool comPartida;
    // Runs the program's bulk change for the given ids and run number.
    std::function<void(const ArrIntegers &, int)> executar;
};

void exec(QSqlQuery &q)
{
    if (!q.exec())
        qFatal("bench fixture failed: %s", qPrintable(q.lastQuery()));
}

// Creates lots kLote..kLote + kOutrosLotes, then fills each table of the kind. The id counter
// restarts per table, so the same animal keeps the same id in all four tables.
void gerar(const FreshDatabase &fresh, const Tipo &tipo)
{
    QSqlDatabase db = fresh.db();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO %1(id, nome_lote, id_fazenda, id_estacao_monta) VALUES(?, ?, 1, 1)")
                  .arg(QLatin1String(tipo.tabelaLotes)));
    for (int l = kLote; l <= kLote + kOutrosLotes; ++l) {
        q.addBindValue(l);
        q.addBindValue(QStringLiteral("Lote %1").arg(l));
        exec(q);
    }
    for (const QString &t : tipo.tabelas) {
        QSqlQuery ins(db);
        ins.prepare(QStringLiteral("INSERT INTO %1(id_animal, id_lote, %2, id_raca, id_categoria_partos, id_touro) "
                                   "VALUES(?, ?, ?, 1, 1, 1)")
                        .arg(t, QLatin1String(tipo.colunaNumero)));
        int id = 0;
        auto animal = [&](int lote) {
            ++id;
            // Animal ids are negative. The big lot holds -1..-5000 and the other lots follow from
            // -5001 downward. The number column gets the positive id as text.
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
    // Refreshes planner statistics after the bulk load.
    analyze.exec(QStringLiteral("ANALYZE"));
}

// The values of run `rodada`: every run changes every column.
struct Valores
{
    int raca, categoria, touro, tecnico, status;
    QString partida;
    // Run 5 gives breed 3, category 3, bull 15, technician 8, implant status 1 and batch "P5".
    explicit Valores(int rodada)
        : raca(2 + rodada % 2), categoria(2 + rodada % 2), touro(10 + rodada), tecnico(3 + rodada),
          status(rodada % 4), partida(QStringLiteral("P%1").arg(rodada))
    {
    }
};

double emMs(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// Only the program's call is timed, not the setup of the ids.
double bulk(const Tipo &tipo, const ArrIntegers &ids, int rodada)
{
    QElapsedTimer t;
    t.start();
    tipo.executar(ids, rodada);
    return emMs(t);
}

// The same rows, written directly: one transaction, statements prepared once.
double bruto(const FreshDatabase &fresh, const Tipo &tipo, const ArrIntegers &ids, int rodada)
{
    const Valores v(rodada);
    QElapsedTimer t;
    // The timer starts before the statements are prepared, so preparing counts against the raw
    // side too.
    t.start();
    QSqlDatabase db = fresh.db();
    db.transaction();
    QSqlQuery rodadaQ(db);
    // Also sets alt_raca and alt_categoria_partos to 1. The batch placeholder sits before the
    // WHERE only for IATF, matching the conditional bind below.
    rodadaQ.prepare(QStringLiteral("UPDATE %1 SET id_raca = ?, alt_raca = 1, id_categoria_partos = ?, "
                                   "alt_categoria_partos = 1, id_touro = ?, id_tecnico = ?, status_implante = ?%2 "
                                   "WHERE id_animal = ?")
                        .arg(QLatin1String(tipo.tabelaRodada),
                             tipo.comPartida ? QStringLiteral(", partida_touro = ?") : QString()));
    QList<QSqlQuery> propagar;
    for (const QString &tabela : tipo.tabelasDoAnimal) {
        propagar.append(QSqlQuery(db));
        propagar.last().prepare(
            QStringLiteral("UPDATE %1 SET id_raca = ?, id_categoria_partos = ? WHERE id_animal = ?").arg(tabela));
    }
    for (qint32 id : ids) {
        rodadaQ.addBindValue(v.raca);
        rodadaQ.addBindValue(v.categoria);
        rodadaQ.addBindValue(v.touro);
        rodadaQ.addBindValue(v.tecnico);
        rodadaQ.addBindValue(v.status);
        if (tipo.comPartida)
            rodadaQ.addBindValue(v.partida);
        rodadaQ.addBindValue(id);
        exec(rodadaQ);
        for (QSqlQuery &p : propagar) {
            p.addBindValue(v.raca);
            p.addBindValue(v.categoria);
            p.addBindValue(id);
            exec(p);
        }
    }
    // The statements are released before the commit.
    rodadaQ.finish();
    for (QSqlQuery &p : propagar)
        p.finish();
    db.commit();
    return emMs(t);
}

// Sorts a copy. An odd count gives the middle value and an even count the mean of the two middle
// ones: {1, 3, 4, 9} gives 3.5. Callers pass at least one value because repeticoes is at least 1.
double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void medir(const Tipo &tipo, int repeticoes, QTextStream &out)
{
    // Each kind is measured on its own new database.
    FreshDatabase fresh;
    gerar(fresh, tipo);
    // Every fifth animal of the big lot is ticked.
    ArrIntegers ids;
    for (int i = 0; i < kMarcados; ++i)
        ids << -(1 + i * (kAnimaisLote / kMarcados));

    bulk(tipo, ids, 0); // warm the page cache and the statement paths
    // The raw path is warmed with the same run-0 values.
    bruto(fresh, tipo, ids, 0);
    QList<double> tBulk, tBruto, razoes;
    // The runs start at 1 so each writes values different from the warm-up and from the previous
    // run. Program and raw alternate, and each round keeps its own ratio.
    for (int i = 1; i <= repeticoes; ++i) {
        tBulk << bulk(tipo, ids, i);
        tBruto << bruto(fresh, tipo, ids, i);
        razoes << tBulk.last() / tBruto.last();
    }
    out << QStringLiteral("%1: bulk change of %2 ticked animals of a %3-animal lot (%4 lots), %5 runs\n")
               .arg(QLatin1String(tipo.nome))
               .arg(kMarcados)
               .arg(kAnimaisLote)
               .arg(kOutrosLotes + 1)
               .arg(repeticoes);
    out << QStringLiteral("  the program's bulk change: min %1 ms, median %2 ms\n")
               .arg(*std::min_element(tBulk.begin(), tBulk.end()), 0, 'f', 1)
               .arg(mediana(tBulk), 0, 'f', 1);
    out << QStringLiteral("  raw prepared UPDATEs, one transaction: min %1 ms, median %2 ms\n")
               .arg(*std::min_element(tBruto.begin(), tBruto.end()), 0, 'f', 1)
               .arg(mediana(tBruto), 0, 'f', 1);
    out << QStringLiteral("  ratio: min %1, median %2 (goal: within 20)\n")
               .arg(*std::min_element(razoes.begin(), razoes.end()), 0, 'f', 2)
               .arg(mediana(razoes), 0, 'f', 2);
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric or non-positive argument becomes 1. With no argument the default is 7.
    const int repeticoes = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    const Tipo iatf{"IATF",
                    "tb_lotes_iatf",
                    {"tb_iatf1", "tb_iatf2", "tb_dg1", "tb_dg2"},
                    "numero_animal",
                    "tb_iatf2",
                    TUpdateSelecionadosIatf::TabelasDoAnimal(),
                    true,
                    [](const ArrIntegers &ids, int rodada) {
                        const Valores v(rodada);
                        TUpdateSelecionadosIatf u;
                        // The change targets IATF2, the round named in tabelaRodada.
                        u.TipoIatf = tiIatf2;
                        u.IdsAnimais = ids;
                        u.Registro.id_raca = v.raca;
                        u.Registro.id_categoria_partos = v.categoria;
                        u.Registro.id_touro = v.touro;
                        u.Registro.partida_touro = v.partida;
                        u.Registro.id_tecnico = v.tecnico;
                        u.Registro.status_implante = v.status;
                        u.Executar();
                    }};
    const Tipo tetf{"TETF",
                    "tb_lotes_tetf",
                    {"tb_tetf1", "tb_tetf2", "tb_tedg1", "tb_tedg2"},
                    "numero_receptora",
                    "tb_tetf2",
                    TUpdateSelecionadosTetf::TabelasDoAnimal(),
                    false,
                    [](const ArrIntegers &ids, int rodada) {
                        const Valores v(rodada);
                        TUpdateSelecionadosTetf u;
                        // The change targets TETF2, matching tabelaRodada for this kind.
                        u.Fase = ftTetf2;
                        u.Animais = ids;
                        u.Alteracoes.IdRaca = v.raca;
                        u.Alteracoes.IdCategoriaPartos = v.categoria;
                        u.Alteracoes.IdTouro = v.touro;
                        u.Alteracoes.IdTecnico = v.tecnico;
                        u.Alteracoes.StatusImplante = v.status;
                        u.Executar();
                    }};
    QTextStream out(stdout);
    for (const Tipo *tipo : {&iatf, &tetf})
        medir(*tipo, repeticoes, out);
    return 0;
}
