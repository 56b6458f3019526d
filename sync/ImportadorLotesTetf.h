#pragma once

#include "sync/ImportadorLotes.h"

// "Importar Lotes - TETF": TETF lots and TETF pre-lots.
class TfrmImportadorLotesTetf : public TfrmImportadorLotes
{
    Q_OBJECT
public:
    explicit TfrmImportadorLotesTetf(QWidget *parent = nullptr);
    SqlDataSet *tbDownloadsTetf;

protected:
    void ListarDoServico(qint32 idFazenda, qint32 idEstacao) override;
    void Baixar(const QMap<int, TArrInteger> &idsPorTipo) override;
};
