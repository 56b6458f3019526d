/*
 * Drives the animal entry windows of IATF rounds 2 to 5 through their parent work window. Each
 * test runs on a fresh database that holds demo data plus, for each round, a protocol, an entry
 * memory and two animals in the diagnosis before it. A test opens the work window for lot -1,
 * registers scripted actions with ModalScript for the modal windows it expects, and queues
 * message-box answers in DialogScript. The actions only capture what the windows show while they
 * are open. The checks afterwards compare those values, the dialog texts and rows counted in the
 * database.
 */
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "iatf/rounds/AnimaisIatfRodadaCadastro.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "iatf/rounds/DescarteIatfCadastro.h"
#include "iatf/rounds/JanelaAlteracaoDadosAnimalIatf.h"
#include "platform/CurrencyEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "support/Teclado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {
// Adds one data row per round, named IATF2 to IATF5, so each data-driven test runs once for rounds
// 2, 3, 4 and 5; round 1 is not among them.
void addRodadas()
{
    QTest::addColumn<int>("rodada");
    for (int n = 2; n <= 5; ++n)
        QTest::newRow(qPrintable(QStringLiteral("IATF%1").arg(n))) << n;
}

// Builds the class name ModalScript matches the animal window by, one class per round: round 3
// gives TfrmAnimaisIatf3Cadastro. It has to match the window's class exactly, or the scripted
// action is not picked for it.
QString classeDoAnimal(int rodada) { return QStringLiteral("TfrmAnimaisIatf%1Cadastro").arg(rodada); }
} // namespace

// Demo lot -1 with, for every round: its protocol, its entry memory (bull -3 with
// batch "P-01", inseminator and technician 1), and in the diagnosis before it
// animal 601 "5120" (empty) and 602 "7700" (pregnant).
class TestAnimaisIatfRodadaCadastro : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Combo data module, built in init only after the database is filled and reset in cleanup
    // before the database, so it never outlives the connection it was built on.
    std::unique_ptr<TdmCombos> combos;

    // Opens the work window of lot -1 for the given round: it reads the lot's row from
    // view_lista_lotes_iatf, sets the lot id, hands the row's fields to CarregarLote and shows the
    // window. Any round other than 2, 3 or 4 falls to the IATF5 window. The caller owns the
    // window, which is destroyed when the returned pointer goes out of scope.
    std::unique_ptr<TfrmControleRodada> controle(int rodada)
    {
        SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_iatf WHERE id_lote = -1"));
        lista.Open();
        std::unique_ptr<TfrmControleRodada> frm;
        switch (rodada) {
        case 2: frm = std::make_unique<TfrmControleIatf2>(); break;
        case 3: frm = std::make_unique<TfrmControleIatf3>(); break;
        case 4: frm = std::make_unique<TfrmControleIatf4>(); break;
        default: frm = std::make_unique<TfrmControleIatf5>(); break;
        }
        frm->IdLote = -1;
        frm->CarregarLote(lista.Fields());
        frm->show();
        return frm;
    }

    // The work window opens the round's animal window; the script acts on it.
    void novo(int rodada, ModalScript &modal, std::function<int(TfrmAnimaisIatfRodadaCadastro *)> acao)
    {
        auto frm = controle(rodada);
        // The action runs while the animal window is shown modally, and what it returns is the
        // result that window closes with. The cast holds because the window was matched by its
        // round's class name.
        modal.on(classeDoAnimal(rodada), [acao](Form *f) { return acao(static_cast<TfrmAnimaisIatfRodadaCadastro *>(f)); });
        // If the new-animal button were disabled, the click would open nothing and the scripted
        // action would never run, so this is checked first.
        QVERIFY(frm->btnNovoAnimal->isEnabled());
        frm->btnNovoAnimal->click();
    }

