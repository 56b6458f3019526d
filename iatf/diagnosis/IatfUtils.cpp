#include "iatf/diagnosis/IatfUtils.h"

#include "core/SqlLiterals.h"
#include "iatf/lots/LoteMescladoIatf.h"

// The merged-lot questions are those of the merged IATF lots.
bool TIatfUtils::PossuiIatfGenerico(qint32 IdLote) { return TLoteMescladoIatf().PossuiGenerico(IdLote); }

bool TIatfUtils::PossuiDgGenerico(qint32 IdLote) { return TLoteMescladoIatf().PossuiDgGenerico(IdLote); }

TDateTime TIatfUtils::UltimaDataDgMesclado(qint32 IdLoteMesclado)
{
    return TLoteMescladoIatf().UltimaDataDgMesclado(IdLoteMesclado);
}

qint32 TIatfUtils::BuscarAnimaisSemOrigem(qint32 IdLote, int TipoBusca, const QString &Texto, bool Mesclado)
{
    static const char *const colunas[] = {"numero_animal", "numero_chip", "numero_sisbov"};
    const QString coluna = QLatin1String(colunas[qBound(0, TipoBusca, 2)]);
    // The typed text is matched as it stands: % and _ are no wildcards here.
    // One pass of arg(): the typed text is never scanned for place markers.
    Query.SQL = QStringLiteral("SELECT id FROM view_busca_animais_sem_origem WHERE %2\r"
                               "AND %3 = %4\rORDER BY %1, id;")
                    .arg(coluna, SqlContainsText(coluna, Texto),
                         Mesclado ? QStringLiteral("id_lote_mesclado") : QStringLiteral("id_lote"),
                         QString::number(IdLote));
    const ArrIntegers ids = Query.GetArrIntegers(QStringLiteral("id"));
    return ids.isEmpty() ? 0 : ids.first();
}
