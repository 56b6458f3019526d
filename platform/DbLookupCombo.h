#pragma once

#include "platform/BuscaDigitada.h"
#include "platform/SqlDataSet.h"

#include <QComboBox>
#include <QPointer>

class DbLookupListModel;
class ValorRetido;

// A drop-down list over a lookup data set: the entries show ListField, the
// value is KeyField as text. Nothing chosen shows "Não Informado" and reads as
// EmptyValue ("" unless set, e.g. "0"); setting "", "0" or EmptyValue clears.
// Keys may be negative (records made on this computer).
//
// Choosing an entry (mouse, type-to-find, Enter on the open list) or setting a
// key moves the lookup's current row to it, so detail lookups (treatments of
// the chosen experiment, batches of the chosen bull) follow. The value is kept
// when the list is re-read. The box never holds a value it does not show: a key
// the open list leaves out (a list filtered by stage, a detail of another master
// row, a row a load removed) shows as an entry of its own after the listed ones,
// named from the lookup's LookupNames table or else by the key itself; while the
// list is closed (a window still loading) the key is only kept. The entry is held as
// every list holds a stored value (ValorRetido): one like the listed ones while the
// user is in the box (type-to-find, arrows, the open list reach it), gone once they
// leave it holding another, or a key is set or Delete clears it.
// Who changes a master decides whether a detail's
// value goes with it (a window clears the batch when the user picks another bull).
// A cleared or unlisted value leaves the details of the lookup empty ("no
// experiment chosen lists no treatment"); a combo being shown sets its
// lookup's choice to its own value, as the window shown is the one in use.
// Delete clears the value. Enter on the open list accepts the highlighted
// entry (Form then moves on). Change is sent for the user's changes only.
class DbLookupCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit DbLookupCombo(QWidget *parent = nullptr);
    ~DbLookupCombo() override;

    void SetLookup(SqlDataSet *lookup, const QString &keyField, const QString &listField);
    // With the lookup's own key and shown fields (SqlDataSet::SetLookupFields).
    void SetLookup(SqlDataSet *lookup);
    SqlDataSet *LookupSource() const { return m_lookup; }
    QString KeyField() const { return m_keyField; }
    QString ListField() const { return m_listField; }

    QString KeyValue() const;
    qint32 KeyValueInt() const; // 0 when nothing is chosen or the key is not a number
    bool HasValue() const { return !m_key.isEmpty(); }
    void SetKeyValue(const QString &key);
    void SetKeyValue(qint64 key) { SetKeyValue(QString::number(key)); }
    // A proposal, not a stored value (the settings' default season): one the open list
    // does not hold proposes nothing, rather than an entry of its own.
    void ProposeKeyValue(qint64 key);
    // The value is one of the open list's rows.
    bool ValueListed() const { return rowOfKey(m_key) >= 0; }
    void ClearValue();
    // The shown text of the chosen entry, the listed one's or the held key's own
    // (empty when nothing is chosen, or while the list is closed).
    QString DisplayValue() const;

    void SetEmptyValue(const QString &value) { m_emptyValue = value; }
    QString EmptyValue() const { return m_emptyValue; }
    void SetEmptyText(const QString &text) { setPlaceholderText(text); }

    void showPopup() override;

Q_SIGNALS:
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int rowOfKey(const QString &key) const;
    QString nameOf(const QString &key) const;
    void syncIndex();
    void chooseRow(int row);
    void pushChoice();
    bool isEmptyKey(const QString &key) const;
    QString heldKey() const;
    void hideHeld();

    QPointer<SqlDataSet> m_lookup;
    DbLookupListModel *m_model = nullptr;
    ValorRetido *m_held = nullptr; // a key the list leaves out, shown as an entry of its own
    QString m_keyField;
    QString m_listField;
    QString m_key;
    QString m_emptyValue;
    bool m_syncing = false;
    bool m_rename = false; // the list was read again: the held entry is named anew
    BuscaDigitada m_search;
};
