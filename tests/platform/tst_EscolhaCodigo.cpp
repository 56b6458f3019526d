/*
 * Checks how EscolhaCodigo shows a stored code in a combo box, a RadioGroup and a check box, and
 * what code each one gives back. Each test shows a stored value with MostrarCodigo or ShowCode and
 * reads it back with CodigoEscolhido, CodigoInteiro or Code. It then lets the user choose by key
 * or click and moves focus away. A value that no item names is held as an extra entry, button or
 * third state while the widget has focus, and it is returned unchanged. Once the user has chosen
 * something else and left the widget, that held value is gone.
 */
#include "platform/EscolhaCodigo.h"
#include "platform/RadioGroup.h"
#include "support/EscolhaMostrada.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace EscolhaCodigo;

// The fixed lists as the windows make them: "0 - ..." items coded by position, a
// status list whose items stand for 1, 2, 3, 0, and text codes with another spelling.
class tst_EscolhaCodigo : public QObject
{
    Q_OBJECT

    enum Lista { PorPosicao, Status, Texto };

    // Builds one of three lists. Codes follow item position unless DefinirCodigos or
    // DefinirApelido set them, so each data row's stored value is matched against the codes set up
    // here.
    static void preparar(QComboBox *cb, Lista lista)
    {
        switch (lista) {
        case PorPosicao:
            cb->addItems({QStringLiteral("0 - Não Avaliado"), QStringLiteral("1 - Sim"), QStringLiteral("2 - Não")});
            break;
        case Status:
            cb->addItems({QStringLiteral("1 - Retirado"), QStringLiteral("2 - Perda"), QStringLiteral("3 - Não Retirado"),
                          QStringLiteral("0 - Desconhecido")});
            // Order and code differ here: index 0 holds code 1 and index 3 holds code 0.
            DefinirCodigos(cb, {1, 2, 3, 0});
            break;
        case Texto:
            cb->addItems({QStringLiteral("0 - Não informado"), QStringLiteral("1 - Fêmea"), QStringLiteral("2 - Macho")});
            // An alias is another spelling of an item's code. The rows below show that lower-case
            // "f" still finds item 1, so alias matching ignores case.
            DefinirApelido(cb, 1, QStringLiteral("F"));
            DefinirApelido(cb, 2, QStringLiteral("M"));
            break;
        }
    }

private Q_SLOTS:
    void lista_data()
    {
        // guardado is the stored value, mostrado the text expected on screen, itens the item count
        // including any held entry, and devolvido what CodigoEscolhido must return.
        QTest::addColumn<int>("lista");
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<int>("itens");
        QTest::addColumn<QVariant>("devolvido");

        QTest::newRow("item by position") << int(PorPosicao) << QVariant(2) << "2 - Não" << 3 << QVariant(2);
        // 7 names no item, so a fourth entry with the bare number is appended, taking the count
        // from 3 to 4.
        QTest::newRow("outside, by position") << int(PorPosicao) << QVariant(7) << "7" << 4 << QVariant(7);
        QTest::newRow("negative code") << int(PorPosicao) << QVariant(-1) << "-1" << 4 << QVariant(-1);
        // With codes {1, 2, 3, 0}, a stored 0 selects index 3 and not index 0, so the lookup goes
        // by code rather than position.
        QTest::newRow("status 0 is the last item") << int(Status) << QVariant(0) << "0 - Desconhecido" << 4 << QVariant(0);
        QTest::newRow("status outside") << int(Status) << QVariant(4) << "4" << 5 << QVariant(4);
        // The string "3" matches the integer code 3, yet the same string comes back, not the
        // integer.
        QTest::newRow("code as text") << int(Status) << QVariant(QStringLiteral("3")) << "3 - Não Retirado" << 4
                                      << QVariant(QStringLiteral("3"));
        QTest::newRow("letter alias kept as stored") << int(Texto) << QVariant(QStringLiteral("f")) << "1 - Fêmea" << 3
                                                     << QVariant(QStringLiteral("f"));
        QTest::newRow("letter no item names") << int(Texto) << QVariant(QStringLiteral("X")) << "X" << 4
                                              << QVariant(QStringLiteral("X"));
        // An empty string adds no entry and comes back as an invalid QVariant, the same as null.
        QTest::newRow("empty shows nothing") << int(Texto) << QVariant(QString()) << "" << 3 << QVariant();
        QTest::newRow("null shows nothing") << int(Status) << QVariant() << "" << 4 << QVariant();
    }
    // Shown, given back unchanged; a choice of the user replaces it and the entry goes.
    void lista()
    {
        QFETCH(int, lista);
        QFETCH(QVariant, guardado);
        QFETCH(QString, mostrado);
        QFETCH(int, itens);
        QFETCH(QVariant, devolvido);

        QComboBox cb;
        preparar(&cb, Lista(lista));
        // Starting on item 0 shows that displaying null or empty clears the earlier choice instead
        // of leaving it on screen.
        cb.setCurrentIndex(0);
        MostrarCodigo(&cb, guardado);
        QCOMPARE(cb.currentText(), mostrado);
        QCOMPARE(cb.count(), itens);
        QCOMPARE(CodigoEscolhido(&cb), devolvido);

        // Shown again (the next record), nothing of the last one stays.
        MostrarCodigo(&cb, guardado);
        // For a stored 7 the count stays 4, not 5, so a held entry is never appended twice.
        QCOMPARE(cb.count(), itens);

        // The user chooses another item than the one shown ("f" shows as the second).
        cb.setCurrentIndex(lista == Texto ? 2 : 1);
        // After the user's choice the held entry is gone, so the count is the list's own: 3, 4 and
        // 3.
        QCOMPARE(EscolhaMostrada::Entradas(&cb).size(), lista == PorPosicao ? 3 : (lista == Status ? 4 : 3));
        // Index 1 is code 1 by position but code 2 in Status. Texto's index 2 gives the integer 2,
        // not the alias "M".
        const QVariant esperado = lista == PorPosicao ? QVariant(1) : QVariant(2);
        QCOMPARE(CodigoEscolhido(&cb), esperado);
    }

