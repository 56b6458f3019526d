/*
 * Tests the export options dialog and the export runner against a temporary home folder, so the
 * documents folder the dialog proposes lies inside the test. ModalScript intercepts the dialog
 * when SelecionarExportacaoArquivo runs it and lets a lambda act on it; the call's result and the
 * filled TOpcoesExportacao are then checked. DialogScript records the texts of message boxes.
 * SetOpenDocumentHook replaces opening a document with a lambda, so the test can see which files
 * ExecutarExportacao opens and which boxes it shows. A fixed Clock makes report file names
 * predictable.
 */
#include "core/SelecionarExportacaoArquivo.h"
#include "platform/Clock.h"
#include "platform/DirectoryEdit.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "platform/OpenDocument.h"
#include "support/DialogScript.h"
#include "support/ModalScript.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

class tst_SelecionarExportacaoArquivo : public QObject
{
    Q_OBJECT

    static QString documents()
    {
        // Documents path with a trailing "/", the form the dialog and PastaPadraoExportacao are
        // expected to give.
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/');
    }

    QTemporaryDir casa; // the user's home, with its documents folder

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(casa.isValid());
        // Both variables are set before any QStandardPaths lookup. With a config folder holding no
        // user-dirs file, the documents location falls back to Documents under HOME, which the
        // check below confirms.
        qputenv("HOME", casa.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/.config")).toLocal8Bit());
        QVERIFY(QDir(casa.path()).mkdir(QStringLiteral("Documents")));
        QCOMPARE(documents(), casa.path() + QStringLiteral("/Documents/"));
    }
    // Undoes Clock::setFixed after each test, so a fixed time cannot leak into another test.
    void cleanup() { Clock::clearFixed(); }

    // A home without its documents folder: the export proposes the home itself, a
    // folder that exists, rather than one the first export would fail on.
    void semPastaDeDocumentosPropoeACasa()
    {
        // The folder is renamed back before any comparison, since a failing QCOMPARE returns at
        // once and would leave later tests without Documents.
        QVERIFY(QDir(casa.path()).rename(QStringLiteral("Documents"), QStringLiteral("Outra")));
        const QString pasta = PastaPadraoExportacao();
        QVERIFY(QDir(casa.path()).rename(QStringLiteral("Outra"), QStringLiteral("Documents")));
        QCOMPARE(pasta, casa.path() + QLatin1Char('/'));
        // With the folder back, the default is Documents again, so the default is worked out on
        // each call rather than kept.
        QCOMPARE(PastaPadraoExportacao(), documents());
    }

