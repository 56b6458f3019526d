#include "iatf/lots/ProtocoloIatf.h"

#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"
#include "platform/Exceptions.h"

QList<QPair<QString, QString>> ColunasProtocoloIatf(const TRecordProtocoloIatf &p, const QString &usoImplante)
{
    TColunas c{{QStringLiteral("data_inseminacao"), SqlDateLiteral(p.data_inseminacao)},
               {QStringLiteral("hora_inseminacao"), SqlTimeLiteral(p.hora_inseminacao)}};
    return c + ColunasEtapas(p, usoImplante);
}

QString TabelaProtocoloIatf(int TipoProtocolo)
{
    static const char *const tabelas[] = {"tb_protocolos_iatf1", "tb_protocolos_iatf2",        "tb_protocolos_iatf3",
                                          "tb_protocolos_iatf4", "tb_protocolos_iatf5",        "tb_protocolos_iatf_generico",
                                          "tb_protocolos_iatf_mesclado"};
    if (TipoProtocolo < 0 || TipoProtocolo > 6)
        return QString();
    return QLatin1String(tabelas[TipoProtocolo]);
}

QString TProtocoloIatf::tabela() const
{
    const QString t = NomeTabela();
    if (t.isEmpty())
        Raise(QStringLiteral("Tipo de protocolo inválido: %1.").arg(TipoProtocolo));
    return t;
}

bool TProtocoloIatf::Existe(qint32 IdLote)
{
    Query.SQL = QStringLiteral("SELECT id_lote FROM %1 WHERE id_lote = %2 LIMIT 1;").arg(tabela()).arg(IdLote);
    Query.Open();
    const bool existe = Query.FieldByName(QStringLiteral("id_lote")).AsInteger() != 0;
    Query.Close();
    return existe;
}

void TProtocoloIatf::InserirVazio(qint32 IdLote)
{
    Query.SQL = QStringLiteral("INSERT INTO %1(id_lote) VALUES(%2);").arg(tabela()).arg(IdLote);
    Query.ExecSQL();
}

void TProtocoloIatf::Validar(const TRecordProtocoloIatf &protocolo)
{
    QString msg;
    auto regra = [&msg](bool quebrada, const char *texto) {
        if (quebrada)
            msg += QString::fromUtf8(texto) + QLatin1Char('\r');
    };
    regra(protocolo.data_inseminacao.Value <= 0, "* É necessário informar a data da inseminação. ");
    regra(protocolo.hora_inseminacao.Value <= 0, "* É necessário informar a hora da inseminação. ");
    regra(protocolo.data_inicio_protocolo.Value <= 0, "* É necessário informar a data de início do protocolo.");
    regra(protocolo.uso_implante < 0, "* É necessário informar o uso do implante.");
    if (!msg.isEmpty())
        Raise(msg);
}

void TProtocoloIatf::Alterar(const TRecordProtocoloIatf &protocolo)
{
    // Refused before anything is written: a row holding only the lot id would count
    // as a protocol for the round's rules.
    Validar(protocolo);
    const QString t = tabela();
    TTransaction unidade;
    if (!Existe(protocolo.id_lote))
        InserirVazio(protocolo.id_lote);
    QStringList atribuicoes;
    for (const auto &[coluna, valor] : ColunasProtocoloIatf(protocolo, QString::number(protocolo.uso_implante)))
        atribuicoes << coluna + QStringLiteral(" = ") + valor;
    Query.SQL = QStringLiteral("UPDATE %1 SET %2 WHERE id_lote = %3;")
                    .arg(t, atribuicoes.join(QStringLiteral(", ")), QString::number(protocolo.id_lote));
    Query.ExecSQL();
    unidade.Commit();
}

TRecordProtocoloIatf TProtocoloIatf::Carregar(qint32 IdLote)
{
    TRecordProtocoloIatf p = ProtocoloIatfVazio;
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2 LIMIT 1;").arg(tabela()).arg(IdLote);
    Query.Open();
    auto i = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)).AsInteger(); };
    auto d = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)).AsDateTime(); };
    auto f = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)).AsFloat(); };
    p.id_lote = i("id_lote");
    p.data_inseminacao = d("data_inseminacao");
    p.hora_inseminacao = d("hora_inseminacao");
    p.data_inicio_protocolo = d("data_inicio_protocolo");
    p.id_implante = i("id_implante");
    p.id_estrogeno = i("id_estrogeno");
    p.dose_estrogeno = f("dose_estrogeno");
    p.data_luteolise1 = d("data_luteolise1");
    p.id_produto_luteolise1 = i("id_produto_luteolise1");
    p.dose_luteolise1 = f("dose_luteolise1");
    p.data_luteolise2 = d("data_luteolise2");
    p.id_produto_luteolise2 = i("id_produto_luteolise2");
    p.dose_luteolise2 = f("dose_luteolise2");
    p.data_estimulo_folicular1 = d("data_estimulo_folicular1");
    p.id_produto_estimulo_folicular1 = i("id_produto_estimulo_folicular1");
    p.dose_estimulo_folicular1 = f("dose_estimulo_folicular1");
    p.data_estimulo_folicular2 = d("data_estimulo_folicular2");
    p.id_produto_estimulo_folicular2 = i("id_produto_estimulo_folicular2");
    p.dose_estimulo_folicular2 = f("dose_estimulo_folicular2");
    p.estimulo_folicular_final = Query.FieldByName(QStringLiteral("estimulo_folicular_final")).AsString();
    p.data_estimulo_ovulatorio = d("data_estimulo_ovulatorio");
    p.id_produto_estimulo_ovulatorio = i("id_produto_estimulo_ovulatorio");
    p.dose_estimulo_ovulatorio = f("dose_estimulo_ovulatorio");
    p.data_retirada_implante = d("data_retirada_implante");
    const TField uso = Query.FieldByName(QStringLiteral("uso_implante"));
    if (!uso.IsNull() && !uso.AsString().isEmpty())
        p.uso_implante = uso.AsInteger();
    Query.Close();
    return p;
}

