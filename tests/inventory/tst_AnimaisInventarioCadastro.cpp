/*
 * Drives the inventory animal entry window through its public boxes and slots against a fresh
 * BaseInventario, checking both what the window shows and the row it writes to
 * tb_inventarios_animais. Each test loads an inventory row with CarregarInventario, or an animal
 * handed over from another form. It sets Edicao and IdAnimal before show() to choose new or change
 * mode, then saves with btnGravarClick or a click on btnGravar. A fixed clock keeps ages derived
 * from birth dates the same on every run, and the shared stick reader is reset after each test.
 */
#include "core/LeitorBastao.h"
#include "iatf/diagnosis/AnimalIatfDg.h"
#include "iatf/diagnosis/InventarioAnimalDg.h"
#include "iatf/rounds/AnimalIatfRodada.h"
#include "inventory/AnimaisInventarioCadastro.h"
#include "dg_only/AnimalApenasDg.h"
#include "platform/Clock.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "support/DemoData.h"
#include "support/EscolhaMostrada.h"
#include "support/ModalScript.h"
#include "support/Teclado.h"

#include "BaseInventario.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The row of view_lista_inventarios the animals window hands over.
TFields linhaInventario(const FreshDatabase &db, qint32 id)
{
    // The query is given no connection; db only marks that a database must exist and is flagged
    // unused.
    SqlDataSet ds(QStringLiteral("SELECT * FROM view_lista_inventarios WHERE id = %1;").arg(id));
    ds.Open();
    TFields f = ds.Fields();
    ds.Close();
    Q_UNUSED(db);
    return f;
}

QString linhaGravada(const FreshDatabase &db, const QString &numero)
{
    // Joins ten columns with '|' in this order: inventory, sex, calving category, calf, animal
    // category, age band, retiro, breed, ecc and chip; nullable keys print as 'n'. For example,
    // '1|2|n|0|3|+120|n|n|0.0|n' is inventory 1, male, no calving category, no calf, TOURO, over
    // 120 months, no retiro or breed, ecc 0.0 and no chip. A NULL in a column without COALESCE
    // makes the whole SQLite concatenation NULL, so the result comes back empty.
    return db.scalar(QStringLiteral("SELECT id_inventario || '|' || sexo || '|' || COALESCE(id_categoria_partos, 'n') || "
                                    "'|' || presenca_bezerro || '|' || COALESCE(id_categoria_animal, 'n') || '|' || "
                                    "idade_meses || '|' || COALESCE(id_retiro, 'n') || '|' || COALESCE(id_raca, 'n') || "
                                    "'|' || ecc || '|' || COALESCE(numero_chip, 'n') FROM tb_inventarios_animais "
                                    "WHERE numero_animal = '%1'")
                         .arg(numero))
        .toString();
}
} // namespace

class TestAnimaisInventarioCadastro : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Fixes "now" so that ages computed from birth dates stay the same; idadePelaDataDeNascimento
    // counts its days back from this same day.
    void init() { Clock::setFixed(QDateTime(QDate(2025, 5, 20), QTime(10, 0, 0))); }
    void cleanup()
    {
        Clock::clearFixed();
        // The reader is one shared instance, so the serial type and connected flag set by
        // leitorSerialEscreveNoChip would otherwise carry over into later tests.
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        TLeitorBastao::GetInstance()->Conectado = false;
    }

    void doisAnimaisPeloTeclado();
    void machoFiltraSoAListaDoForm();
    void idadePelaDataDeNascimento_data();
    void idadePelaDataDeNascimento();
    void abridores_data();
    void abridores();
    void diagnosticoAbreOFormulario();
    void alteracaoFechaAoGravar();
    void textosGuardadosFicamInteiros();
    void inventarioExcluidoNaoRecebeAnimal_data();
    void inventarioExcluidoNaoRecebeAnimal();
    void leitorSerialEscreveNoChip();
    void codigosGuardadosVoltamComoEstao_data();
    void codigosGuardadosVoltamComoEstao();
    void trocaDeSexoPeloUsuarioLimpaACategoria();
    void animalGuardadoAbertoMantemACategoria();
};

