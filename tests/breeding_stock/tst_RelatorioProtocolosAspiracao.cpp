/*
 * Builds the aspiration protocol spreadsheet of one collection as xlsx or ods, reads the file back
 * with the leitura helpers, and checks its cells, styles, row heights, column widths and merged
 * ranges. inserirColeta and gravarParceiro seed the database and the partner settings that fill
 * the letterhead. executar runs the report with an id, a file type and a folder. cabecalho and
 * rodape build the expected merge lists for the header and the footer. init fixes the clock so
 * file names are known, and cleanup frees it and removes the open-document hook; later tests cover
 * an empty collection, an unwritable folder, a broken view and ExportarProtocoloAspiracao.
 */
#include "../reports/LeituraPlanilha.h"

#include "support/DialogScript.h"
#include "support/FreshDatabase.h"

#include "breeding_stock/RelatorioProtocolosAspiracao.h"
#include "core/ConfiguracaoSistema.h"
#include "core/SelecionarExportacaoArquivo.h"
#include "core/SimpleProgress.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/OpenDocument.h"
#include "reports/OdsWriter.h"
#include "reports/Workbook.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Ten blanks, the gap between fields in header rows 5 to 7.
const QString kDez(10, u' ');

// Two donors of one collection (slots 1 and 3 of the bulls in one, 1 and 2 in the
// other), a stored viable count that differs from the grades, and a row of another
// collection that must stay out.
void inserirColeta(const FreshDatabase &db)
{
    // Donor 6 has sequencia 1 and comes before donor -5, which has sequencia 2. Row 12 belongs to
    // collection 99. Quotes, &, < and the emoji in the names check that text reaches the cells as
    // written.
    db.exec(QStringLiteral(
        "INSERT INTO tb_cidades(id, nome_cidade, sigla_uf) VALUES (1, 'Uberaba', 'MG');"
        "INSERT INTO tb_pessoas(id, nome_pessoa) VALUES (1, 'Cliente D''Ávila & <Cia>'), (2, 'Lab Genética');"
        "INSERT INTO tb_fazendas(id, id_pessoa, nome_fazenda, id_cidade) VALUES (1, 1, 'Fazenda São José', 1);"
        "INSERT INTO tb_tecnicos(id, nome_tecnico) VALUES (1, 'Aspirador A'), (2, 'Selecionador S');"
        "INSERT INTO tb_racas(id, nome_raca) VALUES (1, 'Nelore'), (2, 'Angus'), (3, 'Gir');"
        "INSERT INTO tb_touros(id, nome_touro, id_raca) VALUES (-1, 'Touro Um', 1), (2, 'Touro Dois', 2),"
        " (3, 'Touro Três', 3);"
        "INSERT INTO tb_doadoras(id, id_fazenda, id_raca, nome_doadora, rgd) VALUES"
        " (-5, 1, 1, 'Mimosa 🐄 D''Ávila', 'RGD-1'), (6, 1, 3, 'Estrela & <Luz>', 'RGD-2');"
        "INSERT INTO tb_coleta_ovulos(id, id_fazenda, data_coleta, id_aspirador, id_selecionador, id_laboratorio,"
        " qtd_media_doadora, qtd_media_viaveis_doadora, perc_viaveis)"
        " VALUES (-3, 1, '2024-05-03', 1, 2, 2, 7, 4, 50);"
        "INSERT INTO tb_coleta_ovulos_animais(id, id_coleta, id_doadora, id_touro1, id_touro2, id_touro3,"
        " hora_coleta, g1, g2, g3, qtd_viaveis, qtd_desnudos, qtd_ciex, qtd_total, dg_prenhez, obs, sequencia)"
        " VALUES (10, -3, -5, -1, NULL, 3, '08:30:00', 3, 2, 1, 99, 4, NULL, 10, 'SD', 'obs & <x>', 2),"
        " (11, -3, 6, 2, -1, NULL, '09:15:00', 1, NULL, NULL, 1, 1, 2, 4, 'P', NULL, 1),"
        " (12, 99, 6, 2, NULL, NULL, '10:00:00', 50, 50, 50, 150, 0, 0, 150, 'SD', NULL, 1);"));
}

