#pragma once

#include "platform/Form.h"
#include "platform/RadioGroup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// What a control mapped from codes shows the user, as one text, and the user's
// choice made from the keyboard.
namespace EscolhaMostrada {

// A radio group: the caption of its chosen button ("" when none is).
inline QString Texto(const RadioGroup *rg)
{
    for (const QRadioButton *b : rg->findChildren<QRadioButton *>())
        if (b->isChecked() && !b->isHidden())
            return b->text();
    return QString();
}

// A check box: its mark ("[x]", "[ ]", "[-]" for a third state) and its caption.
inline QString Texto(const QCheckBox *chk)
{
    const QString marca = chk->checkState() == Qt::Checked            ? QStringLiteral("[x] ")
                          : chk->checkState() == Qt::PartiallyChecked ? QStringLiteral("[-] ")
                                                                      : QStringLiteral("[ ] ");
    return marca + chk->text();
}

// A fixed list: the text of its current entry ("" when none is).
inline QString Texto(const QComboBox *cb) { return cb->currentIndex() < 0 ? QString() : cb->currentText(); }

// Every entry of a list, in the order shown.
inline QStringList Entradas(const QComboBox *cb)
{
    QStringList out;
    for (int i = 0; i < cb->count(); ++i)
        out << cb->itemText(i);
    return out;
}

// Brings the tab holding w to the front, as the user clicks it first.
inline void MostrarAba(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *abas = qobject_cast<QTabWidget *>(p)) {
            for (int i = 0; i < abas->count(); ++i)
                if (abas->widget(i)->isAncestorOf(w))
                    abas->setCurrentIndex(i);
        }
}

// A button (radio or check box) chosen with the space bar.
inline void Escolher(QAbstractButton *b)
{
    MostrarAba(b);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
}

// A fixed list's first entry whose text starts so, reached with the arrow keys (typed
// letters would join the last search made within the keyboard's interval).
inline void Escolher(QComboBox *cb, const QString &inicio)
{
    MostrarAba(cb);
    cb->setFocus();
    int alvo = -1;
    for (int i = 0; i < cb->count() && alvo < 0; ++i)
        if (cb->itemText(i).startsWith(inicio))
            alvo = i;
    QVERIFY2(alvo >= 0, qPrintable(inicio));
    if (cb->currentIndex() < 0)
        QTest::keyClick(cb, Qt::Key_Home);
    while (cb->currentIndex() != alvo) {
        const int antes = cb->currentIndex();
        QTest::keyClick(cb, cb->currentIndex() < alvo ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY2(cb->currentIndex() != antes, qPrintable(cb->itemText(alvo)));
    }
}

// The entry at a position of a fixed list, reached from its first one with the arrow
// keys; returns the text then shown.
inline QString EscolherPosicao(QComboBox *cb, int posicao)
{
    cb->setFocus();
    QTest::keyClick(cb, Qt::Key_Home);
    for (int i = 0; i < posicao; ++i)
        QTest::keyClick(cb, Qt::Key_Down);
    return cb->currentText();
}

// The user of an animal window opened on a stored row: reads what the list named caixa
// shows (visto), chooses its entry at escolha (-1 leaves it alone; escolhido is then
// what it shows) and saves with "Gravar"; the window's result.
template <class Janela>
int LerEscolherEGravar(Janela *f, const QString &caixa, int escolha, QString &visto, QString &escolhido)
{
    auto *cb = f->template findChild<QComboBox *>(caixa);
    if (!cb)
        return int(mrCancel);
    visto = cb->currentText();
    if (escolha >= 0)
        escolhido = EscolherPosicao(cb, escolha);
    f->btnGravar->click();
    return f->ModalResult();
}

} // namespace EscolhaMostrada
