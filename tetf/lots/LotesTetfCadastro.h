#pragma once

#include "lots/CadastroLote.h"
#include "tetf/lots/LoteTetf.h"

// "Lote - TETF": entry and change of a TETF lot created on this computer, with its
// TETF1 protocol; the shared lot register over the TETF records.
class TfrmLotesTetfCadastro : public TCadastroLote<TRecordLoteTetf, TLoteTetf>
{
    Q_OBJECT
public:
    explicit TfrmLotesTetfCadastro(QWidget *parent = nullptr);

    int &Modo = Operacao;
    qint32 &IdEstacaoSelecionada = IdEstacaoPadrao;
    DateEdit *const edDataTransferencia = edData;
    TimeEdit *const edHoraTransferencia = edHora;
};
