// Benchmark of the full load of the reference tables.
//  1. The 23 loads of N reference rows (mostly semen batches and donors) from the fake
//     web service over HTTP on this machine: request, JSON parse, checks, one unit per table.
//  2. The same loads handed their parsed answers (no transport): checks and writes only.
//  3. The requests and the JSON parse alone.
//  4. Raw prepared inserts of the same rows, every table in one transaction, and again
//     with one transaction per table as the loads commit.
// Every run starts from empty tables. All in the same run; min and median of the runs.
// Usage: bench_carga_sistema [rows [runs]] (default 100000 5). Figures mean most from a
// Release build: a Debug one leaves this program's code unoptimised while SQLite and Qt are not.
#include "core/DataModuleMain.h"
#include "core/HttpClient.h"
#include "core/Utils.h"
#include "platform/IniFile.h"
#include "support/FakeWebService.h"
#include "support/FreshDatabase.h"
#include "sync/CargaSistema.h"
#include "sync/CargaTabelas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <ctime>

namespace {

struct Tabela
{
    const TDefinicaoCarga *definicao;
    QJsonArray elementos;
    QList<QVariantList> linhas; // the same rows as bound values
};

// Rows per table: nearly all semen batches and donors, as a real service sends.
QList<int> distribuicao(int total)
{
    const auto &defs = DefinicoesCarga();
    QList<int> n(int(defs.size()), 0);
    auto idx = [&](const char *tabela) {
        for (size_t i = 0; i < defs.size(); ++i)
            if (qstrcmp(defs[i].tabela, tabela) == 0)
                return int(i);
        qFatal("bench: no table %s", tabela);
    };
    n[idx("tb_partidas_touro")] = total * 45 / 100;
    n[idx("tb_doadoras")] = total * 45 / 100;
    n[idx("tb_touros")] = total * 2 / 100;
    n[idx("tb_fazendas")] = total * 2 / 100;
    n[idx("tb_pessoas")] = total * 2 / 100;
    n[idx("tb_cidades")] = total / 100;
    int resto = total;
    for (int x : n)
        resto -= x;
    const int outras = int(std::count(n.begin(), n.end(), 0));
    for (int &x : n)
        if (x == 0) {
            x = resto / outras;
        }
    int soma = 0;
    for (int x : n)
        soma += x;
    n[0] += total - soma;
    return n;
}

QList<Tabela> gerar(int total)
{
    QList<Tabela> out;
    const QList<int> n = distribuicao(total);
    const auto &defs = DefinicoesCarga();
    for (size_t t = 0; t < defs.size(); ++t) {
        Tabela tab{&defs[t], {}, {}};
        for (int i = 1; i <= n[int(t)]; ++i) {
            QJsonObject o;
            QVariantList linha;
            for (const TMembroCarga &m : defs[t].membros) {
                const QString membro = QString::fromLatin1(m.membro);
                const bool chave = qstrcmp(m.coluna, "id") == 0;
                switch (m.valor) {
                case TValorCarga::Inteiro:
                case TValorCarga::Numero: {
                    const qint64 v = chave ? i : (qstrcmp(m.coluna, "codigo_gen") == 0 ? 1000 + i : i % 50 + 1);
                    o.insert(membro, v);
                    linha << v;
                    break;
                }
                case TValorCarga::FlagS:
                    o.insert(membro, i % 2 ? QStringLiteral("S") : QStringLiteral("N"));
                    linha << (i % 2);
                    break;
                default: {
                    const QString v = chave ? QStringLiteral("D%1").arg(i) : QStringLiteral("Nome %1 de teste").arg(i);
                    o.insert(membro, v);
                    linha << v;
                }
                }
            }
            tab.elementos.append(o);
            tab.linhas.append(linha);
        }
        out.append(tab);
    }
    return out;
}

void esvaziar(QSqlDatabase db)
{
    QSqlQuery q(db);
    for (const TDefinicaoCarga &d : DefinicoesCarga())
        if (!q.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(d.tabela))))
            qFatal("bench: %s", qPrintable(q.lastError().text()));
}

void inserirBruto(QSqlDatabase db, const QList<Tabela> &tabelas, bool umaPorTabela)
{
    if (!db.transaction())
        qFatal("bench: begin");
    for (const Tabela &t : tabelas) {
        if (umaPorTabela && &t != &tabelas.first() && !(db.commit() && db.transaction()))
            qFatal("bench: commit");
        QStringList colunas, lugares;
        for (const TMembroCarga &m : t.definicao->membros) {
            colunas << QString::fromLatin1(m.coluna);
            lugares << QStringLiteral("?");
        }
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                           .arg(QString::fromLatin1(t.definicao->tabela), colunas.join(u','), lugares.join(u','))))
            qFatal("bench: prepare %s", qPrintable(q.lastError().text()));
        for (const QVariantList &linha : t.linhas) {
            for (int i = 0; i < linha.size(); ++i)
                q.bindValue(i, linha[i]);
            if (!q.exec())
                qFatal("bench: insert %s", qPrintable(q.lastError().text()));
        }
    }
    if (!db.commit())
        qFatal("bench: commit");
}

