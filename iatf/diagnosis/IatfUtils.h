#pragma once

#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

// What the operations of merged lots ask about the generic rounds of a member lot.
class TIatfUtils
{
public:
    TIatfUtils() = default;
    virtual ~TIatfUtils() = default;

    TZeosQuery Query;

    // The member lot has animals in the generic IATF.
    bool PossuiIatfGenerico(qint32 IdLote);
    // The member lot has animals in the generic diagnosis.
    bool PossuiDgGenerico(qint32 IdLote);
    // The latest date of the merged lot's generic diagnosis, or now when it has none.
    TDateTime UltimaDataDgMesclado(qint32 IdLoteMesclado);

private:
    int contar(const QString &sql);
};
