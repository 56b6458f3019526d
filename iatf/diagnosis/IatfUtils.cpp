#include "iatf/diagnosis/IatfUtils.h"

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