struct Figuras
{
    double min = 0, median = 0;       // wall clock
    double cpuMin = 0, cpuMedian = 0; // processor time of the process
};

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The machine may be shared: the processor time is printed beside the wall clock,
// as it moves less with the other work on it (it leaves out the waits on the disk).
template <typename P, typename F>
Figuras repeated(int times, P prepare, F work)
{
    QVector<double> ms, cpu;
    for (int i = 0; i < times; ++i) {
        prepare();
        QElapsedTimer t;
        const double c0 = cpuMs();
        t.start();
        work();
        ms << double(t.nsecsElapsed()) / 1e6;
        cpu << cpuMs() - c0;
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    return {ms.first(), ms[ms.size() / 2], cpu.first(), cpu[cpu.size() / 2]};
}

QString linha(const char *nome, const Figuras &f)
{
    return QStringLiteral("  %1 %2 / %3   (processor %4 / %5)\n")
        .arg(QString::fromLatin1(nome).leftJustified(26))
        .arg(f.min, 7, 'f', 1)
        .arg(f.median, 7, 'f', 1)
        .arg(f.cpuMin, 7, 'f', 1)
        .arg(f.cpuMedian, 7, 'f', 1);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int total = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    QTextStream out(stdout);

    FreshDatabase fresh;
    const QList<Tabela> tabelas = gerar(total);

    FakeWebService servico;
    if (!servico.start())
        qFatal("bench: no port");
    const QString base = QStringLiteral("/wsmorvanta/php");
    for (const Tabela &t : tabelas)
        servico.setRoute("GET", base + QString::fromLatin1(t.definicao->caminho),
                         FakeWebService::Reply::json(
                             QJsonDocument(QJsonObject{{"data", t.elementos}}).toJson(QJsonDocument::Compact)));
    IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"), servico.url() + base);
    // The fake service keeps a log of every request: keep it small between runs.
    auto preparar = [&] {
        servico.requests.clear();
        esvaziar(fresh.db());
    };

    const Figuras carga = repeated(runs, preparar, [&] { ExecutarCargasSistema(QStringLiteral("t")); });
    const Figuras gravar = repeated(runs, preparar, [&] {
        for (const Tabela &t : tabelas) {
            TCargaTabela c(*t.definicao);
            c.Init();
            c.GravarDados(QJsonObject{{"data", t.elementos}});
        }
    });
    const Figuras transporte = repeated(runs, preparar, [&] {
        for (const Tabela &t : tabelas) {
            THttpClient r;
            r.Init();
            r.Path = TCargaTabela(*t.definicao).Caminho();
            if (r.Get().isEmpty())
                qFatal("bench: empty answer");
        }
    });
    const Figuras bruto = repeated(runs, preparar, [&] { inserirBruto(fresh.db(), tabelas, false); });
    const Figuras brutoPorTabela = repeated(runs, preparar, [&] { inserirBruto(fresh.db(), tabelas, true); });

    int linhas = 0;
    for (const Tabela &t : tabelas)
        linhas += int(t.linhas.size());
    out << "Full load of " << linhas << " reference rows in 23 tables, " << runs
        << " runs (ms, min / median)\n";
    out << linha("full load over HTTP", carga);
    out << linha("loaders, answers parsed", gravar);
    out << linha("requests and JSON parse", transporte);
    out << linha("raw prepared inserts", bruto);
    // The loads commit once per table (a failure keeps the tables before it): the
    // same rows raw with one commit per table show what those commits cost here.
    out << linha("raw, one commit per table", brutoPorTabela);
    out << QStringLiteral("  ratio full load / raw      %1 / %2   (processor %3 / %4), goal within 2x\n")
               .arg(carga.min / bruto.min, 0, 'f', 2)
               .arg(carga.median / bruto.median, 0, 'f', 2)
               .arg(carga.cpuMin / bruto.cpuMin, 0, 'f', 2)
               .arg(carga.cpuMedian / bruto.cpuMedian, 0, 'f', 2);
    out << QStringLiteral("  ratio loaders / raw        %1 / %2   (processor %3 / %4)\n")
               .arg(gravar.min / bruto.min, 0, 'f', 2)
               .arg(gravar.median / bruto.median, 0, 'f', 2)
               .arg(gravar.cpuMin / bruto.cpuMin, 0, 'f', 2)
               .arg(gravar.cpuMedian / bruto.cpuMedian, 0, 'f', 2);
    return 0;
}
