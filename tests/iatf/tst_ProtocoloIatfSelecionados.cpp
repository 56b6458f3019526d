/*
 * Exercises writing one IATF protocol onto a chosen set of animals, directly through
 * TUpdateProtocoloAnimaisIatf and through the TfrmProtocoloIatfSelecionados window. Before each
 * test, init builds a fresh database in which animals -1 to -4 sit in each of the six animal
 * tables with the same old protocol. Because those rows start alike, any row can be compared with
 * its untouched twin. The linha helper reads an animal's protocol columns as one '|'-joined
 * string, which the tests compare with Esperada, the text that completo() must produce once saved.
 * The window tests script the modal loop and the confirmation answers before calling ShowModal.
 */
#include "core/DataModuleCombos.h"
#include "core/DataModuleMain.h"
#include "iatf/lots/ProtocoloIatf.h"
#include "iatf/rounds/ProtocoloIatfSelecionados.h"
#include "iatf/rounds/UpdateProtocoloAnimaisIatf.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

namespace {
// A protocol type code is an index into this list: 0 to 4 pick the round tables and 5 the generic
// one. Code 6 falls past the end, and recusaAntesDeEscrever expects it to be refused.
const QStringList TabelasAnimais = {"tb_iatf1", "tb_iatf2", "tb_iatf3", "tb_iatf4", "tb_iatf5", "tb_iatf_generico"};

// Day d of January 2025, with a time of day of zero.
TDateTime dia(int d) { return TDateTime::EncodeDate(2025, 1, d); }

// A protocol that passes every rule; luteolysis 2 left out (no product, no dose).
TRecordProtocoloIatf completo()
{
    // The dates run from the start on the 9th to insemination on the 20th, and implant removal
    // shares the 17th with the first follicular stimulus. uso_implante 0 is a given answer, unlike
    // the -1 that recusaAntesDeEscrever uses for a missing one.
    TRecordProtocoloIatf p = ProtocoloIatfVazio;
    p.id_lote = -1;
    p.data_inseminacao = dia(20);
    p.hora_inseminacao = TDateTime::EncodeTime(7, 45, 0);
    p.data_inicio_protocolo = dia(9);
    p.id_implante = 1;
    p.id_estrogeno = 2;
    p.dose_estrogeno = 1.5;
    p.data_luteolise1 = dia(16);
    p.id_produto_luteolise1 = 3;
    p.dose_luteolise1 = 2;
    p.data_estimulo_folicular1 = dia(17);
    p.id_produto_estimulo_folicular1 = 4;
    p.dose_estimulo_folicular1 = 1.25;
    p.data_estimulo_folicular2 = dia(18);
    p.id_produto_estimulo_folicular2 = 4;
    p.dose_estimulo_folicular2 = 0.75;
    p.estimulo_folicular_final = QStringLiteral("RB+ECG");
    p.data_estimulo_ovulatorio = dia(19);
    p.id_produto_estimulo_ovulatorio = 5;
    p.dose_estimulo_ovulatorio = 0.5;
    p.data_retirada_implante = dia(17);
    p.uso_implante = 0;
    return p;
}

// The protocol columns of one animal row, in a fixed order.
const char *const LinhaAnimal =
    "SELECT data_inseminacao || '|' || hora_inseminacao || '|' || data_inicio_protocolo || '|' || id_implante || '|' "
    "|| id_estrogeno || '|' || dose_estrogeno || '|' || data_luteolise1 || '|' || produto_luteolise1 || '|' || "
    "dose_luteolise1 || '|' || COALESCE(data_luteolise2, 'null') || '|' || COALESCE(produto_luteolise2, 'null') || "
    "'|' || COALESCE(dose_luteolise2, 'null') || '|' || data_estimulo_folicular1 || '|' || "
    "produto_estimulo_folicular1 || '|' || dose_estimulo_folicular1 || '|' || data_estimulo_folicular2 || '|' || "
    "produto_estimulo_folicular2 || '|' || dose_estimulo_folicular2 || '|' || estimulo_folicular_final || '|' || "
    "data_estimulo_ovulatorio || '|' || produto_estimulo_ovulatorio || '|' || dose_estimulo_ovulatorio || '|' || "
    "data_retirada_implante || '|' || uso_implante FROM %1 WHERE id_animal = %2";

// This is what linha returns for a row once completo() is saved. The old rows held a second
// luteolysis, so the three nulls show that the update clears those columns rather than leaving
// them. dose_luteolise1 was assigned 2 and reads back as 2.0, the text SQLite gives a whole-number
// real in a concatenation.
const QString Esperada = QStringLiteral(
    "2025-01-20|07:45:00|2025-01-09|1|2|1.5|2025-01-16|3|2.0|null|null|null|2025-01-17|4|1.25|2025-01-18|4|0.75|"
    "RB+ECG|2025-01-19|5|0.5|2025-01-17|0");
} // namespace

