/*
 * Exercises the TETF recipient entry window. TETF1 is opened through abrir; rounds 2 to 4 are
 * opened by passing the round number to AbrirAnimalTetf and casting the window to the shared
 * TfrmAnimaisTetfRodadaCadastro base. init builds a fresh database from the demo data plus two
 * donors and three animals for checking, and fixes the clock, so dates, times and new ids come out
 * the same on every run. Each test registers a script on ModalScript that drives the shown window
 * through its controls or the keyboard, records what it sees and returns a modal result. The test
 * then compares the recorded values, the texts DialogScript collected and the database rows. The
 * keyboard helpers act on whichever widget has focus, so a script makes its window active first.
 */
#include "breeding_stock/Doadora.h"
#include "breeding_stock/ListaDoadoras.h"
#include "breeding_stock/ListaTouros.h"
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "platform/Clock.h"
#include "platform/Relogio.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/EscolhaMostrada.h"
#include "support/Teclado.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "tetf/rounds/DescarteTetfCadastro.h"
#include "tetf/rounds/AnimaisTetf1Cadastro.h"
#include "tetf/rounds/ConfiguracoesTetf.h"

#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {
// Keyboard events go to the focus widget, which only an active window has. Returns false if the
// window never becomes active, and most scripts then cancel.
bool ativar(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// processEvents lets the focus moves caused by the key happen before the next read of focado.
void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), k, m);
    QCoreApplication::processEvents();
}

// The text goes to the widget with focus key by key, as a user would type it.
void digitar(const QString &texto)
{
    QTest::keyClicks(QApplication::focusWidget(), texto);
    QCoreApplication::processEvents();
}

// Empty when no widget has focus.
QString focado()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Enter until the named control has the focus (at most n steps), typing nothing.
bool ate(const char *nome, int n = 30)
{
    // If the control already has focus, no key is pressed; otherwise at most n Returns are
    // pressed. A false result means the walk ended somewhere else.
    for (int i = 0; i < n && focado() != QLatin1String(nome); ++i)
        tecla(Qt::Key_Return);
    return focado() == QLatin1String(nome);
}

// Where a walk lost its way: the control it looked for and the one it found.
QStringList perdidos;
// Appends "expected <- found" and returns mrCancel so the script can close the window at once.
// Tests compare perdidos with an empty list, so a lost walk prints where it went.
int falhou(const QString &esperado)
{
    perdidos << esperado + QStringLiteral(" <- ") + focado();
    return int(mrCancel);
}
} // namespace

// Demo TETF lot -1 (farm 10, client 1, TETF1 protocol with the transfer on
// 2024-11-25), two donors and the animals for checking of the farm.
class TestAnimaisTetf1Cadastro : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Created after the fixture rows and released before the database in cleanup.
    std::unique_ptr<TdmCombos> combos;

    // The lot's row from view_lista_lotes_tetf, handed to AbrirAnimalTetf as the lot the window
    // works on.
    TFields lote() const
    {
        SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_tetf WHERE id_lote = -1"));
        lista.Open();
        return lista.Fields();
    }

    // The window in new (0) or change (1) mode; the script acts on it shown.
    int abrir(int edicao, qint32 idAnimal, ModalScript &modal, std::function<int(TfrmAnimaisTetf1Cadastro *)> acao)
    {
        // The script is registered before opening, because the window runs modally inside
        // AbrirAnimalTetf. The call opens round 1 on lot -1, and the callback counts each save, so
        // the result is the number of saves.
        modal.on<TfrmAnimaisTetf1Cadastro>(acao);
        int gravacoes = 0;
        AbrirAnimalTetf(1, nullptr, edicao, -1, idAnimal, lote(), [&gravacoes] { ++gravacoes; });
        return gravacoes;
    }

    // Everything the record requires, chosen through the controls.
    static void preencher(TfrmAnimaisTetfRodadaCadastro *f, const QString &numero)
    {
        // The number is set as given, so a test can pass an empty one and type it in later. The
        // donor is set through IdDoadora, bypassing the search. Breed 1, category 3, technician 1
        // and bull 20 are the values the stored rows later show.
        f->edNumeroReceptora->setText(numero);
        f->cbCorpoLuteo->setCurrentIndex(0);
        f->cbRacas->SetKeyValue(qint64(1));
        f->cbCategoriasParto->SetKeyValue(qint64(3));
        f->cbTecnicos->SetKeyValue(qint64(1));
        f->cbTouros->SetKeyValue(qint64(20));
        f->cbTipoEmbriao->setCurrentIndex(0);
        f->IdDoadora = 70;
    }

private Q_SLOTS:
    void init()
    {
        // perdidos is global, so it is emptied for each test.
        perdidos.clear();
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        // Donor 71's RGD, with "_" and "%", serves the search test. Animals 1 and 2 belong to farm
        // 10 and animal 3 to farm 11.
        db->exec(QStringLiteral(
            "INSERT INTO tb_doadoras(id, id_fazenda, id_raca, nome_doadora, rgd, ativo) VALUES"
            "(70, 10, 1, 'BONECA DA BOA VISTA', 'RGD-7010', 1), (71, 11, 2, 'MIMOSA', 'RGD_50%', 1);"
            "INSERT INTO tb_animais_conferencia(id_animal, id_fazenda, id_pessoa, numero_animal, numero_chip, "
            "numero_sisbov, id_raca, id_categoria_partos) VALUES"
            "(1, 10, 1, '4410', 'C4410', 'BR4410', 2, 2), (2, 10, 1, '4420', NULL, NULL, 1, 1),"
            "(3, 11, 1, '5510', NULL, 'BR5510', 1, 3);"));
        combos = std::make_unique<TdmCombos>();
        // Fixed at 2024-11-25 08:40, which the saved rows show as transfer date and time.
        Clock::setFixed(QDateTime(QDate(2024, 11, 25), QTime(8, 40, 0)));
    }
    void cleanup()
    {
        // The stick reader is one shared instance, so its target and reader type are reset after
        // each test.
        TLeitorBastao::GetInstance()->ClearTarget();
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        // Frees the clock, so no fixed time carries over to the next test.
        Clock::clearFixed();
        combos.reset();
        db.reset();
    }

    void passeioPeloTeclado();
    void regraDoTipoDeEmbriao_data();
    void regraDoTipoDeEmbriao();
    void importacaoRecusadaNaoDeixaNada_data();
    void importacaoRecusadaNaoDeixaNada();
    void buscaTomaOTextoComoEle();
    void alteracaoMantemOQueNaoMostra();
    void codigosForaDasListasAVistaEGuardados_data();
    void codigosForaDasListasAVistaEGuardados();
    void configuracaoNaoDesligaOExigido();
    void descarte();
    void erroNaGravacaoMantemODigitado();
    void emojiNoLimiteDasCaixas();
    void rodadaPosterior_data();
    void rodadaPosterior();
    void gravarComOMouseSaindoDoNumero();
    void identificacaoEntregueFicaInteira_data();
    void identificacaoEntregueFicaInteira();
    void rodadas_data();
    void alteracaoLeMemoriaSoNaTetf1();
    void alteracaoDeixaOFoco_data() { rodadas_data(); }
    void alteracaoDeixaOFoco();
    void colunasDaBusca();
    void corpoLuteoDigitado_data();
    void corpoLuteoDigitado();
};

