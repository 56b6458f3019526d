/*
 * Tests how TETF protocols are registered, using the demo data plus merged lot 7, its member lot
 * 8, recipients in tb_tetf2 and tb_tetf_generico, and two stored protocols. A table index selects
 * one of the six protocol tables in Tabelas, and indices outside that range are refused before any
 * SQL runs. The tests drive the lot form through AbrirProtocoloTetf, the ticked-animals form
 * through AbrirProtocoloTetfSelecionados, and the TProtocoloTetf and TUpdateProtocoloAnimaisTetf
 * classes directly, then read the stored rows back with SQL. The lookup data sets are opened in
 * init on behalf of usuario and closed in cleanup, before the database is dropped.
 */
#include "core/DataModuleCombos.h"
#include "core/DataModuleMain.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "tetf/rounds/ProtocoloTetfCadastro.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <memory>

namespace {
// Ordered by table index: index 2 is tb_protocolos_tetf3, index 3 is tb_protocolos_tetf4 and index
// 5 is the merged table.
const QStringList Tabelas = {"tb_protocolos_tetf1", "tb_protocolos_tetf2",         "tb_protocolos_tetf3",
                             "tb_protocolos_tetf4", "tb_protocolos_tetf_generico", "tb_protocolos_tetf_mesclado"};
// Refusal text for an empty protocol: a heading, a blank line, then the three rules, each ending
// in "\r". Both the lot form and the ticked-animals form give this same text.
const QString kTresLinhas = QStringLiteral("Erro na alteração dos dados\r\r"
                                           "* É necessário informar a data da transferência. \r"
                                           "* É necessário informar a data de início do protocolo.\r"
                                           "* É necessário informar o uso do implante.\r");

// dia(20) is 20 May 2025; every protocol date in these tests falls in that month.
TDateTime dia(int d) { return TDateTime::EncodeDate(2025, 5, d); }
// An unset date field gives a null QDate, so it compares unequal to any real date instead of being
// converted from an empty value.
QDate data(const DateEdit *ed) { return ed->Date().IsEmpty() ? QDate() : ed->Date().ToDate(); }

// The lot fields the forms receive: the given id with a fixed name and farm, which are the same
// whatever the id.
const TFields loteDemo(qint32 id)
{
    return TFields({QStringLiteral("id_lote"), QStringLiteral("nome_lote"), QStringLiteral("nome_fazenda")},
                   {id, QStringLiteral("TETF 01 - RECEPTORAS"), QStringLiteral("FAZENDA BOA VISTA")});
}
} // namespace

// Over the demo data (TETF lot -1, merged TETF lot 7 with member lot 8), with the
// lookups open as the control centre leaves them. Recipients -1..-3 are in TETF2 of
// lot -1, -5 in the generic TETF of member lot 8.
class TestProtocoloTetf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;
    // Owner token for the lookup data sets; the same object must be passed to Open and to Close.
    QObject usuario;

    // Returns the first value of an ad hoc SELECT. Callers join several columns with '|', so a
    // single string checks many stored fields at once.
    QString linha(const QString &tabela, const QString &colunas, const QString &onde)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(colunas, tabela, onde)).toString();
    }
    // If the statement fails, QVERIFY2 marks the test failed with the driver's error text and
    // returns from this helper only.
    void gatilho(const QString &sql)
    {
        QSqlQuery q(db->db());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        db->exec(QStringLiteral(R"(
INSERT INTO tb_lotes_mesclados_tetf(id, nome_lote) VALUES(7, 'MESCLADO 7');
INSERT INTO tb_lotes_tetf(id, nome_lote, id_lote_mesclado) VALUES(8, 'MEMBRO 8', 7);
INSERT INTO tb_tetf2(id_animal, id_lote, numero_receptora, uso_implante) VALUES(-1, -1, 'R1', 3), (-2, -1, 'R2', 3), (-3, -1, 'R3', 3);
INSERT INTO tb_tetf_generico(id_animal, id_lote, numero_receptora, tipo_tetf) VALUES(-5, 8, 'G5', 'TETF2');
INSERT INTO tb_protocolos_tetf_generico(id_lote, data_transferencia, data_inicio_protocolo, uso_implante, dose_estrogeno)
    VALUES(8, '2025-05-20', '2025-05-11', 2, 1.75);
INSERT INTO tb_protocolos_tetf2(id_lote, data_transferencia, data_inicio_protocolo, uso_implante, id_implante)
    VALUES(-1, '2025-05-20', '2025-05-11', 1, 1);
)"));
        combos = std::make_unique<TdmCombos>();
        // Opens every lookup in the way the control centre leaves them, so combo key values can be
        // set on the forms.
        for (SqlDataSet *l : combos->DataSets())
            l->Open(&usuario);
    }
    void cleanup()
    {
        for (SqlDataSet *l : combos->DataSets())
            l->Close(&usuario);
        combos.reset();
        db.reset();
    }

    void recusadoNaoDeixaLinha_data();
    void recusadoNaoDeixaLinha();
    void semIdEDoseDecimalVoltamComoGravados();
    void falhaNaAlteracaoNaoDeixaLinha();
    void indiceDesconhecidoRecusadoAntesDoBanco();
    void protocoloPadraoContadoDaTransferencia();
    void selecionadosGravaNosAnimaisENaoNoLote();
    void selecionadosRecusaSemData();
    void selecionadosGenericoPartemDoLoteMembro();
};

