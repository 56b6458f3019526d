/*
 * Defines kMescladoIatf, the merged IATF lot kind, tying its tables and date and time columns to
 * kIatf and kAberturaMescladoIatf.
 */
#include "iatf/lots/LoteMescladoIatf.h"

#include "iatf/Iatf.h"
#include "iatf/lots/ProtocoloIatf.h"
#include "iatf/lots/ValidadorOperacoesIatf.h"

// The initialisers are positional, so their order must follow TipoMesclado's members; kIatf and
// kAberturaMescladoIatf are passed by address.
const TipoMesclado kMescladoIatf{&kIatf,
                                 "tb_lotes_mesclados_iatf",
                                 "tb_lotes_iatf",
                                 "tb_protocolos_iatf1",
                                 "tb_protocolos_iatf_generico",
                                 "data_inseminacao",
                                 "hora_inseminacao",
                                 false,
                                 "",
                                 ProtocoloIatfGenerico,
                                 ProtocoloIatfMesclado,
                                 &kAberturaMescladoIatf};
