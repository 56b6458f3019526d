/*
 * Builds the merged-lot operations window over the TETF merged kind and defines the openers it
 * reaches through kAberturaMescladoTetf.
 */
#include "tetf/lots/OperacoesLotesMescladosTetf.h"

#include "tetf/Tetf.h"
#include "tetf/diagnosis/ControleDgGenericoTetf.h"
#include "tetf/diagnosis/ImportadorAnimaisToDgGenericoTetf.h"
#include "tetf/lots/LoteMescladoTetf.h"
#include "tetf/merged/ControleTetfGenerico.h"
#include "tetf/merged/ImportadorAnimaisToTetfGenerico.h"
#include "tetf/rounds/ProtocoloTetfCadastro.h"

// In field order: import and open the generic TETF, import and open the generic diagnosis, then
// the protocol window. Each template is bound to its TETF importer or window.
const AberturaMesclado kAberturaMescladoTetf{
    ImportarGenerico<TImportadorAnimaisToTetfGenerico>, AbrirControleGenerico<TfrmControleTetfGenerico>,
    ImportarDgGenerico<TImportadorAnimaisToDgGenericoTetf>, AbrirControleDgGenerico<TfrmControleDgGenericoTetf>,
    AbrirProtocoloTetf};

TfrmOperacoesLotesMescladosTetf::TfrmOperacoesLotesMescladosTetf(QWidget *parent)
    : TfrmOperacoesLotesMesclados(kMescladoTetf, parent)
{
}
