#pragma once

#include "sync/ImportadorLotes.h"

// "Importar Lotes - IATF": IATF lots, IATF pre-lots and diagnosis-only lots.
class TfrmImportadorLotesIatf : public TfrmImportadorLotes
{
    Q_OBJECT
public:
    explicit TfrmImportadorLotesIatf(QWidget *parent = nullptr);
    SqlDataSet *tbDownloadsIatf;

protected:
    void ListarDoServico(qint32 idFazenda, qint32 idEstacao) override;
    void Baixar(const QMap<int, TArrInteger> &idsPorTipo) override;
};
