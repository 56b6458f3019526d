/*
 * Tests TLoteIatf, which validates, inserts, changes and loads an IATF lot together with its
 * tb_protocolos_iatf1 row. loteValido gives a record that passes every rule, and each test alters
 * one part of it and checks both the returned message and what the tables hold. Triggers force
 * failures to show that a lot and its protocol are written or kept together, and loading covers
 * lots with no protocol row or no row at all. The last test builds the demo database on disk and
 * reads it through its own connection.
 */
#include "iatf/lots/LoteIatf.h"
#include "platform/Exceptions.h"
#include "support/DemoData.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A lot that passes every rule.
TRecordLoteIatf loteValido()
{
    // Fields not set here keep LoteIatfVazio's values; id_programa_fomento, for one, is stored as
    // null.
    TRecordLoteIatf l = LoteIatfVazio;
    // The apostrophe checks that the name survives writing and reading through quoting.
    l.nome_lote = QStringLiteral("LOTE D'ÁGUA");
    l.id_fazenda = DemoData::Fazenda;
    l.id_estacao_monta = DemoData::Estacao;
    l.qtd_animais = 30;
    l.id_raca = 1;
    l.id_categoria_partos = 2;
    l.dias_lib_touro = 5;
    // The calving date belongs to the lot; the insemination date and time set on the protocol are
    // also stored on the lot row, as inserirGravaLoteEProtocolo shows.
    l.data_media_parto = TDateTime::EncodeDate(2024, 9, 1);
    TRecordProtocoloIatf p = ProtocoloIatfVazio;
    p.data_inseminacao = TDateTime::EncodeDate(2024, 11, 11);
    p.hora_inseminacao = TDateTime::EncodeTime(8, 30, 0);
    p.data_inicio_protocolo = TDateTime::EncodeDate(2024, 11, 1);
    p.id_implante = 1;
    p.id_estrogeno = 2;
    p.dose_estrogeno = 1.5;
    // 2 is an implant use; the validation cases show -1 counts as not informed while 0 (Sem ID) is
    // accepted.
    p.uso_implante = 2;
    p.data_luteolise1 = TDateTime::EncodeDate(2024, 11, 9);
    p.id_produto_luteolise1 = 3;
    p.dose_luteolise1 = 2.0;
    p.estimulo_folicular_final = QStringLiteral("RB+ECG");
    l.protocolo = p;
    return l;
}

// Trigger bodies hold ';', so they skip the fixture's statement splitter.
} // namespace

class TestLoteIatf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void proximoId_data();
    void proximoId();
    void validarListaAsRegrasNaOrdem_data();
    void validarListaAsRegrasNaOrdem();
    void inserirGravaLoteEProtocolo();
    void usoSemIdZeroNaInclusaoNuloNaAlteracao();
    void falhaNoProtocoloNaoDeixaLote();
    void falhaNaAlteracaoDoProtocoloMantemLoteAnterior();
    void carregarSemProtocoloLeNulos();
    void alterarLoteSemProtocoloGravaOProtocolo();
    void bancoDeDemonstracao();
};

void TestLoteIatf::proximoId_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<int>("esperado");
    // With no negative ids the first local lot is -1; positive ids never count.
    QTest::newRow("nenhum lote") << "" << -1;
    QTest::newRow("so importados") << "7,12" << -1;
    // One below the lowest negative: -4 - 1 = -5, and the 9 is ignored.
    QTest::newRow("-1 e -4") << "-1,-4,9" << -5;
}

void TestLoteIatf::proximoId()
{
    QFETCH(QString, ids);
    QFETCH(int, esperado);
    FreshDatabase db;
    for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        db.exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(%1, 'X')").arg(id));
    TLoteIatf lote;
    QCOMPARE(lote.ProximoId(), esperado);
}

