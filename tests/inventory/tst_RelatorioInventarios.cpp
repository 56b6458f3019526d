#include "inventory/RelatorioInventarios.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "reports/LeituraPlanilha.h"

#include "BaseInventario.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace leitura;

namespace {
// Three animals of inventory 1 (a female without calf, a male whose calf flag is
// set, a female with calf and no numbers); inventory 2 stays empty.
void animais(const FreshDatabase &db)
{
    db.exec(QStringLiteral(
        "INSERT INTO tb_inventarios_animais(id_inventario, numero_animal, numero_chip, sexo, id_raca, id_cor_animal, "
        "data_nascimento, idade_meses, ecc, peso_animal_kg, id_categoria_partos, escore_qualidade, presenca_bezerro, "
        "id_categoria_animal, id_tipo_animal, obs, data_lancamento, hora_lancamento, id_retiro, id_responsavel, "
        "id_coletor, sequencia) VALUES"
        " (1, '10', '982', 1, 1, 1, '2023-01-15', '25 - 36', 3.25, 412.5, 2, 3, 0, 1, 1, 'OBS 1', '2025-05-20', "
        "'14:30:05', 1, 1, 2, 1),"
        " (1, '9', NULL, 2, 2, NULL, NULL, '+120', 0, 0, NULL, 0, 1, 3, 2, NULL, '2025-05-20', '14:31:00', 2, NULL, NULL, 2),"
        " (1, '11', NULL, 1, 1, NULL, NULL, '25 - 36', NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL, NULL, NULL, NULL, "
        "NULL, NULL, 3);"));
}

QString texto(const AbaLida &aba, const QString &ref) { return aba.celula(ref).texto; }
} // namespace

class TestRelatorioInventarios : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { Clock::setFixed(QDateTime(QDate(2025, 5, 21), QTime(9, 8, 7))); }
    void cleanup() { Clock::clearFixed(); }
    void planilhaLida_data();
    void planilhaLida();
    void inventarioVazio();
    void falhaDeixaOsAnterioresEscritos();
};

void TestRelatorioInventarios::planilhaLida_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("extensao");
    QTest::newRow("xlsx") << 1 << ".xlsx";
    QTest::newRow("ods") << 2 << ".ods";
    QTest::newRow("outro valor") << 7 << ".ods";
}

