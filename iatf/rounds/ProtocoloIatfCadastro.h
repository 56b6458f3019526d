#pragma once

#include "iatf/lots/ProtocoloIatf.h"
#include "rounds/ProtocoloRodadaCadastro.h"
#include "iatf/rounds/UpdateProtocoloAnimaisIatf.h"

template <>
struct TProtocoloDaJanela<TRecordProtocoloIatf>
{
    static const TRecordProtocoloIatf &Vazio() { return ProtocoloIatfVazio; }
    static TDateTime &Data(TRecordProtocoloIatf &p) { return p.data_inseminacao; }
    static TDateTime &Hora(TRecordProtocoloIatf &p) { return p.hora_inseminacao; }
    static void LerGnrh(const TPaginasProtocolo &, TRecordProtocoloIatf &) {}
    static void MostrarGnrh(TPaginasProtocolo &, const TRecordProtocoloIatf &) {}
    static void Definir(TUpdateProtocoloAnimaisIatf &u, const TRecordProtocoloIatf &p) { u.Protocolo = p; }
};

using TfrmProtocoloIatfBase = TfrmProtocoloRodadaDe<TRecordProtocoloIatf, TProtocoloIatf, TUpdateProtocoloAnimaisIatf>;

// "Protocolo - IATF": the protocol of one round of a lot (IATF2..IATF5), of a
// merged lot's member or of the merged lot, in the table TipoProtocolo names.
class TfrmProtocoloIatfCadastro : public TfrmProtocoloIatfBase
{
    Q_OBJECT
public:
    explicit TfrmProtocoloIatfCadastro(QWidget *parent = nullptr)
        : TfrmProtocoloIatfBase(AcoesRodadaIatf(), false, parent)
    {
    }

    DateEdit *&edDataInseminacao = edData;
    TimeEdit *&edHoraInseminacao = edHora;
};
