#include "iatf/lots/ProtocoloIatf.h"

int IndiceEstimuloFolicularFinal(const QString &codigo)
{
    for (int i = 0; i < 4; ++i)
        if (codigo == QLatin1String(CodigosEstimuloFolicularFinal[i]))
            return i;
    return -1;
}

QString CodigoEstimuloFolicularFinal(int indice)
{
    if (indice < 0 || indice > 3)
        return QStringLiteral("N");
    return QLatin1String(CodigosEstimuloFolicularFinal[indice]);
}
