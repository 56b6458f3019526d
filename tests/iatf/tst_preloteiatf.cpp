/*
 * Tests TPreLoteIatf, the pre-lot store, against a fresh database without a GUI. The cases cover
 * how ProximoId picks the next local negative id and how Inserir and Alterar check every rule
 * before writing, reporting them in one message. They also cover what Inserir stores and Carregar
 * reads back, how Alterar updates by id while keeping the import columns, and that a failed insert
 * leaves no row. preLoteValido builds a record that passes every rule, and each test changes only
 * what it is testing.
 */
#include "iatf/lots/PreLoteIatf.h"
#include "platform/Exceptions.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {
// A pre-lot that passes every rule.
TRecordPreLoteIatf preLoteValido()
{
    // Starting from the empty records leaves every field the test does not set at its empty value.
    TRecordPreLoteIatf r = PreLoteIatfVazio;
    // An apostrophe, "%" and "%1" in the name; the stored row shows the name exactly as given.
    r.nome_lote = QStringLiteral("NOVILHAS 100% D'ÁGUA %1");
    r.id_fazenda = 10;
    r.id_estacao_monta = 1;
    r.qtd_animais = 30;
    r.id_raca = 1;
    r.id_categoria_partos = 2;
    r.data_media_parto = TDateTime::EncodeDate(2024, 9, 1);
    TRecordProtocoloIatf p = ProtocoloIatfVazio;
    p.data_inseminacao = TDateTime::EncodeDate(2024, 12, 12);
    p.hora_inseminacao = TDateTime::EncodeTime(8, 30, 0);
    p.data_inicio_protocolo = TDateTime::EncodeDate(2024, 12, 1);
    p.id_implante = 1;
    p.id_estrogeno = 2;
    p.dose_estrogeno = 1.5;
    p.uso_implante = 2;
    p.data_luteolise1 = TDateTime::EncodeDate(2024, 12, 10);
    p.id_produto_luteolise1 = 3;
    p.dose_luteolise1 = 2.0;
    p.estimulo_folicular_final = QStringLiteral("ECG");
    p.dias_lib_touro = 5;
    r.protocolo = p;
    return r;
}

} // namespace

class TestPreLoteIatf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void proximoId_data();
    void proximoId();
    void validarListaAsRegrasNaOrdem_data();
    void validarListaAsRegrasNaOrdem();
    void inserirECarregar_data();
    void inserirECarregar();
    void alterarPeloIdInclusiveValidado();
    void falhaNaGravacaoNaoDeixaLinha();
};

void TestPreLoteIatf::proximoId_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<int>("esperado");
    // With no rows the next id is -1. Positive (validated) ids are ignored. With -1 and -4 present
    // the result is -5: one below the smallest negative, and the gaps -2 and -3 are not reused.
    QTest::newRow("nenhum") << "" << -1;
    QTest::newRow("so validados") << "300,12" << -1;
    QTest::newRow("-1 e -4") << "-1,-4,300" << -5;
}

void TestPreLoteIatf::proximoId()
{
    QFETCH(QString, ids);
    QFETCH(int, esperado);
    FreshDatabase db;
    // SkipEmptyParts makes the "nenhum" row insert nothing.
    for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        db.exec(QStringLiteral("INSERT INTO tb_pre_lotes_iatf(id, nome_lote) VALUES(%1, 'X')").arg(id));
    TPreLoteIatf preLote;
    QCOMPARE(preLote.ProximoId(), esperado);
}

void TestPreLoteIatf::validarListaAsRegrasNaOrdem_data()
{
    // caso picks the change: 0 empties everything, 1 unsets implant use, 2 gives an out-of-range
    // insemination date, and 3 sets implant use to 0 ("Sem ID"), which must pass.
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("tudo vazio") << 0
                                << QStringLiteral("* É necessário informar a fazenda.\r"
                                                  "* É necessário informar a estação de monta.\r"
                                                  "* É necessário informar a descrição do lote.\r"
                                                  "* É necessário informar a quantidade de animais.\r"
                                                  "* É necessário informar a raça do lote.\r"
                                                  "* É necessário informar a categoria de partos do lote.\r"
                                                  "* É necessário informar a data da inseminação.\r"
                                                  "* É necessário informar a data de início do protocolo.\r"
                                                  "* É necessário informar o uso do implante.\r");
    QTest::newRow("so o uso do implante") << 1 << QStringLiteral("* É necessário informar o uso do implante.\r");
    // A date value of -2 counts as not informed. Unlike the window's text, this message has no
    // space before "\r".
    QTest::newRow("data da inseminacao sem espaco no fim")
        << 2 << QStringLiteral("* É necessário informar a data da inseminação.\r");
    QTest::newRow("valido, Sem ID") << 3 << QString();
}

