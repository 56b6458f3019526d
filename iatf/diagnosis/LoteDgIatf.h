#pragma once

#include "diagnosis/ContadoresDg.h"

// How an IATF lot's diagnosis lists and forms name the animal's number and the
// days since its insemination.
extern const TipoLoteDg kLoteDgIatf;
