/*
 * Gives access to the records of a merged lot's generic IATF, built on the shared generic animal
 * class with the IATF table row. It checks round names and maps operation names to queue numbers.
 * It numbers new rows within the merged lot. It reads the protocol of a member lot or of the
 * merged lot by pointing an IATF protocol reader at the matching table.
 */
#include "iatf/merged/AnimalIatfGenerico.h"

#include "iatf/rounds/AcoesRodadaIatf.h"
#include "iatf/lots/ProtocoloIatf.h"
#include "iatf/merged/IatfGenerico.h"
#include "merged/TipoGenerico.h"

namespace {
// The generic rows' own table row: numbered and queued by the hooks.
const RodadaAnimal kRodadaAnimalGenerico{0, "tb_iatf_generico", "tb_memo_iatf_generico",
                                                 "tb_protocolos_iatf_generico", "IATF", kFilaIatf,
                                         "id_animal_iatf"};

// TipoProtocolo must be set before Carregar, since it chooses the table that is read.
TRecordProtocoloIatf carregarProtocolo(int tipo, qint32 idLote)
{
    TProtocoloIatf p;
    p.TipoProtocolo = tipo;
    return p.Carregar(idLote);
}
} // namespace

TAnimalIatfGenerico::TAnimalIatfGenerico() : TAnimalGenerico(kGenericoIatf, kRodadaAnimalGenerico) {}

// A name counts only when kGenericoIatf gives it a non-zero round number.
bool TAnimalIatfGenerico::TipoIatfValido(const QString &tipoIatf) { return kGenericoIatf.NumeroRodada(tipoIatf) != 0; }

int TAnimalIatfGenerico::IndiceOperacao(const QString &nomeOperacao)
{
    return NumeroOperacaoUpload(kFilaIatf, nomeOperacao);
}

// Gives the next number within the merged lot. A maximum of 7 gives 8; with no rows COALESCE
// returns 0, giving 1.
qint32 TAnimalIatfGenerico::ProximaSequencia(qint32 idLoteMesclado)
{
    Query.SQL = QStringLiteral("SELECT COALESCE(MAX(sequencia), 0) AS sequencia FROM view_lista_iatf_generico "
                               "WHERE id_lote_mesclado = %1;")
                    .arg(idLoteMesclado);
    Query.Open();
    const qint32 maior = Query.FieldByName(QStringLiteral("sequencia")).AsInteger();
    Query.Close();
    return maior >= 1 ? maior + 1 : 1;
}

// The member lot's protocol is read from the generic protocol code (5), the merged lot's from code
// 6.
TRecordProtocoloIatf TAnimalIatfGenerico::CarregarProtocoloGenerico(qint32 idLote)
{
    return carregarProtocolo(ProtocoloIatfGenerico, idLote);
}

TRecordProtocoloIatf TAnimalIatfGenerico::CarregarProtocoloMesclado(qint32 idLoteMesclado)
{
    return carregarProtocolo(ProtocoloIatfMesclado, idLoteMesclado);
}
