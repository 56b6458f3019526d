#include "reports/LeituraPlanilha.h"

#include "core/ConfiguracaoSistema.h"
#include "core/Progress.h"
#include "core/DataModuleCombos.h"
#include "core/SelecionarExportacaoArquivo.h"
#include "iatf/lots/ControleIatf.h"
#include "platform/Clock.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/DirectoryEdit.h"
#include "platform/OpenDocument.h"
#include "platform/RadioGroup.h"
#include "platform/SqlDataSet.h"
#include "reports/DiarioIatf.h"
#include "support/AbridorFalso.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/DuranteProgresso.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The control centre on the demo data, farm 10 listed, and a folder for the files.
struct Centro
{
    FreshDatabase db;
    TdmCombos combos;
    DialogScript dialogs;
    ModalScript modals;
    QTemporaryDir dir;
    std::unique_ptr<TfrmControleIatf> frm;

    Centro()
    {
        DemoData::Preencher(db.db());
        TConfiguracaoSistema().GravarPreferenciasUsuario(DemoData::Estacao);
        frm = std::make_unique<TfrmControleIatf>();
        frm->show();
        frm->cbFazendas->SetKeyValue(qint64(DemoData::Fazenda));
        frm->btnListarLotesClick();
    }

    // The export dialog closes with OK on the test's folder, as .ods.
    void exportarPara(bool abrir = false)
    {
        modals.on<TfrmSelecionarExportacaoArquivo>([this, abrir](TfrmSelecionarExportacaoArquivo *f) {
            f->edPathFile->SetDirectory(dir.path());
            f->rgTipoArquivo->setItemIndex(1);
            f->chkOpenDocumento->setChecked(abrir);
            return int(mrOk);
        });
    }

    QStringList arquivos() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // The button, its list and grid, by the button's name.
    QPushButton *botao(const QString &nome) const { return frm->findChild<QPushButton *>(nome); }
    SqlDataSet *lista(const QString &nome) const { return frm->findChild<SqlDataSet *>(nome); }
    DbGrid *grade(const QString &nome) const { return frm->findChild<DbGrid *>(nome); }
};

} // namespace

class TestControleIatfRelatorios : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The limit an opener is given when nothing has set one, read before any test sets its
    // own: the program's five seconds.
    void initTestCase()
    {
        AbridorFalso abridor(0);
        auto respondeu = std::make_shared<bool>(false);
        OpenDocument(QStringLiteral("inicio.ods"), [respondeu](bool) { *respondeu = true; });
        QCOMPARE(OpenerLimitsMs(), QList<int>{5000});
        // The limit is read, not waited out.
        EndOpenerWaits();
        QTRY_VERIFY(*respondeu);
    }
    void init() { Clock::setFixed(QDateTime(QDate(2025, 2, 1), QTime(9, 30, 0))); }
    void cleanup()
    {
        Clock::clearFixed();
        SetOpenDocumentHook({});
        SetOpenerAnswerLimitMs(0);
        QCOMPARE(RunningOpeners(), 0);
    }

    void exportaOsMarcados_data();
    void exportaOsMarcados();
    void semMarcaNemPergunta();
    void falhaNomeiaOLote();
    void segundoCliqueNaoIniciaNada();
    void documentosAbertosDepoisDaExportacao_data();
    void documentosAbertosDepoisDaExportacao();
    void abridorQueNaoRespondeNaoSeguraOAviso_data();
    void abridorQueNaoRespondeNaoSeguraOAviso();
    void diarioAbreAJanela();
};

void TestControleIatfRelatorios::exportaOsMarcados_data()
{
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("pergunta");
    QTest::addColumn<QString>("sucesso");
    QTest::addColumn<QStringList>("arquivos");
    QTest::newRow("lots") << "btnExportarLotesIatf" << "tbListaLotesIatf" << "GridLotesIatf"
                          << "Confirma exportar os lotes selecionados?" << "Lote(s) exportado(s) com sucesso."
                          << QStringList{"lote-iatf--1-01-02-2025-09-30-00.ods", "lote-iatf--2-01-02-2025-09-30-00.ods",
                                         "lote-iatf-500-01-02-2025-09-30-00.ods"};
    QTest::newRow("pre-lots") << "btnExportarPreLotes" << "tbListaPreLotes" << "GridPreLotes"
                              << "Confirma exportar os pré-lotes selecionados?" << "Pré-Lote(s) exportado(s) com sucesso."
                              << QStringList{"pre-lote-iatf--1-01-02-2025-09-30-00.ods",
                                             "pre-lote-iatf-300-01-02-2025-09-30-00.ods"};
    QTest::newRow("diagnosis-only") << "btnExportarLotesApenasDg" << "tbListaLotesApenasDg" << "GridLotesApenasDg"
                                    << "Confirma exportar os lotes selecionados?" << "Lote(s) exportado(s) com sucesso."
                                    << QStringList{"lote_apenas-dg--1-01-02-2025-09-30-00.ods"};
    QTest::newRow("summary") << "btnResumoIatfDg" << "tbListaLotesIatf" << "GridLotesIatf"
                             << "Confirma gerar o resumo dos lotes selecionados?" << "Lote(s) exportado(s) com sucesso."
                             << QStringList{"resumo-iatf-dg--1-01-02-2025-09-30-00.ods",
                                            "resumo-iatf-dg--2-01-02-2025-09-30-00.ods",
                                            "resumo-iatf-dg-500-01-02-2025-09-30-00.ods"};
}

