/*
 * Tests the operations window of a diagnosis-only lot: its header and summary grid, the order
 * rules of the DG1 to DG4 buttons, and what a DG button starts. A button opens TfrmAberturaDg for
 * the date, may copy DG1 animals into tb_ap_dg2, then shows the matching TfrmControleApenasDg
 * window. ModalScript answers each modal window, registrar logs the work windows into Chamadas,
 * and DialogScript captures message boxes. The clock is fixed at 2025-06-15 10:30, so a proposed
 * "today" is predictable.
 */
#include "core/DataModuleCombos.h"
#include "diagnosis/AberturaDg.h"
#include "dg_only/OperacoesLotesApenasDg.h"
#include "dg_only/ControleApenasDg.h"
#include "platform/Clock.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/Exceptions.h"
#include "support/DialogScript.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
const QString CR = QStringLiteral("\r");

// Reads the display text of every column of one grid row, as the user sees it.
QStringList linha(DbGrid *g, int row)
{
    QStringList out;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        out << g->model()->index(row, c).data().toString();
    return out;
}

// An empty TDateTime becomes a null QDate, so it compares equal to QDate().
QDate data(TDateTime d) { return d.IsEmpty() ? QDate() : d.ToDate(); }

// The work windows the operations window showed.
struct Chamadas
{
    // One entry per work window shown, in the order they were shown.
    QStringList controles; // "round|lot|lot name|date|owner is the window"
};
} // namespace

// Diagnosis-only lot -1 "DG REPASSE" of farm 10, season 1; each test gives it the
// animals it needs in tb_ap_dg1 .. tb_ap_dg4.
class TestOperacoesLotesApenasDg : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Created in init, so every test gets combos on its own fresh database.
    std::unique_ptr<TdmCombos> combos;

    // n animals in diagnosis `rodada` of lot -1, dated on day `rodada` of April.
    void animais(int rodada, int n)
    {
        // The %1 fills both the table name and the day; animais(2, 2) inserts animals -201 and
        // -202, numbered 201 and 202, into tb_ap_dg2 dated 2025-04-02.
        for (int i = 1; i <= n; ++i)
            db->exec(QStringLiteral("INSERT INTO tb_ap_dg%1(id_animal, id_lote, numero_animal, data_dg) "
                                    "VALUES(%2, -1, '%3', '2025-04-0%1')")
                         .arg(rodada)
                         .arg(-(rodada * 100 + i))
                         .arg(rodada * 100 + i));
    }

    std::unique_ptr<TfrmOperacoesLotesApenasDg> abrir()
    {
        // Loads lot -1's row from the list view and passes its fields to CarregarLote, as the lot
        // list would.
        SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_apenas_dg WHERE id_lote = :id"));
        lista.SetParam(QStringLiteral("id"), -1);
        lista.Open();
        auto frm = std::make_unique<TfrmOperacoesLotesApenasDg>();
        frm->IdLote = -1;
        frm->CarregarLote(lista.Fields());
        return frm;
    }

    // The real work windows of DG1..DG4, recorded with what they were given and closed.
    void registrar(ModalScript &modal, Chamadas &chamadas, TfrmOperacoesLotesApenasDg *janela)
    {
        // One handler per round, keyed by class name; each logs round, lot id, name, date and
        // whether this window is the parent (1 or 0), then cancels.
        for (int rodada = 1; rodada <= 4; ++rodada)
            modal.on(QStringLiteral("TfrmControleApenasDg%1").arg(rodada), [&chamadas, janela](Form *f) {
                auto *c = static_cast<TfrmControleApenasDg *>(f);
                chamadas.controles << QStringLiteral("%1|%2|%3|%4|%5")
                                          .arg(QString::number(c->Rodada().numero), QString::number(c->IdLote),
                                               c->edNomeLote->text(), data(c->DataDg).toString(Qt::ISODate),
                                               QString::number(c->parentWidget() == janela));
                return int(mrCancel);
            });
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(
            "INSERT INTO tb_fazendas(id, nome_fazenda) VALUES(10, 'FAZENDA BOA VISTA');"
            "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, 'ESTAÇÃO 2024/2025');"
            "INSERT INTO tb_lotes_apenas_dg(id, nome_lote, id_fazenda, id_estacao_monta, qtd_animais) "
            "VALUES(-1, 'DG REPASSE', 10, 1, 40);"));
        combos = std::make_unique<TdmCombos>();
        // "Today" is 2025-06-15 for every test.
        Clock::setFixed(QDateTime(QDate(2025, 6, 15), QTime(10, 30)));
    }
    void cleanup()
    {
        // Restores the real clock so it does not carry over past this suite.
        Clock::clearFixed();
        combos.reset();
        db.reset();
    }

    void cabecalhoEResumo();
    void regrasDosBotoes_data();
    void regrasDosBotoes();
    void dgAbreImportadorEFormulario_data();
    void dgAbreImportadorEFormulario();
    void falhaDoImportadorParaAntesDoFormulario();
    void cancelarADataNaoMudaNada();
};

