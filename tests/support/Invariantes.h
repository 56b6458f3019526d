#pragma once

#include <QList>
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
    // Takes the present rows of these lots as the reference without asking them to be
    // queued: what a download brings, or the first round a pre-lot becomes, which the
    // service learns with the lot. `tabelas` is one round table, or an upload queue
    // for every round table of its kind. Every other changed round must still be queued.
    void Aceitar(const QString &tabelas, const QList<qint32> &lotes);
    // Takes as the reference the round rows whose only change is a number the service
    // gave: `coluna` now `para` where it was `de` (a bull or donor sent up).
    void AceitarNumeroNovo(const QString &coluna, qint64 de, qint64 para);

    // A chip or traceability number typed twice on purpose in one lot.
    void PermitirRepetido(const QString &numero) { m_repetidos.insert(numero); }
    // Folders besides the program folder where files are written (exports).
    QStringList pastas;

private:
    // "table|lot|operation" -> its rows; with `coluna`, read with `para` back as `de`.
    QMap<QString, QString> Rodadas(const QString &coluna = QString(), qint64 de = 0, qint64 para = 0) const;
    QStringList Consulta(const QString &sql) const;

    const FreshDatabase &m_db;
    QMap<QString, QString> m_referencia;
    QSet<QString> m_repetidos;
};
