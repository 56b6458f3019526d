#pragma once

#include "sync/UploadLotesPorOperacao.h"

// Sends the queued rounds DG1 to DG4 of diagnosis-only lots as recorded: no checks,
// no adjustment, no animals without origin, no merged lot.
class TUploadLotesApenasDg : public TUploadLotesPorOperacao
{
public:
    TUploadLotesApenasDg();
};
