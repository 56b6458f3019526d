#pragma once

#include "sync/UploadCadastros.h"

// Sends the bulls created here and renumbers them to the service's ids.
class TUploadTouros : public TUploadCadastros
{
public:
    TUploadTouros();
    ArrIntegers &Touros = Cadastros;
    void RenumerarTouro(qint64 novo, qint64 antigo, qint32 idEnviado) { Renumerar(novo, antigo, idEnviado); }
};
