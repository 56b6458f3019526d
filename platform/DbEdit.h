#pragma once

#include "platform/SqlDataSet.h"

#include <QLineEdit>
#include <QPointer>

// A read-only grey box showing one field of a data set's current row (through
// the data set's display-text hook), kept up to date as the row changes.
class DbEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DbEdit(QWidget *parent = nullptr);

    void SetDataField(SqlDataSet *dataSet, const QString &fieldName);
    SqlDataSet *DataSet() const { return m_dataSet; }
    QString FieldName() const { return m_field; }

private:
    void refresh();

    QPointer<SqlDataSet> m_dataSet;
    QString m_field;
};