void TestLoteIatf::validarListaAsRegrasNaOrdem_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("mensagem");
    // Each rule's line begins with '* ' and ends in '\r', in this fixed order; the
    // insemination-date line has a space before its '\r'.
    const QString todas = QStringLiteral(
        "* É necessário informar a fazenda.\r"
        "* É necessário informar a estação de monta.\r"
        "* É necessário informar a descrição do lote.\r"
        "* É necessário informar a quantidade de animais.\r"
        "* É necessário informar a raça do lote.\r"
        "* É necessário informar a categoria de partos do lote.\r"
        "* É necessário informar a data da inseminação. \r"
        "* É necessário informar a data de início do protocolo.\r"
        "* É necessário informar o uso do implante.\r");
    QTest::newRow("tudo vazio") << 0 << todas;
    QTest::newRow("so o uso do implante") << 1 << QStringLiteral("* É necessário informar o uso do implante.\r");
    // A zero breed, an empty date and a TDateTime(-3) start date all count as missing, while the
    // other rules stay silent.
    QTest::newRow("datas e raca") << 2
                                  << QStringLiteral("* É necessário informar a raça do lote.\r"
                                                    "* É necessário informar a data da inseminação. \r"
                                                    "* É necessário informar a data de início do protocolo.\r");
    QTest::newRow("valido, Sem ID") << 3 << QString();
    QTest::newRow("descricao de 100") << 4 << QString();
    // 'LOTE ' is 5 characters, so 95 Ç make 100 and pass while 96 make 101 and fail; the length is
    // counted in characters, not in the two UTF-8 bytes each Ç takes.
    QTest::newRow("descricao de 101")
        << 5 << QStringLiteral("* A descrição do lote deve ter no máximo 100 caracteres.\r");
}

void TestLoteIatf::validarListaAsRegrasNaOrdem()
{
    QFETCH(int, caso);
    QFETCH(QString, mensagem);
    FreshDatabase db;
    TRecordLoteIatf l = loteValido();
    switch (caso) {
    case 0:
        l = LoteIatfVazio;
        l.protocolo = ProtocoloIatfVazio;
        break;
    case 1:
        l.protocolo.uso_implante = -1;
        break;
    case 2:
        l.id_raca = 0;
        l.protocolo.data_inseminacao = TDateTime();
        l.protocolo.data_inicio_protocolo = TDateTime(-3);
        break;
    case 3:
        l.protocolo.uso_implante = 0;
        break;
    case 4:
    case 5:
        l.nome_lote = QStringLiteral("LOTE ") + QString(caso == 4 ? 95 : 96, QChar(0x00C7));
        break;
    }
    TLoteIatf lote;
    QCOMPARE(erroDe([&] { lote.Inserir(l); }), mensagem);
    // A refused insert writes neither table; an accepted one writes one row in each.
    QCOMPARE(db.count(QStringLiteral("tb_lotes_iatf")), mensagem.isEmpty() ? 1 : 0);
    QCOMPARE(db.count(QStringLiteral("tb_protocolos_iatf1")), mensagem.isEmpty() ? 1 : 0);
    if (mensagem.isEmpty())
        QCOMPARE(lote.Carregar(l.id).nome_lote, l.nome_lote); // what was accepted comes back whole

    // A change keeps to the same rules and leaves the stored lot alone when refused.
    TRecordLoteIatf gravado = loteValido();
    // Inserir fills in gravado.id, which l then takes so Alterar targets the stored lot.
    lote.Inserir(gravado);
    l.id = gravado.id;
    QCOMPARE(erroDe([&] { lote.Alterar(l); }), mensagem);
    // An accepted change replaces the stored name; a refused one leaves gravado's name in place.
    QCOMPARE(lote.Carregar(gravado.id).nome_lote, mensagem.isEmpty() ? l.nome_lote : gravado.nome_lote);
}

