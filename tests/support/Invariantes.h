#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class FreshDatabase;

// The rules the data must keep between any two things a user does, read from the
// database and the program folder: every dependent row with its parent, every local
// lot with its first-round protocol, every changed round queued and no queue row
// without its lot, no number repeated inside a lot unless typed so, ids within 32 bits
// with the animal counters ahead of every local id, and no upload document or
// temporary file left behind.
class Invariantes
{
public:
    explicit Invariantes(const FreshDatabase &db);

    // Every rule broken, one line each; empty when all hold. The round rows found
    // become the reference the next call compares with.
    QStringList Verificar();
    // Takes the present round rows as the reference without asking them to be queued:
    // after a download, an upload (which renumbers bulls and donors in the rows) or a
    // pre-lot sent to its first round, which the service learns with the lot.
    void Aceitar();

    // A chip or traceability number typed twice on purpose in one lot.
    void PermitirRepetido(const QString &numero) { m_repetidos.insert(numero); }
    // Folders besides the program folder where files are written (exports).
    QStringList pastas;

private:
    QMap<QString, QString> Rodadas() const; // "table|lot|operation" -> its rows
    QStringList Consulta(const QString &sql) const;

    const FreshDatabase &m_db;
    QMap<QString, QString> m_referencia;
    QSet<QString> m_repetidos;
};
