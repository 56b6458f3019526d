/*
 * Checks the operations window for a single IATF lot against a fresh database seeded in init, with
 * the clock fixed at 2025-06-15 10:30 so any date the window proposes can be predicted. Each test
 * opens the window through abrir, which reads the lot's row from view_resumo_lotes_iatf and passes
 * its fields to CarregarLote. The test then presses round buttons while DialogScript records
 * message boxes and ModalScript answers modal windows through handlers keyed by window type.
 * Assertions cover the summary grids' texts, the pending-upload grid, the rules each round button
 * enforces, the date proposed for a diagnosis, and what a confirmed or failed opening writes and
 * reloads.
 */
#include "core/DataModuleCombos.h"
#include "diagnosis/AberturaDg.h"
#include "iatf/diagnosis/ControleIatfDg.h"
#include "iatf/lots/OperacoesLotesIatf.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "platform/Clock.h"
#include "platform/DateEdit.h"
#include "platform/DbEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "support/ToqueDuranteProgresso.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {
// Messages with more than one reason join them with a carriage return, so expected texts are built
// with this separator.
const QString CR = QStringLiteral("\r");

// Reads every column of one grid row as its display text, so a whole row can be checked in a
// single QCOMPARE.
QStringList linha(DbGrid *g, int row)
{
    QStringList out;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        out << g->model()->index(row, c).data().toString();
    return out;
}

// Returns the horizontal header texts in model column order.
QStringList titulos(DbGrid *g)
{
    QStringList out;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        out << g->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}
} // namespace

// Lots of farm 10, season 1:
//   500 imported, 3 animals in IATF1 on 2025-03-02, no bull release date, DG1 and IATF1 queued;
//   501 imported, bull release on 2025-03-10, DG1 and DG2 done (DG2 on 2025-05-20), DG2 queued;
//   502 imported, DG1 done, nothing queued; -1 made here, nothing done.
class TestOperacoesLotesIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Created after the database in init and reset before it in cleanup.
    std::unique_ptr<TdmCombos> combos;

    // Feeds the window the same way it is fed from a lot list: the lot's summary row is queried,
    // IdLote is set, and then CarregarLote receives that row's fields.
    std::unique_ptr<TfrmOperacoesLotesIatf> abrir(int idLote)
    {
        SqlDataSet lista(QStringLiteral("SELECT * FROM view_resumo_lotes_iatf WHERE id_lote = :id"));
        lista.SetParam(QStringLiteral("id"), idLote);
        lista.Open();
        auto frm = std::make_unique<TfrmOperacoesLotesIatf>();
        frm->IdLote = idLote;
        frm->CarregarLote(lista.Fields());
        return frm;
    }

