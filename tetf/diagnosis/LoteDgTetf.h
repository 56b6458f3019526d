#pragma once

#include "diagnosis/ContadoresDg.h"

// How a TETF lot's diagnosis lists and forms name the recipient's number and the
// days since her transfer.
extern const TipoLoteDg kLoteDgTetf;
