/*
 * Tests the IATF animal-without-origin record class and its entry form against a new database
 * seeded in init. The areas covered are ids, validation, null columns, saving per round, merged
 * lots, edits, failed saves and keyboard entry. Each case builds a TAnimalSemOrigemIatf or a form
 * from formulario, which sets Modo, TipoDg and the fixed round date. It then fills widgets as a
 * user would, saves, and reads columns back through coluna. A DialogScript created before the form
 * captures message boxes, and new rows get negative ids, so the first saved animal is read at -1
 * and the second at -2.
 */
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "iatf/diagnosis/AnimaisSemOrigemIatfCadastro.h"
#include "iatf/diagnosis/AnimalSemOrigemIatf.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/TextEdits.h"
#include "support/DialogScript.h"
#include "support/EscolhaMostrada.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// Lets the record type travel through QTest data columns and QFETCH in the data-driven cases.
Q_DECLARE_METATYPE(TRecordAnimalSemOrigemIatf)

namespace {
// Round date given to every form; the expected "data" of 2024-03-10 and every expected calving
// date below are counted from it.
TDateTime dataDg() { return TDateTime::EncodeDate(2024, 3, 10); }

// Activates the window and waits for it, returning whether it became active; keyboard cases check
// this before sending key clicks or reading the focus widget.
bool ativar(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}
} // namespace

// Lots 10 and 11 belong to merged lot 100, lot 12 to none. In the generic diagnosis
// lot 10 stands in round DG2, lot 11 has no row. Row 500 of lot 10 came from a
// download with a previous and a final diagnosis and the codes of DG1 and DG2.
class TestAnimalSemOrigemIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;

    // Smallest record that passes validation: lot 12 (in no merged lot), breed 1 and category 1 as
    // seeded in init; every other field keeps the empty record's value.
    static TRecordAnimalSemOrigemIatf animal(const QString &numero, qint32 lote = 12)
    {
        TRecordAnimalSemOrigemIatf r = AnimalSemOrigemIatfVazio;
        r.id_lote = lote;
        r.numero_animal = numero;
        r.id_raca = 1;
        r.id_categoria_partos = 1;
        return r;
    }
    // Reads one column of one row as a scalar; col is pasted into the SQL as it stands, which lets
    // callers pass an expression such as the quote() chain in codigosAVistaEGuardados.
    QVariant coluna(const QString &col, qint32 id) const
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM tb_animais_sem_origem WHERE id = %2").arg(col).arg(id));
    }
    // A form filled as the user would, saved with its button.
    std::unique_ptr<TfrmAnimaisSemOrigemIatfCadastro> formulario(int modo, int tipoDg)
    {
        auto f = std::make_unique<TfrmAnimaisSemOrigemIatfCadastro>();
        f->Modo = modo;
        f->TipoDg = tipoDg;
        // Every form gets the same round date, so saved dates and calving dates can be compared
        // with fixed strings.
        f->DataDg = dataDg();
        return f;
    }

