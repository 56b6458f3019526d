#pragma once

#include "sync/UploadPreLotes.h"

// Sends the IATF pre-lots; guarded on unsent bulls.
class TUploadPreLotesIatf : public TUploadPreLotes
{
public:
    TUploadPreLotesIatf();
};
