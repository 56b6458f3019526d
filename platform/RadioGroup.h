#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// A titled group of exclusive choices addressed by position (-1 = none), or by the
// codes its items stand for. A stored code no item names shows as a choice of its own
// (the code's text) and is given back as it was until the user chooses an item; a
// code an item names in another case or spelling shows as that item and is also given
// back as it was stored while the user leaves it there.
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
    void forgetOriginal();

    QButtonGroup *m_group;
    QGridLayout *m_layout;
    QList<QRadioButton *> m_buttons;
    int m_columns = 1;
    QVariantList m_codes;
    QList<QStringList> m_aliases;
    QRadioButton *m_held = nullptr;
    QVariant m_original;
    int m_originalIndex = -1; // the item or the held choice the stored code showed as
    bool m_showing = false;
};