void gravarParceiro()
{
    // Fills the partner record used for rows 2 to 4 of the letterhead; without it those rows keep
    // only their separators, as collectionWithoutDonors shows.
    TRecordParceiro p;
    p.Nome = QStringLiteral("Parceiro Ltda");
    p.Logradouro = QStringLiteral("Rua A, 1");
    p.Bairro = QStringLiteral("Centro");
    p.Cep = QStringLiteral("38000-000");
    p.Cidade = QStringLiteral("Uberaba");
    p.Uf = QStringLiteral("MG");
    p.Email = QStringLiteral("a@b.c");
    p.Fone1 = QStringLiteral("(34) 1111");
    p.Fone2 = QStringLiteral("(34) 2222");
    TConfiguracaoSistema().GravarParceiro(p);
}

QString executar(qint32 idColeta, int tipo, const QString &pasta)
{
    // A new report object per call; the progress window exists only while the report does, as
    // layout shows.
    TRelatorioProtocolosAspiracao relatorio;
    relatorio.IdColeta = idColeta;
    relatorio.TipoArquivo = qint16(tipo);
    relatorio.Pasta = pasta;
    return relatorio.Executar();
}

QStringList rodape(int linhaSemen)
{
    const QString l = QString::number(linhaSemen), t = QString::number(linhaSemen + 1);
    QStringList m{QStringLiteral("A%1:I%1").arg(l), QStringLiteral("J%1:P%1").arg(l),
                  QStringLiteral("J%1:P%2").arg(t).arg(linhaSemen + 5)};
    for (int r = linhaSemen + 1; r <= linhaSemen + 5; ++r)
        m << QStringLiteral("A%1:B%1").arg(r) << QStringLiteral("C%1:D%1").arg(r) << QStringLiteral("E%1:G%1").arg(r)
          << QStringLiteral("H%1:I%1").arg(r);
    return m;
}

QStringList cabecalho()
{
    QStringList m;
    // Rows 1 to 7 each span A:P: the letterhead and the collection lines.
    for (int r = 1; r <= 7; ++r)
        m << QStringLiteral("A%1:P%1").arg(r);
    return m;
}

} // namespace

class tst_RelatorioProtocolosAspiracao : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the clock so the timestamp in every file name is known.
    void init() { Clock::setFixed(QDateTime(QDate(2024, 5, 3), QTime(14, 7, 9))); }
    void cleanup()
    {
        Clock::clearFixed();
        // Removes the hook so no test's lambda outlives the list it captured.
        SetOpenDocumentHook({});
    }

    void layout_data();
    void layout();
    void collectionWithoutDonors_data();
    void collectionWithoutDonors();
    void folderThatCannotBeWritten();
    void opensWhenAsked();
    void exportFromTheList();
};

void tst_RelatorioProtocolosAspiracao::layout_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("arquivo");
    // The id keeps its minus sign right after the prefix.
    QTest::newRow("xlsx") << 1 << "protocolo-aspiracao-3-03-05-2024-14-07-09.xlsx";
    // tipo 1 writes xlsx and 2 writes ods; the same checks must hold for both.
    QTest::newRow("ods") << 2 << "protocolo-aspiracao-3-03-05-2024-14-07-09.ods";
}

