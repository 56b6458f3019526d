/*
 * Implements the SQL side shared by the round record classes. Every statement runs through the one
 * member Query, with its text built by QString::arg and the Sql*Literal helpers, and the table
 * names come from the RodadaAnimal row. A new animal's id comes from IdDoNovoAnimal, which either
 * draws the next negative local id through ProximoIdAnimal or, in a later round, takes over a lot
 * animal's id. InserirLinha, AtualizarLinha and GravarLinhaMemo write column lists built by the
 * kinds, ColunasProtocolo among them. CarregarEtapas reads a lot protocol through AbrirLinha,
 * which leaves Query open on the row.
 */
#include "rounds/AnimalRodada.h"

#include "core/DataModuleMain.h"
#include "core/Gerais.h"
#include "core/SqlLiterals.h"
#include "platform/Clock.h"
#include "lots/ProtocoloLote.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <QLocale>
#include <QStringList>

namespace {
QString num(qint32 v) { return QString::number(v); }
QString int_(qint32 v) { return SqlIntLiteral(v); }
QString floatN(double v) { return SqlFloatLiteral(v); }
} // namespace

qint32 ProximoIdAnimal(TZeosQuery &Query, const QString &contador)
{
    // COALESCE turns a null counter into 0, and a missing row leaves the query empty, which also
    // counts as 0.
    Query.SQL = QStringLiteral("SELECT COALESCE(%1, 0) AS id_animal FROM tb_sequencia_animais WHERE id = 1 LIMIT 1;")
                    .arg(contador);
    Query.Open();
    const qint32 atual = Query.IsEmpty() ? 0 : Query.FieldByName(QStringLiteral("id_animal")).AsInteger();
    Query.Close();
    // Local ids are negative and count down: a counter of -7 gives -8, while 0, a missing row or a
    // positive value restarts at -1.
    const qint32 novo = atual < 0 ? atual - 1 : -1;
    // The upsert makes row 1 when it is absent, and otherwise sets only this counter column,
    // leaving the row's other counters as they were.
    Query.SQL = QStringLiteral("INSERT INTO tb_sequencia_animais(id, %1) VALUES(1, %2) "
                               "ON CONFLICT(id) DO UPDATE SET %1 = %2;")
                    .arg(contador, num(novo));
    Query.ExecSQL();
    return novo;
}

// Only round 1 is first. The generic round, numbered 0, never is.
bool TAnimalRodada::Primeira() const { return m_rodada.numero == 1; }

QPair<const char *, QString> TAnimalRodada::ColunaMomentoEntrada()
{
    // The entry moment is the clock's current date and time as a SQL literal, under data_hora_op.
    return {"data_hora_op", SqlDateTimeLiteral(Clock::NowDT())};
}

QString TAnimalRodada::Tabela() const { return QLatin1String(m_rodada.tabela); }

bool TAnimalRodada::ExisteAnimal(qint32 idAnimal)
{
    Query.SQL = QStringLiteral("SELECT id_animal FROM %1 WHERE id_animal = %2 LIMIT 1;").arg(Tabela(), QString::number(idAnimal));
    return Query.Count() > 0;
}

bool TAnimalRodada::Duplicado(const QString &coluna, const QString &valor, qint32 idLote, qint32 idAnimal,
                              const QString &titulo, const QString &frase)
{
    // The animal itself is excluded by id_animal, so its own stored value is never a duplicate.
    // valor is quoted as text.
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2 AND id_animal <> %3 AND %4 = %5 LIMIT 1;")
                    .arg(Tabela(), num(idLote), num(idAnimal), coluna, SqlTextLiteral(valor));
    if (Query.Count() == 0)
        return false;
    // The answer decides: Yes means go on (false), while No or closing the box means stop (true).
    // No is the default.
    return Dialogs::MessageDlg(titulo + QuebraTitulo() + frase + QStringLiteral("\r\rDeseja prosseguir?"),
                               QStringLiteral("Aviso"), Dialogs::Icon::Warning, Dialogs::Yes | Dialogs::No, Dialogs::No)
           != Dialogs::Yes;
}

qint32 TAnimalRodada::ProximoId() { return ProximoIdAnimal(Query, QLatin1String(m_rodada.contador)); }

qint32 TAnimalRodada::IdDoNovoAnimal(qint32 idRegistro)
{
    // The first round ignores idRegistro and always draws a new id. Example: in round 2,
    // idRegistro 15 keeps 15 unless the round already has animal 15, which raises. In round 2,
    // idRegistro 0 draws a new id.
    const qint32 id = Primeira() ? 0 : idRegistro;
    if (id == 0)
        return ProximoId();
    if (ExisteAnimal(id))
        Raise(QStringLiteral("Este animal já está lançado na %1.").arg(QLatin1String(m_rodada.operacao)));
    return id;
}

void TAnimalRodada::RegistrarUploadPendente(qint32 idLote)
{
    ::RegistrarUploadPendente(m_rodada.fila, idLote, QLatin1String(m_rodada.operacao));
}

