#pragma once

#include "rounds/ProtocoloRodadaCadastro.h"
#include "tetf/rounds/ProtocoloTetf.h"
#include "tetf/rounds/UpdateProtocoloAnimaisTetf.h"

template <>
struct TProtocoloDaJanela<TRecordProtocoloTetf>
{
    static const TRecordProtocoloTetf &Vazio() { return ProtocoloTetfVazio; }
    static TDateTime &Data(TRecordProtocoloTetf &p) { return p.data_transferencia; }
    static TDateTime &Hora(TRecordProtocoloTetf &p) { return p.hora_transferencia; }
    static void LerGnrh(const TPaginasProtocolo &pc, TRecordProtocoloTetf &p) { pc.LerGnrh(p); }
    static void MostrarGnrh(TPaginasProtocolo &pc, const TRecordProtocoloTetf &p) { pc.MostrarGnrh(p); }
    static void Definir(TUpdateProtocoloAnimaisTetf &u, const TRecordProtocoloTetf &p) { u.Registro = p; }
};

using TfrmProtocoloTetfBase = TfrmProtocoloRodadaDe<TRecordProtocoloTetf, TProtocoloTetf, TUpdateProtocoloAnimaisTetf>;

// "Protocolo - TETF": the lot protocol of a transfer round, of a merged lot's member
// (index 4) or of the merged lot (index 5). The opener sets IdLote and IndiceTabela
// and calls CarregarLote.
class TfrmProtocoloTetfCadastro : public TfrmProtocoloTetfBase
{
    Q_OBJECT
public:
    explicit TfrmProtocoloTetfCadastro(QWidget *parent = nullptr)
        : TfrmProtocoloTetfBase(AcoesRodadaTetf(), false, parent)
    {
    }

    int &IndiceTabela = TipoProtocolo;
    DateEdit *&edDataTransferencia = edData;
    TimeEdit *&edHoraTransferencia = edHora;
};

// "Alterar Protocolo" of a transfer round: the opener sets IdLote (the merged lot for
// the generic TETF), Animais (the ticked ids) and IndiceTabela (0 to 3, 4 generic).
class TfrmProtocoloTetfSelecionados : public TfrmProtocoloTetfBase
{
    Q_OBJECT
public:
    explicit TfrmProtocoloTetfSelecionados(QWidget *parent = nullptr)
        : TfrmProtocoloTetfBase(AcoesRodadaTetf(), true, parent)
    {
    }

    int &IndiceTabela = TipoProtocolo;
    TArrInteger &Animais = IdsAnimais;
    DateEdit *&edDataTransferencia = edData;
    TimeEdit *&edHoraTransferencia = edHora;
};

// Entry points for the work forms and the merged-lot operations window, each modal
// over dono. The lot protocol of a round (IndiceTabela 0 to 5) with the lot row shown:
void AbrirProtocoloTetf(QWidget *dono, qint32 IdLote, int IndiceTabela, const TFields &DadosLote);
// The protocol of the ticked recipients (IndiceTabela 0 to 4); true when it was written.
bool AbrirProtocoloTetfSelecionados(QWidget *dono, qint32 IdLote, int IndiceTabela, const TArrInteger &Animais);