void tst_RelatorioProtocolosAspiracao::layout()
{
    QFETCH(int, tipo);
    QFETCH(QString, arquivo);
    FreshDatabase db;
    inserirColeta(db);
    gravarParceiro();
    QTemporaryDir dir;

    QString path;
    {
        // Scoped so the report, and with it the progress window, is gone before the check that
        // follows the block.
        TRelatorioProtocolosAspiracao relatorio;
        QVERIFY(frmSimpleProgress);
        relatorio.IdColeta = -3;
        relatorio.TipoArquivo = qint16(tipo);
        // The folder ends in a slash; the returned path equals the temporary folder plus the
        // expected file name.
        relatorio.Pasta = dir.path() + u'/';
        path = relatorio.Executar();
        QCOMPARE(frmSimpleProgress->lbTitle->text(), QStringLiteral("Aguarde..."));
        // One step per donor: two here, and the last subtitle names the donor handled last.
        QCOMPARE(frmSimpleProgress->pbOperation->maximum(), 2);
        QCOMPARE(frmSimpleProgress->pbOperation->value(), 2);
        QCOMPARE(frmSimpleProgress->lbSubTitle->text(), QStringLiteral("Doadora [ Mimosa 🐄 D'Ávila ]"));
    }
    QVERIFY(!frmSimpleProgress);
    QCOMPARE(path, dir.filePath(arquivo));

    const PastaLida pasta = leitura::ler(path);
    QVERIFY2(pasta.erro.isEmpty(), qPrintable(pasta.erro));
    QCOMPARE(pasta.abas.size(), 1);
    const AbaLida &aba = pasta.abas[0];
    QCOMPARE(aba.nome, QStringLiteral("Protocolo de Aspiração"));
    auto texto = [&](const char *ref) { return aba.celula(QString::fromLatin1(ref)).texto; };
    // A cell that is not a number gives -1, so text where a number belongs fails the comparison.
    auto numero = [&](const char *ref) {
        const CelulaLida c = aba.celula(QString::fromLatin1(ref));
        return c.tipo == u"numero" ? c.numero : -1;
    };
    auto estilo = [&](const char *ref) { return aba.celula(QString::fromLatin1(ref)).estilo; };

    // Letterhead and the collection's data.
    QCOMPARE(texto("A1"), QStringLiteral("Protocolo de Aspiração Folicular em Bovinos"));
    QCOMPARE(texto("A2"), QStringLiteral("Parceiro Ltda"));
    QCOMPARE(texto("A3"), QStringLiteral("Rua A, 1 - Centro - 38000-000 - Uberaba MG"));
    QCOMPARE(texto("A4"), QStringLiteral("Email: a@b.c  - Fone(s): (34) 1111  (34) 2222"));
    // The date is day/month/year, and the city and state come from the farm's city.
    QCOMPARE(texto("A5"), QStringLiteral("Data: 03/05/2024") + kDez + QStringLiteral("Fazenda: Fazenda São José") + kDez
                              + QStringLiteral("Cliente: Cliente D'Ávila & <Cia>") + kDez
                              + QStringLiteral("Município: Uberaba - MG"));
    QCOMPARE(texto("A6"), QStringLiteral("Aspirados: Aspirador A") + kDez + QStringLiteral("Selecionador: Selecionador S")
                              + kDez + QStringLiteral("Laboratório: Lab Genética"));
    // The averages and percentage are the collection's stored values with two decimals and a
    // decimal comma, not computed from the donors.
    QCOMPARE(texto("A7"), QStringLiteral("Média Total/Doadora: 7,00") + kDez + QStringLiteral("Média Viáveis/Doadora: 4,00")
                              + kDez + QStringLiteral("(%)Viáveis: 50,00"));
    QCOMPARE(estilo("A1").tamanho, 20.0);
    QCOMPARE(estilo("A1").horizontal, QStringLiteral("center"));
    QCOMPARE(estilo("A2").tamanho, 12.0);
    QCOMPARE(estilo("A3").tamanho, 9.0);
    QCOMPARE(estilo("A4").tamanho, 8.0);
    QVERIFY(!estilo("A4").negrito);
    for (const char *ref : {"A5", "P5", "A6", "P6", "A7", "P7"}) {
        const EstiloLido e = estilo(ref);
        QVERIFY2(e.negrito && e.tamanho == 9.0 && e.bordas == 15 && e.vertical == u"center", ref);
        QCOMPARE(e.fonte, QStringLiteral("Arial"));
    }
    // A9E2F3 lightened by 0.1 (lightness 206 -> 211), worked out by hand.
    QCOMPARE(estilo("A7").fundo, QStringLiteral("B2E5F4"));
    QCOMPARE(estilo("P7").fundo, QStringLiteral("B2E5F4"));
    QCOMPARE(estilo("A6").fundo, QString());
    for (int r : {4, 5, 6})
        QVERIFY(qAbs(aba.alturasPt.value(r) - Worksheet::MillimetresToPoints(6)) < 0.01);

    // Column header and widths.
    const QStringList titulos{"Ordem", "Doadora", "RGD",  "Raça", "Acasalamento", "Raça", "GI",   "GII",
                              "GIII",  "Viáveis", "Desn", "Ci/Ex", "Total",       "Hora", "DG",   "Observações"};
    const int larguras[16] = {10, 20, 20, 15, 25, 20, 10, 10, 10, 10, 10, 10, 10, 15, 8, 25};
    // F5A9A9 lightened by 0.3 (lightness 207 -> 221), worked out by hand.
    const QString fundo2 = QStringLiteral("F8C2C2");
    for (int col = 0; col < 16; ++col) {
        // leitura::ref takes a 0-based row and column, so row 7 is sheet row 8, the column header.
        const CelulaLida c = aba.celula(leitura::ref(7, col));
        QCOMPARE(c.texto, titulos[col]);
        QCOMPARE(c.estilo.fundo, fundo2);
        QCOMPARE(c.estilo.bordas, 15);
        QCOMPARE(c.estilo.tamanho, 9.0);
        QVERIFY(!c.estilo.negrito);
        // Only the notes column keeps the default alignment.
        QCOMPARE(c.estilo.horizontal, col == 15 ? QString() : QStringLiteral("center"));
        QCOMPARE(aba.largurasPx.value(col), ColumnWidthPixels(larguras[col]));
    }

    // Donors in their order; bulls one per line, an empty slot as an empty line.
    QCOMPARE(numero("A9"), 1.0);
    QCOMPARE(texto("B9"), QStringLiteral("Estrela & <Luz>"));
    QCOMPARE(texto("C9"), QStringLiteral("RGD-2"));
    QCOMPARE(texto("D9"), QStringLiteral("Gir"));
    // Donor 6 has bulls 2 and -1 and no third, so its cell has two lines; the breed column follows
    // the same order.
    QCOMPARE(texto("E9"), QStringLiteral("Touro Dois\nTouro Um"));
    QCOMPARE(texto("F9"), QStringLiteral("Angus\nNelore"));
    QCOMPARE(QList<double>({numero("G9"), numero("H9"), numero("I9"), numero("J9"), numero("K9"), numero("L9"),
                            numero("M9")}),
             QList<double>({1, 0, 0, 1, 1, 2, 4}));
    QCOMPARE(texto("N9"), QStringLiteral("09:15:00"));
    QCOMPARE(texto("O9"), QStringLiteral("P"));
    QCOMPARE(aba.celula(QStringLiteral("P9")).tipo, QStringLiteral("vazia"));
    // Two bull lines give 10 mm; the donor below, with three lines, gives 15 mm.
    QVERIFY(qAbs(aba.alturasPt.value(8) - Worksheet::MillimetresToPoints(10)) < 0.01);

    QCOMPARE(numero("A10"), 2.0);
    QCOMPARE(texto("B10"), QStringLiteral("Mimosa 🐄 D'Ávila"));
    // The null middle slot keeps its line, empty, between Touro Um and Touro Três.
    QCOMPARE(texto("E10"), QStringLiteral("Touro Um\n\nTouro Três"));
    QCOMPARE(texto("F10"), QStringLiteral("Nelore\n\nGir"));
    // The donor row shows the stored viable count 99, not its grade sum 3+2+1.
    QCOMPARE(numero("J10"), 99.0);
    QCOMPARE(numero("L10"), 0.0);
    QCOMPARE(texto("P10"), QStringLiteral("obs & <x>"));
    QVERIFY(qAbs(aba.alturasPt.value(9) - Worksheet::MillimetresToPoints(15)) < 0.01);
    for (const char *ref : {"A9", "G10", "O10"}) {
        const EstiloLido e = estilo(ref);
        QVERIFY2(e.horizontal == u"center" && e.vertical == u"center" && e.bordas == 15 && e.tamanho == 9.0, ref);
    }
    QVERIFY(estilo("B10").quebra && estilo("E10").quebra && estilo("F10").quebra);
    QVERIFY(estilo("P10").quebra);
    QCOMPARE(estilo("P10").horizontal, QString());
    QVERIFY(!estilo("C10").quebra);

    // Totals: the viable total sums the grades (7), not the stored counts (100).
    QCOMPARE(texto("A11"), QStringLiteral("Total"));
    QCOMPARE(QList<double>({numero("G11"), numero("H11"), numero("I11"), numero("J11"), numero("K11"), numero("L11"),
                            numero("M11")}),
             QList<double>({4, 2, 1, 7, 5, 2, 14}));
    for (const char *ref : {"A11", "M11", "P11"}) {
        const EstiloLido e = estilo(ref);
        QVERIFY2(e.negrito && e.fundo == fundo2 && e.bordas == 15 && e.tamanho == 9.0, ref);
    }

    // Footer.
    QCOMPARE(texto("A13"), QStringLiteral("Sêmen enviado ao laboratório"));
    QCOMPARE(texto("J13"), QStringLiteral("Observações"));
    QCOMPARE(estilo("P13").fundo, fundo2);
    QCOMPARE(QStringList({texto("A14"), texto("C14"), texto("E14"), texto("H14")}),
             QStringList({"Touro", "Partida", "Cliente", "Qtde"}));
    QVERIFY(estilo("A14").negrito);
    QVERIFY(!estilo("J14").negrito);
    QCOMPARE(estilo("P18").bordas, 15);
    for (int r = 14; r <= 17; ++r)
        QVERIFY(qAbs(aba.alturasPt.value(r) - Worksheet::MillimetresToPoints(6)) < 0.01);

    QStringList mesclas = cabecalho() + rodape(13);
    mesclas << QStringLiteral("A11:F11") << QStringLiteral("A12:P12");
    mesclas.sort();
    // The expected list is sorted, so aba.mesclas must come back in sorted order to compare equal.
    QCOMPARE(aba.mesclas, mesclas);
}

