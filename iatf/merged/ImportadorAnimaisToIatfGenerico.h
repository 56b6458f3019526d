#pragma once

#include "merged/ImportadorGenerico.h"

// The candidates of the generic IATF of a merged lot: IATF1 of the members made
// from a pre-lot, then DG4..DG1 as candidates of IATF5..IATF2.
class TImportadorAnimaisToIatfGenerico : public TImportadorAnimaisGenerico
{
public:
    TImportadorAnimaisToIatfGenerico();

    void ImportarIatf1(qint32 IdLote) { ImportarRodada1(IdLote); }
    void ImportarDg4(qint32 IdLote) { ImportarDg(4, IdLote); }
    void ImportarDg3(qint32 IdLote) { ImportarDg(3, IdLote); }
    void ImportarDg2(qint32 IdLote) { ImportarDg(2, IdLote); }
    void ImportarDg1(qint32 IdLote) { ImportarDg(1, IdLote); }
};
