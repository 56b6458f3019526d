#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;
class ValorRetido;

// A titled group of exclusive choices addressed by position (-1 = none), or by the
// codes its items stand for. A stored code no item names shows as a choice of its own
// (the code's text) after the items; a code an item names in another case or spelling
// shows as that item. Either is held as every list holds a stored value (ValorRetido):
// given back as stored while the group shows it, reachable again while the user is in
// the group (arrows among its buttons stay in it), gone once they leave the group on
// another choice or the window chooses by code.
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit RadioGroup(const QString &title, const QStringList &items = {}, int columns = 1,
                        QWidget *parent = nullptr);

    void setItems(const QStringList &items);
    QStringList Items() const;
    void setColumns(int columns);
    int ItemIndex() const; // -1 also while a code no item names is shown
    void setItemIndex(int index); // emits SelectionChanged when it changes
    QRadioButton *button(int index) const { return m_buttons.value(index); }

    // The code of each item, in order; without them an item's code is its position.
    void setCodes(const QVariantList &codes);
    // Another spelling that names the item (compared without regard to case).
    void setAlias(int index, const QString &alias);
    void ShowCode(const QVariant &code); // an empty code shows no choice
    // The stored code while the user left the group alone, else the chosen item's
    // code; a null value when nothing is chosen.
    QVariant Code() const;
    bool HoldsOutsideCode() const;
    QRadioButton *heldButton() const { return m_held; }

Q_SIGNALS:
    void SelectionChanged(int index);

private:
    void relayout();
    QVariant codeOf(int index) const;
    void dropHeld();
    void addButton(QRadioButton *b, int id);

    QButtonGroup *m_group;
    QGridLayout *m_layout;
    QList<QRadioButton *> m_buttons;
    int m_columns = 1;
    QVariantList m_codes;
    QList<QStringList> m_aliases;
    QRadioButton *m_held = nullptr;
    ValorRetido *m_retido; // the stored code, on the item or the held choice it shows as
};
