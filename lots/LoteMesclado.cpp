/*
 * Stores the merged lots of one kind. Every SQL text goes through sql(), which swaps the
 * placeholders for the kind's table and view names. Inserir first checks the record and the member
 * lots. It then works in one transaction: it takes the next id, writes the merged row, links each
 * member and recounts. Last, it copies the round-1 protocol into the generic protocol table for
 * any member made from a pre-lot that has no generic protocol yet. RetirarLote and Excluir undo
 * links in their own transactions, and every method shares the single Query member.
 */
#include "lots/LoteMesclado.h"

#include "breeding_stock/Cadastros.h"
#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"

namespace {
// The generic protocol takes the round-1 protocol's columns, each read as that row
// holds it: an empty date, text or id becomes null, a missing dose "0", and the
// implant use stays as stored (0 is "Sem ID"). %1 = the column.
struct ColunaProtocolo
{
    const char *nome;
    const char *expressao;
};
// Each expression is a template whose %1 becomes the column name. For example, kDose on dose_gnrh
// gives COALESCE(dose_gnrh, 0), so a null dose is copied as 0. NULLIF turns an empty string or a
// zero id into null.
const char *const kData = "NULLIF(%1, '')";
const char *const kId = "NULLIF(%1, 0)";
const char *const kDose = "COALESCE(%1, 0)";
// Each entry carries both the column name and its select expression, so the INSERT list and the
// SELECT list stay aligned. uso_implante uses a bare %1 and is copied unchanged.
const ColunaProtocolo kEtapas[] = {
    {"data_inicio_protocolo", kData},
    {"id_implante", kId},
    {"id_estrogeno", kId},
    {"dose_estrogeno", kDose},
    {"data_luteolise1", kData},
    {"id_produto_luteolise1", kId},
    {"dose_luteolise1", kDose},
    {"data_luteolise2", kData},
    {"id_produto_luteolise2", kId},
    {"dose_luteolise2", kDose},
    {"data_estimulo_folicular1", kData},
    {"id_produto_estimulo_folicular1", kId},
    {"dose_estimulo_folicular1", kDose},
    {"data_estimulo_folicular2", kData},
    {"id_produto_estimulo_folicular2", kId},
    {"dose_estimulo_folicular2", kDose},
    {"estimulo_folicular_final", kData},
    {"data_estimulo_ovulatorio", kData},
    {"id_produto_estimulo_ovulatorio", kId},
    {"dose_estimulo_ovulatorio", kDose},
    {"data_retirada_implante", kData},
    {"uso_implante", "%1"},
};
const ColunaProtocolo kGnrh[] = {{"data_gnrh", kData}, {"id_produto_gnrh", kId}, {"dose_gnrh", kDose}};
} // namespace

// The kind's tables fill the placeholders; they come from the fixed kind table only.
QString TLoteMesclado::sql(const char *texto) const
{
    // A plain text replacement of each placeholder, wherever it appears; a placeholder absent from
    // the text is simply skipped. The rodada is lowercased, so a rodada "TETF" turns
    // view_lista_dg_generico_{rodada} into view_lista_dg_generico_tetf.
    QString s = QString::fromUtf8(texto);
    s.replace(QLatin1String("{mesclados}"), QLatin1String(m_tipo.tabelaMesclados));
    s.replace(QLatin1String("{lotes}"), QLatin1String(m_tipo.tabelaLotes));
    s.replace(QLatin1String("{resumo}"), QLatin1String(m_tipo.lote->viewResumo));
    s.replace(QLatin1String("{protocolo1}"), QLatin1String(m_tipo.tabelaProtocolo1));
    s.replace(QLatin1String("{protocoloGenerico}"), QLatin1String(m_tipo.tabelaProtocoloGenerico));
    s.replace(QLatin1String("{generico}"), QLatin1String(m_tipo.lote->tabelaGenerico));
    s.replace(QLatin1String("{dgGenerico}"), QLatin1String(m_tipo.lote->tabelaDgGenerico));
    s.replace(QLatin1String("{rodada}"), QString::fromLatin1(m_tipo.lote->rodada).toLower());
    return s;
}

