/*
 * Tests the generic pregnancy diagnosis control window of merged IATF lot 50. The window lists the
 * animals of every member lot and shows four counters. It opens the per-animal diagnosis form, the
 * search (F5) and the list without origin (F9). When closed, or on request, it writes the results
 * into each member lot's tb_dg1 or tb_dg2 plus tb_uploads_iatf. init gives every test a fresh
 * database, a fixed clock and new combo data sets, and cleanup undoes all three. ModalScript
 * answers each modal form by its type through a handler that returns the modal result.
 * DialogScript records message boxes and answers them in the order queued.
 */
#include "core/DataModuleCombos.h"
#include "iatf/diagnosis/ControleDgGenericoIatf.h"
#include "iatf/Iatf.h"
#include "iatf/diagnosis/EdicaoDgGenericoIatf.h"
#include "iatf/diagnosis/ListaAnimaisSemOrigemIatfMesclado.h"
#include "iatf/diagnosis/LocalizarAnimaisDgIatf.h"
#include "iatf/diagnosis/JanelaAlteracaoDadosAnimalDgIatf.h"
#include "platform/Clock.h"
#include "platform/DbGrid.h"
#include "platform/TextEdits.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// Merged lot 50 joins lot 700 "LOTE A" (animals 1..4: 1 and 2 pregnant, 3 empty,
// 4 not diagnosed) and the local lot -3 "LOTE A" (animals 5..7: 5 pregnant, 6 and 7
// not diagnosed; 7 in DG1 inseminated 2025-03-02, the rest in DG2).
class TestControleDgGenericoIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Recreated in init after the clock is fixed, and released in cleanup before the database.
    std::unique_ptr<TdmCombos> combos;

    // A trigger that makes the statements it names fail.
    void falhar(const QString &quando)
    {
        // Runs through a QSqlQuery of its own because the trigger body holds ';'. quando supplies
        // the timing and event, e.g. "BEFORE INSERT ON tb_uploads_iatf". A QVERIFY inside this
        // void helper only returns from the helper.
        QVERIFY(QSqlQuery(db->db()).exec(
            QStringLiteral("CREATE TRIGGER tr_falha %1 BEGIN SELECT RAISE(ABORT, 'falha de teste'); END").arg(quando)));
    }

    // Loads merged lot 50 from an empty TFields and sets technician 4 after loading. The window is
    // not shown here; callers show it when they need to.
    std::unique_ptr<TfrmControleDgGenericoIatf> abrir()
    {
        auto frm = std::make_unique<TfrmControleDgGenericoIatf>();
        frm->IdLoteMesclado = 50;
        TFields dados;
        frm->CarregarLote(dados);
        frm->IdTecnico = 4;
        return frm;
    }
    // Animals, without diagnosis, pregnant and empty, as the labels show them, three digits each.
    // "007 003 003 001" means seven animals (animal 9 belongs to lot 800, outside the merge),
    // three without diagnosis (4, 6 with SD, and 7), three pregnant (1, 2 and 5) and one empty
    // (3).
    QString contadores(TfrmControleDgGenericoIatf *f)
    {
        return QStringList({f->lbQtdAnimais->text(), f->lbQtdSemDg->text(), f->lbQtdPrenhas->text(),
                            f->lbQtdVazias->text()})
            .join(QLatin1Char(' '));
    }
    // Moves the grid's data set to the animal's row; returns false when that id is not listed.
    bool localizar(TfrmControleDgGenericoIatf *f, int idAnimal)
    {
        return f->tbListaAnimaisDgGenerico->Locate(QStringLiteral("id_animal"), idAnimal);
    }

