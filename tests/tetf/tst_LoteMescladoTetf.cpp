/*
 * Tests for TLoteMescladoTetf, which joins several TETF lots of one farm and season into a merged
 * lot, and for its registration window TfrmLotesMescladosTetfCadastro. init seeds five lots
 * (601–605), merged lot 7, two TETF1 protocols, one generic protocol and a pending upload, and
 * fixes the clock. Inserir checks the members and the type, writes the merged row, links each
 * existing member and copies TETF1 protocols into the generic table for pre-lot members lacking
 * one. Triggers that abort mid-way show that a failed Inserir leaves no trace and does not use up
 * the id. Alterar writes only the name, and the window confirms, saves and reports errors through
 * dialogs.
 */
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DialogScript.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "tetf/lots/LoteMescladoTetf.h"
#include "tetf/lots/LotesMescladosTetfCadastro.h"

#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <memory>

namespace {
// Each validation message line ends with a carriage return, and the expected texts are built with
// it.
const QString CR = QStringLiteral("\r");

// A record that passes validation for operation type tipo. The fixed registration date lets its
// stored text be compared exactly.
TRecordLoteMescladoTetf registro(int tipo = 2)
{
    TRecordLoteMescladoTetf r = LoteMescladoTetfVazio;
    r.IdFazenda = 10;
    r.IdEstacaoMonta = 1;
    r.NomeLote = QStringLiteral("MESCLA TE");
    r.TipoOperacao = tipo;
    r.QtdLotes = 2;
    r.DataRegistro = TDateTime::FromDateTime(QDateTime(QDate(2025, 3, 1), QTime(9, 15, 30)));
    return r;
}

// Trigger bodies hold ';', so they skip the fixture's statement splitter.
void executar(const FreshDatabase &db, const QString &sql)
{
    // Run directly rather than through the fixture's splitter. QVERIFY2 failing here returns only
    // from this helper, and the caller then goes on.
    QSqlQuery q(db.db());
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
}

// One generic protocol row joined by '|', with nullable ids shown as 'null'; %1 takes the lot id.
const char *const LinhaProtocolo =
    "SELECT data_transferencia || '|' || hora_transferencia || '|' || COALESCE(id_implante, 'null') || '|' || "
    "dose_estrogeno || '|' || COALESCE(id_produto_luteolise1, 'null') || '|' || data_gnrh || '|' || "
    "COALESCE(id_produto_gnrh, 'null') || '|' || dose_gnrh || '|' || uso_implante "
    "FROM tb_protocolos_tetf_generico WHERE id_lote = %1";
} // namespace

// TETF lots of farm 10, season 1:
//   601 from a pre-lot, TETF1 protocol with zero doses and products; 602 not from a pre-lot;
//   603 from a pre-lot that already has its generic protocol; 604 already in merged lot 7;
//   605 with an upload queued.
class TestLoteMescladoTetf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(
            "INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, origem_pre_lote, "
            "id_lote_mesclado) VALUES(601, 'TE A', 10, 1, 1, NULL), (602, 'TE B', 10, 1, 0, NULL),"
            "(603, 'TE C', 10, 1, 1, NULL), (604, 'TE D', 10, 1, 0, 7), (605, 'TE E', 10, 1, 0, NULL);"
            "INSERT INTO tb_lotes_mesclados_tetf(id, id_fazenda, id_estacao_monta, nome_lote, qtd_lotes, "
            "tipo_operacao) VALUES(7, 10, 1, 'MESCLA ANTIGA', 1, 1);"
            "INSERT INTO tb_protocolos_tetf1(id_lote, data_transferencia, hora_transferencia, id_implante, "
            "dose_estrogeno, id_produto_luteolise1, data_gnrh, id_produto_gnrh, dose_gnrh, uso_implante) "
            "VALUES(601, '2025-02-20', '08:00:00', 3, 0, 0, '2025-02-11', 0, 0, 2),"
            "(603, '2025-02-21', '09:00:00', 3, 1.5, 4, '2025-02-12', 6, 2.5, 1);"
            "INSERT INTO tb_protocolos_tetf_generico(id_lote, data_transferencia, uso_implante) "
            "VALUES(603, '2025-01-01', 5);"
            "INSERT INTO tb_uploads_tetf(id_lote, id_operacao, nome_operacao, status_upload) "
            "VALUES(605, 1, 'TETF1', 0);"));
        // Fixed so the window's save stamps a known registration time, 2025-06-15 10:30:00.
        Clock::setFixed(QDateTime(QDate(2025, 6, 15), QTime(10, 30)));
    }
    void cleanup()
    {
        Clock::clearFixed();
        db.reset();
    }

    void inserirLigaContaECopiaProtocolos();
    void membroRecusadoNaoEscreveNada_data();
    void membroRecusadoNaoEscreveNada();
    void falhaNoMeioNaoDeixaNada_data();
    void falhaNoMeioNaoDeixaNada();
    void alterarSoMudaONome();
    void janelaTetf_data();
    void janelaTetf();
    void janelaModoAlteracao();
};