void TestLoteIatf::inserirGravaLoteEProtocolo()
{
    FreshDatabase db;
    // Local lot -4 already exists, so the new one gets -5.
    db.exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(-4, 'X')"));
    TLoteIatf lote;
    TRecordLoteIatf l = loteValido();
    lote.Inserir(l);
    // Inserir writes the new id back into the record it was given.
    QCOMPARE(l.id, -5);

    // origem_pre_lote stays null for a lot entered by hand, and dates and times are stored as
    // yyyy-MM-dd and HH:mm:ss text.
    QCOMPARE(db.scalar("SELECT nome_lote || '|' || id_fazenda || '|' || id_estacao_monta || '|' || "
                       "COALESCE(id_programa_fomento, 'null') || '|' || qtd_animais || '|' || dias_lib_touro || '|' || "
                       "data_inseminacao || '|' || hora_inseminacao || '|' || data_media_parto || '|' || "
                       "COALESCE(origem_pre_lote, 'null') FROM tb_lotes_iatf WHERE id = -5")
                 .toString(),
             QStringLiteral("LOTE D'ÁGUA|10|1|null|30|5|2024-11-11|08:30:00|2024-09-01|null"));
    // An unset second luteolysis is stored as null in both its date and dose columns.
    QCOMPARE(db.scalar("SELECT data_inseminacao || '|' || hora_inseminacao || '|' || data_inicio_protocolo || '|' || "
                       "dose_estrogeno || '|' || uso_implante || '|' || estimulo_folicular_final || '|' || "
                       "COALESCE(data_luteolise2, 'null') || '|' || COALESCE(dose_luteolise2, 'null') "
                       "FROM tb_protocolos_iatf1 WHERE id_lote = -5")
                 .toString(),
             QStringLiteral("2024-11-11|08:30:00|2024-11-01|1.5|2|RB+ECG|null|null"));

    // Read back whole, the fractional dose included.
    const TRecordLoteIatf lido = lote.Carregar(-5);
    QCOMPARE(lido.nome_lote, l.nome_lote);
    QCOMPARE(lido.qtd_animais, 30);
    QCOMPARE(lido.data_media_parto.ToDate(), QDate(2024, 9, 1));
    QCOMPARE(lido.protocolo.dose_estrogeno, 1.5);
    QCOMPARE(lido.protocolo.hora_inseminacao.ToTime(), QTime(8, 30));
    QCOMPARE(lido.protocolo.data_luteolise1.ToDate(), QDate(2024, 11, 9));
    QCOMPARE(lido.protocolo.id_produto_luteolise1, 3);
    QCOMPARE(lido.protocolo.uso_implante, 2);
    QCOMPARE(lido.protocolo.estimulo_folicular_final, QStringLiteral("RB+ECG"));
    // Carregar leaves the protocol's id_lote at 0 even though the row is keyed by the lot.
    QCOMPARE(lido.protocolo.id_lote, 0);
    QVERIFY(lido.protocolo.data_luteolise2.IsEmpty());
}

void TestLoteIatf::usoSemIdZeroNaInclusaoNuloNaAlteracao()
{
    FreshDatabase db;
    TLoteIatf lote;
    TRecordLoteIatf l = loteValido();
    l.protocolo.uso_implante = 0;
    lote.Inserir(l);
    QCOMPARE(db.scalar("SELECT COALESCE(uso_implante, 'null') FROM tb_protocolos_iatf1").toString(),
             QStringLiteral("0"));
    lote.Alterar(l);
    // Alterar writes the same 0 as null, where Inserir wrote it as 0.
    QCOMPARE(db.scalar("SELECT COALESCE(uso_implante, 'null') FROM tb_protocolos_iatf1").toString(),
             QStringLiteral("null"));
    // Either way the lot shows "Sem ID" again.
    QCOMPARE(lote.Carregar(l.id).protocolo.uso_implante, 0);
}

