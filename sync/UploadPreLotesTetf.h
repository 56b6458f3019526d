#pragma once

#include "sync/UploadPreLotes.h"

// Sends the TETF pre-lots; guarded on unsent bulls, then donors. It shows no progress
// window of its own.
class TUploadPreLotesTetf : public TUploadPreLotes
{
public:
    TUploadPreLotesTetf();
};