// Registered so that whole protocol records can travel in a QTest data column.
Q_DECLARE_METATYPE(TRecordProtocoloIatf)

// Animals -1..-4 of lot -1 (member lot 8 in the generic round) are in every round
// table with an old protocol (luteolysis 2 filled, implant use 3).
class TestProtocoloIatfSelecionados : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Created after the fixture rows are inserted and released before the database in cleanup.
    std::unique_ptr<TdmCombos> combos;

    // Fills LinhaAnimal with the table and the animal id. The nullable luteolysis 2 columns are
    // wrapped in COALESCE because in SQLite a single NULL in a || chain makes the whole result
    // NULL, which would come back here as an empty string.
    QString linha(const QString &tabela, qint32 id)
    {
        return db->scalar(QString::fromLatin1(LinhaAnimal).arg(tabela).arg(id)).toString();
    }

    // Runs one statement on the test connection and records a failure carrying the driver's error
    // text. It installs the temporary trigger that makes one animal's update fail.
    void gatilho(const QString &sql)
    {
        QSqlQuery q(db->db());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }

private Q_SLOTS:
    // The fixture holds lot -1, a merged lot -1 and its member lot 8, and one product per protocol
    // phase (ids 1 to 5). It also holds standard protocol 1 and lot -1's own row in
    // tb_protocolos_iatf2, which the first window test opens on.
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(R"(
INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES(-1, 'L1', 10, 1);
INSERT INTO tb_lotes_mesclados_iatf(id, nome_lote) VALUES(-1, 'MESCLADO');
INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, id_lote_mesclado) VALUES(8, 'MEMBRO 8', 10, 1, -1);
INSERT INTO tb_produtos_protocolo(id, nome_produto, es_implante, es_sincronizador_onda, es_fase_luteolise,
    es_fase_desenvolvimento_folicular, es_fase_estimulo_ovulatorio) VALUES
    (1, 'IMPLANTE', 1, 0, 0, 0, 0), (2, 'BE', 0, 1, 0, 0, 0), (3, 'PGF', 0, 0, 1, 0, 0), (4, 'ECG', 0, 0, 0, 1, 0),
    (5, 'GNRH', 0, 0, 0, 0, 1);
INSERT INTO tb_protocolos_padrao(id, nome_protocolo, tipo_protocolo, dias_inicio, id_produto_luteolise1,
    dias_luteolise1, dose_luteolise1, estimulo_folicular_final) VALUES(1, 'P10', 1, 10, 3, 2, 2.5, 'ECG');
INSERT INTO tb_protocolos_iatf2(id_lote, data_inseminacao, hora_inseminacao, data_inicio_protocolo, id_implante,
    uso_implante, estimulo_folicular_final) VALUES(-1, '2025-02-01', '08:00:00', '2025-01-22', 1, 2, 'RB');
)"));
        // The 24 animal inserts go in one transaction. Animals in the generic table belong to
        // member lot 8, and all others to lot -1.
        QString animais = QStringLiteral("BEGIN;");
        for (const QString &t : TabelasAnimais)
            for (qint32 id : {-1, -2, -3, -4})
                animais += QStringLiteral("INSERT INTO %1(id_animal, id_lote, numero_animal, data_inseminacao, "
                                        "data_luteolise2, produto_luteolise2, dose_luteolise2, uso_implante) "
                                        "VALUES(%2, %3, 'A%2', '2024-12-01', '2024-11-28', 3, 2.0, 3);")
                               .arg(t)
                               .arg(id)
                               .arg(t == "tb_iatf_generico" ? 8 : -1);
        db->exec(animais + QStringLiteral("COMMIT;"));
        combos = std::make_unique<TdmCombos>();
    }
    // Released in the reverse order of creation.
    void cleanup()
    {
        combos.reset();
        db.reset();
    }

    void protocoloGravadoNosAnimaisMarcados_data();
    void protocoloGravadoNosAnimaisMarcados();
    void recusaAntesDeEscrever_data();
    void recusaAntesDeEscrever();
    void falhaNumAnimalMantemOsAnteriores();
    void janelaPartindoDoProtocoloDoLote();
    void janelaRecusaSemUsoDoImplante();
    void genericoPartindoDoLoteMembro();
};