// The way a user enters animals: Enter moves from box to box, the save keeps the
// values that repeat and empties those of the animal.
void TestAnimaisInventarioCadastro::doisAnimaisPeloTeclado()
{
    // Declared before the form so that the form is destroyed first, while the database and data
    // modules it reads still exist.
    BaseInventario b;
    TfrmAnimaisInventarioCadastro frm;
    frm.Edicao = 0;
    // Loading inventory 1 locks the inventory box and takes responsible 1 and collector 2 from
    // that row.
    frm.CarregarInventario(linhaInventario(b.db, 1));
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    QCOMPARE(frm.cbInventario->KeyValueInt(), 1);
    QVERIFY(!frm.cbInventario->isEnabled());
    QCOMPARE(frm.cbResponsavel->KeyValueInt(), 1);
    QCOMPARE(frm.cbColetor->KeyValueInt(), 2);

    frm.edNumeroAnimal->setFocus();
    QTest::keyClicks(frm.edNumeroAnimal, QStringLiteral("a101"));
    QTest::keyClick(frm.edNumeroAnimal, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(frm.edEcc));
    QTest::keyClicks(frm.edEcc, QStringLiteral("3.5"));
    // After each change made in code, the exit slot is called by hand, because no focus leaves the
    // box here.
    frm.cbSexo->setCurrentIndex(0);
    frm.cbSexoExit();
    frm.cbRacas->SetKeyValue(qint64(1));
    frm.cbCategoriaAnimal->SetKeyValue(qint64(1));
    // VACA's exit slot copies its calving category, 2, into cbCategoriaPartos.
    frm.cbCategoriaAnimalExit();
    QCOMPARE(frm.cbCategoriaPartos->KeyValueInt(), 2);
    frm.cbRetiros->SetKeyValue(qint64(2));
    // Index 5 is the band '25 - 36', as the saved row shows.
    frm.cbIdadeMeses->setCurrentIndex(5);
    QTest::mouseClick(frm.btnGravar, Qt::LeftButton);
    QCOMPARE(b.dialogs.texts(), QStringList{QStringLiteral("Registro gravado com sucesso.")});
    // Reads as inventory 1, female, calving 2, no calf, VACA, '25 - 36', retiro NORTE, breed 1,
    // ecc 3.5 and no chip; the 'a101' typed in lower case is stored as A101.
    QCOMPARE(linhaGravada(b.db, QStringLiteral("A101")), QStringLiteral("1|1|2|0|1|25 - 36|2|1|3.5|n"));

    // The next animal starts with what repeats and without what was this animal's.
    QVERIFY(frm.edNumeroAnimal->text().isEmpty());
    QVERIFY(frm.edEcc->text().isEmpty());
    QCOMPARE(frm.cbIdadeMeses->currentIndex(), -1);
    // Sex, breed, retiro and inventory repeat from one animal to the next, while number, ecc and
    // age are emptied.
    QCOMPARE(frm.cbSexo->currentIndex(), 0);
    QCOMPARE(frm.cbRacas->KeyValueInt(), 1);
    QCOMPARE(frm.cbRetiros->KeyValueInt(), 2);
    QCOMPARE(frm.cbInventario->KeyValueInt(), 1);

    // A second animal with the first one's number: asked, and No stops the save.
    QTest::keyClicks(frm.edNumeroAnimal, QStringLiteral("A101"));
    frm.cbIdadeMeses->setCurrentIndex(2);
    b.dialogs.clear();
    // With No queued, the duplicate-number question is the only dialog, the number stays for
    // correcting and the count stays at 1.
    b.dialogs.answer(Dialogs::No);
    frm.btnGravarClick();
    QCOMPARE(b.dialogs.shown.size(), 1);
    QCOMPARE(frm.edNumeroAnimal->text(), QStringLiteral("A101"));
    QCOMPARE(b.db.count(QStringLiteral("tb_inventarios_animais")), 1);
    frm.edNumeroAnimal->setText(QStringLiteral("A102"));
    frm.btnGravarClick();
    QCOMPARE(b.db.count(QStringLiteral("tb_inventarios_animais")), 2);
    // The inventory's second stored animal gets sequence 2.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT sequencia FROM tb_inventarios_animais WHERE numero_animal = 'A102'")).toInt(), 2);
}