private Q_SLOTS:
    void init()
    {
        // Each test gets its own fresh database. Demo data go in first, then the local bull -3 and
        // its batch P-01, which every round's memory below refers to.
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        db->exec(QStringLiteral("INSERT INTO tb_touros(id, nome_touro, id_raca, ativo) VALUES(-3, 'TOURO DA FAZENDA', 1, 1);"
                                "INSERT INTO tb_partidas_touro(id, id_touro, partida) VALUES(1, -3, 'P-01');"));
        // For each round n: the protocol is set on day 10+n of the month (12 for round 2, 15 for
        // round 5), and the two animals go into the diagnosis table of the round before,
        // tb_dg(n-1). So round 2 reads tb_dg1 and round 5 reads tb_dg4.
        for (int n = 2; n <= 5; ++n)
            db->exec(QStringLiteral(
                         "INSERT INTO tb_protocolos_iatf%1(id_lote, data_inseminacao) VALUES(-1, '2025-01-%2');"
                         "INSERT INTO tb_memo_iatf%1(id_lote, id_touro, partida_touro, id_inseminador, id_tecnico, "
                         "descongelador_semen, tipo_busca_dg) VALUES(-1, -3, 'P-01', 1, 1, 1, 0);"
                         "INSERT INTO tb_dg%3(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca, "
                         "id_categoria_partos, dg_prenhez) VALUES(601, -1, '5120', 'C5120', 'BR5120', 2, 3, 'VA'),"
                         "(602, -1, '7700', NULL, NULL, 1, 1, 'PG');")
                         .arg(n)
                         .arg(10 + n)
                         .arg(n - 1));
        combos = std::make_unique<TdmCombos>();
    }
    void cleanup()
    {
        // The stick reader is a singleton, so its target is cleared here to keep anything set by
        // this test's windows from carrying into the next test.
        TLeitorBastao::GetInstance()->ClearTarget();
        // The combos are dropped before the database they read from.
        combos.reset();
        db.reset();
    }

    void animalDoDiagnosticoAnterior_data() { addRodadas(); }
    void animalDoDiagnosticoAnterior();
    void prenhezNoDiagnosticoPedeConfirmacao();
    void tecladoImportaOQueAListaMostra_data() { addRodadas(); }
    void tecladoImportaOQueAListaMostra();
    void naoLocalizadoIncluiComoNovo();
    void alteracaoECorrecaoDeDados_data() { addRodadas(); }
    void alteracaoECorrecaoDeDados();
    void memoriaCompletaOAnimalSoNaIatf2_data() { addRodadas(); }
    void memoriaCompletaOAnimalSoNaIatf2();
    void descarte_data();
    void descarte();
    void nadaDoAnimalRecusadoFicaParaONovo_data();
    void nadaDoAnimalRecusadoFicaParaONovo();
    void identificacaoEntregueFicaInteira_data() { addRodadas(); }
    void identificacaoEntregueFicaInteira();
    void colunasDaBusca();
};