void TestLoteMescladoTetf::inserirLigaContaECopiaProtocolos()
{
    TLoteMescladoTetf lote;
    lote.Lotes = {601, 602, 603, 999}; // 999 was deleted after it was ticked
    TRecordLoteMescladoTetf r = registro();
    r.QtdLotes = 4;
    // The new merged lot takes id 8, one above the seeded 7.
    QCOMPARE(lote.Inserir(r), 8);
    // qtd_lotes is stored as 3, not the record's 4: only lots with a row are counted.
    // data_registro comes from the record, not the clock.
    QCOMPARE(db->scalar(QStringLiteral("SELECT id_fazenda || '|' || id_estacao_monta || '|' || nome_lote || '|' || "
                                       "qtd_lotes || '|' || data_registro || '|' || tipo_operacao "
                                       "FROM tb_lotes_mesclados_tetf WHERE id = 8"))
                 .toString(),
             QStringLiteral("10|1|MESCLA TE|3|2025-03-01 09:15:30|2"));
    // 601, 602 and 603 are linked; 999 has no row to link.
    QCOMPARE(db->count(QStringLiteral("tb_lotes_tetf"), QStringLiteral("id_lote_mesclado = 8")), 3);
    // The TETF1 protocol with its GnRH stage: a zero dose stays 0, a zero product is null.
    QCOMPARE(db->scalar(QString::fromLatin1(LinhaProtocolo).arg(601)).toString(),
             QStringLiteral("2025-02-20|08:00:00|3|0.0|null|2025-02-11|null|0.0|2"));
    // One that had a generic protocol keeps it; one not made from a pre-lot gets none.
    QCOMPARE(db->scalar(QStringLiteral("SELECT data_transferencia || '|' || uso_implante FROM "
                                       "tb_protocolos_tetf_generico WHERE id_lote = 603"))
                 .toString(),
             QStringLiteral("2025-01-01|5"));
    // Two rows: 603's original and the copy made for 601.
    QCOMPARE(db->count(QStringLiteral("tb_protocolos_tetf_generico")), 2);
    // Reading back returns the stored count, 3, not the record's 4.
    const TRecordLoteMescladoTetf lido = lote.Carregar(8);
    QCOMPARE(lido.NomeLote, QStringLiteral("MESCLA TE"));
    QCOMPARE(lido.QtdLotes, 3);
    QCOMPARE(lido.DataRegistro.ToDateTime(), QDateTime(QDate(2025, 3, 1), QTime(9, 15, 30)));
}

void TestLoteMescladoTetf::membroRecusadoNaoEscreveNada_data()
{
    QTest::addColumn<QList<int>>("lotes");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("erro");
    // Columns: member ids, operation type, and the exact message Inserir throws.
    QTest::newRow("second already merged") << QList<int>{601, 604} << 2
                                           << "* O Lote abaixo já está mesclado." + CR + "ID: 604 - TE D";
    // 604 is also already merged, yet the message names only 605.
    QTest::newRow("upload pending") << QList<int>{602, 605, 604} << 1
                                    << "* O Lote abaixo possui upload pendente." + CR + "ID: 605 - TE E";
    QTest::newRow("no type") << QList<int>{601, 602} << 0 << "* É necessário informar o tipo da operação." + CR;
}

