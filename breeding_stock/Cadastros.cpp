/*
 * Shared helpers for the registration screens. They hand out negative ids for records made on this
 * computer and refuse changes to any record that is not local and still stored. TRegras gathers
 * every broken rule and raises them together as one message. The last two helpers re-open a search
 * list with a text filter and re-read a list that is open.
 */
#include "breeding_stock/Cadastros.h"

#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "platform/SqlDataSet.h"
#include "platform/Exceptions.h"

qint32 ProximoIdLocal(TZeosQuery &query, const char *tabela, const char *alias)
{
    query.SQL = QStringLiteral("SELECT COALESCE(MIN(id), 0) AS %2 FROM %1 WHERE id < 0;")
                    .arg(QLatin1String(tabela), QLatin1String(alias));
    query.Open();
    const qint32 menor = query.FieldByName(QLatin1String(alias)).AsInteger();
    query.Close();
    // For example, a smallest id of -7 gives -8. With no negative id, COALESCE yields 0 and the
    // result is -1.
    return menor < 0 ? menor - 1 : -1;
}

void ExigirRegistroLocal(TZeosQuery &query, const char *tabela, qint32 id)
{
    // Non-negative ids are refused before any query runs, so a record from elsewhere never reaches
    // an UPDATE.
    if (id >= 0)
        Raise(QStringLiteral("O registro [ %1 ] não foi cadastrado neste computador e não pode ser alterado aqui.")
                  .arg(id));
    query.SQL = QStringLiteral("SELECT id FROM %1 WHERE id = %2 LIMIT 1;").arg(QLatin1String(tabela), QString::number(id));
    query.Open();
    const bool existe = !query.IsEmpty();
    query.Close();
    if (!existe)
        Raise(QStringLiteral("O registro [ %1 ] não foi encontrado.").arg(id));
}

void TRegras::regra(bool quebrada, const char *texto)
{
    // Each broken rule's text ends in '\r', so the single raised message shows one rule per line.
    if (quebrada)
        m_msg += QString::fromUtf8(texto) + QLatin1Char('\r');
}

void TRegras::Verificar() const
{
    if (!m_msg.isEmpty())
        Raise(m_msg);
}

bool AbrirBusca(SqlDataSet *lista, const char *view, const char *coluna, const char *ordem, const QString &texto,
                bool contendo)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    lista->Close();
    const QString busca = contendo ? SqlContainsText(QLatin1String(coluna), t) : SqlStartsWithText(QLatin1String(coluna), t);
    lista->SetSQL(QStringLiteral("SELECT * FROM %1 WHERE %2\rORDER BY %3").arg(QLatin1String(view), busca, QLatin1String(ordem)));
    lista->Open();
    return true;
}

void Atualizar(SqlDataSet *lista)
{
    // A list that was never opened is left closed rather than opened here.
    if (lista->Active())
        lista->Refresh();
}
