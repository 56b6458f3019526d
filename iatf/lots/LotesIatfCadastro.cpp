/*
 * Gives the shared lot register its IATF settings: window name and title, insemination date and
 * time controls with their captions, messages, and the default-protocol loader.
 */
#include "iatf/lots/LotesIatfCadastro.h"

#include "iatf/lots/PreLoteIatf.h"

namespace {
// This has static storage, so it outlives every form built from it. Its positional fields must
// follow TipoCadastroLote's order.
const TipoCadastroLote kLoteIatf{"frmLotesIatfCadastro",
                                 "Lote - IATF",
                                 "edDataInseminacao",
                                 "Data Inseminação:",
                                 "edHoraInseminacao",
                                 "Hora Inseminação:",
                                 "É necessário informar a data da inseminação.",
                                 "Confirma atualizar o protocolo do lote?",
                                 false,
                                 false,
                                 &CarregarProtocoloPadraoIatf};
} // namespace

TfrmLotesIatfCadastro::TfrmLotesIatfCadastro(QWidget *parent) : TCadastroLote(kLoteIatf, parent) {}
