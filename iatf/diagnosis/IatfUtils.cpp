#include "iatf/diagnosis/IatfUtils.h"

#include "core/SqlLiterals.h"
#include "platform/Clock.h"

int TIatfUtils::contar(const QString &sql)
{
    Query.SQL = sql;
    Query.Open();
    const int qtd = Query.FieldByName(QStringLiteral("qtd")).AsInteger();
    Query.Close();
    return qtd;
}

bool TIatfUtils::PossuiIatfGenerico(qint32 IdLote)
{
    return contar(QStringLiteral("SELECT COUNT(id_animal) AS qtd FROM tb_animais_iatf_generico WHERE id_lote = %1;")
                      .arg(IdLote)) > 0;
}

bool TIatfUtils::PossuiDgGenerico(qint32 IdLote)
{
    return contar(QStringLiteral("SELECT COUNT(id_animal) AS qtd FROM tb_animais_dg_generico_iatf WHERE id_lote = %1;")
                      .arg(IdLote)) > 0;
}

TDateTime TIatfUtils::UltimaDataDgMesclado(qint32 IdLoteMesclado)
{
    Query.SQL = QStringLiteral("SELECT MAX(data_dg) AS data_dg FROM view_lista_dg_generico_iatf "
                               "WHERE id_lote_mesclado = %1;")
                    .arg(IdLoteMesclado);
    Query.Open();
    const TDateTime data = Query.FieldByName(QStringLiteral("data_dg")).AsDateTime();
    Query.Close();
    return data.IsEmpty() ? Clock::NowDT() : data;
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
