/*
 * A Qt Test suite for the platform's edit boxes and its number and text helpers. It first checks
 * FormatFloat and ParseDecimal against table rows. It then drives CurrencyEdit, DateEdit,
 * TimeEdit, UpperEdit, DigitsEdit and DbEdit with real key events and focus changes inside a shown
 * Harness window, because much of the expected behaviour appears only when a box gains or loses
 * focus. failureOf turns a thrown Exception into its message, so expected error texts can be
 * checked with QCOMPARE. Each X_data slot adds columns that slot X reads back by name with QFETCH,
 * so the names and types must match on both sides.
 */
#include "platform/Caracteres.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbEdit.h"
#include "platform/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <limits>

namespace {
// Runs call and returns the Message() of any Exception it throws. Exceptions of other types are
// not caught here, so they propagate and fail the test.
QString failureOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &e) {
        return e.Message();
    }
    // No expected message equals this marker, so a call that should have thrown but did not shows
    // up as a visible mismatch rather than as an empty string.
    return QStringLiteral("<no failure>");
}
} // namespace

// A shown window with the edit under test and a second box to take the focus.
class Harness
{
public:
    // Reparents edit into window, so the window deletes it when the Harness goes out of scope.
    // This is why callers pass a heap-allocated edit that has no parent.
    explicit Harness(QLineEdit *edit)
    {
        auto *layout = new QVBoxLayout(&window);
        edit->setParent(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        // The window is shown and made active because only widgets in an active window can take
        // focus. Callers still wait with QTRY_VERIFY, since focus arrives through the event loop.
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
    }
    // A value member, destroyed with the Harness, and it takes edit and other with it as its
    // children.
    QWidget window;
    // The second box. Tests move focus here to make the edit under test lose focus.
    QLineEdit *other;
};

// Each private slot is one test function that QTEST_MAIN runs, and a slot named X_data supplies
// the rows for slot X.
class tst_Edits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows set the convention. A ',' in the format means grouping and is written as '.'. A '.'
    // in the format is the decimal point and is written as ','. Digits shown as '#' are optional
    // and digits shown as '0' are always written. For example, "negative zero" rounds -0.001 to
    // 0,00 with no sign, and "carry" rounds 99.999 up through the integer part to 100,00.
    void formatFloat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouped") << "###,##0.00" << 1234567.891 << "1.234.567,89";
        QTest::newRow("small") << "###,##0.00" << 0.5 << "0,50";
        QTest::newRow("negative") << "###,##0.00" << -1234.5 << "-1.234,50";
        QTest::newRow("negative zero") << "###,##0.00" << -0.001 << "0,00";
        QTest::newRow("ungrouped") << "##0.00" << 1234.5 << "1234,50";
        QTest::newRow("optional decimals") << "0.##" << 2.5 << "2,5";
        // Expects 2,68 even though the double nearest to 2.675 lies just below it.
        QTest::newRow("rounding") << "0.00" << 2.675 << "2,68";
        // With no decimal places, 9999.6 rounds to 10000 and gains a group separator, giving
        // "10.000".
        QTest::newRow("no decimals") << "#,##0" << 9999.6 << "10.000";
        QTest::newRow("text around") << "0.0 kg" << 3.0 << "3,0 kg";
        QTest::newRow("carry") << "0.00" << 99.999 << "100,00";
        QTest::newRow("tiny") << "0.00" << 0.004 << "0,00";
        // 1.5e15 has 16 digits, so this row checks that grouping still works far beyond the 32-bit
        // range.
        QTest::newRow("large") << "#,##0" << 1.5e15 << "1.500.000.000.000.000";
    }
    void formatFloat()
    {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatFloat(format, value), expected);
    }

    // Reads ',' as the decimal mark and '.' as grouping. However, the rows expect "1.234" to read
    // as one thousand two hundred thirty-four and "1.5" as one and a half, so a lone point is read
    // as grouping or as decimal depending on the digits that follow it.
    void parseDecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("ok");
        QTest::newRow("comma") << "12,5" << 12.5 << true;
        QTest::newRow("grouped") << "1.234,50" << 1234.5 << true;
        QTest::newRow("thousand without comma") << "1.234" << 1234.0 << true;
        QTest::newRow("point as decimal") << "1.5" << 1.5 << true;
        QTest::newRow("negative") << "-0,25" << -0.25 << true;
        // Empty text and non-numeric text both give 0.0 with ok set to false.
        QTest::newRow("empty") << "" << 0.0 << false;
        QTest::newRow("text") << "abc" << 0.0 << false;
    }
    void parseDecimal()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, ok);
        // good starts as the opposite of the expected flag, so the check proves that ParseDecimal
        // wrote it rather than leaving it unchanged.
        bool good = !ok;
        QCOMPARE(ParseDecimal(text, &good), value);
        QCOMPARE(good, ok);
    }

    // The columns are the keys typed, the text while the box has focus, Value(), and the text
    // after focus leaves. In "one comma only", the first '.' becomes ',', the second '.' is
    // dropped, and the 3 still goes in, giving "1,23". In "decimals limited", the format "##0.00"
    // stops the input at two places, giving "3,14".
    void currencyTyping_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whileTyping");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("point becomes comma") << "###,##0.00" << "12.5" << "12,5" << 12.5 << "12,50";
        QTest::newRow("thousands shown after") << "###,##0.00" << "1234.5" << "1234,5" << 1234.5 << "1.234,50";
        QTest::newRow("one comma only") << "###,##0.00" << "1.2.3" << "1,23" << 1.23 << "1,23";
        QTest::newRow("decimals limited") << "##0.00" << "3,14159" << "3,14" << 3.14 << "3,14";
        QTest::newRow("letters refused") << "###,##0.00" << "a7b" << "7" << 7.0 << "7,00";
        QTest::newRow("negative") << "###,##0.00" << "-0.5" << "-0,5" << -0.5 << "-0,50";
        // The format "#,##0" has no decimal places, so the typed point is dropped and "12.5"
        // becomes the whole number 125.
        QTest::newRow("whole numbers") << "#,##0" << "12.5" << "125" << 125.0 << "125";
        QTest::newRow("nothing typed") << "###,##0.00" << "" << "" << 0.0 << "";
    }
    // The steps are: type while the box has focus and check the plain text and Value(); move focus
    // away and check the formatted text; then focus the box again.
    void currencyTyping()
    {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QString, whileTyping);
        QFETCH(double, value);
        QFETCH(QString, shown);
        auto *edit = new CurrencyEdit;
        edit->SetDisplayFormat(format);
        Harness h(edit);
        // Waits because focus reaches the edit through the event loop after the window is shown.
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), whileTyping);
        QCOMPARE(edit->Value(), value);
        h.other->setFocus();
        QTRY_VERIFY(!edit->hasFocus());
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->Value(), value);
        edit->setFocus(); // editing again starts from the plain number
        QTRY_VERIFY(edit->hasFocus());
        // The expected text is the format with its grouping commas removed, applied to value. For
        // "###,##0.00" and 1234.5 this is "##0.00", which gives "1234,50" rather than the typed
        // "1234,5". A box where nothing was typed stays empty.
        QCOMPARE(edit->text(), whileTyping.isEmpty() ? QString() : QString(FormatFloat(QString(format).remove(','), value)));
    }

    // With no format set, SetValue shows "1.234,50", so a grouped two-decimal default is in
    // effect. Setting a new format reformats the current value at once, and clear() reads as empty
    // with a Value() of 0.
    void currencySetValue()
    {
        CurrencyEdit edit;
        edit.SetValue(1234.5);
        QCOMPARE(edit.text(), QStringLiteral("1.234,50"));
        QCOMPARE(edit.Value(), 1234.5);
        edit.SetDisplayFormat(QStringLiteral("##0.0"));
        QCOMPARE(edit.text(), QStringLiteral("1234,5"));
        edit.clear();
        QVERIFY(edit.IsEmpty());
        QCOMPARE(edit.Value(), 0.0);
    }

    // Typed digits fill a dd/mm/yyyy mask starting from the day. An empty refused column means
    // Problem() must return an empty string.
    void dateEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("date");    // what Date() reads; empty: no date
        QTest::addColumn<QString>("refused"); // what reading it says instead
        // Every refusal message is "Data inválida: " plus the box text, followed by this shared
        // tail.
        const QString why = QStringLiteral(".\rInforme uma data que exista, com dia, mês e ano (dd/mm/aaaa).");
        QTest::newRow("full date") << "05032024" << false << "2024-03-05" << "";
        QTest::newRow("nothing") << "" << true << "" << "";
        // Positions that were not filled appear as '_' in the message, so a half-typed date counts
        // as neither empty nor valid.
        QTest::newRow("half typed") << "0503" << false << "" << "Data inválida: 05/03/____" + why;
        QTest::newRow("no such day") << "31022025" << false << "" << "Data inválida: 31/02/2025" + why;
        QTest::newRow("no such month") << "01132025" << false << "" << "Data inválida: 01/13/2025" + why;
        // Before 31/12/1899 a date reads as none.
        QTest::newRow("too early") << "01011800" << false << "" << "Data inválida: 01/01/1800" + why;
    }
    // For refused rows, reading Date() throws. Focus is moved to the other box first, so the test
    // can check that the read puts focus back on the date box.
    void dateEdit()
    {
        QFETCH(QString, typed);
        QFETCH(bool, empty);
        QFETCH(QString, date);
        QFETCH(QString, refused);
        auto *edit = new DateEdit;
        Harness h(edit);
        QTRY_VERIFY(edit->hasFocus());
        // The cursor is placed at 0 so the typed digits start in the day field of the mask.
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->IsEmpty(), empty);
        QCOMPARE(edit->IsValid(), !date.isEmpty());
        QCOMPARE(edit->Problem(), refused);
        if (refused.isEmpty()) {
            QCOMPARE(edit->Date().IsEmpty(), date.isEmpty());
            if (!date.isEmpty())
                QCOMPARE(edit->Date().Format(QStringLiteral("yyyy-MM-dd")), date);
        } else {
            h.other->setFocus();
            QCOMPARE(failureOf([&] { edit->Date(); }), refused);
            QVERIFY(edit->hasFocus()); // put back where it was typed
        }
        // Wiping the box leaves the empty mask, which is no date.
        edit->selectAll();
        // Delete on a full selection blanks the mask positions but keeps the separators, which is
        // why the trimmed display text is "/  /".
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->displayText().trimmed(), QStringLiteral("/  /"));
        QVERIFY(edit->IsEmpty());
        QVERIFY(edit->Date().IsEmpty());
    }

    // Leaving a box that holds no real date or time is refused on the spot, once; a
    // click on a button whose handler reads the box gives that one message too.
    void impossibleValueRefusedWhereTyped_data()
    {
        // Four rows: a date or a time, and the box left either by Tab or by clicking a button that
        // reads it.
        QTest::addColumn<bool>("time");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<QString>("message");
        const QString date = QStringLiteral("Data inválida: 31/02/2025.\rInforme uma data que exista, com dia, mês e ano (dd/mm/aaaa).");
        const QString time = QStringLiteral("Hora inválida: 25:99.\rInforme uma hora que exista, com horas e minutos (hh:mm, de 00:00 a 23:59).");
        QTest::newRow("date, tab") << false << "31022025" << false << date;
        QTest::newRow("date, button") << false << "31022025" << true << date;
        QTest::newRow("time, tab") << true << "2599" << false << time;
        QTest::newRow("time, button") << true << "2599" << true << time;
    }
    void impossibleValueRefusedWhereTyped()
    {
        QFETCH(bool, time);
        QFETCH(QString, typed);
        QFETCH(bool, byButton);
        QFETCH(QString, message);
        // Collects every dialog shown during the test, which is read back through texts(), shown
        // and last().
        DialogScript dialogs;
        // The static_cast gives both arms of the conditional the same type. Both edit types must
        // derive from MaskedValueEdit, and through it from QLineEdit, for Harness to accept them.
        MaskedValueEdit *edit = time ? static_cast<MaskedValueEdit *>(new TimeEdit) : new DateEdit;
        Harness h(edit);
        auto *gravar = new QPushButton(QStringLiteral("Gravar"), &h.window);
        h.window.layout()->addWidget(gravar);
        int gravados = 0;
        // A save as the windows write it: an empty box would be "not informed".
        ConnectGuarded(gravar, &QPushButton::clicked, &h.window, [&](bool) {
            // For a date, "informado" comes from Date(), which throws on an impossible date.
            // Because exactly one dialog is expected, the refusal must replace, not precede, the
            // "É necessário informar a data." error.
            const bool informado = time ? static_cast<TimeEdit *>(edit)->IsValid()
                                        : !static_cast<DateEdit *>(edit)->Date().IsEmpty();
            if (!informado)
                Dialogs::Error(QStringLiteral("É necessário informar a data."));
            else
                ++gravados;
        });
        QTRY_VERIFY(edit->hasFocus());
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, typed);
        if (byButton)
            QTest::mouseClick(gravar, Qt::LeftButton);
        else
            QTest::keyClick(edit, Qt::Key_Tab);
        // QTRY_COMPARE keeps polling because the refusal dialog is shown through the event loop.
        QTRY_COMPARE(dialogs.texts(), QStringList{message});
        QTRY_VERIFY(edit->hasFocus());
        // Flushing pending events first means a second, repeated message would already be counted
        // in shown.
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        // The handler never reached the save branch for the impossible value.
        QCOMPARE(gravados, 0);

        // Put right, it goes through.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, time ? QStringLiteral("2359") : QStringLiteral("28022025"));
        QTest::mouseClick(gravar, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(gravados, 1);
    }

    // SetDate is given an encoded date plus a fractional part. Both the display and Date() drop
    // that fraction. A default TDateTime empties the date box.
    void dateAndTimeValues()
    {
        DateEdit d;
        d.SetDate(TDateTime::EncodeDate(2026, 10, 14) + 0.75);
        QCOMPARE(d.displayText(), QStringLiteral("14/10/2026"));
        QCOMPARE(d.Date(), TDateTime::EncodeDate(2026, 10, 14));
        d.SetDate(TDateTime());
        QVERIFY(d.IsEmpty());
        QCOMPARE(d.displayText().trimmed(), QStringLiteral("/  /"));

        TimeEdit t;
        QVERIFY(t.IsEmpty());
        // SetTime keeps only the time part: Time() equals EncodeTime(8, 5, 0), with the 2026 date
        // gone.
        t.SetTime(TDateTime::EncodeDate(2026, 1, 1) + TDateTime::EncodeTime(8, 5, 0).Value);
        QCOMPARE(t.displayText(), QStringLiteral("08:05"));
        QCOMPARE(t.Time(), TDateTime::EncodeTime(8, 5, 0));
        t.setText(QStringLiteral("25:10"));
        // On a filled but impossible time, IsValid() throws rather than returning false, and
        // Time() throws the same text that Problem() returns.
        QCOMPARE(failureOf([&] { t.IsValid(); }), QStringLiteral("Hora inválida: 25:10.\rInforme uma hora que exista, com horas e minutos (hh:mm, de 00:00 a 23:59)."));
        QCOMPARE(failureOf([&] { t.Time(); }), t.Problem());
        t.clear();
        // After clear() the box is empty, and IsValid() returns false without throwing.
        QVERIFY(!t.IsValid());
        QVERIFY(t.Time().IsEmpty());
        t.SetTime(TDateTime());
        QVERIFY(!t.IsEmpty()); // midnight is a time
        QCOMPARE(t.displayText(), QStringLiteral("00:00"));
    }

    // maxLength 12 is reached exactly by "NELORE " (7), "ÇÁ" (2) and " 12" (3), so the " extra"
    // that follows is refused.
    void upperAndDigits()
    {
        auto *upper = new UpperEdit;
        upper->setMaxLength(12);
        Harness h(upper);
        QTRY_VERIFY(upper->hasFocus());
        QTest::keyClicks(upper, QStringLiteral("nelore "));
        // The accented letters arrive as key events that carry only text with Qt::Key_unknown, and
        // they are still converted to upper case.
        for (const QString &accented : {QStringLiteral("ç"), QStringLiteral("á")}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, accented);
            QApplication::sendEvent(upper, &press);
        }
        QTest::keyClicks(upper, QStringLiteral(" 12 extra"));
        QCOMPARE(upper->text(), QStringLiteral("NELORE ÇÁ 12"));

        // DigitsEdit drops non-digits both when typed and when inserted as a paste. Value() reads
        // the remaining digits as a qint64.
        auto *digits = new DigitsEdit(&h.window);
        h.window.layout()->addWidget(digits);
        digits->setFocus();
        QTRY_VERIFY(digits->hasFocus());
        QTest::keyClicks(digits, QStringLiteral("a1b2-3 4"));
        QCOMPARE(digits->text(), QStringLiteral("1234"));
        QCOMPARE(digits->Value(), qint64(1234));
        digits->clear();
        digits->insert(QStringLiteral("(55) 9-87")); // pasted
        QCOMPARE(digits->text(), QStringLiteral("55987"));
    }

    // A digits box read for a 32-bit column: a number past the column's range is
    // refused in the box, named, never wrapped (3000000000 is not -1294967296).
    void digitsForA32BitColumn_data()
    {
        // 2147483647 is the qint32 maximum and is accepted. The error names the label passed to
        // Inteiro and writes the maximum grouped with points.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QString() << 0 << QString();
        QTest::newRow("largest") << QStringLiteral("2147483647") << std::numeric_limits<qint32>::max() << QString();
        QTest::newRow("one past") << QStringLiteral("2147483648") << 0
                                  << QStringLiteral("* O valor de \"Qtd\" é grande demais: o máximo é 2.147.483.647.");
        QTest::newRow("wraps to negative") << QStringLiteral("3000000000") << 0
                                           << QStringLiteral("* O valor de \"Qtd\" é grande demais: o máximo é 2.147.483.647.");
        // Twenty digits exceed even the 64-bit range, yet the same range message is still
        // expected.
        QTest::newRow("past 64 bits") << QStringLiteral("99999999999999999999") << 0
                                      << QStringLiteral("* O valor de \"Qtd\" é grande demais: o máximo é 2.147.483.647.");
    }
    void digitsForA32BitColumn()
    {
        QFETCH(QString, typed);
        QFETCH(qint32, value);
        QFETCH(QString, error);
        auto *digits = new DigitsEdit;
        Harness h(digits);
        // Focus is moved off the box before the read, so the later focus check shows that the
        // failed Inteiro moved focus back to it.
        h.other->setFocus();
        QTRY_VERIFY(h.other->hasFocus());
        digits->setText(typed);
        // lido is preset to -1, so the success rows prove that Inteiro assigned it.
        qint32 lido = -1;
        QCOMPARE(failureOf([&] { lido = digits->Inteiro(QStringLiteral("Qtd")); }),
                 error.isEmpty() ? QStringLiteral("<no failure>") : error);
        if (error.isEmpty()) {
            QCOMPARE(lido, value);
        } else {
            // The box with the number takes the focus, so the user mends it there.
            QTRY_VERIFY(digits->hasFocus());
            // The refused text stays in the box as typed, neither cleared nor clamped.
            QCOMPARE(digits->text(), typed);
        }
    }

    // A box given a stored text longer than itself shows the start of it; saving
    // the untouched box keeps the stored text whole. What was typed is trimmed and
    // never longer than the box, cut between characters.
    void textoDaCaixa_data()
    {
        // The columns are: guardado, the stored text; largura, the maxLength; digitar, whether the
        // box is cleared and inserted into; digitado, the inserted text; and esperado, the
        // expected TextoDaCaixa result.
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<int>("largura");
        QTest::addColumn<bool>("digitar");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("esperado");
        const QString longo = QStringLiteral("CHIP-DO-SERVIDOR-ÇÃO-22");
        // longo is 23 units and the box holds 20. Left untouched, the box still yields all 23
        // stored characters.
        QTest::newRow("stored longer, untouched") << longo << 20 << false << QString() << longo;
        QTest::newRow("stored shorter, untouched") << QStringLiteral("A1") << 20 << false << QString() << "A1";
        // Typed text is trimmed, so " NOVO " becomes "NOVO".
        QTest::newRow("typed over a long one") << longo << 20 << true << QStringLiteral(" NOVO ") << "NOVO";
        // Clearing counts as editing, so an erased box yields an empty text rather than the stored
        // one.
        QTest::newRow("long one erased") << longo << 20 << true << QString() << QString();
        QTest::newRow("nothing stored, typed") << QString() << 20 << true << QStringLiteral("B2 ") << "B2";
        // Pasted past the box: the box keeps half of the emoji, the text does not.
        QTest::newRow("pasted past the box") << QString() << 3 << true << QStringLiteral("ab\U0001F600cd")
                                             << QStringLiteral("ab");
        // The box cuts a stored text between the halves of an emoji; untouched, the text stays whole.
        const QString comEmoji = QStringLiteral("AB\U0001F600CD");
        // comEmoji is six UTF-16 units. A width of 3 falls between the emoji's two halves and a
        // width of 4 keeps the emoji whole, yet untouched both return the stored text.
        QTest::newRow("stored emoji across the limit, untouched") << comEmoji << 3 << false << QString() << comEmoji;
        QTest::newRow("stored emoji within the limit, untouched") << comEmoji << 4 << false << QString() << comEmoji;
        // "ab" plus the emoji is exactly four units, so it fits a width of 4.
        QTest::newRow("emoji fits whole") << QString() << 4 << true << QStringLiteral("ab\U0001F600")
                                          << QStringLiteral("ab\U0001F600");
        // A width of 1 can hold only half of the pair, so nothing usable is left.
        QTest::newRow("emoji alone, one unit left") << QString() << 1 << true << QStringLiteral("\U0001F600")
                                                    << QString();
    }
    void textoDaCaixa()
    {
        QFETCH(QString, guardado);
        QFETCH(int, largura);
        QFETCH(bool, digitar);
        QFETCH(QString, digitado);
        QFETCH(QString, esperado);
        QLineEdit caixa;
        caixa.setMaxLength(largura);
        caixa.setText(guardado);
        if (digitar) {
            // The box is cleared before insert, so the inserted text replaces the stored text
            // instead of being added after it.
            caixa.clear();
            caixa.insert(digitado);
        }
        QCOMPARE(TextoDaCaixa(&caixa, guardado), esperado);
    }

    // An upper-case box shows a stored lower-case text in capitals: untouched, it is
    // still the stored text; typed over, it is what was typed.
    void textoDaCaixaMaiuscula()
    {
        // setText on an UpperEdit shows capitals, but reading the untouched box returns the
        // mixed-case stored text. After clearing and typing, the reading is the upper-case typed
        // text.
        const QString guardado = QStringLiteral("Mimosa dAvila");
        UpperEdit caixa;
        caixa.setMaxLength(20);
        caixa.setText(guardado);
        QCOMPARE(caixa.text(), QStringLiteral("MIMOSA DAVILA"));
        QCOMPARE(TextoDaCaixa(&caixa, guardado), guardado);
        caixa.clear();
        QTest::keyClicks(&caixa, QStringLiteral("mimosa 2"));
        QCOMPARE(TextoDaCaixa(&caixa, guardado), QStringLiteral("MIMOSA 2"));
    }

    // The first n units of a text never end or start inside a character; a half
    // left by someone else is dropped (boxes) or marked U+FFFD (stored texts).
    void textoPorCaractere_data()
    {
        // Each row checks three helpers at once: LeftChars(texto, n), SemMeiosCaracteres and
        // MeiosCaracteresSubstituidos. alto and baixo are the emoji's first and second UTF-16
        // units taken alone.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("esquerda");
        QTest::addColumn<QString>("semMeios");
        QTest::addColumn<QString>("substituidos");
        const QString e = QStringLiteral("\U0001F600");
        const QString alto = QString(e.at(0));
        const QString baixo = QString(e.at(1));
        const QString r = QString(QChar::ReplacementCharacter);
        const QString ab = QStringLiteral("ab");
        QTest::newRow("plain") << QStringLiteral("Ação") << 3 << QStringLiteral("Açã") << QStringLiteral("Ação")
                               << QStringLiteral("Ação");
        // n = 3 lands between the halves of the pair after "ab", so LeftChars stops at two units.
        QTest::newRow("pair across the cut") << ab + e << 3 << ab << ab + e << ab + e;
        QTest::newRow("pair before the cut") << ab + e + u'c' << 4 << ab + e << ab + e + u'c' << ab + e + u'c';
        QTest::newRow("only a pair, cut at 1") << e << 1 << QString() << e << e;
        QTest::newRow("cut at 0") << e << 0 << QString() << e << e;
        // With two pairs and n = 3, the third unit is the first half of the second pair, so only
        // the first pair is kept.
        QTest::newRow("two pairs") << e + e << 3 << e << e + e << e + e;
        // n is larger than the text, so LeftChars keeps the lone half. The other two helpers drop
        // it or replace it with U+FFFD.
        QTest::newRow("high half at the end") << ab + alto << 9 << ab + alto << ab << ab + r;
        QTest::newRow("low half at the start") << baixo + ab << 9 << baixo + ab << ab << r + ab;
        // A second unit followed by a first unit is not a pair, so each half is lone and is
        // replaced separately.
        QTest::newRow("halves swapped") << baixo + alto + ab << 9 << baixo + alto + ab << ab << r + r + ab;
        QTest::newRow("half, then a pair") << alto + ab + e << 9 << alto + ab + e << ab + e << r + ab + e;
    }
    void textoPorCaractere()
    {
        QFETCH(QString, texto);
        QFETCH(int, n);
        QFETCH(QString, esquerda);
        QFETCH(QString, semMeios);
        QFETCH(QString, substituidos);
        QCOMPARE(LeftChars(texto, n), esquerda);
        QCOMPARE(SemMeiosCaracteres(texto), semMeios);
        QCOMPARE(MeiosCaracteresSubstituidos(texto), substituidos);
    }

    // A box of a window refuses a character that does not fit whole, typed or pasted,
    // and keeps one that fits; the cursor stays where the typing goes on.
    void caixaNaoCortaCaractere()
    {
        // Unlike the plain QLineEdit in textoDaCaixa, which keeps half an emoji when a paste runs
        // past its limit, these boxes sit in a Form and are expected to refuse the whole
        // character.
        Form janela;
        auto *layout = new QVBoxLayout(&janela);
        auto *caixa = new QLineEdit(&janela);
        auto *maiusculas = new UpperEdit(&janela);
        layout->addWidget(caixa);
        layout->addWidget(maiusculas);
        caixa->setMaxLength(4);
        maiusculas->setMaxLength(3);
        janela.show();
        QApplication::setActiveWindow(&janela);
        caixa->setFocus();
        QTRY_VERIFY(caixa->hasFocus());
        const QString e = QStringLiteral("\U0001F600");
        // Sends the emoji as a single key event, so both halves arrive together as one typed
        // character.
        auto digitar = [](QWidget *w, const QString &t) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, t);
            QApplication::sendEvent(w, &press);
        };
        QTest::keyClicks(caixa, QStringLiteral("abc"));
        // "abc" leaves one of the four units free, and the emoji needs two.
        digitar(caixa, e); // one unit left: refused whole
        QCOMPARE(caixa->text(), QStringLiteral("abc"));
        QTest::keyClick(caixa, Qt::Key_Backspace);
        digitar(caixa, e); // two units left: it fits
        QCOMPARE(caixa->text(), QStringLiteral("ab") + e);
        caixa->clear();
        // "xyz" uses three units. The emoji would run past the fourth, so it and the 'w' after it
        // are dropped. The cursor stays after 'z' and the box counts as modified.
        caixa->insert(QStringLiteral("xyz") + e + u'w'); // pasted
        QCOMPARE(caixa->text(), QStringLiteral("xyz"));
        QCOMPARE(caixa->cursorPosition(), 3);
        QVERIFY(caixa->isModified());
        // Set by a window: a stored text cut at the limit shows whole characters only.
        caixa->setText(QStringLiteral("abc") + e);
        QCOMPARE(caixa->text(), QStringLiteral("abc"));
        // The box shows only "abc", but TextoDaCaixa on the untouched box still returns the whole
        // stored text.
        QCOMPARE(TextoDaCaixa(caixa, QStringLiteral("abc") + e), QStringLiteral("abc") + e);

        maiusculas->setFocus();
        QTRY_VERIFY(maiusculas->hasFocus());
        QTest::keyClicks(maiusculas, QStringLiteral("ab"));
        digitar(maiusculas, e);
        // "AB" leaves one free unit of three, so the UpperEdit also refuses the emoji.
        QCOMPARE(maiusculas->text(), QStringLiteral("AB"));
    }

    // A DbEdit bound to a data-set field shows nothing until Open(), and then shows the current
    // row through the field's OnGetText handler. For example, '5' shows as "5" and '0' shows as
    // "-". It empties again on Close() and is read-only.
    void dbEditFollowsTheRow()
    {
        FreshDatabase db;
        db.exec(QStringLiteral("CREATE TABLE r(id INTEGER, qtd TEXT); INSERT INTO r VALUES(1, '5'), (2, '0');"));
        // ORDER BY id makes Next() step from row 1 to row 2 in a fixed order.
        SqlDataSet ds(QStringLiteral("SELECT * FROM r ORDER BY id"));
        ds.SetOnGetText(QStringLiteral("qtd"), &SqlDataSet::CountOrDash);
        DbEdit edit;
        edit.SetDataField(&ds, QStringLiteral("qtd"));
        QCOMPARE(edit.text(), QString());
        ds.Open();
        QCOMPARE(edit.text(), QStringLiteral("5"));
        ds.Next();
        QCOMPARE(edit.text(), QStringLiteral("-"));
        ds.Close();
        QCOMPARE(edit.text(), QString());
        QVERIFY(edit.isReadOnly());
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs every test slot. The moc
// include supplies the Q_OBJECT code for this class, which is declared in a .cpp file.
QTEST_MAIN(tst_Edits)
#include "tst_Edits.moc"
