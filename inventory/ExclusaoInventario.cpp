/*
 * Deletes rows of the inventory tables and writes chosen values into inventory animals, one unit
 * per record through ExecutarUnidadesPorRegistro. porRegistro wraps the action for each id, so an
 * Exception it raises comes back with a label and the id. Each entry point builds its statement
 * text and reuses one query for every id.
 */
#include "inventory/ExclusaoInventario.h"

#include "core/SqlLiterals.h"
#include "core/UnidadesPorRegistro.h"
#include "core/ZeosQuery.h"
#include "platform/Exceptions.h"

#include <QStringList>

namespace {
// Animais leaves the switch and reaches the final return, as would any value outside the four
// cases.
const char *nomeTabela(TTabelaInventario t)
{
    switch (t) {
    case TTabelaInventario::Inventarios:
        return "tb_inventarios";
    case TTabelaInventario::Retiros:
        return "tb_inventarios_retiros";
    case TTabelaInventario::Pessoas:
        return "tb_inventarios_pessoas";
    case TTabelaInventario::Animais:
        break;
    }
    return "tb_inventarios_animais";
}

// One unit per record; the failing record is named in the message.
void porRegistro(const TArrInteger &ids, const QString &rotulo, const std::function<void(qint32 id)> &acao)
{
    // For ids {4, 9} where 9 fails, the raised message is "Registro [ 9 ] " followed by the
    // reason.
    ExecutarUnidadesPorRegistro(int(ids.size()), [&](int i) {
        try {
            acao(ids.at(i));
        } catch (const Exception &e) {
            Raise(QStringLiteral("%1 [ %2 ] ").arg(rotulo, QString::number(ids.at(i))) + e.Message());
        }
    });
}
} // namespace

void ExcluirRegistrosInventario(TTabelaInventario tabela, const TArrInteger &ids)
{
    TZeosQuery query;
    porRegistro(ids, QStringLiteral("Registro"), [&](qint32 id) {
        // The table name is one of the fixed texts returned by nomeTabela, and the id is formatted
        // as a number.
        query.SQL = QStringLiteral("DELETE FROM %1 WHERE id = %2;").arg(QLatin1String(nomeTabela(tabela)), QString::number(id));
        query.ExecSQL();
    });
}

void AlterarAnimaisInventario(const TArrInteger &animais, const TAlteracaoAnimaisInventario &v)
{
    // When nothing was chosen, no statement runs and no unit is opened.
    if (v.Vazia())
        return;
    QStringList campos;
    if (v.id_raca >= 0)
        campos << QStringLiteral("id_raca = %1").arg(SqlIntLiteral(v.id_raca));
    if (v.id_categoria_partos >= 0)
        campos << QStringLiteral("id_categoria_partos = CASE WHEN sexo = 2 THEN NULL ELSE %1 END")
                      .arg(SqlIntLiteral(v.id_categoria_partos));
    if (v.id_categoria_animal >= 0)
        campos << QStringLiteral("id_categoria_animal = %1").arg(SqlIntLiteral(v.id_categoria_animal));
    if (v.id_tipo_animal >= 0)
        campos << QStringLiteral("id_tipo_animal = %1").arg(SqlIntLiteral(v.id_tipo_animal));
    // The SET list is built once; only the id is appended for each animal.
    const QString sql = QStringLiteral("UPDATE tb_inventarios_animais SET %1 WHERE id = ").arg(campos.join(QStringLiteral(", ")));
    TZeosQuery query;
    porRegistro(animais, QStringLiteral("Animal"), [&](qint32 id) {
        query.SQL = sql + QString::number(id) + QLatin1Char(';');
        query.ExecSQL();
    });
}
