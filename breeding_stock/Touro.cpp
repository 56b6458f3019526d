/*
 * Validates, inserts, changes and loads rows of tb_touros through the shared Query. Validar
 * requires a non-empty name, no other bull with that name in any letter case, and a breed. Inserir
 * and Alterar validate first and then write the trimmed name. Carregar copies integer columns into
 * the record only when they are positive.
 */
#include "breeding_stock/Touro.h"

#include "breeding_stock/Cadastros.h"
#include "core/SqlLiterals.h"

qint32 TTouro::ProximoId() { return ProximoIdLocal(Query, "tb_touros", "id_touro"); }

void TTouro::Validar(const TRecordTouro &touro)
{
    // The name is trimmed for the check, and Inserir and Alterar write it trimmed as well. " REX "
    // therefore collides with "rex".
    const QString nome = touro.nome_touro.trimmed();
    bool repetido = false;
    if (!nome.isEmpty()) {
        // The animal forms pick bulls by name: two bulls of one name cannot be told apart.
        // One pass of arg(): a name holding "%1" is not read as a place marker.
        Query.SQL = QStringLiteral("SELECT id FROM tb_touros WHERE nome_touro = %1 COLLATE NOCASE AND id <> %2 LIMIT 1;")
                        .arg(SqlTextLiteral(nome), QString::number(touro.id));
        Query.Open();
        repetido = !Query.IsEmpty();
        Query.Close();
    }
    TRegras regras;
    regras.regra(nome.isEmpty(), "* É necessário informar o nome do touro.");
    regras.regra(repetido, "* Já existe um touro com este nome.");
    // The central is not required: id_central 0 passes.
    regras.regra(touro.id_raca == 0, "* É necessário informar a raça.");
    regras.Verificar();
}

void TTouro::Inserir(TRecordTouro &touro)
{
    Validar(touro);
    // The id is computed only once validation has passed.
    const qint32 id = ProximoId();
    Query.SQL = QStringLiteral("INSERT INTO tb_touros(id, nome_touro, id_raca, id_central, proprietario, criador, ativo) "
                               "VALUES(%1, %2, %3, %4, %5, %6, %7);")
                    .arg(QString::number(id), SqlTextLiteral(touro.nome_touro.trimmed()), SqlIntLiteral(touro.id_raca),
                         SqlIntLiteral(touro.id_central), SqlTextLiteral(touro.proprietario),
                         SqlTextLiteral(touro.criador), SqlIntLiteral(touro.ativo));
    Query.ExecSQL();
    // The id is set only after ExecSQL returns.
    touro.id = id;
}

void TTouro::Alterar(const TRecordTouro &touro)
{
    // Bulls from the web service are changed there, not here.
    ExigirRegistroLocal(Query, "tb_touros", touro.id);
    // ExigirRegistroLocal runs first, so a non-local id raises before the duplicate query.
    Validar(touro);
    Query.SQL = QStringLiteral("UPDATE tb_touros SET nome_touro = %1, id_raca = %2, id_central = %3, proprietario = %4, "
                               "criador = %5, ativo = %6 WHERE id = %7;")
                    .arg(SqlTextLiteral(touro.nome_touro.trimmed()), SqlIntLiteral(touro.id_raca),
                         SqlIntLiteral(touro.id_central), SqlTextLiteral(touro.proprietario),
                         SqlTextLiteral(touro.criador), SqlIntLiteral(touro.ativo), QString::number(touro.id));
    Query.ExecSQL();
}

TRecordTouro TTouro::Carregar(qint32 id)
{
    TRecordTouro touro = TouroVazio;
    // Leaves the record's default 0 unless the column reads above 0. For example, an id_central of
    // 0 or -1 stays 0.
    auto positivo = [this](const char *campo, qint32 &destino) {
        const qint32 v = Query.FieldByName(QLatin1String(campo)).AsInteger();
        if (v > 0)
            destino = v;
    };
    Query.SQL = QStringLiteral("SELECT * FROM tb_touros WHERE id = %1 LIMIT 1;").arg(id);
    Query.Open();
    if (!Query.IsEmpty()) {
        touro.id = Query.FieldByName(QStringLiteral("id")).AsInteger();
        touro.nome_touro = Query.FieldByName(QStringLiteral("nome_touro")).AsString();
        positivo("id_raca", touro.id_raca);
        positivo("id_central", touro.id_central);
        // ativo is read the same way, so any value of 0 or less leaves the bull inactive in the
        // record.
        positivo("ativo", touro.ativo);
        touro.proprietario = Query.FieldByName(QStringLiteral("proprietario")).AsString();
        touro.criador = Query.FieldByName(QStringLiteral("criador")).AsString();
    }
    Query.Close();
    return touro;
}
