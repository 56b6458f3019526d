/*
 * Validates, inserts, changes and loads inventory headers, inventory people and retiros. Each
 * Inserir and Alterar calls Validar first and then builds its statement. Headers and people fill
 * numbered placeholders through PreencherSql from one value list shared by the insert and the
 * update; the update appends the id as the last value. Each Carregar opens the row by id, copies
 * its columns, closes the query and returns the empty record when no row is found.
 */
#include "inventory/Inventario.h"

#include "breeding_stock/Cadastros.h"
#include "core/SqlLiterals.h"

namespace {
// The values of a header in the column order both statements share.
QStringList valoresInventario(const TRecordDadosInventario &r)
{
    // The order must match %1 to %12 in both statements; qtd_animais is loaded by Carregar but
    // never written.
    return {SqlIntLiteral(r.id_fazenda),        SqlIntLiteral(r.id_estacao_monta),  SqlTextLiteral(r.nome_inventario),
            SqlDateLiteral(r.data_inicio),      SqlDateLiteral(r.data_fim),         SqlIntLiteral(r.qtd_estimada),
            SqlIntLiteral(r.id_responsavel),    SqlIntLiteral(r.id_coletor),        SqlIntLiteral(r.id_capataz_geral),
            SqlIntLiteral(r.id_capataz_retiro), SqlIntLiteral(r.id_gerente_fazenda), SqlIntLiteral(r.id_coordenador_pecuaria)};
}

QStringList valoresPessoa(const TRecordPessoaInventario &r)
{
    return {SqlTextLiteral(r.nome_pessoa),   SqlIntLiteral(r.es_responsavel),    SqlIntLiteral(r.es_coletor),
            SqlIntLiteral(r.es_capataz_geral), SqlIntLiteral(r.es_capataz_retiro), SqlIntLiteral(r.es_coordenador),
            SqlIntLiteral(r.es_gerente)};
}

} // namespace

// Replaces %n with valores[n - 1] in one pass over sql. For example, with 13 values, "WHERE id =
// %13" takes the 13th value, which is the id that Alterar appends.
QString PreencherSql(const QString &sql, const QStringList &valores)
{
    QString saida;
    saida.reserve(sql.size() + 16 * valores.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        qsizetype j = i + 1;
        int n = 0;
        // Reads at most two digits after a position: "%13" gives 13, while "%123" gives 12 and the
        // "3" is copied as text.
        while (j < sql.size() && j < i + 3 && sql.at(j).isDigit())
            n = n * 10 + sql.at(j++).digitValue();
        // A '%' followed by 0, by no digit, or by a number beyond the list is copied as it stands,
        // and its digits are copied on the following passes.
        if (sql.at(i) == QLatin1Char('%') && n >= 1 && n <= valores.size()) {
            saida += valores.at(n - 1);
            // Jumps past the digits. The inserted value is never scanned again, so a "%2" inside a
            // name stays plain text.
            i = j - 1;
        } else {
            saida += sql.at(i);
        }
    }
    return saida;
}

namespace {

// Opens "SELECT * FROM <tabela> WHERE id = <id> LIMIT 1;"; tabela is a fixed text.
bool abrirPorId(TZeosQuery &q, const char *tabela, qint32 id)
{
    q.SQL = QStringLiteral("SELECT * FROM %1 WHERE id = %2 LIMIT 1;").arg(QLatin1String(tabela), QString::number(id));
    q.Open();
    // False when no row has this id; the query stays open either way and the caller closes it.
    return !q.IsEmpty();
}

qint32 inteiro(const TZeosQuery &q, const char *campo) { return q.FieldByName(QLatin1String(campo)).AsInteger(); }
// Stored texts are read whole: only what a user types is held to the box.
QString texto(const TZeosQuery &q, const char *campo) { return q.FieldByName(QLatin1String(campo)).AsString(); }
} // namespace

// ---------------------------------------------------------------- TInventario

void TInventario::Validar(const TRecordDadosInventario &r)
{
    // All three rules are recorded before Verificar acts on them.
    TRegras regras;
    regras.regra(r.id_fazenda == 0, "* É necessário informar a fazenda.");
    regras.regra(r.id_estacao_monta == 0, "* É necessário informar a estação de monta.");
    regras.regra(IsEmptyText(r.nome_inventario), "* É necessário informar o nome do lote.");
    regras.Verificar();
}

void TInventario::Inserir(const TRecordDadosInventario &r)
{
    Validar(r);
    Query.SQL = PreencherSql(QStringLiteral("INSERT INTO tb_inventarios(id_fazenda, id_estacao_monta, nome_inventario, "
                                         "data_inicio, data_fim, qtd_estimada, id_responsavel, id_coletor, "
                                         "id_capataz_geral, id_capataz_retiro, id_gerente_fazenda, "
                                         "id_coordenador_pecuaria) VALUES(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, "
                                         "%11, %12);"),
                          valoresInventario(r));
    Query.ExecSQL();
}

void TInventario::Alterar(const TRecordDadosInventario &r)
{
    Validar(r);
    Query.SQL = PreencherSql(QStringLiteral("UPDATE tb_inventarios SET id_fazenda = %1, id_estacao_monta = %2, "
                                         "nome_inventario = %3, data_inicio = %4, data_fim = %5, qtd_estimada = %6, "
                                         "id_responsavel = %7, id_coletor = %8, id_capataz_geral = %9, "
                                         "id_capataz_retiro = %10, id_gerente_fazenda = %11, "
                                         "id_coordenador_pecuaria = %12 WHERE id = %13;"),
                          valoresInventario(r) << QString::number(r.id));
    Query.ExecSQL();
}

