/*
 * Tests for TLoteMescladoIatf, which gives out merged-lot ids, validates the header and the chosen
 * member lots, and inserts a merged lot. The insert links the members, stores the count of lots it
 * actually linked, and copies IATF1 protocols into the generic table. The class can also withdraw
 * a lot again. The tests also cover TfrmLotesMescladosIatfCadastro, which asks for confirmation
 * before inserting. Temporary triggers that raise ABORT inject failures partway through, to prove
 * that an insert or a withdrawal leaves every table as it was. init gives each test a fresh
 * database and a fixed clock, and cleanup clears both.
 */
#include "iatf/lots/LoteMescladoIatf.h"
#include "iatf/lots/LotesMescladosIatfCadastro.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DialogScript.h"
#include "support/Falhas.h"
#include "support/FixturesUpload.h"
#include "support/FreshDatabase.h"

#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <memory>

namespace {
// Every validation message ends with this carriage return, and lot lines follow it.
const QString CR = QStringLiteral("\r");

// A valid header built from the empty record. QtdLotes 2 is only a request: the stored count comes
// from the lots that were actually linked.
TRecordLoteMescladoIatf registro(int tipo = 2)
{
    TRecordLoteMescladoIatf r = LoteMescladoIatfVazio;
    r.IdFazenda = 10;
    r.IdEstacaoMonta = 1;
    r.NomeLote = QStringLiteral("MESCLA MARÇO");
    r.TipoOperacao = tipo;
    r.QtdLotes = 2;
    r.DataRegistro = TDateTime::FromDateTime(QDateTime(QDate(2025, 3, 1), QTime(9, 15, 30)));
    return r;
}

// Trigger bodies hold ';', so they skip the fixture's statement splitter.
void executar(const FreshDatabase &db, const QString &sql)
{
    QSqlQuery q(db.db());
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
}

// Joins one generic-protocol row with '|', printing the nullable ids as 'null'. The dose columns
// are not wrapped, so a null dose would make the whole line null; a matching string therefore
// proves the doses were stored as numbers. %1 takes the lot id.
const char *const LinhaProtocolo =
    "SELECT data_inseminacao || '|' || hora_inseminacao || '|' || COALESCE(id_implante, 'null') || '|' || "
    "dose_estrogeno || '|' || COALESCE(id_produto_luteolise1, 'null') || '|' || dose_luteolise1 || '|' || "
    "estimulo_folicular_final || '|' || COALESCE(data_luteolise2, 'null') || '|' || uso_implante "
    "FROM tb_protocolos_iatf_generico WHERE id_lote = %1";
} // namespace

// Lots of farm 10, season 1:
//   501 from a pre-lot, IATF1 protocol with zero doses and "Sem ID" (0); 502 not from a pre-lot;
//   503 from a pre-lot that already has its generic protocol; 504 already in merged lot 7;
//   505 with an upload queued; -1 from a pre-lot without any IATF1 protocol.
class TestLoteMescladoIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

private Q_SLOTS:
    // Merged lots 7 and -3 already exist. The table starts with 2 rows, and the next id is 8, the
    // highest positive id plus one.
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(
            "INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, origem_pre_lote, "
            "id_lote_mesclado) VALUES(501, 'LOTE A', 10, 1, 1, NULL), (502, 'LOTE B', 10, 1, 0, NULL),"
            "(503, 'LOTE C', 10, 1, 1, NULL), (504, 'LOTE D', 10, 1, 0, 7), (505, 'LOTE E', 10, 1, 0, NULL),"
            "(-1, 'LOTE LOCAL', 10, 1, 1, NULL);"
            "INSERT INTO tb_lotes_mesclados_iatf(id, id_fazenda, id_estacao_monta, nome_lote, qtd_lotes, "
            "tipo_operacao) VALUES(7, 10, 1, 'MESCLA ANTIGA', 1, 1), (-3, 10, 1, 'NEGATIVA', 0, 1);"
            "INSERT INTO tb_protocolos_iatf1(id_lote, data_inseminacao, hora_inseminacao, id_implante, "
            "dose_estrogeno, id_produto_luteolise1, dose_luteolise1, estimulo_folicular_final, uso_implante) "
            "VALUES(501, '2025-02-20', '08:00:00', 3, 0, 0, NULL, 'ECG', 0),"
            "(503, '2025-02-21', '09:00:00', 3, 1.5, 4, 2, 'N', 2);"
            "INSERT INTO tb_protocolos_iatf_generico(id_lote, data_inseminacao, uso_implante) "
            "VALUES(503, '2025-01-01', 5);"
            "INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) "
            "VALUES(505, 1, 'IATF1', 0);"));
        // Fixes "now" so a date written by the window can be compared exactly.
        Clock::setFixed(QDateTime(QDate(2025, 6, 15), QTime(10, 30)));
    }
    void cleanup()
    {
        Clock::clearFixed();
        db.reset();
    }

    void proximoId_data();
    void proximoId();
    void validar_data();
    void validar();
    void membroRecusado_data();
    void membroRecusado();
    void inserirLigaContaECopiaProtocolos();
    void falhaNoMeioNaoDeixaNada_data();
    void falhaNoMeioNaoDeixaNada();
    void janelaConfirmaEGrava();
    void janelaRecusadaFicaAberta();
    void retirarLevaAsLinhasGenericas();
    void retiradaQueFalhaNaoDeixaNada_data();
    void retiradaQueFalhaNaoDeixaNada();
};

