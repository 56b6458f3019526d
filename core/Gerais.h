#pragma once

#include "platform/DateTime.h"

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

// Days of a gestation from conception to calving, the same for every breed.
constexpr qint32 kGestacaoPadrao = 295;
// The days and calving date a diagnosis on dataDg leaves: a pregnancy dates the calving
// from its days; a code the lists name otherwise has neither; another code (a download's)
// keeps both as they are. No diagnosis day, no calving date.
void DatarPartoPrevisto(const QString &dg, TDateTime dataDg, qint32 &dias, TDateTime &prevParto);
