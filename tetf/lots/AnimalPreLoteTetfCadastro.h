#pragma once

#include "prelots/CadastroAnimalPreLote.h"
#include "tetf/lots/AnimalPreLoteTetf.h"

// "Dados do Animal - Pré-Lote TETF": one recipient cow of a TETF pre-lot.
class TfrmAnimalPreLoteTetfCadastro : public TCadastroAnimalPreLote<TRecordAnimalPreLoteTetf, TAnimalPreLoteTetf>
{
    Q_OBJECT
public:
    explicit TfrmAnimalPreLoteTetfCadastro(QWidget *parent = nullptr);

    int &Modo = Operacao;
    qint32 &IdPreLote = IdLote;
    UpperEdit *const edNumeroReceptora = edNumero;
};
