#pragma once

#include "sync/UploadWorker.h"

// Sends each inventory with its animals; an accepted inventory is deleted, and
// its animals with it (the schema's delete trigger), in one statement.
class TUploadInventarios : public TUploadWorker
{
public:
    TUploadInventarios();

    ArrIntegers Lotes; // inventory ids, sent in this order

    using TUploadWorker::EnviarArquivo;
    void EnviarArquivo(qint32 idInventario, const QString &arquivo);
    void ExcluirInventario(qint32 idInventario);

protected:
    ArrIntegers IdsDoEnvio() const override { return Lotes; }
    void EnviarRegistro(qint32 idInventario) override;
};
