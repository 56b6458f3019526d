/*
 * Validates, inserts, changes and loads rows of tb_partidas_touro, all through the one shared
 * Query. Inserir and Alterar each run Validar before writing, and Validar raises through TRegras
 * when a rule is broken. Inserir then takes the next id from ProximoIdLocal and returns it in
 * partida.id. The duplicate check and the write both use CodigoGravado of the typed text, so what
 * is compared is what gets stored.
 */
#include "breeding_stock/PartidaTouro.h"

#include "breeding_stock/Cadastros.h"
#include "core/SqlLiterals.h"

// The trim runs after SanitizeText, so whitespace left at either end of its result is also
// dropped.
QString TPartidaTouro::CodigoGravado(const QString &partida)
{
    return SanitizeText(partida, true).trimmed();
}

qint32 TPartidaTouro::ProximoId() { return ProximoIdLocal(Query, "tb_partidas_touro", "id_partida"); }

void TPartidaTouro::Validar(const TRecordPartidaTouro &partida)
{
    // The rules look at the code that will be stored: one made only of removed
    // characters would be stored empty.
    const QString codigo = CodigoGravado(partida.partida);
    bool repetida = false;
    // Skipped when there is no code or no bull, since those cases already fail their own rules.
    // "id <> %3" keeps a changed batch from matching itself; a new batch has id 0. With NOCASE,
    // "ab12" and "AB12" count as the same batch.
    if (!codigo.isEmpty() && partida.id_touro != 0) {
        Query.SQL = QStringLiteral("SELECT id FROM tb_partidas_touro WHERE id_touro = %1 AND partida = %2 COLLATE NOCASE "
                                   "AND id <> %3 LIMIT 1;")
                        .arg(QString::number(partida.id_touro), SqlTextLiteral(codigo), QString::number(partida.id));
        Query.Open();
        repetida = !Query.IsEmpty();
        Query.Close();
    }
    TRegras regras;
    regras.regra(codigo.isEmpty(), "* É necessário informar a partida.");
    regras.regra(repetida, "* Já existe esta partida para o touro.");
    regras.regra(partida.id_touro == 0, "* É necessário informar o touro.");
    regras.Verificar();
}

void TPartidaTouro::Inserir(TRecordPartidaTouro &partida)
{
    Validar(partida);
    // The id is computed only after validation passes.
    const qint32 id = ProximoId();
    Query.SQL = QStringLiteral("INSERT INTO tb_partidas_touro(id, id_touro, partida) VALUES(%1, %2, %3);")
                    .arg(QString::number(id), SqlIntLiteral(partida.id_touro),
                         SqlTextLiteral(CodigoGravado(partida.partida)));
    Query.ExecSQL();
    // The id is set only after ExecSQL returns. If it raises, partida.id keeps its old value.
    partida.id = id;
}

void TPartidaTouro::Alterar(const TRecordPartidaTouro &partida)
{
    // The UPDATE writes only the code, yet Validar checks duplicates under partida.id_touro. The
    // caller must therefore pass the batch's real bull.
    ExigirRegistroLocal(Query, "tb_partidas_touro", partida.id);
    Validar(partida);
    Query.SQL = QStringLiteral("UPDATE tb_partidas_touro SET partida = %1 WHERE id = %2;")
                    .arg(SqlTextLiteral(CodigoGravado(partida.partida)), QString::number(partida.id));
    Query.ExecSQL();
}

TRecordPartidaTouro TPartidaTouro::Carregar(qint32 id)
{
    // An unknown id returns the empty record (id 0, id_touro 0, no code). The code is read exactly
    // as stored.
    TRecordPartidaTouro partida = PartidaTouroVazia;
    Query.SQL = QStringLiteral("SELECT * FROM tb_partidas_touro WHERE id = %1 LIMIT 1;").arg(id);
    Query.Open();
    if (!Query.IsEmpty()) {
        partida.id = Query.FieldByName(QStringLiteral("id")).AsInteger();
        partida.id_touro = Query.FieldByName(QStringLiteral("id_touro")).AsInteger();
        partida.partida =
            Query.FieldByName(QStringLiteral("partida")).AsString();
    }
    Query.Close();
    return partida;
}