// A male takes no calving category and no calf; the category list the form
// filters is its own, so the shared list keeps every category.
void TestAnimaisInventarioCadastro::machoFiltraSoAListaDoForm()
{
    BaseInventario b;
    // The shared category list is opened before the form exists so the test can show that the
    // form's sex filter never touches it; it is opened and closed with this test as owner.
    b.inventario.tbComboCategoriaAnimal->Open(this);
    TfrmAnimaisInventarioCadastro frm;
    frm.CarregarInventario(linhaInventario(b.db, 1));
    frm.show();
    frm.edNumeroAnimal->setText(QStringLiteral("T1"));
    // A calving category and a calf are set first so that switching to male has something to
    // clear.
    frm.cbCategoriaPartos->SetKeyValue(qint64(3));
    frm.cbPresencaBezerro->setCurrentIndex(1);
    frm.cbSexo->setCurrentIndex(1);
    frm.cbSexoExit();
    QVERIFY(!frm.cbCategoriaPartos->isEnabled());
    QVERIFY(!frm.cbPresencaBezerro->isEnabled());
    // Only TOURO and GARROTE have sexo_categoria 2.
    QCOMPARE(frm.tbCategoriaAnimal->RecordCount(), 2);
    QCOMPARE(b.inventario.tbComboCategoriaAnimal->RecordCount(), 4);
    QVERIFY(!b.inventario.tbComboCategoriaAnimal->SQL().contains(QLatin1String("sexo_categoria")));
    frm.cbCategoriaAnimal->SetKeyValue(qint64(3));
    frm.cbIdadeMeses->setCurrentIndex(8);
    frm.btnGravarClick();
    // Male, no calving category, no calf, TOURO, '+120' at index 8, and an ecc left empty is saved
    // as 0.0.
    QCOMPARE(linhaGravada(b.db, QStringLiteral("T1")), QStringLiteral("1|2|n|0|3|+120|n|n|0.0|n"));
    frm.cbSexo->setCurrentIndex(0);
    frm.cbSexoExit();
    QVERIFY(frm.cbCategoriaPartos->isEnabled());
    QCOMPARE(frm.tbCategoriaAnimal->RecordCount(), 2);
    // Back to female, the form's list holds VACA and NOVILHA, both with sex 1.
    QCOMPARE(frm.tbCategoriaAnimal->FieldByName(QStringLiteral("sexo_categoria")).AsInteger(), 1);
    frm.close();
    // Closing the form also leaves the shared list at all four categories.
    QCOMPARE(b.inventario.tbComboCategoriaAnimal->RecordCount(), 4);
    b.inventario.tbComboCategoriaAnimal->Close(this);
}

void TestAnimaisInventarioCadastro::idadePelaDataDeNascimento_data()
{
    QTest::addColumn<int>("dias");
    QTest::addColumn<QString>("idade");
    // The blanks in ' 0 - 4 ' belong to the list item and are stored with it.
    QTest::newRow("hoje") << 0 << " 0 - 4 ";
    // 149 and 150 days fall on either side of the '0 - 4' and '5 - 8' edge, and 3629 and 3630 on
    // either side of '73 - 120' and '+120'; a birth date tomorrow gives no band.
    QTest::newRow("149 dias") << 149 << " 0 - 4 ";
    QTest::newRow("150 dias") << 150 << " 5 - 8";
    QTest::newRow("400 dias") << 400 << "13 - 15";
    QTest::newRow("3630 dias") << 3630 << "+120";
    QTest::newRow("3629 dias") << 3629 << "73 - 120";
    QTest::newRow("amanha") << -1 << "";
}

void TestAnimaisInventarioCadastro::idadePelaDataDeNascimento()
{
    QFETCH(int, dias);
    QFETCH(QString, idade);
    BaseInventario b;
    TfrmAnimaisInventarioCadastro frm;
    frm.CarregarInventario(linhaInventario(b.db, 1));
    frm.show();
    // Index 1 is chosen first so the test can see the birth date replace it, or, for a future
    // date, clear it.
    frm.cbIdadeMeses->setCurrentIndex(1);
    frm.edDataNascimento->SetDate(TDateTime::FromDate(QDate(2025, 5, 20).addDays(-dias)));
    frm.edDataNascimentoExit();
    // An empty list position is read as an empty string, which is what the 'amanha' row expects.
    QCOMPARE(frm.cbIdadeMeses->currentIndex() < 0 ? QString() : frm.cbIdadeMeses->currentText(), idade);
    frm.edNumeroAnimal->setText(QStringLiteral("N1"));
    frm.cbSexo->setCurrentIndex(0);
    frm.btnGravarClick();
    // Without an age the save is refused and nothing is written.
    if (idade.isEmpty()) {
        QCOMPARE(b.dialogs.last().text,
                 QStringLiteral("Erro na inserção dos dados.\r\r* É necessário informar a idade do animal.\r"));
        QCOMPARE(b.db.count(QStringLiteral("tb_inventarios_animais")), 0);
    } else {
        // The band is stored together with the birth date in yyyy-MM-dd form.
        QCOMPARE(b.db.scalar(QStringLiteral("SELECT idade_meses || '|' || data_nascimento FROM tb_inventarios_animais")).toString(),
                 idade + u'|' + QDate(2025, 5, 20).addDays(-dias).toString(QStringLiteral("yyyy-MM-dd")));
    }
}

