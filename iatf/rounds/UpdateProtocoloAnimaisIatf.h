#pragma once

#include "iatf/lots/ProtocoloIatf.h"
#include "rounds/UpdateProtocoloAnimaisRodada.h"

// The protocol of selected animals of an insemination round: TipoProtocolo 0..4
// tb_iatf1 to tb_iatf5, 5 tb_iatf_generico.
class TUpdateProtocoloAnimaisIatf : public TUpdateProtocoloAnimaisRodada
{
public:
    TUpdateProtocoloAnimaisIatf() : TUpdateProtocoloAnimaisRodada(AcoesRodadaIatf()) {}

    TRecordProtocoloIatf Protocolo = ProtocoloIatfVazio;

    // The rules of the lot protocol, implant use included: rows holding -1
    // there would carry a code no round knows.
    void Validar(const TRecordProtocoloIatf &protocolo) const { TProtocoloIatf().Validar(protocolo); }

    // The SET list of the animal rows for a protocol.
    static QString AtribuicoesAnimal(const TRecordProtocoloIatf &protocolo)
    {
        return AtribuicoesAnimalProtocolo(ColunasProtocoloIatf(protocolo, QString::number(protocolo.uso_implante)));
    }

protected:
    void ValidarProtocolo() const override { Validar(Protocolo); }
    TColunas ColunasProtocolo() const override
    {
        return ColunasProtocoloIatf(Protocolo, QString::number(Protocolo.uso_implante));
    }
};
