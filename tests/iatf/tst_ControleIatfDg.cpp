/*
 * Tests the five round forms, DG1 to DG5, of the IATF diagnosis control on lots 700 and 701 of the
 * demo farm. init builds a fresh database with those lots and the diagnosis names, and sets the
 * reader singleton to no reader; cleanup frees everything in reverse order. preencher writes the
 * fixture into the round's table, and abrir loads lot 700 (or another lot) from the summary view
 * into the round's form with a fixed date and technician. The tests check the headers, counters,
 * row order and sort modes, the function keys that open the search windows, refreshing through the
 * ControleDgAtivo hook, and opening a row's diagnosis form.
 */
#include "core/DataModuleCombos.h"
#include "core/DataModuleUtils.h"
#include "core/LeitorBastao.h"
#include "diagnosis/ControleDgAtivo.h"
#include "iatf/diagnosis/ControleIatfDg.h"
#include "iatf/diagnosis/EdicaoDgIatf.h"
#include "iatf/diagnosis/ListaAnimaisSemOrigemIatf.h"
#include "iatf/diagnosis/LocalizarAnimaisDgIatf.h"
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"
#include "platform/DbGrid.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Round 5 and every value outside 1 to 4 get the DG5 form.
std::unique_ptr<TfrmControleDg> criar(int rodada)
{
    switch (rodada) {
    case 1:
        return std::make_unique<TfrmControleIatfDg1>();
    case 2:
        return std::make_unique<TfrmControleIatfDg2>();
    case 3:
        return std::make_unique<TfrmControleIatfDg3>();
    case 4:
        return std::make_unique<TfrmControleIatfDg4>();
    default:
        return std::make_unique<TfrmControleIatfDg5>();
    }
}

// The button shows the program's own picture, drawn at its size.
bool figura(QAbstractButton *b, int imagem, int largura = 20)
{
    // The button matches only if both its icon size and the icon's pixels at that size equal the
    // program's picture.
    const QSize tamanho(largura, largura);
    return b->iconSize() == tamanho
           && b->icon().pixmap(tamanho).toImage() == dmUtils->imgButtons->Icon(imagem).pixmap(tamanho).toImage();
}

bool ativar(QWidget *w)
{
    // The window must be active for key clicks to reach the focused widget; the function returns
    // whether activation happened within QTest's wait.
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

} // namespace