// Indices 2, 4 and 5 paired with lots -1, 8 and 7: a TETF3 round, the generic protocol of a member
// lot, and the merged lot.
void TestProtocoloTetf::recusadoNaoDeixaLinha_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("lote");
    QTest::newRow("TETF3") << 2 << -1;
    QTest::newRow("generic of a member") << 4 << 8;
    QTest::newRow("merged lot") << 5 << 7;
}

// A new round opens empty; saving it unchanged says all three rules in one box and
// leaves no row that would count as a protocol.
void TestProtocoloTetf::recusadoNaoDeixaLinha()
{
    // The handler checks that the form opens blank (implant choice -1 and no transfer date),
    // clicks save once, then cancels. A single message carrying all three rules and no row for the
    // lot is the expected result.
    QFETCH(int, indice);
    QFETCH(int, lote);
    DialogScript dialogs;
    ModalScript modal;
    bool vazio = false;
    modal.on<TfrmProtocoloTetfCadastro>([&](TfrmProtocoloTetfCadastro *f) {
        vazio = f->pcProtocolo->rgUsoImplante->ItemIndex() == -1 && f->edDataTransferencia->Date().IsEmpty();
        f->btnGravar->click();
        return int(mrCancel);
    });
    // Deletes the generic protocol seeded for lot 8, so the member-lot case also starts with no
    // protocol.
    db->exec(QStringLiteral("DELETE FROM tb_protocolos_tetf_generico"));
    AbrirProtocoloTetf(nullptr, lote, indice, loteDemo(lote));
    QVERIFY(vazio);
    QCOMPARE(dialogs.texts(), QStringList{kTresLinhas});
    QCOMPARE(db->count(Tabelas.at(indice), QStringLiteral("id_lote = %1").arg(lote)), 0);
}