// Searched by number among the previous diagnosis, taken over, saved under its
// own id; taken over a second time it is refused.
void TestAnimaisIatfRodadaCadastro::animalDoDiagnosticoAnterior()
{
    QFETCH(int, rodada);
    DialogScript dialogs;
    ModalScript modal;
    QString titulo, numero, erro;
    int achados = -1;
    bool bloqueado = false, buscaLigada = false;
    double diametroDepois = -1;
    // The whole session runs inside the modal window. Values are only captured here and are
    // compared after the window has closed.
    novo(rodada, modal, [&](TfrmAnimaisIatfRodadaCadastro *f) {
        titulo = f->windowTitle();
        buscaLigada = f->gbLocalizarAnimal->isEnabled();
        // Typing 51 matches only 5120 of the two diagnosis animals (5120 and 7700), so exactly one
        // row is expected.
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("51"));
        achados = f->tbBuscaAnimais->RecordCount();
        f->btnImportarAnimal->click();
        // Number, traceability number and breed key joined with '|', which gives 5120|BR5120|2
        // from animal 601's diagnosis row.
        numero = f->edNumeroAnimal->text() + QLatin1Char('|') + f->edNumeroSisbov->text() + QLatin1Char('|')
                 + f->cbRacas->KeyValue();
        bloqueado = f->edNumeroAnimal->isReadOnly();
        QTest::keyClicks(f->edEcc, QStringLiteral("2.5"));
        f->chkDiametroFolicular->setChecked(true);
        f->edFoliculoDireito->SetValue(12.5);
        f->btnGravar->click();
        // Read after the save. Rounds 2 and 3 clear the right follicle value for the next animal,
        // while rounds 4 and 5 leave 12.5 on screen, as the check below expects.
        diametroDepois = f->edFoliculoDireito->Value();
        // The same animal again: go on past the number (on import and on save) and the chip.
        dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes).answer(Dialogs::Yes);
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("5120"));
        f->btnImportarAnimal->click();
        QTest::keyClicks(f->edEcc, QStringLiteral("3"));
        // This second save of animal 601 is refused because it is already in the round; the
        // refusal text is the last dialog shown.
        f->btnGravar->click();
        erro = dialogs.last().text;
        return int(mrCancel);
    });
    QCOMPARE(titulo, QStringLiteral("Dados do Animal - IATF%1").arg(rodada));
    QVERIFY(buscaLigada);
    QCOMPARE(achados, 1);
    QCOMPARE(numero, QStringLiteral("5120|BR5120|2"));
    QVERIFY(bloqueado);
    QCOMPARE(diametroDepois, rodada <= 3 ? 0.0 : 12.5);
    const QString t = QStringLiteral("tb_iatf%1").arg(rodada);
    // Exactly one row for 601, under its own positive id. It carries the diagnosis chip, breed and
    // category, the memory's bull and batch, the typed ECC and follicle, and the round protocol's
    // day 10+rodada.
    QCOMPARE(db->count(t, QStringLiteral("id_animal = 601 AND id_lote = -1 AND numero_animal = '5120' AND "
                                         "numero_chip = 'C5120' AND id_raca = 2 AND id_categoria_partos = 3 AND "
                                         "id_touro = -3 AND partida_touro = 'P-01' AND ecc = 2.5 AND "
                                         "diametro_folicular_direito = 12.5 AND data_inseminacao = '2025-01-%1'")
                                .arg(10 + rodada)),
             1);
    // A single row in the round table: the refused second save added nothing.
    QCOMPARE(db->count(t), 1);
    QCOMPARE(erro, QStringLiteral("Erro na inserção dos dados.\r\rEste animal já está lançado na IATF%1.").arg(rodada));
    // The save queues one upload for the lot. In the IATF queue the IATFn operation is numbered
    // 2n-1, so IATF2 gives 3 and IATF5 gives 9.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"),
                       QStringLiteral("id_lote = -1 AND nome_operacao = 'IATF%1' AND id_operacao = %2")
                           .arg(rodada)
                           .arg(2 * rodada - 1)),
             1);
    // The animal kept id 601, so the local id counter is not moved from -3; the new animal in
    // naoLocalizadoIncluiComoNovo draws the next local id from it, -4.
    QCOMPARE(db->scalar(QStringLiteral("SELECT id_animal_iatf FROM tb_sequencia_animais")).toInt(), -3);
    // The first dialog of the session is the success of the first save, before any of the
    // duplicate questions.
    QCOMPARE(dialogs.texts().first(), QStringLiteral("Registro gravado com sucesso."));
    QVERIFY(modal.unexpected.isEmpty());
}

// Animal 7700 was pregnant in the diagnosis before. Answering No to the confirmation leaves the
// window as it was before the import: number and search box empty, and no animal id.
void TestAnimaisIatfRodadaCadastro::prenhezNoDiagnosticoPedeConfirmacao()
{
    DialogScript dialogs;
    dialogs.answer(Dialogs::No);
    ModalScript modal;
    QString numero;
    qint32 id = -1;
    novo(2, modal, [&](TfrmAnimaisIatfRodadaCadastro *f) {
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("7700"));
        f->btnImportarAnimal->click();
        numero = f->edNumeroAnimal->text() + QLatin1Char('|') + f->edBuscaAnimal->text();
        id = f->IdAnimal;
        return int(mrCancel);
    });
    QCOMPARE(dialogs.texts(),
             QStringList{"O Animal possui prenhez no DG anterior.\r\rConfirma a inclusão do animal na IATF2?"});
    QCOMPARE(dialogs.last().caption, QStringLiteral("Confirme"));
    // A lone '|' means both the number box and the search box were emptied.
    QCOMPARE(numero, QStringLiteral("|"));
    QCOMPARE(id, 0);
}

