#pragma once

#include "lots/ValidadorOperacoes.h"

// The TETF lots in the table of lot kinds.
extern const TipoLote kTetf;

// The operation rules of a TETF lot (view_resumo_lotes_tetf): rounds TETF1..TETF4, DG1..DG4.
class TValidadorOperacoesTetf : public TValidadorOperacoes
{
public:
    TValidadorOperacoesTetf() : TValidadorOperacoes(kTetf) {}

    // The summary row, as the operations window holds it.
    TFields &Resumo = ResumoLote;

    bool ValidarTetf1() { return ValidarRodada(1); }
    bool ValidarTetf2() { return ValidarRodada(2); }
    bool ValidarTetf3() { return ValidarRodada(3); }
    bool ValidarTetf4() { return ValidarRodada(4); }
    bool ValidarDg1() { return ValidarDg(1); }
    bool ValidarDg2() { return ValidarDg(2); }
    bool ValidarDg3() { return ValidarDg(3); }
    bool ValidarDg4() { return ValidarDg(4); }
    bool PossuiTetfGenerico() { return PossuiRodadaGenerica(); }
};
