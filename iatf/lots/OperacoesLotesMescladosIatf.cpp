/*
 * Wires the merged IATF lot operations window. kAberturaMescladoIatf pairs the generic IATF and DG
 * importers with their control windows and a protocol-register opener, and the window is built
 * over kMescladoIatf.
 */
#include "iatf/lots/OperacoesLotesMescladosIatf.h"

#include "iatf/Iatf.h"
#include "iatf/diagnosis/ControleDgGenericoIatf.h"
#include "iatf/diagnosis/ImportadorAnimaisToDgGenericoIatf.h"
#include "iatf/lots/LoteMescladoIatf.h"
#include "iatf/merged/ControleIatfGenerico.h"
#include "iatf/merged/ImportadorAnimaisToIatfGenerico.h"
#include "iatf/rounds/ProtocoloIatfCadastro.h"

namespace {
void abrirProtocolo(QWidget *dono, qint32 idLote, int tipoProtocolo, const TFields &dados)
{
    // The form lives on the stack, and ShowModal keeps it alive until it closes. The lot id,
    // protocol type and lot data are all set before it is shown.
    TfrmProtocoloIatfCadastro frm(dono);
    frm.IdLote = idLote;
    frm.TipoProtocolo = tipoProtocolo;
    frm.CarregarLote(dados);
    frm.ShowModal();
}
} // namespace

// Entries are positional and must match AberturaMesclado's member order, ending with the protocol
// opener.
const AberturaMesclado kAberturaMescladoIatf{
    ImportarGenerico<TImportadorAnimaisToIatfGenerico>, AbrirControleGenerico<TfrmControleIatfGenerico>,
    ImportarDgGenerico<TImportadorAnimaisToDgGenericoIatf>, AbrirControleDgGenerico<TfrmControleDgGenericoIatf>,
    abrirProtocolo};

TfrmOperacoesLotesMescladosIatf::TfrmOperacoesLotesMescladosIatf(QWidget *parent)
    : TfrmOperacoesLotesMesclados(kMescladoIatf, parent)
{
}