void TestAnimaisInventarioCadastro::abridores_data()
{
    QTest::addColumn<QString>("origem");
    QTest::addColumn<bool>("memoria");
    // Each of the three source forms runs once with the farm's remembered choices and once without
    // them.
    for (const char *o : {"IATF", "DG IATF", "apenas DG"}) {
        QTest::addRow("%s com memoria", o) << QString::fromLatin1(o) << true;
        QTest::addRow("%s sem memoria", o) << QString::fromLatin1(o) << false;
    }
}

// Opened from the IATF, diagnosis and diagnosis-only forms: the animal comes
// filled, the inventory can be chosen and the farm's memory preselects.
void TestAnimaisInventarioCadastro::abridores()
{
    QFETCH(QString, origem);
    QFETCH(bool, memoria);
    BaseInventario b;
    // Both lots belong to farm 10, so the handed animal lists only that farm's two retiros.
    b.db.exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, id_fazenda, id_estacao_monta, nome_lote) VALUES(-7, 10, 1, 'L');"
                             "INSERT INTO tb_lotes_apenas_dg(id, id_fazenda, id_estacao_monta, nome_lote) VALUES(-8, 10, 1, 'A');"));
    // The remembered choices for farm 10 are retiro 1, inventory 1, collector 2 and responsible 1.
    if (memoria)
        b.db.exec(QStringLiteral("INSERT INTO tb_memo_inventarios(id_fazenda, id_retiro, id_inventario, id_coletor, "
                                 "id_responsavel) VALUES(10, 1, 1, 2, 1);"));
    TfrmAnimaisInventarioCadastro frm;
    frm.Edicao = 0;
    if (origem == QLatin1String("IATF")) {
        // Only the IATF record sets presenca_bezerro, so only that source expects a calf of 1.
        TRecordAnimalIatf r = AnimalIatfVazio;
        r.id_lote = -7;
        r.numero_animal = QStringLiteral("V9");
        r.numero_chip = QStringLiteral("982000");
        r.ecc = 2.75;
        r.peso_animal_kg = 410.5;
        r.id_raca = 2;
        r.id_categoria_partos = 3;
        r.presenca_bezerro = 1;
        frm.CarregarAnimalIatf(EntregaInventario(r));
    } else if (origem == QLatin1String("DG IATF")) {
        TRecordAnimalDgIatf r;
        r.id_lote = -7;
        r.numero_animal = QStringLiteral("V9");
        r.numero_chip = QStringLiteral("982000");
        r.ecc_dg = 2.75;
        r.peso_animal_kg = 410.5;
        r.id_raca = 2;
        r.id_categoria_partos = 3;
        frm.CarregarAnimalDgIatf(EntregaInventario(r));
    } else {
        TRecordAnimalApenasDg r;
        r.id_lote = -8;
        r.numero_animal = QStringLiteral("V9");
        r.numero_chip = QStringLiteral("982000");
        r.ecc_dg = 2.75;
        r.peso_animal_kg = 410.5;
        r.id_raca = 2;
        r.id_categoria_partos = 3;
        frm.CarregarAnimalApenasDg(EntregaInventario(r));
    }
    frm.show();
    // Unlike loading an inventory, an animal handed over leaves the inventory free to choose.
    QVERIFY(frm.cbInventario->isEnabled());
    QCOMPARE(frm.cbSexo->currentIndex(), 0);
    QCOMPARE(frm.edEcc->Value(), 2.75);
    QCOMPARE(frm.cbPresencaBezerro->currentIndex(), origem == QLatin1String("IATF") ? 1 : 0);
    QCOMPARE(frm.cbInventario->KeyValueInt(), memoria ? 1 : 0);
    QCOMPARE(frm.cbRetiros->KeyValueInt(), memoria ? 1 : 0);
    QCOMPARE(frm.cbRetiros->count(), 2); // the retiros of farm 10 only
    // Index 6 is the band '37 - 72' found in the saved row.
    frm.cbIdadeMeses->setCurrentIndex(6);
    frm.btnGravarClick();
    // Without remembered choices no inventory is selected, so the first save is refused and the
    // test then picks inventory 1.
    if (!memoria) {
        QCOMPARE(b.dialogs.last().text,
                 QStringLiteral("Erro na inserção dos dados.\r\r* É necessário informar o inventário de destino.\r"));
        frm.cbInventario->SetKeyValue(qint64(1));
        frm.btnGravarClick();
    }
    QCOMPARE(b.dialogs.last().text, QStringLiteral("Registro gravado com sucesso."));
    // Calving category 3, breed 2, ecc 2.75 and chip 982000 come from the handed record; the
    // retiro is 1 only when it was remembered.
    QCOMPARE(linhaGravada(b.db, QStringLiteral("V9")),
             QStringLiteral("1|1|3|%1|n|37 - 72|%2|2|2.75|982000")
                 .arg(origem == QLatin1String("IATF") ? 1 : 0)
                 .arg(memoria ? QStringLiteral("1") : QStringLiteral("n")));
}