private Q_SLOTS:
    void init()
    {
        // A new database per case, so ids and row counts start from the seed: exactly one row, id
        // 500, in tb_animais_sem_origem.
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(R"(
INSERT INTO tb_racas(id, nome_raca) VALUES(1, 'NELORE'), (2, 'ANGUS');
INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES(1, 'NULIPARA', 1), (2, 'PRIMIPARA', 2);
INSERT INTO tb_lotes_mesclados_iatf(id) VALUES(100);
INSERT INTO tb_lotes_iatf(id, nome_lote, id_lote_mesclado) VALUES(10, 'LOTE A', 100), (11, 'LOTE B', 100),
    (12, 'LOTE C', NULL);
INSERT INTO tb_animais_dg_generico_iatf(id_animal, id_lote, numero_animal, tipo_dg) VALUES(900, 10, '1', 'DG2');
INSERT INTO tb_animais_sem_origem(id, id_lote, data, numero_animal, numero_chip, numero_sisbov, id_raca,
    id_categoria_partos, dg_anterior, dg_final, diag_dg1, diag_dg2, dias_gestacao, data_prev_parto, inseminada,
    evento, obs) VALUES(500, 10, '2024-01-05', 'B77', 'CHIP77', 'SIS77', 1, 1, 'PN', 'PG', 'PN', 'VA', 40,
    '2024-09-21', 1, 'RP1', 'baixado');
)"));
        combos = std::make_unique<TdmCombos>();
        // No stick reader for most cases; leitorTecladoLiberaChip switches it and sets it back.
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
    }
    void cleanup()
    {
        // Released in reverse order of creation.
        combos.reset();
        db.reset();
    }

    void proximoId_data()
    {
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<int>("esperado");
        // Row 500 is the only row and its id is positive, so the first new id is -1.
        QTest::newRow("only downloaded rows") << QString() << -1;
        // The next id is one below the lowest: with -1 and -3 present it is -4, and the gap at -2
        // is not reused.
        QTest::newRow("after -3") << QStringLiteral("(-1, 12), (-3, 12)") << -4;
    }
    void proximoId()
    {
        QFETCH(QString, linhas);
        QFETCH(int, esperado);
        if (!linhas.isEmpty())
            db->exec(QStringLiteral("INSERT INTO tb_animais_sem_origem(id, id_lote) VALUES ") + linhas);
        TAnimalSemOrigemIatf a;
        QCOMPARE(a.ProximoId(), esperado);
    }

    void validacao_data()
    {
        QTest::addColumn<TRecordAnimalSemOrigemIatf>("registro");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("four lines in order")
            << AnimalSemOrigemIatfVazio
            << QStringLiteral("* É necessário informar o lote.\r* É necessário informar o número do animal.\r"
                              "* É necessário informar a raça do animal.\r"
                              "* É necessário informar a categoria de partos do animal.\r");
        // 296 is rejected and 295 accepted, so 295 is the highest gestation day count the class
        // takes.
        TRecordAnimalSemOrigemIatf r = animal("1");
        r.dias_gestacao = 296;
        QTest::newRow("296 days") << r << QStringLiteral("* Dias de gestação informado é inválido.\r");
        r.dias_gestacao = 295;
        QTest::newRow("295 days") << r << QString();
    }
    void validacao()
    {
        QFETCH(TRecordAnimalSemOrigemIatf, registro);
        QFETCH(QString, mensagem);
        TAnimalSemOrigemIatf a;
        const int antes = db->count(QStringLiteral("tb_animais_sem_origem"));
        // Either Inserir returns -1, the first new id, and then no message may be expected, or it
        // throws, and then the message must match exactly and the row count must be unchanged.
        try {
            QCOMPARE(a.Inserir(registro), -1);
            QVERIFY2(mensagem.isEmpty(), "accepted a broken record");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), mensagem);
            QCOMPARE(db->count(QStringLiteral("tb_animais_sem_origem")), antes);
        }
    }

    // Zero numbers are null, but "inseminada" is always a number.
    void inserirGravaNulos()
    {
        TRecordAnimalSemOrigemIatf r = animal("7");
        // Category 2 rather than the helper's 1, so the read-back shows the stored value and not a
        // default.
        r.id_categoria_partos = 2;
        TAnimalSemOrigemIatf a;
        const qint32 id = a.Inserir(r);
        QCOMPARE(coluna(QStringLiteral("inseminada"), id), QVariant(0));
        QVERIFY(coluna(QStringLiteral("dias_gestacao"), id).isNull());
        QVERIFY(coluna(QStringLiteral("data"), id).isNull());
        QVERIFY(coluna(QStringLiteral("numero_chip"), id).isNull());
        const TRecordAnimalSemOrigemIatf lido = a.Carregar(id);
        QCOMPARE(lido.numero_animal, QStringLiteral("7"));
        QCOMPARE(lido.id_categoria_partos, 2);
        // Loading an id with no row gives a record whose id is 0.
        QCOMPARE(a.Carregar(12345).id, 0);
    }

    // ---------------------------------------------------------------- the form, new animals

    void novoPorRodada_data()
    {
        QTest::addColumn<int>("tipoDg");
        QTest::addColumn<int>("item");  // cbDiagnostico
        QTest::addColumn<QString>("dias");
        QTest::addColumn<QString>("colunaDg");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QVariant>("diasGravados");
        QTest::addColumn<QString>("prevParto");
        // Calving date is the round date plus 295 minus the days, with no days counted as 0:
        // 2024-03-10 plus 295 is 2024-12-30, plus 0 is 2024-03-10, plus 195 is 2024-09-21. The
        // diagnosis items map as 0 PA, 1 PG, 2 PN and 5 VC.
        QTest::newRow("DG1 pregnant, 0 days") << 7 << 2 << QString() << "diag_dg1" << "PN" << QVariant()
                                              << "2024-12-30";
        QTest::newRow("DG2 pregnant 295 days") << 8 << 0 << "295" << "diag_dg2" << "PA" << QVariant(295)
                                               << "2024-03-10";
        QTest::newRow("DG3 twins 100 days") << 9 << 1 << "100" << "diag_dg3" << "PG" << QVariant(100)
                                            << "2024-09-21";
        // VC and no choice (saved as SD) store neither days nor calving date, although 80 was
        // typed.
        QTest::newRow("DG4 empty clears days") << 10 << 5 << "80" << "diag_dg4" << "VC" << QVariant() << QString();
        QTest::newRow("DG5 nothing chosen is SD") << 11 << -1 << "80" << "diag_dg5" << "SD" << QVariant() << QString();
    }
    void novoPorRodada()
    {
        QFETCH(int, tipoDg);
        QFETCH(int, item);
        QFETCH(QString, dias);
        QFETCH(QString, colunaDg);
        QFETCH(QString, codigo);
        QFETCH(QVariant, diasGravados);
        QFETCH(QString, prevParto);
        DialogScript dialogs;
        // Mode 0 with IdLote set is a new animal in a plain lot; tipoDg picks which diag_dg column
        // receives the code.
        auto f = formulario(0, tipoDg);
        f->IdLote = 12;
        f->show();
        QCOMPARE(f->edDataDg->Date(), dataDg());
        // Padding and lower case show that the number is trimmed and upper-cased, so it is stored
        // as N1.
        f->edNumeroAnimal->setText(QStringLiteral("  n1 "));
        f->cbRacas->SetKeyValue(qint64(1));
        f->cbCategoriasParto->SetKeyValue(qint64(1));
        f->cbDiagnostico->setCurrentIndex(item);
        f->edDiasGestacao->setText(dias);
        f->cbInseminada->setCurrentIndex(1);
        f->btnGravarClick();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Registro gravado com sucesso.")});
        QCOMPARE(f->ModalResult(), int(mrNone)); // stays open for the next animal
        QCOMPARE(coluna(QStringLiteral("numero_animal"), -1).toString(), QStringLiteral("N1"));
        QCOMPARE(coluna(QStringLiteral("id_lote"), -1).toInt(), 12);
        QCOMPARE(coluna(QStringLiteral("inseminada"), -1).toInt(), 1);
        QCOMPARE(coluna(QStringLiteral("data"), -1).toString(), QStringLiteral("2024-03-10"));
        // Only the current round's column holds the code; the other four columns stay empty.
        for (int n = 1; n <= 5; ++n) {
            const QString c = QStringLiteral("diag_dg%1").arg(n);
            QCOMPARE(coluna(c, -1).toString(), c == colunaDg ? codigo : QString());
        }
        // No days given: stored as null, not as 0.
        const QVariant diasNaLinha = coluna(QStringLiteral("dias_gestacao"), -1);
        QCOMPARE(diasNaLinha.isNull(), !diasGravados.isValid());
        if (diasGravados.isValid())
            QCOMPARE(diasNaLinha.toInt(), diasGravados.toInt());
        QCOMPARE(coluna(QStringLiteral("data_prev_parto"), -1).toString(), prevParto);
        // Cleared for the next animal; breed, category and date stay.
        QVERIFY(f->edNumeroAnimal->text().isEmpty());
        QCOMPARE(f->cbDiagnostico->currentIndex(), -1);
        QCOMPARE(f->cbRacas->KeyValueInt(), 1);
        QCOMPARE(f->edDataDg->Date(), dataDg());
    }

    // Opened by the diagnosis search: the form closes after the save.
    void fecharAoGravar()
    {
        DialogScript dialogs;
        // The chip is typed before show and must still be in the saved row.
        auto f = formulario(0, 7);
        f->IdLote = 12;
        f->FecharAoGravar = true;
        f->edNumeroChip->setText(QStringLiteral("982000"));
        f->show();
        f->edNumeroAnimal->setText(QStringLiteral("5"));
        f->cbRacas->SetKeyValue(qint64(1));
        f->cbCategoriasParto->SetKeyValue(qint64(1));
        f->btnGravarClick();
        // With FecharAoGravar the save ends with mrOk instead of leaving the form at mrNone.
        QCOMPARE(f->ModalResult(), int(mrOk));
        QCOMPARE(coluna(QStringLiteral("numero_chip"), -1).toString(), QStringLiteral("982000"));
    }

    void novoNoLoteMesclado_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("colunaDg");
        // Type 22 with a merged lot asks for a destination lot. The code goes to the round that
        // lot stands in per the generic diagnosis table: lot 10 is in DG2, and lot 11 has no row
        // there, so no diag column gets it.
        QTest::newRow("no destination lot") << QString() << QStringLiteral("* É necessário informar o lote.\r")
                                           << QString();
        QTest::newRow("lot in DG2") << QStringLiteral("10") << QString() << QStringLiteral("diag_dg2");
        QTest::newRow("lot without a phase") << QStringLiteral("11") << QString() << QString();
    }
    void novoNoLoteMesclado()
    {
        QFETCH(QString, destino);
        QFETCH(QString, erro);
        QFETCH(QString, colunaDg);
        DialogScript dialogs;
        auto f = formulario(0, 22);
        f->IdLoteMesclado = 100;
        f->show();
        // A merged lot enables the destination box and leaves it unchosen, so an empty destination
        // fails validation.
        QVERIFY(f->gbLoteDestino->isEnabled());
        QVERIFY(!f->cbLoteDestino->HasValue());
        if (!destino.isEmpty())
            f->cbLoteDestino->SetKeyValue(destino);
        f->edNumeroAnimal->setText(QStringLiteral("M1"));
        f->cbRacas->SetKeyValue(qint64(1));
        f->cbCategoriasParto->SetKeyValue(qint64(1));
        // Item 4 is VA.
        f->cbDiagnostico->setCurrentIndex(4);
        f->btnGravarClick();
        if (!erro.isEmpty()) {
            QCOMPARE(dialogs.last().text, QStringLiteral("Erro na inserção dos dados.\r\r") + erro);
            // Only seeded row 500 remains after the refused save.
            QCOMPARE(db->count(QStringLiteral("tb_animais_sem_origem")), 1);
            QCOMPARE(f->edNumeroAnimal->text(), QStringLiteral("M1")); // input kept
            return;
        }
        QCOMPARE(coluna(QStringLiteral("id_lote"), -1).toString(), destino);
        for (int n = 1; n <= 5; ++n) {
            const QString c = QStringLiteral("diag_dg%1").arg(n);
            QCOMPARE(coluna(c, -1).toString(), c == colunaDg ? QStringLiteral("VA") : QString());
        }
        QCOMPARE(f->cbLoteDestino->KeyValue(), destino); // kept for the next animal
    }

    // ---------------------------------------------------------------- the form, edits

    // An edit rewrites what the form shows and the current round's code only: the
    // downloaded previous and final diagnoses and the other rounds' codes survive.
    void edicaoGuardaOQueNaoMostra_data()
    {
        QTest::addColumn<int>("tipoDg");
        QTest::addColumn<QString>("colunaDg");
        QTest::newRow("DG1") << 7 << "diag_dg1";
        QTest::newRow("DG3") << 9 << "diag_dg3";
        QTest::newRow("DG5") << 11 << "diag_dg5";
        // Type 22 writes to the column of the lot's phase, and row 500's lot 10 stands in DG2.
        QTest::newRow("generic: the lot's phase") << 22 << "diag_dg2";
    }
    void edicaoGuardaOQueNaoMostra()
    {
        QFETCH(int, tipoDg);
        QFETCH(QString, colunaDg);
        DialogScript dialogs;
        auto f = formulario(1, tipoDg);
        // Mode 1 loads row 500 by id, and the form takes the row's lot, 10, as its IdLote.
        f->IdAnimal = 500;
        f->show();
        QCOMPARE(f->IdLote, 10);
        QCOMPARE(f->edNumeroAnimal->text(), QStringLiteral("B77"));
        QCOMPARE(f->cbDiagnostico->currentIndex(), 4); // the last code found: VA of DG2
        QCOMPARE(f->cbEvento->currentText(), QStringLiteral("RP1"));
        QCOMPARE(f->edDiasGestacao->text(), QStringLiteral("40"));
        f->edObservacao->setText(QStringLiteral("revisto"));
        // PN replaces the code only in this round's column; the seeded diag_dg1 PN and diag_dg2 VA
        // stay unless that column is the current one.
        f->cbDiagnostico->setCurrentIndex(2); // PN
        f->edDiasGestacao->setText(QStringLiteral("95"));
        f->btnGravarClick();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Registro gravado com sucesso.")});
        // Edits close with mrOk, unlike new animals, which stay open.
        QCOMPARE(f->ModalResult(), int(mrOk));
        QCOMPARE(coluna(QStringLiteral("dg_anterior"), 500).toString(), QStringLiteral("PN"));
        QCOMPARE(coluna(QStringLiteral("dg_final"), 500).toString(), QStringLiteral("PG"));
        const QMap<QString, QString> antes{{QStringLiteral("diag_dg1"), QStringLiteral("PN")},
                                           {QStringLiteral("diag_dg2"), QStringLiteral("VA")}};
        for (int n = 1; n <= 5; ++n) {
            const QString c = QStringLiteral("diag_dg%1").arg(n);
            QCOMPARE(coluna(c, 500).toString(), c == colunaDg ? QStringLiteral("PN") : antes.value(c));
        }
        QCOMPARE(coluna(QStringLiteral("obs"), 500).toString(), QStringLiteral("revisto"));
        QCOMPARE(coluna(QStringLiteral("evento"), 500).toString(), QStringLiteral("RP1"));
        QCOMPARE(coluna(QStringLiteral("numero_chip"), 500).toString(), QStringLiteral("CHIP77"));
        QCOMPARE(coluna(QStringLiteral("numero_sisbov"), 500).toString(), QStringLiteral("SIS77"));
        QCOMPARE(coluna(QStringLiteral("id_lote"), 500).toInt(), 10);
        // Re-dated to the round and its calving date from the typed days.
        QCOMPARE(coluna(QStringLiteral("data"), 500).toString(), QStringLiteral("2024-03-10"));
        QCOMPARE(coluna(QStringLiteral("dias_gestacao"), 500).toInt(), 95);
        // 95 days: 2024-03-10 plus 295 minus 95, that is 200 days, gives 2024-09-26.
        QCOMPARE(coluna(QStringLiteral("data_prev_parto"), 500).toString(), QStringLiteral("2024-09-26"));
    }

    // Row 500 edited in DG2, where its shown code is its own round's: a stored code shows
    // as its item (in any case) or as itself and is saved as stored; an item chosen with
    // the keyboard replaces it.
    void codigosAVistaEGuardados_data()
    {
        QTest::addColumn<QString>("guardado"); // SQL values set on row 500 before the form opens
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("escolha");  // the start of the item chosen; none: left alone
        QTest::addColumn<QString>("mostrado"); // diagnosis | inseminated
        QTest::addColumn<QString>("gravado");  // diag_dg2 | days | calving date | inseminated

        QTest::newRow("VA") << "inseminada = 1" << "" << "" << "VA - Vazia Anestro|1 - Sim" << "'VA'|NULL|NULL|1";
        // Type 8 keeps row 500 in DG2 with its seeded 40 days; the round date replaces the stored
        // 2024-01-05, so 'pg' gives 2024-03-10 plus 255 days, 2024-11-20.
        QTest::newRow("pg with days") << "diag_dg2 = 'pg'" << "" << "" << "PG - Prenha Gemelar|1 - Sim"
                                      << "'pg'|40|'2024-11-20'|1";
        // A code no item names is not judged: its days and calving date stay.
        QTest::newRow("XX") << "diag_dg2 = 'XX'" << "" << "" << "XX|1 - Sim" << "'XX'|40|'2024-09-21'|1";
        // Choosing VI through the box replaces XX and, like VA, clears days and calving date.
        QTest::newRow("XX, VI chosen") << "diag_dg2 = 'XX'" << "cbDiagnostico" << "VI" << "XX|1 - Sim"
                                       << "'VI'|NULL|NULL|1";
        // No code in any round: the animal goes as "SD".
        QTest::newRow("none") << "diag_dg1 = NULL, diag_dg2 = NULL" << "" << "" << "|1 - Sim" << "'SD'|NULL|NULL|1";
        // An inseminated value that no item names shows as its bare number and is saved back
        // unchanged.
        QTest::newRow("inseminated 2") << "inseminada = 2" << "" << "" << "VA - Vazia Anestro|2"
                                       << "'VA'|NULL|NULL|2";
        // Its entry stands third in the list: what is saved is its code, not its place.
        QTest::newRow("inseminated 5") << "inseminada = 5" << "" << "" << "VA - Vazia Anestro|5"
                                       << "'VA'|NULL|NULL|5";
        // Picking "1 - Sim" replaces the stored 2.
        QTest::newRow("inseminated 2, yes chosen") << "inseminada = 2" << "cbInseminada" << "1 - Sim"
                                                   << "VA - Vazia Anestro|2" << "'VA'|NULL|NULL|1";
        QTest::newRow("inseminated 0") << "inseminada = 0" << "" << "" << "VA - Vazia Anestro|0 - Não"
                                       << "'VA'|NULL|NULL|0";
    }
    void codigosAVistaEGuardados()
    {
        QFETCH(QString, guardado);
        QFETCH(QString, caixa);
        QFETCH(QString, escolha);
        QFETCH(QString, mostrado);
        QFETCH(QString, gravado);
        // The stored values go in before the form opens, so the form loads them as it shows.
        db->exec(QStringLiteral("UPDATE tb_animais_sem_origem SET %1 WHERE id = 500").arg(guardado));
        DialogScript dialogs;
        auto f = formulario(1, 8);
        f->IdAnimal = 500;
        f->show();
        // The window must be active before the boxes are read and before an item is chosen through
        // them.
        QVERIFY(ativar(f.get()));
        QCOMPARE(EscolhaMostrada::Texto(f->cbDiagnostico) + QLatin1Char('|') + EscolhaMostrada::Texto(f->cbInseminada),
                 mostrado);
        if (!caixa.isEmpty())
            EscolhaMostrada::Escolher(f->findChild<QComboBox *>(caixa), escolha);
        // The real button is clicked here rather than btnGravarClick, so the save runs through the
        // button's click.
        f->btnGravar->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Registro gravado com sucesso.")});
        // SQLite quote() gives text in single quotes and null as NULL, so one string checks all
        // four columns.
        QCOMPARE(coluna(QStringLiteral("quote(diag_dg2) || '|' || quote(dias_gestacao) || '|' || "
                                       "quote(data_prev_parto) || '|' || quote(inseminada)"),
                        500)
                     .toString(),
                 gravado);
    }

    // A save that fails in the database leaves the row as it was, the form open with
    // the input, and the next save goes through.
    void gravacaoFalhaNaoDeixaNada_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("evento");
        QTest::addColumn<QString>("contexto");
        QTest::newRow("insert") << 0 << QStringLiteral("INSERT") << QStringLiteral("Erro na inserção dos dados.\r\r");
        QTest::newRow("edit") << 1 << QStringLiteral("UPDATE") << QStringLiteral("Erro na alteração dos dados.\r\r");
    }
    void gravacaoFalhaNaoDeixaNada()
    {
        QFETCH(int, modo);
        QFETCH(QString, evento);
        QFETCH(QString, contexto);
        // A temporary trigger aborts the statement after the insert or update, so SQLite undoes
        // that write and the error text carries the RAISE message.
        QSqlQuery gatilho(db->db());
        QVERIFY2(gatilho.exec(QStringLiteral("CREATE TEMP TRIGGER tg_falha AFTER %1 ON tb_animais_sem_origem "
                                             "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                                  .arg(evento)),
                 qPrintable(gatilho.lastError().text()));
        DialogScript dialogs;
        // Mode 0 saves a new animal in lot 12 and mode 1 loads row 500, so both ids are set and
        // one script serves both rows.
        auto f = formulario(modo, 8);
        f->IdLote = 12;
        f->IdAnimal = 500;
        f->show();
        f->edNumeroAnimal->setText(QStringLiteral("X1"));
        f->cbRacas->SetKeyValue(qint64(2));
        f->cbCategoriasParto->SetKeyValue(qint64(1));
        // Item 6 is VI, as the final check shows.
        f->cbDiagnostico->setCurrentIndex(6);
        f->btnGravarClick();
        // Exactly one dialog, the error, with no success message after it.
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.last().text.startsWith(contexto + recusaDoGatilho(QStringLiteral("disco cheio"))),
                 qPrintable(dialogs.last().text));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QCOMPARE(f->ModalResult(), int(mrNone));
        QCOMPARE(f->edNumeroAnimal->text(), QStringLiteral("X1"));
        // Still one row, and row 500 unchanged: the failed statement left nothing behind.
        QCOMPARE(db->count(QStringLiteral("tb_animais_sem_origem")), 1);
        QCOMPARE(coluna(QStringLiteral("numero_animal"), 500).toString(), QStringLiteral("B77"));
        QVERIFY(coluna(QStringLiteral("diag_dg2"), 500).toString() == QStringLiteral("VA"));

        // With the trigger gone, the same form saves the input it kept; a new row takes id -1
        // because the failed insert left no row.
        db->exec(QStringLiteral("DROP TRIGGER tg_falha"));
        f->btnGravarClick();
        QCOMPARE(dialogs.last().text, QStringLiteral("Registro gravado com sucesso."));
        const qint32 id = modo == 0 ? -1 : 500;
        QCOMPARE(coluna(QStringLiteral("numero_animal"), id).toString(), QStringLiteral("X1"));
        QCOMPARE(coluna(QStringLiteral("diag_dg2"), id).toString(), QStringLiteral("VI"));
    }

    // ---------------------------------------------------------------- keyboard

    // Two animals typed at the chute with Enter from box to box, then Esc.
    void sessaoPeloTeclado()
    {
        DialogScript dialogs;
        // Type 9 is DG3, so the typed PN goes to diag_dg3.
        auto f = formulario(0, 9);
        f->IdLote = 12;
        f->show();
        QVERIFY(ativar(f.get()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->edNumeroAnimal));
        auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
        auto digitar = [](const QString &t) { QTest::keyClicks(QApplication::focusWidget(), t); };
        for (const QString &numero : {QStringLiteral("a-101"), QStringLiteral("a-102")}) {
            digitar(numero);
            enter(); // to the date
            enter(); // to the breed
            // For the second animal, breed and category are kept from the first, so nothing is
            // typed.
            if (!f->cbRacas->HasValue())
                digitar(QStringLiteral("NEL"));
            enter();
            if (!f->cbCategoriasParto->HasValue())
                digitar(QStringLiteral("NUL"));
            enter();
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->cbDiagnostico));
            // Between two animals a person waits longer than the type-ahead interval.
            f->cbDiagnostico->view()->keyboardSearch(QString());
            digitar(QStringLiteral("PN"));
            QCOMPARE(f->cbDiagnostico->currentIndex(), 2);
            enter();
            digitar(QStringLiteral("120"));
            // Enter is pressed up to eight times until the save button has focus, so the case does
            // not depend on how many boxes lie between.
            for (int i = 0; i < 8 && QApplication::focusWidget() != f->btnGravar; ++i)
                enter();
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->btnGravar));
            enter(); // presses "Gravar"
            QCOMPARE(dialogs.last().text, QStringLiteral("Registro gravado com sucesso."));
            // After each save, focus goes back to the number box for the next animal.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->edNumeroAnimal));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(f->ModalResult(), int(mrCancel));
        // Both animals have PN in DG3, 120 days and breed 1, reached by typing NEL.
        QCOMPARE(db->count(QStringLiteral("tb_animais_sem_origem"), QStringLiteral("diag_dg3 = 'PN' "
                                                                                    "AND dias_gestacao = 120 "
                                                                                    "AND id_raca = 1")),
                 2);
        // The second animal got id -2, and its number was upper-cased.
        QCOMPARE(coluna(QStringLiteral("numero_animal"), -2).toString(), QStringLiteral("A-102"));
    }

    // A reader typing as a keyboard writes the chip itself.
    void leitorTecladoLiberaChip()
    {
        // The USB reader type is set only while the form is shown and is reset right after; the
        // checks then show the state the form took at show: chip editable and focused, SISBOV
        // read-only.
        TLeitorBastao::GetInstance()->TipoLeitor = tpUsb;
        auto f = formulario(0, 7);
        f->IdLote = 12;
        f->show();
        QVERIFY(ativar(f.get()));
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        QVERIFY(!f->edNumeroChip->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->edNumeroChip));
        QVERIFY(f->edNumeroSisbov->isReadOnly());
    }
};

QTEST_MAIN(TestAnimalSemOrigemIatf)
#include "tst_AnimalSemOrigemIatf.moc"