// At the chute: a digit in the search box shows the candidates across the window, Down
// goes into the list and to its second row, Return takes that row, the one on the screen.
void TestAnimaisIatfRodadaCadastro::tecladoImportaOQueAListaMostra()
{
    QFETCH(int, rodada);
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    QString vista, linhaMarcada, importado;
    QStringList focos;
    qint32 id = 0;
    novo(rodada, modal, [&](TfrmAnimaisIatfRodadaCadastro *f) {
        // Teclado drives keys to the focused widget of the window. Foco and Tecla give the focused
        // widget's object name, which is collected to check where focus went.
        Teclado::Ativar(f);
        focos << Teclado::Foco();
        // A single 0 matches both diagnosis animals, 5120 and 7700, which is why the list shows
        // two rows.
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("0"));
        // Lets layout and painting settle, so the grid's visibility and geometry are real when
        // they are read.
        QCoreApplication::processEvents();
        const QRect g = f->GridAnimais->geometry();
        vista = QStringLiteral("%1 %2x%3 linhas %4")
                    .arg(f->GridAnimais->isVisible() ? QStringLiteral("visível") : QStringLiteral("oculta"),
                         QString::number(g.width()), QString::number(g.height()),
                         QString::number(f->GridAnimais->model()->rowCount()));
        // The first Down moves focus from the search box into the list, and the second moves to
        // its second row, 7700; both leave focus on the grid.
        focos << Teclado::Tecla(Qt::Key_Down) << Teclado::Tecla(Qt::Key_Down);
        const QModelIndex atual = f->GridAnimais->currentIndex();
        // The highlighted row lies inside the list's visible area.
        if (f->GridAnimais->viewport()->rect().contains(f->GridAnimais->visualRect(atual)))
            linhaMarcada = f->GridAnimais->model()->index(atual.row(), 0).data().toString();
        // Return imports the current row. Because 7700 is pregnant it brings the confirmation
        // question, which the script answers Yes.
        Teclado::Tecla(Qt::Key_Return);
        importado = f->edNumeroAnimal->text();
        id = f->IdAnimal;
        return int(mrCancel);
    });
    QCOMPARE(focos, (QStringList{"edBuscaAnimal", "GridAnimais", "GridAnimais"}));
    QCOMPARE(vista, QStringLiteral("visível 878x160 linhas 2"));
    QCOMPARE(linhaMarcada, QStringLiteral("7700"));
    QCOMPARE(importado, QStringLiteral("7700"));
    QCOMPARE(id, 602);
    QCOMPARE(dialogs.texts(),
             QStringList{QStringLiteral("O Animal possui prenhez no DG anterior.\r\rConfirma a inclusão do animal na IATF%1?")
                             .arg(rodada)});
}

// Not found in the diagnosis: kept as a new animal of the lot with a new local id.
void TestAnimaisIatfRodadaCadastro::naoLocalizadoIncluiComoNovo()
{
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    bool liberado = false;
    novo(3, modal, [&](TfrmAnimaisIatfRodadaCadastro *f) {
        // The quote checks that the number goes through as data: it is stored as 9'9 and matched
        // in SQL as '9''9'.
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("9'9"));
        f->btnImportarAnimal->click();
        // Unlike an imported animal, a new one has an editable number and an enabled breed combo.
        liberado = !f->edNumeroAnimal->isReadOnly() && f->cbRacas->isEnabled();
        f->cbRacas->SetKeyValue(qint64(1));
        f->cbCategoriasParto->SetKeyValue(qint64(2));
        QTest::keyClicks(f->edEcc, QStringLiteral("3"));
        f->btnGravar->click();
        return int(mrCancel);
    });
    QCOMPARE(dialogs.shown.first().text, QStringLiteral("O Animal: [ 9'9 ] não foi localizado.\r\rDeseja incluir como "
                                                        "novo animal no lote?"));
    QVERIFY(liberado);
    QCOMPARE(dialogs.last().text, QStringLiteral("Registro gravado com sucesso."));
    // A new local id, -4, and the not-found note in obs_iatf mark the animal as added without a
    // diagnosis match.
    QCOMPARE(db->count(QStringLiteral("tb_iatf3"),
                       QStringLiteral("id_animal = -4 AND numero_animal = '9''9' AND id_raca = 1 AND "
                                      "obs_iatf = '[Novo Animal] - Animal não localizado'")),
             1);
    // Saving a new animal also writes the lot's memory, here carrying breed 1 as chosen in the
    // window.
    QCOMPARE(db->count(QStringLiteral("tb_memo_iatf3"), QStringLiteral("id_lote = -1 AND id_raca = 1")), 1);
}

