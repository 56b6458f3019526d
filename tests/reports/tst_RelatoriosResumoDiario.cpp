#include "LeituraPlanilha.h"

#include "support/AbridorFalso.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include "core/DataModuleCombos.h"
#include "core/Progress.h"
#include "core/SelecionarExportacaoArquivo.h"
#include "core/SimpleProgress.h"
#include "platform/Clock.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/DirectoryEdit.h"
#include "platform/RadioGroup.h"
#include "reports/DiarioIatf.h"
#include "reports/OdsWriter.h"
#include "reports/RelatorioDiarioIatf.h"
#include "reports/RelatorioResumoIatfDg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kCinza = QStringLiteral("D3D3D3");

// The .ods number styles keep one leading "#" of a grouped pattern, which shows the same.
QString formato(const CelulaLida &c) { return QString(c.estilo.formato).replace(QStringLiteral("###,"), QStringLiteral("#,")); }

QString ext(int tipo) { return tipo == 1 ? QStringLiteral(".xlsx") : QStringLiteral(".ods"); }

QStringList arquivos(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void referencias(const FreshDatabase &db)
{
    db.exec(QStringLiteral(
        "INSERT INTO tb_pessoas(id, nome_pessoa) VALUES (1, 'Cliente & <Cia>');"
        "INSERT INTO tb_fazendas(id, id_pessoa, nome_fazenda) VALUES (12, 1, 'Fazenda Doze'), (13, 1, 'Treze');"
        "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES (1, 'Estação 24/25');"
        "INSERT INTO tb_racas(id, nome_raca) VALUES (1, 'Nelore'), (2, 'Angus');"
        "INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES (1, 'Novilha', 1), (2, 'Multípara', 2);"
        "INSERT INTO tb_touros(id, nome_touro) VALUES (20, 'Touro A'), (21, 'Touro B');"
        "INSERT INTO tb_inseminadores(id, nome_inseminador) VALUES (5, 'Zé');"
        "INSERT INTO tb_dg_prenhez(id, nome_prenhez, sequencia) VALUES ('PN', 'Prenha Normal', 3),"
        " ('VA', 'Vazia Anestro', 5);"
        "INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES (1, 'LOTE UM', 12, 1),"
        " (2, 'LOTE DOIS', 13, 1);"));
}

// Lot 1: IATF1 of four animals (one discarded), DG1 of forty (ten pregnant), DG2 of four.
void inserirResumo(const FreshDatabase &db)
{
    referencias(db);
    db.exec(QStringLiteral(
        "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, id_touro, id_raca, id_categoria_partos, ecc,"
        " id_inseminador, es_descarte) VALUES (1, 1, 'A', 20, 1, 2, 2.5, 5, 0), (2, 1, 'B', 20, 2, 1, 3, 5, 0),"
        " (3, 1, 'C', 21, 1, 2, 3, NULL, NULL), (4, 1, 'D', 21, 1, 2, 4, 5, 1);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)"
        " INSERT INTO tb_dg1(id_animal, id_lote, dg_prenhez, origem_prenhez, origem_animal)"
        " SELECT 100 + i, 1, CASE WHEN i <= 10 THEN 'PN' ELSE 'VA' END, CASE WHEN i <= 10 THEN 'IATF1' END, 'IATF'"
        " FROM n;"
        "INSERT INTO tb_dg2(id_animal, id_lote, dg_prenhez, origem_prenhez, origem_animal) VALUES"
        " (101, 1, 'PN', 'IATF1', 'IATF'), (102, 1, 'PN', 'IATF1', 'IATF'), (103, 1, 'VA', NULL, 'IATF'),"
        " (104, 1, 'XX', NULL, 'IATF');"));
}

QString executarResumo(int tipo, const QString &pasta)
{
    TRelatorioResumoIatfDg relatorio;
    relatorio.Lotes = {1};
    relatorio.TipoArquivo = qint16(tipo);
    relatorio.Pasta = pasta;
    relatorio.Executar();
    return pasta + QStringLiteral("resumo-iatf-dg-1-03-03-2025-09-05-07") + ext(tipo);
}

// Farm 12 between 01/03 and 03/03: rows on both ends (one stored with a time of day), one
// the day after, one of another farm's lot, in two insemination rounds and a diagnosis.
void inserirDiario(const FreshDatabase &db)
{
    referencias(db);
    db.exec(QStringLiteral(
        "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, data_inseminacao, status_implante, uso_implante,"
        " estimulo_folicular_final) VALUES (1, 1, 'A', '2025-03-01', 2, 0, 'N'),"
        " (2, 1, 'B', '2025-03-03 10:00:00', 0, 2, ''), (3, 1, 'C', '2025-03-04', 0, 0, ''),"
        " (4, 2, 'D', '2025-03-02', 0, 0, '');"
        "INSERT INTO tb_iatf2(id_animal, id_lote, numero_animal, data_inseminacao) VALUES"
        " (1, 1, 'A', '2025-03-02'), (5, 1, 'E', '2025-02-28 23:59:59');"
        "INSERT INTO tb_dg1(id_animal, id_lote, numero_animal, data_dg, dg_prenhez, partida_touro) VALUES"
        " (6, 1, 'F', '2025-03-03 23:59:59', 'PN', 'P9');"));
}

struct Diario
{
    qint32 fazenda = 12;
    QDate inicial = QDate(2025, 3, 1), final = QDate(2025, 3, 3);
};

QString executarDiario(const Diario &d, int tipo, const QString &pasta)
{
    TRelatorioDiarioIatf relatorio;
    relatorio.IdFazenda = d.fazenda;
    relatorio.DataInicial = TDateTime::FromDate(d.inicial);
    relatorio.DataFinal = TDateTime::FromDate(d.final);
    relatorio.TipoArquivo = qint16(tipo);
    relatorio.Pasta = pasta;
    return relatorio.Executar();
}

} // namespace