void TestLoteIatf::falhaNoProtocoloNaoDeixaLote()
{
    FreshDatabase db;
    criarGatilho(db, QStringLiteral("CREATE TRIGGER tst_falha BEFORE INSERT ON tb_protocolos_iatf1 "
                           "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    TLoteIatf lote;
    TRecordLoteIatf l = loteValido();
    // The message comes in the form recusaDoGatilho gives it, not as the bare RAISE text.
    QCOMPARE(erroDe([&] { lote.Inserir(l); }), recusaDoGatilho(QStringLiteral("disco cheio")));
    QCOMPARE(db.count(QStringLiteral("tb_lotes_iatf")), 0);
    // On failure the record's id is left unset.
    QCOMPARE(l.id, 0);
    // The connection is usable afterwards and the next id is still -1.
    db.exec(QStringLiteral("DROP TRIGGER tst_falha"));
    lote.Inserir(l);
    QCOMPARE(l.id, -1);
    QCOMPARE(db.count(QStringLiteral("tb_protocolos_iatf1"), QStringLiteral("id_lote = -1")), 1);
}

void TestLoteIatf::falhaNaAlteracaoDoProtocoloMantemLoteAnterior()
{
    FreshDatabase db;
    TLoteIatf lote;
    TRecordLoteIatf l = loteValido();
    lote.Inserir(l);
    // Added after the insert, so only the protocol's update fails.
    criarGatilho(db, QStringLiteral("CREATE TRIGGER tst_falha BEFORE UPDATE ON tb_protocolos_iatf1 "
                           "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    TRecordLoteIatf mudado = l;
    mudado.nome_lote = QStringLiteral("OUTRO NOME");
    mudado.protocolo.dose_estrogeno = 3;
    QCOMPARE(erroDe([&] { lote.Alterar(mudado); }), recusaDoGatilho(QStringLiteral("bloqueado")));
    // The lot row's new name did not survive the protocol's failure, so lot and protocol change
    // together.
    QCOMPARE(db.scalar("SELECT nome_lote FROM tb_lotes_iatf").toString(), l.nome_lote);
}

void TestLoteIatf::carregarSemProtocoloLeNulos()
{
    FreshDatabase db;
    // A 120-character name, a zero count and a negative day count, with no protocol row.
    db.exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, qtd_animais, dias_lib_touro) "
                           "VALUES(-2, '%1', 10, 0, -3)")
                .arg(QString(120, QLatin1Char('A'))));
    TLoteIatf lote;
    const TRecordLoteIatf l = lote.Carregar(-2);
    QCOMPARE(l.id, -2);
    // The record holds the stored text whole; only what a user types is limited.
    QCOMPARE(l.nome_lote.size(), 120);
    QCOMPARE(l.qtd_animais, 0);
    // The stored -3 is read as 0.
    QCOMPARE(l.dias_lib_touro, 0);
    // With no protocol row the loaded protocol keeps the empty defaults: implant use 0 and no
    // final stimulus.
    QCOMPARE(l.protocolo.uso_implante, 0);
    QCOMPARE(l.protocolo.estimulo_folicular_final, QString());
    // A lot that does not exist is the empty lot with the empty protocol's defaults.
    const TRecordLoteIatf nenhum = lote.Carregar(-99);
    QCOMPARE(nenhum.id, 0);
    QCOMPARE(nenhum.protocolo.uso_implante, 0);
}

void TestLoteIatf::alterarLoteSemProtocoloGravaOProtocolo()
{
    FreshDatabase db;
    db.exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(-2, 'SEM PROTOCOLO')"));
    TLoteIatf lote;
    TRecordLoteIatf l = loteValido();
    l.id = -2;
    // On a lot with no protocol row, Alterar inserts one.
    lote.Alterar(l);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM tb_protocolos_iatf1 WHERE id_lote = -2").toInt(), 1);
    // Dates are stored as yyyy-MM-dd text.
    QCOMPARE(db.scalar("SELECT data_inicio_protocolo FROM tb_protocolos_iatf1 WHERE id_lote = -2").toString(),
             l.protocolo.data_inicio_protocolo.Format(QStringLiteral("yyyy-MM-dd")));
    // A lot that has its row keeps one.
    lote.Alterar(l);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM tb_protocolos_iatf1 WHERE id_lote = -2").toInt(), 1);
}

void TestLoteIatf::bancoDeDemonstracao()
{
    QTemporaryDir home;
    DemoData::CriarBanco(home.path());
    // The second build over the same home must not fail, and the count below is taken after it.
    DemoData::CriarBanco(home.path()); // made again from scratch
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_demo"));
        // The database file sits under the given home, in database/morvanta.db3.
        db.setDatabaseName(home.filePath(QStringLiteral("database/morvanta.db3")));
        QVERIFY(db.open());
        QSqlQuery q(db);
        // The view lists three lots for farm 10 in the demo data.
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM view_lista_lotes_iatf WHERE id_fazenda = 10")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 3);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tst_demo"));
}

// No widgets are needed here, so the test runs under QCoreApplication.
QTEST_GUILESS_MAIN(TestLoteIatf)
#include "tst_loteiatf.moc"