// A stored animal: a change keeps what the window does not show; the data
// correction opens only for an animal from the web service, with the round's code.
void TestAnimaisIatfRodadaCadastro::alteracaoECorrecaoDeDados()
{
    QFETCH(int, rodada);
    const QString t = QStringLiteral("tb_iatf%1").arg(rodada);
    // Two stored animals. 700 has a positive id, the kind that came from the web service, and has
    // every hidden field set. -9 is local, with a negative id, the opposite flags and no operation
    // time.
    db->exec(QStringLiteral("INSERT INTO %1(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, id_touro, "
                            "partida_touro, id_inseminador, id_tecnico, ecc, presenca_bezerro, vacina_reprodutiva, "
                            "descongelador_semen, suplemento_p4, suplemento_gordura, id_programa_fomento, status_implante, "
                            "data_hora_op, sequencia) VALUES(700, -1, '4400', 1, 1, -3, 'P-01', 1, 1, 2, 1, 1, 0, 1, 1, 1, "
                            "0, '2025-01-01 08:00:00', 1),"
                            "(-9, -1, '4401', 1, 1, -3, 'P-01', 1, 1, 2, 0, 0, 1, 0, 0, NULL, 1, NULL, 2);")
                 .arg(t));
    auto frm = controle(rodada);
    DialogScript dialogs;
    ModalScript modal;
    int resultado = -1, tipo = 0, resultadoCorrecao = -1;
    qint32 idCorrigido = 0;
    QString status;
    bool origemLigada = true;
    // The three animal-window handlers serve the three double-clicks in the order they are
    // registered; this first one serves the change of 700.
    modal.on(classeDoAnimal(rodada), [&](Form *form) {
        auto *f = static_cast<TfrmAnimaisIatfRodadaCadastro *>(form);
        // For a stored animal, both the origin choice and the search group are disabled.
        origemLigada = f->rgOrigemAnimal->isEnabled() || f->gbLocalizarAnimal->isEnabled();
        status = f->cbStatusImplante->currentText();
        // The box is cleared first so that 3.25 replaces the stored 2 rather than being appended
        // to it.
        f->edEcc->clear();
        QTest::keyClicks(f->edEcc, QStringLiteral("3.25"));
        f->btnGravar->click();
        // Read after the save: a successful change sets mrOk on the window, even though the
        // handler itself then returns mrCancel.
        resultado = f->ModalResult();
        return int(mrCancel);
    });
    // The correction window receives the round's type code, rodada+1, and the animal's record;
    // returning mrOk ends the correction as done.
    modal.on<TfrmAlteracaoDadosAnimalIatf>([&](TfrmAlteracaoDadosAnimalIatf *f) {
        tipo = f->TipoIatf;
        idCorrigido = f->Animal().id_animal;
        return int(mrOk);
    });
    // A local animal has nothing to correct: F2 does nothing.
    modal.on(classeDoAnimal(rodada), [&](Form *form) {
        auto *f = static_cast<TfrmAnimaisIatfRodadaCadastro *>(form);
        QTest::keyClick(f, Qt::Key_F2);
        return int(mrCancel);
    });
    // Third animal-window handler, for 700 again. F2 opens the correction window, and the animal
    // window's result is read once that window has returned.
    modal.on(classeDoAnimal(rodada), [&](Form *form) {
        auto *f = static_cast<TfrmAnimaisIatfRodadaCadastro *>(form);
        QTest::keyClick(f, Qt::Key_F2);
        resultadoCorrecao = f->ModalResult();
        return int(mrCancel);
    });
    // Selects 700 in the lot list; the double-click then opens it for change.
    frm->tbListaAnimais->Locate(QStringLiteral("id_animal"), 700);
    Q_EMIT frm->GridAnimais->DblClick();
    QVERIFY(!origemLigada);
    QCOMPARE(status, QStringLiteral("0 - Desconhecido"));
    QCOMPARE(resultado, int(mrOk));
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    // Only the ECC changed: every hidden value and the stored operation time remain as they were
    // inserted.
    QCOMPARE(db->count(t, QStringLiteral("id_animal = 700 AND ecc = 3.25 AND suplemento_p4 = 1 AND suplemento_gordura = 1 "
                                         "AND id_programa_fomento = 1 AND presenca_bezerro = 1 AND vacina_reprodutiva = 1 "
                                         "AND descongelador_semen = 0 AND status_implante = 0 "
                                         "AND data_hora_op = '2025-01-01 08:00:00'")),
             1);
    // The change writes no memory.
    QCOMPARE(db->count(QStringLiteral("tb_memo_iatf%1").arg(rodada), QStringLiteral("suplemento_p4 = 1")), 0);

    // -9 goes to the second handler, where F2 does nothing. 700 goes to the third, which opens the
    // correction window.
    frm->tbListaAnimais->Locate(QStringLiteral("id_animal"), -9);
    Q_EMIT frm->GridAnimais->DblClick();
    frm->tbListaAnimais->Locate(QStringLiteral("id_animal"), 700);
    Q_EMIT frm->GridAnimais->DblClick();
    // Three animal windows and only one correction window show that F2 opened nothing for the
    // local animal -9.
    QCOMPARE(modal.shown, QStringList({classeDoAnimal(rodada), classeDoAnimal(rodada), classeDoAnimal(rodada),
                                       "TfrmAlteracaoDadosAnimalIatf"}));
    QCOMPARE(tipo, rodada + 1);
    QCOMPARE(idCorrigido, 700);
    QCOMPARE(resultadoCorrecao, int(mrOk));
    // The correction's success message is the last dialog shown.
    QCOMPARE(dialogs.last().text, QStringLiteral("Registro alterado com sucesso."));
    QVERIFY(modal.unexpected.isEmpty());
}