class tst_RelatoriosResumoDiario : public QObject
{
    Q_OBJECT

private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2025, 3, 3), QTime(9, 5, 7))); }
    void cleanup()
    {
        Clock::clearFixed();
        SetOpenerAnswerLimitMs(0);
    }

    void resumo_data();
    void resumo();
    void mediaSemQuantidade();
    void diario_data() { resumo_data(); }
    void diario();
    void diarioSemLancamentos_data();
    void diarioSemLancamentos();
    void janelaDiario();
    void abrirDocumentoSemPrograma_data();
    void abrirDocumentoSemPrograma();
};

void tst_RelatoriosResumoDiario::resumo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::newRow("xlsx") << 1;
    QTest::newRow("ods") << 2;
}

void tst_RelatoriosResumoDiario::resumo()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    inserirResumo(db);
    QTemporaryDir dir;
    const QString arquivo = executarResumo(tipo, dir.path() + u'/');
    QVERIFY(!frmProgress);
    const PastaLida pasta = leitura::ler(arquivo);
    QVERIFY2(pasta.erro.isEmpty(), qPrintable(pasta.erro));
    QStringList nomes;
    for (const AbaLida &a : pasta.abas)
        nomes << a.nome;
    QCOMPARE(nomes, (QStringList{"Iatf1", "Dg1", "Iatf2", "Dg2", "Iatf3", "Dg3", "Iatf4", "Dg4", "Iatf5", "Dg5"}));
    for (int i : {2, 4, 5, 6, 7, 8, 9})
        QVERIFY2(pasta.abas[i].celulas.isEmpty(), qPrintable(nomes[i]));

    const AbaLida &iatf = pasta.abas[0];
    auto texto = [](const AbaLida &a, const QString &ref) { return a.celula(ref).texto; };
    auto numero = [](const AbaLida &a, const QString &ref) {
        const CelulaLida c = a.celula(ref);
        return c.tipo == u"numero" ? c.numero : -1;
    };
    QCOMPARE(texto(iatf, QStringLiteral("A2")), QStringLiteral("Lote: LOTE UM"));
    QCOMPARE(texto(iatf, QStringLiteral("A4")), QStringLiteral("Fase: IATF1"));
    // Each block: its title, then one row per name; the discarded animal is left out.
    const QStringList esperado{"Resumo por Touros", "Touro A|2", "Touro B|1",
                               "Resumo por Raças", "Angus|1", "Nelore|2",
                               "Resumo por Ecc", "2.5|1", "3|2",
                               "Resumo por Categoria de Partos", "Novilha|1", "Multípara|2",
                               "Resumo por Inseminadores", "|1", "Zé|2"};
    QStringList lido;
    for (int r = 5; r < 5 + esperado.size(); ++r) {
        const QString a = QStringLiteral("A%1").arg(r), d = QStringLiteral("D%1").arg(r);
        const CelulaLida nome = iatf.celula(a);
        if (iatf.celula(d).tipo == u"vazia")
            lido << nome.texto;
        else
            lido << (nome.tipo == u"numero" ? QString::number(nome.numero) : nome.texto) + u'|'
                        + QString::number(numero(iatf, d));
    }
    QCOMPARE(lido, esperado);
    QCOMPARE(iatf.celula(QStringLiteral("A5")).estilo.fundo, kCinza);
    QCOMPARE(iatf.celula(QStringLiteral("A5")).estilo.horizontal, QStringLiteral("center"));
    QCOMPARE(iatf.celula(QStringLiteral("F5")).estilo.bordas, 15);
    QCOMPARE(iatf.celula(QStringLiteral("F5")).estilo.fundo, QString());
    QCOMPARE(formato(iatf.celula(QStringLiteral("A12"))), QStringLiteral("#,##0.00"));
    QCOMPARE(iatf.celula(QStringLiteral("A12")).estilo.horizontal, QStringLiteral("left"));
    QCOMPARE(iatf.celula(QStringLiteral("D6")).estilo.horizontal, QStringLiteral("center"));
    // The mean of the three scores counted (2.5 + 3 + 3) / 3.
    QCOMPARE(texto(iatf, QStringLiteral("A20")), QStringLiteral("Média de Ecc: 2,83"));
    QVERIFY(iatf.mesclas.contains(QStringLiteral("A20:F20")));
    QVERIFY(iatf.mesclas.contains(QStringLiteral("A6:C6")));
    QVERIFY(iatf.mesclas.contains(QStringLiteral("D6:F6")));

    // DG1: read grouped; 10 of 40 is 25 %.
    const AbaLida &dg1 = pasta.abas[1];
    QCOMPARE(texto(dg1, QStringLiteral("A5")), QStringLiteral("Resumo Dg1"));
    QCOMPARE((QStringList{texto(dg1, QStringLiteral("A6")), texto(dg1, QStringLiteral("B6")),
                          texto(dg1, QStringLiteral("C6")), texto(dg1, QStringLiteral("D6")),
                          texto(dg1, QStringLiteral("E6"))}),
             (QStringList{"Diagnóstico", "Origem Prenhez", "Qtd Animais", "(%) Percentual", "Origem Animais"}));
    QCOMPARE(dg1.celula(QStringLiteral("E6")).estilo.fundo, kCinza);
    QCOMPARE(dg1.largurasPx.value(0), ColumnWidthPixels(20));
    QCOMPARE(texto(dg1, QStringLiteral("A7")), QStringLiteral("Prenha Normal"));
    QCOMPARE(texto(dg1, QStringLiteral("B7")), QStringLiteral("IATF1"));
    QCOMPARE(numero(dg1, QStringLiteral("C7")), 10.0);
    QCOMPARE(numero(dg1, QStringLiteral("D7")), 0.25);
    QCOMPARE(formato(dg1.celula(QStringLiteral("D7"))), QStringLiteral("#,##0.00%"));
    QCOMPARE(numero(dg1, QStringLiteral("C8")), 30.0);
    QCOMPARE(texto(dg1, QStringLiteral("A9")), QStringLiteral("Total: 40"));
    QVERIFY(dg1.mesclas.contains(QStringLiteral("A9:E9")));

    // DG2 groups its rows itself; an unknown code has no name, shares are of all four.
    const AbaLida &dg2 = pasta.abas[3];
    QStringList grupos;
    for (int r = 7; r <= 9; ++r)
        grupos << texto(dg2, QStringLiteral("A%1").arg(r)) + u'|' + QString::number(numero(dg2, QStringLiteral("C%1").arg(r)))
                      + u'|' + QString::number(numero(dg2, QStringLiteral("D%1").arg(r)));
    QCOMPARE(grupos, (QStringList{"Prenha Normal|2|0.5", "Vazia Anestro|1|0.25", "|1|0.25"}));
    QCOMPARE(texto(dg2, QStringLiteral("A10")), QStringLiteral("Total: 4"));
}

