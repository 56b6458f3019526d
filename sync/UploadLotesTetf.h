#pragma once

#include "sync/UploadLotesPorOperacao.h"

// Sends the queued rounds of TETF lots (TETF1 to TETF4, and DG1 to DG4 as the
// operations "tedg1" to "tedg4"), checked as the IATF rounds are with the TETF rules.
class TUploadLotesTetf : public TUploadLotesPorOperacao
{
public:
    TUploadLotesTetf();

    QString ValidarAnimalTetf(const QSqlRecord &linha) const { return ValidarAnimal(linha); }

protected:
    QString PrepararAnimal(QSqlRecord &linha, const QString &operacao) override;
};
