#pragma once

#include "iatf/lots/AnimalPreLoteIatf.h"
#include "prelots/CadastroAnimalPreLote.h"

// "Dados do Animal - Pré-Lote IATF": one animal of an IATF pre-lot.
class TfrmAnimalPreLoteIatfCadastro : public TCadastroAnimalPreLote<TRecordAnimalPreLoteIatf, TAnimalPreLoteIatf>
{
    Q_OBJECT
public:
    explicit TfrmAnimalPreLoteIatfCadastro(QWidget *parent = nullptr);

    UpperEdit *const edNumeroAnimal = edNumero;
};
