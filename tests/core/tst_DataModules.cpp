/*
 * Tests the combo, inventory and utility data modules, each case against a new database. init
 * builds a FreshDatabase and then the three modules, and cleanup destroys them in reverse order.
 * Cases seed rows with db->exec and open lists. They bind the lists to DbLookupCombo boxes and
 * check what the boxes show: master-detail filtering, role flags, names for keys a filter leaves
 * out, the scratch query helper and the two image lists. kListasNomeadas drives
 * heldKeyShowsItsName, and heldKeyTableHoldsEveryNamedList checks it against the modules' own
 * LookupNames so the two stay in step.
 */
#include "core/DataModuleCombos.h"
#include "core/DataModuleInventario.h"
#include "core/DataModuleMain.h"
#include "core/DataModuleUtils.h"
#include "inventory/AnimaisInventarioCadastro.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "support/FreshDatabase.h"

#include <QSet>
#include <QTest>

#include <memory>

namespace {
// Every list given a names table, with a key its filter leaves out and the name
// the box shows for it.
struct ListaNomeada
{
    // objectName of the SqlDataSet, searched for with findChild in the combos module, the
    // inventory module and then the inventory animal form.
    const char *lista;
    // Key that the seeded rows hold but the list's filter excludes; heldKeyShowsItsName first
    // checks that Locate fails on it.
    int chave;
    // Text the combo must show as currentText for that key.
    const char *nome;
};
// Must name exactly the lists with a non-empty LookupNames, no more and no fewer, or
// heldKeyTableHoldsEveryNamedList fails; a new names table needs a row here.
const ListaNomeada kListasNomeadas[] = {
    {"tbComboFazendasIatf", 3, "FAZENDA SEM LOTES"},
    {"tbComboFazendasTetf", 3, "FAZENDA SEM LOTES"},
    {"tbComboProtocolosPadraoIatf", 7, "PROTOCOLO TETF"},
    {"tbComboProdutosImplante", 8, "SEM ETAPA"},
    {"tbComboProdutosEstrogenio", 8, "SEM ETAPA"},
    {"tbComboProdutosLuteolise", 8, "SEM ETAPA"},
    {"tbComboProdutosFolicular", 8, "SEM ETAPA"},
    {"tbComboProdutosOvulatorio", 8, "SEM ETAPA"},
    {"tbComboProdutosGnrh", 8, "SEM ETAPA"},
    {"tbComboTratamentos", 30, "TRATAMENTO L1"},
    {"tbComboResponsavel", 8, "NINGUEM"},
    {"tbComboColetor", 8, "NINGUEM"},
    {"tbComboCapatazGeral", 8, "NINGUEM"},
    {"tbComboCapatazRetiro", 8, "NINGUEM"},
    {"tbComboCoordenador", 8, "NINGUEM"},
    {"tbComboGerente", 8, "NINGUEM"},
    {"tbComboRetiros", 3, "RETIRO DA OUTRA"},
    {"tbComboInventarios", 2, "INVENTARIO DA OUTRA"},
    // The inventory animal window's own list, of the chosen sex's categories.
    {"tbCategoriaAnimal", 2, "NOVILHA"},
};
} // namespace

class tst_DataModules : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> db;
    // Made after db in init and reset before it in cleanup, so no module outlives the database.
    std::unique_ptr<TdmCombos> combos;
    std::unique_ptr<TdmInventario> inventario;
    std::unique_ptr<TdmUtils> utils;

    // Collects item texts in order, duplicates included, so a comparison sees exactly the rows the
    // lookup filled into the box.
    static QStringList entries(const QComboBox &c)
    {
        QStringList out;
        for (int i = 0; i < c.count(); ++i)
            out << c.itemText(i);
        return out;
    }

