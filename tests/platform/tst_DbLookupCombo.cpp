#include "platform/DbLookupCombo.h"
#include "platform/Form.h"
#include "support/EscolhaMostrada.h"
#include "support/FreshDatabase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

class tst_DbLookupCombo : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<SqlDataSet> experimentos;
    std::unique_ptr<SqlDataSet> tratamentos;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(
            "CREATE TABLE experimentos(id INTEGER PRIMARY KEY, nome_experimento TEXT);"
            "INSERT INTO experimentos VALUES(-3, 'LOCAL'), (1, 'EXP A'), (2, 'EXP B'), (5, 'OUTRO');"
            "CREATE TABLE tratamentos(id INTEGER PRIMARY KEY, id_experimento INTEGER, nome_tratamento TEXT);"
            "INSERT INTO tratamentos VALUES(10, 1, 'A1'), (11, 1, 'A2'), (20, 2, 'B1'), (30, -3, 'L1');"));
        experimentos = std::make_unique<SqlDataSet>(QStringLiteral("SELECT * FROM experimentos ORDER BY nome_experimento"));
        tratamentos = std::make_unique<SqlDataSet>(
            QStringLiteral("SELECT * FROM tratamentos\nWHERE id_experimento = :id;"));
        tratamentos->SetMaster(experimentos.get(), QStringLiteral("id"), QStringLiteral("id"));
        tratamentos->SetLookupNames(QStringLiteral("tratamentos"));
        experimentos->SetShared(true);
        tratamentos->SetShared(true);
        experimentos->Open(this);
        tratamentos->Open(this);
    }
    void cleanup()
    {
        tratamentos.reset();
        experimentos.reset();
        db.reset();
    }

    void keyValues_data()
    {
        QTest::addColumn<QString>("emptyValue");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("keyInt");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("entryCount");

        QTest::newRow("listed") << "" << "2" << "2" << 2 << "EXP B" << 4;
        QTest::newRow("negative key") << "" << "-3" << "-3" << -3 << "LOCAL" << 4;
        QTest::newRow("empty") << "" << "" << "" << 0 << "" << 4;
        QTest::newRow("zero is nothing") << "" << "0" << "" << 0 << "" << 4;
        QTest::newRow("empty value 0") << "0" << "" << "0" << 0 << "" << 4;
        // Nothing names it: an entry of its own shows the key.
        QTest::newRow("not listed") << "" << "99" << "99" << 99 << "99" << 5;
    }
    void keyValues()
    {
        QFETCH(QString, emptyValue);
        QFETCH(QString, set);
        QFETCH(QString, key);
        QFETCH(int, keyInt);
        QFETCH(QString, shown);
        QFETCH(int, entryCount);
        DbLookupCombo combo;
        combo.SetEmptyValue(emptyValue);
        combo.SetLookup(experimentos.get(), QStringLiteral("id"), QStringLiteral("nome_experimento"));
        QCOMPARE(EscolhaMostrada::Entradas(&combo), (QStringList{"EXP A", "EXP B", "LOCAL", "OUTRO"}));
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.placeholderText(), QStringLiteral("Não Informado"));
        combo.SetKeyValue(QStringLiteral("1"));
        combo.SetKeyValue(set);
        QCOMPARE(combo.KeyValue(), key);
        QCOMPARE(combo.KeyValueInt(), keyInt);
        QCOMPARE(combo.DisplayValue(), shown);
        QCOMPARE(combo.currentText(), shown);
        QCOMPARE(combo.count(), entryCount);
        // The value stays when the list is re-read.
        experimentos->Refresh();
        QCOMPARE(combo.KeyValue(), key);
        QCOMPARE(combo.currentText(), shown);
    }

    void choiceMovesMasterAndDetailFollows()
    {
        DbLookupCombo cbExperimentos, cbTratamentos;
        cbExperimentos.SetLookup(experimentos.get(), QStringLiteral("id"), QStringLiteral("nome_experimento"));
        cbTratamentos.SetLookup(tratamentos.get(), QStringLiteral("id"), QStringLiteral("nome_tratamento"));
        QSignalSpy changed(&cbExperimentos, &DbLookupCombo::Change);

        // Set by the program: the lists follow, no Change.
        cbExperimentos.SetKeyValue(-3);
        QCOMPARE(EscolhaMostrada::Entradas(&cbTratamentos), QStringList{"L1"});
        QCOMPARE(changed.count(), 0);

        // Chosen by the user (type-to-find).
        cbExperimentos.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cbExperimentos));
        QTest::keyClicks(&cbExperimentos, QStringLiteral("EXP B"));
        QCOMPARE(cbExperimentos.KeyValue(), QStringLiteral("2"));
        QCOMPARE(changed.count(), 2); // "E" found EXP A on the way
        QCOMPARE(experimentos->FieldByName(QStringLiteral("id")).AsInteger(), 2);
        QCOMPARE(EscolhaMostrada::Entradas(&cbTratamentos), QStringList{"B1"});

        cbExperimentos.SetKeyValue(1);
        QCOMPARE(EscolhaMostrada::Entradas(&cbTratamentos), (QStringList{"A1", "A2"}));
        cbTratamentos.SetKeyValue(11);
        QCOMPARE(cbTratamentos.DisplayValue(), QStringLiteral("A2"));
        // An experiment without treatments lists none; the treatment held (as a stored
        // record loads) shows by its name until the window decides to clear it.
        cbExperimentos.SetKeyValue(5);
        QCOMPARE(tratamentos->RecordCount(), 0);
        QCOMPARE(EscolhaMostrada::Entradas(&cbTratamentos), QStringList{"A2"});
        QCOMPARE(cbTratamentos.currentText(), QStringLiteral("A2"));
        QCOMPARE(cbTratamentos.KeyValue(), QStringLiteral("11"));
        QCOMPARE(cbTratamentos.DisplayValue(), QStringLiteral("A2"));
        cbTratamentos.ClearValue();
        QCOMPARE(cbTratamentos.count(), 0);

        // No experiment chosen: no treatment listed, whatever row the shared list is on.
        cbExperimentos.SetKeyValue(1);
        cbExperimentos.ClearValue();
        QCOMPARE(experimentos->FieldByName(QStringLiteral("id")).AsInteger(), 1);
        QCOMPARE(cbTratamentos.count(), 0);
        cbExperimentos.SetKeyValue(1);
        QCOMPARE(cbTratamentos.count(), 2);
        DbLookupCombo fresh; // a window shown with nothing chosen
        experimentos->SetLookupFields(QStringLiteral("id"), QStringLiteral("nome_experimento"));
        fresh.SetLookup(experimentos.get());
        QCOMPARE(fresh.count(), 4);
        fresh.show();
        QCOMPARE(cbTratamentos.count(), 0);
    }

    // A list that leaves the held key out (filtered, here by id > 0) shows it as an entry
    // of its own after the listed ones, named where the list says, else by the key.
    void keyTheListLeavesOut_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        const QString names = QStringLiteral("experimentos");
        QTest::newRow("named from the table") << names << "-3" << "LOCAL";
        QTest::newRow("nothing names it") << names << "99" << "99";
        QTest::newRow("no names given") << QString() << "-3" << "-3";
    }
    void keyTheListLeavesOut()
    {
        QFETCH(QString, names);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        SqlDataSet lista(QStringLiteral("SELECT * FROM experimentos WHERE id > 0 ORDER BY nome_experimento"));
        lista.SetShared(true);
        lista.SetLookupFields(QStringLiteral("id"), QStringLiteral("nome_experimento"));
        lista.SetLookupNames(names);
        Form form;
        auto *layout = new QVBoxLayout(&form);
        auto *combo = new DbLookupCombo(&form);
        auto *next = new QLineEdit(&form);
        layout->addWidget(combo);
        layout->addWidget(next);
        combo->SetLookup(&lista);
        combo->SetEmptyValue(QStringLiteral("0"));
        const QStringList listed{"EXP A", "EXP B", "OUTRO"};

        // A window loading sets its values before it opens its lists: the key is kept.
        combo->SetKeyValue(key);
        QCOMPARE(combo->count(), 0);
        QCOMPARE(combo->KeyValue(), key);
        lista.Open(&form);
        QCOMPARE(EscolhaMostrada::Entradas(combo), listed + QStringList{shown});
        QCOMPARE(combo->currentIndex(), 3);
        QCOMPARE(combo->currentText(), shown);
        QCOMPARE(combo->DisplayValue(), shown);
        QCOMPARE(combo->KeyValue(), key);
        QCOMPARE(combo->KeyValueInt(), key.toInt());
        lista.Refresh();
        QCOMPARE(EscolhaMostrada::Entradas(combo), listed + QStringList{shown});
        QCOMPARE(combo->currentText(), shown);

        QSignalSpy changed(combo, &DbLookupCombo::Change);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QApplication::setActiveWindow(&form);
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        // Type-to-find reaches it as it reaches the others, and it is no change.
        QTest::keyClicks(combo, shown);
        QCOMPARE(combo->KeyValue(), key);
        QCOMPARE(changed.count(), 0);
        // Another entry chosen on the open list with Enter, which moves on: the box was
        // left holding another entry, and the held key's entry goes. (The test platform
        // may leave no window active once the list closed: the focus moves on inside the
        // form, and the box learns it when the form is active again.)
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(view->currentIndex().row(), 3);
        QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(combo->KeyValue(), QStringLiteral("5"));
        QTRY_COMPARE(form.focusWidget(), static_cast<QWidget *>(next));
        QApplication::setActiveWindow(&form);
        QTRY_VERIFY(next->hasFocus());
        QCOMPARE(EscolhaMostrada::Entradas(combo), listed);
        QCOMPARE(combo->currentText(), QStringLiteral("OUTRO"));
        QCOMPARE(changed.count(), 1);

        // Delete lets it go as it clears any value: nothing held, nothing shown.
        combo->SetKeyValue(key);
        QCOMPARE(combo->currentText(), shown);
        QApplication::setActiveWindow(&form);
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        QTest::keyClick(combo, Qt::Key_Delete);
        QCOMPARE(combo->KeyValue(), QStringLiteral("0"));
        QCOMPARE(EscolhaMostrada::Entradas(combo), listed);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(changed.count(), 2);

        // The list closed (the window closing) keeps the value and shows nothing.
        combo->SetKeyValue(key);
        lista.Close(&form);
        QCOMPARE(combo->count(), 0);
        QCOMPARE(combo->KeyValue(), key);
    }

    // Type-to-find searches the held entry by its name like the listed ones, though a
    // listed name shares its first letters; it goes once a search ended on another
    // entry. Each search is typed on entering the box, and the box is left after it.
    void typingReachesTheHeldEntry_data()
    {
        QTest::addColumn<QStringList>("buscas");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("left"); // the entries once the box is left
        const QStringList listed{"CIPIONATO DE ESTRADIOL", "ECG 300UI"};
        const QStringList held = listed + QStringList{"CLOPROSTENOL"};
        QTest::newRow("its name") << QStringList{"CLO"} << "3" << "CLOPROSTENOL" << held;
        QTest::newRow("its name twice") << QStringList{"CLO", "CLO"} << "3" << "CLOPROSTENOL" << held;
        QTest::newRow("first letters of a listed one")
            << QStringList{"CI"} << "5" << "CIPIONATO DE ESTRADIOL" << listed;
        QTest::newRow("its name, then a listed one")
            << QStringList{"CLO", "CI"} << "5" << "CIPIONATO DE ESTRADIOL" << listed;
        QTest::newRow("gone once another was chosen")
            << QStringList{"CI", "CLO"} << "5" << "CIPIONATO DE ESTRADIOL" << listed;
        QTest::newRow("another first letter") << QStringList{"E"} << "4" << "ECG 300UI" << listed;
    }
    void typingReachesTheHeldEntry()
    {
        QFETCH(QStringList, buscas);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        QFETCH(QStringList, left);
        db->exec(QStringLiteral("CREATE TABLE produtos(id INTEGER PRIMARY KEY, nome TEXT, etapa INTEGER);"
                                "INSERT INTO produtos VALUES(3, 'CLOPROSTENOL', 1), (4, 'ECG 300UI', 2), "
                                "(5, 'CIPIONATO DE ESTRADIOL', 2);"));
        SqlDataSet lista(QStringLiteral("SELECT * FROM produtos WHERE etapa = 2 ORDER BY nome"));
        lista.SetShared(true);
        lista.SetLookupFields(QStringLiteral("id"), QStringLiteral("nome"));
        lista.SetLookupNames(QStringLiteral("produtos"));
        Form form;
        auto *layout = new QVBoxLayout(&form);
        auto *combo = new DbLookupCombo(&form);
        auto *next = new QLineEdit(&form);
        layout->addWidget(combo);
        layout->addWidget(next);
        combo->SetLookup(&lista);
        combo->SetKeyValue(3);
        lista.Open(&form);
        QCOMPARE(combo->currentText(), QStringLiteral("CLOPROSTENOL"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (const QString &busca : buscas) {
            QApplication::setActiveWindow(&form);
            combo->setFocus();
            QTRY_VERIFY(combo->hasFocus());
            QTest::keyClicks(combo, busca);
            QTest::keyClick(combo, Qt::Key_Tab);
            QTRY_VERIFY(next->hasFocus());
        }
        QCOMPARE(combo->KeyValue(), key);
        QCOMPARE(combo->currentText(), shown);
        QCOMPARE(EscolhaMostrada::Entradas(combo), left);
    }

    // A window opens its lists when it is shown, after its combos were shown:
    // with no experiment chosen it still lists no treatment, whether the lists
    // were closed or already open in another window on some experiment.
    void windowOpeningItsListsWithNothingChosen_data()
    {
        QTest::addColumn<bool>("openElsewhere");
        QTest::newRow("lists closed") << false;
        QTest::newRow("lists open in another window") << true;
    }
    void windowOpeningItsListsWithNothingChosen()
    {
        QFETCH(bool, openElsewhere);
        struct AnimalForm : Form
        {
            SqlDataSet *lists[2];
            DbLookupCombo *cbExperimentos = new DbLookupCombo(this);
            DbLookupCombo *cbTratamentos = new DbLookupCombo(this);
            AnimalForm(SqlDataSet *e, SqlDataSet *t) : lists{e, t}
            {
                auto *layout = new QVBoxLayout(this);
                layout->addWidget(cbExperimentos);
                layout->addWidget(cbTratamentos);
                cbExperimentos->SetLookup(e, QStringLiteral("id"), QStringLiteral("nome_experimento"));
                cbTratamentos->SetLookup(t, QStringLiteral("id"), QStringLiteral("nome_tratamento"));
            }
            void FormShow() override
            {
                for (SqlDataSet *l : lists)
                    l->Open(this);
            }
        };
        if (openElsewhere) {
            DbLookupCombo other; // the other window chose experiment 1
            other.SetLookup(experimentos.get(), QStringLiteral("id"), QStringLiteral("nome_experimento"));
            other.SetKeyValue(1);
            QCOMPARE(tratamentos->RecordCount(), 2);
        } else {
            tratamentos->Close(this);
            experimentos->Close(this);
        }
        AnimalForm form(experimentos.get(), tratamentos.get());
        form.show();
        QCOMPARE(form.cbExperimentos->count(), 4);
        QCOMPARE(form.cbExperimentos->currentIndex(), -1);
        QCOMPARE(EscolhaMostrada::Entradas(form.cbTratamentos), QStringList());
        form.cbExperimentos->SetKeyValue(2);
        QCOMPARE(EscolhaMostrada::Entradas(form.cbTratamentos), QStringList{"B1"});
    }

    void enterOnOpenListAndDelete()
    {
        Form form;
        auto *layout = new QVBoxLayout(&form);
        auto *combo = new DbLookupCombo(&form);
        auto *next = new QLineEdit(&form);
        layout->addWidget(combo);
        layout->addWidget(next);
        combo->SetLookup(experimentos.get(), QStringLiteral("id"), QStringLiteral("nome_experimento"));
        combo->SetKeyValue(1);
        QSignalSpy changed(combo, &DbLookupCombo::Change);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QApplication::setActiveWindow(&form);
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());

        combo->showPopup();
        QAbstractItemView *list = combo->view();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(combo->KeyValue(), QStringLiteral("2"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(EscolhaMostrada::Entradas(combo).value(combo->currentIndex()), QStringLiteral("EXP B"));
        // Then the Enter moves on, as on a closed list. (The test platform may
        // leave no window active once the list closed: ask the form itself.)
        QTRY_COMPARE(form.focusWidget(), static_cast<QWidget *>(next));
        QApplication::setActiveWindow(&form);
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());

        QTest::keyClick(combo, Qt::Key_Delete);
        QCOMPARE(combo->KeyValue(), QString());
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(changed.count(), 2);
        QTest::keyClick(combo, Qt::Key_Delete); // already empty: no change
        QCOMPARE(changed.count(), 2);

        // With the list closed, Enter belongs to the form: the focus moves on.
        QTest::keyClick(combo, Qt::Key_Return);
        QTRY_VERIFY(next->hasFocus());
    }

    // A keyboard user sees which box has the focus: its frame takes the highlight colour.
    void focusIsMarked()
    {
        Form form;
        auto *layout = new QVBoxLayout(&form);
        auto *combo = new DbLookupCombo(&form);
        auto *next = new QLineEdit(&form);
        layout->addWidget(next);
        layout->addWidget(combo);
        combo->SetLookup(experimentos.get(), QStringLiteral("id"), QStringLiteral("nome_experimento"));
        combo->SetKeyValue(1);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QApplication::setActiveWindow(&form);
        next->setFocus();
        QTRY_VERIFY(next->hasFocus());
        const QColor marca = combo->palette().color(QPalette::Highlight);
        auto borda = [&] { return combo->grab().toImage().pixelColor(combo->width() / 2, 1); };
        QVERIFY(borda() != marca);
        QTest::keyClick(next, Qt::Key_Tab);
        QTRY_VERIFY(combo->hasFocus());
        QCOMPARE(borda(), marca);
    }

    // Two windows show the same shared list; one closing never empties the other.
    void sharedListStaysForTheOtherWindow()
    {
        SqlDataSet racas(QStringLiteral("SELECT id, nome_experimento AS nome FROM experimentos ORDER BY id"));
        racas.SetShared(true);
        auto *windowA = new QWidget;
        QWidget windowB;
        auto *comboA = new DbLookupCombo(windowA);
        auto *comboB = new DbLookupCombo(&windowB);
        comboA->SetLookup(&racas, QStringLiteral("id"), QStringLiteral("nome"));
        comboB->SetLookup(&racas, QStringLiteral("id"), QStringLiteral("nome"));
        racas.Open(&windowB);
        comboB->SetKeyValue(5);
        racas.Open(windowA);
        comboA->SetKeyValue(-3);
        QCOMPARE(comboB->currentText(), QStringLiteral("OUTRO"));

        racas.Close(windowA);
        QCOMPARE(comboB->count(), 4);
        QCOMPARE(comboB->currentText(), QStringLiteral("OUTRO"));
        db->exec(QStringLiteral("INSERT INTO experimentos VALUES(7, 'NOVO')"));
        racas.Open(windowA); // shown again: re-read
        QCOMPARE(comboB->count(), 5);
        QCOMPARE(comboB->currentText(), QStringLiteral("OUTRO"));
        delete windowA; // never closed it: released with the window
        QVERIFY(racas.Active());
        racas.Close(&windowB);
        QVERIFY(!racas.Active());
        QCOMPARE(comboB->count(), 0);
        QCOMPARE(comboB->KeyValue(), QStringLiteral("5"));
    }
};

QTEST_MAIN(tst_DbLookupCombo)
#include "tst_DbLookupCombo.moc"