qint32 TLoteMesclado::ProximoId()
{
    // Only positive ids count, so rows with zero or negative ids never move the sequence. An empty
    // table gives COALESCE 0 and so id 1; stored ids 3 and 7 give 8.
    Query.SQL = sql("SELECT COALESCE(MAX(id), 0) AS id_lote FROM {mesclados} WHERE id > 0;");
    Query.Open();
    const qint32 maior = Query.FieldByName(QStringLiteral("id_lote")).AsInteger();
    Query.Close();
    return maior <= 0 ? 1 : maior + 1;
}

void TLoteMesclado::Validar(const TRecordLoteMesclado &lote)
{
    // Each rule is tested independently, so a record missing everything reports all four lines at
    // once rather than only the first.
    TRegras regras;
    regras.regra(lote.IdFazenda == 0, "* É necessário informar a fazenda.");
    regras.regra(lote.IdEstacaoMonta == 0, "* É necessário informar a estação de monta.");
    regras.regra(lote.NomeLote.isEmpty(), "* É necessário informar a descrição do lote.");
    regras.regra(lote.TipoOperacao != 1 && lote.TipoOperacao != 2, "* É necessário informar o tipo da operação.");
    regras.Verificar();
}

void TLoteMesclado::ValidarLotes()
{
    // Each member is looked up on the summary view with its own query. The first Raise ends the
    // loop, so the members after it are not checked.
    for (qint32 idLote : Lotes) {
        Query.SQL = sql("SELECT * FROM {resumo} WHERE id_lote = %1 LIMIT 1;").arg(idLote);
        Query.Open();
        const QString descricao = QStringLiteral("ID: %1 - %2")
                                      .arg(Query.FieldByName(QStringLiteral("id_lote")).AsString(),
                                           Query.FieldByName(QStringLiteral("nome_lote")).AsString());
        const qint32 mesclado = Query.FieldByName(QStringLiteral("id_lote_mesclado")).AsInteger();
        const int uploads = Query.FieldByName(QStringLiteral("qtd_uploads_pendentes")).AsInteger();
        Query.Close();
        // A member that already points to a merged lot cannot join a second one, and a member with
        // any pending upload is refused as well.
        if (mesclado > 0)
            Raise(QStringLiteral("* O Lote abaixo já está mesclado.\r") + descricao);
        if (uploads > 0)
            Raise(QStringLiteral("* O Lote abaixo possui upload pendente.\r") + descricao);
    }
}

bool TLoteMesclado::ExisteProtocoloGenerico(qint32 IdLote)
{
    // Count is taken without Open or Close. The result only says whether the generic protocol
    // table already has a row for this lot, which keeps Inserir from copying a second one.
    Query.SQL = sql("SELECT id_lote FROM {protocoloGenerico} WHERE id_lote = %1 LIMIT 1;").arg(IdLote);
    return Query.Count() > 0;
}

void TLoteMesclado::CopiarProtocolo(qint32 IdLote)
{
    // Copied inside the database, so a member without a round-1 protocol gets no row
    // rather than one without a lot.
    QStringList colunas{QStringLiteral("id_lote"), QLatin1String(m_tipo.colunaData), QLatin1String(m_tipo.colunaHora)};
    // The lot id is copied as stored. The kind's date and time columns go through the same NULLIF
    // template as the other dates, so an empty value becomes null.
    QStringList valores{QStringLiteral("id_lote"), QString::fromLatin1(kData).arg(QLatin1String(m_tipo.colunaData)),
                        QString::fromLatin1(kData).arg(QLatin1String(m_tipo.colunaHora))};
    // Appends to both lists in step, so the n-th column name always pairs with the n-th select
    // expression.
    auto juntar = [&](const auto &lista) {
        for (const ColunaProtocolo &c : lista) {
            colunas << QLatin1String(c.nome);
            valores << QString::fromLatin1(c.expressao).arg(QLatin1String(c.nome));
        }
    };
    juntar(kEtapas);
    if (m_tipo.gnrh)
        juntar(kGnrh);
    // LIMIT 1 writes at most one generic row per member. When the round-1 table has no row for the
    // lot, the SELECT yields nothing and nothing is inserted.
    Query.SQL = sql("INSERT INTO {protocoloGenerico}(%1) SELECT %2 FROM {protocolo1} WHERE id_lote = %3 LIMIT 1;")
                    .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")),
                         QString::number(IdLote));
    Query.ExecSQL();
}

