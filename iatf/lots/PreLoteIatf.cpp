#include "iatf/lots/PreLoteIatf.h"

#include "breeding_stock/Cadastros.h"
#include "core/SqlLiterals.h"

namespace {
// The pre-lot's columns with their literals, in the order both the insert and the
// update list them. Every number goes through the integer literal, so "Sem ID" and
// an unticked bull box are stored as null.
QList<QPair<QString, QString>> colunasPreLote(const TRecordPreLoteIatf &r)
{
    const TRecordProtocoloIatf &p = r.protocolo;
    QList<QPair<QString, QString>> c{
        {QStringLiteral("nome_lote"), SqlTextLiteral(r.nome_lote)},
        {QStringLiteral("id_fazenda"), SqlIntLiteral(r.id_fazenda)},
        {QStringLiteral("id_estacao_monta"), SqlIntLiteral(r.id_estacao_monta)},
        {QStringLiteral("id_programa_fomento"), SqlIntLiteral(r.id_programa_fomento)},
        {QStringLiteral("qtd_animais"), SqlIntLiteral(r.qtd_animais)},
        {QStringLiteral("id_raca"), SqlIntLiteral(r.id_raca)},
        {QStringLiteral("id_categoria_partos"), SqlIntLiteral(r.id_categoria_partos)},
        {QStringLiteral("data_media_parto"), SqlDateLiteral(r.data_media_parto)},
    };
    c += ColunasProtocoloIatf(p, SqlIntLiteral(p.uso_implante));
    c += {{QStringLiteral("dias_lib_touro"), SqlIntLiteral(p.dias_lib_touro)},
          {QStringLiteral("informar_touro"), SqlIntLiteral(r.informar_touro)}};
    return c;
}
} // namespace

qint32 TPreLoteIatf::ProximoId() { return ProximoIdLocal(Query, "tb_pre_lotes_iatf", "id_lote"); }

void TPreLoteIatf::Validar(const TRecordPreLoteIatf &preLote)
{
    const TRecordProtocoloIatf &p = preLote.protocolo;
    TRegras r;
    r.regra(preLote.id_fazenda == 0, "* É necessário informar a fazenda.");
    r.regra(preLote.id_estacao_monta == 0, "* É necessário informar a estação de monta.");
    r.regra(preLote.nome_lote.isEmpty(), "* É necessário informar a descrição do lote.");
    r.regra(preLote.qtd_animais == 0, "* É necessário informar a quantidade de animais.");
    r.regra(preLote.id_raca == 0, "* É necessário informar a raça do lote.");
    r.regra(preLote.id_categoria_partos == 0, "* É necessário informar a categoria de partos do lote.");
    r.regra(p.data_inseminacao.Value <= 0, "* É necessário informar a data da inseminação.");
    r.regra(p.data_inicio_protocolo.Value <= 0, "* É necessário informar a data de início do protocolo.");
    r.regra(p.uso_implante < 0, "* É necessário informar o uso do implante.");
    r.Verificar();
}

void TPreLoteIatf::Inserir(TRecordPreLoteIatf &preLote)
{
    Validar(preLote);
    const qint32 id = ProximoId();
    QStringList colunas{QStringLiteral("id")};
    QStringList valores{QString::number(id)};
    for (const auto &[coluna, valor] : colunasPreLote(preLote)) {
        colunas << coluna;
        valores << valor;
    }
    Query.SQL = QStringLiteral("INSERT INTO tb_pre_lotes_iatf(%1) VALUES(%2);")
                    .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    Query.ExecSQL();
    preLote.id = id;
}

void TPreLoteIatf::Alterar(const TRecordPreLoteIatf &preLote)
{
    Validar(preLote);
    QStringList atribuicoes;
    for (const auto &[coluna, valor] : colunasPreLote(preLote))
        atribuicoes << coluna + QStringLiteral(" = ") + valor;
    Query.SQL = QStringLiteral("UPDATE tb_pre_lotes_iatf SET %1 WHERE id = %2;")
                    .arg(atribuicoes.join(QStringLiteral(", ")), QString::number(preLote.id));
    Query.ExecSQL();
}

