#pragma once

#include "rounds/ProtocoloRodada.h"
#include "tetf/lots/LoteTetf.h"
#include "tetf/rounds/AcoesRodadaTetf.h"

// The protocol columns of a TETF protocol table with their literals: the transfer
// date and time, the stages with the implant use as a plain number ("Sem ID" 0), GnRH.
TColunas ColunasProtocoloTetf(const TRecordProtocoloTetf &p);

// Reads and writes the one protocol row a lot (or, for index 5, a merged lot) has in
// the protocol table of IndiceTabela (0 to 3 TETF1 to TETF4, 4 the generic TETF of a
// member lot, 5 the merged lot).
class TProtocoloTetf : public TProtocoloRodada
{
public:
    TProtocoloTetf() : TProtocoloRodada(AcoesRodadaTetf()) {}

    int &IndiceTabela = TipoProtocolo;

    QString TabelaProtocolo() const { return NomeTabela(); }
    void Inserir(qint32 IdLote) { InserirVazio(IdLote); }
    // Raises one exception listing every broken rule, one "* " line each.
    void Validar(const TRecordProtocoloTetf &protocolo) const;
    // Validates, then writes the lot's row, creating it when missing: both or nothing,
    // so a refused protocol leaves no row behind.
    void Alterar(const TRecordProtocoloTetf &protocolo);
    // The lot's row; without one, zeros, an empty final stimulus and no implant use.
    TRecordProtocoloTetf Carregar(qint32 IdLote);
};
