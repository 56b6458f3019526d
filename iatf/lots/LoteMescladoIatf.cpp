#include "iatf/lots/LoteMescladoIatf.h"

#include "breeding_stock/Cadastros.h"
#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"
#include "platform/Exceptions.h"

namespace {
// The generic protocol takes the IATF1 protocol's columns in this order, each read
// as the IATF1 row holds it: an empty date, text or id becomes null, a missing dose
// "0", and the implant use stays as stored (0 is "Sem ID").
struct ColunaProtocolo
{
    const char *nome;
    const char *expressao; // %1 = the column
};
const ColunaProtocolo kColunasProtocolo[] = {
    {"id_lote", "%1"},
    {"data_inseminacao", "NULLIF(%1, '')"},
    {"hora_inseminacao", "NULLIF(%1, '')"},
    {"data_inicio_protocolo", "NULLIF(%1, '')"},
    {"id_implante", "NULLIF(%1, 0)"},
    {"id_estrogeno", "NULLIF(%1, 0)"},
    {"dose_estrogeno", "COALESCE(%1, 0)"},
    {"data_luteolise1", "NULLIF(%1, '')"},
    {"id_produto_luteolise1", "NULLIF(%1, 0)"},
    {"dose_luteolise1", "COALESCE(%1, 0)"},
    {"data_luteolise2", "NULLIF(%1, '')"},
    {"id_produto_luteolise2", "NULLIF(%1, 0)"},
    {"dose_luteolise2", "COALESCE(%1, 0)"},
    {"data_estimulo_folicular1", "NULLIF(%1, '')"},
    {"id_produto_estimulo_folicular1", "NULLIF(%1, 0)"},
    {"dose_estimulo_folicular1", "COALESCE(%1, 0)"},
    {"data_estimulo_folicular2", "NULLIF(%1, '')"},
    {"id_produto_estimulo_folicular2", "NULLIF(%1, 0)"},
    {"dose_estimulo_folicular2", "COALESCE(%1, 0)"},
    {"estimulo_folicular_final", "NULLIF(%1, '')"},
    {"data_estimulo_ovulatorio", "NULLIF(%1, '')"},
    {"id_produto_estimulo_ovulatorio", "NULLIF(%1, 0)"},
    {"dose_estimulo_ovulatorio", "COALESCE(%1, 0)"},
    {"data_retirada_implante", "NULLIF(%1, '')"},
    {"uso_implante", "%1"},
};
} // namespace

qint32 TLoteMescladoIatf::ProximoId()
{
    Query.SQL = QStringLiteral("SELECT COALESCE(MAX(id), 0) AS id_lote FROM tb_lotes_mesclados_iatf WHERE id > 0;");
    Query.Open();
    const qint32 maior = Query.FieldByName(QStringLiteral("id_lote")).AsInteger();
    Query.Close();
    return maior <= 0 ? 1 : maior + 1;
}

void TLoteMescladoIatf::Validar(const TRecordLoteMescladoIatf &lote)
{
    TRegras regras;
    regras.regra(lote.IdFazenda == 0, "* É necessário informar a fazenda.");
    regras.regra(lote.IdEstacaoMonta == 0, "* É necessário informar a estação de monta.");
    regras.regra(lote.NomeLote.isEmpty(), "* É necessário informar a descrição do lote.");
    regras.regra(lote.TipoOperacao != 1 && lote.TipoOperacao != 2, "* É necessário informar o tipo da operação.");
    regras.Verificar();
}

void TLoteMescladoIatf::ValidarLotes()
{
    for (qint32 idLote : Lotes) {
        Query.SQL = QStringLiteral("SELECT * FROM view_resumo_lotes_iatf WHERE id_lote = %1 LIMIT 1;").arg(idLote);
        Query.Open();
        const QString descricao = QStringLiteral("ID: %1 - %2")
                                      .arg(Query.FieldByName(QStringLiteral("id_lote")).AsString(),
                                           Query.FieldByName(QStringLiteral("nome_lote")).AsString());
        const qint32 mesclado = Query.FieldByName(QStringLiteral("id_lote_mesclado")).AsInteger();
        const int uploads = Query.FieldByName(QStringLiteral("qtd_uploads_pendentes")).AsInteger();
        Query.Close();
        if (mesclado > 0)
            Raise(QStringLiteral("* O Lote abaixo já está mesclado.\r") + descricao);
        if (uploads > 0)
            Raise(QStringLiteral("* O Lote abaixo possui upload pendente.\r") + descricao);
    }
}