    // The keyboard leaves the held entry for an item; the entry goes once the list is left.
    void listaPeloTeclado()
    {
        QWidget w;
        auto *layout = new QVBoxLayout(&w);
        auto *cb = new QComboBox(&w);
        auto *proxima = new QLineEdit(&w);
        layout->addWidget(cb);
        layout->addWidget(proxima);
        preparar(cb, PorPosicao);
        // The held "7" is appended after "2 - Não", so a single Up lands on that item.
        MostrarCodigo(cb, 7);
        w.show();
        cb->setFocus();
        // Keys are only sent after Teclado::Ativar succeeds for the window.
        QVERIFY(Teclado::Ativar(&w));
        QTRY_VERIFY(cb->hasFocus());
        QTest::keyClick(cb, Qt::Key_Up);
        QCOMPARE(cb->currentText(), QStringLiteral("2 - Não"));
        // A keyboard move keeps the held entry while the combo has focus, so there are still 4
        // items.
        QCOMPARE(cb->count(), 4);
        QCOMPARE(CodigoEscolhido(cb), QVariant(2));
        QTest::keyClick(cb, Qt::Key_Tab);
        QTRY_VERIFY(proxima->hasFocus());
        // Only after Tab has moved focus to the line edit does the count fall back to 3, and the
        // chosen code 2 is kept.
        QCOMPARE(cb->count(), 3);
        QCOMPARE(CodigoEscolhido(cb), QVariant(2));
    }

    void codigoInteiro_data()
    {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<int>("semEscolha");
        QTest::addColumn<int>("esperado");
        // semEscolha is what comes back when the list shows nothing.
        QTest::newRow("nothing chosen") << QVariant() << 0 << 0;
        QTest::newRow("nothing chosen, the caller's no choice") << QVariant() << 1 << 1;
        QTest::newRow("an item") << QVariant(2) << 1 << 2;
        // A held code outside the list, 7 or -1, is returned as it is and is not replaced by
        // semEscolha.
        QTest::newRow("held code") << QVariant(7) << 1 << 7;
        QTest::newRow("held negative code") << QVariant(-1) << 1 << -1;
    }
    // An integer column reads the caller's "no choice" for a list showing nothing.
    void codigoInteiro()
    {
        QFETCH(QVariant, guardado);
        QFETCH(int, semEscolha);
        QFETCH(int, esperado);
        QComboBox cb;
        preparar(&cb, PorPosicao);
        MostrarCodigo(&cb, guardado);
        QCOMPARE(CodigoInteiro(&cb, semEscolha), esperado);
    }