private Q_SLOTS:
    // Lot 800 lies outside the merge, so its animal 9 must never appear in the window.
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(
            "INSERT INTO tb_lotes_mesclados_iatf(id, nome_lote) VALUES(50, 'MESCLADO');"
            "INSERT INTO tb_lotes_iatf(id, nome_lote, id_lote_mesclado) VALUES(700, 'LOTE A', 50), (-3, 'LOTE A', 50),"
            "(800, 'FORA', NULL);"
            "INSERT INTO tb_animais_dg_generico_iatf(id_animal, id_lote, numero_animal, tipo_dg, data_dg, dg_prenhez, "
            "dias_inseminacao, data_ultima_inseminacao, origem_animal) VALUES"
            "(1, 700, 'A1', 'DG2', '2025-04-11', 'PN', 40, '2025-03-02', 'IATF2'),"
            "(2, 700, 'A2', 'DG2', '2025-04-11', 'PG', 40, '2025-03-02', 'IATF2'),"
            "(3, 700, 'A3', 'DG2', '2025-04-11', 'VC', 40, '2025-03-02', 'IATF2'),"
            "(4, 700, 'A4', 'DG2', '2025-04-11', NULL, 40, '2025-03-02', 'IATF2'),"
            "(5, -3, 'B5', 'DG2', '2025-04-11', 'PA', 40, '2025-03-02', 'IATF2'),"
            "(6, -3, 'B6', 'DG2', '2025-04-11', 'SD', 40, '2025-03-02', 'IATF2'),"
            "(7, -3, 'B7', 'DG1', '2025-04-12', NULL, 41, '2025-03-02', 'IATF1'),"
            "(9, 800, 'F9', 'DG1', '2025-04-12', NULL, 41, '2025-03-02', 'IATF1');"));
        // A fixed clock lets data_hora_op be compared exactly.
        Clock::setFixed(QDateTime(QDate(2025, 4, 12), QTime(9, 15)));
        combos = std::make_unique<TdmCombos>();
    }
    void cleanup()
    {
        Clock::clearFixed();
        combos.reset();
        db.reset();
    }

    void mostraOsMembrosESomaOsContadores();
    void diagnosticoAbertoDaLinhaRecebeOLoteMembroEAtualizaALista_data();
    void diagnosticoAbertoDaLinhaRecebeOLoteMembroEAtualizaALista();
    void gravacaoRecusadaMostraOErroEFicaAberta();
    void buscaEListaSemOrigemRecebemOLoteMesclado();
    void buscaAbreODiagnosticoGenericoECorrecaoVaiAoGenerico();
    void fecharSempreAtualizaOsLotes();
    void escNaoFechaNemExporta();
    void atualizarRespondidoNaoNaoGravaNada();
    void falhaAoFecharMostraOErroEFecha();
    void operacoesDoLoteMescladoImportamEAbremOControle();
};

void TestControleDgGenericoIatf::mostraOsMembrosESomaOsContadores()
{
    auto frm = abrir();
    // Seven rows: the animals of both member lots, without lot 800's.
    QCOMPARE(frm->tbListaAnimaisDgGenerico->RecordCount(), 7);
    QCOMPARE(contadores(frm.get()), QStringLiteral("007 003 003 001"));
}

void TestControleDgGenericoIatf::diagnosticoAbertoDaLinhaRecebeOLoteMembroEAtualizaALista_data()
{
    QTest::addColumn<int>("idAnimal");
    QTest::addColumn<QString>("lote");
    QTest::newRow("lote baixado") << 4 << "700 - LOTE A";
    QTest::newRow("lote local") << 7 << "-3 - LOTE A";
}

