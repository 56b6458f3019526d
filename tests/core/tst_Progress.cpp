/*
 * Tests the two shared progress windows: the one-bar simple window and the two-bar window, each
 * reached through a global pointer that ShowShared fills and FreeShared clears. The tests check
 * how captions are cut, the bar arithmetic, and that stepping pumps the event loop. They check
 * that the user cannot close either window and that scope objects share one window across nested
 * operations. They also check that while a window is shown, other windows take no input except an
 * application-modal question, and that TBusyWindow disables a window only for its scope.
 */
#include "core/Progress.h"
#include "core/SimpleProgress.h"
#include "platform/BusyWindow.h"
#include "platform/Form.h"

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

class tst_Progress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function and frees both windows, whichever were shown, so each test
    // starts with neither.
    void cleanup()
    {
        TfrmSimpleProgress::FreeShared();
        TfrmProgress::FreeShared();
    }

    // Rows are traced at the 55-byte UTF-8 limit. In "all accented", 27 two-byte letters make 54
    // bytes and fit, while 28 would make 56. In "accented words", 51 characters plus one extra
    // byte for each of its four accented letters end at exactly 55 bytes after "2024".
    void leftUtf8_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString a54(54, QLatin1Char('a'));
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("ascii 60 keeps 55") << QString(60, QLatin1Char('x')) << QString(55, QLatin1Char('x'));
        QTest::newRow("exactly 55 bytes stays whole") << QString(55, QLatin1Char('a')) << QString(55, QLatin1Char('a'));
        // 54 ASCII bytes plus the two-byte é make 56, so é and everything after it go.
        QTest::newRow("two-byte letter over the limit") << a54 + QStringLiteral("éz") << a54;
        // 53 bytes plus the two-byte ã make exactly 55, so ã stays and only z goes.
        QTest::newRow("two-byte letter ending at 55") << QString(53, QLatin1Char('a')) + QStringLiteral("ãz")
                                                     << QString(53, QLatin1Char('a')) + QStringLiteral("ã");
        QTest::newRow("accented words") << QStringLiteral("[ 12 ] Fazenda São João da Aparecida - Estação 2024/2025")
                                        << QStringLiteral("[ 12 ] Fazenda São João da Aparecida - Estação 2024");
        QTest::newRow("all accented") << QString(40, QChar(0x00E3)) << QString(27, QChar(0x00E3));
        // "e" followed by a combining acute accent is one letter: never split from its accent.
        QTest::newRow("combining accent") << a54 + QStringLiteral("e\u0301") << a54;
        // 52 bytes plus the four-byte character make 56, so the character goes whole rather than
        // leaving half of its surrogate pair.
        QTest::newRow("four-byte character") << QString(52, QLatin1Char('a')) + QStringLiteral("\U0001F402")
                                             << QString(52, QLatin1Char('a'));
    }
    void leftUtf8()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Besides matching, every cut must fit 55 UTF-8 bytes and be a prefix of the input, so no
        // character is altered or replaced.
        const QString cut = LeftUtf8(text, TfrmProgress::OperationCaptionBytes);
        QCOMPARE(cut, expected);
        QVERIFY(cut.toUtf8().size() <= 55);
        QVERIFY(text.startsWith(cut));

        // The two-bar window's operation label must apply the same cut as LeftUtf8.
        TfrmProgress::ShowShared();
        frmProgress->SetOperationCaption(text);
        QCOMPARE(frmProgress->lbOperation->text(), expected);
        // The sub-operation caption is never cut.
        frmProgress->SetSubOperationCaption(text);
        QCOMPARE(frmProgress->lbSubOperation->text(), text);
    }

    void simpleProgressBar()
    {
        // Both captions of a freshly shown window read "...", and Reset later restores only the
        // subtitle to that, keeping the title.
        TfrmSimpleProgress::ShowShared();
        TfrmSimpleProgress *w = frmSimpleProgress;
        QCOMPARE(w->windowTitle(), QStringLiteral("Progresso da Operação"));
        QCOMPARE(w->lbTitle->text(), QStringLiteral("..."));
        QCOMPARE(w->lbSubTitle->text(), QStringLiteral("..."));
        w->SetTitle(QStringLiteral("Aguarde... Importando os animais."));
        w->SetMax(3);
        w->SetSubTitle(QStringLiteral("1/3"));
        w->StepIt();
        w->StepIt();
        QCOMPARE(w->pbOperation->value(), 2);
        w->SetMax(10); // the position stays
        QCOMPARE(w->pbOperation->value(), 2);
        QCOMPARE(w->pbOperation->maximum(), 10);
        w->SetPosition(7);
        QCOMPARE(w->pbOperation->value(), 7);
        w->Reset();
        QCOMPARE(w->pbOperation->value(), 0);
        QCOMPARE(w->lbSubTitle->text(), QStringLiteral("..."));
        QCOMPARE(w->lbTitle->text(), QStringLiteral("Aguarde... Importando os animais."));
    }

    void twoBarProgress()
    {
        TfrmProgress::ShowShared();
        TfrmProgress *w = frmProgress;
        QCOMPARE(w->windowTitle(), QStringLiteral("Progresso da Operação"));
        w->SetOperationMax(5);
        w->StepOperation();
        w->StepOperation();
        // Raising the maximum from 5 to 8 keeps the two steps taken, unlike SetSubOperationMax
        // below.
        w->SetOperationMax(8);
        QCOMPARE(w->pbOperation->value(), 2);
        QCOMPARE(w->pbOperation->minimum(), 0);
        QCOMPARE(w->pbOperation->maximum(), 8);

        w->SetSubOperationMax(4);
        w->StepSubOperation();
        w->StepSubOperation();
        w->StepSubOperation();
        QCOMPARE(w->pbSubOperation->value(), 3);
        w->SetSubOperationMax(4); // always starts empty
        QCOMPARE(w->pbSubOperation->value(), 0);
        w->SetSubOperationPosition(2);
        w->SetSubOperationCaption(QStringLiteral("2/4"));
        w->ResetSubOperation();
        QCOMPARE(w->pbSubOperation->value(), 0);
        QCOMPARE(w->lbSubOperation->text(), QStringLiteral("..."));
        w->SetOperationPosition(6);
        QCOMPARE(w->pbOperation->value(), 6);
        QVERIFY(w->pbOperation->isTextVisible());
        // With maximum 8, position 6 is 6/8 of the bar, shown as 75%.
        QCOMPARE(w->pbOperation->text(), QStringLiteral("75%"));
    }

    // The user cannot close a progress window, it stays on top and does not block other windows.
    void windowCannotBeClosedByUser()
    {
        TfrmProgress::ShowShared();
        TfrmProgress *w = frmProgress;
        QVERIFY(w->isVisible());
        QVERIFY(!w->isModal());
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!w->parent());
        // Neither Esc nor a direct close() dismisses the window: close() reports the refusal by
        // returning false, and the shared pointer still holds the same window.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(frmProgress.data(), w);
    }

    // Nested operations share the outer window; the first to end removes it.
    void nestedOperationsShareOneWindow()
    {
        {
            // A scope shows the shared simple window on entry. When the inner scope ends the
            // window is already freed, while the outer operation is still running, so later
            // updates in the outer operation find a null pointer.
            TSimpleProgressScope outer;
            QVERIFY(frmSimpleProgress);
            TfrmSimpleProgress *first = frmSimpleProgress;
            first->SetTitle(QStringLiteral("externa"));
            {
                TSimpleProgressScope inner;
                QCOMPARE(frmSimpleProgress.data(), first);
                QCOMPARE(frmSimpleProgress->lbTitle->text(), QStringLiteral("externa"));
            }
            QVERIFY(!frmSimpleProgress);
            if (frmSimpleProgress) // what callers do before every update
                frmSimpleProgress->StepIt();
        }
        // The outer scope ending after the window is gone must not bring it back.
        QVERIFY(!frmSimpleProgress);
        {
            TTwoBarProgressScope outer;
            TfrmProgress *first = frmProgress;
            QVERIFY(first);
            {
                TTwoBarProgressScope inner;
                QCOMPARE(frmProgress.data(), first);
            }
            QVERIFY(!frmProgress);
        }
        QVERIFY(!frmProgress);
    }

    // Stepping lets queued events run, so the program stays responsive in a long loop.
    void stepRunsTheEventLoop()
    {
        TfrmSimpleProgress::ShowShared();
        TfrmProgress::ShowShared();
        int delivered = 0;
        // A zero-interval timer fires only when the event loop runs, so the counter rising right
        // after each step shows that the step itself processed pending events.
        QTimer::singleShot(0, this, [&] { ++delivered; });
        frmSimpleProgress->StepIt();
        QCOMPARE(delivered, 1);
        QTimer::singleShot(0, this, [&] { ++delivered; });
        frmProgress->StepSubOperation();
        QCOMPARE(delivered, 2);
        QTimer::singleShot(0, this, [&] { ++delivered; });
        frmProgress->StepOperation();
        QCOMPARE(delivered, 3);
    }

    // While a long operation runs its window takes no input; afterwards it does again.
    void busyWindowTakesNoInput()
    {
        // TBusyWindow is handed the button, yet the whole form ends up disabled, so it acts on the
        // window that holds the widget.
        Form form;
        auto *button = new QPushButton(QStringLiteral("Executar"), &form);
        (new QVBoxLayout(&form))->addWidget(button);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QSignalSpy clicks(button, &QPushButton::clicked);
        {
            TBusyWindow busy(button);
            TSimpleProgressScope progress;
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::keyClick(button, Qt::Key_Space);
            // Mouse, Space and Esc all meet a disabled form, so none clicks the button or closes
            // the form, even when StepIt processes events.
            QTest::keyClick(&form, Qt::Key_Escape);
            frmSimpleProgress->StepIt();
            QCOMPARE(clicks.count(), 0);
            QVERIFY(form.isVisible());
            QVERIFY(!form.isEnabled());
        }
        // Leaving the scope enables the form again, and the same click now reaches the button.
        QVERIFY(form.isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);

        // A window that was already disabled stays so.
        form.setEnabled(false);
        {
            // The scope restores the enabled state it found rather than always enabling.
            TBusyWindow busy(&form);
        }
        QVERIFY(!form.isEnabled());
    }
    // While a shared progress window is shown no window takes a click or a key (an
    // opening, import or export runs the event loop inside its unit), but a question
    // the operation asks meanwhile can be answered; afterwards input flows again.
    void progressTakesNoInputButItsQuestions_data()
    {
        QTest::addColumn<bool>("duasBarras");
        QTest::newRow("one bar") << false;
        QTest::newRow("two bars") << true;
    }
    void progressTakesNoInputButItsQuestions()
    {
        QFETCH(bool, duasBarras);
        Form form;
        auto *button = new QPushButton(QStringLiteral("DG1"), &form);
        (new QVBoxLayout(&form))->addWidget(button);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QSignalSpy clicks(button, &QPushButton::clicked);
        // Only one window is shown per row, yet both are freed below so either row ends with no
        // shared window.
        if (duasBarras)
            TfrmProgress::ShowShared();
        else
            TfrmSimpleProgress::ShowShared();
        // Queued while the operation runs, delivered when it steps.
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        // The press and release are posted rather than sent, so they wait in the queue as input
        // does during a long operation. processEvents below then delivers them while the progress
        // window is up.
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QTest::keyClick(button, Qt::Key_Space);
        QCoreApplication::processEvents();
        QCOMPARE(clicks.count(), 0);

        // An application-modal dialog opened during the operation, as a question would be, still
        // takes its click.
        QDialog pergunta;
        auto *sim = new QPushButton(QStringLiteral("Sim"), &pergunta);
        (new QVBoxLayout(&pergunta))->addWidget(sim);
        pergunta.setWindowModality(Qt::ApplicationModal);
        pergunta.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pergunta));
        QSignalSpy respostas(sim, &QPushButton::clicked);
        QTest::mouseClick(sim, Qt::LeftButton);
        QCOMPARE(respostas.count(), 1);
        pergunta.hide();
        // With the question hidden but the progress window still shown, the form's button stays
        // blocked.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);

        TfrmProgress::FreeShared();
        TfrmSimpleProgress::FreeShared();
        // Only after both shared windows are freed does a click reach the button again.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }
};

QTEST_MAIN(tst_Progress)
#include "tst_Progress.moc"
