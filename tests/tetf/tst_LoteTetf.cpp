/*
 * Tests for TLoteTetf and TPreLoteTetf, which save a TETF lot or pre-lot together with its
 * protocol, and for CarregarProtocoloPadraoTetf. Each test makes its own FreshDatabase. New ids
 * are local negatives one below the lowest stored id. Validation lists every broken rule at once
 * and writes nothing. Zeros and "Sem ID" are stored as null and read back as 0, and a lot and its
 * TETF1 protocol row are saved as one unit, checked by making triggers abort. Pre-lots keep their
 * protocol fields in their own row.
 */
#include "platform/Exceptions.h"
#include "support/DemoData.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "tetf/lots/LoteTetf.h"
#include "tetf/lots/PreLoteTetf.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <functional>

namespace {
// A protocol that passes every rule, the GnRH stage included.
TRecordProtocoloTetf protocoloValido()
{
    // The dates keep protocol order: start on 8 Nov, GnRH on 17 Nov, transfer on 25 Nov.
    TRecordProtocoloTetf p = ProtocoloTetfVazio;
    p.data_transferencia = TDateTime::EncodeDate(2024, 11, 25);
    p.hora_transferencia = TDateTime::EncodeTime(7, 30, 0);
    p.data_inicio_protocolo = TDateTime::EncodeDate(2024, 11, 8);
    p.id_implante = 1;
    p.id_estrogeno = 2;
    p.dose_estrogeno = 1.5;
    p.uso_implante = 0; // "Sem ID"
    p.data_gnrh = TDateTime::EncodeDate(2024, 11, 17);
    p.id_produto_gnrh = 6;
    p.dose_gnrh = 0.5;
    p.estimulo_folicular_final = QStringLiteral("RB+ECG");
    return p;
}

// Shared by lot and pre-lot records, which have the same field names. It fills every required
// field with the demo farm and season, and the name carries a quote and an accent that must be
// stored as typed.
template <class R>
R valido(const R &vazio)
{
    R r = vazio;
    r.nome_lote = QStringLiteral("RECEPTORAS D'ÁGUA");
    r.id_fazenda = DemoData::Fazenda;
    r.id_estacao_monta = DemoData::Estacao;
    r.qtd_animais = 20;
    r.id_raca = 1;
    r.id_categoria_partos = 3;
    r.protocolo = protocoloValido();
    return r;
}

// Every required-field message, in the order validation reports them, each closed by '\r'.
const QString todas = QStringLiteral("* É necessário informar a fazenda.\r"
                                     "* É necessário informar a estação de monta.\r"
                                     "* É necessário informar a descrição do lote.\r"
                                     "* É necessário informar a quantidade de animais.\r"
                                     "* É necessário informar a raça do lote.\r"
                                     "* É necessário informar a categoria de partos do lote.\r"
                                     "* É necessário informar a data da transferência.\r"
                                     "* É necessário informar a data de início do protocolo.\r");
// Added only when the protocol is ProtocoloTetfVazio.
const QString usoImplante = QStringLiteral("* É necessário informar o uso do implante.\r");
} // namespace

class TestLoteTetf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void proximoId_data();
    void proximoId();
    void validarListaTodasAsRegras_data();
    void validarListaTodasAsRegras();
    void gravaECarregaOLoteComOProtocolo();
    void loteEProtocoloSaoUmaUnidade_data();
    void loteEProtocoloSaoUmaUnidade();
    void alterarCriaOProtocoloQueFalta();
    void descricaoLongaERecusadaNoLoteEGuardadaInteira();
    void preLoteGravaECarrega();
    void protocoloPadraoTetfSemEspacos();
};

void TestLoteTetf::proximoId_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("ids");
    QTest::addColumn<int>("proximo");
    // The same three cases are run against both tables.
    for (const char *t : {"tb_lotes_tetf", "tb_pre_lotes_tetf"}) {
        QTest::addRow("%s vazia", t) << t << QString() << -1;
        // With -1, -7 and 40 stored, the next id is -8: one below the lowest, ignoring positives.
        QTest::addRow("%s -1 e -7", t) << t << "-1,-7,40" << -8;
        // Only positive ids give the starting id -1.
        QTest::addRow("%s so positivos", t) << t << "3,900" << -1;
    }
}

void TestLoteTetf::proximoId()
{
    QFETCH(QString, tabela);
    QFETCH(QString, ids);
    QFETCH(int, proximo);
    FreshDatabase db;
    // SkipEmptyParts makes an empty list insert nothing.
    for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        db.exec(QStringLiteral("INSERT INTO %1(id) VALUES(%2)").arg(tabela, id));
    if (tabela == QLatin1String("tb_lotes_tetf"))
        QCOMPARE(TLoteTetf().ProximoId(), proximo);
    else
        QCOMPARE(TPreLoteTetf().ProximoId(), proximo);
}

