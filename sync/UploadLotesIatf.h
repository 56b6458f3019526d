#pragma once

#include "sync/UploadLotesPorOperacao.h"

// Sends the queued rounds of IATF lots (IATF1 to IATF5, DG1 to DG5). Every animal of
// a round must pass the round's checks before anything is written; the diagnosis
// rounds also carry the lot's animals without origin.
class TUploadLotesIatf : public TUploadLotesPorOperacao
{
public:
    TUploadLotesIatf();

    // The user's permission to send diagnosis rounds with animals without diagnosis.
    bool PermitirSemDg = false;

    QString ValidarAnimalIatf(const QSqlRecord &linha) const;
    QString ValidarAnimalDg(const QSqlRecord &linha, const QString &operacao) const;
    // With the permission: the round's own animals go with "SD" where no diagnosis
    // was recorded, animals carried over from earlier rounds without a diagnosis.
    void AjustarDiagnosticosSemDg(QSqlRecord &linha, const QString &operacao) const;

protected:
    QString PrepararAnimal(QSqlRecord &linha, const QString &operacao) override;
    bool EnviaSemOrigem(const QString &operacao) const override;
};
