#include "platform/EscolhaCodigo.h"
#include "platform/RadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

using namespace EscolhaCodigo;

// The fixed lists as the windows make them: "0 - ..." items coded by position, a
// status list whose items stand for 1, 2, 3, 0, and text codes with another spelling.
class tst_EscolhaCodigo : public QObject
{
    Q_OBJECT

    static QStringList entries(const QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }

    enum Lista { PorPosicao, Status, Texto };

    static void preparar(QComboBox *cb, Lista lista)
    {
        switch (lista) {
        case PorPosicao:
            cb->addItems({QStringLiteral("0 - Não Avaliado"), QStringLiteral("1 - Sim"), QStringLiteral("2 - Não")});
            break;
        case Status:
            cb->addItems({QStringLiteral("1 - Retirado"), QStringLiteral("2 - Perda"), QStringLiteral("3 - Não Retirado"),
                          QStringLiteral("0 - Desconhecido")});
            DefinirCodigos(cb, {1, 2, 3, 0});
            break;
        case Texto:
            cb->addItems({QStringLiteral("0 - Não informado"), QStringLiteral("1 - Fêmea"), QStringLiteral("2 - Macho")});
            DefinirApelido(cb, 1, QStringLiteral("F"));
            DefinirApelido(cb, 2, QStringLiteral("M"));
            break;
        }
    }

private Q_SLOTS:
    void lista_data()
    {
        QTest::addColumn<int>("lista");
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<int>("itens");
        QTest::addColumn<QVariant>("devolvido");

        QTest::newRow("item by position") << int(PorPosicao) << QVariant(2) << "2 - Não" << 3 << QVariant(2);
        QTest::newRow("outside, by position") << int(PorPosicao) << QVariant(7) << "7" << 4 << QVariant(7);
        QTest::newRow("negative code") << int(PorPosicao) << QVariant(-1) << "-1" << 4 << QVariant(-1);
        QTest::newRow("status 0 is the last item") << int(Status) << QVariant(0) << "0 - Desconhecido" << 4 << QVariant(0);
        QTest::newRow("status outside") << int(Status) << QVariant(4) << "4" << 5 << QVariant(4);
        QTest::newRow("code as text") << int(Status) << QVariant(QStringLiteral("3")) << "3 - Não Retirado" << 4
                                      << QVariant(QStringLiteral("3"));
        QTest::newRow("letter alias kept as stored") << int(Texto) << QVariant(QStringLiteral("f")) << "1 - Fêmea" << 3
                                                     << QVariant(QStringLiteral("f"));
        QTest::newRow("letter no item names") << int(Texto) << QVariant(QStringLiteral("X")) << "X" << 4
                                              << QVariant(QStringLiteral("X"));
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
        cb.setCurrentIndex(0);
        MostrarCodigo(&cb, guardado);
        QCOMPARE(cb.currentText(), mostrado);
        QCOMPARE(cb.count(), itens);
        QCOMPARE(CodigoEscolhido(&cb), devolvido);

        // Shown again (the next record), nothing of the last one stays.
        MostrarCodigo(&cb, guardado);
        QCOMPARE(cb.count(), itens);

        // Another item than the one shown (the same one chosen again keeps the stored spelling).
        const int outro = cb.currentIndex() == 1 ? 2 : 1;
        cb.setCurrentIndex(outro);
        QCOMPARE(entries(&cb).size(), lista == PorPosicao ? 3 : (lista == Status ? 4 : 3));
        const QVariant esperado = lista == Status ? QVariant(outro + 1) : QVariant(outro);
        QCOMPARE(CodigoEscolhido(&cb), esperado);
    }

    // The keyboard reaches the held entry and leaves it for an item.
    void listaPeloTeclado()
    {
        QWidget w;
        auto *cb = new QComboBox(&w);
        preparar(cb, PorPosicao);
        MostrarCodigo(cb, 7);
        w.show();
        cb->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(cb, Qt::Key_Up);
        QCOMPARE(cb->currentText(), QStringLiteral("2 - Não"));
        QCOMPARE(cb->count(), 3);
        QCOMPARE(CodigoEscolhido(cb), QVariant(2));
    }

    void grupo_data()
    {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("retido");
        QTest::addColumn<QVariant>("devolvido");

        QTest::newRow("listed") << QVariant(QStringLiteral("RB+ECG")) << 1 << "" << QVariant(QStringLiteral("RB+ECG"));
        QTest::newRow("other case, kept as stored") << QVariant(QStringLiteral("eCG")) << 2 << ""
                                                    << QVariant(QStringLiteral("eCG"));
        QTest::newRow("no item names it") << QVariant(QStringLiteral("GNRH")) << -1 << "GNRH"
                                          << QVariant(QStringLiteral("GNRH"));
        QTest::newRow("empty") << QVariant(QString()) << -1 << "" << QVariant();
    }
    void grupo()
    {
        QFETCH(QVariant, guardado);
        QFETCH(int, indice);
        QFETCH(QString, retido);
        QFETCH(QVariant, devolvido);

        RadioGroup rg(QStringLiteral("Estímulo Final:"), {QStringLiteral("RB"), QStringLiteral("RB + eCG"),
                                                          QStringLiteral("eCG"), QStringLiteral("Nenhum")});
        rg.setCodes({QStringLiteral("RB"), QStringLiteral("RB+ECG"), QStringLiteral("ECG"), QStringLiteral("N")});
        rg.setItemIndex(3);
        rg.ShowCode(guardado);
        QCOMPARE(rg.ItemIndex(), indice);
        QCOMPARE(rg.heldButton() ? rg.heldButton()->text() : QString(), retido);
        if (!retido.isEmpty())
            QVERIFY(rg.heldButton()->isChecked());
        QCOMPARE(rg.Code(), devolvido);

        // The user chooses "Nenhum": the held choice goes and the item's code is given.
        rg.show();
        QTest::mouseClick(rg.button(3), Qt::LeftButton);
        QCOMPARE(rg.ItemIndex(), 3);
        QCOMPARE(rg.heldButton(), nullptr);
        QCOMPARE(rg.Code(), QVariant(QStringLiteral("N")));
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

        QCheckBox chk(QStringLiteral("Abrir"));
        chk.setChecked(true);
        MostrarCodigo(&chk, guardado);
        QCOMPARE(int(chk.checkState()), estado);
        QCOMPARE(chk.text(), legenda);
        QCOMPARE(CodigoEscolhido(&chk), devolvido);

        chk.show();
        QTest::mouseClick(&chk, Qt::LeftButton);
        QVERIFY(!chk.isTristate());
        QCOMPARE(chk.text(), QStringLiteral("Abrir"));
        QCOMPARE(CodigoEscolhido(&chk), clicado);
    }
};

QTEST_MAIN(tst_EscolhaCodigo)
#include "tst_EscolhaCodigo.moc"