bool TLoteMescladoIatf::ExisteProtocoloGenerico(qint32 IdLote)
{
    Query.SQL = QStringLiteral("SELECT id_lote FROM tb_protocolos_iatf_generico WHERE id_lote = %1 LIMIT 1;").arg(IdLote);
    return Query.Count() > 0;
}

void TLoteMescladoIatf::CopiarProtocolo(qint32 IdLote)
{
    // Copied inside the database, so a member without an IATF1 protocol gets no row
    // rather than one without a lot.
    QStringList colunas;
    QStringList valores;
    for (const ColunaProtocolo &c : kColunasProtocolo) {
        colunas << QLatin1String(c.nome);
        valores << QString::fromLatin1(c.expressao).arg(QLatin1String(c.nome));
    }
    Query.SQL = QStringLiteral("INSERT INTO tb_protocolos_iatf_generico(%1) SELECT %2 FROM tb_protocolos_iatf1 "
                               "WHERE id_lote = %3 LIMIT 1;")
                    .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")),
                         QString::number(IdLote));
    Query.ExecSQL();
}

qint32 TLoteMescladoIatf::Inserir(TRecordLoteMescladoIatf lote)
{
    Validar(lote);
    ValidarLotes();
    // The merged lot stands only with all its links, its count and its protocols.
    TTransaction unidade;
    const qint32 id = ProximoId();
    Query.SQL = QStringLiteral("INSERT INTO tb_lotes_mesclados_iatf(id, id_fazenda, id_estacao_monta, nome_lote, "
                               "qtd_lotes, data_registro, tipo_operacao) VALUES(%1, %2, %3, %4, %5, %6, %7);")
                    .arg(QString::number(id), SqlIntLiteral(lote.IdFazenda), SqlIntLiteral(lote.IdEstacaoMonta),
                         SqlTextLiteral(lote.NomeLote), SqlIntLiteral(lote.QtdLotes),
                         SqlDateTimeLiteral(lote.DataRegistro), SqlIntLiteral(lote.TipoOperacao));
    Query.ExecSQL();
    for (qint32 idLote : Lotes) {
        Query.SQL = QStringLiteral("UPDATE tb_lotes_iatf SET id_lote_mesclado = %1 WHERE id = %2;").arg(id).arg(idLote);
        Query.ExecSQL();
    }
    // The count is what was linked: a ticked lot deleted meanwhile is not a member.
    Query.SQL = QStringLiteral("UPDATE tb_lotes_mesclados_iatf SET qtd_lotes = (SELECT COUNT(*) FROM tb_lotes_iatf "
                               "WHERE tb_lotes_iatf.id_lote_mesclado = tb_lotes_mesclados_iatf.id) "
                               "WHERE tb_lotes_mesclados_iatf.id = %1;")
                    .arg(id);
    Query.ExecSQL();
    Query.SQL =
        QStringLiteral("SELECT id FROM tb_lotes_iatf WHERE (id_lote_mesclado = %1 AND origem_pre_lote = 1);").arg(id);
    const ArrIntegers dePreLote = Query.GetArrIntegers(QStringLiteral("id"));
    for (qint32 idLote : dePreLote)
        if (!ExisteProtocoloGenerico(idLote))
            CopiarProtocolo(idLote);
    unidade.Commit();
    return id;
}

void TLoteMescladoIatf::RetirarLote(qint32 IdLote)
{
    TTransaction unidade;
    Query.SQL = QStringLiteral("SELECT id_lote_mesclado FROM tb_lotes_iatf WHERE id = %1 LIMIT 1;").arg(IdLote);
    Query.Open();
    const qint32 idMesclado = Query.FieldByName(QStringLiteral("id_lote_mesclado")).AsInteger();
    Query.Close();
    for (const char *sql : {"UPDATE tb_lotes_iatf SET id_lote_mesclado = null WHERE id = %1;",
                            "DELETE FROM tb_animais_iatf_generico WHERE id_lote = %1;",
                            "DELETE FROM tb_animais_dg_generico_iatf WHERE id_lote = %1;",
                            "DELETE FROM tb_protocolos_iatf_generico WHERE id_lote = %1;"}) {
        Query.SQL = QString::fromLatin1(sql).arg(IdLote);
        Query.ExecSQL();
    }
    Query.SQL = QStringLiteral("UPDATE tb_lotes_mesclados_iatf SET qtd_lotes = (SELECT COUNT(*) FROM tb_lotes_iatf "
                               "WHERE tb_lotes_iatf.id_lote_mesclado = tb_lotes_mesclados_iatf.id) "
                               "WHERE tb_lotes_mesclados_iatf.id = %1;")
                    .arg(idMesclado);
    Query.ExecSQL();
    unidade.Commit();
}