TRecordPreLoteIatf TPreLoteIatf::Carregar(qint32 id)
{
    TRecordPreLoteIatf r = PreLoteIatfVazio;
    TRecordProtocoloIatf p = ProtocoloIatfVazio;
    auto positivo = [this](const char *campo, qint32 &destino) {
        const qint32 v = Query.FieldByName(QLatin1String(campo)).AsInteger();
        if (v > 0)
            destino = v;
    };
    auto data = [this](const char *campo, TDateTime &destino) {
        const TDateTime v = Query.FieldByName(QLatin1String(campo)).AsDateTime();
        if (v.Value > 0)
            destino = v;
    };
    auto dose = [this](const char *campo, double &destino) {
        const double v = Query.FieldByName(QLatin1String(campo)).AsFloat();
        if (v > 0)
            destino = v;
    };

    Query.SQL = QStringLiteral("SELECT * FROM tb_pre_lotes_iatf WHERE id = %1 LIMIT 1;").arg(id);
    Query.Open();
    if (Query.IsEmpty()) {
        // A missing row reads as nulls.
        p.uso_implante = 0;
        p.estimulo_folicular_final.clear();
    } else {
        r.id = Query.FieldByName(QStringLiteral("id")).AsInteger();
        r.nome_lote = Query.FieldByName(QStringLiteral("nome_lote")).AsString();
        r.id_fazenda = Query.FieldByName(QStringLiteral("id_fazenda")).AsInteger();
        r.id_estacao_monta = Query.FieldByName(QStringLiteral("id_estacao_monta")).AsInteger();
        positivo("id_programa_fomento", r.id_programa_fomento);
        positivo("qtd_animais", r.qtd_animais);
        positivo("id_raca", r.id_raca);
        positivo("id_categoria_partos", r.id_categoria_partos);
        positivo("informar_touro", r.informar_touro);
        data("data_media_parto", r.data_media_parto);

        data("data_inicio_protocolo", p.data_inicio_protocolo);
        positivo("id_implante", p.id_implante);
        positivo("id_estrogeno", p.id_estrogeno);
        dose("dose_estrogeno", p.dose_estrogeno);
        data("data_inseminacao", p.data_inseminacao);
        data("hora_inseminacao", p.hora_inseminacao);
        data("data_luteolise1", p.data_luteolise1);
        positivo("id_produto_luteolise1", p.id_produto_luteolise1);
        dose("dose_luteolise1", p.dose_luteolise1);
        data("data_luteolise2", p.data_luteolise2);
        positivo("id_produto_luteolise2", p.id_produto_luteolise2);
        dose("dose_luteolise2", p.dose_luteolise2);
        data("data_estimulo_folicular1", p.data_estimulo_folicular1);
        positivo("id_produto_estimulo_folicular1", p.id_produto_estimulo_folicular1);
        dose("dose_estimulo_folicular1", p.dose_estimulo_folicular1);
        data("data_estimulo_folicular2", p.data_estimulo_folicular2);
        positivo("id_produto_estimulo_folicular2", p.id_produto_estimulo_folicular2);
        dose("dose_estimulo_folicular2", p.dose_estimulo_folicular2);
        p.estimulo_folicular_final = Query.FieldByName(QStringLiteral("estimulo_folicular_final")).AsString();
        data("data_estimulo_ovulatorio", p.data_estimulo_ovulatorio);
        positivo("id_produto_estimulo_ovulatorio", p.id_produto_estimulo_ovulatorio);
        dose("dose_estimulo_ovulatorio", p.dose_estimulo_ovulatorio);
        data("data_retirada_implante", p.data_retirada_implante);
        // Null ("Sem ID" as stored) reads as 0.
        const qint32 uso = Query.FieldByName(QStringLiteral("uso_implante")).AsInteger();
        if (uso >= 0)
            p.uso_implante = uso;
        positivo("dias_lib_touro", p.dias_lib_touro);
    }
    Query.Close();
    r.protocolo = p;
    return r;
}