// The diagnosis forms reach the inventory form through their named place.
void TestAnimaisInventarioCadastro::diagnosticoAbreOFormulario()
{
    BaseInventario b;
    b.db.exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, id_fazenda, id_estacao_monta, nome_lote) VALUES(-7, 10, 1, 'L');"));
    ModalScript modals;
    QString numero;
    // Returns Cancel when the form arrived in new mode with the inventory free to choose, so that
    // case stores nothing; any other state returns Ok. The captured number shows that the record
    // reached the form.
    modals.on<TfrmAnimaisInventarioCadastro>([&](TfrmAnimaisInventarioCadastro *f) {
        numero = f->edNumeroAnimal->text();
        return f->cbInventario->isEnabled() && f->Edicao == 0 ? int(mrCancel) : int(mrOk);
    });
    TRecordAnimalDgIatf r;
    r.id_lote = -7;
    r.numero_animal = QStringLiteral("DG5");
    QWidget dono;
    const auto &abrir = InventarioAnimalDg::AbrirAnimalInventario();
    // Fails when the opener is empty.
    QVERIFY(bool(abrir));
    abrir(&dono, r);
    QCOMPARE(modals.shown, QStringList{QStringLiteral("TfrmAnimaisInventarioCadastro")});
    QCOMPARE(numero, QStringLiteral("DG5"));
    QCOMPARE(b.db.count(QStringLiteral("tb_inventarios_animais")), 0);
}

void TestAnimaisInventarioCadastro::alteracaoFechaAoGravar()
{
    BaseInventario b;
    b.db.exec(QStringLiteral("INSERT INTO tb_inventarios_animais(id, id_inventario, numero_animal, sexo, ecc, idade_meses, "
                             "id_retiro, id_categoria_animal, escore_qualidade, presenca_bezerro, data_lancamento, "
                             "sequencia, obs) VALUES(40, 1, 'B7', 1, 2.5, '16 - 24', 2, 2, 4, 1, '2025-01-02', 3, "
                             "'ORIGINAL');"));
    TfrmAnimaisInventarioCadastro frm;
    // Edicao 1 with IdAnimal 40 opens the stored row in change mode; both are set before the
    // inventory is loaded and the form is shown.
    frm.Edicao = 1;
    frm.IdAnimal = 40;
    frm.CarregarInventario(linhaInventario(b.db, 1));
    frm.show();
    QCOMPARE(frm.edNumeroAnimal->text(), QStringLiteral("B7"));
    QCOMPARE(frm.cbIdadeMeses->currentText(), QStringLiteral("16 - 24"));
    QCOMPARE(frm.cbEscoreQualidade->currentIndex(), 4);
    QCOMPARE(frm.cbCategoriaAnimal->KeyValueInt(), 2);
    // Change mode keeps the people it loaded, not the inventory's.
    QCOMPARE(frm.cbResponsavel->KeyValueInt(), 0);
    frm.edEcc->SetValue(3);
    frm.btnGravarClick();
    // In change mode a successful save closes the window with Ok, instead of clearing it for
    // another animal.
    QCOMPARE(frm.ModalResult(), int(mrOk));
    // Only ecc changed, from 2.5 to 3.0; sequence, launch date, note and quality score stay as
    // stored.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT ecc || '|' || sequencia || '|' || data_lancamento || '|' || obs || '|' "
                                        "|| escore_qualidade FROM tb_inventarios_animais WHERE id = 40")).toString(),
             QStringLiteral("3.0|3|2025-01-02|ORIGINAL|4"));
}

