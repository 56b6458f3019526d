// Every report written as .xlsx and as .ods gives the same CSV: the same sheets, and in
// each the same values in the same cells, as a spreadsheet program would export them.
#include "LeituraPlanilha.h"

#include "support/DemoData.h"
#include "support/FreshDatabase.h"

#include "breeding_stock/RelatorioProtocolosAspiracao.h"
#include "core/DataModuleUtils.h"
#include "inventory/RelatorioInventarios.h"
#include "platform/Clock.h"
#include "reports/RelatorioDiarioIatf.h"
#include "reports/RelatorioLotesIatf.h"
#include "reports/RelatorioLotesTetf.h"
#include "reports/RelatorioPreLotesTetf.h"
#include "reports/RelatorioResumoIatfDg.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What a cell shows in a CSV: texts quoted where needed, numbers in full, dates and
// times as day and time.
QString valorCsv(const CelulaLida &c)
{
    // A text goes out bare unless it holds a comma, a quote or a line break; then it is wrapped in
    // quotes with each inner quote doubled, so Mimosa, "a" & <b> becomes "Mimosa, ""a"" & <b>".
    if (c.tipo == QStringLiteral("texto")) {
        if (!c.texto.contains(u',') && !c.texto.contains(u'"') && !c.texto.contains(u'\n'))
            return c.texto;
        return u'"' + QString(c.texto).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    }
    if (c.tipo == QStringLiteral("data")) {
        // The number is a serial day count from 30/12/1899: the whole part picks the day and the
        // fraction the time, rounded to the millisecond, so 1.5 prints 31/12/1899 12:00:00.
        const double dias = std::floor(c.numero);
        const QDateTime quando(QDate(1899, 12, 30).addDays(qint64(dias)), QTime(0, 0));
        return quando.addMSecs(qint64(std::llround((c.numero - dias) * 86400000.0)))
            .toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    // Fifteen significant digits print values such as 412.5 or 3.25 exactly as stored, so the same
    // double gives the same text from either file.
    if (c.tipo == QStringLiteral("numero"))
        return QString::number(c.numero, 'g', 15);
    // Any other kind, the "vazia" of a formatted empty cell included, becomes an empty field.
    return QString();
}

// One CSV per sheet, under the sheet's name; `valores` counts the cells with a value.
QStringList csv(const PastaLida &pasta, int &valores)
{
    QStringList out;
    for (const AbaLida &aba : pasta.abas) {
        // The grid reaches from A1 to the farthest row and column holding a value, so a cell with
        // only a format, such as a bordered blank, neither widens it nor counts; the parsed
        // reference is zero-based, hence the +1.
        int linhas = 0, colunas = 0;
        for (auto it = aba.celulas.cbegin(); it != aba.celulas.cend(); ++it) {
            int linha = 0, coluna = 0;
            if (it->tipo != QStringLiteral("vazia") && leitura::parseRef(it.key(), linha, coluna)) {
                linhas = std::max(linhas, linha + 1);
                colunas = std::max(colunas, coluna + 1);
                // valores is only added to, so the caller starts it at zero and gets the total
                // over all sheets.
                ++valores;
            }
        }
        // Each block starts with the sheet's name in brackets, so a renamed or reordered sheet
        // makes the two lists differ.
        QString texto = QStringLiteral("[") + aba.nome + QStringLiteral("]\n");
        for (int r = 0; r < linhas; ++r) {
            QStringList campos;
            for (int c = 0; c < colunas; ++c)
                campos << valorCsv(aba.celula(leitura::ref(r, c)));
            texto += campos.join(u',') + u'\n';
        }
        out << texto;
    }
    return out;
}

// An inventory of four animals (one of them with a text a CSV must quote) and a
// collection of two donors, beside the demo lots.
void fixture(const FreshDatabase &db)
{
    DemoData::Preencher(db.db());
    DemoData::LotesTetf(db.db());
    // Animal 10's obs holds a quote, a comma, a line break, angle brackets and a leading =, donor
    // -5's name a comma, quotes and &, and many columns are NULL, so both writers' escaping and
    // their empty cells reach the CSV.
    db.exec(QStringLiteral(
        "INSERT INTO tb_inventarios_cores(id, nome_cor) VALUES(1, 'BRANCA');"
        "INSERT INTO tb_inventarios_tipo_animais(id, nome_tipo_animal) VALUES(1, 'CRIA');"
        "INSERT INTO tb_inventarios_categoria_animais(id, id_categoria_partos, nome_categoria_animal, sexo_categoria)"
        " VALUES(1, 1, 'VACA', 1), (2, NULL, 'TOURO', 2);"
        "INSERT INTO tb_inventarios_pessoas(id, nome_pessoa, es_responsavel, es_coletor) VALUES(1, 'ANA', 1, 1);"
        "INSERT INTO tb_inventarios_retiros(id, id_fazenda, nome_retiro) VALUES(1, 10, 'SUL'), (2, 10, 'NORTE');"
        "INSERT INTO tb_inventarios(id, id_fazenda, id_estacao_monta, nome_inventario) VALUES(1, 10, 1, 'CONTAGEM');"
        "INSERT INTO tb_inventarios_animais(id_inventario, numero_animal, numero_chip, id_raca, id_categoria_partos,"
        " ecc, sexo, data_nascimento, idade_meses, id_cor_animal, peso_animal_kg, id_categoria_animal, id_tipo_animal,"
        " presenca_bezerro, escore_qualidade, id_retiro, id_responsavel, id_coletor, data_lancamento,"
        " hora_lancamento, obs, sequencia) VALUES"
        " (1, '10', '982001', 1, 1, 3.25, 1, '2021-03-04', '37 - 72', 1, 412.5, 1, 1, 1, 4, 1, 1, 1, '2025-05-20',"
        "  '08:15:30', 'Obs \"x\", <y>\n=1+2', 1),"
        " (1, '11', NULL, 2, NULL, 2.5, 2, NULL, '13 - 15', 1, 300, 2, 1, NULL, 2, 2, 1, 1, '2025-05-20',"
        "  '08:20:00', NULL, 2),"
        " (1, '12', NULL, NULL, NULL, NULL, 1, '2024-01-02', NULL, NULL, NULL, 1, NULL, 0, NULL, NULL, NULL, NULL,"
        "  '2025-05-21', '17:00:59', NULL, 3),"
        " (1, '13', '982004', 1, 1, 4, 1, '2020-12-31', '37 - 72', 1, 455.25, 1, 1, 1, 5, 1, 1, 1, '2025-05-21',"
        "  '17:01:00', 'ok', 4);"
        "INSERT INTO tb_tecnicos(id, nome_tecnico) VALUES (91, 'Aspirador A');"
        "INSERT INTO tb_doadoras(id, id_fazenda, id_raca, nome_doadora, rgd) VALUES"
        " (-5, 10, 1, 'Mimosa, \"a\" & <b>', 'RGD-1'), (6, 10, 1, 'Estrela', 'RGD-2');"
        "INSERT INTO tb_coleta_ovulos(id, id_fazenda, data_coleta, id_aspirador, qtd_media_doadora,"
        " qtd_media_viaveis_doadora, perc_viaveis) VALUES (-3, 10, '2024-05-03', 91, 7, 4, 50);"
        "INSERT INTO tb_coleta_ovulos_animais(id, id_coleta, id_doadora, id_touro1, id_touro2, hora_coleta, g1, g2,"
        " g3, qtd_viaveis, qtd_desnudos, qtd_ciex, qtd_total, dg_prenhez, obs, sequencia) VALUES"
        " (10, -3, -5, 20, 21, '08:30:00', 3, 2, 1, 6, 4, NULL, 10, 'SD', 'obs & <x>', 2),"
        " (11, -3, 6, 21, NULL, '09:15:00', 1, NULL, NULL, 1, 1, 2, 4, 'P', NULL, 1);"));
}

// Runs any report that takes a list of lots, here a single one, writing into pasta in the format
// tipo asks for.
template <class R>
void lotes(qint32 id, int tipo, const QString &pasta)
{
    R r;
    r.Lotes = {id};
    r.TipoArquivo = qint16(tipo);
    r.Pasta = pasta;
    r.Executar();
}

// The daily report over October and November 2024 for the demo farm.
void diario(int tipo, const QString &pasta)
{
    TRelatorioDiarioIatf r;
    r.IdFazenda = DemoData::Fazenda;
    r.DataInicial = TDateTime::FromDate(QDate(2024, 10, 1));
    r.DataFinal = TDateTime::FromDate(QDate(2024, 11, 30));
    r.TipoArquivo = qint16(tipo);
    r.Pasta = pasta;
    r.Executar();
}

void inventario(int tipo, const QString &pasta)
{
    TdmUtils utils;
    TRelatorioInventarios r;
    r.Lotes = {1};
    r.TipoArquivo = qint16(tipo);
    r.Pasta = pasta;
    r.Executar();
}

void aspiracao(int tipo, const QString &pasta)
{
    TRelatorioProtocolosAspiracao r;
    // -3 is the collection inserted by fixture, with its two donors.
    r.IdColeta = -3;
    r.TipoArquivo = qint16(tipo);
    r.Pasta = pasta;
    r.Executar();
}

using Gerar = void (*)(int tipo, const QString &pasta);

} // namespace