// A sum of scores without any counted score (a view that counts otherwise than it sums)
// gives 0,00, not a division by zero; a round with no row in its views shows the five
// titles and the mean alone.
void tst_RelatoriosResumoDiario::mediaSemQuantidade()
{
    FreshDatabase db;
    referencias(db);
    db.exec(QStringLiteral(
        "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, es_descarte) VALUES (1, 1, 'A', 1);"
        "DROP VIEW view_media_ecc_lotes_iatf;"
        "CREATE VIEW view_media_ecc_lotes_iatf AS SELECT 1 AS id_lote, 5.0 AS soma_iatf1, 0 AS qtd_iatf1;"));
    QTemporaryDir dir;
    const AbaLida iatf = leitura::ler(executarResumo(1, dir.path() + u'/')).abas.value(0);
    QCOMPARE((QStringList{iatf.celula(QStringLiteral("A5")).texto, iatf.celula(QStringLiteral("A6")).texto,
                          iatf.celula(QStringLiteral("A9")).texto, iatf.celula(QStringLiteral("A10")).texto}),
             (QStringList{"Resumo por Touros", "Resumo por Raças", "Resumo por Inseminadores", "Média de Ecc: 0,00"}));
}

void tst_RelatoriosResumoDiario::diario()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    inserirDiario(db);
    QTemporaryDir dir;
    QString arquivo;
    {
        TRelatorioDiarioIatf relatorio;
        QVERIFY(frmSimpleProgress);
        relatorio.IdFazenda = 12;
        relatorio.DataInicial = TDateTime::FromDate(QDate(2025, 3, 1));
        relatorio.DataFinal = TDateTime::FromDate(QDate(2025, 3, 3));
        relatorio.TipoArquivo = qint16(tipo);
        relatorio.Pasta = dir.path() + u'/';
        arquivo = relatorio.Executar();
        QCOMPARE(frmSimpleProgress->pbOperation->maximum(), 4);
        QCOMPARE(frmSimpleProgress->pbOperation->value(), 4);
        QCOMPARE(frmSimpleProgress->lbTitle->text(), QStringLiteral("DG1"));
        QCOMPARE(frmSimpleProgress->lbSubTitle->text(), QStringLiteral("Animal [ F ]"));
    }
    QVERIFY(!frmSimpleProgress);
    QCOMPARE(arquivo, dir.filePath(QStringLiteral("diario-dg-iatf-12-03-03-2025-09-05-07") + ext(tipo)));
    const PastaLida pasta = leitura::ler(arquivo);
    QVERIFY2(pasta.erro.isEmpty(), qPrintable(pasta.erro));
    QCOMPARE(pasta.abas.size(), 2);
    const AbaLida &iatf = pasta.abas[0];
    const AbaLida &dg = pasta.abas[1];
    QCOMPARE(iatf.nome, QStringLiteral("Iatf"));
    QCOMPARE(dg.nome, QStringLiteral("Diagnósticos"));
    QCOMPARE(iatf.celula(QStringLiteral("A1")).texto, QStringLiteral("IATF - Lançamentos no período: 01/03/2025 - 03/03/2025"));
    QCOMPARE(iatf.celula(QStringLiteral("A2")).texto, QStringLiteral("Fazenda: Fazenda Doze"));
    QCOMPARE(iatf.celula(QStringLiteral("A3")).texto, QStringLiteral("Cliente: Cliente & <Cia>"));
    QCOMPARE(iatf.mesclas, (QStringList{"A1:AY1", "A2:AY2", "A3:AY3"}));
    QVERIFY(!iatf.celulas.contains(QStringLiteral("A4")));
    QCOMPARE(iatf.celula(QStringLiteral("AY5")).texto, QStringLiteral("Data/Hora Op."));
    QCOMPARE(iatf.celula(QStringLiteral("AY5")).estilo.fundo, kCinza);
    QCOMPARE(iatf.largurasPx.value(9), ColumnWidthPixels(10));
    // Both ends of the period, the last day whatever its time; IATF2 right after IATF1.
    QStringList linhas;
    for (int r = 6; r <= 9; ++r)
        linhas << iatf.celula(QStringLiteral("C%1").arg(r)).texto + u' ' + iatf.celula(QStringLiteral("E%1").arg(r)).texto;
    QCOMPARE(linhas, (QStringList{"IATF1 A", "IATF1 B", "IATF2 A", " "}));
    QCOMPARE(iatf.celula(QStringLiteral("A6")).numero, 1.0);
    QCOMPARE(iatf.celula(QStringLiteral("B6")).texto, QStringLiteral("LOTE UM"));
    QCOMPARE(iatf.celula(QStringLiteral("M6")).texto, QStringLiteral("Perda Antecipada"));
    QCOMPARE(iatf.celula(QStringLiteral("AK6")).texto, QStringLiteral("Nenhum"));
    QCOMPARE(iatf.celula(QStringLiteral("AP6")).texto, QStringLiteral("Sem ID"));
    QCOMPARE(iatf.celula(QStringLiteral("AP7")).texto, QStringLiteral("2"));
    QCOMPARE(iatf.celula(QStringLiteral("D7")).tipo, QStringLiteral("data"));
    QVERIFY(qAbs(iatf.celula(QStringLiteral("D7")).numero - (QDate(1899, 12, 30).daysTo(QDate(2025, 3, 3)) + 10 / 24.0))
            < 1e-6);

    QCOMPARE(dg.celula(QStringLiteral("A1")).texto, QStringLiteral("DG - Lançamentos no período: 01/03/2025 - 03/03/2025"));
    QCOMPARE(dg.mesclas, (QStringList{"A1:V1", "A2:V2", "A3:V3"}));
    QCOMPARE(dg.celula(QStringLiteral("C6")).texto, QStringLiteral("DG1"));
    QCOMPARE(dg.celula(QStringLiteral("J6")).texto, QStringLiteral("Prenha Normal"));
    QCOMPARE(dg.celula(QStringLiteral("T6")).texto, QStringLiteral("P9"));
    QVERIFY(!dg.celulas.contains(QStringLiteral("C7")));
}