// Texts stored longer than their boxes, and the traceability number no box shows,
// stay whole when another value of the animal changes.
void TestAnimaisInventarioCadastro::textosGuardadosFicamInteiros()
{
    BaseInventario b;
    // 23 characters for the number and chip and 103 for the note; the trailing FIM shows whether
    // each end survived.
    const QString numero = QString(20, u'9') + QStringLiteral("FIM");
    const QString chip = QString(20, u'8') + QStringLiteral("FIM");
    const QString obs = QString(100, u'O') + QStringLiteral("FIM");
    b.db.exec(QStringLiteral("INSERT INTO tb_inventarios_animais(id, id_inventario, numero_animal, numero_chip, "
                             "numero_sisbov, sexo, idade_meses, sequencia, obs) VALUES(41, 1, '%1', '%2', 'BR123', 1, "
                             "'+120', 1, '%3');")
                  .arg(numero, chip, obs));
    TfrmAnimaisInventarioCadastro frm;
    frm.Edicao = 1;
    frm.IdAnimal = 41;
    frm.CarregarInventario(linhaInventario(b.db, 1));
    frm.show();
    frm.edPesoAnimalKg->SetValue(380);
    frm.btnGravarClick();
    QCOMPARE(frm.ModalResult(), int(mrOk));
    // The SISBOV number and the untouched long texts come back whole, next to the new weight of
    // 380.0.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT numero_animal || '|' || numero_chip || '|' || numero_sisbov || '|' || obs "
                                        "|| '|' || peso_animal_kg FROM tb_inventarios_animais WHERE id = 41"))
                 .toString(),
             QStringList({numero, chip, QStringLiteral("BR123"), obs, QStringLiteral("380.0")}).join(QLatin1Char('|')));
}

// An inventory deleted (or uploaded) while the form is open takes no animal: the
// save says so and stores nothing, instead of an orphan no list shows.
void TestAnimaisInventarioCadastro::inventarioExcluidoNaoRecebeAnimal_data()
{
    QTest::addColumn<int>("edicao");
    QTest::newRow("new animal") << 0;
    QTest::newRow("change") << 1;
}

void TestAnimaisInventarioCadastro::inventarioExcluidoNaoRecebeAnimal()
{
    QFETCH(int, edicao);
    BaseInventario b;
    // Animal 42 gives change mode a stored row; both modes point IdAnimal at it.
    b.db.exec(QStringLiteral("INSERT INTO tb_inventarios_animais(id, id_inventario, numero_animal, sexo, idade_meses, "
                             "sequencia) VALUES(42, 1, 'C1', 1, '+120', 1);"));
    TfrmAnimaisInventarioCadastro frm;
    frm.Edicao = edicao;
    frm.IdAnimal = 42;
    frm.CarregarInventario(linhaInventario(b.db, 1));
    frm.show();
    frm.edNumeroAnimal->setText(QStringLiteral("C2"));
    frm.cbSexo->setCurrentIndex(0);
    frm.cbIdadeMeses->setCurrentIndex(0);
    // Another window deletes the inventory; the schema takes its animals with it.
    b.db.exec(QStringLiteral("DELETE FROM tb_inventarios WHERE id = 1;"));
    frm.btnGravarClick();
    QCOMPARE(b.dialogs.texts(),
             QStringList{(edicao == 0 ? QStringLiteral("Erro na inserção dos dados.\r\r")
                                      : QStringLiteral("Erro na alteração dos dados.\r\r"))
                         + QStringLiteral("* O inventário de destino não existe mais (foi excluído ou enviado).")});
    // No animal is written in either mode, and no remembered choices are written for the farm
    // either.
    QCOMPARE(b.db.count(QStringLiteral("tb_inventarios_animais")), 0);
    QCOMPARE(b.db.count(QStringLiteral("tb_memo_inventarios")), 0);
    // The refused save leaves the window open.
    QVERIFY(frm.isVisible());
}

