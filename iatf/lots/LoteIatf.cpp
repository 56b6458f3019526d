#include "iatf/lots/LoteIatf.h"

#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"
#include "platform/Exceptions.h"

namespace {
QString num(qint32 v) { return QString::number(v); }
} // namespace

qint32 TLoteIatf::ProximoId()
{
    Query.SQL = QStringLiteral("SELECT COALESCE(MIN(id), 0) AS id_lote FROM tb_lotes_iatf WHERE id < 0;");
    Query.Open();
    const qint32 menor = Query.FieldByName(QStringLiteral("id_lote")).AsInteger();
    Query.Close();
    return menor < 0 ? menor - 1 : -1;
}

void TLoteIatf::Validar(const TRecordLoteIatf &lote)
{
    QString msg;
    auto regra = [&msg](bool quebrada, const char *texto) {
        if (quebrada)
            msg += QString::fromUtf8(texto) + QLatin1Char('\r');
    };
    regra(lote.id_fazenda == 0, "* É necessário informar a fazenda.");
    regra(lote.id_estacao_monta == 0, "* É necessário informar a estação de monta.");
    regra(lote.nome_lote.isEmpty(), "* É necessário informar a descrição do lote.");
    // The window and Carregar hold 100 characters: a longer name would come back cut
    // and a later change would store the cut one.
    regra(lote.nome_lote.size() > TRecordLoteIatf::MaxNomeLote,
          "* A descrição do lote deve ter no máximo 100 caracteres.");
    regra(lote.qtd_animais == 0, "* É necessário informar a quantidade de animais.");
    regra(lote.id_raca == 0, "* É necessário informar a raça do lote.");
    regra(lote.id_categoria_partos == 0, "* É necessário informar a categoria de partos do lote.");
    regra(lote.protocolo.data_inseminacao.IsEmpty(), "* É necessário informar a data da inseminação. ");
    regra(lote.protocolo.data_inicio_protocolo.IsEmpty(), "* É necessário informar a data de início do protocolo.");
    regra(lote.protocolo.uso_implante < 0, "* É necessário informar o uso do implante.");
    if (!msg.isEmpty())
        Raise(msg);
}

void TLoteIatf::Inserir(TRecordLoteIatf &lote)
{
    Validar(lote);
    const TRecordProtocoloIatf &p = lote.protocolo;
    // The lot and its protocol stand or fall together.
    TTransaction unidade;
    const qint32 id = ProximoId();
    Query.SQL = QStringLiteral(
                    "INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, id_programa_fomento, "
                    "qtd_animais, dias_lib_touro, id_raca, id_categoria_partos, data_inseminacao, hora_inseminacao, "
                    "data_media_parto, origem_pre_lote) VALUES(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13);")
                    .arg(num(id), SqlTextLiteral(lote.nome_lote), SqlIntLiteral(lote.id_fazenda),
                         SqlIntLiteral(lote.id_estacao_monta), SqlIntLiteral(lote.id_programa_fomento),
                         SqlIntLiteral(lote.qtd_animais), SqlIntLiteral(lote.dias_lib_touro),
                         SqlIntLiteral(lote.id_raca), SqlIntLiteral(lote.id_categoria_partos),
                         SqlDateLiteral(p.data_inseminacao), SqlTimeLiteral(p.hora_inseminacao),
                         SqlDateLiteral(lote.data_media_parto), SqlIntLiteral(lote.origem_pre_lote));
    Query.ExecSQL();
    QStringList colunas{QStringLiteral("id_lote")};
    QStringList valores{num(id)};
    // A new lot writes the implant use as a plain number, "Sem ID" as 0.
    for (const auto &[coluna, valor] : ColunasProtocoloIatf(p, num(p.uso_implante))) {
        colunas << coluna;
        valores << valor;
    }
    Query.SQL = QStringLiteral("INSERT INTO tb_protocolos_iatf1(%1) VALUES(%2);")
                    .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    Query.ExecSQL();
    unidade.Commit();
    lote.id = id;
}