// One row per protocol type code, named after the table that code writes.
void TestProtocoloIatfSelecionados::protocoloGravadoNosAnimaisMarcados_data()
{
    QTest::addColumn<int>("codigo");
    for (int codigo = 0; codigo <= 5; ++codigo)
        QTest::newRow(qPrintable(TabelasAnimais.at(codigo))) << codigo;
}

// The target table gets three of its four animals changed. The fourth animal, the same animals in
// another table and the lot's own protocol row must all stay as they were.
void TestProtocoloIatfSelecionados::protocoloGravadoNosAnimaisMarcados()
{
    QFETCH(int, codigo);
    const QString tabela = TabelasAnimais.at(codigo);
    // The next table in the list, wrapping from the generic table (5) back to tb_iatf1 (0).
    const QString outra = TabelasAnimais.at((codigo + 1) % 6);
    // Animal -3 is never selected, so its row keeps the old protocol that every untouched row
    // shares.
    const QString intocada = linha(tabela, -3);
    const QString lote = db->scalar("SELECT data_inseminacao || uso_implante FROM tb_protocolos_iatf2").toString();
    TUpdateProtocoloAnimaisIatf u;
    u.TipoProtocolo = codigo;
    u.Protocolo = completo();
    // The ids are given out of order and without -3, to show that the selection, not the id order,
    // decides which rows change.
    u.IdsAnimais = {-1, -4, -2};
    u.Executar();
    for (qint32 id : {-1, -2, -4})
        QCOMPARE(linha(tabela, id), Esperada);
    QCOMPARE(linha(tabela, -3), intocada);
    // All rows were inserted alike and LinhaAnimal leaves out id_lote. So animal -1 of another
    // table reads the same as this table's untouched -3, even for the generic table with lot 8.
    QCOMPARE(linha(outra, -1), intocada);
    QCOMPARE(db->scalar("SELECT data_inseminacao || uso_implante FROM tb_protocolos_iatf2").toString(), lote);
    // The round goes to the service again: one queue row for the lot, the generic
    // rows (naming no round) none.
    const QString fila = codigo == 5 ? QString() : QStringLiteral("IATF%1:-1").arg(codigo + 1);
    // With no rows, group_concat yields NULL, which toString turns into the empty string expected
    // for the generic case.
    QCOMPARE(db->scalar("SELECT group_concat(nome_operacao || ':' || id_lote) FROM tb_uploads_iatf").toString(), fila);
}

void TestProtocoloIatfSelecionados::recusaAntesDeEscrever_data()
{
    QTest::addColumn<TRecordProtocoloIatf>("protocolo");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");
    TRecordProtocoloIatf semUso = completo();
    semUso.uso_implante = -1;
    // The messages are compared whole, including the trailing carriage return.
    QTest::newRow("no implant use") << semUso << 1 << "* É necessário informar o uso do implante.\r";
    TRecordProtocoloIatf semHora = completo();
    semHora.hora_inseminacao = TDateTime();
    // The space before the carriage return is part of the expected text.
    QTest::newRow("no insemination time") << semHora << 1 << "* É necessário informar a hora da inseminação. \r";
    // Code 6 is one past the generic table and is refused by its number.
    QTest::newRow("no round table") << completo() << 6 << "Tipo de protocolo inválido: 6.";
}

