#include "LeituraPlanilha.h"

#include "support/FreshDatabase.h"

#include "core/Progress.h"
#include "platform/Clock.h"
#include "reports/RelatorioLotesTetf.h"
#include "reports/RelatorioPreLotesTetf.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// TETF lot -1 with two recipients in TETF1 and two in DG1; lot 7's row must stay out.
// Pre-lot -3 with two recipients.
void inserir(const FreshDatabase &db)
{
    db.exec(QStringLiteral(
        "INSERT INTO tb_fazendas(id, nome_fazenda) VALUES (10, 'Fazenda & Filhos');"
        "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES (1, 'Estação 24/25');"
        "INSERT INTO tb_racas(id, nome_raca) VALUES (1, 'Nelore');"
        "INSERT INTO tb_doadoras(id, nome_doadora, rgd) VALUES (5, 'DOADORA X', 'RGD9');"
        "INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES"
        " (-1, 'TE <1>', 10, 1), (7, 'OUTRO', 10, 1);"
        "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, data_transferencia, id_raca, id_doadora,"
        " classe_embriao, estagio_embriao, uso_implante, data_gnrh, dose_gnrh, obs_tetf) VALUES"
        " (11, -1, 'R11', '2025-01-10', 1, 5, 2, 6, 0, '2025-01-01', 2.5, 'ok'),"
        " (12, -1, 'R12', '2025-01-10', NULL, NULL, 4, 7, 3, NULL, NULL, NULL),"
        " (70, 7, 'FORA', '2025-01-10', NULL, NULL, 0, 0, 0, NULL, NULL, NULL);"
        "INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, data_dg, sexo_prenhez, dias_gestacao,"
        " dias_transferencia, id_doadora) VALUES"
        " (11, -1, 'R11', '2025-02-20', 1, 45, 41, 5), (12, -1, 'R12', '2025-02-20', 1, 0, 0, NULL);"
        "INSERT INTO tb_pre_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES"
        " (-3, 'PRÉ TE', 10, 1);"
        "INSERT INTO tb_animais_pre_lote_tetf(id_animal, id_lote, numero_receptora, ciclicidade, uso_implante)"
        " VALUES (31, -3, 'P31', 1, 0), (32, -3, 'P32', 3, 4);"));
}

QString ext(int tipo) { return tipo == 1 ? QStringLiteral(".xlsx") : QStringLiteral(".ods"); }

PastaLida gerar(TRelatorioLotes &relatorio, qint32 id, int tipo, const QTemporaryDir &dir, const QString &prefixo)
{
    relatorio.Lotes = {id};
    relatorio.TipoArquivo = qint16(tipo);
    relatorio.Pasta = dir.path() + u'/';
    relatorio.Executar();
    const QString nome = prefixo + QString::number(id) + QStringLiteral("-01-02-2025-09-30-00") + ext(tipo);
    return leitura::ler(dir.filePath(nome));
}

} // namespace

class tst_RelatoriosTetf : public QObject
{
    Q_OBJECT

private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2025, 2, 1), QTime(9, 30, 0))); }
    void cleanup() { Clock::clearFixed(); }
    void tipos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("xlsx") << 1;
        QTest::newRow("ods") << 2;
    }
    void loteTetf_data() { tipos_data(); }
    void loteTetf();
    void preLoteTetf_data() { tipos_data(); }
    void preLoteTetf();
};