TRecordDadosInventario TInventario::Carregar(qint32 id)
{
    // With no row, the empty record comes back with id 0.
    TRecordDadosInventario r = DadosInventarioVazio;
    if (abrirPorId(Query, "tb_inventarios", id)) {
        r.id = inteiro(Query, "id");
        r.id_fazenda = inteiro(Query, "id_fazenda");
        r.id_estacao_monta = inteiro(Query, "id_estacao_monta");
        r.nome_inventario = texto(Query, "nome_inventario");
        r.data_inicio = Query.FieldByName(QStringLiteral("data_inicio")).AsDateTime();
        r.data_fim = Query.FieldByName(QStringLiteral("data_fim")).AsDateTime();
        r.qtd_estimada = inteiro(Query, "qtd_estimada");
        r.qtd_animais = inteiro(Query, "qtd_animais");
        r.id_responsavel = inteiro(Query, "id_responsavel");
        r.id_coletor = inteiro(Query, "id_coletor");
        r.id_capataz_geral = inteiro(Query, "id_capataz_geral");
        r.id_capataz_retiro = inteiro(Query, "id_capataz_retiro");
        r.id_gerente_fazenda = inteiro(Query, "id_gerente_fazenda");
        r.id_coordenador_pecuaria = inteiro(Query, "id_coordenador_pecuaria");
    }
    // Closed whether or not a row was found, so the next Open on Query starts fresh.
    Query.Close();
    return r;
}

// ---------------------------------------------------------------- TPessoaInventario

void TPessoaInventario::Validar(const TRecordPessoaInventario &r)
{
    TRegras regras;
    // The name is the only rule for a person; the six role flags are written as they are.
    regras.regra(IsEmptyText(r.nome_pessoa), "* É necessário informar o nome da pessoa.");
    regras.Verificar();
}

void TPessoaInventario::Inserir(const TRecordPessoaInventario &r)
{
    Validar(r);
    Query.SQL = PreencherSql(QStringLiteral("INSERT INTO tb_inventarios_pessoas(nome_pessoa, es_responsavel, es_coletor, "
                                         "es_capataz_geral, es_capataz_retiro, es_coordenador, es_gerente) "
                                         "VALUES(%1, %2, %3, %4, %5, %6, %7);"),
                          valoresPessoa(r));
    Query.ExecSQL();
}

void TPessoaInventario::Alterar(const TRecordPessoaInventario &r)
{
    Validar(r);
    Query.SQL = PreencherSql(QStringLiteral("UPDATE tb_inventarios_pessoas SET nome_pessoa = %1, es_responsavel = %2, "
                                         "es_coletor = %3, es_capataz_geral = %4, es_capataz_retiro = %5, "
                                         "es_coordenador = %6, es_gerente = %7 WHERE id = %8;"),
                          valoresPessoa(r) << QString::number(r.id));
    Query.ExecSQL();
}

TRecordPessoaInventario TPessoaInventario::Carregar(qint32 id)
{
    TRecordPessoaInventario r = PessoaInventarioVazia;
    if (abrirPorId(Query, "tb_inventarios_pessoas", id)) {
        r.id = inteiro(Query, "id");
        r.nome_pessoa = texto(Query, "nome_pessoa");
        r.es_responsavel = inteiro(Query, "es_responsavel");
        r.es_coletor = inteiro(Query, "es_coletor");
        r.es_capataz_geral = inteiro(Query, "es_capataz_geral");
        r.es_capataz_retiro = inteiro(Query, "es_capataz_retiro");
        r.es_coordenador = inteiro(Query, "es_coordenador");
        r.es_gerente = inteiro(Query, "es_gerente");
    }
    Query.Close();
    return r;
}

// ---------------------------------------------------------------- TRetiroInventario

void TRetiroInventario::Validar(const TRecordRetiroInventario &r)
{
    TRegras regras;
    regras.regra(IsEmptyText(r.nome_retiro), "* É necessário informar o nome do retiro.");
    // Both rules are recorded before Verificar, so a record missing both reports both.
    regras.regra(r.id_fazenda == 0, "* É necessário informar a fazenda do retiro.");
    regras.Verificar();
}

void TRetiroInventario::Inserir(const TRecordRetiroInventario &r)
{
    Validar(r);
    // With two or three values, plain arg fills the placeholders instead of PreencherSql.
    Query.SQL = QStringLiteral("INSERT INTO tb_inventarios_retiros(id_fazenda, nome_retiro) VALUES(%1, %2);")
                    .arg(SqlIntLiteral(r.id_fazenda), SqlTextLiteral(r.nome_retiro));
    Query.ExecSQL();
}

void TRetiroInventario::Alterar(const TRecordRetiroInventario &r)
{
    Validar(r);
    Query.SQL = QStringLiteral("UPDATE tb_inventarios_retiros SET id_fazenda = %1, nome_retiro = %2 WHERE id = %3;")
                    .arg(SqlIntLiteral(r.id_fazenda), SqlTextLiteral(r.nome_retiro), QString::number(r.id));
    Query.ExecSQL();
}

TRecordRetiroInventario TRetiroInventario::Carregar(qint32 id)
{
    TRecordRetiroInventario r = RetiroInventarioVazio;
    if (abrirPorId(Query, "tb_inventarios_retiros", id)) {
        r.id = inteiro(Query, "id");
        r.id_fazenda = inteiro(Query, "id_fazenda");
        r.nome_retiro = texto(Query, "nome_retiro");
    }
    Query.Close();
    return r;
}
