/*
 * Checks that records made on this computer get negative ids counted downward, that only such
 * local rows can be changed, and that long stored text survives a load and save. registro() maps a
 * row name to a Registro that bundles the table name, the class's ProximoId, two change routines
 * and an INSERT template for one local row. registros() feeds the same five row names to the
 * data-driven tests. Each test first builds a FreshDatabase, seeds rows with raw SQL, calls
 * through the Registro callbacks, and reads the outcome back with SQL.
 */
#include "breeding_stock/ColetaOvulo.h"
#include "breeding_stock/ColetaOvuloAnimal.h"
#include "breeding_stock/Doadora.h"
#include "breeding_stock/PartidaTouro.h"
#include "breeding_stock/Touro.h"
#include "platform/Exceptions.h"
#include "support/DemoData.h"
#include "support/FreshDatabase.h"

#include <QSqlQuery>
#include <QTest>
#include <functional>

namespace {
// The five registers whose records made here carry negative ids.
struct Registro
{
    const char *tabela;
    // Each call builds a new class object, so the next id is worked out from what the table holds
    // at that moment.
    std::function<qint32()> proximoId;
    // Saves a change of the record with this id, valid in every rule.
    std::function<void(qint32)> alterar;
    // Loads the record, changes a field that holds no text and saves it.
    std::function<void(qint32)> regravar;
    // A stored row of this id, valid in every rule.
    QString linha;
};

// Any name other than the four tested here falls through to the per-animal collection register, so
// a misspelt row name silently tests that register.
Registro registro(const QString &nome)
{
    if (nome == QLatin1String("touro"))
        return {"tb_touros", [] { return TTouro().ProximoId(); },
                [](qint32 id) {
                    // Starts from the empty record so only the fields set below differ; these are
                    // the fields that let the save pass the bull's checks.
                    TRecordTouro r = TouroVazio;
                    r.id = id;
                    r.nome_touro = QStringLiteral("MUDADO");
                    r.id_raca = 1;
                    r.ativo = 1;
                    TTouro().Alterar(r);
                },
                [](qint32 id) {
                    TTouro t;
                    TRecordTouro r = t.Carregar(id);
                    // Changing the breed from 1 to 2 gives the save a real change, while every
                    // text field comes back as Carregar loaded it.
                    r.id_raca = 2;
                    t.Alterar(r);
                },
                QStringLiteral("INSERT INTO tb_touros(id, nome_touro, id_raca, ativo) VALUES(%1, 'T', 1, 1)")};
    if (nome == QLatin1String("partida"))
        return {"tb_partidas_touro", [] { return TPartidaTouro().ProximoId(); },
                [](qint32 id) {
                    TRecordPartidaTouro r = PartidaTouroVazia;
                    r.id = id;
                    r.id_touro = 1;
                    r.partida = QStringLiteral("MUDADO");
                    TPartidaTouro().Alterar(r);
                },
                // A batch holds nothing but its code: it is saved unchanged.
                [](qint32 id) {
                    TPartidaTouro p;
                    p.Alterar(p.Carregar(id));
                },
                QStringLiteral("INSERT INTO tb_partidas_touro(id, id_touro, partida) VALUES(%1, 1, 'P')")};
    if (nome == QLatin1String("doadora"))
        return {"tb_doadoras", [] { return TDoadora().ProximoId(); },
                [](qint32 id) {
                    // The farm comes from DemoData rather than from a literal.
                    TRecordDoadora r = DoadoraVazia;
                    r.id = id;
                    r.nome_doadora = QStringLiteral("MUDADO");
                    r.id_fazenda = DemoData::Fazenda;
                    r.id_raca = 1;
                    TDoadora().Alterar(r);
                },
                [](qint32 id) {
                    TDoadora d;
                    TRecordDoadora r = d.Carregar(id);
                    r.id_raca = 2;
                    d.Alterar(r);
                },
                QStringLiteral("INSERT INTO tb_doadoras(id, id_fazenda, id_raca, nome_doadora, ativo) "
                               "VALUES(%1, 1, 1, 'D', 1)")};
    if (nome == QLatin1String("coleta"))
        return {"tb_coleta_ovulos", [] { return TColetaOvulo().ProximoId(); },
                [](qint32 id) {
                    TRecordColetaOvulo r = ColetaOvuloVazia;
                    r.id = id;
                    r.id_fazenda = DemoData::Fazenda;
                    // Only the non-text fields needed for a valid save are set; obs carries the
                    // marker that the tests read back.
                    r.data_coleta = TDateTime::EncodeDate(2025, 1, 2);
                    r.obs = QStringLiteral("MUDADO");
                    TColetaOvulo().Alterar(r);
                },
                [](qint32 id) {
                    TColetaOvulo c;
                    TRecordColetaOvulo r = c.Carregar(id);
                    r.data_coleta = TDateTime::EncodeDate(2025, 1, 3);
                    c.Alterar(r);
                },
                QStringLiteral("INSERT INTO tb_coleta_ovulos(id, id_fazenda, data_coleta) VALUES(%1, 1, '2025-01-02')")};
    // The default branch serves the "coletaAnimal" row. Its row template first inserts parent
    // collection -1, then the child row.
    return {"tb_coleta_ovulos_animais", [] { return TColetaOvuloAnimal().ProximoId(); }, [](qint32 id) {
                TRecordColetaOvuloAnimal r = ColetaOvuloAnimalVazia;
                r.id = id;
                // Points at collection -1, which the tests insert before calling this, so the
                // parent row exists when the record is saved.
                r.id_coleta = -1;
                r.id_doadora = 1;
                r.id_categoria_partos = 1;
                r.hora_coleta = TDateTime::EncodeTime(9, 0, 0);
                r.obs = QStringLiteral("MUDADO");
                TColetaOvuloAnimal().Alterar(r);
            },
            [](qint32 id) {
                TColetaOvuloAnimal c;
                TRecordColetaOvuloAnimal r = c.Carregar(id);
                // g1 is a number, so it gives a change that leaves the obs text as it was loaded.
                r.g1 = 4;
                c.Alterar(r);
            },
            QStringLiteral("INSERT INTO tb_coleta_ovulos(id) VALUES(-1);"
                           "INSERT INTO tb_coleta_ovulos_animais(id, id_coleta, id_doadora, id_categoria_partos, "
                           "hora_coleta, dg_prenhez) VALUES(%1, -1, 1, 1, '09:00:00', 'SD')")};
}

void registros()
{
    QTest::addColumn<QString>("registro");
    // These names must match the ones registro() compares, or a row runs against the default
    // register.
    for (const char *r : {"touro", "partida", "doadora", "coleta", "coletaAnimal"})
        QTest::newRow(r) << QString::fromLatin1(r);
}
} // namespace