void TLoteIatf::Alterar(const TRecordLoteIatf &lote)
{
    Validar(lote);
    const TRecordProtocoloIatf &p = lote.protocolo;
    TTransaction unidade;
    Query.SQL = QStringLiteral(
                    "UPDATE tb_lotes_iatf SET nome_lote = %1, id_fazenda = %2, id_estacao_monta = %3, "
                    "id_programa_fomento = %4, qtd_animais = %5, dias_lib_touro = %6, id_raca = %7, "
                    "id_categoria_partos = %8, data_inseminacao = %9, hora_inseminacao = %10, data_media_parto = %11, "
                    "origem_pre_lote = %12 WHERE id = %13;")
                    .arg(SqlTextLiteral(lote.nome_lote), SqlIntLiteral(lote.id_fazenda),
                         SqlIntLiteral(lote.id_estacao_monta), SqlIntLiteral(lote.id_programa_fomento),
                         SqlIntLiteral(lote.qtd_animais), SqlIntLiteral(lote.dias_lib_touro),
                         SqlIntLiteral(lote.id_raca), SqlIntLiteral(lote.id_categoria_partos),
                         SqlDateLiteral(p.data_inseminacao), SqlTimeLiteral(p.hora_inseminacao),
                         SqlDateLiteral(lote.data_media_parto), SqlIntLiteral(lote.origem_pre_lote), num(lote.id));
    Query.ExecSQL();
    // A lot whose protocol row is missing gets one, or the update below would drop the
    // protocol typed in the window while the save reports success.
    Query.SQL = QStringLiteral("INSERT OR IGNORE INTO tb_protocolos_iatf1(id_lote) VALUES(%1);").arg(lote.id);
    Query.ExecSQL();
    QStringList atribuicoes;
    // A change writes it through the integer literal: "Sem ID" becomes null.
    for (const auto &[coluna, valor] : ColunasProtocoloIatf(p, SqlIntLiteral(p.uso_implante)))
        atribuicoes << coluna + QStringLiteral(" = ") + valor;
    Query.SQL = QStringLiteral("UPDATE tb_protocolos_iatf1 SET %1 WHERE id_lote = %2;")
                    .arg(atribuicoes.join(QStringLiteral(", ")), num(lote.id));
    Query.ExecSQL();
    unidade.Commit();
}

TRecordLoteIatf TLoteIatf::Carregar(qint32 id)
{
    TRecordLoteIatf lote = LoteIatfVazio;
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

    Query.SQL = QStringLiteral("SELECT * FROM tb_lotes_iatf WHERE id = %1 LIMIT 1;").arg(id);
    Query.Open();
    if (!Query.IsEmpty()) {
        lote.id = Query.FieldByName(QStringLiteral("id")).AsInteger();
        lote.nome_lote = Query.FieldByName(QStringLiteral("nome_lote")).AsString().left(TRecordLoteIatf::MaxNomeLote);
        lote.id_fazenda = Query.FieldByName(QStringLiteral("id_fazenda")).AsInteger();
        lote.id_estacao_monta = Query.FieldByName(QStringLiteral("id_estacao_monta")).AsInteger();
        lote.origem_pre_lote = Query.FieldByName(QStringLiteral("origem_pre_lote")).AsInteger();
        positivo("id_programa_fomento", lote.id_programa_fomento);
        positivo("qtd_animais", lote.qtd_animais);
        positivo("id_raca", lote.id_raca);
        positivo("id_categoria_partos", lote.id_categoria_partos);
        positivo("dias_lib_touro", lote.dias_lib_touro);
        data("data_media_parto", lote.data_media_parto);
    }
    Query.Close();

    Query.SQL = QStringLiteral("SELECT * FROM tb_protocolos_iatf1 WHERE id_lote = %1 LIMIT 1;").arg(id);
    Query.Open();
    if (Query.IsEmpty()) {
        // A missing row reads as nulls.
        p.uso_implante = 0;
        p.estimulo_folicular_final.clear();
    } else {
        data("data_inicio_protocolo", p.data_inicio_protocolo);
        positivo("id_implante", p.id_implante);
        positivo("id_estrogeno", p.id_estrogeno);
        dose("dose_estrogeno", p.dose_estrogeno);
        data("data_inseminacao", p.data_inseminacao);
        const TDateTime hora = Query.FieldByName(QStringLiteral("hora_inseminacao")).AsDateTime();
        if (hora.Value > 0)
            p.hora_inseminacao = hora;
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
        const qint32 uso = Query.FieldByName(QStringLiteral("uso_implante")).AsInteger();
        if (uso >= 0)
            p.uso_implante = uso;
    }
    Query.Close();
    lote.protocolo = p;
    return lote;
}
