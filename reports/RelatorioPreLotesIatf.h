#pragma once

#include "reports/RelatorioLote.h"

// The IATF pre-lot: one sheet of its animals as prepared for the protocol.
class TRelatorioPreLotesIatf : public TRelatorioLotes
{
public:
    TRelatorioPreLotesIatf();
};