// A stored animal without bull, batch and people: IATF2 proposes the lot memory's, the later rounds do not.
void TestAnimaisIatfRodadaCadastro::memoriaCompletaOAnimalSoNaIatf2()
{
    QFETCH(int, rodada);
    // A stored animal with no bull, batch, inseminator or technician.
    db->exec(QStringLiteral("INSERT INTO tb_iatf%1(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, "
                            "sequencia) VALUES(-9, -1, '4401', 1, 1, 1);")
                 .arg(rodada));
    auto frm = controle(rodada);
    ModalScript modal;
    QString visto;
    modal.on(classeDoAnimal(rodada), [&](Form *form) {
        auto *f = static_cast<TfrmAnimaisIatfRodadaCadastro *>(form);
        visto = f->cbTouros->KeyValue() + QLatin1Char('|') + f->cbPartidas->DisplayValue() + QLatin1Char('|')
                + f->cbInseminadores->KeyValue();
        return int(mrCancel);
    });
    // With no Locate, the double-click opens the list's current row, and only -9 was stored in
    // this round.
    Q_EMIT frm->GridAnimais->DblClick();
    QCOMPARE(modal.shown, QStringList{classeDoAnimal(rodada)});
    // A combo with nothing chosen may give an empty key or 0; both count as empty.
    auto vazio = [](const QString &k) { return k.isEmpty() || k == QLatin1String("0"); };
    const QStringList partes = visto.split(QLatin1Char('|'));
    if (rodada == 2) {
        // IATF2 fills bull -3, batch P-01 and inseminator 1 from the lot memory.
        QCOMPARE(visto, QStringLiteral("-3|P-01|1"));
    } else {
        QVERIFY2(vazio(partes.at(0)) && partes.at(1).isEmpty() && vazio(partes.at(2)), qPrintable(visto));
    }
}

void TestAnimaisIatfRodadaCadastro::descarte_data()
{
    QTest::addColumn<int>("rodada");
    QTest::addColumn<bool>("alteracao");
    // One new animal in IATF2 and one stored animal in IATF5, so both the new path and the change
    // path are covered.
    QTest::newRow("IATF2 new animal") << 2 << false;
    QTest::newRow("IATF5 stored animal") << 5 << true;
}