void TestLoteTetf::validarListaTodasAsRegras_data()
{
    QTest::addColumn<bool>("preLote");
    QTest::addColumn<bool>("protocoloVazio"); // ProtocoloTetfVazio, else the record's all-zero one
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("lote com o protocolo vazio") << false << true << todas + usoImplante;
    // "Sem ID" (0) passes: the all-zero protocol lacks only the implant-use line.
    QTest::newRow("lote todo zerado") << false << false << todas;
    QTest::newRow("pre-lote com o protocolo vazio") << true << true << todas + usoImplante;
    QTest::newRow("pre-lote todo zerado") << true << false << todas;
}

void TestLoteTetf::validarListaTodasAsRegras()
{
    QFETCH(bool, preLote);
    QFETCH(bool, protocoloVazio);
    QFETCH(QString, mensagem);
    FreshDatabase db;
    QString erro;
    if (preLote) {
        TRecordPreLoteTetf r = PreLoteTetfVazio;
        if (protocoloVazio)
            r.protocolo = ProtocoloTetfVazio;
        // A pre-lot reports exactly the same messages as a lot.
        erro = erroDe([&] { TPreLoteTetf().Inserir(r); });
    } else {
        TRecordLoteTetf r = LoteTetfVazio;
        if (protocoloVazio)
            r.protocolo = ProtocoloTetfVazio;
        erro = erroDe([&] { TLoteTetf().Inserir(r); });
    }
    QCOMPARE(erro, mensagem);
    // A failed validation leaves all three tables empty.
    QCOMPARE(db.count(QStringLiteral("tb_lotes_tetf")) + db.count(QStringLiteral("tb_pre_lotes_tetf")) +
                 db.count(QStringLiteral("tb_protocolos_tetf1")),
             0);
}

void TestLoteTetf::gravaECarregaOLoteComOProtocolo()
{
    FreshDatabase db;
    TRecordLoteTetf l = valido(LoteTetfVazio);
    l.dias_lib_touro = 5;
    TLoteTetf lote;
    // Inserir writes the new id back into l, -1 in an empty table.
    lote.Inserir(l);
    QCOMPARE(l.id, -1);
    // The transfer date and time are the lot's and its protocol's; "Sem ID" and zero values are null.
    QCOMPARE(db.scalar("SELECT nome_lote || '|' || data_transferencia || '|' || hora_transferencia || '|' || "
                       "dias_lib_touro || '|' || COALESCE(id_programa_fomento, 'null') || '|' || "
                       "COALESCE(origem_pre_lote, 'null') FROM tb_lotes_tetf WHERE id = -1")
                 .toString(),
             QStringLiteral("RECEPTORAS D'ÁGUA|2024-11-25|07:30:00|5|null|null"));
    // The zero luteolysis dose and "Sem ID" implant use are stored as null.
    QCOMPARE(db.scalar("SELECT data_transferencia || '|' || hora_transferencia || '|' || dose_estrogeno || '|' || "
                       "COALESCE(uso_implante, 'null') || '|' || data_gnrh || '|' || id_produto_gnrh || '|' || "
                       "dose_gnrh || '|' || COALESCE(dose_luteolise1, 'null') || '|' || estimulo_folicular_final "
                       "FROM tb_protocolos_tetf1 WHERE id_lote = -1")
                 .toString(),
             QStringLiteral("2024-11-25|07:30:00|1.5|null|2024-11-17|6|0.5|null|RB+ECG"));

    // On load, the nulls come back as 0 and 0.0.
    const TRecordLoteTetf lido = lote.Carregar(-1);
    QCOMPARE(lido.nome_lote, l.nome_lote);
    QCOMPARE(lido.dias_lib_touro, 5);
    QCOMPARE(lido.protocolo.data_transferencia.ToDate(), QDate(2024, 11, 25));
    QCOMPARE(lido.protocolo.hora_transferencia.ToTime(), QTime(7, 30));
    QCOMPARE(lido.protocolo.dose_estrogeno, 1.5);
    QCOMPARE(lido.protocolo.uso_implante, 0);
    QCOMPARE(lido.protocolo.dose_gnrh, 0.5);
    QCOMPARE(lido.protocolo.id_produto_gnrh, 6);
    QCOMPARE(lido.protocolo.dose_luteolise1, 0.0);
    QCOMPARE(lido.protocolo.estimulo_folicular_final, QStringLiteral("RB+ECG"));

    // A null final stimulus loads as empty text, not "N".
    db.exec(QStringLiteral("UPDATE tb_protocolos_tetf1 SET estimulo_folicular_final = NULL"));
    QCOMPARE(lote.Carregar(-1).protocolo.estimulo_folicular_final, QString());
}