void tst_RelatoriosResumoDiario::diarioSemLancamentos_data()
{
    QTest::addColumn<int>("fazenda");
    QTest::addColumn<QDate>("inicial");
    QTest::addColumn<QDate>("final");
    QTest::newRow("no rows in the period") << 12 << QDate(2025, 4, 1) << QDate(2025, 4, 30);
    QTest::newRow("first day after the last") << 12 << QDate(2025, 3, 3) << QDate(2025, 3, 1);
    QTest::newRow("farm without lots") << 99 << QDate(2025, 3, 1) << QDate(2025, 3, 3);
}

void tst_RelatoriosResumoDiario::diarioSemLancamentos()
{
    QFETCH(int, fazenda);
    QFETCH(QDate, inicial);
    QFETCH(QDate, final);
    FreshDatabase db;
    inserirDiario(db);
    QTemporaryDir dir;
    const PastaLida pasta = leitura::ler(executarDiario({fazenda, inicial, final}, 2, dir.path() + u'/'));
    QCOMPARE(pasta.abas.size(), 2);
    for (const AbaLida &aba : pasta.abas) {
        QVERIFY(aba.celula(QStringLiteral("A1")).texto.contains(inicial.toString(QStringLiteral("dd/MM/yyyy"))));
        QCOMPARE(aba.celula(QStringLiteral("A5")).texto, QStringLiteral("IdLote"));
        QVERIFY2(!aba.celulas.contains(QStringLiteral("A6")), qPrintable(aba.nome));
    }
    if (fazenda == 99)
        QCOMPARE(pasta.abas[0].celula(QStringLiteral("A2")).texto, QStringLiteral("Fazenda: "));
}

