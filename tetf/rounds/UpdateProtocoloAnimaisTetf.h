#pragma once

#include "rounds/UpdateProtocoloAnimaisRodada.h"
#include "tetf/rounds/ProtocoloTetf.h"

// The protocol of selected recipients of a transfer round: IndiceTabela 0..3
// tb_tetf1 to tb_tetf4, 4 tb_tetf_generico (5 has no round table).
class TUpdateProtocoloAnimaisTetf : public TUpdateProtocoloAnimaisRodada
{
public:
    TUpdateProtocoloAnimaisTetf() : TUpdateProtocoloAnimaisRodada(AcoesRodadaTetf()) {}

    TRecordProtocoloTetf Registro = ProtocoloTetfVazio;
    TArrInteger &Animais = IdsAnimais;
    int &IndiceTabela = TipoProtocolo;

    QString TabelaEtapa() const { return NomeTabela(); }
    // The rules of the lot protocol, implant use included, as for the insemination
    // rounds: a row holding -1 would carry a code no round knows.
    void Validar(const TRecordProtocoloTetf &protocolo) const { TProtocoloTetf().Validar(protocolo); }
    void Alterar(qint32 IdAnimal) { AtualizarAnimal(IdAnimal); }

protected:
    void ValidarProtocolo() const override { Validar(Registro); }
    TColunas ColunasProtocolo() const override { return ColunasProtocoloTetf(Registro); }
};
