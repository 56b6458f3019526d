#pragma once

#include "sync/UploadLotesPorOperacao.h"

// Sends the queued rounds of IATF lots (IATF1 to IATF5, DG1 to DG5). Every animal of
// a round must pass the round's checks before anything is written; the diagnosis
// rounds also carry the lot's animals without origin.
class TUploadLotesIatf : public TUploadLotesPorOperacao
{
public:
    TUploadLotesIatf();

    QString ValidarAnimalIatf(const QSqlRecord &linha) const { return ValidarAnimal(linha); }
};