void TestControleIatfRelatorios::exportaOsMarcados()
{
    QFETCH(QString, botao);
    QFETCH(QString, lista);
    QFETCH(QString, grade);
    QFETCH(QString, pergunta);
    QFETCH(QString, sucesso);
    QFETCH(QStringList, arquivos);
    Centro c;
    QVERIFY(c.botao(botao)->isEnabled());
    c.grade(grade)->SelectAll();
    QCOMPARE(c.grade(grade)->TickedCount(), int(arquivos.size()));

    // No: nothing more. Yes and a cancelled export dialog: nothing written.
    c.dialogs.answer(Dialogs::No);
    c.botao(botao)->click();
    QCOMPARE(c.dialogs.texts(), QStringList{pergunta});
    QVERIFY(c.modals.shown.isEmpty());
    c.dialogs.clear();
    c.dialogs.answer(Dialogs::Yes);
    QWidget *dono = nullptr;
    c.modals.on<TfrmSelecionarExportacaoArquivo>([&dono](TfrmSelecionarExportacaoArquivo *f) {
        dono = f->parentWidget();
        return int(mrCancel);
    });
    c.botao(botao)->click();
    QCOMPARE(c.dialogs.texts(), QStringList{pergunta});
    QCOMPARE(c.dialogs.last().defaultButton, Dialogs::No);
    // The export choice opens over the control centre.
    QCOMPARE(dono, c.frm.get());
    QVERIFY(c.arquivos().isEmpty());

    c.dialogs.clear();
    c.dialogs.answer(Dialogs::Yes);
    c.exportarPara();
    c.botao(botao)->click();
    QCOMPARE(c.dialogs.texts(), (QStringList{pergunta, sucesso}));
    QCOMPARE(c.dialogs.last().caption, QStringLiteral("Sucesso"));
    QCOMPARE(c.arquivos(), arquivos);
    QVERIFY(c.frm->isEnabled());
    QVERIFY(c.lista(lista)->Active());
}

void TestControleIatfRelatorios::semMarcaNemPergunta()
{
    Centro c;
    c.frm->btnExportarLotesIatfClick();
    QCOMPARE(c.dialogs.texts(), QStringList{"Nenhum registro foi selecionado."});
    QCOMPARE(c.dialogs.last().caption, QStringLiteral("Erro"));
    // A list that holds no row: the button does nothing.
    c.dialogs.clear();
    c.frm->cbFazendas->SetKeyValue(qint64(DemoData::OutraFazenda));
    c.frm->btnListarLotesClick();
    c.frm->btnExportarLotesApenasDgClick();
    QVERIFY(c.dialogs.shown.isEmpty());
}

