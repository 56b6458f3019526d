/*
 * A grey read-only box that shows one field of a data set's current row. It redraws whenever that
 * data set scrolls, is reset or changes its data.
 */
#include "platform/DbEdit.h"

DbEdit::DbEdit(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor(192, 192, 192));
    setPalette(pal);
}

void DbEdit::SetDataField(SqlDataSet *dataSet, const QString &fieldName)
{
    // Dropping every connection from the previous data set keeps it from refreshing this box after
    // a switch.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_field = fieldName;
    if (dataSet) {
        connect(dataSet, &SqlDataSet::AfterScroll, this, [this] { refresh(); });
        connect(dataSet, &QAbstractItemModel::modelReset, this, [this] { refresh(); });
        connect(dataSet, &QAbstractItemModel::dataChanged, this, [this] { refresh(); });
    }
    refresh();
}

void DbEdit::refresh()
{
    QString text;
    // A closed data set, an empty one, or a field whose display text throws all leave the box
    // empty.
    if (m_dataSet && m_dataSet->Active() && !m_dataSet->IsEmpty()) {
        try {
            text = m_dataSet->DisplayText(m_field);
        } catch (...) {
            text.clear();
        }
    }
    setText(text);
}