void TestLoteMescladoIatf::proximoId_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<int>("proximo");
    // An empty table yields 1.
    QTest::newRow("none") << "" << 1;
    // With ids 1 and 4, the next id is max 4 + 1 = 5.
    QTest::newRow("1 and 4") << "1,4" << 5;
    // Negative ids are ignored, so only negatives still give 1.
    QTest::newRow("only negative") << "-9,-2" << 1;
}

void TestLoteMescladoIatf::proximoId()
{
    QFETCH(QString, ids);
    QFETCH(int, proximo);
    // Removes the fixture rows so that only the row's ids decide the result.
    db->exec(QStringLiteral("DELETE FROM tb_lotes_mesclados_iatf"));
    for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        db->exec(QStringLiteral("INSERT INTO tb_lotes_mesclados_iatf(id) VALUES(%1)").arg(id));
    TLoteMescladoIatf lote;
    QCOMPARE(lote.ProximoId(), proximo);
}

void TestLoteMescladoIatf::validar_data()
{
    QTest::addColumn<int>("fazenda");
    QTest::addColumn<int>("estacao");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("erros");
    QTest::newRow("complete") << 10 << 1 << "M" << 1 << "";
    // The operation type must be 1 or 2; 0 and 3 give the same message.
    QTest::newRow("no type only") << 10 << 1 << "M" << 0 << "* É necessário informar o tipo da operação." + CR;
    QTest::newRow("type 3") << 10 << 1 << "M" << 3 << "* É necessário informar o tipo da operação." + CR;
    // Every missing field adds its own line, in field order, each ending in CR.
    QTest::newRow("nothing") << 0 << 0 << "" << 0
                             << "* É necessário informar a fazenda." + CR +
                                    "* É necessário informar a estação de monta." + CR +
                                    "* É necessário informar a descrição do lote." + CR +
                                    "* É necessário informar o tipo da operação." + CR;
}

void TestLoteMescladoIatf::validar()
{
    QFETCH(int, fazenda);
    QFETCH(int, estacao);
    QFETCH(QString, nome);
    QFETCH(int, tipo);
    QFETCH(QString, erros);
    TRecordLoteMescladoIatf r = registro(tipo);
    r.IdFazenda = fazenda;
    r.IdEstacaoMonta = estacao;
    r.NomeLote = nome;
    TLoteMescladoIatf lote;
    QCOMPARE(erroDe([&] { lote.Validar(r); }), erros);
    // Inserir validates first: it raises the same text and writes nothing, so the count stays at
    // the fixture's 2.
    if (!erros.isEmpty()) {
        lote.Lotes = {501, 502};
        QCOMPARE(erroDe([&] { lote.Inserir(r); }), erros);
        QCOMPARE(db->count(QStringLiteral("tb_lotes_mesclados_iatf")), 2);
    }
}

void TestLoteMescladoIatf::membroRecusado_data()
{
    QTest::addColumn<QList<int>>("lotes");
    QTest::addColumn<QString>("erro");
    QTest::newRow("free members") << QList<int>{501, 502} << "";
    // 504 already belongs to merged lot 7.
    QTest::newRow("second already merged") << QList<int>{501, 504}
                                           << "* O Lote abaixo já está mesclado." + CR + "ID: 504 - LOTE D";
    // 505 has a queued upload with status 0.
    QTest::newRow("upload pending") << QList<int>{505, 501}
                                    << "* O Lote abaixo possui upload pendente." + CR + "ID: 505 - LOTE E";
    // In ticking order, and only the first failure.
    QTest::newRow("first failure only") << QList<int>{502, 505, 504}
                                        << "* O Lote abaixo possui upload pendente." + CR + "ID: 505 - LOTE E";
}

