#pragma once

#include "sync/ImportadorLotes.h"

// "Importar Animais p/ Conferência": the animals of IATF and TETF lots for checking.
class TfrmImportadorAnimaisConferencia : public TfrmImportadorLotes
{
    Q_OBJECT
public:
    explicit TfrmImportadorAnimaisConferencia(QWidget *parent = nullptr);
    SqlDataSet *tbDownloadsConferencia;

protected:
    void ListarDoServico(qint32 idFazenda, qint32 idEstacao) override;
    void Baixar(const QMap<int, TArrInteger> &idsPorTipo) override;
};
