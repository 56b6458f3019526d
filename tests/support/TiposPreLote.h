#pragma once

#include "iatf/lots/AnimalPreLoteIatf.h"
#include "tetf/lots/AnimalPreLoteTetf.h"

#include <QTest>

// The two kinds of pre-lot as a test's global data table: every case runs for both.
inline void TabelaTiposPreLote()
{
    QTest::addColumn<QString>("tipo");
    QTest::newRow("IATF") << QStringLiteral("IATF");
    QTest::newRow("TETF") << QStringLiteral("TETF");
}

// The kind of the current global row.
inline const TipoPreLote &TipoPreLoteDaLinha()
{
    QFETCH_GLOBAL(QString, tipo);
    return tipo == QLatin1String("IATF") ? kPreLoteIatf : kPreLoteTetf;
}