void TestLoteMescladoIatf::membroRecusado()
{
    QFETCH(QList<int>, lotes);
    QFETCH(QString, erro);
    TLoteMescladoIatf lote;
    lote.Lotes = TArrInteger(lotes.begin(), lotes.end());
    QCOMPARE(erroDe([&] { lote.ValidarLotes(); }), erro);
    if (!erro.isEmpty()) {
        QCOMPARE(erroDe([&] { lote.Inserir(registro()); }), erro);
        // The failed insert leaves no merged row and no lot pointing at id 8.
        QCOMPARE(db->count(QStringLiteral("tb_lotes_mesclados_iatf")), 2);
        QCOMPARE(db->count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id_lote_mesclado = 8")), 0);
    }
}

void TestLoteMescladoIatf::inserirLigaContaECopiaProtocolos()
{
    TLoteMescladoIatf lote;
    // Only lots that still exist are linked, so 4 of the 5 ids count.
    lote.Lotes = {501, 502, 503, -1, 999}; // 999 was deleted after it was ticked
    TRecordLoteMescladoIatf r = registro();
    r.QtdLotes = 5;
    // Inserir returns the id it gave the merged lot.
    QCOMPARE(lote.Inserir(r), 8);
    // qtd_lotes reads 4, the lots linked, not the 5 in the record; the date is the record's own.
    QCOMPARE(db->scalar(QStringLiteral("SELECT id_fazenda || '|' || id_estacao_monta || '|' || nome_lote || '|' || "
                                       "qtd_lotes || '|' || data_registro || '|' || tipo_operacao "
                                       "FROM tb_lotes_mesclados_iatf WHERE id = 8"))
                 .toString(),
             QStringLiteral("10|1|MESCLA MARÇO|4|2025-03-01 09:15:30|2"));
    QCOMPARE(db->scalar(QStringLiteral("SELECT group_concat(id) FROM (SELECT id FROM tb_lotes_iatf "
                                       "WHERE id_lote_mesclado = 8 ORDER BY id)"))
                 .toString(),
             QStringLiteral("-1,501,502,503"));
    // Members from a pre-lot get their IATF1 protocol: a zero dose stays 0 and "Sem ID" stays 0,
    // a missing dose becomes 0 and an empty id null. One that had a generic protocol keeps it;
    // one without an IATF1 protocol gets none.
    QCOMPARE(db->scalar(QString::fromLatin1(LinhaProtocolo).arg(501)).toString(),
             QStringLiteral("2025-02-20|08:00:00|3|0.0|null|0.0|ECG|null|0"));
    // 503 keeps its existing generic protocol untouched: its date, implant use 5 and null dose are
    // not overwritten with the IATF1 values.
    QCOMPARE(db->scalar(QStringLiteral("SELECT data_inseminacao || '|' || uso_implante || '|' || "
                                       "COALESCE(dose_estrogeno, 'null') FROM tb_protocolos_iatf_generico "
                                       "WHERE id_lote = 503"))
                 .toString(),
             QStringLiteral("2025-01-01|5|null"));
    // The rows are 501's copy and 503's original; 502 is not from a pre-lot and -1 has no IATF1
    // protocol.
    QCOMPARE(db->count(QStringLiteral("tb_protocolos_iatf_generico")), 2);
}

void TestLoteMescladoIatf::falhaNoMeioNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    // Aborts on linking 502, after 501 is already linked in the same insert.
    QTest::newRow("linking the second member")
        << "CREATE TEMP TRIGGER tg_falha BEFORE UPDATE OF id_lote_mesclado ON tb_lotes_iatf "
           "WHEN NEW.id = 502 BEGIN SELECT RAISE(ABORT, 'falha injetada'); END";
    // Aborts on the first protocol copy, after the header and links are written.
    QTest::newRow("copying a protocol")
        << "CREATE TEMP TRIGGER tg_falha BEFORE INSERT ON tb_protocolos_iatf_generico "
           "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END";
}