    // The export hands over the files it completed, in the order written: with "Abrir
    // documento(s) após exportação" they go to their programs, and after the outcome one
    // box names those no program took. A stopped export hands over what it completed.
    void exportacaoEntregaSeusArquivos_data()
    {
        QTest::addColumn<bool>("abrir");
        QTest::addColumn<int>("falha"); // after the first file: 0 none, 1 an error, 2 a silent stop
        QTest::addColumn<bool>("programa");
        QTest::addColumn<QStringList>("abertos");
        QTest::addColumn<QStringList>("caixas");
        const QString um = QStringLiteral("/relatorios/lote-1.xlsx");
        const QString dois = QStringLiteral("/relatorios/lote-2.xlsx");
        const QString sucesso = QStringLiteral("Lote(s) exportado(s) com sucesso.");
        const QString erro = QStringLiteral("Erro na exportação dos dados.\r\rsem espaço no disco");
        const QString semProgramaUm = QStringLiteral("O documento foi gravado, mas não há neste computador um "
                                                     "programa que o abra:\r\r/relatorios/lote-1.xlsx");
        // The columns are: ask to open, failure kind, whether a program takes each file, files
        // handed over to be opened, and box texts in order. The success box comes before the box
        // listing unopened files, and a single file gets the singular wording.
        QTest::newRow("abertos") << true << 0 << true << QStringList{um, dois} << QStringList{sucesso};
        QTest::newRow("sem programa")
            << true << 0 << false << QStringList{um, dois}
            << QStringList{sucesso, QStringLiteral("Os documentos foram gravados, mas não há neste computador um "
                                                   "programa que os abra:\r\r/relatorios/lote-1.xlsx\r"
                                                   "/relatorios/lote-2.xlsx")};
        QTest::newRow("sem pedir") << false << 0 << false << QStringList{} << QStringList{sucesso};
        // An error after the first file still opens that file, after the error box. The error text
        // is the fixed message, two carriage returns, then the raised message.
        QTest::newRow("falha") << true << 1 << false << QStringList{um} << QStringList{erro, semProgramaUm};
        QTest::newRow("falha sem pedir") << false << 1 << true << QStringList{} << QStringList{erro};
        // A stopped export shows no outcome box, only the box for the file that found no program.
        QTest::newRow("interrompida") << true << 2 << false << QStringList{um} << QStringList{semProgramaUm};
    }
    void exportacaoEntregaSeusArquivos()
    {
        QFETCH(bool, abrir);
        QFETCH(int, falha);
        QFETCH(bool, programa);
        QFETCH(QStringList, abertos);
        QFETCH(QStringList, caixas);
        QStringList chamados;
        bool trabalhando = false;
        bool abertoNoTrabalho = false;
        // Stands in for opening a document: it records each file, notes whether the call came
        // while the work lambda was running, and answers whether a program took the file.
        SetOpenDocumentHook([&](const QString &arquivo) {
            chamados << arquivo;
            abertoNoTrabalho = abertoNoTrabalho || trabalhando;
            return programa;
        });
        DialogScript dialogs;
        QWidget janela;
        TOpcoesExportacao opcoes;
        opcoes.AbrirDocumento = abrir;
        bool ok = false;
        bool parou = false;
        try {
            ok = ExecutarExportacao(&janela, opcoes, QStringLiteral("Lote(s) exportado(s) com sucesso."),
                                    [&](QStringList &gravados) {
                                        trabalhando = true;
                                        // Clears the flag when the lambda leaves, also when Raise
                                        // or Abort throws, so opens that happen after the work are
                                        // not counted as during it.
                                        const auto fim = qScopeGuard([&] { trabalhando = false; });
                                        gravados << QStringLiteral("/relatorios/lote-1.xlsx");
                                        if (falha == 1)
                                            Raise(QStringLiteral("sem espaço no disco"));
                                        if (falha == 2)
                                            Abort();
                                        gravados << QStringLiteral("/relatorios/lote-2.xlsx");
                                    });
        } catch (const EAbort &) {
            parou = true;
        }
        // The hook is removed before the checks, so a failing check cannot leave it in place for
        // other tests.
        SetOpenDocumentHook({});
        QCOMPARE(parou, falha == 2);
        QCOMPARE(ok, falha == 0);
        QCOMPARE(chamados, abertos);
        // No file is opened while the work runs; opening waits until the work has ended.
        QVERIFY(!abertoNoTrabalho);
        QCOMPARE(dialogs.texts(), caixas);
        // The window is enabled again however the export ended, a stop included.
        QVERIFY(janela.isEnabled());
    }

    // Opens on Documents with "Excel" chosen and the open box ticked; OK hands these back.
    void defaultsAndOk()
    {
        ModalScript modal;
        TfrmSelecionarExportacaoArquivo *seen = nullptr;
        modal.on<TfrmSelecionarExportacaoArquivo>([&](TfrmSelecionarExportacaoArquivo *f) {
            seen = f;
            // QCOMPARE and QVERIFY return from the enclosing function on failure, which only
            // compiles in a function returning void, so they sit in this inner lambda. The outer
            // lambda then clicks OK and closes the dialog either way.
            [&] {
                QCOMPARE(f->windowTitle(), QStringLiteral("Exportar dados"));
                QCOMPARE(f->rgTipoArquivo->title(), QStringLiteral("Tipo do Arquivo:"));
                QCOMPARE(f->rgTipoArquivo->Items(),
                         QStringList({QStringLiteral("Excel"), QStringLiteral("LibreOffice/OpenOffice")}));
                QCOMPARE(f->rgTipoArquivo->ItemIndex(), 0);
                QCOMPARE(f->edPathFile->Directory(), documents());
                QVERIFY(f->edPathFile->Edit()->isReadOnly());
                QVERIFY(f->chkOpenDocumento->isChecked());
                QCOMPARE(f->chkOpenDocumento->text(), QStringLiteral("Abrir documento(s) após exportação"));
                // The checkbox cannot be reached with Tab.
                QVERIFY(!(f->chkOpenDocumento->focusPolicy() & Qt::TabFocus));
            }();
            f->btnOk->click();
            return int(mrNone);
        });
        TOpcoesExportacao opcoes;
        opcoes.TipoArquivo = 0;
        // TipoArquivo comes back one above the radio index, so Excel at index 0 gives 1; the 0
        // passed in does not change what is selected on opening.
        QVERIFY(SelecionarExportacaoArquivo(opcoes));
        QVERIFY(seen);
        QVERIFY(modal.unexpected.isEmpty());
        QCOMPARE(opcoes.TipoArquivo, qint16(1));
        QCOMPARE(opcoes.Pasta, documents());
        QVERIFY(opcoes.AbrirDocumento);
    }

