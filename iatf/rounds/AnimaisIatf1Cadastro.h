#pragma once

#include "iatf/rounds/AnimaisIatfRodadaCadastro.h"

// "Dados do Animal - IATF1": the round animal window of the first round.
class TfrmAnimaisIatf1Cadastro : public TfrmAnimaisIatfRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisIatf1Cadastro(QWidget *parent = nullptr)
        : TfrmAnimaisIatfRodadaCadastro(kRodadasAnimaisIatf[0], parent) {}
};