void TestRelatorioInventarios::planilhaLida()
{
    QFETCH(int, tipo);
    QFETCH(QString, extensao);
    BaseInventario b;
    animais(b.db);
    QTemporaryDir pasta;
    TRelatorioInventarios r;
    r.Lotes = {1};
    r.TipoArquivo = qint16(tipo);
    r.Pasta = pasta.path() + u'/';
    const QStringList arquivos = r.Executar();
    QCOMPARE(QFileInfo(arquivos.value(0)).fileName(), QStringLiteral("inventario-1-21-05-2025-09-08-07") + extensao);
    const PastaLida lida = ler(arquivos.at(0));
    QVERIFY2(lida.erro.isEmpty(), qPrintable(lida.erro));
    QCOMPARE(lida.abas.size(), 2);
    const AbaLida &a = lida.abas.at(0);
    QCOMPARE(a.nome, QStringLiteral("Animais"));
    QCOMPARE(texto(a, "A1"), QStringLiteral("Lote: [ CONTAGEM MAIO ]"));
    QCOMPARE(texto(a, "A2"), QStringLiteral("Fazenda: [ FAZENDA BOA VISTA ]"));
    QVERIFY(texto(a, "A3").startsWith(QLatin1String("Cliente: [ ")));
    QVERIFY(a.mesclas.contains(QStringLiteral("A1:T1")));
    QCOMPARE(texto(a, "A4"), QStringLiteral("Nº Animal"));
    QCOMPARE(texto(a, "T4"), QStringLiteral("Coletor"));
    QCOMPARE(a.celula("L4").estilo.bordas, 15);
    QVERIFY(!a.celula("L4").estilo.fundo.isEmpty());
    // Rows in the order of entry: the female, the male, the female without numbers.
    QCOMPARE(texto(a, "A5") + u'|' + texto(a, "B5") + u'|' + texto(a, "C5") + u'|' + texto(a, "D5") + u'|'
                 + texto(a, "E5") + u'|' + texto(a, "G5") + u'|' + texto(a, "J5") + u'|' + texto(a, "L5") + u'|'
                 + texto(a, "O5") + u'|' + texto(a, "R5") + u'|' + texto(a, "S5") + u'|' + texto(a, "T5"),
             QStringLiteral("10|982|Fêmea|NELORE|BRANCA|25 - 36|PRIMÍPARA|N|OBS 1|SUL|ANA|RUI"));
    QCOMPARE(a.celula("H5").numero, 3.25);
    // ".ods" keeps the same pattern without the redundant "#"s.
    QVERIFY(a.celula("H5").estilo.formato.endsWith(QLatin1String("#,##0.00")));
    QCOMPARE(a.celula("I5").numero, 412.5);
    QCOMPARE(a.celula("K5").numero, 3.0);
    QCOMPARE(a.celula("F5").tipo, QStringLiteral("data"));
    QCOMPARE(a.celula("F5").numero, double(QDate(1899, 12, 30).daysTo(QDate(2023, 1, 15))));
    QCOMPARE(a.celula("Q5").tipo, QStringLiteral("data"));
    QCOMPARE(qRound(a.celula("Q5").numero * 86400), 14 * 3600 + 30 * 60 + 5);
    QCOMPARE(texto(a, "A6") + u'|' + texto(a, "C6") + u'|' + texto(a, "L6"), QStringLiteral("9|Macho|"));
    QCOMPARE(a.celula("L6").tipo, QStringLiteral("vazia"));
    QCOMPARE(texto(a, "A7") + u'|' + texto(a, "L7"), QStringLiteral("11|S"));
    QCOMPARE(a.celula("H7").numero, 0.0);
    QCOMPARE(a.celula("H7").tipo, QStringLiteral("numero"));
    QCOMPARE(a.celula("F7").tipo, QStringLiteral("vazia"));
    QCOMPARE(a.celula("P7").tipo, QStringLiteral("vazia"));

    const AbaLida &s = lida.abas.at(1);
    QCOMPARE(s.nome, QStringLiteral("Resumo"));
    QCOMPARE(texto(s, "A1"), texto(a, "A1"));
    QCOMPARE(texto(s, "A5"), QStringLiteral("Resumo por Retiro"));
    QVERIFY(s.mesclas.contains(QStringLiteral("A5:C5")));
    QCOMPARE(texto(s, "A6") + u'|' + texto(s, "B6") + u'|' + texto(s, "C6"), QStringLiteral("Retiro|Qtd Animais|Sexo"));
    // Grouped by retiro and sex: no retiro (F), NORTE (M), SUL (F).
    QCOMPARE(texto(s, "A7") + u'|' + texto(s, "C7"), QStringLiteral("|F"));
    QCOMPARE(texto(s, "A8") + u'|' + texto(s, "C8"), QStringLiteral("NORTE|M"));
    QCOMPARE(texto(s, "A9") + u'|' + texto(s, "C9"), QStringLiteral("SUL|F"));
    QCOMPARE(s.celula("B9").numero, 1.0);
    QCOMPARE(texto(s, "A10"), QStringLiteral("Total"));
    QCOMPARE(s.celula("B10").numero, 3.0);
    QCOMPARE(texto(s, "A12"), QStringLiteral("Resumo por Raças"));
    int totais = 0;
    for (auto it = s.celulas.cbegin(); it != s.celulas.cend(); ++it)
        if (it.value().texto == QLatin1String("Total")) {
            ++totais;
            QCOMPARE(s.celula(u'B' + it.key().mid(1)).numero, 3.0);
        }
    QCOMPARE(totais, 6);
}

void TestRelatorioInventarios::inventarioVazio()
{
    BaseInventario b;
    QTemporaryDir pasta;
    TRelatorioInventarios r;
    r.Lotes = {2};
    r.TipoArquivo = 1;
    r.Pasta = pasta.path() + u'/';
    const PastaLida lida = ler(r.Executar().at(0));
    QVERIFY2(lida.erro.isEmpty(), qPrintable(lida.erro));
    const AbaLida &a = lida.abas.at(0);
    QCOMPARE(texto(a, "A4"), QStringLiteral("Nº Animal"));
    for (auto it = a.celulas.cbegin(); it != a.celulas.cend(); ++it)
        QVERIFY2(it.key().mid(1).toInt() <= 4, qPrintable(it.key()));
    const AbaLida &s = lida.abas.at(1);
    // Each block: title, heading, "Total" 0, spacer.
    QCOMPARE(texto(s, "A7"), QStringLiteral("Total"));
    QCOMPARE(s.celula("B7").numero, 0.0);
    QCOMPARE(texto(s, "A9"), QStringLiteral("Resumo por Raças"));
}

// A file that cannot be written stops the run; the files before it stay, and only they
// are handed over.
void TestRelatorioInventarios::falhaDeixaOsAnterioresEscritos()
{
    BaseInventario b;
    QTemporaryDir pasta;
    TRelatorioInventarios r;
    r.Lotes = {1, 2};
    r.TipoArquivo = 2;
    r.Pasta = pasta.path() + u'/';
    // The second inventory's file name is taken by a folder.
    QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("inventario-2-21-05-2025-09-08-07.ods")));
    QString erro;
    QStringList gravados;
    try {
        r.Executar(gravados);
    } catch (const Exception &e) {
        erro = e.Message();
    }
    QVERIFY(!erro.isEmpty());
    QVERIFY(QFileInfo::exists(pasta.path() + QStringLiteral("/inventario-1-21-05-2025-09-08-07.ods")));
    QCOMPARE(gravados, QStringList{pasta.path() + QStringLiteral("/inventario-1-21-05-2025-09-08-07.ods")});
}

QTEST_MAIN(TestRelatorioInventarios)
#include "tst_RelatorioInventarios.moc"
