/*
 * Exercises the system settings window against a fresh database and the settings file at
 * TConfiguracaoSistema::FileName(). init seeds three season rows, then builds the lookup data
 * module the window needs, and cleanup releases the module before the database. Tests seed the
 * file with writeIni and drive the window through its controls, keys, and the DialogScript and
 * ModalScript helpers. They then check the raw file with readIni or the parsed records from
 * TConfiguracaoSistema's Carregar methods, so each change is checked both as written text and as
 * read back.
 */
#include "core/ConfiguracaoSistema.h"
#include "core/ConfiguracoesSistema.h"
#include "core/DataModuleCombos.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "support/DialogScript.h"
#include "support/EscolhaMostrada.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

class tst_ConfiguracoesSistema : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    // Created after the season rows are inserted and released before m_db; needsTheLookupModule
    // resets it early to show that the window refuses to open without it.
    std::unique_ptr<TdmCombos> m_combos;

    // Replaces the whole settings file. QVERIFY here only returns from this helper on failure, so
    // the calling test goes on and fails at its own later checks.
    static void writeIni(const QByteArray &content)
    {
        QFile f(TConfiguracaoSistema::FileName());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    static QByteArray readIni()
    {
        // A file that cannot be opened reads as an empty array, so "no file" and "empty file" look
        // the same to callers.
        QFile f(TConfiguracaoSistema::FileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QList<QLineEdit *> partnerEdits(TfrmConfiguracoesSistema &f)
    {
        // The order here is relied on by layoutAsNamed, whose lengths list lines up with it by
        // position (Uf is the sixth entry and has length 2, Email the last with 100).
        return {f.edNomeParceiro,  f.edRazaoParceiro, f.edLogradouroParceiro, f.edBairroParceiro,
                f.edCidadeParceiro, f.edUfParceiro,    f.edCepParceiro,        f.edFone1Parceiro,
                f.edFone2Parceiro,  f.edEmailParceiro};
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<FreshDatabase>();
        // The negative id (-5) is kept on purpose so seasonPreference can check that a negative id
        // survives a save and a reload.
        m_db->exec(QStringLiteral("INSERT INTO tb_estacoes_monta (id, nome_estacao) VALUES "
                                  "(3, 'Estação 2024/2025'), (2, 'Estação 2023/2024'), (-5, 'Estação Local');"));
        m_combos = std::make_unique<TdmCombos>();
    }
    void cleanup()
    {
        // Released in reverse order of creation so the module never outlives the database it was
        // built against.
        m_combos.reset();
        m_db.reset();
    }

    void layoutAsNamed()
    {
        TfrmConfiguracoesSistema f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Configurações"));
        QCOMPARE(f.PageControl1->count(), 4);
        const QStringList tabs{QStringLiteral("Diagnósticos"), QStringLiteral("Inventários"),
                               QStringLiteral("Preferências do Usuário"), QStringLiteral("Dados do Parceiro")};
        // Tab order differs from the TabSheet numbering: index 0 is TabSheet2 and index 3 is
        // TabSheet1.
        const QList<QWidget *> pages{f.TabSheet2, f.TabSheet4, f.TabSheet3, f.TabSheet1};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(f.PageControl1->tabText(i), tabs.at(i));
            QCOMPARE(f.PageControl1->widget(i), pages.at(i));
        }
        // Expected maxLength for each edit, matched by position to partnerEdits.
        const QList<int> lengths{60, 60, 60, 60, 60, 2, 10, 20, 20, 100};
        const QList<QLineEdit *> edits = partnerEdits(f);
        for (int i = 0; i < edits.size(); ++i)
            QCOMPARE(edits.at(i)->maxLength(), lengths.at(i));
        // Controls are found by name.
        for (const char *name : {"chkAbrirAnimaisSemOrigem", "chkConsiderarDgAnterior", "chkInventarioDg",
                                 "chkInventarioIatf", "edEmailParceiro", "btnGravar", "btnCancelar"})
            QVERIFY2(f.findChild<QWidget *>(QString::fromLatin1(name)), name);
    }

    // No settings file: everything empty; saving creates the file with all four sections.
    void noFileThenSave()
    {
        TfrmConfiguracoesSistema f;
        // Selecting the last tab before show: the check below proves that showing the window
        // returns it to the first page (TabSheet2).
        f.PageControl1->setCurrentIndex(3);
        f.show();
        QCOMPARE(f.PageControl1->currentWidget(), f.TabSheet2);
        for (QLineEdit *e : partnerEdits(f))
            QVERIFY(e->text().isEmpty());
        for (QCheckBox *c : {f.chkAbrirAnimaisSemOrigem, f.chkConsiderarDgAnterior, f.chkInventarioDg,
                             f.chkInventarioIatf})
            QVERIFY(!c->isChecked());

        // Records every dialog raised while it exists; an empty list means the save raised no
        // error box.
        DialogScript dialogs;
        f.btnGravar->click();
        QVERIFY(dialogs.shown.isEmpty());
        // Gravar both sets mrOk and hides the window.
        QCOMPARE(f.ModalResult(), int(mrOk));
        QVERIFY(!f.isVisible());
        const QByteArray ini = readIni();
        for (const char *section : {"[PARCEIRO]", "[DIAGNOSTICO]", "[PREFERENCIAS_USUARIO]", "[INVENTARIOS]"})
            QVERIFY2(ini.contains(section), section);
        // With all controls empty, what is saved reloads as default-constructed records, so blanks
        // and zeros survive the round trip.
        TConfiguracaoSistema c;
        QCOMPARE(c.CarregarParceiro(), TRecordParceiro());
        QCOMPARE(c.CarregarDiagnostico(), TRecordDiagnostico());
        QCOMPARE(c.CarregarInventarios(), TRecordInventarios());
    }

    void loadsIntoControls()
    {
        // 20 characters of prefix plus 50 'x' gives 70, ten more than the 60 the name edit
        // accepts.
        const QString name70 = QStringLiteral("Fazenda Três Irmãos ") + QString(50, QLatin1Char('x'));
        // RazaoSocial and Logradouro contain commas to show that the value is read whole. The
        // switches cover 1, an other number (2), text (x) and 1 again.
        writeIni("[PARCEIRO]\nNome=" + name70.toUtf8()
                 + "\nRazaoSocial=Três Irmãos Agropecuária Ltda, ME\nLogradouro=Rua A, 10\nBairro=Centro\n"
                   "Cep=79000-000\nCidade=Campo Grande\nUf=MS\nEmail=a@b.com\nFone1=(67) 1111-2222\nFone2=3333\n"
                   "[DIAGNOSTICO]\nConsiderarDgAnterior=1\nAbrirAnimaisSemOrigem=2\n"
                   "[INVENTARIOS]\nInventarioDg=x\nInventarioIatf=1\n");
        TfrmConfiguracoesSistema f;
        f.show();
        // Loading cuts the 70-character name to the edit's 60.
        QCOMPARE(f.edNomeParceiro->text(), name70.left(60));
        QCOMPARE(f.edRazaoParceiro->text(), QStringLiteral("Três Irmãos Agropecuária Ltda, ME"));
        QCOMPARE(f.edLogradouroParceiro->text(), QStringLiteral("Rua A, 10"));
        QCOMPARE(f.edBairroParceiro->text(), QStringLiteral("Centro"));
        QCOMPARE(f.edCepParceiro->text(), QStringLiteral("79000-000"));
        QCOMPARE(f.edCidadeParceiro->text(), QStringLiteral("Campo Grande"));
        QCOMPARE(f.edUfParceiro->text(), QStringLiteral("MS"));
        QCOMPARE(f.edEmailParceiro->text(), QStringLiteral("a@b.com"));
        QCOMPARE(f.edFone1Parceiro->text(), QStringLiteral("(67) 1111-2222"));
        QCOMPARE(f.edFone2Parceiro->text(), QStringLiteral("3333"));
        // Ticked for 1; another number shows as itself; a text is no number and reads 0.
        QCOMPARE(f.chkConsiderarDgAnterior->checkState(), Qt::Checked);
        QCOMPARE(f.chkAbrirAnimaisSemOrigem->checkState(), Qt::PartiallyChecked);
        QCOMPARE(f.chkInventarioDg->checkState(), Qt::Unchecked);
        QCOMPARE(f.chkInventarioIatf->checkState(), Qt::Checked);

        // Saving writes the 60 characters shown back.
        f.btnGravar->click();
        // The truncated 60-character name is what reaches the file. In the records, the text x for
        // InventarioDg became 0, while the 2 was kept: Diagnostico {1, 2} and Inventarios {0, 1}.
        QCOMPARE(TConfiguracaoSistema().CarregarParceiro().Nome, name70.left(60));
        QVERIFY(readIni().contains("Nome=" + name70.left(60).toUtf8() + "\n"));
        QCOMPARE(TConfiguracaoSistema().CarregarDiagnostico(), (TRecordDiagnostico{1, 2}));
        QCOMPARE(TConfiguracaoSistema().CarregarInventarios(), (TRecordInventarios{0, 1}));
    }

    // Each switch over a number the file holds other than 0 and 1: it shows that number
    // (a third state) and "Gravar" writes it back; a press of the space bar ticks it.
    void switchesKeepOtherNumbers_data()
    {
        // Columns: the file content, the check box object name, whether to press space, the text
        // EscolhaMostrada::Texto reports, and the line expected in the saved file.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<bool>("espaco");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QByteArray>("gravado");
        QTest::newRow("inventory in DG 2") << QByteArray("[INVENTARIOS]\nInventarioDg=2\n") << "chkInventarioDg" << false
                                           << "[-] Abrir inventário no DG (2)" << QByteArray("InventarioDg=2\n");
        QTest::newRow("inventory in IATF -1")
            << QByteArray("[INVENTARIOS]\nInventarioIatf=-1\n") << "chkInventarioIatf" << false
            << "[-] Abrir inventário na IATF (-1)" << QByteArray("InventarioIatf=-1\n");
        // From a third state, one space press ticks the box, so 5 is saved as 1 and the shown text
        // loses the "(5)" suffix.
        QTest::newRow("inventory in IATF 5, ticked")
            << QByteArray("[INVENTARIOS]\nInventarioIatf=5\n") << "chkInventarioIatf" << true
            << "[x] Abrir inventário na IATF" << QByteArray("InventarioIatf=1\n");
        QTest::newRow("previous diagnosis 3")
            << QByteArray("[DIAGNOSTICO]\nConsiderarDgAnterior=3\n") << "chkConsiderarDgAnterior" << false
            << "[-] Considerar DG anterior para animais não diagnosticados(DG2, DG3 e DG4) (3)"
            << QByteArray("ConsiderarDgAnterior=3\n");
        QTest::newRow("animals without origin 2, ticked")
            << QByteArray("[DIAGNOSTICO]\nAbrirAnimaisSemOrigem=2\n") << "chkAbrirAnimaisSemOrigem" << true
            << "[x] Abrir cadastro de animais sem origem p/ animais não localizados no DG."
            << QByteArray("AbrirAnimaisSemOrigem=1\n");
    }
    void switchesKeepOtherNumbers()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, caixa);
        QFETCH(bool, espaco);
        QFETCH(QString, mostrado);
        QFETCH(QByteArray, gravado);
        writeIni(ini);
        TfrmConfiguracoesSistema f;
        f.show();
        // Looked up by object name, which layoutAsNamed confirms exists for every box used here.
        auto *chk = f.findChild<QCheckBox *>(caixa);
        if (espaco)
            EscolhaMostrada::Escolher(chk);
        QCOMPARE(EscolhaMostrada::Texto(chk), mostrado);
        DialogScript dialogs;
        // A real mouse click here, not click(), so the button's event handling is exercised too.
        QTest::mouseClick(f.btnGravar, Qt::LeftButton);
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(f.ModalResult(), int(mrOk));
        // On failure, the whole file text is printed.
        QVERIFY2(readIni().contains(gravado), readIni().constData());
    }

    // Texts are stored trimmed; only the e-mail is lower-cased, and only its letters A to Z.
    void savesWhatWasTyped()
    {
        TfrmConfiguracoesSistema f;
        f.show();
        f.PageControl1->setCurrentWidget(f.TabSheet1);
        // Typed key by key with spaces on both sides; the stored name comes back trimmed.
        QTest::keyClicks(f.edNomeParceiro, QStringLiteral("  Fazenda Boa Vista  "));
        // Neither UF nor CEP is validated or re-cased: "ms" and "abc" are stored as typed.
        f.edUfParceiro->setText(QStringLiteral("ms"));
        f.edCepParceiro->setText(QStringLiteral("abc"));
        // Only the ASCII letters are lowered: CONCEIÇÃO is stored as conceiÇÃo.
        f.edEmailParceiro->setText(QStringLiteral("   Fulano.CONCEIÇÃO@Exemplo.COM.BR "));
        f.chkAbrirAnimaisSemOrigem->setChecked(true);
        f.chkInventarioDg->setChecked(true);
        f.btnGravar->click();
        QCOMPARE(f.ModalResult(), int(mrOk));

        TConfiguracaoSistema c;
        const TRecordParceiro p = c.CarregarParceiro();
        QCOMPARE(p.Nome, QStringLiteral("Fazenda Boa Vista"));
        QCOMPARE(p.Uf, QStringLiteral("ms"));
        QCOMPARE(p.Cep, QStringLiteral("abc"));
        QCOMPARE(p.Email, QStringLiteral("fulano.conceiÇÃo@exemplo.com.br"));
        // The first field is ConsiderarDgAnterior and the second AbrirAnimaisSemOrigem, so ticking
        // only the latter gives {0, 1}; for inventories, Dg comes first, giving {1, 0}.
        QCOMPARE(c.CarregarDiagnostico(), (TRecordDiagnostico{0, 1}));
        QCOMPARE(c.CarregarInventarios(), (TRecordInventarios{1, 0}));
    }

    void cancelWritesNothing_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Cancelar") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelWritesNothing()
    {
        QFETCH(bool, byEsc);
        ModalScript modal;
        // Runs once the window is shown modally; the edits made before cancelling must not reach
        // disk.
        modal.on<TfrmConfiguracoesSistema>([byEsc](TfrmConfiguracoesSistema *f) {
            f->chkInventarioIatf->setChecked(true);
            f->edNomeParceiro->setText(QStringLiteral("Outro"));
            if (byEsc)
                QTest::keyClick(f->chkInventarioIatf, Qt::Key_Escape);
            else
                f->btnCancelar->click();
            // If the window is still visible, the lambda reports mrOk, so a cancel that failed to
            // close makes the mrCancel comparison below fail.
            return f->isVisible() ? int(mrOk) : f->ModalResult();
        });
        TfrmConfiguracoesSistema f;
        QCOMPARE(f.ShowModal(), int(mrCancel));
        // Neither Cancelar nor Esc creates the settings file.
        QVERIFY(!QFile::exists(TConfiguracaoSistema::FileName()));
    }

    // Enter walks through the window: on a check box it moves on and never ticks it.
    void enterMovesOnWithoutTicking()
    {
        TfrmConfiguracoesSistema f;
        f.show();
        // Focus checks need the window exposed and active; QTRY_VERIFY then waits for the focus
        // change to arrive.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        f.chkAbrirAnimaisSemOrigem->setFocus();
        QTRY_VERIFY(f.chkAbrirAnimaisSemOrigem->hasFocus());
        QTest::keyClick(f.chkAbrirAnimaisSemOrigem, Qt::Key_Return);
        QVERIFY(!f.chkAbrirAnimaisSemOrigem->isChecked());
        // Return moved focus to the next box. The keypad Enter below must likewise move focus off
        // chkConsiderarDgAnterior and leave it unticked.
        QVERIFY(f.chkConsiderarDgAnterior->hasFocus());
        QTest::keyClick(f.chkConsiderarDgAnterior, Qt::Key_Enter);
        QVERIFY(!f.chkConsiderarDgAnterior->isChecked());
        QVERIFY(!f.chkConsiderarDgAnterior->hasFocus());
        QVERIFY(f.isVisible());
    }

    // A file that cannot be written: the error box, and the window stays open with what was typed.
    void saveFailureKeepsWindowOpen()
    {
        // A directory takes the settings file's name in the database home, so writing the file
        // fails.
        QVERIFY(QDir(m_db->home()).mkdir(QStringLiteral("morvanta.ini")));
        TfrmConfiguracoesSistema f;
        f.show();
        f.edNomeParceiro->setText(QStringLiteral("Digitado"));
        DialogScript dialogs;
        f.btnGravar->click();
        QCOMPARE(dialogs.shown.size(), 1);
        // The message is the fixed text, two carriage returns, and then a non-empty error detail,
        // which the size check below demands.
        QVERIFY(dialogs.last().text.startsWith(QStringLiteral("Erro na alteração dos dados.\r\r")));
        QVERIFY(dialogs.last().text.size() > QStringLiteral("Erro na alteração dos dados.\r\r").size());
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
        QVERIFY(f.isVisible());
        // mrNone means the window did not close after the failure.
        QCOMPARE(f.ModalResult(), int(mrNone));
        QCOMPARE(f.edNomeParceiro->text(), QStringLiteral("Digitado"));
    }

    // The saved season is the one chosen on the next opening; none chosen stores 0.
    void seasonPreference_data()
    {
        // Columns: the raw IdEstacaoMonta value (an empty value writes no file at all), the combo
        // text expected, and the value read back after saving untouched.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("savedUntouched");
        QTest::newRow("no preference") << QByteArray() << QString() << 0;
        QTest::newRow("season 2") << QByteArray("2") << QStringLiteral("Estação 2023/2024") << 2;
        QTest::newRow("local season") << QByteArray("-5") << QStringLiteral("Estação Local") << -5;
        // An id not among the seeded rows, like text, shows nothing and is saved as 0, so an
        // unknown preference is dropped on the next save.
        QTest::newRow("season no longer listed") << QByteArray("9") << QString() << 0;
        QTest::newRow("not a number") << QByteArray("abc") << QString() << 0;
    }
    void seasonPreference()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        QFETCH(int, savedUntouched);
        if (!stored.isEmpty())
            writeIni("[PREFERENCIAS_USUARIO]\nIdEstacaoMonta=" + stored + "\n");
        {
            // Scoped so each window is destroyed before the file is read or the next window opens.
            TfrmConfiguracoesSistema f;
            f.show();
            // All three seeded seasons are listed whatever is stored.
            QCOMPARE(f.cbEstacoesMonta->count(), 3);
            QCOMPARE(f.cbEstacoesMonta->currentText(), shown);
            QCOMPARE(f.cbEstacoesMonta->currentIndex() >= 0, !shown.isEmpty());
            f.btnGravar->click();
            QCOMPARE(f.ModalResult(), int(mrOk));
        }
        QCOMPARE(TConfiguracaoSistema().CarregarPreferenciasUsuario(), savedUntouched);

        // The user picks a season: it is stored and shown next time.
        {
            TfrmConfiguracoesSistema f;
            f.show();
            const int row = f.cbEstacoesMonta->findText(QStringLiteral("Estação 2024/2025"));
            QVERIFY(row >= 0);
            // activated is emitted by hand because setCurrentIndex does not emit it, and it is
            // this user signal the window reacts to.
            Q_EMIT f.cbEstacoesMonta->activated(row);
            f.btnGravar->click();
        }
        // Id 3 is the row seeded as "Estação 2024/2025".
        QCOMPARE(TConfiguracaoSistema().CarregarPreferenciasUsuario(), 3);
        {
            TfrmConfiguracoesSistema f;
            f.show();
            QCOMPARE(f.cbEstacoesMonta->currentText(), QStringLiteral("Estação 2024/2025"));
            // Delete clears the choice; saving stores 0.
            f.cbEstacoesMonta->setFocus();
            // Delete clears the choice to index -1, which saves as 0.
            QTest::keyClick(f.cbEstacoesMonta, Qt::Key_Delete);
            QCOMPARE(f.cbEstacoesMonta->currentIndex(), -1);
            f.btnGravar->click();
        }
        QCOMPARE(TConfiguracaoSistema().CarregarPreferenciasUsuario(), 0);
    }

    // The window lists every season (filter off) and closing it leaves the list
    // open for another window that still shows it.
    void seasonListLifecycle()
    {
        // The lookup list is shared with other windows. Here it is opened for otherWindow and
        // filtered down to id 2, so one of the three rows is visible.
        SqlDataSet *list = m_combos->tbComboEstacoesGeral;
        QObject otherWindow;
        list->Open(&otherWindow);
        list->SetOnFilterRecord([](const TFields &row) { return row.FieldByName(QStringLiteral("id")).AsInteger() == 2; });
        list->SetFiltered(true);
        QCOMPARE(list->RecordCount(), 1);
        {
            TfrmConfiguracoesSistema f;
            f.show();
            // While the window shows, the filter is off and all three seasons are listed.
            QVERIFY(!list->Filtered());
            QCOMPARE(f.cbEstacoesMonta->count(), 3);
            f.btnCancelar->click();
        }
        QVERIFY(list->Active());
        // Cancelling leaves the list open for otherWindow's use, still unfiltered with three rows.
        QCOMPARE(list->RecordCount(), 3);
        list->Close(&otherWindow);
        QVERIFY(!list->Active());
        {
            TfrmConfiguracoesSistema f;
            f.show();
            // With no other user, the window opens the list itself; closing it with Esc then
            // leaves the list inactive.
            QVERIFY(list->Active());
            QTest::keyClick(f.chkInventarioDg, Qt::Key_Escape);
            QVERIFY(!f.isVisible());
        }
        QVERIFY(!list->Active());
    }

    // Without the lookup data module the window refuses to open instead of
    // saving "no season" over the user's preference.
    void needsTheLookupModule()
    {
        m_combos.reset();
        // Building the window throws Exception when TdmCombos is absent.
        QVERIFY_THROWS_EXCEPTION(Exception, TfrmConfiguracoesSistema());
    }

    // The window draws itself: the offscreen picture is not one flat colour.
    void rendersOffscreen()
    {
        // Content for the pages to draw: a partner name, a ticked switch and a stored season.
        writeIni("[PARCEIRO]\nNome=Fazenda Santa Luzia\n[DIAGNOSTICO]\nConsiderarDgAnterior=1\n"
                 "[PREFERENCIAS_USUARIO]\nIdEstacaoMonta=2\n");
        TfrmConfiguracoesSistema f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (QWidget *page : {f.TabSheet2, f.TabSheet3, f.TabSheet1}) {
            f.PageControl1->setCurrentWidget(page);
            const QImage image = f.grab().toImage();
            QVERIFY(!image.isNull());
            QVERIFY(image.width() > 300 && image.height() > 150);
            QSet<QRgb> colours;
            // Samples every second pixel in both directions. More than 8 distinct colours means
            // something besides a flat background was painted.
            for (int y = 0; y < image.height(); y += 2)
                for (int x = 0; x < image.width(); x += 2)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
            // Text was drawn: some pixels are much darker than the background.
            int dark = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    dark += qGray(image.pixel(x, y)) < 96;
            QVERIFY(dark > 100);
        }
    }
};

// Creates the application object and runs the private slots in order, with init and cleanup around
// each.
QTEST_MAIN(tst_ConfiguracoesSistema)
#include "tst_ConfiguracoesSistema.moc"