// Opening the diagnosis from a row hands on the member lot (not 50) and that row's data_dg.
// Marking animal 4 or 7 pregnant moves one count from without-diagnosis to pregnant, turning "007
// 003 003 001" into "007 002 004 001".
void TestControleDgGenericoIatf::diagnosticoAbertoDaLinhaRecebeOLoteMembroEAtualizaALista()
{
    QFETCH(int, idAnimal);
    QFETCH(QString, lote);
    auto frm = abrir();
    frm->show();
    QVERIFY(localizar(frm.get(), idAnimal));
    DialogScript dialogs;
    ModalScript modal;
    QString recebido;
    QString contadoresAoGravar;
    QString caixaLote;
    modal.on<TfrmEdicaoDgGenericoIatf>([&](TfrmEdicaoDgGenericoIatf *f) {
        // Collects animal, member lot, diagnosis date and technician into one string so a single
        // comparison checks them all.
        recebido = QStringLiteral("%1|%2|%3|%4").arg(f->IdAnimal).arg(f->IdLote).arg(f->DataDg.ToDateTime().date().toString(Qt::ISODate)).arg(f->IdTecnico);
        caixaLote = f->edNomeLote->text();
        f->cbDiagnostico->setCurrentIndex(2); // "P - Prenha Normal"
        f->edDiasGestacao->setText(QStringLiteral("45"));
        f->btnGravarDiagnostico->click();
        // The work form was refreshed by the save, before this form closed.
        contadoresAoGravar = contadores(frm.get());
        return f->ModalResult();
    });
    frm->GridAnimaisDblClick();
    QCOMPARE(recebido, QStringLiteral("%1|%2|%3|4").arg(idAnimal).arg(idAnimal == 4 ? 700 : -3)
                           .arg(idAnimal == 4 ? QStringLiteral("2025-04-11") : QStringLiteral("2025-04-12")));
    QCOMPARE(caixaLote, lote);
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    QCOMPARE(contadoresAoGravar, QStringLiteral("007 002 004 001"));
    QSqlQuery q(db->db());
    q.exec(QStringLiteral("SELECT dg_prenhez, dias_gestacao, id_tecnico_us, data_hora_op FROM tb_animais_dg_generico_iatf "
                          "WHERE id_animal = %1").arg(idAnimal));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("PN"));
    // By diagnosis the typed days are ignored: the days since insemination count.
    QCOMPARE(q.value(1).toInt(), idAnimal == 4 ? 40 : 41);
    QCOMPARE(q.value(2).toInt(), 4);
    // The operation time comes from the fixed clock, not the wall clock.
    QCOMPARE(q.value(3).toString(), QStringLiteral("2025-04-12 09:15:00"));
    // One upload row names the animal's round and member lot, e.g. DG2:700 for animal 4.
    QCOMPARE(db->scalar(QStringLiteral("SELECT nome_operacao || ':' || id_lote FROM tb_uploads_iatf")).toString(),
             idAnimal == 4 ? QStringLiteral("DG2:700") : QStringLiteral("DG1:-3"));
}

// The edit form alone, without the control window: 300 days is refused, the form stays visible,
// animal 4 keeps no diagnosis, and no upload is written.
void TestControleDgGenericoIatf::gravacaoRecusadaMostraOErroEFicaAberta()
{
    TfrmEdicaoDgGenericoIatf frm;
    frm.IdAnimal = 4;
    frm.show();
    frm.edDiasGestacao->setText(QStringLiteral("300"));
    DialogScript dialogs;
    frm.btnGravarDiasGestacaoClick();
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Erro na alteração dos dados\r\r"
                                                         "* Gestação inválida. Verifique a data de cobertura.\r"
                                                         "* Gestação inválida. Verifique a data de cobertura.\r")});
    QVERIFY(frm.isVisible());
    QVERIFY(db->scalar(QStringLiteral("SELECT dg_prenhez FROM tb_animais_dg_generico_iatf WHERE id_animal = 4")).isNull());
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), 0);
}

// F5 and F9 hand on the merged lot with the generic round code; the search is
// followed by a refresh of the list.
void TestControleDgGenericoIatf::buscaEListaSemOrigemRecebemOLoteMesclado()
{
    auto frm = abrir();
    // The search receives the window's DataDg, not any row's date.
    frm->DataDg = TDateTime::FromDateTime(QDateTime(QDate(2025, 4, 11), QTime(8, 0)));
    frm->show();
    QStringList recebidos;
    ModalScript modal;
    modal.on<TfrmLocalizarAnimaisDgIatf>([&](TfrmLocalizarAnimaisDgIatf *f) {
        recebidos << QStringLiteral("busca|%1|%2|%3|%4").arg(f->IdLote).arg(f->TipoDg).arg(f->IdTecnico)
                         .arg(f->DataDg.ToDateTime().date().toString(Qt::ISODate));
        // Diagnosed meanwhile, as the diagnosis form opened from the search would.
        db->exec(QStringLiteral("UPDATE tb_animais_dg_generico_iatf SET dg_prenhez = 'VC' WHERE id_animal = 4;"));
        return int(mrCancel);
    });
    modal.on<TfrmListaAnimaisSemOrigemIatfMesclado>([&](TfrmListaAnimaisSemOrigemIatfMesclado *f) {
        recebidos << QStringLiteral("sem origem|%1|%2").arg(f->IdLote).arg(f->TipoDg);
        return int(mrCancel);
    });
    // F5 then F9, each opening one modal form in turn.
    QTest::keyClick(frm.get(), Qt::Key_F5);
    QTest::keyClick(frm.get(), Qt::Key_F9);
    QCOMPARE(recebidos, QStringList({"busca|50|22|4|2025-04-11", "sem origem|50|22"}));
    // Animal 4 is now empty, giving "007 002 003 002", which proves the list was refreshed after
    // the search closed.
    QCOMPARE(contadores(frm.get()), QStringLiteral("007 002 003 002"));
    // Any modal form without a handler would be listed here.
    QCOMPARE(modal.unexpected.join(QLatin1Char(',')), QString());
}