void TestOperacoesLotesApenasDg::cabecalhoEResumo()
{
    animais(1, 2);
    auto frm = abrir();
    QCOMPARE(frm->windowTitle(), QStringLiteral("Selecionar Operações"));
    QCOMPARE(QStringList({frm->edIdLote->text(), frm->edNomeLote->text(), frm->edNomeFazenda->text(),
                          frm->edNomeEstacao->text()}),
             QStringList({"-1", "DG REPASSE", "FAZENDA BOA VISTA", "ESTAÇÃO 2024/2025"}));
    QCOMPARE(frm->GridResumoLotesIatf->model()->rowCount(), 1);
    // Date and count pairs for DG1 to DG4: DG1 has two animals on 1 April, and later rounds show
    // "-".
    QCOMPARE(linha(frm->GridResumoLotesIatf, 0), QStringList({"01/04/2025", "2", "-", "-", "-", "-", "-", "-"}));
}

void TestOperacoesLotesApenasDg::regrasDosBotoes_data()
{
    // Animals in DG1 .. DG4, the button pressed and its refusal (empty: allowed).
    QTest::addColumn<QList<int>>("qtd");
    QTest::addColumn<int>("rodada");
    QTest::addColumn<QString>("recusa");
    // A round opens only when the previous round has animals and the next one has none; an already
    // filled round can be opened again.
    QTest::newRow("DG1 of a new lot") << QList<int>{0, 0, 0, 0} << 1 << "";
    QTest::newRow("DG1 again while DG2 is empty") << QList<int>{3, 0, 0, 0} << 1 << "";
    QTest::newRow("DG1 after DG2") << QList<int>{3, 1, 0, 0} << 1 << "O Lote já possui DG2" + CR + "Acesso negado.";
    // DG3 has animals too, yet the missing DG1 is the rule reported.
    QTest::newRow("DG2 without DG1, DG3 present")
        << QList<int>{0, 0, 2, 0} << 2 << "O Lote ainda não possui o DG1." + CR + "Acesso negado.";
    QTest::newRow("DG2 after DG3") << QList<int>{2, 2, 1, 0} << 2 << "O Lote já possui DG3" + CR + "Acesso negado.";
    QTest::newRow("DG2 after DG1") << QList<int>{2, 0, 0, 0} << 2 << "";
    QTest::newRow("DG3 without DG2") << QList<int>{2, 0, 0, 0} << 3
                                     << "O Lote ainda não possui o DG2." + CR + "Acesso negado.";
    QTest::newRow("DG3 after DG4") << QList<int>{2, 2, 2, 1} << 3 << "O Lote já possui DG4" + CR + "Acesso negado.";
    QTest::newRow("DG3 after DG2") << QList<int>{2, 2, 0, 0} << 3 << "";
    QTest::newRow("DG4 without DG3") << QList<int>{2, 2, 0, 0} << 4
                                     << "O Lote ainda não possui o DG3." + CR + "Acesso negado.";
    // DG4 has no later round, so it reopens whenever DG3 has animals.
    QTest::newRow("DG4 reopened") << QList<int>{2, 2, 2, 2} << 4 << "";
}

void TestOperacoesLotesApenasDg::regrasDosBotoes()
{
    QFETCH(QList<int>, qtd);
    QFETCH(int, rodada);
    QFETCH(QString, recusa);
    for (int n = 1; n <= 4; ++n)
        animais(n, qtd[n - 1]);
    auto frm = abrir();
    Chamadas chamadas;
    DialogScript dialogs;
    ModalScript modal;
    QString titulo;
    QWidget *dono = nullptr;
    // Records the title and the parent, then cancels, so no work window follows.
    modal.on<TfrmAberturaDg>([&](TfrmAberturaDg *f) {
        titulo = f->windowTitle();
        dono = f->parentWidget();
        return int(mrCancel);
    });
    // Buttons are looked up by their object names btnDg1 to btnDg4.
    frm->findChild<QPushButton *>(QStringLiteral("btnDg%1").arg(rodada))->click();
    if (recusa.isEmpty()) {
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(modal.shown, QStringList{"TfrmAberturaDg"});
        QCOMPARE(titulo, QStringLiteral("Abertura do DG%1").arg(rodada));
        QCOMPARE(dono, frm.get());
    } else {
        // Only the first broken rule, alone, and nothing opened.
        QCOMPARE(dialogs.texts(), QStringList{recusa});
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
        QVERIFY(modal.shown.isEmpty());
    }
    // Neither a refusal nor a cancelled opening reaches a work window.
    QVERIFY(chamadas.controles.isEmpty());
}

