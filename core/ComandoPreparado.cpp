/*
 * Holds one QSqlQuery on dmMain's connection. Preparar builds and prepares it, keeping its text
 * for error messages, and Executar binds values and runs it. Because the query and text are
 * replaced only after a successful prepare, a failed Preparar leaves the earlier statement usable.
 */
#include "core/ComandoPreparado.h"

#include "core/DataModuleMain.h"
#include "platform/ErrosBanco.h"
#include "platform/Exceptions.h"

#include <QSqlError>
#include <QSqlQuery>

TComandoPreparado::TComandoPreparado() = default;

TComandoPreparado::TComandoPreparado(const QString &sql) { Preparar(sql); }

TComandoPreparado::~TComandoPreparado() = default;

void TComandoPreparado::Preparar(const QString &sql)
{
    if (!dmMain)
        Raise(QStringLiteral("Erro ao conectar na base de dados"));
    auto query = std::make_unique<QSqlQuery>(dmMain->ZConnection());
    if (!query->prepare(sql))
        RaiseErroBanco(query->lastError(), AcaoDoComando(sql));
    m_sql = sql;
    m_query = std::move(query);
}

void TComandoPreparado::Executar(const QVariantList &valores)
{
    if (!m_query)
        Raise(QStringLiteral("Comando não preparado."));
    // Values bind by position: the first goes to placeholder 0, the second to placeholder 1, and
    // so on.
    for (int i = 0; i < valores.size(); ++i)
        m_query->bindValue(i, valores.at(i));
    const bool ok = m_query->exec();
    // Ends the statement at once, so it holds no lock or cursor between runs.
    m_query->finish();
    if (!ok)
        RaiseErroBanco(m_query->lastError(), AcaoDoComando(m_sql));
}
