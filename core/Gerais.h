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
// The same codes as a list shows them: in any case, around spaces ("pg" is "PG").
bool IsDgPrenhaComoMostrado(const QString &dg);
// A code the diagnosis lists name (pregnant, empty or "SD", as shown), or none; any
// other is a download's, and what goes with it is not judged.
bool IsDgConhecido(const QString &dg);
