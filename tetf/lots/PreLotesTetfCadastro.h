#pragma once

#include "lots/CadastroLote.h"
#include "tetf/lots/PreLoteTetf.h"

// "Pré-Lote TETF": entry and change of a TETF pre-lot with its protocol; the shared
// register over the TETF pre-lot records.
class TfrmPreLotesTetfCadastro : public TCadastroLote<TRecordPreLoteTetf, TPreLoteTetf>
{
    Q_OBJECT
public:
    explicit TfrmPreLotesTetfCadastro(QWidget *parent = nullptr);

    int &Modo = Operacao;
    qint32 &IdPreLote = IdLote;
    qint32 &IdEstacaoSelecionada = IdEstacaoPadrao;
    DateEdit *const edDataTransferencia = edData;
    TimeEdit *const edHoraTransferencia = edHora;
};