void TestProtocoloIatfSelecionados::recusaAntesDeEscrever()
{
    QFETCH(TRecordProtocoloIatf, protocolo);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    // tb_iatf2 is the table of code 1. Its row is read before the call to show that a refused
    // protocol writes nothing.
    const QString antes = linha("tb_iatf2", -1);
    TUpdateProtocoloAnimaisIatf u;
    u.TipoProtocolo = codigo;
    u.Protocolo = protocolo;
    u.IdsAnimais = {-1, -2};
    try {
        u.Executar();
        QFAIL("saved");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), mensagem);
    }
    QCOMPARE(linha("tb_iatf2", -1), antes);
    // No row in the table took the rejected implant use of -1.
    QCOMPARE(db->scalar("SELECT COUNT(*) FROM tb_iatf2 WHERE uso_implante = -1").toInt(), 0);
}

void TestProtocoloIatfSelecionados::falhaNumAnimalMantemOsAnteriores()
{
    // The trigger aborts the update of animal -2 in tb_iatf3, the table of code 2, partway through
    // the list.
    gatilho(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON tb_iatf3 WHEN NEW.id_animal = -2 BEGIN "
                           "SELECT RAISE(ABORT, 'falha injetada'); END"));
    const QString antes = linha("tb_iatf3", -2);
    TUpdateProtocoloAnimaisIatf u;
    u.TipoProtocolo = 2;
    u.Protocolo = completo();
    u.IdsAnimais = {-1, -2, -3};
    QVERIFY_THROWS_EXCEPTION(Exception, u.Executar());
    // After the failure, no transaction may be left open.
    QCOMPARE(dmMain->TransactionDepth(), 0);
    // Animal -1 was updated before the failure and keeps the new protocol. Animal -2 failed and -3
    // was never reached, so both still match the old row read from -2.
    QCOMPARE(linha("tb_iatf3", -1), Esperada);
    QCOMPARE(linha("tb_iatf3", -2), antes);
    QCOMPARE(linha("tb_iatf3", -3), antes);
    db->exec(QStringLiteral("DROP TRIGGER falha"));
    // With the trigger gone, the same object runs again over the remaining animals and completes.
    u.IdsAnimais = {-2, -3};
    u.Executar();
    QCOMPARE(linha("tb_iatf3", -3), Esperada);
}

// The window is handed lot -1 and code 1, so it opens on lot -1's row in tb_protocolos_iatf2. The
// two Yes answers cover the apply and save confirmations, in the order that dialogs.texts()
// checks.
void TestProtocoloIatfSelecionados::janelaPartindoDoProtocoloDoLote()
{
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes);
    ModalScript modal;
    TfrmProtocoloIatfSelecionados frm;
    frm.IdLote = -1;
    frm.TipoProtocolo = 1;
    frm.IdsAnimais = {-2, -3};
    QString dataMostrada;
    int usoMostrado = -2;
    // Runs inside ShowModal. It records what the window opened with, applies standard protocol 1,
    // picks ovulatory product 5 and saves.
    modal.on<TfrmProtocoloIatfSelecionados>([&](TfrmProtocoloIatfSelecionados *f) {
        dataMostrada = f->edDataInseminacao->text();
        usoMostrado = f->pcProtocolo->rgUsoImplante->ItemIndex();
        // Count the standard protocol back from the lot's insemination date.
        f->cbProtocolosPadrao->SetKeyValue(1);
        f->btnAtualizarProtocolo->click();
        f->pcProtocolo->cbProdutosOvulatorio->SetKeyValue(5);
        f->btnGravar->click();
        // The handler returns mrNone, yet ShowModal must end with mrOk, so that result comes from
        // the save itself.
        return int(mrNone);
    });
    QCOMPARE(frm.ShowModal(), int(mrOk));
    // The lot's insemination date, 2025-02-01, shown day first.
    QCOMPARE(dataMostrada, QStringLiteral("01/02/2025"));
    QCOMPARE(usoMostrado, 2);
    QCOMPARE(dialogs.texts(), (QStringList{"Confirma atualizar os dados do protocolo?",
                                           "Confirma alterar o protocolo dos animais selecionados?"}));
    // Standard protocol 1 counts 10 days back from 2025-02-01 for the start (2025-01-22) and 2
    // days back for luteolysis 1 (2025-01-30), with product 3, dose 2.5 and final stimulus ECG.
    // Implant use 2 and implant 1 come from the lot's protocol, and product 5 comes from the
    // window.
    QCOMPARE(db->scalar("SELECT data_inicio_protocolo || '|' || data_luteolise1 || '|' || produto_luteolise1 || '|' "
                        "|| dose_luteolise1 || '|' || estimulo_folicular_final || '|' || produto_estimulo_ovulatorio "
                        "|| '|' || uso_implante || '|' || id_implante FROM tb_iatf2 WHERE id_animal = -3")
                 .toString(),
             QStringLiteral("2025-01-22|2025-01-30|3|2.5|ECG|5|2|1"));
    // Animal -1 was not selected and keeps its old insemination date.
    QCOMPARE(db->scalar("SELECT data_inseminacao FROM tb_iatf2 WHERE id_animal = -1").toString(),
             QStringLiteral("2024-12-01"));
    // Once the window is gone, its lookup datasets must be closed.
    for (SqlDataSet *l : {dmCombos->tbComboProdutosImplante, dmCombos->tbComboProtocolosPadraoIatf})
        QVERIFY(!l->Active());
}