void tst_RelatoriosTetf::loteTetf()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    inserir(db);
    QTemporaryDir dir;
    PastaLida pasta;
    {
        TRelatorioLotesTetf relatorio;
        pasta = gerar(relatorio, -1, tipo, dir, QStringLiteral("lote-tetf-"));
        QCOMPARE(frmProgress->pbSubOperation->maximum(), 4);
        QCOMPARE(frmProgress->lbSubOperation->text(), QStringLiteral("DG1  -  Animal [ R12 ]"));
    }
    QVERIFY2(pasta.erro.isEmpty(), qPrintable(pasta.erro));
    QStringList nomes;
    for (const AbaLida &a : pasta.abas)
        nomes << a.nome;
    QCOMPARE(nomes, (QStringList{"Tetf1", "Dg1", "Tetf2", "Dg2", "Tetf3", "Dg3", "Tetf4", "Dg4"}));
    for (int i = 2; i < 8; ++i)
        QVERIFY2(pasta.abas[i].celulas.isEmpty(), qPrintable(nomes[i]));

    const AbaLida &tetf = pasta.abas[0];
    QCOMPARE(tetf.mesclas, (QStringList{"A1:BC1", "A2:BC2", "A3:BC3", "A4:BC4"}));
    QCOMPARE(tetf.celula(QStringLiteral("A2")).texto, QStringLiteral("Lote: TE <1>"));
    QCOMPARE(tetf.celula(QStringLiteral("A4")).texto, QStringLiteral("Fase: TETF1"));
    QCOMPARE(tetf.celula(QStringLiteral("B5")).texto, QStringLiteral("Nº Receptora"));
    QCOMPARE(tetf.celula(QStringLiteral("AP5")).texto, QStringLiteral("Data GNRH"));
    QCOMPARE(tetf.celula(QStringLiteral("BC5")).texto, QStringLiteral("Data/Hora Op."));
    QCOMPARE(tetf.celula(QStringLiteral("B6")).texto, QStringLiteral("R11"));
    QCOMPARE(tetf.celula(QStringLiteral("J6")).texto, QStringLiteral("DOADORA X"));
    QCOMPARE(tetf.celula(QStringLiteral("AR6")).numero, 2.5);
    // Embryo type 2 and stage 6 by their names; 4 and 7 leave the cells empty.
    QCOMPARE(tetf.celula(QStringLiteral("AS6")).texto, QStringLiteral("2 - DT"));
    QCOMPARE(tetf.celula(QStringLiteral("AT6")).texto, QStringLiteral("6 - BE"));
    QCOMPARE(tetf.celula(QStringLiteral("AS7")).texto, QString());
    QCOMPARE(tetf.celula(QStringLiteral("AT7")).texto, QString());
    QCOMPARE(tetf.celula(QStringLiteral("AY6")).texto, QStringLiteral("Sem ID"));
    QCOMPARE(tetf.celula(QStringLiteral("AY7")).texto, QStringLiteral("3"));
    QVERIFY(!tetf.celulas.contains(QStringLiteral("B8")));

    const AbaLida &dg = pasta.abas[1];
    QCOMPARE(dg.mesclas, (QStringList{"A1:S1", "A2:S2", "A3:S3", "A4:S4"}));
    QCOMPARE(dg.celula(QStringLiteral("A4")).texto, QStringLiteral("Fase: DG1"));
    // The pregnancy's sex only with gestation days; the counts are numbers also when 0.
    QCOMPARE(dg.celula(QStringLiteral("F6")).texto, QStringLiteral("F"));
    QCOMPARE(dg.celula(QStringLiteral("F7")).tipo, QStringLiteral("vazia"));
    QCOMPARE(dg.celula(QStringLiteral("G7")).tipo, QStringLiteral("numero"));
    QCOMPARE(dg.celula(QStringLiteral("J7")).numero, 0.0);
    QCOMPARE(dg.celula(QStringLiteral("P6")).texto, QStringLiteral("DOADORA X"));
    QCOMPARE(dg.celula(QStringLiteral("P6")).estilo.horizontal, QString());
}

void tst_RelatoriosTetf::preLoteTetf()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    inserir(db);
    QTemporaryDir dir;
    PastaLida pasta;
    {
        TRelatorioPreLotesTetf relatorio;
        pasta = gerar(relatorio, -3, tipo, dir, QStringLiteral("pre-lote-tetf-"));
    }
    QVERIFY2(pasta.erro.isEmpty(), qPrintable(pasta.erro));
    QCOMPARE(pasta.abas.size(), 1);
    const AbaLida &aba = pasta.abas[0];
    QCOMPARE(aba.nome, QStringLiteral("Pre-Lote"));
    QCOMPARE(aba.mesclas, (QStringList{"A1:R1", "A2:R2", "A3:R3"}));
    QCOMPARE(aba.celula(QStringLiteral("A2")).texto, QStringLiteral("Pré-Lote: PRÉ TE"));
    QCOMPARE(aba.celula(QStringLiteral("A4")).texto, QStringLiteral("Nº Receptora"));
    QCOMPARE(aba.celula(QStringLiteral("R4")).texto, QStringLiteral("Observação"));
    QCOMPARE(aba.celula(QStringLiteral("A5")).texto, QStringLiteral("P31"));
    QCOMPARE(aba.celula(QStringLiteral("K5")).texto, QStringLiteral("S"));
    QCOMPARE(aba.celula(QStringLiteral("M5")).texto, QStringLiteral("Sem ID"));
    QCOMPARE(aba.celula(QStringLiteral("K6")).texto, QStringLiteral("N/A"));
    QCOMPARE(aba.celula(QStringLiteral("M6")).numero, 4.0);
}

QTEST_MAIN(tst_RelatoriosTetf)
#include "tst_RelatoriosTetf.moc"
