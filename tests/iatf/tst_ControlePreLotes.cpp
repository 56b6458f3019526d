/*
 * Tests the pre-lot animal list window for both pre-lot kinds, one data row per kind, against a
 * database rebuilt for every test. init fills the fixture rows, opens the kind's list window on
 * pre-lot -1 and loads its header from the kind's list view. cleanup releases the window, the
 * combos module and the database. Tests drive buttons and handlers directly. ModalScript handlers,
 * keyed by window class name, act inside the animal or bulk-change window and return its modal
 * result. DialogScript queues answers to message boxes and records their texts, which are then
 * checked with the grid, the labels and the tables.
 */
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "prelots/AlterarSelecinadosPreLote.h"
#include "iatf/lots/AnimalPreLoteIatfCadastro.h"
#include "iatf/lots/ControlePreLotesIatf.h"
#include "tetf/lots/AnimalPreLoteTetfCadastro.h"
#include "tetf/lots/ControlePreLotesTetf.h"
#include "platform/CurrencyEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/EscolhaMostrada.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/TiposPreLote.h"
#include "support/ModalScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QApplication>
#include <QTest>

#include <memory>

namespace {
// The animal window of either kind, as the list opens it.
using Janela = TfrmCadastroAnimalPreLote;
} // namespace

// Pre-lot -1 of farm 10 (client 20) with animals -1 "30", -2 "10", -3 "20" entered in
// that order; animal -1 came from a download with supplements and a programme. Every
// case runs over the IATF and the TETF pre-lot.
class TestControlePreLotes : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;
    std::unique_ptr<TfrmListaAnimaisPreLote> lista;
    // Points at the kind description for the current data row; it is compared by address with
    // kPreLoteIatf and is not owned here.
    const TipoPreLote *t = nullptr;
    // Taken from the class's staticMetaObject name in init, so aoAbrirAnimal registers its handler
    // under the window class this kind actually opens.
    QString janelaAnimal; // class name of the kind's animal window

    // Table and number column differ by kind, so every SQL text in the tests is built from these
    // two names.
    QString animais() const { return QLatin1String(t->tabelaAnimais); }
    QString numero() const { return QLatin1String(t->colunaNumero); }
    // The next animal window shown runs acao.
    void aoAbrirAnimal(ModalScript &modal, std::function<int(Janela *)> acao)
    {
        // The static_cast relies on the handler being keyed on janelaAnimal, the class name of the
        // current kind's animal window; acao's return value is the modal result.
        modal.on(janelaAnimal, [acao](Form *f) { return acao(static_cast<Janela *>(f)); });
    }

    // Reads the number column row by row with 0-based FieldAt, so the result follows the dataset's
    // current order, which is the order the grid shows.
    QStringList numerosNaOrdem()
    {
        QStringList n;
        SqlDataSet *ds = lista->tbAnimaisPreLote;
        for (int r = 0; r < ds->RecordCount(); ++r)
            n << ds->FieldAt(r, numero()).AsString();
        return n;
    }
    // Rows are 0-based here but SetRecNo is 1-based, hence r + 1; each row is made current and
    // then the current row is ticked, so {0, 2} ticks the first and third records.
    void marcar(const QList<int> &linhas)
    {
        for (int r : linhas) {
            lista->tbAnimaisPreLote->SetRecNo(r + 1);
            lista->GridAnimaisPreLote->SetTicked(true);
        }
    }

