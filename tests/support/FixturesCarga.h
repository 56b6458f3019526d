#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class FakeWebService;

// One answer per reference list of the full load, shared by the loader tests, the
// full-load window tests, the bench and the hand-run fake service.
namespace FixturesCarga {

struct Tabela
{
    QString caminho;        // "/store/cargaTecnicos.php"
    QString tabela;         // "tb_tecnicos"
    QByteArray dados;       // the "data" array, as JSON text
    QString antigas;        // statements that put earlier rows in the table
    QStringList esperadas;  // the whole table after loading dados over the earlier rows
    QString numerico;       // a member that must be a number
    QString texto;          // a member that is text
};

// In the order of the full load.
const QList<Tabela> &Tabelas();

// The service's answer around a "data" array.
QByteArray Resposta(const QByteArray &dados);

inline const QString Base = QStringLiteral("/wsmorvanta/php");
inline const QString Login = QStringLiteral("demo");
inline const QString Senha = QStringLiteral("demo123");
inline const QByteArray Token = "token-de-demonstracao";

// The sign-in (accepting Login and Senha only, 401 otherwise) and the 23 lists,
// each answered only to a request carrying Token.
void Instalar(FakeWebService &servico, const QString &base = Base);

// The rows of a table ordered by id, columns joined by "|", NULL as "null".
QStringList Linhas(const QString &tabela);

} // namespace FixturesCarga