// Lot 700 of the demo farm has 7 animals in the round: 0101 pregnant (PN), 0103
// pregnant (PA), 0102 empty (VC), the other four without a diagnosis (none, "SD" or a
// code that is no diagnosis). 0104 was diagnosed on another day than the rest.
// Lot 701 has one animal in the same round, which lot 700 never shows.
class TestControleIatfDg : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // combos is created after db in init and reset before it in cleanup.
    std::unique_ptr<TdmCombos> combos;

    void preencher(int rodada)
    {
        // The round chooses the table: round 3 writes into tb_dg3.
        const QString t = QStringLiteral("tb_dg%1").arg(rodada);
        // Animals -11 to -17 belong to lot 700 and -18 to lot 701; 0104 alone carries the 18th.
        db->exec(QStringLiteral(
                     "INSERT INTO %1(id_animal, id_lote, numero_animal, dg_prenhez, data_dg, obs) VALUES"
                     "(-11, 700, '0105', NULL, '2025-05-20', NULL), (-12, 700, '0101', 'PN', '2025-05-20', 'ok'),"
                     "(-13, 700, '0103', 'PA', '2025-05-20', NULL), (-14, 700, '0102', 'VC', '2025-05-20', NULL),"
                     "(-15, 700, '0107', 'SD', '2025-05-20', NULL), (-16, 700, '0104', NULL, '2025-05-18', NULL),"
                     "(-17, 700, '0106', 'XX', '2025-05-20', NULL), (-18, 701, '0101', 'PN', '2025-05-20', NULL);")
                     .arg(t));
    }

    std::unique_ptr<TfrmControleDg> abrir(int rodada, qint32 idLote = 700)
    {
        // abrir(rodada, -2) reads a lot that has no rows in the round, which gives the zero
        // counters.
        SqlDataSet resumo(QStringLiteral("SELECT * FROM view_resumo_lotes_iatf WHERE id_lote = :id"));
        resumo.SetParam(QStringLiteral("id"), idLote);
        resumo.Open();
        auto frm = criar(rodada);
        frm->IdLote = idLote;
        frm->CarregarLote(resumo.Fields());
        // The form's date is 20 May 2025, the day of every fixture row except 0104.
        frm->DataDg = TDateTime::EncodeDate(2025, 5, 20);
        frm->IdTecnico = 1;
        return frm;
    }

    static QStringList numeros(TfrmControleDg *frm)
    {
        QStringList out;
        for (int r = 0; r < frm->tbListaAnimais->RecordCount(); ++r)
            out << frm->tbListaAnimais->FieldAt(r, QStringLiteral("numero_animal")).AsString();
        return out;
    }

    static QStringList contadores(TfrmControleDg *frm)
    {
        // The order is animals, without a diagnosis, pregnant, empty.
        return {frm->lbQtdAnimais->text(), frm->lbQtdSemDg->text(), frm->lbQtdPrenhas->text(),
                frm->lbQtdVazias->text()};
    }

    static QStringList titulos(DbGrid *g)
    {
        QStringList out;
        // The headers are read from the grid's model, so they are the titles the grid actually
        // shows.
        for (int c = 0; c < g->ColumnCount(); ++c)
            out << g->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        db->exec(QStringLiteral(
            "INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES"
            "(700, 'LOTE 700 - DG', 10, 1), (701, 'LOTE 701', 10, 1);"
            "INSERT INTO tb_dg_prenhez(id, nome_prenhez) VALUES('PA', 'PA - Prenha Antecipada'),"
            "('PN', 'PN - Prenha Normal'), ('VC', 'VC - Vazia Ciclando'), ('SD', 'SD - Sem Diagnóstico');"));
        combos = std::make_unique<TdmCombos>();
        // The reader singleton starts each test with no reader type and not connected; cleanup
        // frees the instance.
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        TLeitorBastao::GetInstance()->Conectado = false;
    }
    void cleanup()
    {
        TLeitorBastao::FreeInstance();
        combos.reset();
        db.reset();
    }

    void rodadas_data();
    void rodadas();
    void teclasDeFuncao_data();
    void teclasDeFuncao();
    void atualizadaPeloFormularioDeDiagnostico();
    void linhaAbreODiagnosticoComSuaData_data();
    void linhaAbreODiagnosticoComSuaData();
};

void TestControleIatfDg::rodadas_data()
{
    QTest::addColumn<int>("rodada");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QStringList>("colunas");
    // DG1 lacks the "DG Ant" column and writes "Prev Parto" without the period that later rounds
    // use.
    const QStringList dg1{"Nº Animal", "Data DG",   "DG Prenhez", "Dias Ins",  "Ult Ins",
                          "Orig Prenhez", "Dias Gest", "Prev Parto", "Observação"};
    const QStringList dgN{"Nº Animal", "DG Ant",    "Data DG",     "DG Prenhez", "Dias Ins",
                          "Ult Ins",   "Orig Prenhez", "Dias Gest", "Prev. Parto", "Observação"};
    QTest::newRow("DG1") << 1 << "DG1" << dg1;
    QTest::newRow("DG2") << 2 << "DG2" << dgN;
    QTest::newRow("DG3") << 3 << "DG3" << dgN;
    QTest::newRow("DG4") << 4 << "DG4" << dgN;
    QTest::newRow("DG5") << 5 << "DG5" << dgN;
}