// The demo walk: three recipients by keyboard only (the third with a donor made in
// the donor list, F9), then a change of the first.
void TestAnimaisTetf1Cadastro::passeioPeloTeclado()
{
    DialogScript dialogs;
    ModalScript modal;
    QStringList vistos;
    // F9 opens the donor list; this script registers a new donor meanwhile and cancels, so the
    // entry window must then find her by RGD.
    modal.on<TfrmListaDoadoras>([&](TfrmListaDoadoras *) {
        // A donor registered in the list meanwhile.
        TRecordDoadora d = DoadoraVazia;
        d.id_fazenda = 10;
        d.id_raca = 2;
        d.nome_doadora = QStringLiteral("ESTRELA NOVA");
        d.rgd = QStringLiteral("RGD-9001");
        d.ativo = 1;
        TDoadora().Inserir(d);
        return int(mrCancel);
    });
    const int gravacoes = abrir(0, 0, modal, [&](TfrmAnimaisTetf1Cadastro *f) {
        if (!ativar(f))
            return int(mrCancel);
        // The window opens with the focus on the recipient number.
        vistos << focado();
        // 1: number, score with a point, weight, corpus luteum, Doppler, temperature,
        // breed, category, implant, technician, calf, vaccine, thawer, registry,
        // time, the donor by RGD, bull, embryo, stage, grade, aspiration date.
        digitar(QStringLiteral("R-101"));
        tecla(Qt::Key_Return);
        vistos << focado();
        // Typed with a point and stored as 2.5.
        digitar(QStringLiteral("2.5"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("412"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("D2"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("2"));
        tecla(Qt::Key_Return);
        // Return with nothing typed leaves the temperature empty.
        tecla(Qt::Key_Return); // temperature
        // Typed prefixes choose the breed and category items, stored as 1 and 3.
        digitar(QStringLiteral("NEL"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("MUL"));
        tecla(Qt::Key_Return);
        if (!ate("cbTecnicos")) return falhou(QStringLiteral("cbTecnicos"));
        digitar(QStringLiteral("DRA"));
        // From the technician box, the walk presses Return until it reaches the donor search.
        if (!ate("edBuscaDoadora")) return falhou(QStringLiteral("edBuscaDoadora"));
        digitar(QStringLiteral("7010"));
        // The donor grid shows while the RGD is being typed.
        vistos << QString::number(f->GridDoadoras->isVisible());
        // Return takes the donor found by "7010" and moves on to the bull box.
        tecla(Qt::Key_Return);
        vistos << focado() << f->edNomeDoadora->text();
        digitar(QStringLiteral("NELORE E"));
        tecla(Qt::Key_Return);
        vistos << focado();
        digitar(QStringLiteral("1"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("3"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("G1"));
        tecla(Qt::Key_Return);
        // Typed as ddmmyyyy and stored as 2024-11-10.
        digitar(QStringLiteral("10112024"));
        if (!ate("btnGravar")) return falhou(QStringLiteral("btnGravar"));
        // After the save the focus returns to the number and the donor stays, but the score is
        // cleared and shows "0,00".
        tecla(Qt::Key_Return);
        vistos << focado() << f->edNomeDoadora->text() << f->edEcc->text();

        // 2: only her number; donor, bull and embryo stay from the first.
        digitar(QStringLiteral("R-102"));
        if (!ate("btnGravar")) return falhou(QStringLiteral("btnGravar"));
        tecla(Qt::Key_Return);

        // 3: a donor registered in the donor list (F9), then found by her RGD.
        digitar(QStringLiteral("R-103"));
        // Back from the donor list, the focus is on the donor search.
        tecla(Qt::Key_F9);
        ativar(f);
        vistos << focado();
        digitar(QStringLiteral("9001"));
        tecla(Qt::Key_Return);
        vistos << f->edNomeDoadora->text();
        if (!ate("btnGravar")) return falhou(QStringLiteral("btnGravar"));
        tecla(Qt::Key_Return);
        // Escape closes the window; its modal result ends the script.
        tecla(Qt::Key_Escape);
        return f->ModalResult();
    });
    QCOMPARE(perdidos, QStringList());
    QCOMPARE(vistos, QStringList({"edNumeroReceptora", "edEcc", "1", "cbTouros", "BONECA DA BOA VISTA",
                                  "cbTipoEmbriao", "edNumeroReceptora", "BONECA DA BOA VISTA", "0,00",
                                  "edBuscaDoadora", "ESTRELA NOVA"}));
    // Each of the three saves calls the callback once.
    QCOMPARE(gravacoes, 3);
    // Each save showed one success box.
    QCOMPARE(dialogs.texts(), QStringList(3, QStringLiteral("Registro gravado com sucesso.")));
    QSqlQuery q(db->db());
    QVERIFY(q.exec(QStringLiteral(
        "SELECT t.id_animal, numero_receptora, ecc, peso_animal_kg, corpo_luteo, doppler, t.id_raca, id_categoria_partos, "
        "id_tecnico, d.rgd, id_touro, classe_embriao, estagio_embriao, qualidade_embriao, data_aspiracao, "
        "data_transferencia, hora_transferencia, dose_gnrh FROM tb_tetf1 t LEFT JOIN tb_doadoras d ON d.id = t.id_doadora "
        "ORDER BY t.id_animal DESC")));
    QStringList linhas;
    while (q.next()) {
        QStringList c;
        // Eighteen selected columns per row, joined with "|".
        for (int i = 0; i < 18; ++i)
            c << q.value(i).toString();
        linhas << c.join(QLatin1Char('|'));
    }
    // New ids count down from -1. The second and third rows carry over the first's corpus luteum,
    // breed, category, technician, bull and embryo, with score and weight 0 and no Doppler.
    QCOMPARE(linhas, QStringList({
                         "-1|R-101|2.5|412|D2|2|1|3|1|RGD-7010|20|1|3|G1|2024-11-10|2024-11-25|08:40:00|2.5",
                         "-2|R-102|0|0|D2||1|3|1|RGD-7010|20|1|3|G1|2024-11-10|2024-11-25|08:40:00|2.5",
                         "-3|R-103|0|0|D2||1|3|1|RGD-9001|20|1|3|G1|2024-11-10|2024-11-25|08:40:00|2.5",
                     }));
    // Three saves still leave one upload row for the lot's TETF1.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf"), QStringLiteral("nome_operacao = 'TETF1'")), 1);
    // The lot's memory keeps bull 20.
    QCOMPARE(db->count(QStringLiteral("tb_memo_tetf1"), QStringLiteral("id_lote = -1 AND id_touro = 20")), 1);

    // The change of the first: her score and her remark, then Gravar; the window closes.
    dialogs.clear();
    ModalScript alteracao;
    QString primeiro;
    int fechou = 0;
    // Opens -1 in change mode.
    const int salvos = abrir(1, -1, alteracao, [&](TfrmAnimaisTetf1Cadastro *f) {
        if (!ativar(f))
            return int(mrCancel);
        // Records the starting focus, the loaded donor and the shown transfer date.
        primeiro = focado() + QLatin1Char('|') + f->edNomeDoadora->text() + QLatin1Char('|')
                   + f->edDataTransferencia->text();
        tecla(Qt::Key_Return);
        // Ctrl+A selects the stored score so the typed one replaces it.
        tecla(Qt::Key_A, Qt::ControlModifier);
        digitar(QStringLiteral("3.25"));
        if (!ate("edObservacao")) return falhou(QStringLiteral("edObservacao"));
        digitar(QStringLiteral("REVISADA"));
        // The first Return leaves the remark for Gravar and the second presses it; in change mode
        // the save closes the window with mrOk.
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        fechou = f->ModalResult();
        return fechou;
    });
    QCOMPARE(perdidos, QStringList());
    QCOMPARE(primeiro, QStringLiteral("edNumeroReceptora|BONECA DA BOA VISTA|25/11/2024"));
    QCOMPARE(salvos, 1);
    QCOMPARE(fechou, int(mrOk));
    // The donor, 70, is kept through the change.
    QCOMPARE(db->count(QStringLiteral("tb_tetf1"),
                       QStringLiteral("id_animal = -1 AND ecc = 3.25 AND obs_tetf = 'REVISADA' AND id_doadora = 70")),
             1);
}

void TestAnimaisTetf1Cadastro::regraDoTipoDeEmbriao_data()
{
    // The embryo type's item, whether stage and grade stay enabled, and the stored
    // class|stage|grade. Type items 0, 1 and 2 store class 1, 2 and 3; stage item 1 stores 2 and
    // grade item 2 stores G3.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("estagio");
    QTest::addColumn<bool>("qualidade");
    QTest::addColumn<QString>("gravado"); // classe|estagio|qualidade
    QTest::newRow("fresh") << 0 << true << true << "1|2|G3";
    QTest::newRow("direct transfer") << 1 << false << false << "2||";
    QTest::newRow("vitrified") << 2 << false << true << "3||G3";
}

// A stage or grade the embryo type rules out is not stored, even when chosen before.
void TestAnimaisTetf1Cadastro::regraDoTipoDeEmbriao()
{
    QFETCH(int, tipo);
    QFETCH(bool, estagio);
    QFETCH(bool, qualidade);
    QFETCH(QString, gravado);
    DialogScript dialogs;
    ModalScript modal;
    QList<bool> ligados;
    abrir(0, 0, modal, [&](TfrmAnimaisTetf1Cadastro *f) {
        // Before any type is chosen, both boxes are disabled.
        ligados << f->cbEstagioEmbriao->isEnabled() << f->cbQualidadeEmbriao->isEnabled();
        preencher(f, QStringLiteral("1"));
        // Stage and grade are chosen before the type, so choosing the type must clear what it
        // rules out.
        f->cbEstagioEmbriao->setCurrentIndex(1);
        f->cbQualidadeEmbriao->setCurrentIndex(2);
        f->cbTipoEmbriao->setCurrentIndex(tipo);
        ligados << f->cbEstagioEmbriao->isEnabled() << f->cbQualidadeEmbriao->isEnabled();
        f->btnGravar->click();
        return int(mrCancel);
    });
    QCOMPARE(ligados, QList<bool>({false, false, estagio, qualidade}));
    // IFNULL shows a NULL stage or grade as an empty field.
    QCOMPARE(db->scalar(QStringLiteral("SELECT classe_embriao || '|' || IFNULL(estagio_embriao, '') || '|' || "
                                       "IFNULL(qualidade_embriao, '') FROM tb_tetf1"))
                 .toString(),
             gravado);
}

void TestAnimaisTetf1Cadastro::importacaoRecusadaNaoDeixaNada_data()
{
    QTest::addColumn<QString>("busca");
    // "4410" matches animal 1 of the checking list; with duplicado, a recipient 4410 already in
    // the lot raises the duplicate question.
    QTest::addColumn<bool>("duplicado"); // 4410 already in the lot: the duplicate question, answered No
    QTest::newRow("duplicate declined") << "4410" << true;
    QTest::newRow("taken, then another not found") << "4410" << false;
}

// Whatever ends an import or follows it (a search without result added as new)
// leaves nothing of that animal: the one added as new carries neither its chip,
// its traceability number, nor its breed and category; they are the memory's.
void TestAnimaisTetf1Cadastro::importacaoRecusadaNaoDeixaNada()
{
    QFETCH(QString, busca);
    QFETCH(bool, duplicado);
    // The lot's memory holds breed 1 and category 3 and keeps the checking search open.
    db->exec(QStringLiteral("INSERT INTO tb_memo_tetf1(id_lote, id_raca, id_categoria_partos, open_conferencia, "
                            "tipo_busca_doadora) VALUES(-1, 1, 3, 1, 1)"));
    if (duplicado)
        db->exec(QStringLiteral("INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora) VALUES(-40, -1, '4410')"));
    DialogScript dialogs;
    // The answers are used in order: No for the duplicate question when there is one, then Yes for
    // the next question.
    if (duplicado)
        dialogs.answer(Dialogs::No);
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    QString depois;
    bool lembrada = false;
    abrir(0, 0, modal, [&](TfrmAnimaisTetf1Cadastro *f) {
        // The ticked base box and the enabled search group both come from the memory.
        lembrada = f->chkBaseCliente->isChecked() && f->gbLocalizarAnimal->isEnabled();
        QTest::keyClicks(f->edBuscaAnimal, busca);
        f->btnImportarAnimal->click();
        depois = QStringList({f->edNumeroReceptora->text(), f->edNumeroChip->text(), f->edNumeroSisbov->text(),
                              QString::number(f->cbRacas->KeyValueInt())})
                     .join(QLatin1Char('|'));
        f->edBuscaAnimal->clear();
        // "9999" matches nobody.
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("9999"));
        f->btnImportarAnimal->click();
        preencher(f, f->edNumeroReceptora->text());
        f->cbRacas->SetKeyValue(qint64(1)); // as the memory has it
        f->cbCategoriasParto->SetKeyValue(qint64(3));
        f->btnGravar->click();
        return int(mrCancel);
    });
    QVERIFY(lembrada);
    // Declined, the import leaves number, chip and traceability empty and the breed at the
    // memory's 1. Taken, it shows animal 1's data and breed 2.
    QCOMPARE(depois, duplicado ? QStringLiteral("|||1") : QStringLiteral("4410|C4410|BR4410|2"));
    // Only the last box is checked.
    QCOMPARE(dialogs.last().text, QStringLiteral("Registro gravado com sucesso."));
    // The recipient added as new gets the first new id, -1, with none of 4410's chip or
    // traceability, and her remark marks her as not found.
    QCOMPARE(db->count(QStringLiteral("tb_tetf1"),
                       QStringLiteral("id_animal = -1 AND numero_receptora = '9999' AND numero_chip IS NULL AND "
                                      "numero_sisbov IS NULL AND id_raca = 1 AND id_categoria_partos = 3 AND "
                                      "obs_tetf = '[Novo Animal] - Animal não localizado'")),
             1);
}

// The search texts are taken as typed: a pattern character or a quote finds only itself.
void TestAnimaisTetf1Cadastro::buscaTomaOTextoComoEle()
{
    // 50XA would match "0_" if "_" were a pattern, and O'B checks the quote.
    db->exec(QStringLiteral("INSERT INTO tb_animais_conferencia(id_animal, id_fazenda, id_pessoa, numero_animal) "
                            "VALUES(4, 10, 1, '50%A'), (5, 10, 1, '50XA'), (6, 10, 1, 'O''B')"));
    DialogScript dialogs;
    ModalScript modal;
    QStringList achados;
    abrir(0, 0, modal, [&](TfrmAnimaisTetf1Cadastro *f) {
        f->chkBaseCliente->setChecked(true);
        // "0%" finds only 50%A, "0_" finds nothing, "O'" finds O'B, and "10" finds 4410 but not
        // 5510 of farm 11.
        for (const QString &t : {QStringLiteral("0%"), QStringLiteral("0_"), QStringLiteral("O'"), QStringLiteral("10")}) {
            f->edBuscaAnimal->setText(t);
            QStringList n;
            for (int r = 0; r < f->tbBuscaAnimais->RecordCount(); ++r)
                n << f->tbBuscaAnimais->FieldAt(r, QStringLiteral("numero_animal")).AsString();
            achados << n.join(QLatin1Char(','));
        }
        // Base Cliente reaches the client's other farm.
        f->rgTipoBase->setItemIndex(1);
        achados << QString::number(f->tbBuscaAnimais->RecordCount());
        // Donors by the RGD: "_" and "%" are themselves.
        f->edBuscaDoadora->setText(QStringLiteral("_50%"));
        achados << QString::number(f->tbBuscaDoadoras->RecordCount());
        f->edBuscaDoadora->setText(QStringLiteral("D_7"));
        achados << QString::number(f->tbBuscaDoadoras->RecordCount());
        return int(mrCancel);
    });
    QCOMPARE(achados, QStringList({"50%A", "", "O'B", "4410", "2", "1", "0"}));
}

// A change starts from the loaded row: the supplements and the other columns
// without a control keep their values; the memory's search settings stay.
void TestAnimaisTetf1Cadastro::alteracaoMantemOQueNaoMostra()
{
    // Row 900 sets supplements, ecc_pl, alt_categoria_partos and numero_sisbov, none of which has
    // a control. The memory row sets the search settings.
    db->exec(QStringLiteral(
        "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos, id_tecnico, id_touro, "
        "id_doadora, corpo_luteo, classe_embriao, status_implante, suplemento_p4, suplemento_gordura, "
        "suplemento_vitaminico, ecc_pl, alt_categoria_partos, data_transferencia, numero_sisbov) "
        "VALUES(900, -1, 'PL-1', 1, 3, 1, 20, 70, 'E1', 3, 2, 1, 1, 1, 2.75, 1, '2024-11-25', 'BR-PL1');"
        "INSERT INTO tb_memo_tetf1(id_lote, open_conferencia, conferencia_tipo_base, tipo_busca_doadora) "
        "VALUES(-1, 1, 1, 0);"));
    DialogScript dialogs;
    ModalScript modal;
    QString mostrado;
    abrir(1, 900, modal, [&](TfrmAnimaisTetf1Cadastro *f) {
        // Records the stored codes as shown and whether the client-base tick can be used in change
        // mode; it cannot.
        mostrado = f->cbCorpoLuteo->currentText() + QLatin1Char('|') + f->cbTipoEmbriao->currentText() + QLatin1Char('|')
                   + f->cbStatusImplante->currentText() + QLatin1Char('|') + QString::number(f->chkBaseCliente->isEnabled());
        // Only the weight changes before the save.
        f->edPesoAnimalKg->SetValue(380);
        f->btnGravar->click();
        return f->ModalResult();
    });
    QCOMPARE(mostrado, QStringLiteral("E1|3 - Vitrificado|2 - Perda Antecipada|0"));
    QCOMPARE(dialogs.texts(), QStringList({"Registro gravado com sucesso."}));
    QCOMPARE(db->count(QStringLiteral("tb_tetf1"),
                       QStringLiteral("id_animal = 900 AND peso_animal_kg = 380 AND suplemento_p4 = 1 AND "
                                      "suplemento_gordura = 1 AND suplemento_vitaminico = 1 AND ecc_pl = 2.75 AND "
                                      "alt_categoria_partos = 1 AND status_implante = 2 AND numero_sisbov = 'BR-PL1'")),
             1);
    // Saving a change leaves the memory's search settings as they were.
    QCOMPARE(db->count(QStringLiteral("tb_memo_tetf1"),
                       QStringLiteral("open_conferencia = 1 AND conferencia_tipo_base = 1 AND tipo_busca_doadora = 0")),
             1);
}

void TestAnimaisTetf1Cadastro::codigosForaDasListasAVistaEGuardados_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("coluna"); // of recipient 900, or "memo." and a column of the lot's memory
    // Rows not chosen expect the stored code back. Chosen rows expect the code of the chosen item:
    // Doppler item 2 stores 2, grade item 1 stores G2, corpus luteum item 0 stores D1.
    QTest::addColumn<QString>("guardado"); // SQL values set before the window opens
    QTest::addColumn<int>("escolha");      // the item the user chooses; -1 leaves the box alone
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("gravado"); // quote() of the column after "Gravar"

    QTest::newRow("doppler 7") << "cbDoppler" << "doppler" << "doppler = 7" << -1 << "7" << "7";
    QTest::newRow("doppler 7, chosen") << "cbDoppler" << "doppler" << "doppler = 7" << 2 << "7" << "2";
    QTest::newRow("descongelador 2") << "cbDescongeladorEmbriao" << "descongelador_embriao"
                                     << "descongelador_embriao = 2" << -1 << "2" << "2";
    QTest::newRow("descongelador 2, chosen") << "cbDescongeladorEmbriao" << "descongelador_embriao"
                                             << "descongelador_embriao = 2" << 1 << "2" << "1";
    QTest::newRow("qualidade A") << "cbQualidadeEmbriao" << "qualidade_embriao" << "qualidade_embriao = 'A'" << -1
                                 << "A" << "'A'";
    QTest::newRow("qualidade A, chosen") << "cbQualidadeEmbriao" << "qualidade_embriao" << "qualidade_embriao = 'A'"
                                         << 1 << "A" << "'G2'";
    // A lower-case "g3" shows as item G3 but is stored back exactly as it was.
    QTest::newRow("qualidade in lower case") << "cbQualidadeEmbriao" << "qualidade_embriao"
                                             << "qualidade_embriao = 'g3'" << -1 << "G3" << "'g3'";
    QTest::newRow("corpo luteo CL1") << "cbCorpoLuteo" << "corpo_luteo" << "corpo_luteo = 'CL1'" << -1 << "CL1"
                                     << "'CL1'";
    QTest::newRow("corpo luteo CL1, chosen") << "cbCorpoLuteo" << "corpo_luteo" << "corpo_luteo = 'CL1'" << 0
                                             << "CL1" << "'D1'";
    QTest::newRow("status implante 4") << "cbStatusImplante" << "status_implante" << "status_implante = 4" << -1 << "4"
                                       << "4";
    QTest::newRow("status implante 4, chosen") << "cbStatusImplante" << "status_implante" << "status_implante = 4"
                                               << 1 << "4" << "2";
    // A code that an item carries, here 0, shows as that item.
    QTest::newRow("status implante 0") << "cbStatusImplante" << "status_implante" << "status_implante = 0" << -1
                                       << "0 - Desconhecido" << "0";
    QTest::newRow("vacina 5") << "cbVacinaReprodutiva" << "vacina_reprodutiva" << "vacina_reprodutiva = 5" << -1 << "5"
                              << "5";
    QTest::newRow("vacina 5, chosen") << "cbVacinaReprodutiva" << "vacina_reprodutiva" << "vacina_reprodutiva = 5" << 0
                                      << "5" << "0";
    QTest::newRow("presenca bezerro 2") << "cbPresencaBezerro" << "presenca_bezerro" << "presenca_bezerro = 2" << -1
                                        << "2" << "2";
    QTest::newRow("presenca bezerro 2, chosen") << "cbPresencaBezerro" << "presenca_bezerro" << "presenca_bezerro = 2"
                                                << 1 << "2" << "1";
    // The embryo's type and stage are stored as the item's number.
    QTest::newRow("tipo embriao 2") << "cbTipoEmbriao" << "classe_embriao" << "classe_embriao = 2" << -1
                                    << "2 - DT (Direct Transfer)" << "2";
    QTest::newRow("tipo embriao 4") << "cbTipoEmbriao" << "classe_embriao" << "classe_embriao = 4" << -1 << "4" << "4";
    QTest::newRow("tipo embriao 4, chosen") << "cbTipoEmbriao" << "classe_embriao" << "classe_embriao = 4" << 0 << "4"
                                            << "1";
    // A recipient from a pre-lot, still without her donor: the lot's memory (type 1)
    // fills only a type she lacks.
    QTest::newRow("tipo embriao 2 sem doadora") << "cbTipoEmbriao" << "classe_embriao"
                                                << "id_doadora = NULL, classe_embriao = 2" << -1
                                                << "2 - DT (Direct Transfer)" << "2";
    // With no type stored, the memory's type 1 fills it.
    QTest::newRow("tipo embriao vazio sem doadora") << "cbTipoEmbriao" << "classe_embriao"
                                                    << "id_doadora = NULL, classe_embriao = NULL" << -1 << "1 - Fresco"
                                                    << "1";
    QTest::newRow("estagio embriao 3") << "cbEstagioEmbriao" << "estagio_embriao"
                                       << "classe_embriao = 1, estagio_embriao = 3" << -1 << "3 - BL" << "3";
    QTest::newRow("estagio embriao 9") << "cbEstagioEmbriao" << "estagio_embriao"
                                       << "classe_embriao = 1, estagio_embriao = 9" << -1 << "9" << "9";
    // Stage item 5 stores 6.
    QTest::newRow("estagio embriao 9, chosen") << "cbEstagioEmbriao" << "estagio_embriao"
                                               << "classe_embriao = 1, estagio_embriao = 9" << 5 << "9" << "6";
    // A type no item names does not rule out what is stored with it.
    QTest::newRow("estagio under tipo 4") << "cbEstagioEmbriao" << "estagio_embriao"
                                          << "classe_embriao = 4, estagio_embriao = 2" << -1 << "2 - BI" << "2";
    QTest::newRow("busca doadora 5") << "cbTipoBuscaDoadoras" << "memo.tipo_busca_doadora" << "tipo_busca_doadora = 5"
                                     << -1 << "5" << "5";
    QTest::newRow("busca doadora 5, chosen") << "cbTipoBuscaDoadoras" << "memo.tipo_busca_doadora"
                                             << "tipo_busca_doadora = 5" << 2 << "5" << "2";
}

// A stored code no item names shows as an entry of its own and is stored again when the
// recipient is saved unchanged; an item the user chooses with the keyboard replaces it.
void TestAnimaisTetf1Cadastro::codigosForaDasListasAVistaEGuardados()
{
    QFETCH(QString, caixa);
    QFETCH(QString, coluna);
    QFETCH(QString, guardado);
    QFETCH(int, escolha);
    QFETCH(QString, mostrado);
    QFETCH(QString, gravado);
    // Row 900 has donor 70; the memory has donor search type 1 and embryo type 1.
    db->exec(QStringLiteral(
        "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos, id_tecnico, id_touro, "
        "id_doadora, corpo_luteo, classe_embriao, status_implante, data_transferencia) "
        "VALUES(900, -1, 'PL-1', 1, 3, 1, 20, 70, 'E1', 3, 1, '2024-11-25');"
        "INSERT INTO tb_memo_tetf1(id_lote, tipo_busca_doadora, classe_embriao) VALUES(-1, 1, 1);"));
    // "memo." names a column of the lot's memory: "memo.tipo_busca_doadora".mid(5) is
    // tipo_busca_doadora.
    const bool memoria = coluna.startsWith(QLatin1String("memo."));
    const QString campo = memoria ? coluna.mid(5) : coluna;
    // guardado is spliced in as the whole SET clause, so one row may set several columns.
    db->exec(memoria ? QStringLiteral("UPDATE tb_memo_tetf1 SET %1 WHERE id_lote = -1").arg(guardado)
                     : QStringLiteral("UPDATE tb_tetf1 SET %1 WHERE id_animal = 900").arg(guardado));
    DialogScript dialogs;
    ModalScript modal;
    QString visto, escolhido;
    abrir(1, 900, modal, [&](TfrmAnimaisTetf1Cadastro *f) {
        // Without her donor the technician finds her by the RGD before saving.
        if (f->edNomeDoadora->text().isEmpty()) {
            ativar(f);
            f->edBuscaDoadora->setFocus();
            digitar(QStringLiteral("7010"));
            tecla(Qt::Key_Return);
        }
        // The helper gets the box name and the item to choose and fills visto and escolhido; its
        // result becomes the window's.
        return EscolhaMostrada::LerEscolherEGravar(f, caixa, escolha, visto, escolhido);
    });
    QCOMPARE(visto, mostrado);
    // A chosen item must show a text other than the stored code.
    if (escolha >= 0)
        QVERIFY2(!escolhido.isEmpty() && escolhido != mostrado, qPrintable(escolhido));
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    // quote() tells the text 'A' apart from a number, so the column's stored type is checked too.
    QCOMPARE(db->scalar(memoria ? QStringLiteral("SELECT quote(%1) FROM tb_memo_tetf1 WHERE id_lote = -1").arg(campo)
                                : QStringLiteral("SELECT quote(%1) FROM tb_tetf1 WHERE id_animal = 900").arg(campo))
                 .toString(),
             gravado);
}

// Switched off, an optional input is greyed and disabled, but the technician the
// record requires stays usable.
void TestAnimaisTetf1Cadastro::configuracaoNaoDesligaOExigido()
{
    // Without a settings row, the window starts with every optional input enabled.
    db->exec(QStringLiteral("DELETE FROM tb_configuracoes_tetf"));
    DialogScript dialogs;
    ModalScript modal;
    modal.on<TfrmConfiguracoesTetf>([](TfrmConfiguracoesTetf *c) {
        // Unticks every checkbox in the fields group, then saves the settings.
        for (QCheckBox *chk : c->gbCampos->findChildren<QCheckBox *>())
            chk->setChecked(false);
        c->btnGravarClick();
        return c->ModalResult();
    });
    QStringList estado;
    abrir(0, 0, modal, [&](TfrmAnimaisTetf1Cadastro *f) {
        // Read before the settings are opened: the temperature is enabled.
        estado << QString::number(f->edTemperaturaRetal->isEnabled());
        f->btnConfiguracoes->click();
        for (QWidget *w : QList<QWidget *>{f->edEcc, f->cbDoppler, f->edTemperaturaRetal, f->edNumeroRegistro,
                                           f->cbDescongeladorEmbriao, f->edObservacao, f->cbTecnicos})
            estado << w->objectName() + QLatin1Char('=') + QString::number(w->isEnabled());
        return int(mrCancel);
    });
    QCOMPARE(estado, QStringList({"1", "edEcc=0", "cbDoppler=0", "edTemperaturaRetal=0", "edNumeroRegistro=0",
                                  "cbDescongeladorEmbriao=0", "edObservacao=0", "cbTecnicos=1"}));
    // The saved row 1 has all thirteen opt_ flags at 0, so their sum is 0.
    QCOMPARE(db->scalar(QStringLiteral("SELECT opt_ecc + opt_peso_kg + opt_doppler + opt_temperatura_retal + "
                                       "opt_status_implante + opt_tecnico + opt_numero_registro + opt_presenca_bezerro + "
                                       "opt_vacina_reprodutiva + opt_descongelador_embriao + opt_experimento + "
                                       "opt_tratamento + opt_observacao FROM tb_configuracoes_tetf WHERE id = 1"))
                 .toInt(),
             0);
}

// F3: the missing data stop the discard before its window opens; the discard window
// gets the recipient, and a discard clears the window for the next recipient.
void TestAnimaisTetf1Cadastro::descarte()
{
    DialogScript dialogs;
    // Two Yes answers are queued for the boxes the discards raise.
    dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes);
    ModalScript modal;
    QStringList chamadas;
    modal.on<TfrmDescarteTetfCadastro>([&](TfrmDescarteTetfCadastro *d) {
        const TRecordDescarteRefugoTetf &r = d->Dados;
        chamadas << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(QString::number(d->Fase), QString::number(r.IdLote), QString::number(r.IdAnimal),
                             r.NumeroReceptora, QString::number(r.IdRaca), QString::number(r.IdCategoriaPartos));
        return int(mrOk);
    });
    abrir(0, 0, modal, [&](TfrmAnimaisTetf1Cadastro *f) {
        ativar(f);
        // Breed and category cleared and the number empty: the first F3 finds three data missing.
        f->cbRacas->ClearValue();
        f->cbCategoriasParto->ClearValue();
        tecla(Qt::Key_F3);
        // Two boxes have been shown by now; the second lists the three missing data, each line
        // ending in "\r".
        chamadas << QString::number(dialogs.shown.size());
        f->edNumeroReceptora->setText(QStringLiteral("R9"));
        f->cbRacas->SetKeyValue(qint64(1));
        f->cbCategoriasParto->SetKeyValue(qint64(2));
        // With the data filled in, the discard window gets the phase, lot -1, animal 0 (not yet
        // saved), the number, breed 1 and category 2.
        tecla(Qt::Key_F3);
        // After the discard the number box is empty for the next recipient.
        chamadas << f->edNumeroReceptora->text();
        return int(mrCancel);
    });
    QCOMPARE(chamadas, QStringList({"2", "12 -1 0 R9 1 2", ""}));
    QCOMPARE(dialogs.texts().at(1), QStringLiteral("* É necessário informar o número da receptora.\r"
                                                   "* É necessário informar a raça do animal.\r"
                                                   "* É necessário informar a categoria de partos do animal.\r"));
    // The discard writes no recipient row.
    QCOMPARE(db->count(QStringLiteral("tb_tetf1")), 0);
}

// A refused save shows the record's lines and keeps what was typed.
void TestAnimaisTetf1Cadastro::erroNaGravacaoMantemODigitado()
{
    DialogScript dialogs;
    ModalScript modal;
    QString numero;
    abrir(0, 0, modal, [&](TfrmAnimaisTetf1Cadastro *f) {
        preencher(f, QStringLiteral("R7"));
        // A zero donor makes the save fail with the donor line.
        f->IdDoadora = 0;
        f->btnGravar->click();
        // The typed number survives the failed save.
        numero = f->edNumeroReceptora->text();
        return int(mrCancel);
    });
    QCOMPARE(dialogs.texts(), QStringList({"Erro na inserção dos dados.\r\r* É necessário informar a doadora.\r"}));
    QCOMPARE(numero, QStringLiteral("R7"));
    QCOMPARE(db->count(QStringLiteral("tb_tetf1")), 0);
}


// An emoji typed at the limit of the number box or pasted at the remark's limit does
// not fit whole: it is refused and the recipient is saved with valid texts.
void TestAnimaisTetf1Cadastro::emojiNoLimiteDasCaixas()
{
    DialogScript dialogs;
    ModalScript modal;
    // One character outside the basic plane, which takes two UTF-16 code units.
    const QString e = QStringLiteral("\U0001F600");
    int numero = 0, obs = 0;
    abrir(0, 0, modal, [&](TfrmAnimaisTetf1Cadastro *f) {
        preencher(f, QString());
        numero = f->edNumeroReceptora->maxLength();
        obs = f->edObservacao->maxLength();
        // Fills the number box to one unit below its limit, so the emoji cannot fit whole.
        QTest::keyClicks(f->edNumeroReceptora, QString(numero - 1, u'7'));
        // Sent as a key event carrying the emoji as its text, as a keyboard would.
        QKeyEvent emoji(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, e);
        QApplication::sendEvent(f->edNumeroReceptora, &emoji);
        // Inserted in one call, as a paste, with the remark one unit below its limit.
        f->edObservacao->insert(QString(obs - 1, u'o') + e); // pasted
        f->btnGravar->click();
        return int(mrCancel);
    });
    QCOMPARE(dialogs.texts(), QStringList({QStringLiteral("Registro gravado com sucesso.")}));
    // Both texts are stored without the emoji: limit-minus-one sevens and limit-minus-one o's.
    QCOMPARE(db->scalar(QStringLiteral("SELECT numero_receptora || '|' || obs_tetf FROM tb_tetf1")).toString(),
             QString(numero - 1, u'7') + u'|' + QString(obs - 1, u'o'));
}

void TestAnimaisTetf1Cadastro::rodadaPosterior_data()
{
    // The round, and the operation id its upload row must carry.
    QTest::addColumn<int>("rodada");
    QTest::addColumn<int>("idOperacao");
    QTest::newRow("TETF2") << 2 << 3;
    QTest::newRow("TETF3") << 3 << 5;
    QTest::newRow("TETF4") << 4 << 7;
}

// A later round looks its recipients up in the lot's previous diagnosis: a pregnant
// one is asked about and dropped on No, an open one is taken and saved under her own
// id (the counter does not move), taken again her number is named at once and, gone
// on past it, she is refused at the save, and "Novo Animal"
// saves a recipient with a new id and returns to the search.
void TestAnimaisTetf1Cadastro::rodadaPosterior()
{
    QFETCH(int, rodada);
    QFETCH(int, idOperacao);
    const QString tabela = QStringLiteral("tb_tetf%1").arg(rodada);
    // The diagnosis table of the round before: -40 (VA, with chip) and -41 (PG) are in lot -1, and
    // -42 is in lot -9.
    db->exec(QStringLiteral("INSERT INTO tb_tedg%1(id_animal, id_lote, numero_receptora, numero_chip, id_raca, "
                            "id_categoria_partos, dg_prenhez) VALUES"
                            "(-40, -1, '7001', 'CH7001', 2, 2, 'VA'), (-41, -1, '7002', NULL, 1, 3, 'PG'),"
                            "(-42, -9, '7003', NULL, 1, 3, 'VA');")
                 .arg(rodada - 1));
    DialogScript dialogs;
    // No for the pregnancy question, Yes for the duplicate-number question.
    dialogs.answer(Dialogs::No).answer(Dialogs::Yes);
    ModalScript modal;
    QStringList vistos;
    modal.on(QStringLiteral("TfrmAnimaisTetf%1Cadastro").arg(rodada), [&](Form *janela) {
        auto *f = static_cast<TfrmAnimaisTetfRodadaCadastro *>(janela);
        // The title names the round, the search group is enabled, and the later rounds have no
        // client-base tick.
        vistos << f->windowTitle() << QString::number(f->gbLocalizarAnimal->isEnabled())
               << QString::number(f->chkBaseCliente == nullptr);
        f->edBuscaAnimal->setText(QStringLiteral("700"));
        // "700" finds two; -42 of lot -9 is left out.
        vistos << QString::number(f->tbBuscaAnimais->RecordCount());
        // The pregnant one, declined.
        f->edBuscaAnimal->setText(QStringLiteral("7002"));
        f->btnImportarAnimal->click();
        // Declined, she leaves the number, search text and IdAnimal empty.
        vistos << f->edNumeroReceptora->text() + QLatin1Char('|') + f->edBuscaAnimal->text() + QLatin1Char('|')
                      + QString::number(f->IdAnimal);
        // The open one, taken and saved twice.
        for (int i = 0; i < 2; ++i) {
            f->edBuscaAnimal->setText(QStringLiteral("7001"));
            f->btnImportarAnimal->click();
            // Both imports give her own id -40 and her chip.
            vistos << f->edNumeroChip->text() + QLatin1Char('|') + QString::number(f->IdAnimal);
            preencher(f, QStringLiteral("7001"));
            // The first save writes her. The second asks about the duplicate number and is then
            // refused because she is already in the round.
            f->btnGravar->click();
        }
        // A new animal.
        f->rgOrigemAnimal->setItemIndex(1);
        vistos << QString::number(f->gbLocalizarAnimal->isEnabled());
        preencher(f, QStringLiteral("9999"));
        f->btnGravar->click();
        // After that save the origin returns to item 0 and the search is enabled again.
        vistos << QString::number(f->rgOrigemAnimal->ItemIndex()) << QString::number(f->gbLocalizarAnimal->isEnabled());
        return int(mrCancel);
    });
    AbrirAnimalTetf(rodada, nullptr, 0, -1, 0, lote());
    QCOMPARE(vistos, QStringList({QStringLiteral("Dados do Animal - TETF%1").arg(rodada), "1", "1", "2", "||0",
                                  "CH7001|-40", "CH7001|-40", "0", "0", "1"}));
    QCOMPARE(dialogs.texts(),
             QStringList({QStringLiteral("O Animal possui prenhez no DG anterior.\r\rConfirma a inclusão do animal na "
                                         "TETF%1?")
                              .arg(rodada),
                          QStringLiteral("Registro gravado com sucesso."),
                          QStringLiteral("Número Duplicado\rJá existe um animal com este número no lote.\r\r"
                                         "Deseja prosseguir?"),
                          QStringLiteral("Erro na inserção dos dados.\r\rEste animal já está lançado na TETF%1.")
                              .arg(rodada),
                          QStringLiteral("Registro gravado com sucesso.")}));
    // Two rows: -40 and the new -1, so importing her did not move the counter.
    QCOMPARE(db->count(tabela), 2);
    QCOMPARE(db->count(tabela, QStringLiteral("id_animal = -40 AND numero_receptora = '7001'")), 1);
    QCOMPARE(db->count(tabela, QStringLiteral("id_animal = -1 AND numero_receptora = '9999'")), 1);
    // One upload row, carrying the round's operation id.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf"),
                       QStringLiteral("id_lote = -1 AND nome_operacao = 'TETF%1' AND id_operacao = %2")
                           .arg(rodada)
                           .arg(idOperacao)),
             1);

    // A change leaves the lot's entry memory of the round as it was.
    const QString memo = QStringLiteral("tb_memo_tetf%1").arg(rodada);
    // Marks the memory with technician 99 before the change.
    db->exec(QStringLiteral("UPDATE %1 SET id_tecnico = 99").arg(memo));
    modal.on(QStringLiteral("TfrmAnimaisTetf%1Cadastro").arg(rodada), [&](Form *janela) {
        auto *f = static_cast<TfrmAnimaisTetfRodadaCadastro *>(janela);
        f->edObservacao->setText(QStringLiteral("MUDOU"));
        f->btnGravar->click();
        return int(mrCancel);
    });
    AbrirAnimalTetf(rodada, nullptr, 1, -1, -40, lote());
    QCOMPARE(db->count(tabela, QStringLiteral("id_animal = -40 AND obs_tetf = 'MUDOU'")), 1);
    // The memory still has 99 after the change.
    QCOMPARE(db->count(memo, QStringLiteral("id_lote = -1 AND id_tecnico = 99")), 1);
}

// "Gravar" clicked with the mouse while the number box has the focus saves once and
// asks nothing about the recipient just saved (her number check left with the focus).
void TestAnimaisTetf1Cadastro::gravarComOMouseSaindoDoNumero()
{
    DialogScript dialogs;
    dialogs.comoCaixaReal = true;
    ModalScript modal;
    abrir(0, 0, modal, [&](TfrmAnimaisTetf1Cadastro *f) {
        ativar(f);
        preencher(f, QString());
        f->edNumeroReceptora->setFocus();
        QTest::keyClicks(f->edNumeroReceptora, QStringLiteral("R-77"));
        // The click moves the focus off the number, which runs its check, and presses Gravar;
        // processEvents lets both finish.
        QTest::mouseClick(f->btnGravar, Qt::LeftButton);
        QCoreApplication::processEvents();
        return int(mrCancel);
    });
    // Only the success box was shown.
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    QCOMPARE(db->count(QStringLiteral("tb_tetf1"), QStringLiteral("numero_receptora = 'R-77'")), 1);
}

void TestAnimaisTetf1Cadastro::identificacaoEntregueFicaInteira_data()
{
    QTest::addColumn<int>("rodada");
    QTest::newRow("TETF1, animals for checking") << 1;
    QTest::newRow("TETF3, previous diagnosis") << 3;
}

// A recipient taken over with a number, chip and traceability number longer than the
// boxes is stored with them whole.
void TestAnimaisTetf1Cadastro::identificacaoEntregueFicaInteira()
{
    QFETCH(int, rodada);
    // Each text is 44 characters: 5+39, 1+43 and 2+42.
    const QString numero = QStringLiteral("LONGO") + QString(39, QLatin1Char('1'));
    const QString chip = QStringLiteral("C") + QString(43, QLatin1Char('2'));
    const QString sisbov = QStringLiteral("BR") + QString(42, QLatin1Char('3'));
    // TETF1 takes her from the checking list on farm 10; TETF3 takes her, open, from the TETF2
    // diagnosis.
    if (rodada == 1)
        db->exec(QStringLiteral("INSERT INTO tb_animais_conferencia(id_animal, id_fazenda, id_pessoa, numero_animal, "
                                "numero_chip, numero_sisbov, id_raca, id_categoria_partos) "
                                "VALUES(9, 10, 1, '%1', '%2', '%3', 2, 2)")
                     .arg(numero, chip, sisbov));
    else
        db->exec(QStringLiteral("INSERT INTO tb_tedg2(id_animal, id_lote, numero_receptora, numero_chip, numero_sisbov, "
                                "id_raca, id_categoria_partos, dg_prenhez) VALUES(-60, -1, '%1', '%2', '%3', 2, 2, 'VA')")
                     .arg(numero, chip, sisbov));
    DialogScript dialogs;
    ModalScript modal;
    QString mostrado;
    modal.on(QStringLiteral("TfrmAnimaisTetf%1Cadastro").arg(rodada), [&](Form *janela) {
        auto *f = static_cast<TfrmAnimaisTetfRodadaCadastro *>(janela);
        preencher(f, QString());
        // Only TETF1 has the tick; in later rounds it is null.
        if (f->chkBaseCliente)
            f->chkBaseCliente->setChecked(true);
        f->edBuscaAnimal->setText(QStringLiteral("LONGO"));
        f->btnImportarAnimal->click();
        mostrado = f->edNumeroReceptora->text();
        f->btnGravar->click();
        return int(mrCancel);
    });
    AbrirAnimalTetf(rodada, nullptr, 0, -1, 0, lote());
    // The box shows only the first MaxNumero characters.
    QCOMPARE(mostrado, numero.left(TRecordAnimalTetf::MaxNumero));
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    // The stored values are whole, not cut to the box.
    QCOMPARE(db->scalar(QStringLiteral("SELECT numero_receptora || '|' || numero_chip || '|' || numero_sisbov FROM "
                                       "tb_tetf%1 WHERE numero_receptora LIKE 'LONGO%'")
                            .arg(rodada))
                 .toString(),
             numero + QLatin1Char('|') + chip + QLatin1Char('|') + sisbov);
}

void TestAnimaisTetf1Cadastro::rodadas_data()
{
    // One row for each round, 1 to 4.
    QTest::addColumn<int>("rodada");
    for (int n = 1; n <= 4; ++n)
        QTest::addRow("TETF%d", n) << n;
}

// A stored recipient without her transfer: TETF1 offers the lot memory's bull,
// technician and embryo type; the later rounds show her as she is.
void TestAnimaisTetf1Cadastro::alteracaoLeMemoriaSoNaTetf1()
{
    // All four rounds share one database in this test, each in its own tables.
    for (int rodada = 1; rodada <= 4; ++rodada) {
        db->exec(QStringLiteral("INSERT INTO tb_tetf%1(id_animal, id_lote, numero_receptora, id_raca, "
                                "id_categoria_partos) VALUES(-50, -1, '5050', 1, 3);"
                                "INSERT INTO tb_memo_tetf%1(id_lote, id_touro, id_tecnico, classe_embriao) "
                                "VALUES(-1, 20, 1, 2);")
                     .arg(rodada));
        ModalScript modal;
        QString visto;
        modal.on(QStringLiteral("TfrmAnimaisTetf%1Cadastro").arg(rodada), [&](Form *janela) {
            auto *f = static_cast<TfrmAnimaisTetfRodadaCadastro *>(janela);
            visto = QString::number(f->cbTouros->KeyValueInt()) + QLatin1Char('|')
                    + QString::number(f->cbTecnicos->KeyValueInt()) + QLatin1Char('|')
                    + QString::number(f->cbTipoEmbriao->currentIndex());
            return int(mrCancel);
        });
        AbrirAnimalTetf(rodada, nullptr, 1, -1, -50, lote());
        // Memory class 2 shows as type item 1. Later rounds show bull 0, technician 0 and no type
        // item (-1).
        QCOMPARE(visto, rodada == 1 ? QStringLiteral("20|1|1") : QStringLiteral("0|0|-1"));
    }
}

// A change in a later round leaves the focus where it is: the settings open with the
// focus kept. Entering the transfer time puts the donor list away in every round.
void TestAnimaisTetf1Cadastro::alteracaoDeixaOFoco()
{
    QFETCH(int, rodada);
    db->exec(QStringLiteral("INSERT INTO tb_tetf%1(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos, "
                            "id_doadora) VALUES(-50, -1, '5050', 1, 3, 70)")
                 .arg(rodada));
    ModalScript modal;
    QString focoNasConfiguracoes;
    // gradeDepoisDaHora starts true, so its check proves the grid was hidden.
    bool gradeNaBusca = false, gradeDepoisDaHora = true;
    modal.on(QStringLiteral("TfrmAnimaisTetf%1Cadastro").arg(rodada), [&](Form *janela) {
        auto *f = static_cast<TfrmAnimaisTetfRodadaCadastro *>(janela);
        ativar(f);
        f->edBuscaDoadora->setFocus();
        QCoreApplication::processEvents();
        gradeNaBusca = f->GridDoadoras->isVisible();
        f->edHoraTransferencia->setFocus();
        QCoreApplication::processEvents();
        gradeDepoisDaHora = f->GridDoadoras->isVisible();
        // The score box holds the focus when the settings are opened.
        f->edEcc->setFocus();
        QCoreApplication::processEvents();
        f->btnConfiguracoes->click();
        return int(mrCancel);
    });
    modal.on<TfrmConfiguracoesTetf>([&](TfrmConfiguracoesTetf *) {
        focoNasConfiguracoes = focado();
        return int(mrCancel);
    });
    AbrirAnimalTetf(rodada, nullptr, 1, -1, -50, lote());
    const bool primeira = rodada == 1;
    QVERIFY(gradeNaBusca);
    QVERIFY(!gradeDepoisDaHora);
    // In TETF1 nothing has focus in the settings window; in the later rounds edEcc keeps it.
    QCOMPARE(focoNasConfiguracoes, primeira ? QString() : QStringLiteral("edEcc"));
}

// The found recipients: number, chip and traceability number centred, 150 wide.
void TestAnimaisTetf1Cadastro::colunasDaBusca()
{
    ModalScript modal;
    QStringList vistas;
    for (int rodada : {1, 2}) {
        modal.on(QStringLiteral("TfrmAnimaisTetf%1Cadastro").arg(rodada), [&](Form *janela) {
            auto *f = static_cast<TfrmAnimaisTetfRodadaCadastro *>(janela);
            QStringList colunas;
            // Records each column's field, width and whether it is centred.
            for (int i = 0; i < f->GridAnimais->ColumnCount(); ++i) {
                const TDbGridColumn &c = f->GridAnimais->Column(i);
                colunas << QStringLiteral("%1 %2 %3").arg(c.FieldName, QString::number(c.Width),
                                                          QString::number((c.Alignment & Qt::AlignHCenter) != 0));
            }
            vistas << colunas.join(QLatin1Char(','));
            return int(mrCancel);
        });
        AbrirAnimalTetf(rodada, nullptr, 0, -1, 0, lote());
    }
    // TETF1 starts with the checking list's numero_animal; TETF2 starts with numero_receptora and
    // adds dg_prenhez, 50 wide.
    const QString comuns = QStringLiteral("numero_chip 150 1,numero_sisbov 150 1,nome_raca 150 0,nome_categoria 150 0");
    QCOMPARE(vistas, (QStringList{QStringLiteral("numero_animal 150 1,") + comuns,
                                  QStringLiteral("numero_receptora 150 1,") + comuns + QStringLiteral(",dg_prenhez 50 1")}));
}

void TestAnimaisTetf1Cadastro::corpoLuteoDigitado_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QStringList>("entradas"); // once the box is left
    // The six items; the stored D4 adds an entry of its own after them.
    const QStringList itens{"D1", "D2", "D3", "E1", "E2", "E3"};
    QTest::newRow("D4, the stored one") << "D4" << "D4" << itens + QStringList{"D4"};
    QTest::newRow("D1") << "D1" << "D1" << itens;
}

