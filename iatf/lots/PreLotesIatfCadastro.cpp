#include "iatf/lots/PreLotesIatfCadastro.h"

namespace {
const TipoCadastroLote kPreLoteIatf{"frmPreLotesIatfCadastro",
                                    "Pré-Lote - IATF",
                                    "edDataInseminacao",
                                    "Data Inseminação:",
                                    "edHoraInseminacao",
                                    "Hora Inseminação:",
                                    "É necessário informar a data da inseminação.",
                                    "Confirma atualizar o protocolo do pré-lote?",
                                    true,
                                    false,
                                    &CarregarProtocoloPadraoIatf};
} // namespace

TfrmPreLotesIatfCadastro::TfrmPreLotesIatfCadastro(QWidget *parent) : TCadastroLote(kPreLoteIatf, parent) {}