private Q_SLOTS:
    void init()
    {
        // A new database for every test, so uploads, rows and temporary triggers added by one test
        // never reach the next.
        db = std::make_unique<FreshDatabase>();
        // The uploads are inserted with operation ids 2, 4, 1. The pending-upload test relies on
        // this order to show that the grid sorts by operation and not by insertion.
        db->exec(QStringLiteral(
            "INSERT INTO tb_fazendas(id, nome_fazenda) VALUES(10, 'FAZENDA BOA VISTA');"
            "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, 'ESTAÇÃO 2024/2025');"
            "INSERT INTO tb_tecnicos(id, nome_tecnico) VALUES(4, 'ANA');"
            "INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, origem_pre_lote, data_lib_touro) "
            "VALUES(500, 'LOTE NOVILHAS', 10, 1, 0, NULL), (501, 'LOTE VACAS', 10, 1, 0, '2025-03-10'),"
            "(502, 'LOTE PRIMIPARAS', 10, 1, 0, NULL), (-1, 'LOTE LOCAL', 10, 1, 0, NULL);"
            "INSERT INTO tb_iatf1(id_animal, id_lote, data_inseminacao) VALUES(-1, 500, '2025-03-02'),"
            "(-2, 500, '2025-03-02'), (-3, 500, '2025-03-02');"
            "INSERT INTO tb_dg1(id_animal, id_lote, data_dg) VALUES(-4, 501, '2025-04-01'), (-5, 502, '2025-04-02');"
            "INSERT INTO tb_dg2(id_animal, id_lote, data_dg) VALUES(-6, 501, '2025-05-20');"
            "INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) VALUES"
            "(500, 2, 'DG1', 0), (501, 4, 'DG2', 0), (500, 1, 'IATF1', 0);"));
        combos = std::make_unique<TdmCombos>();
        // "Now" becomes 2025-06-15, which is the date proposed for a diagnosis when the summary
        // has none.
        Clock::setFixed(QDateTime(QDate(2025, 6, 15), QTime(10, 30)));
    }
    void cleanup()
    {
        // The fixed clock is released first so that no later test inherits it.
        Clock::clearFixed();
        combos.reset();
        db.reset();
    }

    void resumoMostraTracoParaZeroEDataVazia();
    void textosDoResumo_data();
    void textosDoResumo();
    void uploadsPendentesDoLoteEmOrdemDeOperacao();
    void botaoDaRodadaExecutaSuasRegras_data();
    void botaoDaRodadaExecutaSuasRegras();
    void dgPropoeADataDoResumoOuAgora_data();
    void dgPropoeADataDoResumoOuAgora();
    void rodadaAbreSuaJanelaEReleOResumo();
    void segundoToqueDuranteAAberturaNaoAbreOutra();
    void dgAbreARodadaNaDataEscolhida_data();
    void dgAbreARodadaNaDataEscolhida();
};

