#pragma once

#include "sync/UploadCadastros.h"

// Sends the donors created here and renumbers them to the service's ids.
class TUploadDoadoras : public TUploadCadastros
{
public:
    TUploadDoadoras();
    ArrIntegers &Doadoras = Cadastros;
    void RenumerarDoadora(qint64 novo, qint64 antigo, qint32 idEnviado) { Renumerar(novo, antigo, idEnviado); }
};
