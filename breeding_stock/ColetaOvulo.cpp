/*
 * Stores the header rows of oocyte collections. Inserts and changes both validate first, and
 * TRegras raises every broken rule at once, so invalid data never reaches a statement. Inserts
 * take the next local negative id, and changes are allowed only on a local row that still exists.
 * Loading starts from the empty record, and a missing row returns it untouched with id 0. Every
 * value reaches the SQL through the Sql*Literal helpers.
 */
#include "breeding_stock/ColetaOvulo.h"

#include "breeding_stock/Cadastros.h"
#include "core/SqlLiterals.h"

qint32 TColetaOvulo::ProximoId() { return ProximoIdLocal(Query, "tb_coleta_ovulos", "id_coleta"); }

void TColetaOvulo::Validar(const TRecordColetaOvulo &coleta)
{
    TRegras regras;
    regras.regra(coleta.id_fazenda == 0, "* É necessário informar a fazenda.");
    // !(Value > 0) rejects the empty date 0 and any value at or below zero.
    regras.regra(!(coleta.data_coleta.Value > 0), "* É necessário informar a data da coleta.");
    regras.Verificar();
}

void TColetaOvulo::Inserir(TRecordColetaOvulo &coleta)
{
    // Validation runs before the id is read, so rejected data never queries for an id.
    Validar(coleta);
    const qint32 id = ProximoId();
    Query.SQL = QStringLiteral("INSERT INTO tb_coleta_ovulos(id, id_fazenda, data_coleta, id_aspirador, id_selecionador, "
                               "id_laboratorio, fornecedor_genetica, obs) VALUES(%1, %2, %3, %4, %5, %6, %7, %8);")
                    .arg(QString::number(id), SqlIntLiteral(coleta.id_fazenda), SqlDateLiteral(coleta.data_coleta),
                         SqlIntLiteral(coleta.id_aspirador), SqlIntLiteral(coleta.id_selecionador),
                         SqlIntLiteral(coleta.id_laboratorio), SqlTextLiteral(coleta.fornecedor_genetica),
                         SqlTextLiteral(coleta.obs));
    Query.ExecSQL();
    // The id is copied only after ExecSQL returns, so a failed insert leaves coleta.id as it was.
    coleta.id = id;
}

void TColetaOvulo::Alterar(const TRecordColetaOvulo &coleta)
{
    // The local-record check comes before the rules, so a foreign or deleted row raises its own
    // message instead of rule errors.
    ExigirRegistroLocal(Query, "tb_coleta_ovulos", coleta.id);
    Validar(coleta);
    Query.SQL = QStringLiteral("UPDATE tb_coleta_ovulos SET id_fazenda = %1, data_coleta = %2, id_aspirador = %3, "
                               "id_selecionador = %4, id_laboratorio = %5, fornecedor_genetica = %6, obs = %7 "
                               "WHERE id = %8;")
                    .arg(SqlIntLiteral(coleta.id_fazenda), SqlDateLiteral(coleta.data_coleta),
                         SqlIntLiteral(coleta.id_aspirador), SqlIntLiteral(coleta.id_selecionador),
                         SqlIntLiteral(coleta.id_laboratorio), SqlTextLiteral(coleta.fornecedor_genetica),
                         SqlTextLiteral(coleta.obs), QString::number(coleta.id));
    Query.ExecSQL();
}

TRecordColetaOvulo TColetaOvulo::Carregar(qint32 id)
{
    TRecordColetaOvulo coleta = ColetaOvuloVazia;
    // Copies only ids above zero, so a NULL or 0 in the row keeps the empty record's 0.
    auto positivo = [this](const char *campo, qint32 &destino) {
        const qint32 v = Query.FieldByName(QLatin1String(campo)).AsInteger();
        if (v > 0)
            destino = v;
    };
    Query.SQL = QStringLiteral("SELECT * FROM tb_coleta_ovulos WHERE id = %1 LIMIT 1;").arg(id);
    Query.Open();
    if (!Query.IsEmpty()) {
        coleta.id = Query.FieldByName(QStringLiteral("id")).AsInteger();
        coleta.id_fazenda = Query.FieldByName(QStringLiteral("id_fazenda")).AsInteger();
        coleta.data_coleta = Query.FieldByName(QStringLiteral("data_coleta")).AsDateTime();
        positivo("id_aspirador", coleta.id_aspirador);
        positivo("id_selecionador", coleta.id_selecionador);
        positivo("id_laboratorio", coleta.id_laboratorio);
        coleta.fornecedor_genetica = Query.FieldByName(QStringLiteral("fornecedor_genetica")).AsString();
        coleta.obs = Query.FieldByName(QStringLiteral("obs")).AsString();
    }
    Query.Close();
    return coleta;
}

void TColetaOvulo::Excluir(qint32 id)
{
    // Id 0 is the empty record's id, so nothing is deleted.
    if (id == 0)
        return;
    Query.SQL = QStringLiteral("DELETE FROM tb_coleta_ovulos WHERE id = %1;").arg(id);
    Query.ExecSQL();
}
