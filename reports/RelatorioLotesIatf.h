#pragma once

#include "reports/RelatorioLote.h"

// The IATF lot: one sheet per insemination and diagnosis round, and the animals
// met without origin.
class TRelatorioLotesIatf : public TRelatorioLotes
{
public:
    TRelatorioLotesIatf();
};