void TestLoteMescladoTetf::membroRecusadoNaoEscreveNada()
{
    QFETCH(QList<int>, lotes);
    QFETCH(int, tipo);
    QFETCH(QString, erro);
    TLoteMescladoTetf lote;
    lote.Lotes = TArrInteger(lotes.begin(), lotes.end());
    // erroDe returns the text of what the call throws.
    QCOMPARE(erroDe([&] { lote.Inserir(registro(tipo)); }), erro);
    // Rejection happens before any write: only merged lot 7 exists and no lot points at 8.
    QCOMPARE(db->count(QStringLiteral("tb_lotes_mesclados_tetf")), 1);
    QCOMPARE(db->count(QStringLiteral("tb_lotes_tetf"), QStringLiteral("id_lote_mesclado = 8")), 0);
}

void TestLoteMescladoTetf::falhaNoMeioNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    // Aborts when lot 602 is linked, after the merged row already exists.
    QTest::newRow("linking the second member")
        << "CREATE TEMP TRIGGER tg_falha BEFORE UPDATE OF id_lote_mesclado ON tb_lotes_tetf "
           "WHEN NEW.id = 602 BEGIN SELECT RAISE(ABORT, 'falha injetada'); END";
    // Aborts the protocol copy for pre-lot member 601.
    QTest::newRow("copying a protocol")
        << "CREATE TEMP TRIGGER tg_falha BEFORE INSERT ON tb_protocolos_tetf_generico "
           "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END";
}

void TestLoteMescladoTetf::falhaNoMeioNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    // A TEMP trigger lives only on this connection and is dropped by name below.
    executar(*db, gatilho);
    {
        TLoteMescladoTetf lote;
        lote.Lotes = {601, 602};
        QVERIFY(erroDe([&] { lote.Inserir(registro()); }).contains(QStringLiteral("falha injetada")));
    }
    // No merged row, no links and no copied protocol survive the failure.
    QCOMPARE(db->count(QStringLiteral("tb_lotes_mesclados_tetf"), QStringLiteral("id = 8")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_lotes_tetf"), QStringLiteral("id_lote_mesclado = 8")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_protocolos_tetf_generico")), 1);

    // The retry takes the same id and leaves the whole merge.
    executar(*db, QStringLiteral("DROP TRIGGER tg_falha"));
    TLoteMescladoTetf lote;
    lote.Lotes = {601, 602};
    // Id 8 is free again after the rollback.
    QCOMPARE(lote.Inserir(registro()), 8);
    QCOMPARE(db->count(QStringLiteral("tb_lotes_tetf"), QStringLiteral("id_lote_mesclado = 8")), 2);
    // The retry adds 601's copy next to 603's row.
    QCOMPARE(db->count(QStringLiteral("tb_protocolos_tetf_generico")), 2);
}

void TestLoteMescladoTetf::alterarSoMudaONome()
{
    // Farm, count and type differ from row 7, yet the stored row keeps 10|1|1 and only the name
    // changes.
    TRecordLoteMescladoTetf r = registro(2);
    r.Id = 7;
    r.NomeLote = QStringLiteral("NOVO NOME");
    r.IdFazenda = 11;
    r.QtdLotes = 9;
    TLoteMescladoTetf().Alterar(r);
    QCOMPARE(db->scalar(QStringLiteral("SELECT nome_lote || '|' || id_fazenda || '|' || qtd_lotes || '|' || "
                                       "tipo_operacao FROM tb_lotes_mesclados_tetf WHERE id = 7"))
                 .toString(),
             QStringLiteral("NOVO NOME|10|1|1"));
    // An empty name is rejected with the description message.
    r.NomeLote.clear();
    QCOMPARE(erroDe([&] { TLoteMescladoTetf().Alterar(r); }), "* É necessário informar a descrição do lote." + CR);
}

