#pragma once

#include "iatf/rounds/AcoesRodadaIatf.h"
#include "rounds/ProtocoloRodada.h"

#include <QString>

// The hormone protocol of one round of an IATF lot: the stages lead up to the insemination.
struct TRecordProtocoloIatf : TRecordProtocoloEtapas
{
    TDateTime data_inseminacao;
    TDateTime hora_inseminacao; // time of day
};

// Every new protocol starts from this: nothing chosen yet.
inline const TRecordProtocoloIatf ProtocoloIatfVazio = [] {
    TRecordProtocoloIatf p;
    p.uso_implante = -1;
    p.estimulo_folicular_final = QStringLiteral("N");
    return p;
}();

// The protocol columns with their literals, in the order the protocol tables'
// insert and update statements list them; the caller renders the implant use.
QList<QPair<QString, QString>> ColunasProtocoloIatf(const TRecordProtocoloIatf &p, const QString &usoImplante);

// ---------------------------------------------------------------- protocol of a round

// Which protocol table a protocol is kept in: 0..4 the rounds IATF1..IATF5, 5 the
// generic IATF of a merged lot's member, 6 the merged lot itself. The same 0..5
// select the animal tables when a protocol is written onto selected animals.
enum : int {
    ProtocoloIatf1 = 0,
    ProtocoloIatf2 = 1,
    ProtocoloIatf3 = 2,
    ProtocoloIatf4 = 3,
    ProtocoloIatf5 = 4,
    ProtocoloIatfGenerico = 5,
    ProtocoloIatfMesclado = 6,
};
// The table of a code, or empty for any other code.
QString TabelaProtocoloIatf(int TipoProtocolo);

// Reads and writes the one protocol row a lot has in the table of TipoProtocolo.
class TProtocoloIatf : public TProtocoloRodada
{
public:
    TProtocoloIatf() : TProtocoloRodada(AcoesRodadaIatf()) {}

    // Raises one exception listing every broken rule, one "* " line each.
    void Validar(const TRecordProtocoloIatf &protocolo) const;
    // Validates, then writes the lot's row, creating it when missing: both or nothing.
    void Alterar(const TRecordProtocoloIatf &protocolo);
    // The lot's row; without one, the empty protocol with no final stimulus.
    TRecordProtocoloIatf Carregar(qint32 IdLote);
};

// The IATF lot and round windows show the shared protocol pages without GnRH.
using TPaginasProtocoloIatf = TPaginasProtocolo;
