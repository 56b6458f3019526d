/*
 * Stores diagnosis-only lots in tb_lotes_apenas_dg. Validar checks the required fields and raises
 * once with every failure, Inserir validates, takes a local id and writes the row, Alterar
 * validates and rewrites the editable columns by id, and Carregar reads one row back into a
 * record. All of them share the single Query, whose SQL is replaced on each call, and every value
 * goes into the text through the literal helpers.
 */
#include "dg_only/LoteApenasDg.h"

#include "breeding_stock/Cadastros.h"
#include "core/SqlLiterals.h"

qint32 TLotesApenasDg::ProximoId() { return ProximoIdLocal(Query, "tb_lotes_apenas_dg", "id_lote"); }

void TLotesApenasDg::Validar(const TRecordLoteApenasDg &lote)
{
    TRegras regras;
    // Zero is how an unchosen combo reaches the record, so these rules catch a farm, season or
    // count left blank.
    regras.regra(lote.id_fazenda == 0, "* É necessário informar a fazenda.");
    regras.regra(lote.id_estacao_monta == 0, "* É necessário informar a estação de monta.");
    regras.regra(lote.nome_lote.isEmpty(), "* É necessário informar a descrição do lote.");
    regras.regra(lote.qtd_animais == 0, "* É necessário informar a quantidade de animais.");
    regras.Verificar();
}

void TLotesApenasDg::Inserir(TRecordLoteApenasDg &lote)
{
    Validar(lote);
    // The id is fetched before the insert and written to lote.id only after ExecSQL returns, so a
    // failed insert leaves the caller's id untouched.
    const qint32 id = ProximoId();
    Query.SQL = QStringLiteral("INSERT INTO tb_lotes_apenas_dg(id, id_fazenda, id_estacao_monta, nome_lote, "
                               "qtd_animais, id_experimento, id_tratamento) VALUES(%1, %2, %3, %4, %5, %6, %7);")
                    .arg(QString::number(id), SqlIntLiteral(lote.id_fazenda), SqlIntLiteral(lote.id_estacao_monta),
                         SqlTextLiteral(lote.nome_lote), SqlIntLiteral(lote.qtd_animais),
                         SqlIntLiteral(lote.id_experimento), SqlIntLiteral(lote.id_tratamento));
    Query.ExecSQL();
    lote.id = id;
}

void TLotesApenasDg::Alterar(const TRecordLoteApenasDg &lote)
{
    Validar(lote);
    Query.SQL = QStringLiteral("UPDATE tb_lotes_apenas_dg SET id_fazenda = %1, id_estacao_monta = %2, nome_lote = %3, "
                               "qtd_animais = %4, id_experimento = %5, id_tratamento = %6 WHERE id = %7;")
                    .arg(SqlIntLiteral(lote.id_fazenda), SqlIntLiteral(lote.id_estacao_monta),
                         SqlTextLiteral(lote.nome_lote), SqlIntLiteral(lote.qtd_animais),
                         SqlIntLiteral(lote.id_experimento), SqlIntLiteral(lote.id_tratamento),
                         QString::number(lote.id));
    Query.ExecSQL();
}

TRecordLoteApenasDg TLotesApenasDg::Carregar(qint32 id)
{
    // Starting from the empty record means an id with no row returns id 0 and empty fields, which
    // callers can test.
    TRecordLoteApenasDg lote = LoteApenasDgVazio;
    Query.SQL = QStringLiteral("SELECT * FROM tb_lotes_apenas_dg WHERE id = %1 LIMIT 1;").arg(id);
    Query.Open();
    if (!Query.IsEmpty()) {
        auto inteiro = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)).AsInteger(); };
        lote.id = inteiro("id");
        lote.id_fazenda = inteiro("id_fazenda");
        lote.id_estacao_monta = inteiro("id_estacao_monta");
        lote.nome_lote = Query.FieldByName(QStringLiteral("nome_lote")).AsString();
        lote.qtd_animais = inteiro("qtd_animais");
        lote.data_ultimo_dg = Query.FieldByName(QStringLiteral("data_ultimo_dg")).AsDateTime();
        lote.id_lote_mesclado = inteiro("id_lote_mesclado");
        lote.id_experimento = inteiro("id_experimento");
        lote.id_tratamento = inteiro("id_tratamento");
    }
    // Closed before returning so the shared query is free for the next call.
    Query.Close();
    return lote;
}
