#pragma once

#include "sync/UploadPreLotes.h"

// Sends each oocyte collection with its donor rows; guarded on unsent bulls, then
// donors, whose local ids the donor rows would carry. An accepted collection is
// deleted with its donor rows in one statement.
class TUploadColetaOvulos : public TUploadPreLotes
{
public:
    TUploadColetaOvulos();

    ArrIntegers &Coletas = Lotes;
    void ExcluirColeta(qint32 idColeta) { ExcluirCabecalho(idColeta); }
};