void TestPreLoteIatf::validarListaAsRegrasNaOrdem()
{
    QFETCH(int, caso);
    QFETCH(QString, mensagem);
    FreshDatabase db;
    TRecordPreLoteIatf r = preLoteValido();
    switch (caso) {
    case 0:
        r = PreLoteIatfVazio;
        r.protocolo = ProtocoloIatfVazio;
        break;
    case 1:
        r.protocolo.uso_implante = -1;
        break;
    case 2:
        r.protocolo.data_inseminacao = TDateTime(-2);
        break;
    case 3:
        r.protocolo.uso_implante = 0;
        break;
    }
    TPreLoteIatf preLote;
    QCOMPARE(erroDe([&] { preLote.Inserir(r); }), mensagem);
    // An empty expected message means Inserir must succeed and add exactly one row. Otherwise no
    // row may be added.
    QCOMPARE(db.count(QStringLiteral("tb_pre_lotes_iatf")), mensagem.isEmpty() ? 1 : 0);
    // A change is checked by the same rules before anything is written.
    if (!mensagem.isEmpty()) {
        // A known row, -1 named ANTES, proves that the refused change left it untouched.
        db.exec(QStringLiteral("INSERT INTO tb_pre_lotes_iatf(id, nome_lote) VALUES(-1, 'ANTES')"));
        r.id = -1;
        QCOMPARE(erroDe([&] { preLote.Alterar(r); }), mensagem);
        QCOMPARE(db.scalar(QStringLiteral("SELECT nome_lote FROM tb_pre_lotes_iatf WHERE id = -1")).toString(),
                 QStringLiteral("ANTES"));
    }
}

void TestPreLoteIatf::inserirECarregar_data()
{
    QTest::addColumn<int>("usoImplante");
    QTest::addColumn<int>("informarTouro");
    QTest::addColumn<QString>("gravado"); // uso_implante|informar_touro|id_programa_fomento as stored
    // Implant use 0 and an unticked bull flag are both stored as null. The program is null because
    // preLoteValido never sets it.
    QTest::newRow("Sem ID, touro nao informado") << 0 << 0 << QStringLiteral("null|null|null");
    QTest::newRow("segundo uso, touro informado") << 2 << 1 << QStringLiteral("2|1|null");
}