private Q_SLOTS:
    // Every case starts from an empty database and new modules.
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        combos = std::make_unique<TdmCombos>();
        inventario = std::make_unique<TdmInventario>();
        utils = std::make_unique<TdmUtils>();
    }
    // Reverse of init: modules go first, the database last.
    void cleanup()
    {
        utils.reset();
        inventario.reset();
        combos.reset();
        db.reset();
    }

    // Runs cleanup first, so the only live modules are the three locals, and checks that building
    // each one points its global (dmCombos, dmInventario, dmUtils) at it.
    void createdClosedWithoutDatabase()
    {
        cleanup();
        // The modules are made before anything touches the database.
        TdmCombos c;
        TdmInventario i;
        TdmUtils u;
        QCOMPARE(dmCombos, &c);
        QCOMPARE(dmInventario, &i);
        QCOMPARE(dmUtils, &u);
        // 30 lists in the combos module and 11 in the inventory module, all closed right after
        // construction.
        QCOMPARE(c.DataSets().size(), 30);
        QCOMPARE(i.DataSets().size(), 11);
        for (SqlDataSet *ds : c.DataSets() + i.DataSets())
            QVERIFY(!ds->Active());
        // The list is reachable by name through findChild, and its ds alias is the same object as
        // the tb member.
        QCOMPARE(c.findChild<SqlDataSet *>(QStringLiteral("tbComboRacas")), c.tbComboRacas);
        QCOMPARE(c.dsComboRacas, c.tbComboRacas);
        // Rebuilds the fixture so the framework's cleanup after this case resets the usual
        // members.
        init();
    }

    // Every list opens on the shipped schema and offers the fields its combos bind.
    void everyListOpens()
    {
        // These two lists take an ip_fazenda parameter; it is set before the loop so Open has a
        // value.
        inventario->tbComboRetiros->SetParam(QStringLiteral("ip_fazenda"), 1);
        inventario->tbComboInventarios->SetParam(QStringLiteral("ip_fazenda"), 1);
        for (SqlDataSet *ds : combos->DataSets() + inventario->DataSets()) {
            try {
                // Open and Close take an owner; with this as the only owner, Close here leaves the
                // list inactive.
                ds->Open(this);
            } catch (const Exception &e) {
                QFAIL(qPrintable(ds->objectName() + QStringLiteral(": ") + e.Message()));
            }
            // Both the key field and the list field that combos bind must be columns of the opened
            // result.
            QVERIFY2(ds->HasField(ds->LookupKeyField()), qPrintable(ds->objectName()));
            QVERIFY2(ds->HasField(ds->LookupListField()), qPrintable(ds->objectName()));
            ds->Close(this);
            QVERIFY(!ds->Active());
        }
    }

    void treatmentsFollowTheChosenExperiment()
    {
        // Experiment -1 is a local one, and treatment 30 hangs from it just as 10, 11 and 20 hang
        // from 1 and 2.
        db->exec(QStringLiteral(
            "INSERT INTO tb_experimentos VALUES(1, 'EXP A'), (2, 'EXP B'), (-1, 'LOCAL');"
            "INSERT INTO tb_tratamentos VALUES(10, 1, 'A1'), (11, 1, 'A2'), (20, 2, 'B1'), (30, -1, 'L1');"));
        combos->tbComboExperimentos->Open(this);
        combos->tbComboTratamentos->Open(this);
        // The treatments lookup is a detail of the experiments lookup: choosing an experiment key
        // refills the treatments box.
        DbLookupCombo cbExperimentos, cbTratamentos;
        cbExperimentos.SetLookup(combos->dsComboExperimentos);
        cbTratamentos.SetLookup(combos->dsComboTratamentos);
        // Only the master box is shown; the hidden detail box still follows its key.
        cbExperimentos.show();
        QVERIFY(cbTratamentos.count() == 0); // no experiment chosen: no treatment
        // Key 2 leaves only treatment 20 ("B1"); key -1 gives "L1"; key 1 gives both of its
        // treatments.
        cbExperimentos.SetKeyValue(2);
        QCOMPARE(entries(cbTratamentos), QStringList{"B1"});
        cbExperimentos.SetKeyValue(-1);
        QCOMPARE(entries(cbTratamentos), QStringList{"L1"});
        cbExperimentos.SetKeyValue(1);
        QCOMPARE(entries(cbTratamentos), (QStringList{"A1", "A2"}));
        // Clearing the master empties the detail again.
        cbExperimentos.ClearValue();
        QCOMPARE(cbTratamentos.count(), 0);
    }

    void batchesFollowTheChosenBull()
    {
        // Bull 1 has three batch rows, two of them with code P1; bull -2 has one.
        db->exec(QStringLiteral(
            "INSERT INTO tb_touros(id, nome_touro, ativo) VALUES(1, 'TOURO A', 1), (-2, 'TOURO LOCAL', 1);"
            "INSERT INTO tb_partidas_touro(id, id_touro, partida) VALUES(1, 1, 'P1'), (2, 1, 'P1'), (3, 1, 'P2'),"
            " (4, -2, 'X9');"));
        combos->tbComboTouros->Open(this);
        combos->tbComboPartidas->Open(this);
        DbLookupCombo cbTouros, cbPartidas;
        // Bound through the tb members here, unlike the ds aliases in the treatments case.
        cbTouros.SetLookup(combos->tbComboTouros);
        cbPartidas.SetLookup(combos->tbComboPartidas);
        cbTouros.SetKeyValue(-2);
        QCOMPARE(entries(cbPartidas), QStringList{"X9"});
        cbTouros.SetKeyValue(1);
        // Both P1 rows are listed, so the list keeps duplicate codes rather than grouping them.
        QCOMPARE(entries(cbPartidas), (QStringList{"P1", "P1", "P2"}));
        // Two batches with one code: either choice stores that code.
        for (int row : {0, 1}) {
            cbPartidas.ClearValue();
            // Emitting activated stands in for the user picking that row.
            Q_EMIT cbPartidas.activated(row);
            QCOMPARE(cbPartidas.KeyValue(), QStringLiteral("P1"));
            QCOMPARE(cbPartidas.DisplayValue(), QStringLiteral("P1"));
        }
    }

    void reopenedListShowsNewRows()
    {
        // Two owners open the same list, as two windows would.
        QObject controlCentre, animalForm;
        combos->tbComboRacas->Open(&controlCentre);
        const int before = combos->tbComboRacas->RecordCount();
        db->exec(QStringLiteral("INSERT INTO tb_racas(id, nome_raca) VALUES(9001, 'RACA NOVA')"));
        // A second Open on an already active list queries again, so the row inserted in between
        // shows: the count rises by one.
        combos->tbComboRacas->Open(&animalForm);
        QCOMPARE(combos->tbComboRacas->RecordCount(), before + 1);
        // Closing for one owner leaves the list open for the other.
        combos->tbComboRacas->Close(&animalForm);
        QVERIFY(combos->tbComboRacas->Active());
    }

    void inventoryListsOfOneFarm()
    {
        // Farm 7 has retiros 1 and 2, farm 8 has retiro 3; ANA is only a responsible person and
        // RUI only a collector.
        db->exec(QStringLiteral(
            "INSERT INTO tb_inventarios_retiros(id, id_fazenda, nome_retiro) VALUES(1, 7, 'SUL'), (2, 7, 'NORTE'), (3, 8, 'X');"
            "INSERT INTO tb_inventarios_pessoas(id, nome_pessoa, es_responsavel, es_coletor) VALUES(1, 'ANA', 1, 0), (2, 'RUI', 0, 1);"));
        SqlDataSet *retiros = inventario->tbComboRetiros;
        retiros->SetParam(QStringLiteral("ip_fazenda"), 7);
        retiros->Open(this);
        QCOMPARE(retiros->RecordCount(), 2);
        // Expects NORTE, inserted after SUL, at the current record once the list is open.
        QCOMPARE(retiros->FieldByName(QStringLiteral("nome_retiro")).AsString(), QStringLiteral("NORTE"));
        inventario->tbComboColetor->Open(this);
        // Only RUI has es_coletor set, so the collector list holds one row.
        QCOMPARE(inventario->tbComboColetor->RecordCount(), 1);
        QCOMPARE(inventario->tbComboColetor->FieldByName(QStringLiteral("nome_pessoa")).AsString(), QStringLiteral("RUI"));
    }

    // Each role list holds the rows of its own flag only, a row with two roles in both.
    void roleListsHoldTheirOwnRows_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QStringList>("nomes");
        // DUPLO has both the implant and the GnRH flag, so it must appear in both of those lists
        // and in no other.
        QTest::newRow("implante") << "tbComboProdutosImplante" << QStringList{"DUPLO", "IMPLANTE"};
        QTest::newRow("estrogenio") << "tbComboProdutosEstrogenio" << QStringList{"ESTROGENIO"};
        QTest::newRow("luteolise") << "tbComboProdutosLuteolise" << QStringList{"LUTEOLISE"};
        QTest::newRow("folicular") << "tbComboProdutosFolicular" << QStringList{"FOLICULAR"};
        QTest::newRow("ovulatorio") << "tbComboProdutosOvulatorio" << QStringList{"OVULATORIO"};
        QTest::newRow("gnrh") << "tbComboProdutosGnrh" << QStringList{"DUPLO", "GNRH"};
        QTest::newRow("responsavel") << "tbComboResponsavel" << QStringList{"RESPONSAVEL", "TODOS"};
        QTest::newRow("coletor") << "tbComboColetor" << QStringList{"COLETOR", "TODOS"};
        QTest::newRow("capataz geral") << "tbComboCapatazGeral" << QStringList{"CAPATAZ GERAL", "TODOS"};
        QTest::newRow("capataz retiro") << "tbComboCapatazRetiro" << QStringList{"CAPATAZ RETIRO", "TODOS"};
        QTest::newRow("coordenador") << "tbComboCoordenador" << QStringList{"COORDENADOR", "TODOS"};
        QTest::newRow("gerente") << "tbComboGerente" << QStringList{"GERENTE", "TODOS"};
    }

    void roleListsHoldTheirOwnRows()
    {
        QFETCH(QString, lista);
        QFETCH(QStringList, nomes);
        // Product 8 has every flag 0 and product 9 has every flag NULL; neither may appear in any
        // list, nor may NINGUEM in any role list.
        db->exec(QStringLiteral(
            "INSERT INTO tb_produtos_protocolo(id, nome_produto, es_implante, es_sincronizador_onda, es_fase_luteolise,"
            " es_fase_desenvolvimento_folicular, es_fase_estimulo_ovulatorio, es_fase_gnrh) VALUES"
            " (1, 'IMPLANTE', 1, 0, 0, 0, 0, 0), (2, 'ESTROGENIO', 0, 1, 0, 0, 0, 0), (3, 'LUTEOLISE', 0, 0, 1, 0, 0, 0),"
            " (4, 'FOLICULAR', 0, 0, 0, 1, 0, 0), (5, 'OVULATORIO', 0, 0, 0, 0, 1, 0), (6, 'GNRH', 0, 0, 0, 0, 0, 1),"
            " (7, 'DUPLO', 1, 0, 0, 0, 0, 1), (8, 'NENHUM', 0, 0, 0, 0, 0, 0), (9, 'SEM PAPEL', NULL, NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO tb_inventarios_pessoas(id, nome_pessoa, es_responsavel, es_coletor, es_capataz_geral,"
            " es_capataz_retiro, es_coordenador, es_gerente) VALUES"
            " (1, 'RESPONSAVEL', 1, 0, 0, 0, 0, 0), (2, 'COLETOR', 0, 1, 0, 0, 0, 0), (3, 'CAPATAZ GERAL', 0, 0, 1, 0, 0, 0),"
            " (4, 'CAPATAZ RETIRO', 0, 0, 0, 1, 0, 0), (5, 'COORDENADOR', 0, 0, 0, 0, 1, 0), (6, 'GERENTE', 0, 0, 0, 0, 0, 1),"
            " (7, 'TODOS', 1, 1, 1, 1, 1, 1), (8, 'NINGUEM', 0, 0, 0, 0, 0, 0);"));
        // The list may live in either module, so both are searched.
        auto *ds = combos->findChild<SqlDataSet *>(lista);
        if (!ds)
            ds = inventario->findChild<SqlDataSet *>(lista);
        QVERIFY(ds);
        ds->Open(this);
        QStringList lidos;
        // Reads the list field of every row by position, then sorts the names, so the check does
        // not depend on the list's order.
        for (int row = 0; row < ds->RecordCount(); ++row)
            lidos << ds->FieldAt(row, ds->LookupListField()).AsString();
        lidos.sort();
        QCOMPARE(lidos, nomes);
        ds->Close(this);
    }

    // A stored key the list leaves out (a filter, a detail of another row) shows by
    // its name, read from the list's names table, never by its number.
    void heldKeyShowsItsName_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("nome");
        // One data row per table entry, tagged with the list's name.
        for (const ListaNomeada &l : kListasNomeadas)
            QTest::newRow(l.lista) << QString::fromLatin1(l.lista) << QString::number(l.chave)
                                   << QString::fromUtf8(l.nome);
    }
    void heldKeyShowsItsName()
    {
        QFETCH(QString, lista);
        QFETCH(QString, chave);
        QFETCH(QString, nome);
        // Each list gets one row it keeps and one it excludes: farm 3 has no lots, protocol 7 has
        // type 2, product 8 has no stage, treatment 30 belongs to experiment -1, retiro 3 and
        // inventory 2 belong to farm 2, NINGUEM has no role, and NOVILHA has the other sex.
        db->exec(QStringLiteral(
            "INSERT INTO tb_fazendas(id, nome_fazenda) VALUES(1, 'FAZENDA IATF'), (2, 'FAZENDA TETF'),"
            " (3, 'FAZENDA SEM LOTES');"
            "INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda) VALUES(-1, 'L1', 1);"
            "INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda) VALUES(-1, 'T1', 2);"
            "INSERT INTO tb_protocolos_padrao(id, nome_protocolo, tipo_protocolo) VALUES(1, 'PROTOCOLO IATF', 1),"
            " (7, 'PROTOCOLO TETF', 2);"
            "INSERT INTO tb_produtos_protocolo(id, nome_produto, es_implante, es_sincronizador_onda, es_fase_luteolise,"
            " es_fase_desenvolvimento_folicular, es_fase_estimulo_ovulatorio, es_fase_gnrh) VALUES"
            " (1, 'TODAS AS ETAPAS', 1, 1, 1, 1, 1, 1), (8, 'SEM ETAPA', 0, 0, 0, 0, 0, 0);"
            "INSERT INTO tb_experimentos VALUES(1, 'EXP A'), (-1, 'LOCAL');"
            "INSERT INTO tb_tratamentos VALUES(10, 1, 'TRATAMENTO A1'), (30, -1, 'TRATAMENTO L1');"
            "INSERT INTO tb_inventarios_pessoas(id, nome_pessoa, es_responsavel, es_coletor, es_capataz_geral,"
            " es_capataz_retiro, es_coordenador, es_gerente) VALUES (7, 'TODOS', 1, 1, 1, 1, 1, 1),"
            " (8, 'NINGUEM', 0, 0, 0, 0, 0, 0);"
            "INSERT INTO tb_inventarios_retiros(id, id_fazenda, nome_retiro) VALUES(1, 1, 'RETIRO SUL'),"
            " (3, 2, 'RETIRO DA OUTRA');"
            "INSERT INTO tb_inventarios(id, id_fazenda, nome_inventario) VALUES(1, 1, 'INVENTARIO'),"
            " (2, 2, 'INVENTARIO DA OUTRA');"
            "INSERT INTO tb_inventarios_categoria_animais(id, nome_categoria_animal, sexo_categoria) VALUES"
            " (1, 'VACA', 1), (2, 'NOVILHA', 1), (3, 'TOURO', 2);"));
        // Built so that the form's own category list can be found and filtered through cbSexo.
        TfrmAnimaisInventarioCadastro frm;
        auto *ds = combos->findChild<SqlDataSet *>(lista);
        if (!ds)
            ds = inventario->findChild<SqlDataSet *>(lista);
        if (!ds)
            ds = frm.findChild<SqlDataSet *>(lista);
        QVERIFY(ds);
        // The farm's retiros and inventories; experiment 1's treatments; a male's categories.
        if (ds->HasParam(QStringLiteral("ip_fazenda")))
            ds->SetParam(QStringLiteral("ip_fazenda"), 1);
        // Opening experiments and positioning them on id 1 leaves only experiment 1's treatment in
        // the detail list, so treatment 30 is excluded.
        combos->tbComboExperimentos->Open(this);
        QVERIFY(combos->tbComboExperimentos->Locate(QStringLiteral("id"), 1));
        // Choosing sex index 1 and running the exit handler filters the form's category list by
        // that sex.
        frm.cbSexo->setCurrentIndex(1);
        frm.cbSexoExit();
        ds->Open(this);
        // The list is not empty, so the key is missing because of the filter and not because the
        // list failed to load.
        QVERIFY(ds->RecordCount() > 0);
        QVERIFY(!ds->Locate(ds->LookupKeyField(), chave.toInt()));
        DbLookupCombo combo;
        combo.SetLookup(ds);
        // The key is not among the rows, so the box must fetch its name from the names table while
        // keeping the key itself unchanged.
        combo.SetKeyValue(chave);
        QCOMPARE(combo.currentText(), nome);
        QCOMPARE(combo.KeyValue(), chave);
        ds->Close(this);
    }

    // The table above holds every list that names its left-out keys.
    void heldKeyTableHoldsEveryNamedList()
    {
        // The form is included because its category list also carries a names table.
        TfrmAnimaisInventarioCadastro frm;
        QSet<QString> nomeadas;
        // Collects every list, from both modules and the form, that declares a names table; the
        // set must equal the table's set in both directions.
        for (SqlDataSet *ds : combos->DataSets() + inventario->DataSets() + frm.findChildren<SqlDataSet *>()) {
            if (!ds->LookupNames().isEmpty())
                nomeadas.insert(ds->objectName());
        }
        QSet<QString> naTabela;
        for (const ListaNomeada &l : kListasNomeadas)
            naTabela.insert(QString::fromLatin1(l.lista));
        QCOMPARE(nomeadas, naTabela);
    }

    void scratchQuery()
    {
        // tbTemp is the module's scratch dataset for ad hoc SQL.
        SqlDataSet *q = utils->tbTemp;
        // Closing an already closed query does nothing and raises no error.
        utils->CloseQuery(q); // closed: nothing happens
        QVERIFY(!q->Active());
        utils->OpenQuery(q, QStringLiteral("SELECT 1 AS n UNION ALL SELECT 2 UNION ALL SELECT 3 ORDER BY 1"));
        QCOMPARE(q->RecordCount(), 3);
        // Moves off the first record so the next reopen must visibly return to record 1.
        q->Last();
        // OpenQuery on an open dataset closes it first: the new result has 2 rows and the cursor
        // is back on the first one, whose value is 5.
        utils->OpenQuery(q, QStringLiteral("SELECT 5 AS n UNION ALL SELECT 6 ORDER BY 1")); // open: closed first
        QCOMPARE(q->RecordCount(), 2);
        QCOMPARE(q->RecNo(), 1);
        QCOMPARE(q->FieldByName(QStringLiteral("n")).AsInteger(), 5);
        // Failing SQL throws Exception and leaves the dataset closed rather than half open.
        QVERIFY_THROWS_EXCEPTION(Exception, utils->OpenQuery(q, QStringLiteral("SELECT * FROM nao_existe")));
        QVERIFY(!q->Active());
        utils->OpenQuery(q, QStringLiteral("SELECT 1 AS n"));
        utils->CloseQuery(q);
        QVERIFY(!q->Active());
    }

    void pictures()
    {
        // Button pictures are 64×64 and menu pictures 16×16, and both lists hold Imagens::Count
        // entries.
        QCOMPARE(utils->imgButtons->Size(), QSize(64, 64));
        QCOMPARE(utils->imgMenu->Size(), QSize(16, 16));
        QCOMPARE(utils->imgButtons->Count(), int(Imagens::Count));
        QCOMPARE(utils->imgMenu->Count(), int(Imagens::Count));
        // Imagens::Count is one past the last index and gives a null pixmap.
        QVERIFY(utils->imgButtons->Pixmap(Imagens::Count).isNull());
        // The second argument scales the picture; here the width comes back as 20.
        QCOMPARE(utils->imgButtons->Pixmap(Imagens::Backup, 20).width(), 20);
        QSet<QByteArray> seen;
        for (int i = 0; i < utils->imgButtons->Count(); ++i) {
            const QImage img = utils->imgButtons->Pixmap(i).toImage();
            QCOMPARE(img.size(), QSize(64, 64));
            // Counts pure white pixels; more than 20 is taken as proof that the picture draws a
            // sign.
            int white = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    white += QColor(img.pixel(x, y)) == Qt::white;
            QVERIFY2(white > 20, qPrintable(QStringLiteral("picture %1 has no sign").arg(i)));
            // The raw pixel bytes go into a set, so identical pictures collapse into one entry.
            seen.insert(QByteArray(reinterpret_cast<const char *>(img.constBits()), img.sizeInBytes()));
        }
        QCOMPARE(seen.size(), utils->imgButtons->Count()); // no two pictures alike
        QVERIFY(!utils->imgMenu->Icon(Imagens::Localizar).isNull());
    }
};

// QTEST_MAIN supplies main and the application object that the widgets need.
QTEST_MAIN(tst_DataModules)
#include "tst_DataModules.moc"
