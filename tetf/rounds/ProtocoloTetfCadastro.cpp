/*
 * Opens the two TETF protocol windows modally. The first edits the lot protocol shown from the
 * given lot row. The second edits the protocol of ticked recipients and reports whether it closed
 * with OK.
 */
#include "tetf/rounds/ProtocoloTetfCadastro.h"

void AbrirProtocoloTetf(QWidget *dono, qint32 IdLote, int IndiceTabela, const TFields &DadosLote)
{
    TfrmProtocoloTetfCadastro frm(dono);
    frm.IdLote = IdLote;
    frm.IndiceTabela = IndiceTabela;
    frm.CarregarLote(DadosLote);
    frm.ShowModal();
}

bool AbrirProtocoloTetfSelecionados(QWidget *dono, qint32 IdLote, int IndiceTabela, const TArrInteger &Animais)
{
    TfrmProtocoloTetfSelecionados frm(dono);
    frm.IdLote = IdLote;
    frm.IndiceTabela = IndiceTabela;
    frm.Animais = Animais;
    return frm.ShowModal() == mrOk;
}
