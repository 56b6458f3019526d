#pragma once

#include "reports/RelatorioLote.h"

// The TETF lot: one sheet per transfer round, each followed by its diagnosis.
class TRelatorioLotesTetf : public TRelatorioLotes
{
public:
    TRelatorioLotesTetf();
};