void TestLoteMescladoTetf::janelaTetf_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<int>("resultado");
    // Item -1 means no operation chosen. The confirmation is answered, then the error dialog shows
    // a fixed heading followed by the validation lines, and the modal result stays mrNone.
    QTest::newRow("no operation chosen")
        << -1
        << QStringList{"Confirma criar o lote mesclado?",
                       "Erro na inserção dos dados.\r\r* É necessário informar o tipo da operação." + CR}
        << int(mrNone);
    // Item 1 is "2 - Tetf" and is stored as tipo_operacao 2.
    QTest::newRow("generic TETF") << 1 << QStringList{"Confirma criar o lote mesclado?"} << int(mrOk);
}

void TestLoteMescladoTetf::janelaTetf()
{
    QFETCH(int, item);
    QFETCH(QStringList, mensagens);
    QFETCH(int, resultado);
    TfrmLotesMescladosTetfCadastro frm;
    // Member order does not matter here.
    frm.Lotes = {602, 601};
    frm.IdFazenda = 10;
    frm.IdEstacaoMonta = 1;
    frm.show();
    QCOMPARE(frm.objectName(), QStringLiteral("frmLotesMescladosTetfCadastro"));
    QCOMPARE(frm.windowTitle(), QStringLiteral("Lote Mesclado - TETF"));
    QCOMPARE(frm.rgTipoOperacao->Items(), QStringList({"1 - Diagnóstico", "2 - Tetf"}));
    QCOMPARE(frm.rgTipoOperacao->ItemIndex(), -1);
    // Typed in lower case with a trailing blank; the stored name is "MESCLA TE", so it is trimmed
    // and upper-cased.
    QTest::keyClicks(frm.edNomeLote, QStringLiteral("mescla te "));
    frm.rgTipoOperacao->setItemIndex(item);
    // Made after show, so it records only the dialogs raised by saving, and answers Yes to the
    // confirmation.
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    frm.btnGravar->click();
    QCOMPARE(dialogs.texts(), mensagens);
    QCOMPARE(frm.ModalResult(), resultado);
    if (resultado == int(mrOk)) {
        QCOMPARE(db->scalar(QStringLiteral("SELECT nome_lote || '|' || qtd_lotes || '|' || data_registro || '|' || "
                                           "tipo_operacao FROM tb_lotes_mesclados_tetf WHERE id = 8"))
                     .toString(),
                 QStringLiteral("MESCLA TE|2|2025-06-15 10:30:00|2"));
    } else {
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        // On error the window stays open and no merged lot is added.
        QVERIFY(frm.isVisible());
        QCOMPARE(db->count(QStringLiteral("tb_lotes_mesclados_tetf")), 1);
    }
}

// Renaming: the name is loaded, the type must be chosen again, only the name is written.
void TestLoteMescladoTetf::janelaModoAlteracao()
{
    TfrmLotesMescladosTetfCadastro frm;
    // Mode 1 with IdLote 7 loads that merged lot's name on show.
    frm.Modo = 1;
    frm.IdLote = 7;
    frm.show();
    QCOMPARE(frm.edNomeLote->text(), QStringLiteral("MESCLA ANTIGA"));
    frm.edNomeLote->setText(QStringLiteral("MESCLA RENOMEADA"));
    frm.rgTipoOperacao->setItemIndex(1);
    DialogScript dialogs;
    frm.btnGravar->click();
    // Renaming raises no confirmation or error dialog.
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(frm.ModalResult(), int(mrOk));
    // The chosen index 1 is not written: tipo_operacao and qtd_lotes keep their stored 1.
    QCOMPARE(db->scalar(QStringLiteral("SELECT nome_lote || '|' || tipo_operacao || '|' || qtd_lotes FROM "
                                       "tb_lotes_mesclados_tetf WHERE id = 7"))
                 .toString(),
             QStringLiteral("MESCLA RENOMEADA|1|1"));
}

QTEST_MAIN(TestLoteMescladoTetf)
#include "tst_LoteMescladoTetf.moc"