void TLoteMesclado::recontar(qint32 IdLoteMesclado)
{
    // The count is recomputed from the links in the lots table rather than adjusted by one, so any
    // call leaves it equal to the members linked at that moment.
    Query.SQL = sql("UPDATE {mesclados} SET qtd_lotes = (SELECT COUNT(*) FROM {lotes} "
                    "WHERE {lotes}.id_lote_mesclado = {mesclados}.id) WHERE {mesclados}.id = %1;")
                    .arg(IdLoteMesclado);
    Query.ExecSQL();
}

qint32 TLoteMesclado::Inserir(const TRecordLoteMesclado &lote)
{
    // Both checks run before the transaction starts, so a refused record or member writes nothing.
    Validar(lote);
    ValidarLotes();
    // The merged lot stands only with all its links, its count and its protocols; its
    // id is taken inside the same unit.
    TTransaction unidade;
    const qint32 id = ProximoId();
    // The qtd_lotes written here is the caller's figure; recontar below replaces it with the real
    // number of links.
    Query.SQL = sql("INSERT INTO {mesclados}(id, id_fazenda, id_estacao_monta, nome_lote, "
                    "qtd_lotes, data_registro, tipo_operacao) VALUES(%1, %2, %3, %4, %5, %6, %7);")
                    .arg(QString::number(id), SqlIntLiteral(lote.IdFazenda), SqlIntLiteral(lote.IdEstacaoMonta),
                         SqlTextLiteral(lote.NomeLote), SqlIntLiteral(lote.QtdLotes),
                         SqlDateTimeLiteral(lote.DataRegistro), SqlIntLiteral(lote.TipoOperacao));
    Query.ExecSQL();
    for (qint32 idLote : Lotes) {
        Query.SQL = sql("UPDATE {lotes} SET id_lote_mesclado = %1 WHERE id = %2;")
                .arg(QString::number(id), QString::number(idLote));
        Query.ExecSQL();
    }
    // The count is what was linked: a ticked lot deleted meanwhile is not a member.
    recontar(id);
    // Only members linked to this new id that came from a pre-lot are considered. Each of them
    // gets a copy only when it has no generic protocol row yet.
    Query.SQL = sql("SELECT id FROM {lotes} WHERE (id_lote_mesclado = %1 AND origem_pre_lote = 1);").arg(id);
    const ArrIntegers dePreLote = Query.GetArrIntegers(QStringLiteral("id"));
    for (qint32 idLote : dePreLote)
        if (!ExisteProtocoloGenerico(idLote))
            CopiarProtocolo(idLote);
    unidade.Commit();
    return id;
}

void TLoteMesclado::Alterar(const TRecordLoteMesclado &lote)
{
    Validar(lote);
    // Only the name is written. Farm, season and type in the record must still pass Validar, but
    // they are not stored.
    Query.SQL =
        sql("UPDATE {mesclados} SET nome_lote = %1 WHERE id = %2;").arg(SqlTextLiteral(lote.NomeLote), QString::number(lote.Id));
    Query.ExecSQL();
}

