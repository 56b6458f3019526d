/*
 * Reads and writes donor cows in tb_doadoras through the object's own Query. A new row is
 * validated first and then gets its id from ProximoIdLocal. A change first requires, through
 * ExigirRegistroLocal, that the id names a local row, and only then validates. Integers pass
 * through SqlIntLiteral and texts through SqlTextLiteral before they are put into the SQL text.
 */
#include "breeding_stock/Doadora.h"

#include "breeding_stock/Cadastros.h"
#include "core/SqlLiterals.h"

qint32 TDoadora::ProximoId() { return ProximoIdLocal(Query, "tb_doadoras", "id_doadora"); }

void TDoadora::Validar(const TRecordDoadora &doadora)
{
    TRegras regras;
    // A name made only of spaces counts as empty.
    regras.regra(doadora.nome_doadora.trimmed().isEmpty(), "* É necessário informar o nome da doadora.");
    regras.regra(doadora.id_fazenda == 0, "* É necessário informar a fazenda.");
    regras.regra(doadora.id_raca == 0, "* É necessário informar a raça.");
    // All three rules are registered before Verificar runs.
    regras.Verificar();
}

void TDoadora::Inserir(TRecordDoadora &doadora)
{
    Validar(doadora);
    // The id is drawn only after validation, so a rejected donor takes no id.
    const qint32 id = ProximoId();
    Query.SQL = QStringLiteral("INSERT INTO tb_doadoras(id, id_fazenda, id_raca, nome_doadora, rgd, ativo) "
                               "VALUES(%1, %2, %3, %4, %5, %6);")
                    .arg(QString::number(id), SqlIntLiteral(doadora.id_fazenda), SqlIntLiteral(doadora.id_raca),
                         SqlTextLiteral(doadora.nome_doadora.trimmed()), SqlTextLiteral(doadora.rgd),
                         SqlIntLiteral(doadora.ativo));
    Query.ExecSQL();
    // The id is set only after ExecSQL returns, so on a failed insert the caller's id is left
    // unchanged.
    doadora.id = id;
}

void TDoadora::Alterar(const TRecordDoadora &doadora)
{
    // This check comes before Validar, so a non-local id is refused whatever the field values are.
    ExigirRegistroLocal(Query, "tb_doadoras", doadora.id);
    Validar(doadora);
    Query.SQL = QStringLiteral("UPDATE tb_doadoras SET id_fazenda = %1, id_raca = %2, nome_doadora = %3, rgd = %4, "
                               "ativo = %5 WHERE id = %6;")
                    .arg(SqlIntLiteral(doadora.id_fazenda), SqlIntLiteral(doadora.id_raca),
                         SqlTextLiteral(doadora.nome_doadora.trimmed()), SqlTextLiteral(doadora.rgd),
                         SqlIntLiteral(doadora.ativo), QString::number(doadora.id));
    Query.ExecSQL();
}

TRecordDoadora TDoadora::Carregar(qint32 id)
{
    TRecordDoadora doadora = DoadoraVazia;
    // Copies a column only when it is positive; a value of 0 or less keeps the empty record's 0.
    auto positivo = [this](const char *campo, qint32 &destino) {
        const qint32 v = Query.FieldByName(QLatin1String(campo)).AsInteger();
        if (v > 0)
            destino = v;
    };
    Query.SQL = QStringLiteral("SELECT * FROM tb_doadoras WHERE id = %1 LIMIT 1;").arg(id);
    Query.Open();
    // When no row matches, DoadoraVazia is returned with id 0.
    if (!Query.IsEmpty()) {
        doadora.id = Query.FieldByName(QStringLiteral("id")).AsInteger();
        positivo("id_fazenda", doadora.id_fazenda);
        positivo("id_raca", doadora.id_raca);
        positivo("ativo", doadora.ativo);
        doadora.nome_doadora =
            Query.FieldByName(QStringLiteral("nome_doadora")).AsString();
        doadora.rgd = Query.FieldByName(QStringLiteral("rgd")).AsString();
    }
    Query.Close();
    return doadora;
}
