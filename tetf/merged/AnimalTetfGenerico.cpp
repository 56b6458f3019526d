/*
 * Binds the generic TETF record to its tables. TAnimalGenerico does the work from kGenericoTetf
 * and a round row whose protocol and queue this file supplies.
 */
#include "tetf/merged/AnimalTetfGenerico.h"

#include "merged/TipoGenerico.h"
#include "tetf/merged/TetfGenerico.h"
#include "tetf/rounds/AcoesRodadaTetf.h"

namespace {
// The generic rows' own table row: its protocol and queue come from the hooks.
const RodadaAnimal kRodadaAnimalTetfGenerico{0,      "tb_tetf_generico", "tb_memo_tetf_generico", "tb_protocolos_tetf_generico",
                                             "TETF", kFilaTetf,  "id_animal_tetf"};
} // namespace

TAnimalTetfGenerico::TAnimalTetfGenerico() : TAnimalGenerico(kGenericoTetf, kRodadaAnimalTetfGenerico) {}

// Both protocol loaders differ only in the table they read from kGenericoTetf: the member lot's
// generic protocol here, the merged lot's below.
TRecordProtocoloTetf TAnimalTetfGenerico::CarregarProtocoloGenerico(qint32 idLote)
{
    return CarregarProtocoloDe(QLatin1String(kGenericoTetf.tabelaProtocoloGenerico), idLote);
}

TRecordProtocoloTetf TAnimalTetfGenerico::CarregarProtocoloMesclado(qint32 idLoteMesclado)
{
    return CarregarProtocoloDe(QLatin1String(kGenericoTetf.tabelaProtocoloMesclado), idLoteMesclado);
}
