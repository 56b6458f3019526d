#pragma once

#include "lots/LoteMesclado.h"
#include "lots/TipoLote.h"

// The rows the TETF kind hands the shared code.

// How the operations window opens TETF1..TETF4, DG1..DG4 (tetf/lots/OperacoesLotesTetf).
extern const AberturaRodadas kAberturaTetf;
// How the operations window of a merged TETF lot opens the generic TETF, the generic
// diagnosis and the protocol window (tetf/lots/OperacoesLotesMescladosTetf).
extern const AberturaMesclado kAberturaMescladoTetf;