// Header, counters, the round's own rows in number order, and the two orders.
void TestControleIatfDg::rodadas()
{
    QFETCH(int, rodada);
    QFETCH(QString, legenda);
    QFETCH(QStringList, colunas);
    preencher(rodada);
    TdmUtils utils;
    auto vazio = criar(rodada);
    // Before any lot is loaded, each counter shows "...".
    QCOMPARE(contadores(vazio.get()), QStringList({"...", "...", "...", "..."}));
    // Both searches carry the search picture; the search window opens a row with its own.
    QVERIFY(figura(vazio->btnLocalizarAnimal, Imagens::Localizar));
    QVERIFY(figura(vazio->btnLocalizarAnimaisFazenda, Imagens::Localizar));
    TfrmLocalizarAnimaisDgIatf busca;
    QVERIFY(figura(busca.btnOpenDiagnostico, Imagens::Avancar));

    auto frm = abrir(rodada);
    QCOMPARE(frm->windowTitle(), legenda);
    QCOMPARE(frm->tbListaAnimais->objectName(), QStringLiteral("tbListaAnimaisDg%1").arg(rodada));
    QCOMPARE(titulos(frm->GridAnimais), colunas);
    QCOMPARE(frm->edIdLote->text(), QStringLiteral("700"));
    QCOMPARE(frm->edNomeLote->text(), QStringLiteral("LOTE 700 - DG"));
    QCOMPARE(frm->edNomeFazenda->text(), QStringLiteral("FAZENDA BOA VISTA"));
    // Lot 701's row is left out. 0105 (NULL), 0104 (NULL), 0107 (SD) and 0106 (XX) have no
    // diagnosis, giving 4; PN and PA give 2 pregnant; VC gives 1 empty. Each count is zero-padded
    // to three digits.
    QCOMPARE(contadores(frm.get()), QStringList({"007", "004", "002", "001"}));
    QCOMPARE(numeros(frm.get()), QStringList({"0101", "0102", "0103", "0104", "0105", "0106", "0107"}));

    // By diagnosis name, then animal id: the animals without a name first.
    frm->show();
    frm->cbSequencia->setFocus();
    frm->cbSequencia->setCurrentIndex(1);
    Q_EMIT frm->cbSequencia->activated(1);
    // The rows without a diagnosis name come first, sorted by ascending id (-17, -16, -11). PA,
    // PN, SD and VC follow by name.
    QCOMPARE(numeros(frm.get()), QStringList({"0106", "0104", "0105", "0103", "0101", "0107", "0102"}));
    // After the sort is chosen, the combo does not keep the focus.
    QVERIFY(frm->focusWidget() != frm->cbSequencia || !frm->cbSequencia->hasFocus());
    frm->cbSequencia->setCurrentIndex(0);
    Q_EMIT frm->cbSequencia->activated(0);
    QCOMPARE(numeros(frm.get()), QStringList({"0101", "0102", "0103", "0104", "0105", "0106", "0107"}));

    // A lot with nothing in the round shows zeros.
    auto outro = abrir(rodada, -2);
    QCOMPARE(contadores(outro.get()), QStringList({"000", "000", "000", "000"}));
}

void TestControleIatfDg::teclasDeFuncao_data()
{
    QTest::addColumn<int>("rodada");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("janela");
    // F5 opens the lot search, F7 the farm search and F9 the list of animals without origin, each
    // from a different focused widget.
    QTest::newRow("F5 on the grid, DG1") << 1 << "GridAnimais" << int(Qt::Key_F5) << "TfrmLocalizarAnimaisDgIatf";
    QTest::newRow("F5 on a button, DG3") << 3 << "btnAnimaisSemOrigem" << int(Qt::Key_F5)
                                         << "TfrmLocalizarAnimaisDgIatf";
    QTest::newRow("F5 on the order, DG5") << 5 << "cbSequencia" << int(Qt::Key_F5) << "TfrmLocalizarAnimaisDgIatf";
    QTest::newRow("F7 on the grid, DG2") << 2 << "GridAnimais" << int(Qt::Key_F7)
                                         << "TfrmLocalizarAnimaisFazendaIatf";
    QTest::newRow("F7 on the order, DG4") << 4 << "cbSequencia" << int(Qt::Key_F7)
                                          << "TfrmLocalizarAnimaisFazendaIatf";
    QTest::newRow("F9 on the grid, DG1") << 1 << "GridAnimais" << int(Qt::Key_F9) << "TfrmListaAnimaisSemOrigemIatf";
    QTest::newRow("F9 on a button, DG5") << 5 << "btnLocalizarAnimal" << int(Qt::Key_F9)
                                         << "TfrmListaAnimaisSemOrigemIatf";
}