void TestControleIatfRelatorios::falhaNomeiaOLote()
{
    Centro c;
    // Lot 500's diagnosis sheet cannot be read; lots -1 and -2 come before it in the list.
    c.db.exec(QStringLiteral("DROP VIEW view_planilha_dg1;"));
    c.frm->GridLotesIatf->SelectAll();
    c.dialogs.answer(Dialogs::Yes);
    c.exportarPara(true);
    QStringList abertos;
    SetOpenDocumentHook([&abertos](const QString &p) {
        abertos << p;
        return true;
    });
    c.frm->btnExportarLotesIatfClick();
    QCOMPARE(c.dialogs.shown.size(), 2);
    QCOMPARE(c.dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(c.dialogs.last().text,
             QStringLiteral("Erro na exportação dos dados.\r\rFalha no lote [ 500 ] LOTE 500 - "
                            "IMPORTADO:\rErro no banco de dados ao ler os dados: no such table: view_planilha_dg1"));
    QCOMPARE(c.arquivos(), (QStringList{"lote-iatf--1-01-02-2025-09-30-00.ods", "lote-iatf--2-01-02-2025-09-30-00.ods"}));
    // The files it completed are handed over, in the list's order; the failed lot's is not.
    QCOMPARE(abertos, (QStringList{c.dir.filePath("lote-iatf--2-01-02-2025-09-30-00.ods"),
                                   c.dir.filePath("lote-iatf--1-01-02-2025-09-30-00.ods")}));
    QVERIFY(c.frm->isEnabled());
}

// While the files are written the control centre takes no input: a click on the button
// meanwhile starts no second export. The written file is opened once the export is over.
void TestControleIatfRelatorios::segundoCliqueNaoIniciaNada()
{
    Centro c;
    QVERIFY(c.frm->tbListaLotesIatf->Locate(QStringLiteral("id_lote"), -1));
    c.frm->GridLotesIatf->SetTicked(true);
    c.dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes);
    c.exportarPara(true);
    bool habilitada = true;
    const DuranteProgresso durante([&] {
        habilitada = c.frm->isEnabled() || c.frm->btnExportarLotesIatf->isEnabled();
        QTest::mouseClick(c.frm->btnExportarLotesIatf, Qt::LeftButton);
    });
    QStringList abertos;
    bool trabalhando = true;
    SetOpenDocumentHook([&](const QString &p) {
        abertos << p;
        trabalhando = frmProgress != nullptr || !c.frm->isEnabled();
        return true;
    });
    c.frm->btnExportarLotesIatfClick();
    QCOMPARE(durante.vezes, 1);
    QVERIFY(!habilitada);
    QCOMPARE(abertos, QStringList{c.dir.filePath(QStringLiteral("lote-iatf--1-01-02-2025-09-30-00.ods"))});
    QVERIFY(!trabalhando);
    QCOMPARE(c.dialogs.texts(),
             (QStringList{"Confirma exportar os lotes selecionados?", "Lote(s) exportado(s) com sucesso."}));
    QCOMPARE(c.modals.shown.size(), 1);
    QVERIFY(c.frm->isEnabled());
}

void TestControleIatfRelatorios::documentosAbertosDepoisDaExportacao_data()
{
    QTest::addColumn<int>("saida"); // of the opener; -1: there is none
    QTest::newRow("sem xdg-open") << -1;
    QTest::newRow("nenhum programa, depois de um tempo") << 3;
    QTest::newRow("abertos") << 0;
}

// Three lots with "Abrir documento(s) após exportação" ticked: the export writes every
// file before anything is opened or told, and the files no program took are named in one
// box, after the success box, never under the progress window nor over another box.
void TestControleIatfRelatorios::documentosAbertosDepoisDaExportacao()
{
    QFETCH(int, saida);
    // Openers that answer late, but within the limit, are waited for.
    SetOpenerAnswerLimitMs(60000);
    Centro c;
    c.dialogs.comoCaixaReal = true;
    std::unique_ptr<AbridorFalso> abridor = saida < 0 ? std::make_unique<AbridorFalso>()
                                                      : std::make_unique<AbridorFalso>(saida);
    c.frm->GridLotesIatf->SelectAll();
    c.dialogs.answer(Dialogs::Yes);
    c.exportarPara(true);
    QTest::mouseClick(c.frm->btnExportarLotesIatf, Qt::LeftButton);

    const QStringList nomes{"lote-iatf--1-01-02-2025-09-30-00.ods", "lote-iatf--2-01-02-2025-09-30-00.ods",
                            "lote-iatf-500-01-02-2025-09-30-00.ods"};
    QCOMPARE(c.arquivos(), nomes);
    for (const QString &nome : nomes) {
        const PastaLida pasta = leitura::ler(c.dir.filePath(nome));
        QVERIFY2(pasta.erro.isEmpty(), qPrintable(nome + QStringLiteral(": ") + pasta.erro));
        QCOMPARE(pasta.abas.size(), 11);
    }
    const QString pergunta = QStringLiteral("Confirma exportar os lotes selecionados?");
    const QString sucesso = QStringLiteral("Lote(s) exportado(s) com sucesso.");
    // The files in the order they were written, the list's.
    const QString aviso = QStringLiteral("Os documentos foram gravados, mas não há neste computador um programa que "
                                         "os abra:\r\r")
                          + QDir::toNativeSeparators(c.dir.filePath(nomes[1])) + QLatin1Char('\r')
                          + QDir::toNativeSeparators(c.dir.filePath(nomes[0])) + QLatin1Char('\r')
                          + QDir::toNativeSeparators(c.dir.filePath(nomes[2]));
    if (saida >= 0) {
        // The openers run on their own, one for each file, while the window takes input.
        QTRY_COMPARE(abridor->chamadas().size(), 6);
        QVERIFY(AbridorFalso::rodando());
        QCOMPARE(c.dialogs.texts(), (QStringList{pergunta, sucesso}));
        QVERIFY(c.frm->isEnabled());
        QTRY_VERIFY(abridor->liberar());
        QTRY_VERIFY(!AbridorFalso::rodando());
        // Each opener got one argument, its file.
        QStringList abertos = abridor->chamadas();
        abertos.sort();
        QCOMPARE(abertos, (QStringList{c.dir.filePath(nomes[0]), c.dir.filePath(nomes[1]), c.dir.filePath(nomes[2]),
                                       "1", "1", "1"}));
    }
    QCoreApplication::processEvents();
    if (saida == 0)
        QCOMPARE(c.dialogs.texts(), (QStringList{pergunta, sucesso}));
    else
        QCOMPARE(c.dialogs.texts(), (QStringList{pergunta, sucesso, aviso}));
    QVERIFY(c.dialogs.last().icon == (saida == 0 ? Dialogs::Icon::Information : Dialogs::Icon::Warning));
    QCOMPARE(c.dialogs.aoMesmoTempo, 0);
    QCOMPARE(c.dialogs.sobProgresso, 0);
    QCOMPARE(c.dialogs.unexpected, 0);
}

