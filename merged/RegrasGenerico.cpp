/*
 * Holds the per-row checks and lookups that the generic round's record classes share. Each one
 * reads the tables named by the kind's TipoGenerico row through one query, which every method
 * opens and closes before returning. ExigirTipo is the gate through which TipoDoNovo and
 * RegistrarUploadPendente pass a round before anything is written.
 */
#include "merged/RegrasGenerico.h"

#include "rounds/UploadsPendentes.h"
#include "merged/TipoGenerico.h"
#include "platform/Exceptions.h"

int TRegrasGenerico::IndiceOperacao(const QString &nomeOperacao) const
{
    return NumeroOperacaoUpload(m_tipo.fila, nomeOperacao);
}

void TRegrasGenerico::ExigirTipo(const QString &tipo) const
{
    // NumeroRodada returns 0 for any name outside 1..rodadas: "IATF6" for a five-round kind
    // raises, as does an empty name.
    if (m_tipo.NumeroRodada(tipo) == 0)
        Raise(QStringLiteral("Rodada de %1 desconhecida: \"%2\".").arg(QLatin1String(m_tipo.sigla), tipo));
}

QString TRegrasGenerico::TipoDoLote(qint32 idLote)
{
    const QLatin1String coluna(m_tipo.colunaTipo);
    Query.SQL = QStringLiteral("SELECT %1 FROM %2 WHERE id_lote = %3 LIMIT 1;")
                    .arg(coluna, QLatin1String(m_tipo.tabelaCandidatos),
                         QString::number(idLote));
    Query.Open();
    // Only the first candidate row of the lot is read; the round is empty when the lot has none.
    const QString tipo = Query.IsEmpty() ? QString() : Query.FieldByName(coluna).AsString();
    Query.Close();
    return tipo;
}

QString TRegrasGenerico::TipoDoNovo(qint32 idLote, const QString &tipo)
{
    QString r = tipo;
    if (r.isEmpty())
        r = TipoDoLote(idLote).left(5);
    if (r.isEmpty())
        r = m_tipo.Rodada(1);
    ExigirTipo(r);
    return r;
}

bool TRegrasGenerico::existe(const char *tabela, qint32 idLote)
{
    Query.SQL = QStringLiteral("SELECT id_lote FROM %1 WHERE id_lote = %2 LIMIT 1;")
            .arg(QLatin1String(tabela), QString::number(idLote));
    // True when any row of the table has this lot id.
    return Query.Count() > 0;
}

bool TRegrasGenerico::ExisteProtocoloGenerico(qint32 idLote) { return existe(m_tipo.tabelaProtocoloGenerico, idLote); }

bool TRegrasGenerico::ExisteProtocoloMesclado(qint32 idLoteMesclado)
{
    return existe(m_tipo.tabelaProtocoloMesclado, idLoteMesclado);
}

bool TRegrasGenerico::ProtocoloDoMembro(qint32 idLote, qint32 idLoteMesclado)
{
    if (ExisteProtocoloGenerico(idLote))
        return true;
    // Checked only when the member has no protocol of its own.
    if (ExisteProtocoloMesclado(idLoteMesclado))
        return false;
    Raise(QStringLiteral("O protocolo do lote não foi localizado."));
}

void TRegrasGenerico::RegistrarUploadPendente(qint32 idLote, const QString &nomeOperacao)
{
    // The check sees the trimmed name, while the queue gets the name as passed.
    ExigirTipo(nomeOperacao.trimmed());
    ::RegistrarUploadPendente(m_tipo.fila, idLote, nomeOperacao);
}

QPair<qint32, QString> TRegrasGenerico::Gravado(qint32 idAnimal)
{
    const QLatin1String coluna(m_tipo.colunaTipo);
    Query.SQL = QStringLiteral("SELECT id_lote, %1 FROM %2 WHERE id_animal = %3 LIMIT 1;")
                    .arg(coluna, QLatin1String(m_tipo.tabelaGenerico),
                         QString::number(idAnimal));
    Query.Open();
    const bool existe = !Query.IsEmpty();
    QPair<qint32, QString> r;
    if (existe)
        r = {Query.FieldByName(QStringLiteral("id_lote")).AsInteger(), Query.FieldByName(coluna).AsString()};
    Query.Close();
    // The query is closed before raising so it is not left open for the next lookup.
    if (!existe)
        Raise(QStringLiteral("O animal %1 não está lançado na %2.").arg(QString::number(idAnimal), QLatin1String(m_tipo.sigla)));
    return r;
}

QString TRegrasGenerico::TipoGravado(qint32 idAnimal)
{
    const QLatin1String coluna(m_tipo.colunaTipo);
    Query.SQL = QStringLiteral("SELECT %1 FROM %2 WHERE id_animal = %3 LIMIT 1;")
                    .arg(coluna, QLatin1String(m_tipo.tabelaGenerico),
                         QString::number(idAnimal));
    Query.Open();
    // Unlike in Gravado, a missing row is not an error here.
    const QString tipo = Query.IsEmpty() ? QString() : Query.FieldByName(coluna).AsString();
    Query.Close();
    return tipo;
}
