/*
 * Stores the generic IATF rows of a merged lot over the shared IATF round record. The round is
 * fixed to IATF1..IATF5 and the upload queue to IATF. An insert picks the row's round before the
 * base insert. A change rereads the stored lot and round so they stay the same, and a load adds
 * the stored round. The protocol comes from the member lot when it has one, else from the merged
 * lot.
 */
#include "merged_and_dg_only/AnimalIatfGenerico.h"

#include "core/SqlLiterals.h"
#include "iatf/lots/ProtocoloIatf.h"
#include "iatf/rounds/UploadsPendentes.h"
#include "platform/Exceptions.h"

namespace {
// The generic rows' own table row: numbered and queued by the hooks below.
const RodadaAnimalIatf kRodadaAnimalIatfGenerico{0, "tb_iatf_generico", "tb_memo_iatf_generico",
                                                 "tb_protocolos_iatf_generico", "IATF"};
} // namespace

TAnimalIatfGenerico::TAnimalIatfGenerico() : TAnimalIatfRodada(kRodadaAnimalIatfGenerico) {}

bool TAnimalIatfGenerico::TipoIatfValido(const QString &tipoIatf)
{
    // The match is exact, case and spaces included: "IATF6" and "iatf1" are both rejected.
    static const QStringList rodadas{"IATF1", "IATF2", "IATF3", "IATF4", "IATF5"};
    return rodadas.contains(tipoIatf);
}

int TAnimalIatfGenerico::IndiceOperacao(const QString &nomeOperacao)
{
    return NumeroOperacaoUpload(TFilaUpload::Iatf, nomeOperacao);
}

void TAnimalIatfGenerico::ExigirTipoIatf(const QString &tipoIatf)
{
    if (!TipoIatfValido(tipoIatf))
        Raise(QStringLiteral("Rodada de IATF desconhecida: \"%1\".").arg(tipoIatf));
}

qint32 TAnimalIatfGenerico::ProximaSequencia(qint32 idLoteMesclado)
{
    // Gives the next number after the largest in the merged lot's list: a largest of 7 gives 8,
    // and an empty list gives COALESCE 0 and so 1.
    Query.SQL = QStringLiteral("SELECT COALESCE(MAX(sequencia), 0) AS sequencia FROM view_lista_iatf_generico "
                               "WHERE id_lote_mesclado = %1;")
                    .arg(idLoteMesclado);
    Query.Open();
    const qint32 maior = Query.FieldByName(QStringLiteral("sequencia")).AsInteger();
    Query.Close();
    return maior >= 1 ? maior + 1 : 1;
}

QString TAnimalIatfGenerico::TipoIatfLote(qint32 idLote)
{
    // Only the first candidate row of the member lot is read; the round is empty when the lot has
    // none.
    Query.SQL = QStringLiteral("SELECT tipo_iatf FROM tb_animais_iatf_generico WHERE id_lote = %1 LIMIT 1;").arg(idLote);
    Query.Open();
    const QString tipo = Query.IsEmpty() ? QString() : Query.FieldByName(QStringLiteral("tipo_iatf")).AsString();
    Query.Close();
    return tipo;
}

namespace {
bool existeProtocolo(int tipo, qint32 idLote)
{
    // Each call builds its own protocol object for the protocol type asked.
    TProtocoloIatf p;
    p.TipoProtocolo = tipo;
    return p.Existe(idLote);
}
TRecordProtocoloIatf carregarProtocolo(int tipo, qint32 idLote)
{
    TProtocoloIatf p;
    p.TipoProtocolo = tipo;
    return p.Carregar(idLote);
}
} // namespace

bool TAnimalIatfGenerico::ExisteProtocoloGenerico(qint32 idLote) { return existeProtocolo(ProtocoloIatfGenerico, idLote); }

bool TAnimalIatfGenerico::ExisteProtocoloMesclado(qint32 idLoteMesclado)
{
    return existeProtocolo(ProtocoloIatfMesclado, idLoteMesclado);
}

