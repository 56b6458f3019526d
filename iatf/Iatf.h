#pragma once

#include "lots/LoteMesclado.h"
#include "lots/TipoLote.h"

// The rows the IATF kind hands the shared code.

// How the operations window opens IATF1..IATF5, DG1..DG5 (iatf/lots/OperacoesLotesIatf).
extern const AberturaRodadas kAberturaIatf;
// How the operations window of a merged IATF lot opens the generic IATF, the generic
// diagnosis and the protocol window (iatf/lots/OperacoesLotesMescladosIatf).
extern const AberturaMesclado kAberturaMescladoIatf;
