#pragma once

#include "iatf/lots/AnimalPreLoteIatf.h"
#include "iatf/lots/PreLoteIatf.h"
#include "prelots/ExportadorPreLote.h"

// Turns a validated IATF pre-lot into an IATF lot with its IATF1 protocol and animals.
class TExportadorPreLoteIatf1 : public TExportadorPreLoteDe<TRecordPreLoteIatf>
{
public:
    TExportadorPreLoteIatf1() : TExportadorPreLoteDe(kPreLoteIatf) {}
};
