#pragma once

#include "core/ZeosQuery.h"

#include <QPair>
#include <QString>

struct TipoGenerico;

// What the record classes of the generic round of every lot kind share: the member
// round a row stands for, where its protocol comes from, its queue row and the lot
// and round a stored row keeps.
class TRegrasGenerico
{
public:
    explicit TRegrasGenerico(const TipoGenerico &tipo) : m_tipo(tipo) {}

    const TipoGenerico &Tipo() const { return m_tipo; }
    // The queue number of an operation name, 0 when it is none.
    int IndiceOperacao(const QString &nomeOperacao) const;
    // Raises, before anything is written, for a round no generic row of the kind may name.
    void ExigirTipo(const QString &tipo) const;
    // The round of one candidate of the member lot, or empty.
    QString TipoDoLote(qint32 idLote);
    // The round of a new row: the one given, else the member lot's candidates', else
    // round 1; raises for a round the kind has not.
    QString TipoDoNovo(qint32 idLote, const QString &tipo);
    bool ExisteProtocoloGenerico(qint32 idLote);
    bool ExisteProtocoloMesclado(qint32 idLoteMesclado);
    // True when the member lot has its own generic protocol, false when the merged
    // lot's serves; raises when neither has one.
    bool ProtocoloDoMembro(qint32 idLote, qint32 idLoteMesclado);
    void RegistrarUploadPendente(qint32 idLote, const QString &nomeOperacao);
    // The lot and round a stored row keeps; raises when the animal has no row.
    QPair<qint32, QString> Gravado(qint32 idAnimal);
    // The round of a stored row, empty when there is none.
    QString TipoGravado(qint32 idAnimal);

private:
    bool existe(const char *tabela, qint32 idLote);

    const TipoGenerico &m_tipo;
    TZeosQuery Query;
};