// A stored discard clears a new animal for the next one and closes a change.
void TestAnimaisIatfRodadaCadastro::descarte()
{
    QFETCH(int, rodada);
    QFETCH(bool, alteracao);
    // In the IATF5 row, the stored -9 is what the double-click opens. The IATF2 row imports 5120
    // instead.
    db->exec(QStringLiteral("INSERT INTO tb_iatf%1(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, "
                            "sequencia) VALUES(-9, -1, '4401', 1, 1, 1);")
                 .arg(rodada));
    auto frm = controle(rodada);
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    int tipo = 0, resultado = -1;
    TRecordDescarteRefugoIatf passado;
    QString numeroDepois;
    modal.on(classeDoAnimal(rodada), [&](Form *form) {
        auto *f = static_cast<TfrmAnimaisIatfRodadaCadastro *>(form);
        if (!alteracao) {
            QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("5120"));
            f->btnImportarAnimal->click();
        }
        // F3 asks for confirmation, which is answered Yes, and then opens the discard window with
        // the animal's data.
        QTest::keyClick(f, Qt::Key_F3);
        numeroDepois = f->edNumeroAnimal->text();
        resultado = f->ModalResult();
        return int(mrCancel);
    });
    // The discard window gets type rodada+1 and a record holding the animal's id, number and lot.
    modal.on<TfrmDescarteIatfCadastro>([&](TfrmDescarteIatfCadastro *f) {
        tipo = f->TipoIatf;
        passado = f->Registro;
        return int(mrOk);
    });
    if (alteracao)
        Q_EMIT frm->GridAnimais->DblClick();
    else
        frm->btnNovoAnimal->click();
    QCOMPARE(dialogs.texts(), QStringList{"Confirma o descarte/refugo do animal?"});
    QCOMPARE(tipo, rodada + 1);
    QCOMPARE(passado.id_animal, alteracao ? -9 : 601);
    QCOMPARE(passado.numero_animal, alteracao ? QStringLiteral("4401") : QStringLiteral("5120"));
    QCOMPARE(passado.id_lote, -1);
    if (alteracao) {
        QCOMPARE(resultado, int(mrOk));
    } else {
        // A new animal is cleared for the next one and the window stays open (mrNone), while a
        // change closes with mrOk.
        QVERIFY(numeroDepois.isEmpty());
        QCOMPARE(resultado, int(mrNone));
    }
}

void TestAnimaisIatfRodadaCadastro::nadaDoAnimalRecusadoFicaParaONovo_data()
{
    QTest::addColumn<QString>("busca");
    QTest::addColumn<bool>("jaNaRodada"); // 5120 already in the round: the duplicate question
    QTest::addColumn<bool>("recusa");     // the question (pregnancy or duplicate) answered No
    QTest::newRow("pregnancy declined") << "7700" << false << true;
    QTest::newRow("duplicate declined") << "5120" << true << true;
    QTest::newRow("taken, then another not found") << "5120" << false << false;
}

// Whatever ends an import (a declined question) or follows it (a search without
// result added as new) leaves nothing of that animal: the one then added as new
// carries neither its chip nor its traceability number, breed or category.
void TestAnimaisIatfRodadaCadastro::nadaDoAnimalRecusadoFicaParaONovo()
{
    QFETCH(QString, busca);
    QFETCH(bool, jaNaRodada);
    QFETCH(bool, recusa);
    // Gives 7700 a chip and a traceability number in tb_dg1, so a leak from the declined-pregnancy
    // case would show.
    db->exec(QStringLiteral("UPDATE tb_dg1 SET numero_chip = 'C8800', numero_sisbov = 'BR8800' WHERE id_animal = 602"));
    // Animal 700 already holds number 5120 in round 2, so importing 5120 raises the duplicate
    // question.
    if (jaNaRodada)
        db->exec(QStringLiteral("INSERT INTO tb_iatf2(id_animal, id_lote, numero_animal, sequencia) "
                                "VALUES(700, -1, '5120', 1)"));
    DialogScript dialogs;
    // Answers are used in order: a No for the question being declined, if there is one, then Yes
    // to add 9999 as new.
    if (recusa)
        dialogs.answer(Dialogs::No);
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    QString depois;
    novo(2, modal, [&](TfrmAnimaisIatfRodadaCadastro *f) {
        QTest::keyClicks(f->edBuscaAnimal, busca);
        f->btnImportarAnimal->click();
        // Snapshot after the first import: number, chip, traceability number and animal id.
        depois = f->edNumeroAnimal->text() + QLatin1Char('|') + f->edNumeroChip->text() + QLatin1Char('|')
                 + f->edNumeroSisbov->text() + QLatin1Char('|') + QString::number(f->IdAnimal);
        f->edBuscaAnimal->clear();
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("9999"));
        f->btnImportarAnimal->click();
        // 9999 is not in the diagnosis, and the breed key read after adding it must be 0 in every
        // case.
        depois += QLatin1Char('|') + QString::number(f->cbRacas->KeyValueInt());
        f->cbRacas->SetKeyValue(qint64(1));
        f->cbCategoriasParto->SetKeyValue(qint64(2));
        f->btnGravar->click();
        return int(mrCancel);
    });
    if (recusa)
        QCOMPARE(depois, QStringLiteral("|||0|0"));
    else
        QCOMPARE(depois, QStringLiteral("5120|C5120|BR5120|601|0"));
    QCOMPARE(dialogs.last().text, QStringLiteral("Registro gravado com sucesso."));
    // The new animal has a negative id, no chip and no traceability number, and only the breed and
    // category set for it.
    QCOMPARE(db->count(QStringLiteral("tb_iatf2"),
                       QStringLiteral("id_animal < 0 AND numero_animal = '9999' AND numero_chip IS NULL AND "
                                      "numero_sisbov IS NULL AND id_raca = 1 AND id_categoria_partos = 2")),
             1);
}