void TAnimalRodada::InserirLinha(const TColunasAnimal &colunas)
{
    QStringList nomes, valores;
    // Names and values are collected in one pass, so the n-th name always lines up with the n-th
    // value.
    for (const auto &[coluna, valor] : colunas) {
        nomes << QLatin1String(coluna);
        valores << valor;
    }
    Query.SQL = QStringLiteral("INSERT INTO %1(%2) VALUES(%3);")
                    .arg(Tabela(), nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    Query.ExecSQL();
}

namespace {
// "coluna = valor, ..." joined whole: a value holding "%1" must never be taken for
// a place holder of the statement text.
QString atribuicoes(const TColunasAnimal &colunas)
{
    QStringList partes;
    for (const auto &[coluna, valor] : colunas)
        partes << QLatin1String(coluna) + QStringLiteral(" = ") + valor;
    return partes.join(QStringLiteral(", "));
}
} // namespace

void TAnimalRodada::AtualizarLinha(const TColunasAnimal &colunas, qint32 idAnimal)
{
    Query.SQL = QStringLiteral("UPDATE %1 SET %2 WHERE id_animal = %3;").arg(Tabela(), atribuicoes(colunas), num(idAnimal));
    Query.ExecSQL();
}

void TAnimalRodada::GravarLinhaMemo(qint32 idLote, const TColunasAnimal &colunas)
{
    // Commit comes last and is reached only when both statements ran without throwing.
    TTransaction unidade;
    const QString tabela = QLatin1String(m_rodada.tabelaMemo);
    Query.SQL = QStringLiteral("SELECT id_lote FROM %1 WHERE id_lote = %2 LIMIT 1;").arg(tabela, QString::number(idLote));
    // A lot without a memo row gets one holding only id_lote, so the UPDATE below always has a row
    // to set.
    if (Query.Count() == 0) {
        Query.SQL = QStringLiteral("INSERT INTO %1(id_lote) VALUES(%2);").arg(tabela, QString::number(idLote));
        Query.ExecSQL();
    }
    Query.SQL = QStringLiteral("UPDATE %1 SET %2 WHERE id_lote = %3;").arg(tabela, atribuicoes(colunas), num(idLote));
    Query.ExecSQL();
    unidade.Commit();
}

bool TAnimalRodada::AbrirLinha(const QString &tabela, const char *coluna, qint32 id)
{
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE %2 = %3 LIMIT 1;").arg(tabela, QLatin1String(coluna), num(id));
    Query.Open();
    // Query stays open on the row, which is how CarregarEtapas and other callers read its fields.
    return !Query.IsEmpty();
}

bool TAnimalRodada::CarregarEtapas(qint32 idLote, TRecordProtocoloEtapas &p, TEtapaGnrh *g)
{
    return CarregarEtapas(QLatin1String(m_rodada.tabelaProtocolo), idLote, p, g);
}

bool TAnimalRodada::CarregarEtapas(const QString &tabela, qint32 id, TRecordProtocoloEtapas &p, TEtapaGnrh *g)
{
    const bool existe = AbrirLinha(tabela, "id_lote", id);
    // With no row, p and g are left as they came in.
    if (existe) {
        p.id_lote = Query.FieldByName(QStringLiteral("id_lote")).AsInteger();
        LerEtapas(Query, p);
        if (g)
            LerGnrh(Query, *g);
    }
    return existe;
}

TColunasAnimal TAnimalRodada::ColunasProtocolo(const TRecordProtocoloEtapas &p, const TEtapaGnrh *g)
{
    TColunasAnimal c{
        {"data_inicio_protocolo", SqlDateLiteral(p.data_inicio_protocolo)},
        {"id_implante", int_(p.id_implante)},
        {"id_estrogeno", int_(p.id_estrogeno)},
        {"dose_estrogeno", floatN(p.dose_estrogeno)},
        {"data_luteolise1", SqlDateLiteral(p.data_luteolise1)},
        {"produto_luteolise1", int_(p.id_produto_luteolise1)},
        {"dose_luteolise1", floatN(p.dose_luteolise1)},
        {"data_luteolise2", SqlDateLiteral(p.data_luteolise2)},
        {"produto_luteolise2", int_(p.id_produto_luteolise2)},
        {"dose_luteolise2", floatN(p.dose_luteolise2)},
        {"data_estimulo_folicular1", SqlDateLiteral(p.data_estimulo_folicular1)},
        {"produto_estimulo_folicular1", int_(p.id_produto_estimulo_folicular1)},
        {"dose_estimulo_folicular1", floatN(p.dose_estimulo_folicular1)},
        {"data_estimulo_folicular2", SqlDateLiteral(p.data_estimulo_folicular2)},
        {"produto_estimulo_folicular2", int_(p.id_produto_estimulo_folicular2)},
        {"dose_estimulo_folicular2", floatN(p.dose_estimulo_folicular2)},
        {"estimulo_folicular_final", SqlTextLiteral(p.estimulo_folicular_final)},
        {"data_estimulo_ovulatorio", SqlDateLiteral(p.data_estimulo_ovulatorio)},
        {"produto_estimulo_ovulatorio", int_(p.id_produto_estimulo_ovulatorio)},
        {"dose_estimulo_ovulatorio", floatN(p.dose_estimulo_ovulatorio)},
    };
    // The GnRH columns sit between the ovulatory stimulus and the implant removal, and they are
    // present only when the kind passes g.
    if (g) {
        c.append({"data_gnrh", SqlDateLiteral(g->data_gnrh)});
        c.append({"produto_gnrh", int_(g->id_produto_gnrh)});
        c.append({"dose_gnrh", floatN(g->dose_gnrh)});
    }
    c.append({"data_retirada_implante", SqlDateLiteral(p.data_retirada_implante)});
    // uso_implante is written as the bare number, not through the literal helpers.
    c.append({"uso_implante", num(p.uso_implante)});
    return c;
}

bool TAnimalRodada::EccValido(double ecc)
{
    // The shortest text turns 3.0 into "3" and keeps 2.75 as "2.75". Any comma becomes a point
    // before IsEccValido compares.
    return IsEccValido(
        QString::number(ecc, 'g', QLocale::FloatingPointShortest).replace(QLatin1Char(','), QLatin1Char('.')));
}
