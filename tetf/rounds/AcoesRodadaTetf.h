#pragma once

#include "rounds/AcoesRodada.h"

// TETF phase codes given to the discard and bulk-change windows.
enum TFaseTetf : qint32 {
    ftTetf1 = 12,
    ftTetf2 = 13,
    ftTetf3 = 14,
    ftTetf4 = 15,
    ftTetfGenerico = 21,
};

// Protocol table indexes of the TETF rounds.
enum : int {
    ProtocoloTetf1 = 0,
    ProtocoloTetf2 = 1,
    ProtocoloTetf3 = 2,
    ProtocoloTetf4 = 3,
    ProtocoloTetfGenerico = 4,
    ProtocoloTetfMesclado = 5,
};

// The TETF upload queue: TETF1..4 and DG1..4 of tb_tetf1..4 and tb_tedg1..4.
extern const TFilaUpload kFilaTetf;

const TTipoAcoesRodada &AcoesRodadaTetf();