void TestPreLoteIatf::inserirECarregar()
{
    QFETCH(int, usoImplante);
    QFETCH(int, informarTouro);
    QFETCH(QString, gravado);
    FreshDatabase db;
    // With -3 and 300 present, the new id is -4: one below the smallest negative, ignoring the
    // validated 300.
    db.exec(QStringLiteral("INSERT INTO tb_pre_lotes_iatf(id, nome_lote) VALUES(-3, 'X'), (300, 'VALIDADO')"));
    TRecordPreLoteIatf r = preLoteValido();
    r.protocolo.uso_implante = usoImplante;
    r.informar_touro = informarTouro;
    TPreLoteIatf preLote;
    preLote.Inserir(r);
    // Inserir writes the chosen id back into the caller's record.
    QCOMPARE(r.id, -4);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COALESCE(uso_implante, 'null') || '|' || COALESCE(informar_touro, "
                                      "'null') || '|' || COALESCE(id_programa_fomento, 'null') FROM tb_pre_lotes_iatf "
                                      "WHERE id = -4"))
                 .toString(),
             gravado);
    // The name is kept literally, dates and times use ISO text, and the unset second luteolysis
    // date stays null.
    QCOMPARE(db.scalar(QStringLiteral("SELECT nome_lote || '|' || data_media_parto || '|' || data_inseminacao || '|' "
                                      "|| hora_inseminacao || '|' || dose_estrogeno || '|' || dias_lib_touro || '|' || "
                                      "estimulo_folicular_final || '|' || COALESCE(data_luteolise2, 'null') "
                                      "FROM tb_pre_lotes_iatf WHERE id = -4"))
                 .toString(),
             QStringLiteral("NOVILHAS 100% D'ÁGUA %1|2024-09-01|2024-12-12|08:30:00|1.5|5|ECG|null"));

    // Nulls read back as the values given: in the first row both the null implant use and the null
    // bull flag come back as 0.
    const TRecordPreLoteIatf lido = preLote.Carregar(-4);
    QCOMPARE(lido.id, -4);
    QCOMPARE(lido.nome_lote, r.nome_lote);
    QCOMPARE(lido.informar_touro, informarTouro);
    QCOMPARE(lido.protocolo.uso_implante, usoImplante);
    QCOMPARE(lido.protocolo.dose_estrogeno, 1.5);
    QCOMPARE(lido.protocolo.dias_lib_touro, 5);
    QCOMPARE(lido.protocolo.hora_inseminacao.ToTime(), QTime(8, 30));
    QCOMPARE(lido.protocolo.id_produto_luteolise1, 3);
    QCOMPARE(lido.protocolo.estimulo_folicular_final, QStringLiteral("ECG"));
    QVERIFY(lido.protocolo.data_luteolise2.IsEmpty());
    QCOMPARE(lido.data_media_parto.ToDate(), QDate(2024, 9, 1));
}

void TestPreLoteIatf::alterarPeloIdInclusiveValidado()
{
    FreshDatabase db;
    // Row 300 is a validated pre-lot with import date and time; row -1 is only there to show that
    // it is left alone.
    db.exec(QStringLiteral("INSERT INTO tb_pre_lotes_iatf(id, nome_lote, data_importacao, hora_importacao) "
                           "VALUES(300, 'VALIDADO', '2024-11-20', '14:05:00'), (-1, 'OUTRO', NULL, NULL)"));
    TRecordPreLoteIatf r = preLoteValido();
    r.id = 300;
    r.nome_lote = QStringLiteral("MUDADO");
    r.protocolo.uso_implante = 0;
    TPreLoteIatf preLote;
    preLote.Alterar(r);
    // The name and protocol change, implant use 0 becomes null, and the import columns keep their
    // values.
    QCOMPARE(db.scalar(QStringLiteral("SELECT nome_lote || '|' || COALESCE(uso_implante, 'null') || '|' || "
                                      "data_inicio_protocolo || '|' || data_importacao || '|' || hora_importacao "
                                      "FROM tb_pre_lotes_iatf WHERE id = 300"))
                 .toString(),
             QStringLiteral("MUDADO|null|2024-12-01|2024-11-20|14:05:00"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT nome_lote FROM tb_pre_lotes_iatf WHERE id = -1")).toString(),
             QStringLiteral("OUTRO"));
}

void TestPreLoteIatf::falhaNaGravacaoNaoDeixaLinha()
{
    FreshDatabase db;
    {
        QSqlQuery q(db.db());
        // The trigger aborts every insert into the table with the text 'disco cheio'.
        QVERIFY2(q.exec(QStringLiteral("CREATE TRIGGER tst_falha AFTER INSERT ON tb_pre_lotes_iatf "
                                       "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")),
                 qPrintable(q.lastError().text()));
    }
    TRecordPreLoteIatf r = preLoteValido();
    TPreLoteIatf preLote;
    // The error raised by Inserir carries the trigger's text.
    QCOMPARE(erroDe([&] { preLote.Inserir(r); }), recusaDoGatilho(QStringLiteral("disco cheio")));
    // After the failure the record keeps id 0 and the table stays empty.
    QCOMPARE(r.id, 0);
    QCOMPARE(db.count(QStringLiteral("tb_pre_lotes_iatf")), 0);
    // Once the trigger is gone the same record inserts as -1, so the failed attempt used up no id.
    db.exec(QStringLiteral("DROP TRIGGER tst_falha"));
    preLote.Inserir(r);
    QCOMPARE(r.id, -1);
}

QTEST_GUILESS_MAIN(TestPreLoteIatf)
#include "tst_preloteiatf.moc"
