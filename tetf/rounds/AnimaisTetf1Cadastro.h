#pragma once

#include "tetf/rounds/AnimaisTetfRodadaCadastro.h"

// "Dados do Animal - TETF1": the recipient window of the first transfer round.
class TfrmAnimaisTetf1Cadastro : public TfrmAnimaisTetfRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisTetf1Cadastro(QWidget *parent = nullptr)
        : TfrmAnimaisTetfRodadaCadastro(kRodadasAnimaisTetf[0], parent) {}
};
