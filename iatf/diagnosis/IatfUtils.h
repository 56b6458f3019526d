#pragma once

#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

// What the operations of merged lots ask about the generic rounds of a member lot,
// and the lookup of an animal without origin for the diagnosis search.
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
    // The first animal without origin of the lot (or merged lot) whose number
    // (TipoBusca 0), chip (1) or traceability number (2) holds the text as typed; 0 when none.
    qint32 BuscarAnimaisSemOrigem(qint32 IdLote, int TipoBusca, const QString &Texto, bool Mesclado);
};