TRecordProtocoloIatf TAnimalIatfGenerico::CarregarProtocoloGenerico(qint32 idLote)
{
    return carregarProtocolo(ProtocoloIatfGenerico, idLote);
}

TRecordProtocoloIatf TAnimalIatfGenerico::CarregarProtocoloMesclado(qint32 idLoteMesclado)
{
    return carregarProtocolo(ProtocoloIatfMesclado, idLoteMesclado);
}

void TAnimalIatfGenerico::RegistrarUploadPendente(qint32 idLote, const QString &nomeOperacao)
{
    ExigirTipoIatf(nomeOperacao.trimmed());
    ::RegistrarUploadPendente(TFilaUpload::Iatf, idLote, nomeOperacao);
}

// The member lot's own protocol first, then the merged lot's.
TRecordProtocoloIatf TAnimalIatfGenerico::ProtocoloDoAnimal(const TRecordAnimalIatf &r)
{
    // A member's own protocol wins even when the merged lot also has one; the method raises when
    // neither exists.
    if (ExisteProtocoloGenerico(r.id_lote))
        return CarregarProtocoloGenerico(r.id_lote);
    if (ExisteProtocoloMesclado(r.id_lote_mesclado))
        return CarregarProtocoloMesclado(r.id_lote_mesclado);
    Raise(QStringLiteral("O protocolo do lote não foi localizado."));
}

QList<QPair<const char *, QString>> TAnimalIatfGenerico::ColunasExtras(const TRecordAnimalIatf &r) const
{
    // Besides the base columns, the row's round is written as a text literal.
    return {{"tipo_iatf", SqlTextLiteral(r.tipo_iatf)}};
}

qint32 TAnimalIatfGenerico::Inserir(const TRecordAnimalIatf &registro)
{
    TRecordAnimalIatf r = registro;
    // The round falls back in order: the one given, else the member lot's first candidate round
    // cut to five characters, else IATF1. For example, an empty round in a lot whose candidates
    // hold "IATF3" is stored as IATF3.
    if (r.tipo_iatf.isEmpty())
        r.tipo_iatf = TipoIatfLote(r.id_lote).left(5);
    if (r.tipo_iatf.isEmpty())
        r.tipo_iatf = QStringLiteral("IATF1");
    ExigirTipoIatf(r.tipo_iatf);
    return TAnimalIatfRodada::Inserir(r);
}

void TAnimalIatfGenerico::Alterar(const TRecordAnimalIatf &registro)
{
    TRecordAnimalIatf r = registro;
    // The stored lot and round replace whatever the caller passed, so a change never moves the row
    // to another lot or round.
    Query.SQL = QStringLiteral("SELECT id_lote, tipo_iatf FROM tb_iatf_generico WHERE id_animal = %1 LIMIT 1;")
                    .arg(r.id_animal);
    Query.Open();
    const bool existe = !Query.IsEmpty();
    if (existe) {
        r.id_lote = Query.FieldByName(QStringLiteral("id_lote")).AsInteger();
        r.tipo_iatf = Query.FieldByName(QStringLiteral("tipo_iatf")).AsString();
    }
    // The query is closed before raising so it is not left open.
    Query.Close();
    if (!existe)
        Raise(QStringLiteral("O animal %1 não está lançado na IATF.").arg(r.id_animal));
    TAnimalIatfRodada::Alterar(r);
}

TRecordAnimalIatf TAnimalIatfGenerico::Carregar(qint32 idAnimal)
{
    // The base load comes first; the round is filled only when the generic table has the row, else
    // it stays as the base left it.
    TRecordAnimalIatf r = TAnimalIatfRodada::Carregar(idAnimal);
    Query.SQL = QStringLiteral("SELECT tipo_iatf FROM tb_iatf_generico WHERE id_animal = %1 LIMIT 1;").arg(idAnimal);
    Query.Open();
    if (!Query.IsEmpty())
        r.tipo_iatf = Query.FieldByName(QStringLiteral("tipo_iatf")).AsString();
    Query.Close();
    return r;
}
