#include "platform/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this)),
      m_columns(qMax(1, columns))
{
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Q_EMIT SelectionChanged(id);
    });
    setItems(items);
}

void RadioGroup::setItems(const QStringList &items)
{
    for (QRadioButton *b : m_buttons) {
        m_group->removeButton(b);
        delete b;
    }
    m_buttons.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        b->setObjectName(objectName() + QString::number(i));
        m_group->addButton(b, i);
        m_buttons << b;
    }
    relayout();
}

QStringList RadioGroup::Items() const
{
    QStringList out;
    for (QRadioButton *b : m_buttons)
        out << b->text();
    return out;
}

void RadioGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    relayout();
}

void RadioGroup::relayout()
{
    const int rows = (int(m_buttons.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_layout->addWidget(m_buttons[i], rows ? i % rows : 0, rows ? i / rows : 0);
}

int RadioGroup::ItemIndex() const { return m_group->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (index == ItemIndex())
        return;
    if (index < 0 || index >= m_buttons.size()) {
        m_group->setExclusive(false);
        for (QRadioButton *b : m_buttons)
            b->setChecked(false);
        m_group->setExclusive(true);
        Q_EMIT SelectionChanged(-1);
        return;
    }
    m_buttons[index]->setChecked(true);
}
