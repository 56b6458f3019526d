#pragma once

#include "reports/RelatorioLote.h"

// The diagnosis-only lot: one sheet with the animals of rounds DG1 to DG4 in blocks,
// each row marked with its round.
class TRelatorioLotesApenasDg : public TRelatorioLotes
{
public:
    TRelatorioLotesApenasDg();
};
