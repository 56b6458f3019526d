/*
 * Holds the fixed lists of body-condition scores and diagnosis codes and the checks built on them.
 * The exact checks go through IndexOfText; the "as shown" ones trim and ignore case.
 * DatarPartoPrevisto uses the "as shown" checks to decide whether a diagnosis sets, clears or
 * keeps the calving date and days.
 */
#include "core/Gerais.h"

const QStringList &ArrEcc()
{
    // Built once on first call and returned by reference. The values are text from 0 to 5 in steps
    // of 0.25, so "1.0" or "1,25" is not found.
    static const QStringList list = {"0",   "0.25", "0.5", "0.75", "1",   "1.25", "1.5",
                                     "1.75", "2",   "2.25", "2.5", "2.75", "3",   "3.25",
                                     "3.5", "3.75", "4",   "4.25", "4.5", "4.75", "5"};
    return list;
}

const QStringList &ArrDgPrenha()
{
    static const QStringList list = {"PA", "PG", "PN"};
    return list;
}

const QStringList &ArrDgVazia()
{
    static const QStringList list = {"VA", "VC", "VI", "VS"};
    return list;
}

int IndexOfText(const QStringList &list, const QString &text)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i] == text)
            return i;
    return -1;
}

bool IsEccValido(const QString &ecc) { return IndexOfText(ArrEcc(), ecc) >= 0; }
bool IsDgPrenha(const QString &dg) { return IndexOfText(ArrDgPrenha(), dg) >= 0; }
bool IsDgVazia(const QString &dg) { return IndexOfText(ArrDgVazia(), dg) >= 0; }

// Trims before comparing, so " pg " matches "PG".
bool IsDgPrenhaComoMostrado(const QString &dg) { return ArrDgPrenha().contains(dg.trimmed(), Qt::CaseInsensitive); }

bool IsDgConhecido(const QString &dg)
{
    const QString c = dg.trimmed();
    return c.isEmpty() || IsDgPrenhaComoMostrado(c) || ArrDgVazia().contains(c, Qt::CaseInsensitive)
           || c.compare(QLatin1String("SD"), Qt::CaseInsensitive) == 0;
}

void DatarPartoPrevisto(const QString &dg, TDateTime dataDg, qint32 &dias, TDateTime &prevParto)
{
    if (IsDgPrenhaComoMostrado(dg)) {
        // Calving date is the diagnosis day plus (295 − dias) days; for dias 60 on day D it is D +
        // 235. dias itself is left as given.
        prevParto = dataDg.IsEmpty() ? TDateTime() : dataDg + double(kGestacaoPadrao - dias);
    } else if (IsDgConhecido(dg)) {
        // An empty or named non-pregnant code, such as "VA" or "SD", zeroes the days and clears
        // the date.
        dias = 0;
        prevParto = TDateTime();
    }
}