void tst_RelatoriosResumoDiario::janelaDiario()
{
    FreshDatabase db;
    inserirDiario(db);
    TdmCombos combos;
    DialogScript dialogs;
    ModalScript modals;
    QTemporaryDir dir;
    TfrmDiarioIatf frm;
    frm.show();
    QCOMPARE(frm.windowTitle(), QStringLiteral("IATF/DG Diário"));
    QCOMPARE(frm.size(), QSize(529, 179));

    // Erasing the last day asks first, then names what is missing.
    frm.edDataInicial->SetDate(TDateTime::FromDate(QDate(2025, 3, 1)));
    frm.edDataFinal->SetDate(TDateTime::FromDate(QDate(2025, 3, 3)));
    frm.edDataFinal->setText(QStringLiteral("  /  /    "));
    dialogs.answer(Dialogs::Yes);
    frm.btnExportar->click();
    QCOMPARE(dialogs.texts(), (QStringList{"Confirma gerar o Iatf/Dg diário da fazenda?",
                                           "* É necessário informar a fazenda.\r* É necessário informar a data final.\r"}));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QVERIFY(modals.shown.isEmpty());

    // Answering No stops before anything else.
    dialogs.clear();
    dialogs.answer(Dialogs::No);
    frm.btnExportar->click();
    QCOMPARE(dialogs.shown.size(), 1);

    // A full run: the export dialog's choices, the file, the success box; the window stays.
    dialogs.clear();
    frm.cbFazendas->SetKeyValue(QStringLiteral("12"));
    frm.edDataFinal->SetDate(TDateTime::FromDate(QDate(2025, 3, 3)));
    dialogs.answer(Dialogs::Yes);
    modals.on<TfrmSelecionarExportacaoArquivo>([&](TfrmSelecionarExportacaoArquivo *f) {
        f->edPathFile->SetDirectory(dir.path());
        f->rgTipoArquivo->setItemIndex(1);
        f->chkOpenDocumento->setChecked(false);
        return int(mrOk);
    });
    frm.btnExportar->click();
    QCOMPARE(dialogs.texts(), (QStringList{"Confirma gerar o Iatf/Dg diário da fazenda?", "Dados exportados com sucesso."}));
    QCOMPARE(arquivos(dir.path()), QStringList{"diario-dg-iatf-12-03-03-2025-09-05-07.ods"});
    QVERIFY(frm.isVisible());
    QVERIFY(frm.isEnabled());

    // A folder that is gone: the error box with the reason, nothing written.
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    modals.on<TfrmSelecionarExportacaoArquivo>([&](TfrmSelecionarExportacaoArquivo *f) {
        f->edPathFile->SetDirectory(dir.filePath(QStringLiteral("sumiu")));
        f->chkOpenDocumento->setChecked(false);
        return int(mrOk);
    });
    frm.btnExportar->click();
    QCOMPARE(dialogs.shown.size(), 2);
    QVERIFY2(dialogs.last().text.startsWith(QStringLiteral("Erro na exportação dos dados.\r\rNão foi possível gravar")),
             qPrintable(dialogs.last().text));
    QCOMPARE(arquivos(dir.path()).size(), 1);
}