// Lot 500 has IATF1 on 2025-03-02 with 3 animals, so only the first date/count pair is filled.
// Zero counts, empty dates and the missing bull release date all show "-". Lot 501's DG1 and DG2
// each hold one animal.
void TestOperacoesLotesIatf::resumoMostraTracoParaZeroEDataVazia()
{
    auto frm = abrir(500);
    QCOMPARE(frm->windowTitle(), QStringLiteral("Selecionar Operações"));
    QCOMPARE(frm->edIdLote->text(), QStringLiteral("500"));
    QCOMPARE(frm->edNomeLote->text(), QStringLiteral("LOTE NOVILHAS"));
    QCOMPARE(frm->edNomeFazenda->text(), QStringLiteral("FAZENDA BOA VISTA"));
    QCOMPARE(frm->edNomeEstacao->text(), QStringLiteral("ESTAÇÃO 2024/2025"));
    QCOMPARE(frm->edDataLibTouro->text(), QStringLiteral("-"));
    // Ten columns, one date and count pair for each of rounds 1 to 5.
    QCOMPARE(titulos(frm->GridResumoIatf),
             QStringList({"Data Iatf1", "Qtd Iatf1", "Data Iatf2", "Qtd Iatf2", "Data Iatf3", "Qtd Iatf3",
                          "Data Iatf4", "Qtd Iatf4", "Data Iatf5", "Qtd Iatf5"}));
    // The summary holds one row per lot.
    QCOMPARE(frm->GridResumoIatf->model()->rowCount(), 1);
    QCOMPARE(linha(frm->GridResumoIatf, 0), QStringList({"02/03/2025", "3", "-", "-", "-", "-", "-", "-", "-", "-"}));
    QCOMPARE(titulos(frm->GridResumoDg), QStringList({"Data Dg1", "Qtd Dg1", "Data Dg2", "Qtd Dg2", "Data Dg3",
                                                      "Qtd Dg3", "Data Dg4", "Qtd Dg4", "Data Dg5", "Qtd Dg5"}));
    QCOMPARE(linha(frm->GridResumoDg, 0), QStringList({"-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));

    auto outro = abrir(501);
    QCOMPARE(outro->edDataLibTouro->text(), QStringLiteral("10/03/2025"));
    QCOMPARE(linha(outro->GridResumoDg, 0),
             QStringList({"01/04/2025", "1", "20/05/2025", "1", "-", "-", "-", "-", "-", "-"}));
}

// Inputs for the two static text getters. For counts, zero, empty and null become "-" and any
// other value, string or int, shows as is. For dates, empty, blank and null become "-" and an ISO
// date shows as day/month/year, so 2025-03-02 becomes 02/03/2025.
void TestOperacoesLotesIatf::textosDoResumo_data()
{
    QTest::addColumn<bool>("contagem");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("count 0") << true << QVariant(QStringLiteral("0")) << "-";
    QTest::newRow("count empty") << true << QVariant(QString()) << "-";
    QTest::newRow("count null") << true << QVariant() << "-";
    QTest::newRow("count 12") << true << QVariant(QStringLiteral("12")) << "12";
    QTest::newRow("count as a number") << true << QVariant(7) << "7";
    QTest::newRow("date empty") << false << QVariant(QString()) << "-";
    QTest::newRow("date blank") << false << QVariant(QStringLiteral(" ")) << "-";
    QTest::newRow("date null") << false << QVariant() << "-";
    QTest::newRow("date") << false << QVariant(QStringLiteral("2025-03-02")) << "02/03/2025";
}

void TestOperacoesLotesIatf::textosDoResumo()
{
    QFETCH(bool, contagem);
    QFETCH(QVariant, valor);
    QFETCH(QString, texto);
    // A standalone TField lets the getters be checked without opening a data set.
    const TField campo(QStringLiteral("x"), valor);
    QCOMPARE(contagem ? TfrmOperacoesLotesIatf::tbResumoLoteqtd_iatf1GetText(campo)
                      : TfrmOperacoesLotesIatf::tbResumoLotedata_iatf1GetText(campo),
             texto);
}

// Lot 500 queued DG1 (operation 2) before IATF1 (operation 1), yet IATF1 comes first, so the rows
// follow the operation id. Lot -1 has nothing queued and shows no rows.
void TestOperacoesLotesIatf::uploadsPendentesDoLoteEmOrdemDeOperacao()
{
    auto frm = abrir(500);
    QCOMPARE(titulos(frm->GridUploadsPendentes), QStringList({"Id Lote", "Lote", "Estação", "Operação"}));
    QCOMPARE(frm->GridUploadsPendentes->model()->rowCount(), 2);
    QCOMPARE(linha(frm->GridUploadsPendentes, 0),
             QStringList({"500", "LOTE NOVILHAS", "ESTAÇÃO 2024/2025", "IATF1"}));
    QCOMPARE(linha(frm->GridUploadsPendentes, 1), QStringList({"500", "LOTE NOVILHAS", "ESTAÇÃO 2024/2025", "DG1"}));
    QCOMPARE(abrir(-1)->GridUploadsPendentes->model()->rowCount(), 0);
}

// erros holds the exact text of the single error box, compared verbatim including its spacing and
// trailing carriage returns. When erros is empty, the button must open the window named in janela.
void TestOperacoesLotesIatf::botaoDaRodadaExecutaSuasRegras_data()
{
    QTest::addColumn<int>("lote");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("erros");  // empty: allowed
    QTest::addColumn<QString>("janela"); // the window an allowed round reaches
    QTest::newRow("IATF1 of a local lot") << -1 << "btnIatf1" << "" << "TfrmControleIatf1";
    QTest::newRow("IATF1 of an imported lot") << 500 << "btnIatf1"
                                              << " * Não é permitida a IATF1 para lotes importados." << "";
    // Lot 500 has no DG1 and has DG1 and IATF1 queued, so two reasons are joined in one message.
    QTest::newRow("IATF2 without DG1, other uploads queued")
        << 500 << "btnIatf2" << "* O Lote ainda não possui DG1." + CR + "* O Lote possui upload pendente." + CR << "";
    // Lot 501 already has DG2, so IATF3 is refused only for its queued DG2 upload.
    QTest::newRow("IATF3 after DG2") << 501 << "btnIatf3"
                                     << "* O Lote possui upload pendente." + CR << "";
    QTest::newRow("DG1 of a local lot") << -1 << "btnDg1" << "* O DG1 só é permitido para lotes importados." + CR
                                        << "";
    QTest::newRow("DG5 of a lot with DG2")
        << 501 << "btnDg5" << "* O Lote ainda não possui o DG4." + CR + "* O Lote possui upload pendente." + CR << "";
    // Lot 501's only queued upload is DG2 itself, and DG2 is still allowed, so a pending upload of
    // the same operation does not block it.
    QTest::newRow("DG2 with only DG2 queued") << 501 << "btnDg2" << "" << "TfrmAberturaDg";
}

void TestOperacoesLotesIatf::botaoDaRodadaExecutaSuasRegras()
{
    QFETCH(int, lote);
    QFETCH(QString, botao);
    QFETCH(QString, erros);
    QFETCH(QString, janela);
    auto frm = abrir(lote);
    DialogScript dialogs;
    ModalScript modal;
    // Both windows a round button can open are cancelled so that nothing blocks. The IATF1 handler
    // also captures the IdLote it was given, to check it against the pressed lot.
    modal.on<TfrmAberturaDg>([](TfrmAberturaDg *) { return int(mrCancel); });
    qint32 loteDaJanela = 0;
    modal.on<TfrmControleIatf1>([&](TfrmControleIatf1 *f) {
        loteDaJanela = f->IdLote;
        return int(mrCancel);
    });
    // The button is looked up by object name, which is why the data rows name buttons as strings.
    frm->findChild<QPushButton *>(botao)->click();
    if (erros.isEmpty()) {
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(modal.shown, QStringList{janela});
        if (janela == QLatin1String("TfrmControleIatf1"))
            QCOMPARE(loteDaJanela, lote);
    } else {
        QCOMPARE(dialogs.texts(), QStringList{erros});
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        // A refused diagnosis does not ask for its date.
        QVERIFY(modal.shown.isEmpty());
    }
    QVERIFY(modal.unexpected.isEmpty());
}

// Lot 501's summary holds DG2 on 2025-05-20, which is proposed. Lot 502 has no DG2, so the fixed
// clock's 2025-06-15 is proposed instead.
void TestOperacoesLotesIatf::dgPropoeADataDoResumoOuAgora_data()
{
    QTest::addColumn<int>("lote");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QDate>("proposta");
    QTest::newRow("DG2 with its date") << 501 << "btnDg2" << "Abertura do DG2" << QDate(2025, 5, 20);
    QTest::newRow("DG2 without a date") << 502 << "btnDg2" << "Abertura do DG2" << QDate(2025, 6, 15);
}

void TestOperacoesLotesIatf::dgPropoeADataDoResumoOuAgora()
{
    QFETCH(int, lote);
    QFETCH(QString, botao);
    QFETCH(QString, titulo);
    QFETCH(QDate, proposta);
    auto frm = abrir(lote);
    DialogScript dialogs;
    ModalScript modal;
    QString tituloVisto;
    QDate dataVista;
    QWidget *dono = nullptr;
    // Besides recording the title, proposed date and parent, the handler queues a DG3 upload
    // before cancelling. The unchanged RecordCount afterwards shows that a cancelled date window
    // does not reload the uploads.
    modal.on<TfrmAberturaDg>([&](TfrmAberturaDg *f) {
        tituloVisto = f->windowTitle();
        dataVista = f->edDataDiagnostico->Date().ToDate();
        dono = f->parentWidget();
        // Cancelled: the summary is not read again.
        db->exec(QStringLiteral("INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) "
                                "VALUES(%1, 6, 'DG3', 0)")
                     .arg(lote));
        return int(mrCancel);
    });
    // The count is taken before the click so the comparison covers only what the press changed.
    const int antes = frm->tbResumoUploads->RecordCount();
    frm->findChild<QPushButton *>(botao)->click();
    QCOMPARE(modal.shown, QStringList{"TfrmAberturaDg"});
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(tituloVisto, titulo);
    QCOMPARE(dataVista, proposta);
    // It opens over the operations window, which gets the focus back when it closes.
    QCOMPARE(dono, frm.get());
    QCOMPARE(frm->tbResumoUploads->RecordCount(), antes);
}

// The work window gets the lot and its row; what it queued shows once it closes.
void TestOperacoesLotesIatf::rodadaAbreSuaJanelaEReleOResumo()
{
    // Lot -1 is local, so IATF1 is allowed. The handler queues an upload and returns mrOk, and the
    // upload count goes from 0 to 1.
    auto frm = abrir(-1);
    DialogScript dialogs;
    ModalScript modal;
    QString loteMostrado;
    modal.on<TfrmControleIatf1>([&](TfrmControleIatf1 *f) {
        loteMostrado = f->edNomeLote->text();
        db->exec(QStringLiteral("INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) "
                                "VALUES(-1, 1, 'IATF1', 0)"));
        return int(mrOk);
    });
    QCOMPARE(frm->tbResumoUploads->RecordCount(), 0);
    frm->btnIatf1->click();
    QCOMPARE(modal.shown, QStringList{"TfrmControleIatf1"});
    QCOMPARE(loteMostrado, QStringLiteral("LOTE LOCAL"));
    QCOMPARE(frm->tbResumoUploads->RecordCount(), 1);
    QVERIFY(dialogs.shown.isEmpty());
}

// DG1 pressed again (a click and a key) while its opening runs: the opening lets the
// event loop run inside its unit, and the second press must not start another one.
void TestOperacoesLotesIatf::segundoToqueDuranteAAberturaNaoAbreOutra()
{
    auto frm = abrir(502);
    frm->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    DialogScript dialogs;
    ModalScript modal;
    // The date window is driven through its own Gravar button with 2025-06-01, instead of being
    // given a result, so the opening runs as it would for a user.
    modal.on<TfrmAberturaDg>([](TfrmAberturaDg *f) {
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(2025, 6, 1));
        f->btnGravar->click();
        return int(mrNone);
    });
    modal.on<TfrmControleIatfDg1>([](TfrmControleIatfDg1 *) { return int(mrCancel); });
    {
        // The helper is scoped to this one click. postado confirms that a second press really was
        // delivered during the opening; without it the test could pass without ever trying.
        const ToqueDuranteProgresso toque(frm->btnDg1);
        frm->btnDg1->click();
        QVERIFY(toque.postado);
    }
    // Delivers anything still queued after the opening, so a late second press would appear in
    // modal.shown.
    QCoreApplication::processEvents();
    // One date window, one opening on one date, one work form.
    QCOMPARE(modal.shown, QStringList({"TfrmAberturaDg", "TfrmControleIatfDg1"}));
    QVERIFY(modal.unexpected.isEmpty());
    QVERIFY(dialogs.shown.isEmpty());
    // Animal -5 was already in DG1 on 2025-04-02. Finding only 2025-06-01 afterwards shows that
    // the opening moved the existing row to the chosen date and happened once.
    QCOMPARE(db->rows(QStringLiteral("SELECT DISTINCT data_dg FROM tb_dg1 WHERE id_lote = 502")),
             QStringList{"2025-06-01"});
}

// One run where the opening succeeds and one where its last step fails.
void TestOperacoesLotesIatf::dgAbreARodadaNaDataEscolhida_data()
{
    QTest::addColumn<bool>("falha");
    QTest::newRow("opened") << false;
    QTest::newRow("opening fails") << true;
}

// Lot 501: DG1 holds animal -4, DG2 already animal -6. Confirming the date copies
// -4 and moves the round to it; a failed opening shows its message and changes nothing.
void TestOperacoesLotesIatf::dgAbreARodadaNaDataEscolhida()
{
    QFETCH(bool, falha);
    // The temporary trigger aborts any change of data_dg in tb_dg2 with the message 'disco cheio'.
    if (falha)
        // The last step of the opening (DG2 is queued already): animal -4 was copied by then.
        QVERIFY(QSqlQuery(db->db()).exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE OF data_dg ON tb_dg2 "
                                                        "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")));
    auto frm = abrir(501);
    DialogScript dialogs;
    ModalScript modal;
    // Chooses 2025-06-01 and technician 4, then presses Gravar.
    modal.on<TfrmAberturaDg>([](TfrmAberturaDg *f) {
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(2025, 6, 1));
        f->cbTecnicos->SetKeyValue(4);
        f->btnGravar->click();
        return int(mrNone);
    });
    // The work form of the round, on the opened round with the chosen date and technician.
    QStringList contadores;
    modal.on<TfrmControleIatfDg2>([&](TfrmControleIatfDg2 *f) {
        // QCOMPARE returns from the function it sits in when it fails, and the handler must return
        // an int, so the checks run in an immediately called void lambda. The counters and
        // mrCancel below still run after a failed check.
        [&] {
            QCOMPARE(f->parent(), frm.get());
            QCOMPARE(f->IdLote, 501);
            QCOMPARE(f->DataDg.ToDate(), QDate(2025, 6, 1));
            QCOMPARE(f->IdTecnico, 4);
            QCOMPARE(f->edNomeLote->text(), QStringLiteral("LOTE VACAS"));
        }();
        // Both labels are expected to read "002": animals -4 and -6 are in the round and neither
        // has a result yet.
        contadores = QStringList{f->lbQtdAnimais->text(), f->lbQtdSemDg->text()};
        return int(mrCancel);
    });
    frm->btnDg2->click();
    // A failed opening stops before the work form, so only the date window is shown.
    const QStringList esperadas = falha ? QStringList{"TfrmAberturaDg"}
                                        : QStringList{"TfrmAberturaDg", "TfrmControleIatfDg2"};
    QCOMPARE(modal.shown, esperadas);
    if (falha) {
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.last().text.contains(QStringLiteral("disco cheio")));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
        // One row with the old date 2025-05-20 means the copy of -4 was undone together with the
        // aborted update, so the opening behaves as one unit.
        QCOMPARE(db->count(QStringLiteral("tb_dg2"), QStringLiteral("id_lote = 501")), 1);
        QCOMPARE(db->count(QStringLiteral("tb_dg2"), QStringLiteral("data_dg = '2025-05-20'")), 1);
    } else {
        QVERIFY(dialogs.shown.isEmpty());
        // Two rows on the new date: -6 moved and -4 copied. The view's data_dg2 is cut to 10
        // characters, so any time part is ignored.
        QCOMPARE(db->count(QStringLiteral("tb_dg2"), QStringLiteral("id_lote = 501 AND data_dg = '2025-06-01'")), 2);
        QCOMPARE(db->scalar(QStringLiteral("SELECT data_dg2 FROM view_resumo_lotes_iatf WHERE id_lote = 501"))
                     .toString()
                     .left(10),
                 QStringLiteral("2025-06-01"));
        QCOMPARE(contadores, QStringList({"002", "002"}));
        // The window's own summary was read again after the work form closed.
        QCOMPARE(frm->tbResumoLote->FieldByName(QStringLiteral("data_dg2")).AsDateTime().ToDate(), QDate(2025, 6, 1));
    }
    // Either way lot 501 keeps a single queued upload, so opening DG2 adds none while DG2 is
    // already queued.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = 501")), 1);
}

// QTEST_MAIN creates the application and runs the private slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestOperacoesLotesIatf)
#include "tst_OperacoesLotesIatf.moc"
