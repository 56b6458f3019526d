#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "diagnosis/ControleDgAtivo.h"
#include "platform/DbGrid.h"
#include "platform/RadioGroup.h"
#include "platform/SqlDataSet.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "tetf/Tetf.h"
#include "tetf/diagnosis/ControleTetfDg.h"
#include "tetf/diagnosis/EdicaoDgTetf.h"
#include "tetf/diagnosis/LocalizarAnimaisDgTetf.h"
#include "tetf/rounds/LocalizarAnimaisFazendaTetf.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

bool ativar(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

QStringList coluna(SqlDataSet *ds, const char *campo)
{
    QStringList out;
    if (!ds->Active())
        return out;
    for (int r = 0; r < ds->RecordCount(); ++r)
        out << ds->FieldAt(r, QLatin1String(campo)).AsString();
    return out;
}

QStringList titulos(DbGrid *g)
{
    QStringList out;
    for (int c = 0; c < g->ColumnCount(); ++c)
        out << g->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

QStringList contadores(TfrmControleDg *frm)
{
    return {frm->lbQtdAnimais->text(), frm->lbQtdSemDg->text(), frm->lbQtdPrenhas->text(), frm->lbQtdVazias->text()};
}

TFields loteTetf(qint32 idLote)
{
    SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_tetf WHERE id_lote = :id"));
    lista.SetParam(QStringLiteral("id"), idLote);
    lista.Open();
    return lista.Fields();
}

} // namespace

// TETF lot 700 of the demo farm holds seven recipients in each diagnosis round, whose
// numbers carry the characters a LIKE pattern would read as wildcards: 112 and 120
// pregnant (PN, PA), 1_07 empty (VC), the others without a diagnosis (none, "SD", a
// code that is no diagnosis); 100 was diagnosed on another day. Lot 701 holds one
// more. Merged TETF lot 5 has members 702 and 704 in the generic diagnosis; lot 703
// belongs to merged lot 6.
class TestControleTetfDg : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;

    // As the operations window opens it.
    std::unique_ptr<TfrmControleDg> abrir(int rodada, qint32 idLote = 700)
    {
        auto frm = kAberturaRodadasTetf.criarDg(nullptr, rodada);
        frm->IdLote = idLote;
        frm->CarregarLote(loteTetf(idLote));
        frm->DataDg = TDateTime::EncodeDate(2025, 5, 20);
        frm->IdTecnico = 1;
        return frm;
    }

    std::unique_ptr<TfrmLocalizarAnimaisDgTetf> busca(int operacao, qint32 idLote)
    {
        auto frm = std::make_unique<TfrmLocalizarAnimaisDgTetf>();
        frm->Operacao = operacao;
        frm->IdLote = idLote;
        frm->IdTecnico = 1;
        return frm;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        db->exec(QStringLiteral(
            "INSERT INTO tb_lotes_mesclados_tetf(id, id_fazenda, id_estacao_monta, nome_lote) VALUES"
            "(5, 10, 1, 'MESCLA 5'), (6, 10, 1, 'MESCLA 6');"
            "INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, id_lote_mesclado) VALUES"
            "(700, 'TETF 700 - DG', 10, 1, NULL), (701, 'TETF 701', 10, 1, NULL), (702, 'TETF 702', 10, 1, 5),"
            "(703, 'TETF 703', 10, 1, 6), (704, 'TETF 704', 10, 1, 5);"
            "INSERT OR IGNORE INTO tb_dg_prenhez(id, nome_prenhez) VALUES('PA', 'R - Prenha Absorvendo'),"
            "('PN', 'P - Prenha Normal'), ('VC', 'C - Vazia Ciclando'), ('SD', '0 - Sem Diagnóstico');"));
        for (int n = 1; n <= 4; ++n)
            db->exec(QStringLiteral(
                         "INSERT INTO tb_tedgN(id_animal, id_lote, numero_receptora, numero_chip, numero_sisbov, "
                         "id_raca, dg_prenhez, data_dg) VALUES"
                         "(-1, 700, '112', 'CHIP-A', 'SB1', 1, 'PN', '2025-05-20'),"
                         "(-2, 700, '120', 'CHIP-B', 'SB2', 1, 'PA', '2025-05-20'),"
                         "(-3, 700, '1_07', NULL, NULL, 2, 'VC', '2025-05-20'),"
                         "(-4, 700, '1X07', NULL, 'SB_9', 2, NULL, '2025-05-20'),"
                         "(-5, 700, 'O''07', NULL, NULL, 1, 'SD', '2025-05-20'),"
                         "(-6, 700, '10%', '98%1', NULL, 1, 'XX', '2025-05-20'),"
                         "(-7, 700, '100', '9811', 'SBX9', 1, NULL, '2025-05-18'),"
                         "(-8, 701, '0120', 'CHIP-C', NULL, 1, 'PN', '2025-05-20');")
                         .replace(QStringLiteral("tb_tedgN"), QStringLiteral("tb_tedg%1").arg(n)));
        db->exec(QStringLiteral("INSERT INTO tb_animais_dg_generico_tetf(id_animal, id_lote, numero_receptora, "
                                "numero_chip, data_dg, tipo_dg) VALUES"
                                "(-21, 704, '3120', 'G1', '2025-06-01', 'DG1'),"
                                "(-22, 702, '4120', 'G2', '2025-06-02', 'DG2'),"
                                "(-23, 703, '5120', 'G3', '2025-06-03', 'DG1'),"
                                "(-24, 702, '4999', 'G4', '2025-06-02', 'DG2');"));
        combos = std::make_unique<TdmCombos>();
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
    void linhaAbreOFormularioDaRodada_data();
    void linhaAbreOFormularioDaRodada();
    void abertoPeloBotaoDoLote();
    void busca_data();
    void busca();
    void trocarOTipoRefazABusca();
    void leitorSerialEEnterAbremAReceptora_data();
    void leitorSerialEEnterAbremAReceptora();
};

void TestControleTetfDg::rodadas_data()
{
    QTest::addColumn<int>("rodada");
    QTest::addColumn<QString>("classe");
    QTest::newRow("DG1") << 1 << "TfrmControleTetfDg1";
    QTest::newRow("DG2") << 2 << "TfrmControleTetfDg2";
    QTest::newRow("DG3") << 3 << "TfrmControleTetfDg3";
    QTest::newRow("DG4") << 4 << "TfrmControleTetfDg4";
}

// The named form of each round: caption, queries, the TETF columns (the previous
// diagnosis from DG2 on), the lot's header, the counters and the round's own
// recipients in number order; no order box and no animals without origin.
void TestControleTetfDg::rodadas()
{
    QFETCH(int, rodada);
    QFETCH(QString, classe);
    auto vazio = kAberturaRodadasTetf.criarDg(nullptr, rodada);
    QCOMPARE(contadores(vazio.get()), QStringList({"...", "...", "...", "..."}));

    auto frm = abrir(rodada);
    QCOMPARE(QString::fromLatin1(frm->metaObject()->className()), classe);
    QCOMPARE(frm->objectName(), QStringLiteral("frmControleTetfDg%1").arg(rodada));
    QCOMPARE(frm->windowTitle(), QStringLiteral("DG%1").arg(rodada));
    QCOMPARE(frm->tbListaAnimais->objectName(), QStringLiteral("tbListaAnimaisDg%1").arg(rodada));
    QCOMPARE(frm->tbResumo->objectName(), QStringLiteral("tbResumoDg%1").arg(rodada));
    QStringList colunas{"Nº Receptora", "Data DG",      "DG Prenhez", "Dias Transf", "Ult Transf",
                        "Orig Prenhez", "Dias Gest",    "Prev Parto", "Observação"};
    if (rodada > 1) {
        colunas.insert(1, QStringLiteral("DG Ant"));
        colunas[8] = QStringLiteral("Prev. Parto");
    }
    QCOMPARE(titulos(frm->GridAnimais), colunas);
    QCOMPARE(frm->GridAnimais->Column(int(colunas.size()) - 1).Width, rodada > 1 ? 300 : 365);
    QCOMPARE(frm->edIdLote->text(), QStringLiteral("700"));
    QCOMPARE(frm->edNomeLote->text(), QStringLiteral("TETF 700 - DG"));
    QCOMPARE(frm->edNomeFazenda->text(), QStringLiteral("FAZENDA BOA VISTA"));
    QCOMPARE(contadores(frm.get()), QStringList({"007", "004", "002", "001"}));
    QCOMPARE(coluna(frm->tbListaAnimais, "numero_receptora"),
             QStringList({"10%", "100", "112", "120", "1X07", "1_07", "O'07"}));
    QVERIFY(!frm->cbSequencia && !frm->btnAnimaisSemOrigem);
    QVERIFY(!frm->findChild<QWidget *>(QStringLiteral("btnAnimaisSemOrigem")));

    // A lot with nothing in the round shows zeros.
    auto outro = abrir(rodada, -1);
    QCOMPARE(contadores(outro.get()), QStringList({"000", "000", "000", "000"}));
}

void TestControleTetfDg::teclasDeFuncao_data()
{
    QTest::addColumn<int>("rodada");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("janela");
    QTest::newRow("F5 on the grid, DG1") << 1 << "GridAnimais" << int(Qt::Key_F5) << "TfrmLocalizarAnimaisDgTetf";
    QTest::newRow("F5 on a button, DG4") << 4 << "btnLocalizarAnimaisFazenda" << int(Qt::Key_F5)
                                         << "TfrmLocalizarAnimaisDgTetf";
    QTest::newRow("F7 on the grid, DG2") << 2 << "GridAnimais" << int(Qt::Key_F7)
                                         << "TfrmLocalizarAnimaisFazendaTetf";
    QTest::newRow("F7 on a button, DG3") << 3 << "btnLocalizarAnimal" << int(Qt::Key_F7)
                                         << "TfrmLocalizarAnimaisFazendaTetf";
    QTest::newRow("F9 is nothing here, DG2") << 2 << "GridAnimais" << int(Qt::Key_F9) << "";
}

// The keys work whatever has the focus; the search gets the round's code, the lot and
// the technician, the farm search the lot's farm and season. Esc leaves the form open.
void TestControleTetfDg::teclasDeFuncao()
{
    QFETCH(int, rodada);
    QFETCH(QString, foco);
    QFETCH(int, tecla);
    QFETCH(QString, janela);
    auto frm = abrir(rodada);
    frm->show();
    QVERIFY(ativar(frm.get()));
    frm->findChild<QWidget *>(foco)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), foco);

    ModalScript modal;
    modal.on<TfrmLocalizarAnimaisDgTetf>([&](TfrmLocalizarAnimaisDgTetf *f) {
        [&] {
            QCOMPARE(f->Operacao, 15 + rodada);
            QCOMPARE(f->IdLote, 700);
            QCOMPARE(f->IdTecnico, 1);
            QCOMPARE(f->tbBuscaAnimais->RecordCount(), 7);
        }();
        // Something saved meanwhile shows when the search returns.
        db->exec(QStringLiteral("UPDATE tb_tedg%1 SET dg_prenhez = 'PN' WHERE id_animal = -4").arg(rodada));
        return int(mrCancel);
    });
    modal.on<TfrmLocalizarAnimaisFazendaTetf>([&](TfrmLocalizarAnimaisFazendaTetf *f) {
        [&] {
            QCOMPARE(f->IdFazenda, DemoData::Fazenda);
            QCOMPARE(f->IdEstacaoMonta, DemoData::Estacao);
        }();
        return int(mrCancel);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla));
    QCOMPARE(modal.shown.join(QLatin1Char(',')), janela);
    QVERIFY(modal.unexpected.isEmpty());
    QCOMPARE(contadores(frm.get()), tecla == Qt::Key_F5 ? QStringList({"007", "003", "003", "001"})
                                                        : QStringList({"007", "004", "002", "001"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(frm->isVisible());
}

void TestControleTetfDg::linhaAbreOFormularioDaRodada_data()
{
    QTest::addColumn<int>("rodada");
    QTest::addColumn<bool>("porEnter");
    QTest::newRow("DG1 by Enter") << 1 << true;
    QTest::newRow("DG2 by double-click") << 2 << false;
    QTest::newRow("DG3 by double-click") << 3 << false;
    QTest::newRow("DG4 by Enter") << 4 << true;
}

// The round's entry form gets the row's recipient and date (100 was diagnosed on the
// 18th, the form's date is the 20th), the lot and the technician; while it is open a
// save refreshes the work form, which keeps its row number, and so does its return.
void TestControleTetfDg::linhaAbreOFormularioDaRodada()
{
    QFETCH(int, rodada);
    QFETCH(bool, porEnter);
    auto frm = abrir(rodada);
    frm->show();
    QVERIFY(ativar(frm.get()));
    QVERIFY(frm->tbListaAnimais->Locate(QStringLiteral("numero_receptora"), QStringLiteral("100")));
    const int linha = frm->tbListaAnimais->RecNo() - 1;
    ModalScript modal;
    const QString classe = QStringLiteral("TfrmEdicaoDg%1Tetf").arg(rodada);
    QStringList depoisDeGravar;
    modal.on(classe, [&](Form *f) {
        auto *e = static_cast<TfrmEdicaoDgTetf *>(f);
        [&] {
            QCOMPARE(e->Rodada().numero, rodada);
            QCOMPARE(e->IdAnimal, -7);
            QCOMPARE(e->DataDiagnostico.ToDate(), QDate(2025, 5, 18));
            QCOMPARE(e->IdLote, 700);
            QCOMPARE(e->IdTecnico, 1);
        }();
        db->exec(QStringLiteral("UPDATE tb_tedg%1 SET dg_prenhez = 'VC' WHERE id_animal = -7;").arg(rodada));
        ControleDgAtivo::Atualizar(15 + rodada);
        depoisDeGravar = contadores(frm.get());
        db->exec(QStringLiteral("UPDATE tb_tedg%1 SET dg_prenhez = 'PN' WHERE id_animal = -7;").arg(rodada));
        return int(mrCancel);
    });
    if (porEnter) {
        frm->GridAnimais->setFocus();
        QTest::keyClick(frm->GridAnimais, Qt::Key_Return);
    } else {
        DbGrid *g = frm->GridAnimais;
        const QRect r = g->visualRect(g->model()->index(linha, 1));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    QCOMPARE(modal.shown, QStringList{classe});
    QCOMPARE(depoisDeGravar, QStringList({"007", "003", "002", "002"}));
    QCOMPARE(contadores(frm.get()), QStringList({"007", "003", "003", "001"}));
    QCOMPARE(frm->tbListaAnimais->RecNo() - 1, linha);

    // A row without an animal id opens nothing.
    db->exec(QStringLiteral("UPDATE tb_tedg%1 SET id_animal = 0 WHERE id_animal = -7;").arg(rodada));
    frm->AtualizarGrade();
    QVERIFY(frm->tbListaAnimais->Locate(QStringLiteral("numero_receptora"), QStringLiteral("100")));
    frm->GridAnimaisDblClick();
    QCOMPARE(modal.shown, QStringList{classe});
}

// The TETF lot operations window's DG button reaches the work form through the TETF
// kind's opening row, with the lot, its row, the chosen date and technician.
void TestControleTetfDg::abertoPeloBotaoDoLote()
{
    ModalScript modal;
    QStringList visto;
    modal.on<TfrmControleTetfDg3>([&](TfrmControleTetfDg3 *f) {
        visto << QString::number(f->IdLote) << f->edNomeLote->text() << f->DataDiagnostico.ToDate().toString(Qt::ISODate)
              << QString::number(f->IdTecnico) << contadores(f).join(QLatin1Char(' '))
              << QString::number(f->parentWidget() != nullptr);
        return int(mrCancel);
    });
    QWidget dono;
    // As the operations window opens it.
    const auto frm = kAberturaRodadasTetf.criarDg(&dono, 3);
    frm->IdLote = 700;
    frm->CarregarLote(loteTetf(700));
    frm->DataDg = TDateTime::EncodeDate(2025, 5, 21);
    frm->IdTecnico = 4;
    frm->ShowModal();
    QCOMPARE(visto, (QStringList{"700", "TETF 700 - DG", "2025-05-21", "4", "007 004 002 001", "1"}));
}

void TestControleTetfDg::busca_data()
{
    QTest::addColumn<int>("operacao");
    QTest::addColumn<qint32>("lote");
    QTest::addColumn<int>("tipoBusca");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperados");
    QTest::newRow("DG1 number 12") << 16 << 700 << 0 << "12" << QStringList{"112", "120"};
    QTest::newRow("DG2 underscore is literal") << 17 << 700 << 0 << "1_0" << QStringList{"1_07"};
    QTest::newRow("DG3 percent is literal") << 18 << 700 << 0 << "0%" << QStringList{"10%"};
    QTest::newRow("DG4 apostrophe") << 19 << 700 << 0 << "O'0" << QStringList{"O'07"};
    QTest::newRow("DG1 chip, in chip order") << 16 << 700 << 1 << "CHIP" << QStringList{"112", "120"};
    QTest::newRow("DG4 chip percent") << 19 << 700 << 1 << "8%" << QStringList{"10%"};
    QTest::newRow("DG2 SISBOV underscore") << 17 << 700 << 2 << "B_" << QStringList{"1X07"};
    QTest::newRow("DG3 blanks around") << 18 << 700 << 0 << "  12 " << QStringList{"112", "120"};
    QTest::newRow("DG2 other lot") << 17 << 701 << 0 << "12" << QStringList{"0120"};
    QTest::newRow("generic: every member lot") << 23 << 5 << 0 << "120" << QStringList{"3120", "4120"};
    QTest::newRow("generic: other merged lot") << 23 << 6 << 0 << "120" << QStringList{"5120"};
}

// The window opens on every recipient of its round (of every member lot for the
// generic diagnosis); typed text matches literally anywhere in the chosen number,
// within the lot, in number order; clearing the box empties the list.
void TestControleTetfDg::busca()
{
    QFETCH(int, operacao);
    QFETCH(qint32, lote);
    QFETCH(int, tipoBusca);
    QFETCH(QString, texto);
    QFETCH(QStringList, esperados);
    auto frm = busca(operacao, lote);
    frm->show();
    const int todos = operacao == 23 ? (lote == 5 ? 3 : 1) : (lote == 700 ? 7 : 1);
    QCOMPARE(frm->tbBuscaAnimais->RecordCount(), todos);
    QCOMPARE(frm->rgTipoBusca->ItemIndex(), 0);
    frm->rgTipoBusca->setItemIndex(tipoBusca);
    DialogScript dialogs;
    QTest::keyClicks(frm->edBuscaAnimal, texto);
    QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join(QLatin1Char('|'))));
    QCOMPARE(coluna(frm->tbBuscaAnimais, "numero_receptora"), esperados);
    frm->edBuscaAnimal->clear();
    QVERIFY(!frm->tbBuscaAnimais->Active());
}

// With text in the box, another kind of search runs at once on its column; a search
// without hits opens nothing, whatever the settings say of animals without origin.
void TestControleTetfDg::trocarOTipoRefazABusca()
{
    auto frm = busca(17, 700);
    frm->show();
    QTest::keyClicks(frm->edBuscaAnimal, QStringLiteral("9"));
    QCOMPARE(coluna(frm->tbBuscaAnimais, "numero_receptora"), QStringList{});
    frm->rgTipoBusca->setItemIndex(1);
    QCOMPARE(coluna(frm->tbBuscaAnimais, "numero_receptora"), (QStringList{"10%", "100"}));
    frm->rgTipoBusca->setItemIndex(2);
    QCOMPARE(coluna(frm->tbBuscaAnimais, "numero_receptora"), (QStringList{"100", "1X07"}));
    ModalScript modal;
    frm->edBuscaAnimal->setText(QStringLiteral("nada"));
    frm->btnOpenDiagnostico->click();
    QVERIFY(modal.shown.isEmpty());
    QCOMPARE(frm->edBuscaAnimal->text(), QStringLiteral("nada"));
}

void TestControleTetfDg::leitorSerialEEnterAbremAReceptora_data()
{
    QTest::addColumn<int>("operacao");
    QTest::addColumn<qint32>("lote");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<qint32>("animal");
    QTest::addColumn<qint32>("loteDoFormulario");
    QTest::addColumn<QString>("data");
    QTest::newRow("DG1") << 16 << 700 << "CHIP-B" << "TfrmEdicaoDg1Tetf" << -2 << 700 << "2025-05-20";
    QTest::newRow("DG2") << 17 << 700 << "CHIP-B" << "TfrmEdicaoDg2Tetf" << -2 << 700 << "2025-05-20";
    QTest::newRow("DG3") << 18 << 700 << "9811" << "TfrmEdicaoDg3Tetf" << -7 << 700 << "2025-05-18";
    QTest::newRow("DG4") << 19 << 701 << "CHIP-C" << "TfrmEdicaoDg4Tetf" << -8 << 701 << "2025-05-20";
    // The search runs over the merged lot; the form gets the recipient's member lot.
    QTest::newRow("generic") << 23 << 5 << "G2" << "TfrmEdicaoDgGenericoTetf" << -22 << 702 << "2025-06-02";
}

// A connected serial reader: the window opens on "Nº Chip" with an empty list, a chip
// read lists its recipient, Enter moves to the open button and a second Enter opens the
// entry form of the code with the row's recipient and date; then the box is empty,
// focused and still bound to the reader, and the list closed.
void TestControleTetfDg::leitorSerialEEnterAbremAReceptora()
{
    QFETCH(int, operacao);
    QFETCH(qint32, lote);
    QFETCH(QString, chip);
    QFETCH(QString, classe);
    QFETCH(qint32, animal);
    QFETCH(qint32, loteDoFormulario);
    QFETCH(QString, data);
    TLeitorBastao *leitor = TLeitorBastao::GetInstance();
    leitor->TipoLeitor = tpSerial;
    leitor->Conectado = true;
    // The entry form loads its recipient (no record class of the generic diagnosis here).
    DialogScript dialogs;
    {
        auto frm = busca(operacao, lote);
        frm->show();
        QVERIFY(ativar(frm.get()));
        QCOMPARE(frm->rgTipoBusca->ItemIndex(), 1);
        QVERIFY(!frm->tbBuscaAnimais->Active());
        QCOMPARE(leitor->Target(), frm->edBuscaAnimal);
        QTRY_COMPARE(QApplication::focusWidget(), frm->edBuscaAnimal);

        leitor->SerialRxData(QStringLiteral(" %1 \r").arg(chip));
        QCOMPARE(coluna(frm->tbBuscaAnimais, "numero_chip"), QStringList{chip});
        QTest::keyClick(frm->edBuscaAnimal, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), frm->btnOpenDiagnostico);
        ModalScript modal;
        modal.on(classe, [&](Form *f) {
            auto *e = static_cast<TfrmEdicaoDgTetf *>(f);
            [&] {
                QCOMPARE(e->IdAnimal, animal);
                QCOMPARE(e->IdLote, loteDoFormulario);
                QCOMPARE(e->DataDiagnostico.ToDate().toString(Qt::ISODate), data);
                QCOMPARE(e->IdTecnico, 1);
            }();
            return int(mrCancel);
        });
        QTest::keyClick(frm->btnOpenDiagnostico, Qt::Key_Return);
        QCOMPARE(modal.shown, QStringList{classe});
        QVERIFY(frm->edBuscaAnimal->text().isEmpty());
        QVERIFY(!frm->tbBuscaAnimais->Active());
        QCOMPARE(leitor->Target(), frm->edBuscaAnimal);
        QCOMPARE(QApplication::focusWidget(), frm->edBuscaAnimal);
        QCOMPARE(frm->rgTipoBusca->ItemIndex(), 1);
    }
    QCOMPARE(leitor->Target(), nullptr);
}

QTEST_MAIN(TestControleTetfDg)
#include "tst_ControleTetfDg.moc"
