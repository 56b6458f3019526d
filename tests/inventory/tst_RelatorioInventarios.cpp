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
// set, a female with calf and no numbers); inventory 2 stays empty. The first two hold
// a value of their own in every column, unlike the columns beside: the type is not the
// category, the entry date not the birth date.
void animais(const FreshDatabase &db)
{
    db.exec(QStringLiteral(
        "INSERT INTO tb_inventarios_animais(id_inventario, numero_animal, numero_chip, sexo, id_raca, id_cor_animal, "
        "data_nascimento, idade_meses, ecc, peso_animal_kg, id_categoria_partos, escore_qualidade, presenca_bezerro, "
        "id_categoria_animal, id_tipo_animal, obs, data_lancamento, hora_lancamento, id_retiro, id_responsavel, "
        "id_coletor, sequencia) VALUES"
        " (1, '10', '982', 1, 1, 1, '2023-01-15', '25 - 36', 3.25, 412.5, 2, 3, 0, 1, 1, 'OBS 1', '2025-05-20', "
        "'14:30:05', 1, 1, 2, 1),"
        " (1, '9', '983', 2, 2, 2, '2014-08-03', '+120', 2.5, 520, NULL, 4, 1, 3, 2, 'OBS 9', '2025-05-20',"
        " '14:31:00', 2, 1, 3, 2),"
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
    // Every cell of both sheets: a time is a date-time on the spreadsheets' day 0.
    const Tabela animais{
        {"Lote: [ CONTAGEM MAIO ]"}, {"Fazenda: [ FAZENDA BOA VISTA ]"}, {"Cliente: [ JOÃO DA SILVA ]"},
        {"Nº Animal", "Nº Chip", "Sexo", "Raça", "Cor", "Data Nasc", "Idade [Meses]", "Ecc", "Peso Kg",
         "Categoria Partos", "Escore Qualidade", "P. Bezerro", "Categoria Animal", "Tipo Animal", "Observação",
         "Dt Lanc", "Hr Lanc", "Retiro", "Responsavel", "Coletor"},
        // In the order of entry; the calf only for a female.
        {"10", "982", "Fêmea", "NELORE", "BRANCA", "@15/01/2023", "25 - 36", "#3.25", "#412.5", "PRIMÍPARA", "#3", "N",
         "VACA", "CRIA", "OBS 1", "@20/05/2025", "@30/12/1899 14:30:05", "SUL", "ANA", "RUI"},
        {"9", "983", "Macho", "ANGUS", "VERMELHA", "@03/08/2014", "+120", "#2.5", "#520", "", "#4", "", "TOURO",
         "RECRIA", "OBS 9", "@20/05/2025", "@30/12/1899 14:31:00", "NORTE", "ANA", "JOSÉ"},
        {"11", "", "Fêmea", "NELORE", "", "", "25 - 36", "#0", "#0", "", "#0", "S"},
    };
    // Each block: title, heading, one row per group and sex (an animal without the group
    // first), the inventory's total, a spacer.
    const Tabela resumo{
        {"Lote: [ CONTAGEM MAIO ]"}, {"Fazenda: [ FAZENDA BOA VISTA ]"}, {"Cliente: [ JOÃO DA SILVA ]"}, {},
        {"Resumo por Retiro"}, {"Retiro", "Qtd Animais", "Sexo"},
        {"", "#1", "F"}, {"NORTE", "#1", "M"}, {"SUL", "#1", "F"}, {"Total", "#3", ""}, {},
        {"Resumo por Raças"}, {"Raça", "Qtd Animais", "Sexo"},
        {"ANGUS", "#1", "M"}, {"NELORE", "#2", "F"}, {"Total", "#3", ""}, {},
        {"Resumo por Idades"}, {"Idade [Meses]", "Qtd Animais", "Sexo"},
        {"25 - 36", "#2", "F"}, {"+120", "#1", "M"}, {"Total", "#3", ""}, {},
        {"Resumo por Categoria de Partos"}, {"Categoria", "Qtd Animais", "Sexo"},
        {"", "#1", "F"}, {"", "#1", "M"}, {"PRIMÍPARA", "#1", "F"}, {"Total", "#3", ""}, {},
        {"Resumo por Categoria Animal"}, {"Categoria", "Qtd Animais", "Sexo"},
        {"", "#1", "F"}, {"TOURO", "#1", "M"}, {"VACA", "#1", "F"}, {"Total", "#3", ""}, {},
        {"Resumo por Tipo Animal"}, {"Tipo", "Qtd Animais", "Sexo"},
        {"", "#1", "F"}, {"CRIA", "#1", "F"}, {"RECRIA", "#1", "M"}, {"Total", "#3", ""}, {},
    };
    const QString diferencas = leitura::diferencas(lida, {{"Animais", animais}, {"Resumo", resumo}});
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));

    const AbaLida &a = lida.abas.at(0);
    QVERIFY(a.mesclas.contains(QStringLiteral("A1:T1")));
    QCOMPARE(a.celula("L4").estilo.bordas, 15);
    QVERIFY(!a.celula("L4").estilo.fundo.isEmpty());
    // ".ods" keeps the same pattern without the redundant "#"s.
    QVERIFY(a.celula("H5").estilo.formato.endsWith(QLatin1String("#,##0.00")));
    QCOMPARE(a.celula("L6").tipo, QStringLiteral("vazia"));
    QCOMPARE(a.celula("H7").tipo, QStringLiteral("numero"));
    QCOMPARE(a.celula("F7").tipo, QStringLiteral("vazia"));
    QCOMPARE(a.celula("P7").tipo, QStringLiteral("vazia"));
    const AbaLida &s = lida.abas.at(1);
    QVERIFY(s.mesclas.contains(QStringLiteral("A5:C5")));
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
