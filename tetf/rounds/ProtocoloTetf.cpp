/*
 * Maps a TETF lot protocol to and from its protocol table row. ColunasProtocoloTetf builds the
 * column literals that Alterar writes. Validar and Alterar hand the transfer date and time to the
 * shared base. Carregar fills a record from the lot's row.
 */
#include "tetf/rounds/ProtocoloTetf.h"

#include "core/SqlLiterals.h"

TColunas ColunasProtocoloTetf(const TRecordProtocoloTetf &p)
{
    TColunas c{{QStringLiteral("data_transferencia"), SqlDateLiteral(p.data_transferencia)},
               {QStringLiteral("hora_transferencia"), SqlTimeLiteral(p.hora_transferencia)}};
    // The transfer columns come first, then the shared stage columns with the implant use as a
    // bare number, then the GnRH columns.
    return c + ColunasEtapas(p, QString::number(p.uso_implante)) + ColunasGnrh(p);
}

void TProtocoloTetf::Validar(const TRecordProtocoloTetf &protocolo) const
{
    validar(protocolo.data_transferencia, protocolo.hora_transferencia, protocolo);
}

void TProtocoloTetf::Alterar(const TRecordProtocoloTetf &protocolo)
{
    alterar(protocolo.data_transferencia, protocolo.hora_transferencia, protocolo, ColunasProtocoloTetf(protocolo));
}

TRecordProtocoloTetf TProtocoloTetf::Carregar(qint32 IdLote)
{
    // Starting from the empty protocol means any field the row does not set keeps its empty value.
    TRecordProtocoloTetf p = ProtocoloTetfVazio;
    carregar(IdLote, [&p](const TZeosQuery &q) {
        p.data_transferencia = q.FieldByName(QStringLiteral("data_transferencia")).AsDateTime();
        p.hora_transferencia = q.FieldByName(QStringLiteral("hora_transferencia")).AsDateTime();
        // The shared stage fields are read between the transfer columns and the GnRH columns,
        // which are read here directly.
        LerProtocoloGravado(q, p);
        p.data_gnrh = q.FieldByName(QStringLiteral("data_gnrh")).AsDateTime();
        p.id_produto_gnrh = q.FieldByName(QStringLiteral("id_produto_gnrh")).AsInteger();
        p.dose_gnrh = q.FieldByName(QStringLiteral("dose_gnrh")).AsFloat();
    });
    return p;
}