// The keys work whatever has the focus; the search gets the form's date, technician
// and inventory switch, the farm search the lot's farm and season.
void TestControleIatfDg::teclasDeFuncao()
{
    QFETCH(int, rodada);
    QFETCH(QString, foco);
    QFETCH(int, tecla);
    QFETCH(QString, janela);
    preencher(rodada);
    {
        // The inner block closes the ini file before the form is opened; InventarioDg=1 is what
        // the search handler expects to receive.
        QFile ini(QDir(db->home()).filePath(QStringLiteral("morvanta.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[INVENTARIOS]\r\nInventarioDg=1\r\n");
    }
    auto frm = abrir(rodada);
    frm->show();
    QVERIFY(ativar(frm.get()));
    frm->findChild<QWidget *>(foco)->setFocus();
    // The focus change is asynchronous, so QTRY polls until the chosen widget holds it.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), foco);

    ModalScript modal;
    modal.on<TfrmLocalizarAnimaisDgIatf>([&](TfrmLocalizarAnimaisDgIatf *f) {
        // QCOMPARE returns from the function it sits in. The inner lambda keeps a failure from
        // skipping the return of mrCancel that closes the window.
        [&] {
            // The expected TipoDg is the round plus six: round 1 gives 7 and round 5 gives 11.
            QCOMPARE(f->TipoDg, 6 + rodada);
            QCOMPARE(f->IdLote, 700);
            QCOMPARE(f->DataDg.ToDate(), QDate(2025, 5, 20));
            QCOMPARE(f->IdTecnico, 1);
            QCOMPARE(f->InventarioDg, 1);
            // The search lists only lot 700's 7 rows.
            QCOMPARE(f->tbBuscaAnimais->RecordCount(), 7);
        }();
        return int(mrCancel);
    });
    modal.on<TfrmLocalizarAnimaisFazendaIatf>([&](TfrmLocalizarAnimaisFazendaIatf *f) {
        [&] {
            QCOMPARE(f->IdFazenda, DemoData::Fazenda);
            QCOMPARE(f->IdEstacaoMonta, DemoData::Estacao);
        }();
        return int(mrCancel);
    });
    modal.on<TfrmListaAnimaisSemOrigemIatf>([&](TfrmListaAnimaisSemOrigemIatf *f) {
        [&] {
            QCOMPARE(f->IdLote, 700);
            QCOMPARE(f->TipoDg, 6 + rodada);
            QCOMPARE(f->DataDg.ToDate(), QDate(2025, 5, 20));
            QCOMPARE(f->edNomeLote->text(), QStringLiteral("LOTE 700 - DG"));
        }();
        return int(mrCancel);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla));
    // Exactly one window must open, and it must be of the row's class.
    QCOMPARE(modal.shown.join(QLatin1Char(',')), janela);
    QVERIFY(modal.unexpected.isEmpty());
    QVERIFY(frm->isVisible());
    // Esc does not close the work form.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(frm->isVisible());
}

// A diagnosis saved elsewhere reaches the shown form through the shared hook: the
// grid stays on its row number, the counters follow. Once closed, nothing is refreshed.
void TestControleIatfDg::atualizadaPeloFormularioDeDiagnostico()
{
    // This round's TipoDg value is 8 (2 + 6), the number the hook is called with below.
    preencher(2);
    auto frm = abrir(2);
    ModalScript modal;
    bool verificado = false;
    modal.on<TfrmControleIatfDg2>([&](TfrmControleIatfDg2 *f) {
        [&] {
            // The cursor moves to row 5 before the data changes, so the test can check that the
            // refresh keeps it there.
            f->tbListaAnimais->SetRecNo(5);
            db->exec(QStringLiteral("UPDATE tb_dg2 SET dg_prenhez = 'PN' WHERE id_animal = -11;"
                                    "INSERT INTO tb_dg2(id_animal, id_lote, numero_animal) VALUES(-19, 700, '0001');"));
            ControleDgAtivo::Atualizar(7); // another round: nothing
            QCOMPARE(contadores(f), QStringList({"007", "004", "002", "001"}));
            // 0105 becomes PN, which makes 3 pregnant; the new animal 0001 has no diagnosis, so 4
            // remain without one and the animal count reaches 8.
            ControleDgAtivo::Atualizar(8);
            QCOMPARE(contadores(f), QStringList({"008", "004", "003", "001"}));
            QCOMPARE(f->tbListaAnimais->RecNo(), 5);
            QCOMPARE(f->tbListaAnimais->RecordCount(), 8);
            verificado = true;
        }();
        return int(mrCancel);
    });
    // The handler runs while this form is shown modally, which is when it is registered with the
    // hook.
    frm->ShowModal();
    QVERIFY(verificado);
    // Closing the form deactivates its list.
    QVERIFY(!frm->tbListaAnimais->Active());
    // Closing took the form off the hook: with its lists open again, a save
    // elsewhere still refreshes nothing.
    frm->tbListaAnimais->Open();
    frm->tbResumo->Open();
    // Deleting 0001 would bring the count back to 7, so the 8 still shown proves that no refresh
    // happened.
    db->exec(QStringLiteral("DELETE FROM tb_dg2 WHERE id_animal = -19;"));
    ControleDgAtivo::Atualizar(8);
    QCOMPARE(frm->tbListaAnimais->RecordCount(), 8);
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("008"));
}

void TestControleIatfDg::linhaAbreODiagnosticoComSuaData_data()
{
    QTest::addColumn<int>("rodada");
    QTest::addColumn<bool>("porEnter");
    QTest::newRow("DG1 by Enter") << 1 << true;
    QTest::newRow("DG2 by double-click") << 2 << false;
    QTest::newRow("DG3 by Enter") << 3 << true;
    QTest::newRow("DG4 by double-click") << 4 << false;
    QTest::newRow("DG5 by Enter") << 5 << true;
}

// The round's diagnosis form gets the row's animal and date (0104 was diagnosed on
// the 18th, the form's date is the 20th); the grid is read again when it closes.
void TestControleIatfDg::linhaAbreODiagnosticoComSuaData()
{
    QFETCH(int, rodada);
    QFETCH(bool, porEnter);
    preencher(rodada);
    auto frm = abrir(rodada);
    // This test sets the inventory switch directly on the form instead of through the ini file.
    frm->Inventarios.InventarioDg = 1;
    frm->show();
    QVERIFY(ativar(frm.get()));
    QVERIFY(frm->tbListaAnimais->Locate(QStringLiteral("numero_animal"), QStringLiteral("0104")));
    // RecNo counts from 1, and linha is the grid's 0-based row.
    const int linha = frm->tbListaAnimais->RecNo() - 1;
    ModalScript modal;
    // The script knows windows by their own class: the named form of the round.
    const QString classe = QStringLiteral("TfrmEdicaoDg%1Iatf").arg(rodada);
    ModalScript::Action acao = [&](Form *f) {
        auto *e = static_cast<TfrmEdicaoDgIatf *>(f);
        [&] {
            QCOMPARE(e->Rodada().numero, rodada);
            QCOMPARE(e->IdAnimal, -16);
            // The edit form gets the row's own date, the 18th, not the form's 20th.
            QCOMPARE(e->DataDg.ToDate(), QDate(2025, 5, 18));
            QCOMPARE(e->IdLote, 700);
            QCOMPARE(e->IdTecnico, 1);
            QCOMPARE(e->InventarioDg, 1);
        }();
        // This stands in for a save. With 0104 now VC, the counters move to 3 without a diagnosis
        // and 2 empty once the grid is read again.
        db->exec(QStringLiteral("UPDATE tb_dg%1 SET dg_prenhez = 'VC' WHERE id_animal = -16;").arg(rodada));
        return int(mrCancel);
    };
    modal.on(classe, acao);
    if (porEnter) {
        frm->GridAnimais->setFocus();
        QTest::keyClick(frm->GridAnimais, Qt::Key_Return);
    } else {
        DbGrid *g = frm->GridAnimais;
        // The double-click lands in the centre of column 1 on 0104's row.
        const QRect r = g->visualRect(g->model()->index(linha, 1));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    QCOMPARE(modal.shown, QStringList{classe});
    QCOMPARE(contadores(frm.get()), QStringList({"007", "003", "002", "002"}));
    // After the re-read, the cursor is back on 0104's row.
    QCOMPARE(frm->tbListaAnimais->RecNo() - 1, linha);
}

QTEST_MAIN(TestControleIatfDg)
#include "tst_ControleIatfDg.moc"