void tst_RelatorioProtocolosAspiracao::collectionWithoutDonors_data() { layout_data(); }

void tst_RelatorioProtocolosAspiracao::collectionWithoutDonors()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    // No partner in the settings and no collection row: fixed texts only.
    QTemporaryDir dir;
    // Collection -4 has no row, yet the report still writes a file with header, totals and footer.
    const QString path = executar(-4, tipo, dir.path() + u'/');
    QVERIFY(path.endsWith(tipo == 1 ? QStringLiteral(".xlsx") : QStringLiteral(".ods")));

    const PastaLida pasta = leitura::ler(path);
    QVERIFY2(pasta.erro.isEmpty(), qPrintable(pasta.erro));
    const AbaLida &aba = pasta.abas.value(0);
    QCOMPARE(aba.celula(QStringLiteral("A2")).tipo, QStringLiteral("vazia"));
    // Empty partner fields leave only the separators.
    QCOMPARE(aba.celula(QStringLiteral("A3")).texto, QStringLiteral(" -  -  -  "));
    QCOMPARE(aba.celula(QStringLiteral("A4")).texto, QStringLiteral("Email:   - Fone(s):   "));
    QCOMPARE(aba.celula(QStringLiteral("A5")).texto, QStringLiteral("Data: ") + kDez + QStringLiteral("Fazenda: ") + kDez
                                                         + QStringLiteral("Cliente: ") + kDez + QStringLiteral("Município:  - "));
    QCOMPARE(aba.celula(QStringLiteral("A7")).texto, QStringLiteral("Média Total/Doadora: 0,00") + kDez
                                                         + QStringLiteral("Média Viáveis/Doadora: 0,00") + kDez
                                                         + QStringLiteral("(%)Viáveis: 0,00"));
    // With no donors the header on row 8 is followed directly by the totals on row 9 and the
    // footer on row 11.
    QCOMPARE(aba.celula(QStringLiteral("P8")).texto, QStringLiteral("Observações"));
    QCOMPARE(aba.celula(QStringLiteral("A9")).texto, QStringLiteral("Total"));
    for (int col = 6; col <= 12; ++col) {
        // ref(8, col) for columns 6 to 12 is G9 to M9, each a numeric zero.
        const CelulaLida c = aba.celula(leitura::ref(8, col));
        QCOMPARE(c.tipo, QStringLiteral("numero"));
        QCOMPARE(c.numero, 0.0);
    }
    QCOMPARE(aba.celula(QStringLiteral("A11")).texto, QStringLiteral("Sêmen enviado ao laboratório"));
    QStringList mesclas = cabecalho() + rodape(11);
    mesclas << QStringLiteral("A9:F9") << QStringLiteral("A10:P10");
    mesclas.sort();
    QCOMPARE(aba.mesclas, mesclas);
}

