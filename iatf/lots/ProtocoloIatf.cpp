/*
 * Reads, validates and writes the IATF protocol of one lot. The table used is the one
 * TipoProtocolo selects. Carregar starts from the empty protocol and fills in the insemination
 * date and time plus the shared stage fields. Alterar sends the same fields as column literals
 * through the shared round protocol code.
 */
#include "iatf/lots/ProtocoloIatf.h"

#include "core/SqlLiterals.h"

// Date and time lead, followed by the shared stage columns with the implant use already rendered
// as text.
QList<QPair<QString, QString>> ColunasProtocoloIatf(const TRecordProtocoloIatf &p, const QString &usoImplante)
{
    TColunas c{{QStringLiteral("data_inseminacao"), SqlDateLiteral(p.data_inseminacao)},
               {QStringLiteral("hora_inseminacao"), SqlTimeLiteral(p.hora_inseminacao)}};
    return c + ColunasEtapas(p, usoImplante);
}

// Looks the code up in the protocol table list of AcoesRodadaIatf, whose order follows the
// ProtocoloIatf codes.
QString TabelaProtocoloIatf(int TipoProtocolo) { return AcoesRodadaIatf().TabelaProtocolo(TipoProtocolo); }

void TProtocoloIatf::Validar(const TRecordProtocoloIatf &protocolo) const
{
    validar(protocolo.data_inseminacao, protocolo.hora_inseminacao, protocolo);
}

// The implant use goes in as its plain number, so the empty protocol's -1 is written as "-1".
void TProtocoloIatf::Alterar(const TRecordProtocoloIatf &protocolo)
{
    // Refused before anything is written: a row holding only the lot id would count
    // as a protocol for the round's rules.
    alterar(protocolo.data_inseminacao, protocolo.hora_inseminacao, protocolo,
            ColunasProtocoloIatf(protocolo, QString::number(protocolo.uso_implante)));
}

TRecordProtocoloIatf TProtocoloIatf::Carregar(qint32 IdLote)
{
    // Starting from the empty protocol means a lot without a row returns uso_implante -1 and final
    // stimulus "N".
    TRecordProtocoloIatf p = ProtocoloIatfVazio;
    carregar(IdLote, [&p](const TZeosQuery &q) {
        p.data_inseminacao = q.FieldByName(QStringLiteral("data_inseminacao")).AsDateTime();
        p.hora_inseminacao = q.FieldByName(QStringLiteral("hora_inseminacao")).AsDateTime();
        LerProtocoloGravado(q, p);
    });
    return p;
}
