#pragma once

#include <QString>
#include <QVariantList>

#include <memory>

class QSqlQuery;

// One statement prepared once on dmMain's connection and run many times with
// new values: loops over many rows bind instead of re-parsing the text. It
// commits nothing; run it inside a unit of work (TTransaction).
class TComandoPreparado
{
public:
    TComandoPreparado();
    explicit TComandoPreparado(const QString &sql);
    ~TComandoPreparado();
    TComandoPreparado(const TComandoPreparado &) = delete;
    TComandoPreparado &operator=(const TComandoPreparado &) = delete;

    // Raises the database's error (ErrosBanco.h) when the text does not prepare.
    void Preparar(const QString &sql);
    bool Preparado() const { return bool(m_query); }
    QString SQL() const { return m_sql; }
    // Runs with the values bound in order; raises the database's error on failure.
    void Executar(const QVariantList &valores);

private:
    QString m_sql;
    std::unique_ptr<QSqlQuery> m_query;
};