// Lets the function-pointer type be a column of test data.
Q_DECLARE_METATYPE(Gerar)

class tst_RelatoriosXlsxEOds : public QObject
{
    Q_OBJECT

private slots:
    // Each row fixes the clock before running, so anything a report takes from it is the same in
    // the .xlsx and the .ods written moments apart.
    void init() { Clock::setFixed(QDateTime(QDate(2025, 6, 2), QTime(10, 0, 0))); }
    void cleanup() { Clock::clearFixed(); }

    void mesmoCsv_data();
    void mesmoCsv();
};

void tst_RelatoriosXlsxEOds::mesmoCsv_data()
{
    QTest::addColumn<Gerar>("relatorio");
    // Lambdas without captures convert to the plain function pointer Gerar; the lot ids 500 and -1
    // are passed as they stand.
    QTest::newRow("lote iatf") << Gerar([](int t, const QString &p) { lotes<TRelatorioLotesIatf>(500, t, p); });
    QTest::newRow("lote iatf local") << Gerar([](int t, const QString &p) { lotes<TRelatorioLotesIatf>(-1, t, p); });
    QTest::newRow("resumo iatf dg") << Gerar([](int t, const QString &p) { lotes<TRelatorioResumoIatfDg>(500, t, p); });
    QTest::newRow("pré-lote tetf")
        << Gerar([](int t, const QString &p) { lotes<TRelatorioPreLotesTetf>(DemoData::PreLoteTetfValidado, t, p); });
    QTest::newRow("lote tetf")
        << Gerar([](int t, const QString &p) { lotes<TRelatorioLotesTetf>(DemoData::LoteTetfImportado, t, p); });
    QTest::newRow("diário iatf") << Gerar(&diario);
    QTest::newRow("inventário") << Gerar(&inventario);
    QTest::newRow("aspiração") << Gerar(&aspiracao);
}

