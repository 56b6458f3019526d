#pragma once

#include "rounds/AcoesRodada.h"

// The IATF upload queue: IATF1..5 and DG1..5 of tb_iatf1..5 and tb_dg1..5.
extern const TFilaUpload kFilaIatf;

// The IATF row of the tools that act on animals already in a round: phase codes
// 2..6 of tb_iatf1..5 and 20 of the generic round, protocol indexes 0..6.
const TTipoAcoesRodada &AcoesRodadaIatf();