// Typed values are stored in normalised form: "0730" becomes 07:30:00, "2.5" becomes 2.5 and radio
// index 0 becomes uso_implante 0. estimulo_folicular_final is stored as 'N' although it was never
// set.
void TestProtocoloTetf::semIdEDoseDecimalVoltamComoGravados()
{
    DialogScript dialogs;
    ModalScript modal;
    QString lote;
    modal.on<TfrmProtocoloTetfCadastro>([&](TfrmProtocoloTetfCadastro *f) {
        lote = f->edIdLote->text() + QLatin1Char('|') + f->edNomeLote->text();
        f->edDataTransferencia->SetDate(dia(20));
        QTest::keyClicks(f->edHoraTransferencia, QStringLiteral("0730"));
        f->pcProtocolo->edDataInicio->SetDate(dia(11));
        f->pcProtocolo->cbProdutosEstrogenio->SetKeyValue(2);
        QTest::keyClicks(f->pcProtocolo->edDoseEstrogenio, QStringLiteral("2.5"));
        f->pcProtocolo->edDataGnrh->SetDate(dia(19));
        f->pcProtocolo->cbProdutosGnrh->SetKeyValue(6);
        f->pcProtocolo->edDoseGnrh->SetValue(1.25);
        f->pcProtocolo->rgUsoImplante->setItemIndex(0); // "Sem ID"
        f->btnGravar->click();
        return int(mrNone);
    });
    AbrirProtocoloTetf(nullptr, -1, 3, loteDemo(-1));
    QCOMPARE(lote, QStringLiteral("-1|TETF 01 - RECEPTORAS"));
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(linha("tb_protocolos_tetf4",
                   "data_transferencia || '|' || hora_transferencia || '|' || uso_implante || '|' || dose_estrogeno || "
                   "'|' || data_gnrh || '|' || id_produto_gnrh || '|' || dose_gnrh || '|' || estimulo_folicular_final",
                   "id_lote = -1"),
             QStringLiteral("2025-05-20|07:30:00|0|2.5|2025-05-19|6|1.25|N"));

    // Shown again as stored, and saved again unchanged without a complaint.
    int uso = -2;
    // The starting values differ from the expected ones, so the checks below prove the reopened
    // form loaded the stored row.
    double dose = 0, gnrh = 0;
    modal.on<TfrmProtocoloTetfCadastro>([&](TfrmProtocoloTetfCadastro *f) {
        uso = f->pcProtocolo->rgUsoImplante->ItemIndex();
        dose = f->pcProtocolo->edDoseEstrogenio->Value();
        gnrh = f->pcProtocolo->edDoseGnrh->Value();
        f->btnGravar->click();
        return int(mrNone);
    });
    AbrirProtocoloTetf(nullptr, -1, 3, loteDemo(-1));
    QCOMPARE(uso, 0);
    QCOMPARE(dose, 2.5);
    QCOMPARE(gnrh, 1.25);
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(linha("tb_protocolos_tetf4", "uso_implante || '|' || dose_estrogeno", "id_lote = -1"),
             QStringLiteral("0|2.5"));
}

// The row is created and written in one unit: a failing write leaves no empty row.
void TestProtocoloTetf::falhaNaAlteracaoNaoDeixaLinha()
{
    // Aborts every update of the merged protocol table. Because the row is created and then
    // updated as one unit, the abort must also take away the newly created row.
    gatilho(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON tb_protocolos_tetf_mesclado BEGIN "
                           "SELECT RAISE(ABORT, 'disco cheio'); END"));
    // Starts from the empty record and sets only what the save requires: two dates and the implant
    // use.
    TRecordProtocoloTetf p = ProtocoloTetfVazio;
    p.id_lote = 7;
    p.data_transferencia = dia(20);
    p.data_inicio_protocolo = dia(11);
    p.uso_implante = 1;
    TProtocoloTetf protocolo;
    protocolo.IndiceTabela = ProtocoloTetfMesclado;
    QVERIFY_THROWS_EXCEPTION(Exception, protocolo.Alterar(p));
    // No transaction is left open after the exception, so the later save is not nested inside a
    // failed one.
    QCOMPARE(dmMain->TransactionDepth(), 0);
    QCOMPARE(db->count(QStringLiteral("tb_protocolos_tetf_mesclado")), 0);
    db->exec(QStringLiteral("DROP TRIGGER falha"));
    protocolo.Alterar(p);
    QCOMPARE(linha("tb_protocolos_tetf_mesclado", "data_inicio_protocolo", "id_lote = 7"), QStringLiteral("2025-05-11"));
}