void tst_RelatoriosXlsxEOds::mesmoCsv()
{
    QFETCH(Gerar, relatorio);
    // Each row builds its own database, so one report's run cannot change what another reads.
    FreshDatabase db;
    fixture(db);
    QStringList lidos[2];
    int valores[2] = {};
    // Type 1 writes .xlsx and 2 writes .ods, as the extension check below holds; index tipo - 1
    // keeps their results apart.
    for (int tipo : {1, 2}) {
        // A fresh folder per format means the single file listed is the one just written; the
        // folder goes when the iteration ends.
        QTemporaryDir dir;
        relatorio(tipo, dir.path() + u'/');
        // Hidden entries are listed too, so a leftover temporary or lock file would make the count
        // differ from 1.
        const QStringList arquivos = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(arquivos.size(), 1);
        QVERIFY(arquivos[0].endsWith(tipo == 1 ? QStringLiteral(".xlsx") : QStringLiteral(".ods")));
        const PastaLida pasta = leitura::ler(dir.filePath(arquivos[0]));
        QVERIFY2(pasta.erro.isEmpty(), qPrintable(pasta.erro));
        lidos[tipo - 1] = csv(pasta, valores[tipo - 1]);
    }
    // Whole lists compare, so the sheet count, order, names and every field must agree.
    QCOMPARE(lidos[0], lidos[1]);
    // Titles and header alone would prove little: each report has rows of its own.
    QVERIFY2(valores[0] > 30, qPrintable(QString::number(valores[0])));
}

// Builds the main function that runs this test class.
QTEST_MAIN(tst_RelatoriosXlsxEOds)
#include "tst_RelatoriosXlsxEOds.moc"
