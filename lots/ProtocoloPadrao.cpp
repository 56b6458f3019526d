/*
 * Loads one row of tb_protocolos_padrao into a record and converts the final follicular stimulus
 * between its code and its position in CodigosEstimuloFolicularFinal. CarregarProtocoloPadrao
 * opens a single SELECT and copies each column by name from the current row.
 * EstimuloFinalProtocoloPadrao cleans up a stored code by looking up its position and then the
 * code at that position. A code in any case comes back spelled as the list spells it, and any
 * other text comes back as "N".
 */
#include "lots/ProtocoloPadrao.h"

#include "core/ZeosQuery.h"
#include "platform/EscolhaCodigo.h"

TRecordProtocoloPadrao CarregarProtocoloPadrao(qint32 id)
{
    TZeosQuery q; // finalised on every way out
    q.Init();
    // The id is an integer written straight into the SQL, so it needs no quoting.
    q.SQL = QStringLiteral("SELECT * FROM tb_protocolos_padrao WHERE id = %1 LIMIT 1;").arg(id);
    q.Open();
    // The three helpers read from whatever row the query is positioned on. They differ only in the
    // type each one converts the column to.
    auto i = [&](const char *campo) { return q.FieldByName(QLatin1String(campo)).AsInteger(); };
    auto f = [&](const char *campo) { return q.FieldByName(QLatin1String(campo)).AsFloat(); };
    auto t = [&](const char *campo) { return q.FieldByName(QLatin1String(campo)).AsString(); };

    TRecordProtocoloPadrao p;
    p.id = i("id");
    p.nome_protocolo = t("nome_protocolo");
    p.id_implante = i("id_implante");
    p.id_estrogeno = i("id_estrogeno");
    p.dias_inicio = i("dias_inicio");
    p.dias_luteolise1 = i("dias_luteolise1");
    p.dias_luteolise2 = i("dias_luteolise2");
    p.dias_estimulo_folicular1 = i("dias_estimulo_folicular1");
    p.dias_estimulo_folicular2 = i("dias_estimulo_folicular2");
    p.dias_estimulo_ovulatorio = i("dias_estimulo_ovulatorio");
    p.dias_retirada_implante = i("dias_retirada_implante");
    p.tem_luteolise2 = i("tem_luteolise2");
    p.tem_estimulo_folicular2 = i("tem_estimulo_folicular2");
    p.id_produto_luteolise1 = i("id_produto_luteolise1");
    p.id_produto_luteolise2 = i("id_produto_luteolise2");
    p.id_produto_estimulo_folicular1 = i("id_produto_estimulo_folicular1");
    p.id_produto_estimulo_folicular2 = i("id_produto_estimulo_folicular2");
    p.id_produto_estimulo_ovulatorio = i("id_produto_estimulo_ovulatorio");
    p.dose_estrogeno = f("dose_estrogeno");
    p.dose_luteolise1 = f("dose_luteolise1");
    p.dose_luteolise2 = f("dose_luteolise2");
    p.dose_estimulo_folicular1 = f("dose_estimulo_folicular1");
    p.dose_estimulo_folicular2 = f("dose_estimulo_folicular2");
    p.dose_estimulo_ovulatorio = f("dose_estimulo_ovulatorio");
    p.estimulo_folicular_final = t("estimulo_folicular_final");
    p.tipo_protocolo = i("tipo_protocolo");
    q.Done();
    return p;
}

QString EstimuloFinalProtocoloPadrao(const TRecordProtocoloPadrao &padrao)
{
    // Example: "eCG" gives index 2, which gives "ECG". "X" gives -1, which gives "N".
    return CodigoEstimuloFolicularFinal(IndiceEstimuloFolicularFinal(padrao.estimulo_folicular_final));
}

int IndiceEstimuloFolicularFinal(const QString &codigo)
{
    // The 4 is the length of CodigosEstimuloFolicularFinal. The first matching position is
    // returned.
    for (int i = 0; i < 4; ++i)
        if (EscolhaCodigo::MesmoCodigo(codigo, QLatin1String(CodigosEstimuloFolicularFinal[i])))
            return i;
    return -1;
}

QString CodigoEstimuloFolicularFinal(int indice)
{
    // The -1 from a failed lookup lands here too. It gives "N", which is also the last item in the
    // list, so an unknown code and "none" end up the same.
    if (indice < 0 || indice > 3)
        return QStringLiteral("N");
    return QLatin1String(CodigosEstimuloFolicularFinal[indice]);
}