void TestOperacoesLotesApenasDg::dgAbreImportadorEFormulario_data()
{
    QTest::addColumn<int>("rodada");
    QTest::addColumn<QDate>("proposta");
    QTest::addColumn<QStringList>("importados");
    // DG1 has a date: it is proposed; DG2 has none yet: today. DG1 copies nothing.
    QTest::newRow("DG1") << 1 << QDate(2025, 4, 1) << QStringList();
    // The two DG1 animals are copied with the chosen date; ordering by id_animal puts -102 first.
    QTest::newRow("DG2") << 2 << QDate(2025, 6, 15) << QStringList({"-102|2025-06-20", "-101|2025-06-20"});
}

void TestOperacoesLotesApenasDg::dgAbreImportadorEFormulario()
{
    QFETCH(int, rodada);
    QFETCH(QDate, proposta);
    QFETCH(QStringList, importados);
    animais(1, 2);
    auto frm = abrir();
    Chamadas chamadas;
    DialogScript dialogs;
    ModalScript modal;
    QDate proposto;
    // Records the proposed date, changes it to 20 June and confirms.
    modal.on<TfrmAberturaDg>([&](TfrmAberturaDg *f) {
        proposto = data(f->edDataDiagnostico->Date());
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(2025, 6, 20));
        return int(mrOk);
    });
    registrar(modal, chamadas, frm.get());
    if (rodada == 1)
        frm->btnDg1Click();
    else
        frm->btnDg2Click();
    QCOMPARE(proposto, proposta);
    QCOMPARE(db->rows(QStringLiteral("SELECT id_animal || '|' || data_dg FROM tb_ap_dg2 ORDER BY id_animal")),
             importados);
    // Exactly one work window, owned by the operations window, receives the chosen date.
    QCOMPARE(chamadas.controles,
             QStringList{QStringLiteral("%1|-1|DG REPASSE|2025-06-20|1").arg(rodada)});
    QVERIFY(dialogs.shown.isEmpty());
    // The summary is read again after the work form.
    if (rodada == 2)
        QCOMPARE(linha(frm->GridResumoLotesIatf, 0).mid(2, 2), QStringList({"20/06/2025", "2"}));
}

void TestOperacoesLotesApenasDg::falhaDoImportadorParaAntesDoFormulario()
{
    animais(1, 2);
    // The second animal's copy fails, as a full disk would.
    criarGatilho(*db, QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON tb_ap_dg2 "
                                     "WHEN NEW.id_animal = -102 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    auto frm = abrir();
    Chamadas chamadas;
    DialogScript dialogs;
    ModalScript modal;
    // Confirms the proposed date unchanged, so the copy into tb_ap_dg2 is attempted.
    modal.on<TfrmAberturaDg>([](TfrmAberturaDg *) { return int(mrOk); });
    registrar(modal, chamadas, frm.get());
    frm->btnDg2Click();
    // The trigger's refusal is shown once as an error.
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY2(dialogs.texts().first().contains(QStringLiteral("disco cheio")), qPrintable(dialogs.texts().first()));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QVERIFY(chamadas.controles.isEmpty());
    // The opening is one unit: nothing of it stays; the summary is not read again.
    QCOMPARE(db->count(QStringLiteral("tb_ap_dg2")), 0);
    // No upload record is left either.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_apenas_dg")), 0);
    // The DG2 date and count still show "-".
    QCOMPARE(linha(frm->GridResumoLotesIatf, 0).mid(2, 2), QStringList({"-", "-"}));
}

void TestOperacoesLotesApenasDg::cancelarADataNaoMudaNada()
{
    animais(1, 2);
    auto frm = abrir();
    Chamadas chamadas;
    DialogScript dialogs;
    ModalScript modal;
    // One cancelling answer is queued for each of the two openings.
    for (int i = 0; i < 2; ++i)
        modal.on<TfrmAberturaDg>([](TfrmAberturaDg *) { return int(mrCancel); });
    registrar(modal, chamadas, frm.get());
    frm->btnDg1Click();
    frm->btnDg2Click();
    // Both dialogs appeared, and each cancel stopped there.
    QCOMPARE(modal.shown.size(), 2);
    QVERIFY(chamadas.controles.isEmpty());
    QCOMPARE(db->count(QStringLiteral("tb_ap_dg2")), 0);
}

QTEST_MAIN(TestOperacoesLotesApenasDg)
#include "tst_OperacoesLotesApenasDg.moc"