void TestLoteTetf::loteEProtocoloSaoUmaUnidade_data()
{
    QTest::addColumn<QString>("gatilho");
    QTest::addColumn<bool>("alterar");
    // The text is the trigger's timing clause. Inserting fails when the protocol row is written
    // after the lot; changing fails on the protocol update.
    QTest::newRow("insercao do protocolo falha") << "BEFORE INSERT ON tb_protocolos_tetf1" << false;
    QTest::newRow("alteracao do protocolo falha") << "BEFORE UPDATE ON tb_protocolos_tetf1" << true;
}

void TestLoteTetf::loteEProtocoloSaoUmaUnidade()
{
    QFETCH(QString, gatilho);
    QFETCH(bool, alterar);
    FreshDatabase db;
    TLoteTetf lote;
    TRecordLoteTetf l = valido(LoteTetfVazio);
    // The change case first needs a lot and its protocol already saved.
    if (alterar)
        lote.Inserir(l);
    // The lot count and name before the failing save, compared after it.
    const QString antes = db.scalar("SELECT COUNT(*) || '|' || COALESCE(MAX(nome_lote), '') FROM tb_lotes_tetf")
                              .toString();
    criarGatilho(db, QStringLiteral("CREATE TRIGGER tst_falha %1 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                         .arg(gatilho));
    TRecordLoteTetf mudado = l;
    mudado.nome_lote = QStringLiteral("OUTRO NOME");

    // The same call in both cases, so one check covers insert and change.
    const QString erro = erroDe([&] { alterar ? lote.Alterar(mudado) : lote.Inserir(mudado); });

    QVERIFY2(erro.contains(QLatin1String("disco cheio")), qPrintable(erro));
    // Nothing of the unit stays: no lot without its protocol, no half-changed lot.
    QCOMPARE(db.scalar("SELECT COUNT(*) || '|' || COALESCE(MAX(nome_lote), '') FROM tb_lotes_tetf").toString(), antes);
    // In the change case the protocol from the first save is still there; in the insert case none
    // is left.
    QCOMPARE(db.count(QStringLiteral("tb_protocolos_tetf1")), alterar ? 1 : 0);
    // The connection is usable and a second save makes one lot, with the id the first would have had.
    db.exec(QStringLiteral("DROP TRIGGER tst_falha"));
    if (alterar) {
        lote.Alterar(mudado);
        QCOMPARE(db.scalar("SELECT nome_lote FROM tb_lotes_tetf WHERE id = -1").toString(), mudado.nome_lote);
    } else {
        lote.Inserir(mudado);
        // The retry reuses -1, so the failed insert did not take that id.
        QCOMPARE(mudado.id, -1);
        QCOMPARE(db.count(QStringLiteral("tb_lotes_tetf")), 1);
        QCOMPARE(db.count(QStringLiteral("tb_protocolos_tetf1"), QStringLiteral("id_lote = -1")), 1);
    }
}

void TestLoteTetf::alterarCriaOProtocoloQueFalta()
{
    FreshDatabase db;
    // A lot row with no protocol row.
    db.exec(QStringLiteral("INSERT INTO tb_lotes_tetf(id, nome_lote) VALUES(-3, 'SEM PROTOCOLO')"));
    TRecordLoteTetf l = valido(LoteTetfVazio);
    l.id = -3;
    // Alterar inserts the missing protocol row.
    TLoteTetf().Alterar(l);
    QCOMPARE(db.scalar("SELECT data_transferencia || '|' || data_gnrh FROM tb_protocolos_tetf1 WHERE id_lote = -3")
                 .toString(),
             QStringLiteral("2024-11-25|2024-11-17"));
    // An id without a lot row gets no protocol row of its own.
    l.id = -9;
    // With no lot -9, Alterar writes no protocol for it.
    TLoteTetf().Alterar(l);
    QCOMPARE(db.count(QStringLiteral("tb_protocolos_tetf1"), QStringLiteral("id_lote = -9")), 0);
}

void TestLoteTetf::descricaoLongaERecusadaNoLoteEGuardadaInteira()
{
    FreshDatabase db;
    // 101 characters, accented: the limit counts characters, not bytes.
    TRecordLoteTetf l = valido(LoteTetfVazio);
    // 100 copies of 'É' fit the limit.
    l.nome_lote = QString(100, QChar(0xC9));
    TLoteTetf().Inserir(l);
    // SQLite's length counts characters, so the accented name reads as 100.
    QCOMPARE(db.scalar("SELECT length(nome_lote) FROM tb_lotes_tetf WHERE id = -1").toInt(), 100);
    l.nome_lote += QLatin1Char('X');
    QCOMPARE(erroDe([&] { TLoteTetf().Inserir(l); }),
             QStringLiteral("* A descrição do lote deve ter no máximo 100 caracteres.\r"));
    // The rejected 101-character save adds no row.
    QCOMPARE(db.count(QStringLiteral("tb_lotes_tetf")), 1);
    // A stored text longer than that loads whole.
    db.exec(QStringLiteral("UPDATE tb_lotes_tetf SET nome_lote = '%1'").arg(QString(130, QLatin1Char('A'))));
    QCOMPARE(TLoteTetf().Carregar(-1).nome_lote.size(), 130);
}

void TestLoteTetf::preLoteGravaECarrega()
{
    FreshDatabase db;
    // An existing pre-lot -4 makes the next id -5.
    db.exec(QStringLiteral("INSERT INTO tb_pre_lotes_tetf(id) VALUES(-4)"));
    TRecordPreLoteTetf r = valido(PreLoteTetfVazio);
    r.id = 77; // a set id still takes a new local one
    r.informar_touro = 1;
    r.protocolo.dias_lib_touro = 6;
    r.protocolo.dose_estimulo_ovulatorio = 0.5;
    TPreLoteTetf preLote;
    preLote.Inserir(r);
    QCOMPARE(r.id, -5);
    // Protocol fields live in the pre-lot row itself; implant use 0 is null, 6 and 0.5 stored as
    // given.
    QCOMPARE(db.scalar("SELECT hora_transferencia || '|' || COALESCE(uso_implante, 'null') || '|' || "
                       "dias_lib_touro || '|' || informar_touro || '|' || dose_estimulo_ovulatorio || '|' || "
                       "dose_gnrh FROM tb_pre_lotes_tetf WHERE id = -5")
                 .toString(),
             QStringLiteral("07:30:00|null|6|1|0.5|0.5"));
    TRecordPreLoteTetf lido = preLote.Carregar(-5);
    QCOMPARE(lido.protocolo.dias_lib_touro, 6);
    QCOMPARE(lido.informar_touro, 1);
    QCOMPARE(lido.protocolo.uso_implante, 0);
    QCOMPARE(lido.protocolo.data_gnrh.ToDate(), QDate(2024, 11, 17));

    // informar_touro 0 is stored as null; implant use 3 is stored as is.
    lido.informar_touro = 0;
    lido.protocolo.uso_implante = 3;
    preLote.Alterar(lido);
    QCOMPARE(db.scalar("SELECT COALESCE(informar_touro, 'null') || '|' || uso_implante FROM tb_pre_lotes_tetf "
                       "WHERE id = -5")
                 .toString(),
             QStringLiteral("null|3"));
    // A pre-lot id without a row is the empty pre-lot.
    const TRecordPreLoteTetf nenhum = preLote.Carregar(-99);
    // The empty pre-lot has id 0, implant use 0 and empty final stimulus.
    QCOMPARE(nenhum.id, 0);
    QCOMPARE(nenhum.protocolo.uso_implante, 0);
    QCOMPARE(nenhum.protocolo.estimulo_folicular_final, QString());
}

void TestLoteTetf::protocoloPadraoTetfSemEspacos()
{
    FreshDatabase db;
    // Name and final stimulus both padded with blanks.
    db.exec(QStringLiteral("INSERT INTO tb_protocolos_padrao(id, nome_protocolo, dias_inicio, dose_estrogeno, "
                           "estimulo_folicular_final) VALUES(4, ' TETF 9 DIAS ', 9, 2.5, ' RB+ECG ')"));
    const TRecordProtocoloPadrao p = CarregarProtocoloPadraoTetf(4);
    // The stimulus is trimmed, the name comes back untrimmed.
    QCOMPARE(p.estimulo_folicular_final, QStringLiteral("RB+ECG"));
    QCOMPARE(p.nome_protocolo, QStringLiteral(" TETF 9 DIAS "));
    QCOMPARE(p.dias_inicio, 9);
    QCOMPARE(p.dose_estrogeno, 2.5);
    // A missing id yields an empty name.
    QCOMPARE(CarregarProtocoloPadraoTetf(5).nome_protocolo, QString());
}

QTEST_MAIN(TestLoteTetf)
#include "tst_LoteTetf.moc"