private Q_SLOTS:
    // TabelaTiposPreLote fills the global data table once, so every test function below runs once
    // per kind row.
    void initTestCase_data() { TabelaTiposPreLote(); }
    // Runs before each test and each data row, so every case starts from the same three animals
    // and an untouched list.
    void init()
    {
        t = &TipoPreLoteDaLinha();
        // The kind is identified by comparing the row's description with the address of
        // kPreLoteIatf.
        const bool iatf = t == &kPreLoteIatf;
        janelaAnimal = QString::fromLatin1(iatf ? TfrmAnimalPreLoteIatfCadastro::staticMetaObject.className()
                                                : TfrmAnimalPreLoteTetfCadastro::staticMetaObject.className());
        // A new database for each test keeps deletes, triggers and inserts from one case out of
        // the next.
        db = std::make_unique<FreshDatabase>();
        // Ids are negative; %1 to %4 come from the kind. Animal -1 alone carries supplements 1/1/1
        // and programme 7, which alterarMantemColunasOcultas reads back as "111/7". The counter
        // set to -3 matches the lowest fixture id; novosAnimaisPeloTeclado expects the next typed
        // animal to get id -4.
        db->exec(QStringLiteral(R"(
INSERT INTO tb_pessoas(id, nome_pessoa) VALUES(20, 'CLIENTE');
INSERT INTO tb_fazendas(id, nome_fazenda, id_pessoa) VALUES(10, 'FAZENDA', 20);
INSERT INTO %1(id, nome_lote, id_fazenda) VALUES(-1, 'PRE 1', 10);
INSERT INTO tb_racas(id, nome_raca) VALUES(1, 'NELORE'), (5, 'ANGUS');
INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES(1, 'NULIPARA', 1);
INSERT INTO %2(id_animal, id_lote, %3, id_raca, id_categoria_partos,
    suplemento_p4, suplemento_gordura, suplemento_vitaminico, id_programa_fomento) VALUES
    (-1, -1, '30', 1, 1, 1, 1, 1, 7), (-2, -1, '10', 1, 1, 0, 0, 0, NULL), (-3, -1, '20', 1, 1, 0, 0, 0, NULL);
UPDATE tb_sequencia_animais SET %4 = -3 WHERE id = 1;
)")
                     .arg(t->tabelaPreLotes, t->tabelaAnimais, t->colunaNumero, t->colunaContador));
        // For kinds with a sequence column, sequencia = -id_animal gives -1→1, -2→2, -3→3, the
        // entry order "30", "10", "20" that cabecalho expects.
        if (t->sequencia)
            db->exec(QStringLiteral("UPDATE %1 SET sequencia = -id_animal").arg(t->tabelaAnimais));
        combos = std::make_unique<TdmCombos>();
        // Set on the shared singleton before each list window is built, so every test starts with
        // the same reader type.
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        if (iatf)
            lista = std::make_unique<TfrmControlePreLotesIatf>();
        else
            lista = std::make_unique<TfrmControlePreLotesTetf>();
        // IdLote is set before CarregarPreLote, which receives the fields of the view row for the
        // same pre-lot -1.
        lista->IdLote = -1;
        // The view is chosen by kind; its row supplies the header values that cabecalho checks,
        // such as the farm name.
        SqlDataSet linha(QStringLiteral("SELECT * FROM %1 WHERE id_lote = -1")
                             .arg(iatf ? QStringLiteral("view_lista_pre_lotes_iatf")
                                       : QStringLiteral("view_lista_pre_lotes_tetf")));
        linha.Open();
        lista->CarregarPreLote(linha.Fields());
    }
    // Released in reverse of creation, the database last.
    void cleanup()
    {
        lista.reset();
        combos.reset();
        db.reset();
    }

    void cabecalho()
    {
        QCOMPARE(lista->objectName(), QLatin1String(t->nomeLista));
        QCOMPARE(lista->edNomeFazenda->text(), QStringLiteral("FAZENDA"));
        // The count is shown zero-padded to three digits: 3 animals give "003".
        QCOMPARE(lista->lbQtdAnimais->text(), QStringLiteral("003"));
        // IATF lists in entry order; TETF as the database gives the rows.
        QStringList numeros = numerosNaOrdem();
        // Only kinds with a sequence have a fixed order to check; for the others only the set of
        // numbers is compared, after sorting.
        if (t->sequencia)
            QCOMPARE(numeros, (QStringList{"30", "10", "20"}));
        numeros.sort();
        QCOMPARE(numeros, (QStringList{"10", "20", "30"}));
        // Ticking rows 0 and 2 must update the selected label to "002".
        marcar({0, 2});
        QCOMPARE(lista->lbQtdSelecionados->text(), QStringLiteral("002"));
        // Only the IATF list orders by entry or number; changing the order clears the ticks.
        QCOMPARE(lista->cbSequencia != nullptr, t->sequencia);
        if (!lista->cbSequencia)
            return;
        // Index 1 is expected to order by number, giving "10", "20", "30"; the select handler is
        // called directly, and the ticks and the label must both drop to zero.
        lista->cbSequencia->setCurrentIndex(1);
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
        // sql takes %1 for the animal table and %2 for the number column; atual is the number
        // expected at the cursor, or empty when only the row position can be checked.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("atual");
        // The cursor is on "10" (animal -2); after the refresh it must still be on "10" even
        // though the new animal "05" has joined the list.
        QTest::newRow("new animal") << "INSERT INTO %1(id_animal, id_lote, %2) VALUES(-4, -1, '05');" << "10";
        QTest::newRow("nothing new") << "" << "10";
        // Deleting animal -2 removes the current record itself, so only the row number 2 can be
        // checked afterwards.
        QTest::newRow("current animal deleted") << "DELETE FROM %1 WHERE id_animal = -2;" << "";
    }
    void atualizarMantemOMesmoAnimal()
    {
        QFETCH(QString, sql);
        QFETCH(QString, atual);
        // Row 2 holds animal -2 in both kinds' orderings; the next line asserts it before anything
        // changes.
        lista->tbAnimaisPreLote->SetRecNo(2);
        QCOMPARE(lista->tbAnimaisPreLote->FieldByName("id_animal").AsInteger(), -2);
        if (!sql.isEmpty())
            db->exec(sql.arg(animais(), numero()));
        lista->AtualizarGrade();
        if (atual.isEmpty()) // gone: the row number stays
            QCOMPARE(lista->tbAnimaisPreLote->RecNo(), 2);
        else
            QCOMPARE(lista->tbAnimaisPreLote->FieldByName(numero()).AsString(), atual);
        // The grid's 0-based current row plus one must equal the dataset's 1-based RecNo, so the
        // view and the dataset cursor agree.
        QCOMPARE(lista->GridAnimaisPreLote->currentIndex().row() + 1, lista->tbAnimaisPreLote->RecNo());
    }

    // The ticks survive a refresh and the bulk change, which gets the ticked ids and
    // changes the kind's animals.
    void marcasSobrevivemAAlteracaoEmMassa()
    {
        marcar({0, 2});
        ModalScript modal;
        TArrInteger recebidos;
        const TipoPreLote *tipo = nullptr;
        // The handler records the ids and kind passed in, picks race 5 and saves; the DialogScript
        // made inside it holds the Yes answer while btnGravarClick runs.
        modal.on<TfrmAlterarSelecionadosPreLote>([&](TfrmAlterarSelecionadosPreLote *f) {
            recebidos = f->IdsAnimais;
            tipo = &f->TipoPreLote;
            DialogScript dialogs;
            dialogs.answer(Dialogs::Yes);
            f->cbRacas->SetKeyValue(qint64(5));
            f->btnGravarClick();
            return f->ModalResult();
        });
        // The expected ids are read from rows 0 and 2 rather than written out, because the row
        // order differs by kind.
        const TArrInteger marcados{lista->tbAnimaisPreLote->FieldAt(0, "id_animal").AsInteger(),
                                   lista->tbAnimaisPreLote->FieldAt(2, "id_animal").AsInteger()};
        lista->btnAlterarSelecionadosClick();
        QCOMPARE(recebidos, marcados);
        QCOMPARE(tipo, t);
        // Exactly the two ticked animals now have race 5; the third keeps race 1.
        QCOMPARE(db->count(animais(), "id_raca = 5"), 2);
        // Row 0 shows "ANGUS", the name of race 5, so the list was re-read after the change.
        QCOMPARE(lista->tbAnimaisPreLote->FieldAt(0, "nome_raca").AsString(), QStringLiteral("ANGUS"));
        // After the reload the same ids are still ticked, and the label still reads "002".
        QCOMPARE(lista->GridAnimaisPreLote->TickedValues("id_animal"), marcados);
        QCOMPARE(lista->lbQtdSelecionados->text(), QStringLiteral("002"));
    }

    // With nothing ticked, delete and bulk change each show the same error, open no window and
    // delete nothing.
    void semMarcaRecusa()
    {
        DialogScript dialogs;
        ModalScript modal;
        lista->btnExcluirAnimalClick();
        lista->btnAlterarSelecionadosClick();
        QCOMPARE(dialogs.texts(), (QStringList{"Nenhum registro foi selecionado.", "Nenhum registro foi selecionado."}));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QVERIFY(modal.shown.isEmpty());
        QCOMPARE(db->count(animais()), 3);
    }

    void excluirMarcados()
    {
        marcar({0, 1, 2});
        DialogScript dialogs;
        // Answers are used in order: No for the first confirmation, Yes for the second.
        dialogs.answer(Dialogs::No).answer(Dialogs::Yes);
        lista->btnExcluirAnimalClick(); // declined: nothing changes, the ticks stay
        QCOMPARE(lista->GridAnimaisPreLote->TickedCount(), 3);
        lista->btnExcluirAnimalClick();
        QCOMPARE(dialogs.texts(), (QStringList{"Confirma excluir os registros selecionados?",
                                               "Confirma excluir os registros selecionados?"}));
        // All three ticked animals are gone; the ticks and the count label are cleared to match.
        QCOMPARE(db->count(animais()), 0);
        QCOMPARE(lista->GridAnimaisPreLote->TickedCount(), 0);
        QCOMPARE(lista->lbQtdAnimais->text(), QStringLiteral("000"));
    }

    // A failing delete leaves the earlier ones deleted, shows its message and leaves
    // the list up to date.
    void falhaNaExclusaoAtualizaALista()
    {
        // A temporary trigger on the test connection aborts any delete of animal -2 with the text
        // 'falha injetada'; QVERIFY2 prints the SQL error if it cannot be created.
        QSqlQuery q(db->db());
        QVERIFY2(q.exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE DELETE ON %1 "
                                       "WHEN OLD.id_animal = -2 BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
                            .arg(animais())),
                 qPrintable(q.lastError().text()));
        marcar({0, 1, 2});
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        lista->btnExcluirAnimalClick();
        QVERIFY(dialogs.last().text.contains(QStringLiteral("falha injetada")));
        // Three were ticked and -2 cannot be deleted, so 2 left means exactly one delete went
        // through and the failure stopped the rest.
        QCOMPARE(db->count(animais()), 2);
        QCOMPARE(lista->lbQtdAnimais->text(), QStringLiteral("002"));
        // After the failure the list is reloaded: the count reads "002" and no ticks remain.
        QCOMPARE(lista->GridAnimaisPreLote->TickedCount(), 0);
    }

    // A change keeps what the window does not show: supplements and programme.
    void alterarMantemColunasOcultas()
    {
        ModalScript modal;
        DialogScript dialogs;
        // The checks sit in an immediately called void lambda because QCOMPARE returns on failure,
        // which an int-returning handler could not do. Mode 1 on animal -1 shows number "30" with
        // the client-base box disabled.
        aoAbrirAnimal(modal, [](Janela *f) {
            [&] {
                QCOMPARE(f->Operacao, 1);
                QCOMPARE(f->IdAnimal, -1);
                QVERIFY(!f->chkBaseCliente->isEnabled());
                QCOMPARE(f->edNumero->text(), QStringLiteral("30"));
            }();
            f->edNumero->setText(QStringLiteral("30B"));
            // Index 2 of the cyclicity box is stored as 2, the second field of the expected
            // "30B/2/111/7".
            f->cbCiclicidade->setCurrentIndex(2);
            f->btnGravarClick();
            return f->ModalResult();
        });
        QVERIFY(lista->tbAnimaisPreLote->Locate(QStringLiteral("id_animal"), -1));
        lista->btnAlterarAnimalClick();
        QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
        // Concatenates number, cyclicity, the three supplements and programme; "30B/2/111/7" shows
        // that the edited fields changed while the hidden 1/1/1 and 7 stayed.
        QCOMPARE(db->scalar(QStringLiteral("SELECT %1 || '/' || ciclicidade || '/' || suplemento_p4 || "
                                           "suplemento_gordura || suplemento_vitaminico || '/' || id_programa_fomento "
                                           "FROM %2 WHERE id_animal = -1")
                                .arg(numero(), animais()))
                     .toString(),
                 QStringLiteral("30B/2/111/7"));
        // After the save the cursor is still on animal -1 and shows its new number.
        QCOMPARE(lista->tbAnimaisPreLote->FieldByName("id_animal").AsInteger(), -1);
        QCOMPARE(lista->tbAnimaisPreLote->FieldByName(numero()).AsString(), QStringLiteral("30B"));
    }

    void codigosForaDasListasAVistaEGuardados_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("guardado");
        // -1 means the test does not touch the box; 0 or more is the item index chosen.
        QTest::addColumn<int>("escolha"); // the item the user chooses; -1 leaves the box alone
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("gravado"); // quote() of the column after "Gravar"

        // Codes 7, 4, 2 and 6 have no item and show as themselves; code 3 has one and shows "3 -
        // 3º Uso". Choosing an item stores that item's code instead.
        QTest::newRow("uso implante 7") << "cbUsoImplante" << "uso_implante" << "7" << -1 << "7" << "7";
        QTest::newRow("uso implante 7, chosen") << "cbUsoImplante" << "uso_implante" << "7" << 2 << "7" << "2";
        QTest::newRow("uso implante 3") << "cbUsoImplante" << "uso_implante" << "3" << -1 << "3 - 3º Uso" << "3";
        QTest::newRow("ciclicidade 4") << "cbCiclicidade" << "ciclicidade" << "4" << -1 << "4" << "4";
        QTest::newRow("ciclicidade 4, chosen") << "cbCiclicidade" << "ciclicidade" << "4" << 2 << "4" << "2";
        QTest::newRow("presenca bezerro 2") << "cbPresencaBezerro" << "presenca_bezerro" << "2" << -1 << "2" << "2";
        QTest::newRow("presenca bezerro 2, chosen") << "cbPresencaBezerro" << "presenca_bezerro" << "2" << 0 << "2"
                                                    << "0";
        QTest::newRow("vacina 6") << "cbVacinaReprodutiva" << "vacina_reprodutiva" << "6" << -1 << "6" << "6";
        QTest::newRow("vacina 6, chosen") << "cbVacinaReprodutiva" << "vacina_reprodutiva" << "6" << 1 << "6" << "1";
    }
    // A stored code no item names shows as an entry of its own and is stored again when
    // the animal is saved unchanged; an item the user chooses with the keyboard replaces it.
    void codigosForaDasListasAVistaEGuardados()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, coluna);
        QFETCH(QString, guardado);
        QFETCH(int, escolha);
        QFETCH(QString, mostrado);
        QFETCH(QString, gravado);
        // guardado goes into the SQL unquoted, so the column holds a numeric value, and quote()
        // later returns it without quotes.
        db->exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE id_animal = -2").arg(animais(), coluna, guardado));
        ModalScript modal;
        DialogScript dialogs;
        QString visto, escolhido;
        aoAbrirAnimal(modal, [&](Janela *f) {
            // The helper works on the box named by caixa: it fills visto and escolhido, makes the
            // choice when escolha is 0 or more, and returns the modal result.
            return EscolhaMostrada::LerEscolherEGravar(f, caixa, escolha, visto, escolhido);
        });
        QVERIFY(lista->tbAnimaisPreLote->Locate(QStringLiteral("id_animal"), -2));
        lista->btnAlterarAnimalClick();
        QCOMPARE(visto, mostrado);
        if (escolha >= 0)
            QCOMPARE(escolhido.left(1), gravado);
        QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
        QCOMPARE(db->scalar(QStringLiteral("SELECT quote(%1) FROM %2 WHERE id_animal = -2").arg(coluna, animais()))
                     .toString(),
                 gravado);
    }

    // The pre-lot remembers codes no item names: a new animal shows and stores them.
    void codigosDaMemoriaForaDasListas()
    {
        // A memory row for pre-lot -1 with presenca_bezerro 3 and uso_implante 8, codes that the
        // new animal window must show as they are.
        db->exec(QStringLiteral("INSERT INTO %1(id_lote, id_raca, id_categoria_partos, presenca_bezerro, uso_implante) "
                                "VALUES(-1, 1, 1, 3, 8)")
                     .arg(t->tabelaMemo));
        ModalScript modal;
        DialogScript dialogs;
        QString vistos;
        aoAbrirAnimal(modal, [&](Janela *f) {
            vistos = f->cbPresencaBezerro->currentText() + QLatin1Char('|') + f->cbUsoImplante->currentText();
            f->edNumero->setText(QStringLiteral("50"));
            // The button widget is clicked rather than the handler being called, so the save runs
            // through the button's own signal; mrCancel then closes the window.
            f->btnGravar->click();
            return int(mrCancel);
        });
        lista->btnNovoAnimalClick();
        QCOMPARE(vistos, QStringLiteral("3|8"));
        QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
        QCOMPARE(db->scalar(QStringLiteral("SELECT presenca_bezerro || '|' || uso_implante FROM %1 WHERE %2 = '50'")
                                .arg(animais(), numero()))
                     .toString(),
                 QStringLiteral("3|8"));
    }

    // Two animals typed one after the other; the list follows while the window stays open,
    // and the second starts from what the first left.
    void novosAnimaisPeloTeclado()
    {
        ModalScript modal;
        DialogScript dialogs;
        QStringList vistos;
        aoAbrirAnimal(modal, [&](Janela *f) {
            // Saving "40" must raise the count to "004". "10" is already in the pre-lot and the No
            // answer declines it, leaving the number box unchanged. Saving "41" gives "005", keeps
            // race 5 and empties the score.
            f->edNumero->setText(QStringLiteral("40"));
            // The registry box is null for kinds without a registry number, so it is typed into
            // only when present.
            if (f->edNumeroRegistro)
                QTest::keyClicks(f->edNumeroRegistro, QStringLiteral("R-40"));
            f->cbRacas->SetKeyValue(qint64(5));
            f->cbCategoriasParto->SetKeyValue(qint64(1));
            // keyClicks sends real key events, so the score box receives input as a user types it.
            QTest::keyClicks(f->edEcc, QStringLiteral("2.5"));
            f->cbCiclicidade->setCurrentIndex(1);
            f->cbUsoImplante->setCurrentIndex(3);
            f->btnGravarClick();
            vistos << lista->lbQtdAnimais->text();
            f->edNumero->setText(QStringLiteral("10")); // already in the pre-lot: declined
            dialogs.answer(Dialogs::No);
            f->btnGravarClick();
            vistos << f->edNumero->text();
            f->edNumero->setText(QStringLiteral("41"));
            f->btnGravarClick();
            vistos << lista->lbQtdAnimais->text() << f->cbRacas->KeyValue() << f->edEcc->text();
            return int(mrCancel);
        });
        lista->btnNovoAnimalClick();
        QCOMPARE(vistos, (QStringList{"004", "10", "005", "5", ""}));
        // Score 2.5, implant code 3 from index 3, and id -4, the next id after the counter of -3.
        QCOMPARE(db->scalar(QStringLiteral("SELECT ecc || '/' || uso_implante || '/' || id_animal FROM %1 "
                                           "WHERE %2 = '40'")
                                .arg(animais(), numero()))
                     .toString(),
                 QStringLiteral("2.5/3/-4"));
        if (t->numeroRegistro)
            QCOMPARE(db->count(animais(), "numero_registro = 'R-40'"), 1);
        // The declined "10" was not stored a second time.
        QCOMPARE(db->count(animais(), numero() + " = '10'"), 1);
        // After the saves the memory row holds race 5, implant 3 and cyclicity 1.
        QCOMPARE(db->scalar(QStringLiteral("SELECT id_raca || '/' || uso_implante || '/' || ciclicidade FROM %1 "
                                           "WHERE id_lote = -1")
                                .arg(t->tabelaMemo))
                     .toString(),
                 QStringLiteral("5/3/1"));
        // The next window starts from the memory (the TETF one offers the cyclicity too).
        aoAbrirAnimal(modal, [&](Janela *f) {
            // The second window is read before anything is typed, so these values come only from
            // the memory row.
            vistos = {f->cbRacas->KeyValue(), QString::number(f->cbUsoImplante->currentIndex()),
                      QString::number(f->cbCiclicidade->currentIndex())};
            // Saving with no number must show the record's own validation text, built below from
            // the kind's rule strings.
            f->btnGravarClick(); // no number: the record class's message
            return int(mrCancel);
        });
        dialogs.clear();
        lista->btnNovoAnimalClick();
        // Cyclicity index 1 is restored only for kinds whose memory keeps it; for the others it
        // stays 0.
        QCOMPARE(vistos, (QStringList{"5", "3", t->memoriaComCiclicidade ? "1" : "0"}));
        QCOMPARE(dialogs.last().text, QStringLiteral("Erro na inserção dos dados.\r\r") + QString::fromUtf8(t->regraNumero)
                                          + QString::fromUtf8(t->fimRegra) + QStringLiteral("\r"));
    }

    // "Gravar" clicked with the mouse while the number box has the focus saves once and
    // asks nothing about the animal just saved (its number check left with the focus).
    void gravarComOMouseSaindoDoNumero()
    {
        ModalScript modal;
        DialogScript dialogs;
        dialogs.comoCaixaReal = true;
        aoAbrirAnimal(modal, [&](Janela *f) {
            // Making the window active lets the focus really move, so the mouse click on "Gravar"
            // takes the focus from the number box and its exit check runs before the save.
            QApplication::setActiveWindow(f);
            f->cbRacas->SetKeyValue(qint64(5));
            f->cbCategoriasParto->SetKeyValue(qint64(1));
            f->edNumero->setFocus();
            QTest::keyClicks(f->edNumero, QStringLiteral("50"));
            QTest::mouseClick(f->btnGravar, Qt::LeftButton);
            // Delivers pending events before the handler returns, so nothing queued by the click
            // is left to run afterwards.
            QCoreApplication::processEvents();
            return int(mrCancel);
        });
        lista->btnNovoAnimalClick();
        QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
        // One confirmation and exactly one row with number "50": the save ran once and no question
        // was asked about the animal just saved.
        QCOMPARE(db->count(animais(), numero() + " = '50'"), 1);
    }

    // An animal not found comes in with the searched text; a found one with its numbers
    // (the registry number too where the kind has it).
    void importar()
    {
        // Animal 900 on farm 10 has chip C77, traceability code BR120, registry RG9 and race 5.
        // Animal 901 is on farm 11 with number '120'.
        db->exec(QStringLiteral("INSERT INTO tb_animais_conferencia(id_animal, id_fazenda, id_pessoa, numero_animal, "
                                "numero_chip, numero_sisbov, numero_registro, id_raca, id_categoria_partos) "
                                "VALUES(900, 10, 20, '', 'C77', 'BR120', 'RG9', 5, 1), "
                                "(901, 11, 20, '120', '', '', '', 1, 1)"));
        ModalScript modal;
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        QStringList vistos;
        aoAbrirAnimal(modal, [&](Janela *f) {
            f->chkBaseCliente->setChecked(true);
            f->rgTipoBusca->setItemIndex(2);
            // The chip of an animal taken before does not stay with the new one.
            f->edNumeroChip->setText(QStringLiteral("C8800"));
            QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("BR99"));
            // Nothing matches "BR99"; the queued Yes accepts it as a new animal, so number and
            // traceability code take the text, the note says it was not found, and the earlier
            // chip is cleared.
            f->btnImportarAnimalClick();
            vistos << f->edNumero->text() << f->edNumeroSisbov->text() << f->edObservacao->text()
                   << f->edNumeroChip->text();
            // Found on the farm base by its traceability code, with "'" searched literally first.
            f->edBuscaAnimal->clear();
            // The "'" is searched literally, so "BR1'" matches no row instead of breaking the
            // query.
            QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("BR1'"));
            vistos << QString::number(f->tbBuscaAnimais->RecordCount());
            f->edBuscaAnimal->clear();
            // "R12" matches only animal 900 through "BR120"; 901 is on another farm and contains
            // no "R12".
            QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("R12"));
            vistos << QString::number(f->tbBuscaAnimais->RecordCount());
            f->btnImportarAnimalClick();
            // After the import: number "BR120", chip C77, race 5, the registry number when the
            // kind has one, and the name of the focused box.
            vistos << f->edNumero->text() << f->edNumeroChip->text() << f->cbRacas->KeyValue()
                   << (f->edNumeroRegistro ? f->edNumeroRegistro->text() : QStringLiteral("-"))
                   << f->focusWidget()->objectName();
            return int(mrCancel);
        });
        lista->btnNovoAnimalClick();
        // The focus goes on to the kind's next box: the registry number, else the score.
        QCOMPARE(vistos, (QStringList{"BR99", "BR99", "[Novo Animal] - Animal não localizado", "", "0", "1", "BR120",
                                      "C77", "5", t->numeroRegistro ? "RG9" : "-",
                                      t->numeroRegistro ? "edNumeroRegistro" : "edEcc"}));
        // The not-found question names the searched text, as its first dialog.
        QCOMPARE(dialogs.texts().first(), QStringLiteral("O Animal:  BR99  não foi localizado.\r\r"
                                                         "Deseja incluir como novo animal no pré-lote?"));
    }

    // An animal taken over is stored with her identification whole, however long; the
    // next one typed after the save takes none of it, the read-only traceability
    // number included.
    void identificacaoEntregueNaoPassaAoProximo()
    {
        // Each value is 44 characters (5+39, 1+43, 2+42, 2+42); the check below compares them
        // whole, so a shortened value would fail.
        const QString longo = QStringLiteral("LONGO") + QString(39, QLatin1Char('1'));
        const QString chip = QStringLiteral("C") + QString(43, QLatin1Char('2'));
        const QString sisbov = QStringLiteral("BR") + QString(42, QLatin1Char('3'));
        const QString registro = QStringLiteral("RG") + QString(42, QLatin1Char('4'));
        db->exec(QStringLiteral("INSERT INTO tb_animais_conferencia(id_animal, id_fazenda, id_pessoa, numero_animal, "
                                "numero_chip, numero_sisbov, numero_registro, id_raca, id_categoria_partos) "
                                "VALUES(902, 10, 20, '%1', '%2', '%3', '%4', 5, 1)")
                     .arg(longo, chip, sisbov, registro));
        ModalScript modal;
        DialogScript dialogs;
        QString sisbovDepois;
        aoAbrirAnimal(modal, [&](Janela *f) {
            f->chkBaseCliente->setChecked(true);
            QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("LONGO"));
            f->btnImportarAnimalClick();
            // The imported animal is saved first; after the save the read-only traceability box
            // must be empty before the next animal is typed.
            f->btnGravarClick();
            sisbovDepois = f->edNumeroSisbov->text();
            f->chkBaseCliente->setChecked(false);
            f->edNumero->setText(QStringLiteral("77"));
            f->btnGravarClick();
            return int(mrCancel);
        });
        lista->btnNovoAnimalClick();
        QCOMPARE(dialogs.texts(), QStringList({"Registro gravado com sucesso.", "Registro gravado com sucesso."}));
        QVERIFY(sisbovDepois.isEmpty());
        // For kinds without a registry number the column is replaced by the literal '', so the
        // last part of the expected string is empty.
        QCOMPARE(db->scalar(QStringLiteral("SELECT %1 || '|' || numero_chip || '|' || numero_sisbov || '|' || %2 FROM %3 "
                                           "WHERE %1 LIKE 'LONGO%'")
                                .arg(numero(), t->numeroRegistro ? QStringLiteral("numero_registro") : QStringLiteral("''"),
                                     animais()))
                     .toString(),
                 longo + QLatin1Char('|') + chip + QLatin1Char('|') + sisbov + QLatin1Char('|')
                     + (t->numeroRegistro ? registro : QString()));
        // The animal typed afterwards has NULL chip and traceability code, so nothing of the
        // imported one was carried over.
        QCOMPARE(db->count(animais(), numero() + QStringLiteral(" = '77' AND numero_chip IS NULL AND numero_sisbov IS NULL")),
                 1);
    }
};

// QTEST_MAIN provides main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestControlePreLotes)
#include "tst_ControlePreLotes.moc"