// An animal of the previous diagnosis whose number, chip and traceability number are
// longer than the boxes is stored with them whole: the number check and the save
// see the stored text, not what the boxes show.
void TestAnimaisIatfRodadaCadastro::identificacaoEntregueFicaInteira()
{
    QFETCH(int, rodada);
    // Number, chip and traceability number are each 44 characters long.
    const QString numero = QStringLiteral("LONGO") + QString(39, QLatin1Char('1'));
    const QString chip = QStringLiteral("C") + QString(43, QLatin1Char('2'));
    const QString sisbov = QStringLiteral("BR") + QString(42, QLatin1Char('3'));
    db->exec(QStringLiteral("INSERT INTO tb_dg%1(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca, "
                            "id_categoria_partos, dg_prenhez) VALUES(603, -1, '%2', '%3', '%4', 2, 3, 'VA')")
                 .arg(QString::number(rodada - 1), numero, chip, sisbov));
    DialogScript dialogs;
    ModalScript modal;
    QString mostrado;
    novo(rodada, modal, [&](TfrmAnimaisIatfRodadaCadastro *f) {
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("LONGO"));
        f->btnImportarAnimal->click();
        mostrado = f->edNumeroAnimal->text();
        QTest::keyClicks(f->edEcc, QStringLiteral("2.5"));
        f->btnGravar->click();
        return int(mrCancel);
    });
    // The number box shows only the first MaxNumero characters.
    QCOMPARE(mostrado, numero.left(TRecordAnimalIatf::MaxNumero));
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    // The database holds all three values whole, joined here with '|'.
    QCOMPARE(db->scalar(QStringLiteral("SELECT numero_animal || '|' || numero_chip || '|' || numero_sisbov FROM tb_iatf%1 "
                                       "WHERE id_animal = 603")
                            .arg(rodada))
                 .toString(),
             numero + QLatin1Char('|') + chip + QLatin1Char('|') + sisbov);
}

// The found animals: number, chip and traceability number centred, every column 150
// wide but the diagnosis code.
void TestAnimaisIatfRodadaCadastro::colunasDaBusca()
{
    ModalScript modal;
    QStringList vistas;
    novo(2, modal, [&](TfrmAnimaisIatfRodadaCadastro *f) {
        for (int i = 0; i < f->GridAnimais->ColumnCount(); ++i) {
            const TDbGridColumn &c = f->GridAnimais->Column(i);
            vistas << QStringLiteral("%1 %2 %3").arg(c.FieldName, QString::number(c.Width),
                                                     QString::number((c.Alignment & Qt::AlignHCenter) != 0));
        }
        return int(mrCancel);
    });
    // Six columns in all. Only the diagnosis code is 50 wide, and breed and category are the only
    // ones not centred.
    QCOMPARE(vistas, (QStringList{"numero_animal 150 1", "numero_chip 150 1", "numero_sisbov 150 1", "nome_raca 150 0",
                                  "nome_categoria 150 0", "dg_prenhez 50 1"}));
}

QTEST_MAIN(TestAnimaisIatfRodadaCadastro)
#include "tst_AnimaisIatfRodadaCadastro.moc"