void tst_RelatorioProtocolosAspiracao::folderThatCannotBeWritten()
{
    FreshDatabase db;
    inserirColeta(db);
    QTemporaryDir dir;
    // A subfolder that does not exist, so writing fails for both file types.
    const QString pasta = dir.filePath(QStringLiteral("sumiu")) + u'/';
    for (int tipo : {1, 2}) {
        try {
            executar(-3, tipo, pasta);
            QFAIL("the report did not fail");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().startsWith(QStringLiteral("Não foi possível gravar o arquivo")), qPrintable(e.Message()));
        }
        // The progress window is closed even when the report throws.
        QVERIFY(!frmSimpleProgress);
    }
    // No partial file is left in the folder.
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    // A database failure ends the report the same way.
    db.exec(QStringLiteral("DROP VIEW view_lista_coleta_ovulos_animais;"));
    // With the donor view gone the query fails before any file is written, and the error still
    // leaves as an Exception.
    QVERIFY_THROWS_EXCEPTION(Exception, executar(-3, 1, dir.path() + u'/'));
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// The written file goes to its program only when the export dialog asked for it.
void tst_RelatorioProtocolosAspiracao::opensWhenAsked()
{
    FreshDatabase db;
    inserirColeta(db);
    QTemporaryDir dir;
    DialogScript script;
    QStringList abertos;
    SetOpenDocumentHook([&](const QString &p) {
        abertos << p;
        return true;
    });
    TOpcoesExportacao opcoes;
    opcoes.Pasta = dir.path() + u'/';
    opcoes.AbrirDocumento = false;
    // With AbrirDocumento false the file is written but the hook is not called.
    QVERIFY(ExportarProtocoloAspiracao(-3, opcoes));
    QVERIFY(abertos.isEmpty());
    // One second later gives a second, separate file instead of overwriting the first.
    Clock::setFixed(QDateTime(QDate(2024, 5, 3), QTime(14, 7, 10)));
    opcoes.AbrirDocumento = true;
    QVERIFY(ExportarProtocoloAspiracao(-3, opcoes));
    QCOMPARE(abertos, QStringList{dir.filePath(QStringLiteral("protocolo-aspiracao-3-03-05-2024-14-07-10.xlsx"))});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             (QStringList{"protocolo-aspiracao-3-03-05-2024-14-07-09.xlsx", "protocolo-aspiracao-3-03-05-2024-14-07-10.xlsx"}));
}