void tst_RelatoriosResumoDiario::abrirDocumentoSemPrograma_data()
{
    QTest::addColumn<int>("saida"); // of the opener; -1: there is none
    QTest::newRow("nenhum programa para o tipo") << 3;
    QTest::newRow("aberto") << 0;
    QTest::newRow("sem xdg-open") << -1;
}

// "Abrir documento(s) após exportação": the desktop's opener runs on its own while the
// window goes on taking input; when it finds no program the user is told, after the
// success box, instead of being left with a success and nothing open.
void tst_RelatoriosResumoDiario::abrirDocumentoSemPrograma()
{
    QFETCH(int, saida);
    // The opener answers when the test lets it go, long before this.
    SetOpenerAnswerLimitMs(60000);
    FreshDatabase db;
    inserirDiario(db);
    TdmCombos combos;
    DialogScript dialogs;
    ModalScript modals;
    QTemporaryDir dir;
    // A folder name a shell would split or unquote.
    const QString pasta = dir.filePath(QStringLiteral("Relatórios 'safra' \"24\""));
    QVERIFY(QDir().mkpath(pasta));
    std::unique_ptr<AbridorFalso> abridor = saida < 0 ? std::make_unique<AbridorFalso>()
                                                      : std::make_unique<AbridorFalso>(saida);
    TfrmDiarioIatf frm;
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    frm.cbFazendas->SetKeyValue(QStringLiteral("12"));
    frm.edDataInicial->SetDate(TDateTime::FromDate(QDate(2025, 3, 1)));
    frm.edDataFinal->SetDate(TDateTime::FromDate(QDate(2025, 3, 3)));
    bool marcada = false;
    modals.on<TfrmSelecionarExportacaoArquivo>([&](TfrmSelecionarExportacaoArquivo *f) {
        f->edPathFile->SetDirectory(pasta);
        marcada = f->chkOpenDocumento->isChecked();
        return int(mrOk);
    });
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(frm.btnExportar, Qt::LeftButton);
    QVERIFY(marcada);
    const QString arquivo = pasta + QStringLiteral("/diario-dg-iatf-12-03-03-2025-09-05-07.xlsx");
    QVERIFY(QFile::exists(arquivo));
    const QString aviso = QStringLiteral("O documento foi gravado, mas não há neste computador um programa que o abra:\r\r")
                          + QDir::toNativeSeparators(arquivo);
    const QString sucesso = QStringLiteral("Dados exportados com sucesso.");
    const QString pergunta = QStringLiteral("Confirma gerar o Iatf/Dg diário da fazenda?");

    if (saida < 0) {
        // Nothing to wait for: the user hears of it right after the success box.
        QVERIFY(!AbridorFalso::rodando());
        QCOMPARE(dialogs.texts(), (QStringList{pergunta, sucesso, aviso}));
        return;
    }

    // The opener got the file as one argument and waits; the window is free meanwhile:
    // a second press asks again (answered No) and no box is up.
    QTRY_COMPARE(abridor->chamadas(), (QStringList{QStringLiteral("1"), arquivo}));
    QVERIFY(AbridorFalso::rodando());
    QCOMPARE(dialogs.texts(), (QStringList{pergunta, sucesso}));
    QVERIFY(frm.isEnabled());
    QVERIFY(!QApplication::activeModalWidget());
    dialogs.answer(Dialogs::No);
    QTest::mouseClick(frm.btnExportar, Qt::LeftButton);
    QCOMPARE(dialogs.texts(), (QStringList{pergunta, sucesso, pergunta}));

    QTRY_VERIFY(abridor->liberar());
    QTRY_VERIFY(!AbridorFalso::rodando());
    if (saida == 0)
        QCOMPARE(dialogs.texts(), (QStringList{pergunta, sucesso, pergunta}));
    else
        QCOMPARE(dialogs.texts(), (QStringList{pergunta, sucesso, pergunta, aviso}));
    QCOMPARE(dialogs.unexpected, 0);
}

QTEST_MAIN(tst_RelatoriosResumoDiario)
#include "tst_RelatoriosResumoDiario.moc"