void TestProtocoloTetf::indiceDesconhecidoRecusadoAntesDoBanco()
{
    // -1 and 6 lie just outside the six table indices 0 to 5.
    for (int indice : {-1, 6}) {
        TProtocoloTetf protocolo;
        protocolo.IndiceTabela = indice;
        QVERIFY(protocolo.TabelaProtocolo().isEmpty());
        TRecordProtocoloTetf p = ProtocoloTetfVazio;
        // Each call runs inside its own try block; reaching QFAIL means that index was accepted.
        for (const auto &f : std::initializer_list<std::function<void()>>{[&] { protocolo.Alterar(p); },
                                                                          [&] { protocolo.Carregar(-1); }}) {
            try {
                f();
                QFAIL("an index of no table was accepted");
            } catch (const Exception &e) {
                // For example, index 6 gives "Tipo de protocolo inválido: 6.".
                QCOMPARE(e.Message(), QStringLiteral("Tipo de protocolo inválido: %1.").arg(indice));
            }
        }
        // Index 5 has no round table for the ticked animals.
        TUpdateProtocoloAnimaisTetf u;
        // 6 is replaced by 5 because the merged index has a protocol table but no round table for
        // ticked animals; -1 is used as it is.
        u.IndiceTabela = indice == 6 ? 5 : indice;
        u.Animais = {-1};
        u.Registro.data_transferencia = dia(20);
        u.Registro.data_inicio_protocolo = dia(11);
        u.Registro.uso_implante = 1;
        QVERIFY(u.TabelaEtapa().isEmpty());
        QVERIFY_THROWS_EXCEPTION(Exception, u.Executar());
    }
    // Animal -1 still has its seeded implant use of 3, so no refused update wrote anything.
    QCOMPARE(linha("tb_tetf2", "uso_implante", "id_animal = -1"), QStringLiteral("3"));
}

// The first click is refused for lack of a transfer date. With the transfer on 20 May, the
// expected start of 9 May and first luteolysis of 18 May are 11 and 2 days before it. The standard
// does not change the implant choice.
void TestProtocoloTetf::protocoloPadraoContadoDaTransferencia()
{
    DialogScript dialogs;
    // The answer is used by the confirmation of the second click; the first click is refused
    // before any question is asked.
    dialogs.answer(Dialogs::Yes);
    TfrmProtocoloTetfCadastro frm;
    frm.IdLote = -1;
    frm.IndiceTabela = 1;
    frm.show();
    // Cleared on purpose so the first click meets the missing-date rule.
    frm.edDataTransferencia->ClearDate();
    frm.pcProtocolo->edDataLuteolise2->SetDate(dia(15));
    frm.cbProtocolosPadrao->SetKeyValue(qint64(DemoData::ProtocoloPadrao));
    frm.btnAtualizarProtocoloClick();
    QCOMPARE(dialogs.texts(), QStringList{"É necessário informar a data da transferência."});
    frm.edDataTransferencia->SetDate(dia(20));
    frm.btnAtualizarProtocoloClick();
    QCOMPARE(dialogs.last().text, QStringLiteral("Confirma atualizar o protocolo do lote?"));
    QCOMPARE(data(frm.pcProtocolo->edDataInicio), QDate(2025, 5, 9));
    QCOMPARE(data(frm.pcProtocolo->edDataLuteolise1), QDate(2025, 5, 18));
    QCOMPARE(data(frm.pcProtocolo->edDataLuteolise2), QDate(2025, 5, 15)); // 0 days: kept
    QCOMPARE(frm.pcProtocolo->rgEstimuloFolicularFinal->ItemIndex(), 2);
    QCOMPARE(frm.pcProtocolo->rgUsoImplante->ItemIndex(), 1); // not part of a standard
    // The lot's stored protocol still has its start on 2025-05-11: the button fills the form and
    // saves nothing.
    QCOMPARE(linha("tb_protocolos_tetf2", "data_inicio_protocolo", "id_lote = -1"), QStringLiteral("2025-05-11"));
}