void TestProtocoloIatfSelecionados::janelaRecusaSemUsoDoImplante()
{
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    TfrmProtocoloIatfSelecionados frm;
    frm.IdLote = -1;
    frm.TipoProtocolo = 3; // tb_protocolos_iatf4 has no row: the window opens empty
    frm.IdsAnimais = {-1};
    const QString antes = linha("tb_iatf4", -1);
    bool aberta = false, vazia = false;
    modal.on<TfrmProtocoloIatfSelecionados>([&](TfrmProtocoloIatfSelecionados *f) {
        // The window starts blank: no insemination date and no implant use item chosen.
        vazia = f->edDataInseminacao->Date().IsEmpty() && f->pcProtocolo->rgUsoImplante->ItemIndex() == -1;
        f->edDataInseminacao->SetDate(dia(20));
        f->edHoraInseminacao->SetTime(TDateTime::EncodeTime(8, 0, 0));
        f->pcProtocolo->edDataInicio->SetDate(dia(10));
        // Everything except the implant use is filled before saving, so that is the only rule left
        // to fail.
        f->btnGravar->click();
        // Read after the refused save: the window must still be showing.
        aberta = f->isVisible();
        // mrCancel closes the window without a second save attempt.
        return int(mrCancel);
    });
    QCOMPARE(frm.ShowModal(), int(mrCancel));
    QVERIFY(vazia);
    QVERIFY(aberta);
    // The error text is a fixed heading, a blank line, and the same rule message that the update
    // throws in recusaAntesDeEscrever.
    QCOMPARE(dialogs.last().text,
             QStringLiteral("Erro na alteração dos dados\r\r* É necessário informar o uso do implante.\r"));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(linha("tb_iatf4", -1), antes);
}

void TestProtocoloIatfSelecionados::genericoPartindoDoLoteMembro()
{
    // The merged lot -1 shares its id with plain lot -1, whose generic protocol row
    // is not this round's; the animals' member lot 8 has its own.
    db->exec(QStringLiteral(
        "INSERT INTO tb_protocolos_iatf_generico(id_lote, data_inseminacao, uso_implante) VALUES(-1, '2025-03-03', 4), "
        "(8, '2025-04-04', 1)"));
    // No dialogs are scripted, because the window is only opened and cancelled.
    ModalScript modal;
    TfrmProtocoloIatfSelecionados frm;
    frm.IdLote = -1;
    frm.TipoProtocolo = ProtocoloIatfGenerico;
    frm.IdsAnimais = {-2};
    QString data;
    int uso = -2;
    modal.on<TfrmProtocoloIatfSelecionados>([&](TfrmProtocoloIatfSelecionados *f) {
        data = f->edDataInseminacao->text();
        uso = f->pcProtocolo->rgUsoImplante->ItemIndex();
        return int(mrCancel);
    });
    frm.ShowModal();
    // The date and implant use come from lot 8's generic row (2025-04-04, use 1), not from the
    // 2025-03-03 row of lot -1.
    QCOMPARE(data, QStringLiteral("04/04/2025"));
    QCOMPARE(uso, 1);
}

// Builds a main that runs each private slot as a test, with init and cleanup around each one.
QTEST_MAIN(TestProtocoloIatfSelecionados)
#include "tst_ProtocoloIatfSelecionados.moc"
