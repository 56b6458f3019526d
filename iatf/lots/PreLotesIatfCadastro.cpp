/*
 * Builds the IATF pre-lot register window by handing its IATF descriptor to the shared lot
 * register. All behaviour lives in TCadastroLote.
 */
#include "iatf/lots/PreLotesIatfCadastro.h"

namespace {
// Holds the form name and title, the date and time editors with their captions, the missing-date
// and protocol-update texts, two flags, and the IATF standard-protocol loader.
const TipoCadastroLote kCadastroPreLoteIatf{"frmPreLotesIatfCadastro",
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

TfrmPreLotesIatfCadastro::TfrmPreLotesIatfCadastro(QWidget *parent) : TCadastroLote(kCadastroPreLoteIatf, parent) {}