void TestAnimaisInventarioCadastro::leitorSerialEscreveNoChip()
{
    BaseInventario b;
    TLeitorBastao *leitor = TLeitorBastao::GetInstance();
    // Set before the form is built, so the form comes up with its chip box read-only and fed by
    // the reader.
    leitor->TipoLeitor = tpSerial;
    leitor->Conectado = true;
    {
        TfrmAnimaisInventarioCadastro frm;
        frm.CarregarInventario(linhaInventario(b.db, 1));
        frm.show();
        QVERIFY(frm.edNumeroChip->isReadOnly());
        // Delivers the text as if it came from the serial port.
        leitor->SerialRxData(QStringLiteral("982000111"));
        QCOMPARE(frm.edNumeroChip->text(), QStringLiteral("982000111"));
    }
    // Once the block has destroyed the form, the reader has no target left.
    QCOMPARE(leitor->Target(), nullptr);
}

// The fixed lists of a stored animal, one row each: a code no item names shows as
// itself and is saved as stored when left alone; an item typed replaces it. The sex
// must be one of the two: a save of another is refused, naming the field.
void TestAnimaisInventarioCadastro::codigosGuardadosVoltamComoEstao_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("guardado"); // the column's SQL value
    QTest::addColumn<QString>("digitado"); // typed in the box; none: left alone
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("gravado"); // the column after "Gravar"
    const QString gravado = QStringLiteral("Registro gravado com sucesso.");
    // A code that no list item names is shown as itself and saved as stored when left alone; a
    // chosen item replaces it.
    QTest::newRow("quality 7") << "cbEscoreQualidade" << "escore_qualidade" << "7" << "" << "7" << gravado << "7";
    QTest::newRow("quality 7, 3 typed") << "cbEscoreQualidade" << "escore_qualidade" << "7" << "3" << "3" << gravado << "3";
    QTest::newRow("calf 7") << "cbPresencaBezerro" << "presenca_bezerro" << "7" << "" << "7" << gravado << "7";
    QTest::newRow("calf 7, yes typed")
        << "cbPresencaBezerro" << "presenca_bezerro" << "7" << "1" << "1 - Sim" << gravado << "1";
    QTest::newRow("age outside") << "cbIdadeMeses" << "idade_meses" << "'18 meses'" << "" << "18 meses" << gravado
                                 << "18 meses";
    // The stored '0 - 4' is shown as the item ' 0 - 4 ' but, left alone, is saved back without the
    // blanks.
    QTest::newRow("age without its blanks") << "cbIdadeMeses" << "idade_meses" << "'0 - 4'" << "" << " 0 - 4 " << gravado
                                            << "0 - 4";
    // A sex outside 1 and 2 is refused, with a message naming the field, and the column keeps 3.
    QTest::newRow("sex 3") << "cbSexo" << "sexo" << "3" << "" << "3"
                           << "Erro na alteração dos dados.\r\r* É necessário informar o sexo do animal.\r" << "3";
    QTest::newRow("sex 3, female typed") << "cbSexo" << "sexo" << "3" << "1" << "1 - Fêmea" << gravado << "1";
}

void TestAnimaisInventarioCadastro::codigosGuardadosVoltamComoEstao()
{
    QFETCH(QString, caixa);
    QFETCH(QString, coluna);
    QFETCH(QString, guardado);
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravado);
    BaseInventario b;
    b.db.exec(QStringLiteral("INSERT INTO tb_inventarios_animais(id, id_inventario, numero_animal, sexo, idade_meses, "
                             "escore_qualidade, presenca_bezerro, sequencia) VALUES(43, 1, 'D1', 1, '+120', 2, 0, 1);"
                             "UPDATE tb_inventarios_animais SET %1 = %2 WHERE id = 43;")
                  .arg(coluna, guardado));
    TfrmAnimaisInventarioCadastro frm;
    frm.Edicao = 1;
    frm.IdAnimal = 43;
    frm.CarregarInventario(linhaInventario(b.db, 1));
    frm.show();
    QVERIFY(Teclado::Ativar(&frm));
    // Looks up the box by object name, taken from the data row.
    auto *cb = frm.findChild<QComboBox *>(caixa);
    if (!digitado.isEmpty())
        EscolhaMostrada::Escolher(cb, digitado);
    QCOMPARE(EscolhaMostrada::Texto(cb), mostrado);
    QTest::mouseClick(frm.btnGravar, Qt::LeftButton);
    // Exactly one dialog shows, either the success message or the refusal.
    QCOMPARE(b.dialogs.texts(), QStringList{mensagem});
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT %1 FROM tb_inventarios_animais WHERE id = 43").arg(coluna)).toString(),
             gravado);
}