class TestIdsLocais : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void proximoId_data() { registros(); }
    void proximoId();
    void alteracaoSoDeRegistroLocal_data() { registros(); }
    void alteracaoSoDeRegistroLocal();
    void textoGuardadoFicaInteiro_data();
    void textoGuardadoFicaInteiro();
};

void TestIdsLocais::proximoId()
{
    QFETCH(QString, registro);
    FreshDatabase db;
    const Registro r = ::registro(registro);
    const QString tabela = QLatin1String(r.tabela);
    // On an empty table the first local id is -1.
    QCOMPARE(r.proximoId(), -1);
    // Ids from the service never move the local counter.
    db.exec(QStringLiteral("INSERT INTO %1(id) VALUES(7), (900)").arg(tabela));
    // Positive ids are ignored: only negative ids move the next local id.
    QCOMPARE(r.proximoId(), -1);
    db.exec(QStringLiteral("INSERT INTO %1(id) VALUES(-1), (-4)").arg(tabela));
    // With -1 and -4 stored, the next id is one below the smallest: -4 - 1 = -5. The gap at -2 and
    // -3 is not reused.
    QCOMPARE(r.proximoId(), -5);
}

void TestIdsLocais::alteracaoSoDeRegistroLocal()
{
    QFETCH(QString, registro);
    FreshDatabase db;
    const Registro r = ::registro(registro);
    const QString tabela = QLatin1String(r.tabela);
    // This is the text column that alterar writes "MUDADO" into; both collection registers use
    // obs.
    const QString coluna = registro == QLatin1String("touro")     ? QStringLiteral("nome_touro")
                           : registro == QLatin1String("partida") ? QStringLiteral("partida")
                           : registro == QLatin1String("doadora") ? QStringLiteral("nome_doadora")
                                                                  : QStringLiteral("obs");
    // Each table gets one service row (50) and one local row (-3), with a marker text that shows
    // which rows a save touched.
    db.exec(QStringLiteral("INSERT INTO %1(id, %2) VALUES(50, 'DO SERVIDOR'), (-3, 'LOCAL')").arg(tabela, coluna));
    // alterar for the per-animal record sets id_coleta to -1, so that collection must exist before
    // the save.
    if (registro == QLatin1String("coletaAnimal"))
        db.exec(QStringLiteral("INSERT INTO tb_coleta_ovulos(id) VALUES(-1)"));

    // Returns the exception's message, or an empty string when the save went through.
    auto erro = [&r](qint32 id) {
        try {
            r.alterar(id);
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    };
    // A record from the service, the empty id and an id no longer stored raise:
    // none of them may pass for saved.
    QCOMPARE(erro(50), QStringLiteral("O registro [ 50 ] não foi cadastrado neste computador e não pode ser alterado "
                                      "aqui."));
    QCOMPARE(erro(0), QStringLiteral("O registro [ 0 ] não foi cadastrado neste computador e não pode ser alterado "
                                     "aqui."));
    // A negative id that is not stored gives the not-found message, not the not-local one.
    QCOMPARE(erro(-9), QStringLiteral("O registro [ -9 ] não foi encontrado."));
    QCOMPARE(erro(-3), QString());

    // Refused saves insert nothing: the table still holds only the two seeded rows.
    QCOMPARE(db.count(tabela), 2);
    QCOMPARE(db.scalar(QStringLiteral("SELECT %2 FROM %1 WHERE id = 50").arg(tabela, coluna)).toString(),
             QStringLiteral("DO SERVIDOR"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT %2 FROM %1 WHERE id = -3").arg(tabela, coluna)).toString(),
             QStringLiteral("MUDADO"));
}

// A text longer than the register's box, stored whole (by the service or an older
// version), stays whole when the record is loaded and saved with another change.
void TestIdsLocais::textoGuardadoFicaInteiro_data()
{
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("texto");
    // Five characters past the box, accents included; a cut loses "FIM".
    auto linha = [](const char *registro, const char *coluna, int largura) {
        QTest::addRow("%s.%s", registro, coluna)
            << QString::fromLatin1(registro) << QString::fromLatin1(coluna)
            << QStringLiteral("ÇÁ") + QString(largura, QLatin1Char('X')) + QStringLiteral("FIM");
    };
    linha("touro", "nome_touro", TRecordTouro::MaxNome);
    linha("touro", "proprietario", TRecordTouro::MaxNome);
    linha("touro", "criador", TRecordTouro::MaxNome);
    // The batch code passes the sanitiser: letters only.
    QTest::addRow("partida.partida") << QStringLiteral("partida") << QStringLiteral("partida")
                                     << QStringLiteral("PARTIDADOSERVIDORCOMVINTEECINCO");
    linha("doadora", "nome_doadora", TRecordDoadora::MaxNome);
    linha("doadora", "rgd", TRecordDoadora::MaxRgd);
    linha("coleta", "fornecedor_genetica", TRecordColetaOvulo::MaxFornecedor);
    linha("coleta", "obs", TRecordColetaOvulo::MaxObs);
    linha("coletaAnimal", "obs", TRecordColetaOvuloAnimal::MaxObs);
}

void TestIdsLocais::textoGuardadoFicaInteiro()
{
    QFETCH(QString, registro);
    QFETCH(QString, coluna);
    QFETCH(QString, texto);
    FreshDatabase db;
    const Registro r = ::registro(registro);
    const QString tabela = QLatin1String(r.tabela);
    // Stores local row -3 from the register's own template.
    db.exec(r.linha.arg(-3));
    QSqlQuery q(db.db());
    // A bound UPDATE writes the long text straight into the table, bypassing the class's length
    // handling.
    q.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = -3").arg(tabela, coluna));
    q.addBindValue(texto);
    QVERIFY(q.exec());

    // regravar loads through Carregar and saves with a non-text change. The compare below passes
    // only if the untrimmed text makes the round trip.
    r.regravar(-3);

    QCOMPARE(db.scalar(QStringLiteral("SELECT %2 FROM %1 WHERE id = -3").arg(tabela, coluna)).toString(), texto);
}

QTEST_MAIN(TestIdsLocais)
#include "tst_idslocais.moc"
