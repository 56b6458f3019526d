#include "tetf/lots/PreLotesTetfCadastro.h"

namespace {
const TipoCadastroLote kPreLoteTetf{"frmPreLotesTetfCadastro",
                                    "Pré-Lote TETF",
                                    "edDataTransferencia",
                                    "Data Transferência:",
                                    "edHoraTransferencia",
                                    "Hora Transferência:",
                                    "É necessário informar a data da transferência.",
                                    "Confirma atualizar o protocolo do pré-lote?",
                                    true,
                                    true,
                                    &CarregarProtocoloPadraoTetf};
} // namespace

TfrmPreLotesTetfCadastro::TfrmPreLotesTetfCadastro(QWidget *parent) : TCadastroLote(kPreLoteTetf, parent) {}