    // The user's choices come back; a picked folder always ends in "/".
    void choicesComeBack()
    {
        ModalScript modal;
        modal.on<TfrmSelecionarExportacaoArquivo>([](TfrmSelecionarExportacaoArquivo *f) {
            f->rgTipoArquivo->button(1)->click();
            f->edPathFile->AcceptDirectory(QStringLiteral("/tmp/relatórios, 2024"));
            f->chkOpenDocumento->click();
            f->btnOk->click();
            return int(mrNone);
        });
        TOpcoesExportacao opcoes;
        QVERIFY(SelecionarExportacaoArquivo(opcoes));
        // The item at index 1 gives 2, and the one click unticks the box, since it opens ticked.
        QCOMPARE(opcoes.TipoArquivo, qint16(2));
        QCOMPARE(opcoes.Pasta, QStringLiteral("/tmp/relatórios, 2024/"));
        QVERIFY(!opcoes.AbrirDocumento);

        TfrmSelecionarExportacaoArquivo f;
        QString folder = QStringLiteral("/home/u/");
        // A folder that already ends in "/" is left as it is, not given a second one.
        f.edPathFileAcceptDirectory(folder);
        QCOMPARE(folder, QStringLiteral("/home/u/"));
    }

    // Cancel, Esc and the close box leave nothing to export.
    void cancelExportsNothing_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancelar") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelExportsNothing()
    {
        QFETCH(int, how);
        ModalScript modal;
        modal.on<TfrmSelecionarExportacaoArquivo>([how](TfrmSelecionarExportacaoArquivo *f) {
            // An item is picked first, so a cancel that still wrote the options back would change
            // TipoArquivo from its default of 1.
            f->rgTipoArquivo->setItemIndex(1);
            if (how == 0)
                f->btnCancelar->click();
            else if (how == 1)
                QTest::keyClick(f->rgTipoArquivo->button(1), Qt::Key_Escape);
            else
                f->close();
            // Still open would export: OK is what a window left open answers here.
            return f->isVisible() ? int(mrOk) : f->ModalResult();
        });
        TOpcoesExportacao opcoes;
        QVERIFY(!SelecionarExportacaoArquivo(opcoes));
        QCOMPARE(opcoes.TipoArquivo, qint16(1));
        // The folder stays empty, as in a freshly built TOpcoesExportacao.
        QVERIFY(opcoes.Pasta.isEmpty());
    }

    void reportFileName_data()
    {
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("expected");
        // The name is the prefix, the id, then the fixed clock's day, month, four-digit year,
        // hour, minute and second joined by "-". The extension follows the type: 1 gives xlsx, 2
        // gives ods.
        QTest::newRow("xlsx") << "pre-lote-iatf-" << qint64(12) << 1 << "pre-lote-iatf-12-05-03-2024-14-07-09.xlsx";
        QTest::newRow("ods") << "lote-iatf-" << qint64(7) << 2 << "lote-iatf-7-05-03-2024-14-07-09.ods";
        // The prefix ends in "-" and the id carries its own sign, so a negative id shows as two
        // hyphens.
        QTest::newRow("negative id") << "lote_apenas-dg-" << qint64(-3) << 2
                                     << "lote_apenas-dg--3-05-03-2024-14-07-09.ods";
    }
    void reportFileName()
    {
        QFETCH(QString, prefixo);
        QFETCH(qint64, id);
        QFETCH(int, tipo);
        QFETCH(QString, expected);
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        QCOMPARE(NomeArquivoRelatorio(prefixo, id, tipo), expected);
        // The folder gets a "/" only when it lacks one, so both spellings give the same path.
        QCOMPARE(CaminhoArquivoRelatorio(QStringLiteral("/tmp/x"), prefixo, id, tipo),
                 QStringLiteral("/tmp/x/") + expected);
        QCOMPARE(CaminhoArquivoRelatorio(QStringLiteral("/tmp/x/"), prefixo, id, tipo),
                 QStringLiteral("/tmp/x/") + expected);
    }
};

QTEST_MAIN(tst_SelecionarExportacaoArquivo)
#include "tst_SelecionarExportacaoArquivo.moc"
