#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

using TArrInteger = QVector<qint32>;

// Accepted body-condition scores, exactly as typed.
const QStringList &ArrEcc();
// Diagnosis codes meaning pregnant / empty.
const QStringList &ArrDgPrenha();
const QStringList &ArrDgVazia();

// Position of the exact (case-sensitive) text in the list, or -1.
int IndexOfText(const QStringList &list, const QString &text);
bool IsEccValido(const QString &ecc);
bool IsDgPrenha(const QString &dg);
bool IsDgVazia(const QString &dg);
