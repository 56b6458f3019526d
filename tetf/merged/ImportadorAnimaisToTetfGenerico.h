#pragma once

#include "merged/ImportadorGenerico.h"

// The candidates of the generic TETF of a merged lot: TETF1 of the members made
// from a pre-lot, then DG3..DG1 as candidates of TETF4..TETF2.
class TImportadorAnimaisToTetfGenerico : public TImportadorAnimaisGenerico
{
public:
    TImportadorAnimaisToTetfGenerico();

    void ImportarTetf1(qint32 IdLote) { ImportarRodada1(IdLote); }
    void ImportarDg3(qint32 IdLote) { ImportarDg(3, IdLote); }
    void ImportarDg2(qint32 IdLote) { ImportarDg(2, IdLote); }
    void ImportarDg1(qint32 IdLote) { ImportarDg(1, IdLote); }
};