// A recipient stored with a corpus luteum no item names ("D4"): the user types into the
// box fast, goes on with Tab and saves; what they typed is what is stored.
void TestAnimaisTetf1Cadastro::corpoLuteoDigitado()
{
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    QFETCH(QStringList, entradas);
    db->exec(QStringLiteral(
        "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos, id_tecnico, id_touro, "
        "id_doadora, corpo_luteo, classe_embriao, status_implante, data_transferencia) "
        "VALUES(900, -1, 'PL-1', 1, 3, 1, 20, 70, 'D4', 3, 1, '2024-11-25');"));
    // No time passes between the keys: they are typed fast.
    Relogio::Definir([] { return qint64(0); });
    DialogScript dialogs;
    ModalScript modal;
    QStringList vistos;
    abrir(1, 900, modal, [&](TfrmAnimaisTetf1Cadastro *f) {
        // The window must take keyboard input before typing starts.
        if (!Teclado::Ativar(f))
            return int(mrCancel);
        f->cbCorpoLuteo->setFocus();
        // Waits until the box really has the focus before typing.
        if (!QTest::qWaitFor([f] { return f->cbCorpoLuteo->hasFocus(); }))
            return int(mrCancel);
        vistos << f->cbCorpoLuteo->currentText();
        digitar(digitado);
        vistos << f->cbCorpoLuteo->currentText();
        // Tab leaves the box for cbDoppler.
        tecla(Qt::Key_Tab);
        vistos << focado() << f->cbCorpoLuteo->currentText();
        vistos << EscolhaMostrada::Entradas(f->cbCorpoLuteo).join(QLatin1Char(','));
        QTest::mouseClick(f->btnGravar, Qt::LeftButton);
        return f->ModalResult();
    });
    // Restores the real clock so later tests do not see it stopped.
    Relogio::Definir({});
    QCOMPARE(vistos, QStringList({"D4", mostrado, "cbDoppler", mostrado, entradas.join(QLatin1Char(','))}));
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    // What was typed is what is stored.
    QCOMPARE(db->scalar(QStringLiteral("SELECT corpo_luteo FROM tb_tetf1 WHERE id_animal = 900")).toString(), mostrado);
}

// QTEST_MAIN runs each private slot, with init before it and cleanup after it.
QTEST_MAIN(TestAnimaisTetf1Cadastro)
#include "tst_AnimaisTetf1Cadastro.moc"
