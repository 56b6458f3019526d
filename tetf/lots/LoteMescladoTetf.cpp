#include "tetf/lots/LoteMescladoTetf.h"

#include "tetf/Tetf.h"
#include "tetf/lots/ValidadorOperacoesTetf.h"

// The TETF protocol window numbers its tables 0..3 for the rounds, 4 for a member's
// generic protocol and 5 for the merged lot's.
const TipoMesclado kMescladoTetf{&kTetf,
                                 "tb_lotes_mesclados_tetf",
                                 "tb_lotes_tetf",
                                 "tb_protocolos_tetf1",
                                 "tb_protocolos_tetf_generico",
                                 "data_transferencia",
                                 "hora_transferencia",
                                 true,
                                 "Erro na inserção dos dados.\r\r",
                                 4,
                                 5,
                                 &kAberturaMescladoTetf};