void TestLoteMescladoIatf::falhaNoMeioNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    executar(*db, gatilho);
    {
        TLoteMescladoIatf lote;
        lote.Lotes = {501, 502};
        QVERIFY(erroDe([&] { lote.Inserir(registro()); }).contains(QStringLiteral("falha injetada")));
    }
    // Neither the header nor any link nor a copied protocol survives; the one generic protocol
    // left is 503's original.
    QCOMPARE(db->count(QStringLiteral("tb_lotes_mesclados_iatf"), QStringLiteral("id = 8")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id_lote_mesclado = 8")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_protocolos_iatf_generico")), 1);

    // With the trigger gone the same insert still gets id 8, so the failed attempt left no id
    // taken.
    executar(*db, QStringLiteral("DROP TRIGGER tg_falha"));
    TLoteMescladoIatf lote;
    lote.Lotes = {501, 502};
    QCOMPARE(lote.Inserir(registro()), 8);
    QCOMPARE(db->count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id_lote_mesclado = 8")), 2);
    QCOMPARE(db->count(QStringLiteral("tb_protocolos_iatf_generico")), 2);
}

namespace {
// Lot 501 (from a pre-lot) merged into 8 with 502, its generic protocol then edited,
// with a candidate, a generic diagnosis and a generic insemination; 502 has its own.
void mesclarEUsar(const FreshDatabase &db)
{
    TLoteMescladoIatf lote;
    lote.Lotes = {501, 502};
    QCOMPARE(lote.Inserir(registro()), 8);
    // Editing 501's copied protocol lets the later re-merge show whether the protocol is copied
    // again or the edited row reused.
    db.exec(QStringLiteral(
        "UPDATE tb_protocolos_iatf_generico SET estimulo_folicular_final = 'RB', uso_implante = 4 WHERE id_lote = 501;"
        "INSERT INTO tb_animais_iatf_generico(id_animal, id_lote, numero_animal) VALUES(1, 501, 'A1'), (2, 502, 'B2');"
        "INSERT INTO tb_animais_dg_generico_iatf(id_animal, id_lote, numero_animal) VALUES(1, 501, 'A1'), (2, 502, 'B2');"
        "INSERT INTO tb_iatf_generico(id_animal, id_lote, numero_animal, tipo_iatf) VALUES(1, 501, 'A1', 'IATF1');"));
}

QString retratoMescla(const FreshDatabase &db)
{
    // Snapshots every row of the six touched tables, so the comparison sees any leftover change.
    QString r;
    for (const char *t : {"tb_lotes_iatf", "tb_lotes_mesclados_iatf", "tb_animais_iatf_generico",
                          "tb_animais_dg_generico_iatf", "tb_protocolos_iatf_generico", "tb_iatf_generico"})
        r += FixturesUpload::Retrato(db, QLatin1String(t), QStringLiteral("1"));
    return r;
}
} // namespace

// Out of its merge, a lot leaves nothing behind in the generic tables but its
// recorded inseminations: a later merge starts again from its own IATF1 protocol.
void TestLoteMescladoIatf::retirarLevaAsLinhasGenericas()
{
    mesclarEUsar(*db);
    // Unlinks 501, lowers the count from 2 to 1, and deletes 501's rows in the generic animal,
    // diagnosis and protocol tables.
    TLoteMescladoIatf().RetirarLote(501);
    QVERIFY(db->scalar(QStringLiteral("SELECT id_lote_mesclado FROM tb_lotes_iatf WHERE id = 501")).isNull());
    QCOMPARE(db->scalar(QStringLiteral("SELECT qtd_lotes FROM tb_lotes_mesclados_iatf WHERE id = 8")).toInt(), 1);
    for (const char *t : {"tb_animais_iatf_generico", "tb_animais_dg_generico_iatf", "tb_protocolos_iatf_generico"}) {
        QCOMPARE(db->count(QLatin1String(t), QStringLiteral("id_lote = 501")), 0);
        // 502 keeps its animal and diagnosis rows; it never had a protocol, not being from a
        // pre-lot.
        QCOMPARE(db->count(QLatin1String(t), QStringLiteral("id_lote = 502")), QByteArray(t).contains("protocolos") ? 0 : 1);
    }
    // The recorded insemination of 501 is kept.
    QCOMPARE(db->count(QStringLiteral("tb_iatf_generico"), QStringLiteral("id_lote = 501")), 1);

    TLoteMescladoIatf outra;
    outra.Lotes = {501};
    // Merged lot 8 still exists with 502, so the new one gets 9. The protocol line shows the IATF1
    // values again, not the edited 'RB' and 4.
    QCOMPARE(outra.Inserir(registro()), 9);
    QCOMPARE(db->scalar(QString::fromLatin1(LinhaProtocolo).arg(501)).toString(),
             QStringLiteral("2025-02-20|08:00:00|3|0.0|null|0.0|ECG|null|0"));
}

void TestLoteMescladoIatf::retiradaQueFalhaNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    QTest::newRow("the generic protocol") << "BEFORE DELETE ON tb_protocolos_iatf_generico";
    QTest::newRow("the merged lot's count") << "BEFORE UPDATE OF qtd_lotes ON tb_lotes_mesclados_iatf";
}

