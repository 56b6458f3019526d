#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// A titled group of exclusive choices addressed by position (-1 = none).
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit RadioGroup(const QString &title, const QStringList &items = {}, int columns = 1,
                        QWidget *parent = nullptr);

    void setItems(const QStringList &items);
    QStringList Items() const;
    void setColumns(int columns);
    int ItemIndex() const;
    void setItemIndex(int index); // emits SelectionChanged when it changes
    QRadioButton *button(int index) const { return m_buttons.value(index); }

Q_SIGNALS:
    void SelectionChanged(int index);

private:
    void relayout();

    QButtonGroup *m_group;
    QGridLayout *m_layout;
    QList<QRadioButton *> m_buttons;
    int m_columns = 1;
};
