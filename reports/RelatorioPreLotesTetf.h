#pragma once

#include "reports/RelatorioLote.h"

// The TETF pre-lot: one sheet of its recipients as prepared for the protocol.
class TRelatorioPreLotesTetf : public TRelatorioLotes
{
public:
    TRelatorioPreLotesTetf();
};
