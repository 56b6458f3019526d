/*
 * Holds a titled box of exclusive radio buttons whose ids are their positions, laid out column by
 * column in a grid. Codes map to items through setCodes and aliases. A code no item names gets an
 * extra button with a reserved id, placed after the items. Every button is registered with
 * m_retido when added. Each newly checked button reports to m_retido before SelectionChanged
 * carries its position, or -1 for the extra button. The extra button is removed through dropHeld
 * when m_retido calls back.
 */
#include "platform/RadioGroup.h"

#include "platform/EscolhaCodigo.h"
#include "platform/ValorRetido.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace {
// The id of the choice that shows a code no item names, apart from the items' positions.
constexpr int kHeldId = 1000000;
} // namespace

// m_retido gets two callbacks: a test of whether a given id is the checked one, and a way to drop
// the extra button.
RadioGroup::RadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this)),
      m_columns(qMax(1, columns)),
      m_retido(new ValorRetido(
          this, [this](int id) { return m_group->checkedId() == id; }, [this](const QVariant &, int) { dropHeld(); }))
{
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // An exclusive switch toggles two buttons. Only the newly checked one counts, so each
        // change emits once.
        if (!checked)
            return;
        m_retido->Mudou();
        Q_EMIT SelectionChanged(id == kHeldId ? -1 : id);
    });
    setItems(items);
}

void RadioGroup::addButton(QRadioButton *b, int id)
{
    m_group->addButton(b, id);
    m_retido->Vigiar(b);
}

void RadioGroup::setItems(const QStringList &items)
{
    m_retido->Soltar();
    for (QRadioButton *b : m_buttons) {
        m_group->removeButton(b);
        delete b;
    }
    m_buttons.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        // Each button's object name is the group's name plus its position, e.g. "tipo0", "tipo1".
        b->setObjectName(objectName() + QString::number(i));
        addButton(b, i);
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
    QList<QRadioButton *> all = m_buttons;
    if (m_held)
        all << m_held;
    // rows is the ceiling of buttons over columns. Five buttons in two columns give three rows,
    // placed at (0,0), (1,0), (2,0), (0,1) and (1,1).
    const int rows = (int(all.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < all.size(); ++i)
        m_layout->addWidget(all[i], rows ? i % rows : 0, rows ? i / rows : 0);
}

int RadioGroup::ItemIndex() const
{
    const int id = m_group->checkedId();
    // The reserved id of the extra button lies beyond the items, so it reads as -1 here, as does
    // "nothing checked".
    return id >= 0 && id < m_buttons.size() ? id : -1;
}

void RadioGroup::setItemIndex(int index)
{
    // A request for -1 while the extra button is checked must still go on and clear it.
    if (index == ItemIndex() && !HoldsOutsideCode())
        return;
    m_retido->Soltar();
    if (index < 0 || index >= m_buttons.size()) {
        // An exclusive group will not let its checked button be unchecked, so exclusivity is
        // lifted while all buttons are cleared. Unchecking never reaches the idToggled handler's
        // emit, so -1 is emitted here.
        m_group->setExclusive(false);
        for (QRadioButton *b : m_buttons)
            b->setChecked(false);
        m_group->setExclusive(true);
        Q_EMIT SelectionChanged(-1);
        return;
    }
    m_buttons[index]->setChecked(true);
}

void RadioGroup::setCodes(const QVariantList &codes) { m_codes = codes; }

void RadioGroup::setAlias(int index, const QString &alias)
{
    // The alias lists are padded with empty lists up to the index: setAlias(2, "x") on an empty
    // group creates three lists.
    while (m_aliases.size() <= index)
        m_aliases << QStringList();
    m_aliases[index] << alias;
}

// Without a code for this position, the position itself is the code, so item 2 stands for 2.
QVariant RadioGroup::codeOf(int index) const { return index < m_codes.size() ? m_codes[index] : QVariant(index); }

void RadioGroup::ShowCode(const QVariant &code)
{
    m_retido->Soltar();
    int index = -1;
    if (!EscolhaCodigo::CodigoVazio(code)) {
        // The first item whose code or alias names the code wins.
        for (int i = 0; i < m_buttons.size() && index < 0; ++i)
            if (EscolhaCodigo::Nomeia(codeOf(i), m_aliases.value(i), code))
                index = i;
    }
    if (index >= 0) {
        m_buttons[index]->setChecked(true);
    } else {
        m_group->setExclusive(false);
        for (QRadioButton *b : m_buttons)
            b->setChecked(false);
        m_group->setExclusive(true);
        if (!EscolhaCodigo::CodigoVazio(code)) {
            // The extra button shows the code's text, takes the reserved id and is placed after
            // the items by relayout.
            m_held = new QRadioButton(EscolhaCodigo::TextoDoCodigo(code), this);
            m_held->setObjectName(objectName() + QStringLiteral("Codigo"));
            addButton(m_held, kHeldId);
            relayout();
            m_held->setChecked(true);
            index = kHeldId;
        } else {
            Q_EMIT SelectionChanged(-1);
        }
    }
    // Only a code that ended on a button, an item or the extra one, is handed to m_retido. An
    // empty code leaves nothing held.
    if (index >= 0)
        m_retido->Reter(code, index, index == kHeldId);
}

QVariant RadioGroup::Code() const
{
    const int id = m_group->checkedId();
    // A negative id means no button is checked.
    if (id < 0)
        return {};
    return m_retido->Mostrando() ? m_retido->Valor() : codeOf(id);
}

bool RadioGroup::HoldsOutsideCode() const { return m_held != nullptr && m_held->isChecked(); }

void RadioGroup::dropHeld()
{
    if (!m_held)
        return;
    // The button leaves the group and is hidden at once. It is deleted later, and the pointer is
    // cleared now, so HoldsOutsideCode and relayout stop counting it immediately.
    m_group->removeButton(m_held);
    m_held->hide();
    // It may be the button whose toggle is being handled.
    m_held->deleteLater();
    m_held = nullptr;
    relayout();
}
