#pragma once

#include "lots/ValidadorOperacoes.h"

// The IATF lots in the table of lot kinds.
extern const TipoLote kIatf;

// The operation rules of an IATF lot (view_resumo_lotes_iatf): rounds IATF1..IATF5, DG1..DG5.
class TValidadorOperacoesIatf : public TValidadorOperacoes
{
public:
    TValidadorOperacoesIatf() : TValidadorOperacoes(kIatf) {}

    bool ValidarIatf1() { return ValidarRodada(1); }
    bool ValidarIatf2() { return ValidarRodada(2); }
    bool ValidarIatf3() { return ValidarRodada(3); }
    bool ValidarIatf4() { return ValidarRodada(4); }
    bool ValidarIatf5() { return ValidarRodada(5); }
    bool ValidarDg1() { return ValidarDg(1); }
    bool ValidarDg2() { return ValidarDg(2); }
    bool ValidarDg3() { return ValidarDg(3); }
    bool ValidarDg4() { return ValidarDg(4); }
    bool ValidarDg5() { return ValidarDg(5); }
    bool PossuiIatfGenerico() { return PossuiRodadaGenerica(); }
};