void TestControleIatfRelatorios::abridorQueNaoRespondeNaoSeguraOAviso_data()
{
    QTest::addColumn<bool>("comACaixaAberta"); // the late answer comes under the export's own box
    QTest::newRow("resposta tardia depois das caixas") << false;
    QTest::newRow("resposta tardia sob a caixa do resultado") << true;
}

// An opener that waits for its viewer never answers: past the limit it counts as having
// taken its file and is left running, and the files the others found no program for are
// named at once. Its late answer, no program either, is not heard, whether it comes after
// every box or while the export's own box is still up.
void TestControleIatfRelatorios::abridorQueNaoRespondeNaoSeguraOAviso()
{
    QFETCH(bool, comACaixaAberta);
    Centro c;
    c.dialogs.comoCaixaReal = true;
    AbridorFalso abridor(3, QStringLiteral("lote-iatf--1-"));
    const QString pergunta = QStringLiteral("Confirma exportar os lotes selecionados?");
    const QString sucesso = QStringLiteral("Lote(s) exportado(s) com sucesso.");
    // The two others have answered; then the limit passes for the one that waits.
    const auto passarOLimite = [] {
        QTRY_COMPARE(RunningOpeners(), 1);
        // The program's own limit: five seconds.
        QCOMPARE(OpenerLimitsMs(), QList<int>{5000});
        EndOpenerWaits();
    };
    const auto responderTarde = [&abridor] {
        QTRY_VERIFY(abridor.liberar());
        QTRY_COMPARE(RunningOpeners(), 0);
        QCoreApplication::processEvents();
    };
    if (comACaixaAberta)
        c.dialogs.aoFechar = [&](const Dialogs::Message &m) {
            if (m.text != sucesso)
                return;
            passarOLimite();
            responderTarde();
        };
    c.frm->GridLotesIatf->SelectAll();
    c.dialogs.answer(Dialogs::Yes);
    c.exportarPara(true);
    QTest::mouseClick(c.frm->btnExportarLotesIatf, Qt::LeftButton);

    const QString aviso = QStringLiteral("Os documentos foram gravados, mas não há neste computador um programa que "
                                         "os abra:\r\r")
                          + QDir::toNativeSeparators(c.dir.filePath("lote-iatf--2-01-02-2025-09-30-00.ods"))
                          + QLatin1Char('\r')
                          + QDir::toNativeSeparators(c.dir.filePath("lote-iatf-500-01-02-2025-09-30-00.ods"));
    if (!comACaixaAberta) {
        QCOMPARE(c.dialogs.texts(), (QStringList{pergunta, sucesso}));
        passarOLimite();
        QCOMPARE(c.dialogs.texts(), (QStringList{pergunta, sucesso, aviso}));
        // The one that waits is still there: the program never ends it. Its line is its
        // own to write: started is not yet written, so the count waits for it.
        QTRY_COMPARE(abridor.chamadas().size(), 6);
        QCOMPARE(RunningOpeners(), 1);
        responderTarde();
    }
    QCOMPARE(c.dialogs.texts(), (QStringList{pergunta, sucesso, aviso}));
    QCOMPARE(c.dialogs.last().icon, Dialogs::Icon::Warning);
    QCOMPARE(c.dialogs.aoMesmoTempo, 0);
    QCOMPARE(c.dialogs.sobProgresso, 0);
    QCOMPARE(c.dialogs.unexpected, 0);
}

void TestControleIatfRelatorios::diarioAbreAJanela()
{
    Centro c;
    QString titulo;
    c.modals.on<TfrmDiarioIatf>([&](TfrmDiarioIatf *f) {
        titulo = f->windowTitle();
        return int(mrCancel);
    });
    c.frm->btnDiarioIatf->click();
    QCOMPARE(c.modals.shown, QStringList{"TfrmDiarioIatf"});
    QCOMPARE(titulo, QStringLiteral("IATF/DG Diário"));
}

QTEST_MAIN(TestControleIatfRelatorios)
#include "tst_ControleIatfRelatorios.moc"
