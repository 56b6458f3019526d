#pragma once

#include "prelots/ExportadorPreLote.h"
#include "tetf/lots/AnimalPreLoteTetf.h"
#include "tetf/lots/PreLoteTetf.h"

// Turns a validated TETF pre-lot into a TETF lot with its TETF1 protocol and its
// recipients in TETF1. The caller sets IdPreLote, skips the pre-lot when JaExportado
// (which shows its notice) and calls Executar, which raises on failure and then
// leaves nothing of the export behind.
class TExportadorPreLoteTetf1 : public TExportadorPreLoteDe<TRecordPreLoteTetf>
{
public:
    TExportadorPreLoteTetf1() : TExportadorPreLoteDe(kPreLoteTetf) {}
};