void tst_RelatorioProtocolosAspiracao::exportFromTheList()
{
    FreshDatabase db;
    inserirColeta(db);
    QTemporaryDir dir;
    DialogScript script;
    QStringList abertos;
    SetOpenDocumentHook([&](const QString &p) {
        abertos << p;
        return true;
    });
    QWidget lista;

    TOpcoesExportacao opcoes;
    // taLibreOffice selects the ods output.
    opcoes.TipoArquivo = taLibreOffice;
    opcoes.Pasta = dir.path() + u'/';
    opcoes.AbrirDocumento = true;
    // With a list widget the export confirms with a success dialog and leaves the list enabled
    // when done.
    QVERIFY(ExportarProtocoloAspiracao(-3, opcoes, &lista));
    QCOMPARE(script.texts(), QStringList{QStringLiteral("Protocolo exportado com sucesso.")});
    QCOMPARE(script.last().caption, QStringLiteral("Sucesso"));
    QCOMPARE(abertos.size(), 1);
    QVERIFY(abertos[0].endsWith(QStringLiteral(".ods")) && QFileInfo::exists(abertos[0]));
    QVERIFY(lista.isEnabled());
    QVERIFY(!frmSimpleProgress);

    script.clear();
    // A missing folder makes the export return false with one error dialog whose text begins with
    // the write message after a fixed prefix, and nothing is opened.
    opcoes.Pasta = dir.filePath(QStringLiteral("sumiu")) + u'/';
    QVERIFY(!ExportarProtocoloAspiracao(-3, opcoes, &lista));
    QCOMPARE(script.shown.size(), 1);
    QVERIFY2(script.last().text.startsWith(QStringLiteral("Erro na exportação dos dados.\r\rNão foi possível gravar o arquivo")),
             qPrintable(script.last().text));
    QCOMPARE(script.last().caption, QStringLiteral("Erro"));
    QCOMPARE(script.last().icon, Dialogs::Icon::Error);
    QCOMPARE(abertos.size(), 1);
    QVERIFY(lista.isEnabled());
    QVERIFY(!frmSimpleProgress);
}

QTEST_MAIN(tst_RelatorioProtocolosAspiracao)
#include "tst_RelatorioProtocolosAspiracao.moc"