void TestLoteMescladoIatf::retiradaQueFalhaNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    mesclarEUsar(*db);
    // The row's text is the trigger timing and event, placed into the CREATE statement.
    executar(*db, QStringLiteral("CREATE TEMP TRIGGER tg_falha %1 BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
                      .arg(gatilho));
    const QString antes = retratoMescla(*db);
    QVERIFY(erroDe([] { TLoteMescladoIatf().RetirarLote(501); }).contains(QStringLiteral("falha injetada")));
    QCOMPARE(retratoMescla(*db), antes);
    executar(*db, QStringLiteral("DROP TRIGGER tg_falha"));
    TLoteMescladoIatf().RetirarLote(501);
    QCOMPARE(db->count(QStringLiteral("tb_protocolos_iatf_generico"), QStringLiteral("id_lote = 501")), 0);
    // The retry succeeds, and the count drops to 1 only once.
    QCOMPARE(db->scalar(QStringLiteral("SELECT qtd_lotes FROM tb_lotes_mesclados_iatf WHERE id = 8")).toInt(), 1);
}

void TestLoteMescladoIatf::janelaConfirmaEGrava()
{
    TfrmLotesMescladosIatfCadastro frm;
    // Order of the ticked lots does not matter to the stored count.
    frm.Lotes = {502, 501};
    frm.IdFazenda = 10;
    frm.IdEstacaoMonta = 1;
    frm.show();
    QCOMPARE(frm.windowTitle(), QStringLiteral("Lote Mesclado - IATF"));
    QCOMPARE(frm.rgTipoOperacao->Items(), QStringList({"1 - Diagnóstico", "2 - Iatf"}));
    // No operation type is preselected; validation would reject a save without one.
    QCOMPARE(frm.rgTipoOperacao->ItemIndex(), -1);
    // Typed in lower case with a trailing blank, the name is stored upper-cased and trimmed.
    QTest::keyClicks(frm.edNomeLote, QStringLiteral("mescla dg "));
    frm.rgTipoOperacao->setItemIndex(0);

    DialogScript dialogs;
    // The first save is answered No: nothing is written and the window stays open with mrNone. The
    // second is answered Yes.
    dialogs.answer(Dialogs::No).answer(Dialogs::Yes);
    frm.btnGravar->click();
    QCOMPARE(db->count(QStringLiteral("tb_lotes_mesclados_iatf")), 2);
    QCOMPARE(frm.ModalResult(), int(mrNone));

    frm.btnGravar->click();
    QCOMPARE(dialogs.texts(), QStringList({"Confirma criar o lote mesclado?", "Confirma criar o lote mesclado?"}));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Confirme"));
    QCOMPARE(dialogs.last().defaultButton, Dialogs::No);
    QCOMPARE(frm.ModalResult(), int(mrOk));
    // data_registro comes from the fixed clock, not from the window's open time, and type 1 is
    // radio index 0.
    QCOMPARE(db->scalar(QStringLiteral("SELECT nome_lote || '|' || qtd_lotes || '|' || data_registro || '|' || "
                                       "tipo_operacao FROM tb_lotes_mesclados_iatf WHERE id = 8"))
                 .toString(),
             QStringLiteral("MESCLA DG|2|2025-06-15 10:30:00|1"));
}

void TestLoteMescladoIatf::janelaRecusadaFicaAberta()
{
    TfrmLotesMescladosIatfCadastro frm;
    frm.Lotes = {501, 504};
    frm.IdFazenda = 10;
    frm.IdEstacaoMonta = 1;
    frm.show();
    frm.edNomeLote->setText(QStringLiteral("MESCLA"));
    frm.rgTipoOperacao->setItemIndex(1);
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    // Only the confirmation is answered; the refusal of 504 then shows as an error message.
    frm.btnGravar->click();
    QCOMPARE(dialogs.texts(),
             QStringList({"Confirma criar o lote mesclado?", "* O Lote abaixo já está mesclado." + CR +
                                                                 "ID: 504 - LOTE D"}));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    // A refused save keeps the window open and writes no merged lot.
    QVERIFY(frm.isVisible());
    QCOMPARE(frm.ModalResult(), int(mrNone));
    QCOMPARE(db->count(QStringLiteral("tb_lotes_mesclados_iatf")), 2);
}

QTEST_MAIN(TestLoteMescladoIatf)
#include "tst_LoteMescladoIatf.moc"