    void grupo_data()
    {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("retido");
        QTest::addColumn<QVariant>("devolvido");
        QTest::addColumn<QVariant>("doItem"); // the item's own code, once the group was left on another

        QTest::newRow("listed") << QVariant(QStringLiteral("RB+ECG")) << 1 << "" << QVariant(QStringLiteral("RB+ECG"))
                                << QVariant(QStringLiteral("RB+ECG"));
        // "eCG" matches the code "ECG" without regard to case and selects index 2. Code still
        // returns the stored spelling. Only after leaving and clicking that button again does
        // "ECG" come back.
        QTest::newRow("other case, kept as stored") << QVariant(QStringLiteral("eCG")) << 2 << ""
                                                    << QVariant(QStringLiteral("eCG")) << QVariant(QStringLiteral("ECG"));
        // No code matches, so no item is selected (index -1). A held button carrying the stored
        // text is checked instead.
        QTest::newRow("no item names it") << QVariant(QStringLiteral("GNRH")) << -1 << "GNRH"
                                          << QVariant(QStringLiteral("GNRH")) << QVariant();
        QTest::newRow("empty") << QVariant(QString()) << -1 << "" << QVariant() << QVariant();
    }
    void grupo()
    {
        QFETCH(QVariant, guardado);
        QFETCH(int, indice);
        QFETCH(QString, retido);
        QFETCH(QVariant, devolvido);
        QFETCH(QVariant, doItem);

        QWidget w;
        auto *layout = new QVBoxLayout(&w);
        auto *rg = new RadioGroup(QStringLiteral("Estímulo Final:"), {QStringLiteral("RB"), QStringLiteral("RB + eCG"),
                                                                       QStringLiteral("eCG"), QStringLiteral("Nenhum")});
        auto *proxima = new QLineEdit(&w);
        layout->addWidget(rg);
        layout->addWidget(proxima);
        rg->setCodes({QStringLiteral("RB"), QStringLiteral("RB+ECG"), QStringLiteral("ECG"), QStringLiteral("N")});
        // Index 3 is set first so the rows show that ShowCode replaces an earlier choice,
        // including with nothing for the empty row.
        rg->setItemIndex(3);
        rg->ShowCode(guardado);
        QCOMPARE(rg->ItemIndex(), indice);
        // heldButton may be null, so its text is compared or an empty string is used.
        QCOMPARE(rg->heldButton() ? rg->heldButton()->text() : QString(), retido);
        if (!retido.isEmpty())
            QVERIFY(rg->heldButton()->isChecked());
        QCOMPARE(rg->Code(), devolvido);

        // The user chooses "Nenhum": its code is given; the held choice stays while the
        // user is in the group, and the arrows among its buttons reach the stored code again.
        w.show();
        QVERIFY(Teclado::Ativar(&w));
        rg->button(3)->setFocus();
        QTRY_VERIFY(rg->button(3)->hasFocus());
        // Space on the focused button selects it: index 3 and code "N", while any held button
        // keeps its text.
        QTest::keyClick(rg->button(3), Qt::Key_Space);
        QCOMPARE(rg->ItemIndex(), 3);
        QCOMPARE(rg->heldButton() ? rg->heldButton()->text() : QString(), retido);
        QCOMPARE(rg->Code(), QVariant(QStringLiteral("N")));
        // There and back twice: coming back to "Nenhum" is no leaving.
        const Qt::Key ida = indice < 0 ? Qt::Key_Down : Qt::Key_Up;
        // Steps from button 3 back to the stored item. Going Up takes 3 - indice steps: 2 for
        // "RB+ECG", 1 for "eCG". With a held button, one Down from "Nenhum" reaches it.
        const int passos = indice < 0 ? 1 : 3 - indice;
        // Skipped for the empty row, which has nothing stored to return to.
        for (int vez = 0; vez < 2 && devolvido.isValid(); ++vez) {
            for (int i = 0; i < passos; ++i)
                QTest::keyClick(QApplication::focusWidget(), ida);
            QCOMPARE(rg->ItemIndex(), indice);
            QCOMPARE(rg->Code(), devolvido);
            for (int i = 0; i < passos; ++i)
                QTest::keyClick(QApplication::focusWidget(), ida == Qt::Key_Up ? Qt::Key_Down : Qt::Key_Up);
            QCOMPARE(rg->ItemIndex(), 3);
            QCOMPARE(rg->heldButton() ? rg->heldButton()->text() : QString(), retido);
        }

        // Left on "Nenhum": the held choice goes, and the stored spelling with it.
        QTest::mouseClick(proxima, Qt::LeftButton);
        QTRY_VERIFY(proxima->hasFocus());
        // Focus outside the group drops the held button, and Code stays "N".
        QCOMPARE(rg->heldButton(), nullptr);
        QCOMPARE(rg->Code(), QVariant(QStringLiteral("N")));
        if (indice >= 0) {
            // Clicking the stored item now gives the item's own code, so "ECG" and no longer the
            // stored "eCG".
            rg->button(indice)->click();
            QCOMPARE(rg->Code(), doItem);
        }
    }

