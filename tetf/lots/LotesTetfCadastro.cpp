/*
 * Configures the shared lot register for TETF lots: form and caption, transfer date and time
 * fields, messages and the standard-protocol loader.
 */
#include "tetf/lots/LotesTetfCadastro.h"

#include "tetf/lots/PreLoteTetf.h"

namespace {
// Differs from the pre-lot kind in its title, its lot-protocol prompt, its first flag (false here)
// and the absence of an extra lookup list.
const TipoCadastroLote kLoteTetf{"frmLotesTetfCadastro",
                                 "Lote - TETF",
                                 "edDataTransferencia",
                                 "Data Transferência:",
                                 "edHoraTransferencia",
                                 "Hora Transferência:",
                                 "É necessário informar a data da transferência.",
                                 "Confirma atualizar o protocolo do lote?",
                                 false,
                                 true,
                                 &CarregarProtocoloPadraoTetf,
                                 true,
                                 true};
} // namespace

TfrmLotesTetfCadastro::TfrmLotesTetfCadastro(QWidget *parent) : TCadastroLote(kLoteTetf, parent) {}