// A new animal: "1 - Fêmea" and "NOVILHA" typed, then "2 - Macho": the male list has
// no heifer, so the category goes (as the box shows) and "Gravar" stores none.
void TestAnimaisInventarioCadastro::trocaDeSexoPeloUsuarioLimpaACategoria()
{
    BaseInventario b;
    TfrmAnimaisInventarioCadastro frm;
    frm.Edicao = 0;
    frm.CarregarInventario(linhaInventario(b.db, 1));
    frm.show();
    QVERIFY(Teclado::Ativar(&frm));
    QTest::keyClicks(frm.edNumeroAnimal, QStringLiteral("M1"));
    EscolhaMostrada::Escolher(frm.cbSexo, QStringLiteral("1"));
    frm.cbCategoriaAnimal->setFocus();
    // Typing N in the female list selects NOVILHA.
    QTest::keyClicks(frm.cbCategoriaAnimal, QStringLiteral("N"));
    QCOMPARE(frm.cbCategoriaAnimal->currentText(), QStringLiteral("NOVILHA"));
    EscolhaMostrada::Escolher(frm.cbSexo, QStringLiteral("2"));
    frm.cbIdadeMeses->setFocus();
    QCOMPARE(EscolhaMostrada::Texto(frm.cbSexo), QStringLiteral("2 - Macho"));
    // The male list has no NOVILHA, so the box is left with no selection and shows its
    // placeholder.
    QCOMPARE(frm.cbCategoriaAnimal->currentIndex(), -1);
    QCOMPARE(frm.cbCategoriaAnimal->placeholderText(), QStringLiteral("Não Informado"));
    QCOMPARE(frm.cbCategoriaAnimal->count(), 2); // GARROTE, TOURO
    EscolhaMostrada::Escolher(frm.cbIdadeMeses, QStringLiteral("2"));
    QTest::mouseClick(frm.btnGravar, Qt::LeftButton);
    QCOMPARE(b.dialogs.texts(), QStringList{QStringLiteral("Registro gravado com sucesso.")});
    // Neither a category nor a calving category is stored for the male.
    QCOMPARE(linhaGravada(b.db, QStringLiteral("M1")), QStringLiteral("1|2|n|0|n|25 - 36|n|n|0.0|n"));
}

// A stored male with a heifer's category, a calving category and a calf (as another
// program may have left him) shows them all, and the sex box walked through by the
// keyboard and "Gravar" keep them: only the user's change of sex decides for them.
void TestAnimaisInventarioCadastro::animalGuardadoAbertoMantemACategoria()
{
    BaseInventario b;
    b.db.exec(QStringLiteral("INSERT INTO tb_inventarios_animais(id, id_inventario, numero_animal, sexo, "
                             "id_categoria_animal, id_categoria_partos, presenca_bezerro, idade_meses, sequencia) "
                             "VALUES(44, 1, 'M2', 2, 2, 1, 1, '+120', 1);"));
    TfrmAnimaisInventarioCadastro frm;
    frm.Edicao = 1;
    frm.IdAnimal = 44;
    frm.CarregarInventario(linhaInventario(b.db, 1));
    frm.show();
    QVERIFY(Teclado::Ativar(&frm));
    frm.cbSexo->setFocus();
    // Tab from the sex box goes on to cbRacas, walking through sex without changing it.
    QCOMPARE(Teclado::Tecla(Qt::Key_Tab), QStringLiteral("cbRacas"));
    QCOMPARE(EscolhaMostrada::Texto(frm.cbSexo), QStringLiteral("2 - Macho"));
    QCOMPARE(frm.cbCategoriaAnimal->currentText(), QStringLiteral("NOVILHA"));
    QCOMPARE(EscolhaMostrada::Texto(frm.cbPresencaBezerro), QStringLiteral("1 - Sim"));
    QCOMPARE(frm.cbCategoriaPartos->KeyValueInt(), 1);
    QTest::mouseClick(frm.btnGravar, Qt::LeftButton);
    QCOMPARE(b.dialogs.texts(), QStringList{QStringLiteral("Registro gravado com sucesso.")});
    // Male, calving category 1, calf 1 and NOVILHA are all kept as stored.
    QCOMPARE(linhaGravada(b.db, QStringLiteral("M2")), QStringLiteral("1|2|1|1|2|+120|n|n|0.0|n"));
}

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included here.
QTEST_MAIN(TestAnimaisInventarioCadastro)
#include "tst_AnimaisInventarioCadastro.moc"
