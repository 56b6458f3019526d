/*
 * Configures the shared register for TETF pre-lots: form, caption, transfer date and time fields,
 * messages, the protocol loader, and the lookup lists it needs unfiltered.
 */
#include "tetf/lots/PreLotesTetfCadastro.h"

#include "core/DataModuleCombos.h"

namespace {
// Five combo datasets. The register receives the function rather than the list, so the list is
// built from dmCombos only when called.
QList<SqlDataSet *> listasSemFiltro()
{
    return {dmCombos->tbComboFazendas, dmCombos->tbComboEstacoesMonta, dmCombos->tbComboRacas,
            dmCombos->tbComboCategoriasParto, dmCombos->tbComboProgramasFomento};
}

// Same shape as the lot kind, except that the first flag is true and the last entry adds
// listasSemFiltro.
const TipoCadastroLote kCadastroPreLoteTetf{"frmPreLotesTetfCadastro",
                                    "Pré-Lote TETF",
                                    "edDataTransferencia",
                                    "Data Transferência:",
                                    "edHoraTransferencia",
                                    "Hora Transferência:",
                                    "É necessário informar a data da transferência.",
                                    "Confirma atualizar o protocolo do pré-lote?",
                                    true,
                                    true,
                                    &CarregarProtocoloPadraoTetf,
                                    true,
                                    true,
                                    &listasSemFiltro};
} // namespace

TfrmPreLotesTetfCadastro::TfrmPreLotesTetfCadastro(QWidget *parent) : TCadastroLote(kCadastroPreLoteTetf, parent) {}