// The search opens the edit form itself for member lot -3, animal 6. F2 inside that form opens the
// correction window, which receives the round code 22.
void TestControleDgGenericoIatf::buscaAbreODiagnosticoGenericoECorrecaoVaiAoGenerico()
{
    TfrmLocalizarAnimaisDgIatf busca;
    busca.IdLote = 50;
    busca.TipoDg = 22;
    busca.IdTecnico = 4;
    ModalScript modal;
    QString recebido;
    int tipoCorrecao = 0;
    modal.on<TfrmEdicaoDgGenericoIatf>([&](TfrmEdicaoDgGenericoIatf *f) {
        recebido = QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(f->windowTitle(), QString::number(f->IdAnimal), QString::number(f->IdLote),
                            QString::number(f->IdTecnico), f->edNomeLote->text());
        QTest::keyClick(f, Qt::Key_F2);
        return int(mrCancel);
    });
    modal.on<TfrmAlteracaoDadosAnimalDgIatf>([&](TfrmAlteracaoDadosAnimalDgIatf *f) {
        tipoCorrecao = f->TipoDg;
        return int(mrCancel);
    });
    busca.AbrirDgGenerico(-3, 6, TDateTime::FromDateTime(QDateTime(QDate(2025, 4, 11), QTime())));
    // The lot box names the member lot by id and name, "-3 - LOTE A".
    QCOMPARE(recebido, QStringLiteral("Dados do Animal - DG Genérico|6|-3|4|-3 - LOTE A"));
    QCOMPARE(tipoCorrecao, 22);
    QCOMPARE(modal.unexpected.join(QLatin1Char(',')), QString());
}

// Closing shows the warning, then writes every listed animal: six DG2 rows (animals 1 to 6) and
// one DG1 row (animal 7). It also writes three upload rows, one per pair of member lot and round:
// 700 DG2, -3 DG2 and -3 DG1.
void TestControleDgGenericoIatf::fecharSempreAtualizaOsLotes()
{
    auto frm = abrir();
    DialogScript dialogs;
    frm->show();
    frm->done(0);
    QCOMPARE(dialogs.texts(), QStringList{"É necessário atualizar os dignósticos para os lotes."});
    QCOMPARE(dialogs.last().caption, QStringLiteral("Aviso"));
    QCOMPARE(db->count(QStringLiteral("tb_dg2")), 6);
    QCOMPARE(db->count(QStringLiteral("tb_dg1")), 1);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), 3);
    QVERIFY(!frm->isVisible());
}

// One Esc too many must not end the work on the lot: it does nothing, from the grid
// (whole rows) as from a button.
void TestControleDgGenericoIatf::escNaoFechaNemExporta()
{
    auto frm = abrir();
    DialogScript dialogs;
    frm->show();
    frm->activateWindow();
    QApplication::setActiveWindow(frm.get());
    QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    // The grid must select whole rows, the case the comment above describes.
    QCOMPARE(frm->GridAnimais->selectionBehavior(), QAbstractItemView::SelectRows);
    for (QWidget *foco : {static_cast<QWidget *>(frm->GridAnimais), static_cast<QWidget *>(frm->btnAtualizarLotes)}) {
        foco->setFocus();
        // Focus changes through the event loop, and the retry waits for it.
        QTRY_COMPARE(QApplication::focusWidget(), foco);
        QTest::keyClick(foco, Qt::Key_Escape);
        QVERIFY(frm->isVisible());
    }
    QVERIFY(dialogs.shown.isEmpty());
    // Nothing is written to the DG2 or upload tables.
    QCOMPARE(db->count(QStringLiteral("tb_dg2")) + db->count(QStringLiteral("tb_uploads_iatf")), 0);
}

