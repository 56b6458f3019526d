// Benchmark of the full load of the reference tables.
//  1. The 23 loads of N reference rows (mostly semen batches and donors) from the fake
//     web service over HTTP on this machine: request, JSON parse, checks, one unit per table.
//  2. The same loads handed their parsed answers (no transport): checks and writes only.
//  3. Raw prepared inserts of the same rows, every table in one transaction, and again
//     with one transaction per table as the loads commit.
// Every run starts from empty tables. Program and raw runs alternate within each round;
// the fake service runs in a child process. The peak memory of one full load, in a
// fresh process, is printed.
// Usage: bench_carga_sistema [rows [rounds]] (default 100000 5). Figures mean most from an
// optimised build: a Debug one leaves this program's code unoptimised while SQLite and Qt are not.
#include "bench/Medidas.h"
#include "core/DataModuleMain.h"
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

namespace {
using namespace Medidas;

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

QByteArray resposta(const Tabela &t)
{
    return QJsonDocument(QJsonObject{{"data", t.elementos}}).toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString base = QStringLiteral("/wsmorvanta/php");
    if (ehServico(argc, argv)) {
        FakeWebService servico;
        for (const Tabela &t : gerar(QString::fromLocal8Bit(argv[2]).toInt()))
            servico.setRoute("GET", base + QString::fromLatin1(t.definicao->caminho), FakeWebService::Reply::json(resposta(t)));
        return servir(servico);
    }
    if (ehMemoria(argc, argv)) {
        FreshDatabase fresh;
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                                QString::fromLocal8Bit(argv[2]));
        return informarMemoria([] { ExecutarCargasSistema(QStringLiteral("t")); });
    }
    const int total = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    QTextStream out(stdout);

    FreshDatabase fresh;
    const QList<Tabela> tabelas = gerar(total);
    qint64 bytes = 0;
    for (const Tabela &t : tabelas)
        bytes += resposta(t).size();

    const ServicoFilho servico({QString::number(total)});
    IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"), servico.url() + base);
    const auto preparar = [&] { esvaziar(fresh.db()); };

    const Lado carga{preparar, [] { ExecutarCargasSistema(QStringLiteral("t")); }};
    const Lado gravar{preparar, [&] {
                          for (const Tabela &t : tabelas) {
                              TCargaTabela c(*t.definicao);
                              c.Init();
                              c.GravarDados(QJsonObject{{"data", t.elementos}});
                          }
                      }};
    const Lado bruto{preparar, [&] { inserirBruto(fresh.db(), tabelas, false); }};
    const Lado brutoPorTabela{preparar, [&] { inserirBruto(fresh.db(), tabelas, true); }};
    alternados(1, carga, bruto);

    const Memoria memoriaCarga = memoriaEmProcessoNovo({servico.url() + base});

    const Comparacao cCarga = alternados(runs, carga, bruto);
    const Comparacao cGravar = alternados(runs, gravar, bruto);
    const Comparacao cPorTabela = alternados(runs, carga, brutoPorTabela);

    int linhas = 0;
    for (const Tabela &t : tabelas)
        linhas += int(t.linhas.size());
    out << "Full load of " << linhas << " reference rows in 23 tables (answers of "
        << QString::number(mb(bytes), 'f', 1) << " MB), " << runs
        << " rounds, program and raw runs alternating (ms, min / median)\n";
    linha(out, QStringLiteral("raw prepared inserts:"), cCarga.cru, cCarga.cru, 30, 1);
    linha(out, QStringLiteral("full load over HTTP:"), cCarga.programa, cCarga.cru, 30, 1);
    out << QStringLiteral("    median of the rounds' ratios %1, goal within 2x\n").arg(cCarga.razaoMediana, 0, 'f', 2);
    linha(out, QStringLiteral("raw, again:"), cGravar.cru, cGravar.cru, 30, 1);
    linha(out, QStringLiteral("loaders, answers parsed:"), cGravar.programa, cGravar.cru, 30, 1);
    out << QStringLiteral("    median of the rounds' ratios %1\n").arg(cGravar.razaoMediana, 0, 'f', 2);
    // The loads commit once per table (a failure keeps the tables before it): the
    // same rows raw with one commit per table show what those commits cost here.
    linha(out, QStringLiteral("raw, one commit per table:"), cPorTabela.cru, cPorTabela.cru, 30, 1);
    linha(out, QStringLiteral("full load over HTTP:"), cPorTabela.programa, cPorTabela.cru, 30, 1);
    out << QStringLiteral("    median of the rounds' ratios %1\n").arg(cPorTabela.razaoMediana, 0, 'f', 2);
    linhaMemoria(out, QStringLiteral("a full load"), memoriaCarga, bytes, QStringLiteral("the answers"));
    return 0;
}