// The first save is answered No and leaves the form open; the second is answered Yes. Ticked
// animals -1 and -3 get the lot protocol's transfer date and implant id plus the entered values.
// Animal -2 and the lot's protocol are left unchanged, and a TETF2 upload is queued.
void TestProtocoloTetf::selecionadosGravaNosAnimaisENaoNoLote()
{
    DialogScript dialogs;
    ModalScript modal;
    // The answers are used in order, one for each confirmation.
    dialogs.answer(Dialogs::No).answer(Dialogs::Yes);
    QString inicio;
    modal.on<TfrmProtocoloTetfSelecionados>([&](TfrmProtocoloTetfSelecionados *f) {
        inicio = data(f->pcProtocolo->edDataInicio).toString(Qt::ISODate);
        f->pcProtocolo->cbProdutosLuteolise1->SetKeyValue(3);
        f->pcProtocolo->edDoseLuteolise1->SetValue(2);
        f->pcProtocolo->cbProdutosGnrh->SetKeyValue(6);
        f->pcProtocolo->rgUsoImplante->setItemIndex(0);
        f->btnGravar->click(); // "No": nothing written, still open
        f->btnGravar->click();
        return int(mrNone);
    });
    // True when the ticked animals were saved.
    QVERIFY(AbrirProtocoloTetfSelecionados(nullptr, -1, 1, {-1, -3}));
    QCOMPARE(inicio, QStringLiteral("2025-05-11"));
    QCOMPARE(dialogs.texts(), (QStringList{"Confirma alterar o protocolo dos animais selecionados?",
                                           "Confirma alterar o protocolo dos animais selecionados?"}));
    const QString colunas = QStringLiteral("data_transferencia || '|' || id_implante || '|' || produto_luteolise1 || "
                                           "'|' || dose_luteolise1 || '|' || produto_gnrh || '|' || uso_implante");
    // The whole-number dose 2 reads back as "2.0".
    for (int id : {-1, -3})
        QCOMPARE(linha("tb_tetf2", colunas, QStringLiteral("id_animal = %1").arg(id)),
                 QStringLiteral("2025-05-20|1|3|2.0|6|0"));
    QCOMPARE(linha("tb_tetf2", "uso_implante", "id_animal = -2"), QStringLiteral("3"));
    QCOMPARE(linha("tb_protocolos_tetf2", "COALESCE(id_produto_luteolise1, 'null') || '|' || uso_implante",
                   "id_lote = -1"),
             QStringLiteral("null|1"));
    QCOMPARE(linha("tb_uploads_tetf", "nome_operacao", "id_lote = -1"), QStringLiteral("TETF2"));
}

// Without a transfer date or protocol start every line is said and nothing written.
void TestProtocoloTetf::selecionadosRecusaSemData()
{
    // The form stays open after the refused save, the function returns false after the cancel, and
    // neither the animal nor the queue changes.
    DialogScript dialogs;
    ModalScript modal;
    dialogs.answer(Dialogs::Yes);
    bool aberta = false;
    modal.on<TfrmProtocoloTetfSelecionados>([&](TfrmProtocoloTetfSelecionados *f) {
        f->btnGravar->click();
        aberta = f->isVisible();
        return int(mrCancel);
    });
    QVERIFY(!AbrirProtocoloTetfSelecionados(nullptr, -1, 2, {-1}));
    QVERIFY(aberta);
    QCOMPARE(dialogs.last().text, kTresLinhas);
    QCOMPARE(linha("tb_tetf2", "uso_implante", "id_animal = -1"), QStringLiteral("3"));
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf")), 0);
}

// The generic work form passes the merged lot; the protocol to start from is the
// member lot's, and the member lot's round is queued.
void TestProtocoloTetf::selecionadosGenericoPartemDoLoteMembro()
{
    // The merged lot 7 is passed, but the form starts from member lot 8's generic protocol (dose
    // 1.75). The update is stored on animal -5 along with that protocol's implant use of 2, and
    // the queue row names lot 8.
    DialogScript dialogs;
    ModalScript modal;
    dialogs.answer(Dialogs::Yes);
    double dose = 0;
    modal.on<TfrmProtocoloTetfSelecionados>([&](TfrmProtocoloTetfSelecionados *f) {
        dose = f->pcProtocolo->edDoseEstrogenio->Value();
        f->btnGravar->click();
        return int(mrNone);
    });
    QVERIFY(AbrirProtocoloTetfSelecionados(nullptr, 7, ProtocoloTetfGenerico, {-5}));
    QCOMPARE(dose, 1.75);
    QCOMPARE(linha("tb_tetf_generico", "dose_estrogeno || '|' || uso_implante", "id_animal = -5"),
             QStringLiteral("1.75|2"));
    // "WHERE 1" matches every row and the first one is read; only this save queued anything here,
    // so it is the row checked.
    QCOMPARE(linha("tb_uploads_tetf", "nome_operacao || ':' || id_lote", "1"), QStringLiteral("TETF2:8"));
}

// Creates the application object and runs each private slot, with init and cleanup around every
// test.
QTEST_MAIN(TestProtocoloTetf)
#include "tst_ProtocoloTetf.moc"