void TestControleDgGenericoIatf::atualizarRespondidoNaoNaoGravaNada()
{
    auto frm = abrir();
    DialogScript dialogs;
    // Answers are used in order: the first confirmation gets No, the second Yes.
    dialogs.answer(Dialogs::No).answer(Dialogs::Yes);
    frm->btnAtualizarLotes->click();
    QCOMPARE(db->count(QStringLiteral("tb_dg2")) + db->count(QStringLiteral("tb_uploads_iatf")), 0);
    frm->btnAtualizarLotes->click();
    QCOMPARE(db->count(QStringLiteral("tb_dg2")), 6);
    // The last dialog shown is that confirmation.
    QCOMPARE(dialogs.last().text, QStringLiteral("Confirma a atualização dos diagnósticos para os lotes?"));
}

// The trigger makes every upload insert fail during the close.
void TestControleDgGenericoIatf::falhaAoFecharMostraOErroEFecha()
{
    auto frm = abrir();
    falhar(QStringLiteral("BEFORE INSERT ON tb_uploads_iatf"));

    DialogScript dialogs;
    frm->show();
    frm->done(0);
    // Two dialogs appear: the close warning, then the error.
    QCOMPARE(dialogs.shown.size(), 2);
    QVERIFY(dialogs.last().text.startsWith(QStringLiteral("Erro na atualização dos dados\r\r")));
    QVERIFY(dialogs.last().text.contains(QStringLiteral("falha de teste")));
    QVERIFY(!frm->isVisible());
    // The failed upload takes the DG1 and DG2 writes back with it, yet the window still closes.
    QCOMPARE(db->count(QStringLiteral("tb_dg2")) + db->count(QStringLiteral("tb_dg1")), 0);
}

// What the merged IATF lot's operations window calls through its kind's opening row:
// the import, then this window.
void TestControleDgGenericoIatf::operacoesDoLoteMescladoImportamEAbremOControle()
{
    // Starts from an empty generic table and two inseminated animals in tb_iatf1, one per member
    // lot.
    db->exec(QStringLiteral("DELETE FROM tb_animais_dg_generico_iatf;"
                            "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, data_inseminacao) VALUES"
                            "(1, 700, 'A1', '2025-03-02'), (2, -3, 'B2', '2025-03-02');"));
    const AberturaMesclado &generico = kAberturaMescladoIatf;
    // Imports the member lots' animals into the generic table for merged lot 50, with the given
    // diagnosis date.
    generico.importarDgGenerico(50, TDateTime::FromDateTime(QDateTime(QDate(2025, 4, 11), QTime(8, 0))));
    DialogScript dialogs;
    ModalScript modal;
    QString visto;
    modal.on<TfrmControleDgGenericoIatf>([&](TfrmControleDgGenericoIatf *f) {
        // Two imported animals, both without diagnosis, give "002 002 000 000".
        visto = QStringLiteral("%1|%2|%3").arg(f->IdLoteMesclado).arg(f->IdTecnico).arg(contadores(f));
        return int(mrCancel);
    });
    QWidget dono;
    // Opens the control window modally over dono with technician 4; the handler closes it with
    // mrCancel.
    generico.abrirDgGenerico(&dono, 50, TFields(), TDateTime::FromDateTime(QDateTime(QDate(2025, 4, 11), QTime(8, 0))), 4);
    QCOMPARE(visto, QStringLiteral("50|4|002 002 000 000"));
    // Closed: written back into each member's DG1.
    QCOMPARE(db->count(QStringLiteral("tb_dg1")), 2);
}

QTEST_MAIN(TestControleDgGenericoIatf)
#include "tst_ControleDgGenericoIatf.moc"
