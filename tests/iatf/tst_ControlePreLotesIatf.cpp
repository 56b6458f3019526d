/*
 * Drives the pre-lot control window against a fresh database, with each test starting from the
 * pre-lot that init seeds and loads. Tests call the window's click and select handlers directly.
 * Modal child forms (bulk change, animal registration) are run by handlers registered on
 * ModalScript, and message boxes are answered and recorded by DialogScript. Results are checked in
 * three places: database rows, the zero-padded count labels, and the grid's order, ticks and
 * cursor. Two helpers read the grid's order and tick rows by zero-based index.
 */
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "iatf/lots/AlterarSelecinadosPreLote.h"
#include "iatf/lots/AnimalPreLoteIatfCadastro.h"
#include "iatf/lots/ControlePreLotesIatf.h"
#include "platform/CurrencyEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// Pre-lot -1 of farm 10 (client 20) with animals -1 "30", -2 "10", -3 "20" entered in
// that order; animal -1 came from a download with supplements and a programme.
class TestControlePreLotesIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Built in init after the database and before the window, and reset in cleanup after the
    // window and before the database.
    std::unique_ptr<TdmCombos> combos;
    std::unique_ptr<TfrmControlePreLotesIatf> lista;

    // Walks the grid's dataset by record index with FieldAt, so the list follows the dataset's
    // current sort: {"30","10","20"} in entry order, {"10","20","30"} by number.
    QStringList numerosNaOrdem()
    {
        QStringList n;
        SqlDataSet *t = lista->tbAnimaisPreLote;
        for (int r = 0; r < t->RecordCount(); ++r)
            n << t->FieldAt(r, QStringLiteral("numero_animal")).AsString();
        return n;
    }
    // Takes zero-based row indexes, while SetRecNo is one-based, hence r + 1. Each record is made
    // current and then ticked in the grid, so marcar({0, 2}) in entry order ticks animals -1 and
    // -3.
    void marcar(const QList<int> &linhas)
    {
        for (int r : linhas) {
            lista->tbAnimaisPreLote->SetRecNo(r + 1);
            lista->GridAnimaisPreLote->SetTicked(true);
        }
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        // The animals get sequencia 1 to 3, which gives the entry order. tb_sequencia_animais is
        // left at -3, so the first animal added later receives id -4, as novosAnimaisPeloTeclado
        // expects.
        db->exec(QStringLiteral(R"(
INSERT INTO tb_pessoas(id, nome_pessoa) VALUES(20, 'CLIENTE');
INSERT INTO tb_fazendas(id, nome_fazenda, id_pessoa) VALUES(10, 'FAZENDA', 20);
INSERT INTO tb_pre_lotes_iatf(id, nome_lote, id_fazenda) VALUES(-1, 'PRE 1', 10);
INSERT INTO tb_racas(id, nome_raca) VALUES(1, 'NELORE'), (5, 'ANGUS');
INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES(1, 'NULIPARA', 1);
INSERT INTO tb_animais_pre_lote_iatf(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, sequencia,
    suplemento_p4, suplemento_gordura, suplemento_vitaminico, id_programa_fomento) VALUES
    (-1, -1, '30', 1, 1, 1, 1, 1, 1, 7), (-2, -1, '10', 1, 1, 2, 0, 0, 0, NULL), (-3, -1, '20', 1, 1, 3, 0, 0, 0, NULL);
UPDATE tb_sequencia_animais SET id_animal_iatf = -3 WHERE id = 1;
)"));
        combos = std::make_unique<TdmCombos>();
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        lista = std::make_unique<TfrmControlePreLotesIatf>();
        // IdLote is assigned before CarregarPreLote, which receives the pre-lot's row from
        // view_lista_pre_lotes_iatf filtered on the same id.
        lista->IdLote = -1;
        SqlDataSet linha(QStringLiteral("SELECT * FROM view_lista_pre_lotes_iatf WHERE id_lote = -1"));
        linha.Open();
        lista->CarregarPreLote(linha.Fields());
    }
    // Tears down in the reverse order of init, so the window goes before the combos and the
    // database.
    void cleanup()
    {
        lista.reset();
        combos.reset();
        db.reset();
    }

    // Checks the header and counts loaded by init, then checks that changing the order rebuilds
    // the list.
    void cabecalhoEOrdem()
    {
        QCOMPARE(lista->edNomeFazenda->text(), QStringLiteral("FAZENDA"));
        // Counts are shown as three digits, so three animals read "003" and none read "000".
        QCOMPARE(lista->lbQtdAnimais->text(), QStringLiteral("003"));
        QCOMPARE(numerosNaOrdem(), (QStringList{"30", "10", "20"}));
        marcar({0});
        QCOMPARE(lista->lbQtdSelecionados->text(), QStringLiteral("001"));
        // Changing the order clears the ticks.
        lista->cbSequencia->setCurrentIndex(1);
        // The select handler is called directly after setting the index, so the reorder runs here
        // rather than depending on the combo's signal.
        lista->cbSequenciaSelect();
        QCOMPARE(numerosNaOrdem(), (QStringList{"10", "20", "30"}));
        QCOMPARE(lista->GridAnimaisPreLote->TickedCount(), 0);
        QCOMPARE(lista->lbQtdSelecionados->text(), QStringLiteral("000"));
    }

    // A refresh keeps the same animal current (by id): a new animal listed before it
    // does not move the cursor to its neighbour; an animal gone leaves the cursor
    // on its row number.
    void atualizarMantemOMesmoAnimal_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("atual");
        // Inserting '05' sorts before '20' and pushes "20" from record 2 to record 3, yet the
        // cursor must stay on "20".
        QTest::newRow("new animal before it")
            << "INSERT INTO tb_animais_pre_lote_iatf(id_animal, id_lote, numero_animal, sequencia) "
               "VALUES(-4, -1, '05', 4);"
            << "20";
        QTest::newRow("nothing new") << "" << "20";
        // With "20" gone, the list is "10","30"; the cursor stays on record 2, which now holds
        // "30".
        QTest::newRow("current animal deleted") << "DELETE FROM tb_animais_pre_lote_iatf WHERE id_animal = -3;" << "30";
    }
    void atualizarMantemOMesmoAnimal()
    {
        QFETCH(QString, sql);
        QFETCH(QString, atual);
        lista->cbSequencia->setCurrentIndex(1); // by number: 10, 20, 30
        lista->cbSequenciaSelect();
        // Record 2 in number order is "20", animal -3.
        lista->tbAnimaisPreLote->SetRecNo(2);
        QCOMPARE(lista->tbAnimaisPreLote->FieldByName("numero_animal").AsString(), QStringLiteral("20"));
        if (!sql.isEmpty())
            db->exec(sql);
        lista->AtualizarGrade();
        QCOMPARE(lista->tbAnimaisPreLote->FieldByName("numero_animal").AsString(), atual);
        // The grid's zero-based current row plus one must equal the dataset's one-based RecNo, so
        // the view shows the same record the cursor points to.
        QCOMPARE(lista->GridAnimaisPreLote->currentIndex().row() + 1, lista->tbAnimaisPreLote->RecNo());
    }

    // The ticks survive a refresh and the bulk change, which gets the ticked ids.
    void marcasSobrevivemAAlteracaoEmMassa()
    {
        // Entry-order rows 0 and 2 are animals -1 and -3, the ids the bulk-change form must
        // receive.
        marcar({0, 2});
        ModalScript modal;
        TArrInteger recebidos;
        int tipo = -1;
        // The handler records what the form was given, answers Yes to the form's confirmation,
        // sets breed 5 (ANGUS) and saves. It then returns the form's own modal result.
        modal.on<TfrmAlterarSelecionadosPreLote>([&](TfrmAlterarSelecionadosPreLote *f) {
            recebidos = f->IdsAnimais;
            tipo = f->TipoPreLote;
            DialogScript dialogs;
            dialogs.answer(Dialogs::Yes);
            f->cbRacas->SetKeyValue(qint64(5));
            f->btnGravarClick();
            return f->ModalResult();
        });
        lista->btnAlterarSelecionadosClick();
        // Only the ticked ids are passed, in grid order. After the save both rows have breed 5,
        // and the refreshed grid still ticks the same two ids.
        QCOMPARE(recebidos, (TArrInteger{-1, -3}));
        QCOMPARE(tipo, int(tpPreLoteIatf));
        QCOMPARE(db->count("tb_animais_pre_lote_iatf", "id_raca = 5"), 2);
        QCOMPARE(lista->tbAnimaisPreLote->FieldAt(0, "nome_raca").AsString(), QStringLiteral("ANGUS"));
        QCOMPARE(lista->GridAnimaisPreLote->TickedValues("id_animal"), (TArrInteger{-1, -3}));
        QCOMPARE(lista->lbQtdSelecionados->text(), QStringLiteral("002"));
    }

    void semMarcaRecusa()
    {
        DialogScript dialogs;
        ModalScript modal;
        // With nothing ticked, both buttons show the same error and open no form, and nothing is
        // deleted.
        lista->btnExcluirAnimalClick();
        lista->btnAlterarSelecionadosClick();
        QCOMPARE(dialogs.texts(), (QStringList{"Nenhum registro foi selecionado.", "Nenhum registro foi selecionado."}));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QVERIFY(modal.shown.isEmpty());
        QCOMPARE(db->count("tb_animais_pre_lote_iatf"), 3);
    }

    void excluirMarcados()
    {
        marcar({0, 1, 2});
        DialogScript dialogs;
        // Answers are queued in order: the first confirmation gets No, the second gets Yes.
        dialogs.answer(Dialogs::No).answer(Dialogs::Yes);
        lista->btnExcluirAnimalClick(); // declined: nothing changes, the ticks stay
        QCOMPARE(lista->GridAnimaisPreLote->TickedCount(), 3);
        lista->btnExcluirAnimalClick();
        QCOMPARE(dialogs.texts(), (QStringList{"Confirma excluir os registros selecionados?",
                                               "Confirma excluir os registros selecionados?"}));
        QCOMPARE(db->count("tb_animais_pre_lote_iatf"), 0);
        QCOMPARE(lista->GridAnimaisPreLote->TickedCount(), 0);
        QCOMPARE(lista->lbQtdAnimais->text(), QStringLiteral("000"));
    }

    // A failing delete leaves the earlier ones deleted and the list up to date.
    void falhaNaExclusaoAtualizaALista()
    {
        QSqlQuery q(db->db());
        // A temporary trigger makes deleting animal -2 fail with a message that the error box must
        // carry, while deleting the other animals still works.
        QVERIFY2(q.exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE DELETE ON tb_animais_pre_lote_iatf "
                                       "WHEN OLD.id_animal = -2 BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")),
                 qPrintable(q.lastError().text()));
        marcar({0, 1, 2});
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        lista->btnExcluirAnimalClick();
        QVERIFY(dialogs.last().text.contains(QStringLiteral("falha injetada")));
        // Ticks run -1, -2, -3. Two rows remaining means -1 was deleted, -2 failed and -3 was not
        // deleted either. The count label and ticks are still refreshed.
        QCOMPARE(db->count("tb_animais_pre_lote_iatf"), 2);
        QCOMPARE(lista->lbQtdAnimais->text(), QStringLiteral("002"));
        QCOMPARE(lista->GridAnimaisPreLote->TickedCount(), 0);
    }

    // A change keeps what the window does not show: supplements and programme.
    void alterarMantemColunasOcultas()
    {
        ModalScript modal;
        DialogScript dialogs;
        modal.on<TfrmAnimalPreLoteIatfCadastro>([](TfrmAnimalPreLoteIatfCadastro *f) {
            // QCOMPARE and QVERIFY expand to a bare return on failure, which cannot compile inside
            // a lambda returning int, so the checks sit in an immediately called void lambda.
            [&] {
                QCOMPARE(f->Operacao, 1);
                QCOMPARE(f->IdAnimal, -1);
                QVERIFY(!f->chkBaseCliente->isEnabled());
                QCOMPARE(f->edNumeroAnimal->text(), QStringLiteral("30"));
            }();
            f->edNumeroAnimal->setText(QStringLiteral("30B"));
            f->cbCiclicidade->setCurrentIndex(2);
            f->btnGravarClick();
            return f->ModalResult();
        });
        // Record 1 in entry order is animal -1, the one holding supplements 1,1,1 and programme 7
        // that the form does not show.
        lista->tbAnimaisPreLote->SetRecNo(1);
        lista->btnAlterarAnimalClick();
        QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
        // Concatenates number, ciclicidade, the three supplement flags and the programme into one
        // string. "30B/2/111/7" shows the edited number and ciclicidade alongside the untouched
        // hidden values.
        QCOMPARE(db->scalar("SELECT numero_animal || '/' || ciclicidade || '/' || suplemento_p4 || suplemento_gordura "
                            "|| suplemento_vitaminico || '/' || id_programa_fomento FROM tb_animais_pre_lote_iatf "
                            "WHERE id_animal = -1")
                     .toString(),
                 QStringLiteral("30B/2/111/7"));
        QCOMPARE(lista->tbAnimaisPreLote->FieldAt(0, "numero_animal").AsString(), QStringLiteral("30B"));
    }

    // Two animals typed one after the other; the list follows while the window stays open,
    // and the second starts from what the first left.
    void novosAnimaisPeloTeclado()
    {
        ModalScript modal;
        DialogScript dialogs;
        QStringList vistos;
        modal.on<TfrmAnimalPreLoteIatfCadastro>([&](TfrmAnimalPreLoteIatfCadastro *f) {
            f->edNumeroAnimal->setText(QStringLiteral("40"));
            f->cbRacas->SetKeyValue(qint64(5));
            f->cbCategoriasParto->SetKeyValue(qint64(1));
            QTest::keyClicks(f->edEcc, QStringLiteral("2.5"));
            f->cbUsoImplante->setCurrentIndex(3);
            f->btnGravarClick();
            vistos << lista->lbQtdAnimais->text();
            f->edNumeroAnimal->setText(QStringLiteral("10")); // already in the pre-lot: declined
            // Queued before saving "10", so the duplicate-number confirmation gets No and nothing
            // is saved.
            dialogs.answer(Dialogs::No);
            f->btnGravarClick();
            // A declined duplicate leaves the typed number in the field.
            vistos << f->edNumeroAnimal->text();
            f->edNumeroAnimal->setText(QStringLiteral("41"));
            f->btnGravarClick();
            // After the third save the count reads "005" and the breed key is still 5, but the ECC
            // field is empty, so the form keeps some fields between animals and clears others.
            vistos << lista->lbQtdAnimais->text() << f->cbRacas->KeyValue() << f->edEcc->text();
            return int(mrCancel);
        });
        lista->btnNovoAnimalClick();
        QCOMPARE(vistos, (QStringList{"004", "10", "005", "5", ""}));
        // Animal "40" got sequence 4 (after the three seeded) and id -4 (one below the seeded
        // counter of -3), with ECC and implant index as entered.
        QCOMPARE(db->scalar("SELECT ecc || '/' || uso_implante || '/' || sequencia || '/' || id_animal FROM "
                            "tb_animais_pre_lote_iatf WHERE numero_animal = '40'")
                     .toString(),
                 QStringLiteral("2.5/3/4/-4"));
        QCOMPARE(db->count("tb_animais_pre_lote_iatf", "numero_animal = '10'"), 1);
        // The pre-lot's memory row keeps breed 5 and implant index 3 from the animals entered.
        QCOMPARE(db->scalar("SELECT id_raca || '/' || uso_implante FROM tb_memo_pre_lote_iatf WHERE id_lote = -1")
                     .toString(),
                 QStringLiteral("5/3"));
        // The next window starts from the memory.
        modal.on<TfrmAnimalPreLoteIatfCadastro>([&](TfrmAnimalPreLoteIatfCadastro *f) {
            vistos = {f->cbRacas->KeyValue(), QString::number(f->cbUsoImplante->currentIndex())};
            // With no number typed, the save is refused with the validation message checked below.
            f->btnGravarClick(); // no number: the record class's message
            return int(mrCancel);
        });
        dialogs.clear();
        lista->btnNovoAnimalClick();
        QCOMPARE(vistos, (QStringList{"5", "3"}));
        QCOMPARE(dialogs.last().text, QStringLiteral("Erro na inserção dos dados.\r\r"
                                                     "* É necessário informar o número do animal. \r"));
    }

    void importarNaoLocalizadoComSisbov()
    {
        ModalScript modal;
        DialogScript dialogs;
        // Queued before the form opens; it answers the not-found question raised by the import.
        dialogs.answer(Dialogs::Yes);
        QStringList vistos;
        modal.on<TfrmAnimalPreLoteIatfCadastro>([&](TfrmAnimalPreLoteIatfCadastro *f) {
            f->chkBaseCliente->setChecked(true);
            f->rgTipoBusca->setItemIndex(2);
            // The chip of an animal taken before does not stay with the new one.
            f->edNumeroChip->setText(QStringLiteral("C8800"));
            QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("BR99"));
            f->btnImportarAnimalClick();
            vistos << f->edNumeroAnimal->text() << f->edNumeroSisbov->text() << f->edObservacao->text()
                   << f->edNumeroChip->text();
            return int(mrCancel);
        });
        lista->btnNovoAnimalClick();
        // The searched text lands in both the number and SISBOV fields, the observation marks the
        // animal as not found, and the chip typed beforehand is cleared.
        QCOMPARE(vistos, (QStringList{"BR99", "BR99", "[Novo Animal] - Animal não localizado", ""}));
        QCOMPARE(dialogs.last().text, QStringLiteral("O Animal:  BR99  não foi localizado.\r\r"
                                                     "Deseja incluir como novo animal no pré-lote?"));
    }
};

// QTEST_MAIN builds the application and runs each private slot between init and cleanup, repeating
// a test once per row of its _data function.
QTEST_MAIN(TestControlePreLotesIatf)
#include "tst_ControlePreLotesIatf.moc"