    void caixa_data()
    {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QVariant>("devolvido");
        QTest::addColumn<QVariant>("clicado");

        QTest::newRow("ticked") << QVariant(1) << int(Qt::Checked) << "Abrir" << QVariant(1) << QVariant(0);
        QTest::newRow("unticked") << QVariant(0) << int(Qt::Unchecked) << "Abrir" << QVariant(0) << QVariant(1);
        // 2 is neither the tick code nor the untick code, so the box takes the third state and
        // adds the code to its caption.
        QTest::newRow("other code") << QVariant(2) << int(Qt::PartiallyChecked) << "Abrir (2)" << QVariant(2)
                                    << QVariant(1);
        QTest::newRow("empty") << QVariant() << int(Qt::Unchecked) << "Abrir" << QVariant() << QVariant(1);
    }
    void caixa()
    {
        QFETCH(QVariant, guardado);
        QFETCH(int, estado);
        QFETCH(QString, legenda);
        QFETCH(QVariant, devolvido);
        QFETCH(QVariant, clicado);

        QWidget w;
        auto *layout = new QVBoxLayout(&w);
        auto *chk = new QCheckBox(QStringLiteral("Abrir"));
        auto *proxima = new QLineEdit(&w);
        layout->addWidget(chk);
        layout->addWidget(proxima);
        // Ticked first, so the unticked and empty rows show that displaying a value clears an
        // earlier tick.
        chk->setChecked(true);
        MostrarCodigo(chk, guardado);
        QCOMPARE(int(chk->checkState()), estado);
        QCOMPARE(chk->text(), legenda);
        QCOMPARE(CodigoEscolhido(chk), devolvido);

        w.show();
        QVERIFY(Teclado::Ativar(&w));
        chk->setFocus();
        QTRY_VERIFY(chk->hasFocus());
        // Qt steps a three-state box from Unchecked to PartiallyChecked to Checked. So Space turns
        // the third state into Checked (1), a tick into 0, and an untick or empty box into 1, and
        // the caption loses its code.
        QTest::keyClick(chk, Qt::Key_Space);
        QCOMPARE(chk->text(), QStringLiteral("Abrir"));
        QCOMPARE(CodigoEscolhido(chk), clicado);
        if (estado == Qt::PartiallyChecked) {
            // Clicked round while the user is in the box, the third state gives the code back.
            QTest::keyClick(chk, Qt::Key_Space);
            // Two more presses go from Checked to Unchecked to PartiallyChecked, which brings back
            // the caption "Abrir (2)" and code 2.
            QTest::keyClick(chk, Qt::Key_Space);
            QCOMPARE(chk->text(), legenda);
            QCOMPARE(CodigoEscolhido(chk), devolvido);
            // A fourth press ticks the box again, giving 1.
            QTest::keyClick(chk, Qt::Key_Space);
            QCOMPARE(CodigoEscolhido(chk), clicado);
        }
        // Left ticked or unticked, the box goes back to two states.
        QTest::mouseClick(proxima, Qt::LeftButton);
        QTRY_VERIFY(proxima->hasFocus());
        // Leaving removes the third state, so a later press can only tick or untick.
        QVERIFY(!chk->isTristate());
        QCOMPARE(chk->text(), QStringLiteral("Abrir"));
        QCOMPARE(CodigoEscolhido(chk), clicado);
    }
};

// With widgets linked, QTEST_MAIN creates a QApplication, which the combo boxes, buttons and focus
// checks need.
QTEST_MAIN(tst_EscolhaCodigo)
#include "tst_EscolhaCodigo.moc"