TRecordLoteMesclado TLoteMesclado::Carregar(qint32 Id)
{
    TRecordLoteMesclado r = LoteMescladoVazio;
    Query.SQL = sql("SELECT * FROM {mesclados} WHERE id = %1 LIMIT 1;").arg(Id);
    Query.Open();
    r.Id = Query.FieldByName(QStringLiteral("id")).AsInteger();
    r.NomeLote = Query.FieldByName(QStringLiteral("nome_lote")).AsString();
    r.IdFazenda = Query.FieldByName(QStringLiteral("id_fazenda")).AsInteger();
    r.IdEstacaoMonta = Query.FieldByName(QStringLiteral("id_estacao_monta")).AsInteger();
    r.QtdLotes = Query.FieldByName(QStringLiteral("qtd_lotes")).AsInteger();
    r.DataRegistro = Query.FieldByName(QStringLiteral("data_registro")).AsDateTime();
    r.TipoOperacao = Query.FieldByName(QStringLiteral("tipo_operacao")).AsInteger();
    Query.Close();
    return r;
}

bool TLoteMesclado::possui(const char *tabela, qint32 IdLote)
{
    // The table name is put in through arg rather than a placeholder. PossuiGenerico and
    // PossuiDgGenerico pass only the kind's generic tables. COUNT(id_animal) counts the rows whose
    // animal is not null.
    Query.SQL = sql("SELECT COUNT(id_animal) AS qtd FROM %1 WHERE id_lote = %2;")
                    .arg(QLatin1String(tabela), QString::number(IdLote));
    Query.Open();
    const int qtd = Query.FieldByName(QStringLiteral("qtd")).AsInteger();
    Query.Close();
    return qtd > 0;
}

bool TLoteMesclado::PossuiGenerico(qint32 IdLote) { return possui(m_tipo.lote->tabelaGenerico, IdLote); }

bool TLoteMesclado::PossuiDgGenerico(qint32 IdLote) { return possui(m_tipo.lote->tabelaDgGenerico, IdLote); }

TDateTime TLoteMesclado::UltimaDataDgMesclado(qint32 IdLoteMesclado)
{
    // The view name comes from the lowercased rodada. MAX over no rows reads as an empty date, and
    // then the current time is returned instead.
    Query.SQL = sql("SELECT MAX(data_dg) AS data_dg FROM view_lista_dg_generico_{rodada} WHERE id_lote_mesclado = %1;")
                    .arg(IdLoteMesclado);
    Query.Open();
    const TDateTime data = Query.FieldByName(QStringLiteral("data_dg")).AsDateTime();
    Query.Close();
    return data.IsEmpty() ? Clock::NowDT() : data;
}

void TLoteMesclado::RetirarLote(qint32 IdLote)
{
    TTransaction unidade;
    // The merged lot's id is read before the link is cleared. Afterwards the member no longer
    // points to it, and recontar needs that id.
    Query.SQL = sql("SELECT id_lote_mesclado FROM {lotes} WHERE id = %1 LIMIT 1;").arg(IdLote);
    Query.Open();
    const qint32 idMesclado = Query.FieldByName(QStringLiteral("id_lote_mesclado")).AsInteger();
    Query.Close();
    // The unlink and the three deletes all key on the member's id and run inside the same
    // transaction as the recount.
    for (const char *texto : {"UPDATE {lotes} SET id_lote_mesclado = null WHERE id = %1;",
                              "DELETE FROM {generico} WHERE id_lote = %1;",
                              "DELETE FROM {dgGenerico} WHERE id_lote = %1;",
                              "DELETE FROM {protocoloGenerico} WHERE id_lote = %1;"}) {
        Query.SQL = sql(texto).arg(IdLote);
        Query.ExecSQL();
    }
    recontar(idMesclado);
    unidade.Commit();
}

void TLoteMesclado::Excluir(qint32 IdLoteMesclado)
{
    TTransaction unidade;
    // The merged row is deleted first, then every lot still pointing at its id is unlinked. No
    // recount follows because the merged row no longer exists.
    for (const char *texto : {"DELETE FROM {mesclados} WHERE id = %1;",
                              "UPDATE {lotes} SET id_lote_mesclado = null WHERE id_lote_mesclado = %1;"}) {
        Query.SQL = sql(texto).arg(IdLoteMesclado);
        Query.ExecSQL();
    }
    unidade.Commit();
}
