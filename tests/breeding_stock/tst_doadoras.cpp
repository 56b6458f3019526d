/*
 * Tests the donor register form and the donor list: inserting and editing through
 * TfrmDoadorasCadastro, the messages for missing fields, the list's search by farm, name or RGD
 * with typed text matched literally, and which rows can be edited or are struck out. Base builds a
 * new database with four donors and a local donor, -1, that is inactive and has no RGD. Windows
 * are driven directly and message boxes and modals are scripted so their texts can be checked.
 */
#include "breeding_stock/Doadora.h"
#include "breeding_stock/DoadorasCadastro.h"
#include "breeding_stock/ListaDoadoras.h"
#include "core/DataModuleCombos.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QLineEdit>
#include <QTest>

namespace {
struct Base
{
    FreshDatabase db;
    TdmCombos combos;
    DialogScript dialogs;

    Base()
    {
        DemoData::Referencias(db.db());
        // Donor 21's RGD holds "_", 22's holds "%", 23 has an apostrophe and is inactive; these
        // cover literal search and striking out.
        db.exec(QStringLiteral("INSERT INTO tb_doadoras(id, id_fazenda, id_raca, nome_doadora, rgd, ativo) VALUES"
                               " (20, 11, 1, 'MIMOSA', 'RGD 1', 1), (21, 10, 2, 'ESTRELA', 'RGD_2', 1),"
                               " (22, 10, 1, 'ALEGRIA', 'RGD%3', 1), (23, 11, 1, 'SANT''ANA', 'RGD 4', 0),"
                               " (-1, 10, 1, 'LOCAL', NULL, 0);"));
    }

    // One donor as text, with a NULL RGD shown as 'null'.
    QString doadora(qint32 id) const
    {
        return db.scalar(QStringLiteral("SELECT nome_doadora || '|' || COALESCE(rgd, 'null') || '|' || id_fazenda || "
                                        "'|' || id_raca || '|' || ativo FROM tb_doadoras WHERE id = %1")
                             .arg(id))
            .toString();
    }
};

// Ids in dataset order, so comparisons check the sort too.
QList<qint32> ids(SqlDataSet *lista)
{
    QList<qint32> r;
    for (int i = 0; i < lista->RecordCount(); ++i)
        r << lista->FieldAt(i, QStringLiteral("id")).AsInteger();
    return r;
}
} // namespace

class TestDoadoras : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cadastroNovoAbreAsListasQueMostra();
    void cadastroMostraAsTresRegras();
    void alteracaoDeixaADoadoraAtiva();
    void busca_data();
    void busca();
    void listaAlteraSoDoadorasLocaisERiscaInativas();
};

void TestDoadoras::cadastroNovoAbreAsListasQueMostra()
{
    Base b;
    {
        TfrmDoadorasCadastro frm;
        frm.Modo = 0;
        frm.show();
        QCOMPARE(frm.cbRacas->count(), 2);
        QCOMPARE(frm.cbFazendas->count(), 3);
        QTest::keyClicks(frm.edNomeDoadora, QStringLiteral("nova d'agua"));
        QTest::keyClicks(frm.edRgd, QStringLiteral("123456789012345678901234"));
        // The RGD edit accepts at most 20 characters.
        QCOMPARE(frm.edRgd->text().size(), 20);
        frm.cbFazendas->SetKeyValue(qint64(12));
        frm.cbRacas->SetKeyValue(qint64(2));
        frm.btnGravarClick();
        QCOMPARE(b.dialogs.texts(), QStringList());
        QCOMPARE(frm.ModalResult(), int(mrOk));
    }
    // The new donor gets -2, below -1; the name is stored in upper case and the donor is active.
    QCOMPARE(b.doadora(-2), QStringLiteral("NOVA D'AGUA|12345678901234567890|12|2|1"));
    QVERIFY(!b.combos.tbComboRacas->Active());
    QVERIFY(!b.combos.tbComboFazendas->Active());
}

void TestDoadoras::cadastroMostraAsTresRegras()
{
    Base b;
    TfrmDoadorasCadastro frm;
    frm.Modo = 0;
    frm.show();
    // A name of only spaces counts as missing.
    frm.edNomeDoadora->setText(QStringLiteral("  "));
    frm.btnGravarClick();
    QCOMPARE(b.dialogs.texts(), QStringList({QStringLiteral("Erro na inserção dos dados.\r\r"
                                                            "* É necessário informar o nome da doadora.\r"
                                                            "* É necessário informar a fazenda.\r"
                                                            "* É necessário informar a raça.\r")}));
    QCOMPARE(b.dialogs.last().icon, Dialogs::Icon::Error);
    QVERIFY(frm.isVisible());
    // Only the five seeded donors remain.
    QCOMPARE(b.db.count(QStringLiteral("tb_doadoras")), 5);
}

// Editing the inactive local donor saves it as active.
void TestDoadoras::alteracaoDeixaADoadoraAtiva()
{
    Base b;
    TfrmDoadorasCadastro frm;
    frm.Modo = 1;
    frm.IdDoadora = -1;
    frm.show();
    QCOMPARE(frm.edNomeDoadora->text(), QStringLiteral("LOCAL"));
    QCOMPARE(frm.cbFazendas->KeyValueInt(), 10);
    QCOMPARE(frm.cbRacas->KeyValueInt(), 1);
    frm.edRgd->setText(QStringLiteral("R-9"));
    frm.btnGravarClick();
    QCOMPARE(frm.ModalResult(), int(mrOk));
    QCOMPARE(b.doadora(-1), QStringLiteral("LOCAL|R-9|10|1|1"));
}

void TestDoadoras::busca_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("opcao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<qint32>>("esperados");
    // Farm, then donor name, then id.
    QTest::newRow("fazenda iniciando") << 2 << 0 << QStringLiteral("fazenda") << QList<qint32>{22, 21, -1, 20, 23};
    // Only ALEGRIA and ESTRELA contain an "e", matched in any case.
    QTest::newRow("nome contendo") << 0 << 1 << QStringLiteral("e") << QList<qint32>{22, 21};
    QTest::newRow("apostrofo") << 0 << 1 << QStringLiteral("t'a") << QList<qint32>{23};
    QTest::newRow("sublinhado literal") << 1 << 1 << QStringLiteral("_") << QList<qint32>{21};
    // "%" matches only itself, so only "RGD%3" starts with "rgd%".
    QTest::newRow("porcento literal") << 1 << 0 << QStringLiteral("rgd%") << QList<qint32>{22};
}

void TestDoadoras::busca()
{
    QFETCH(int, tipo);
    QFETCH(int, opcao);
    QFETCH(QString, texto);
    QFETCH(QList<qint32>, esperados);
    Base b;
    TfrmListaDoadoras frm;
    frm.show();
    // The list opens empty until a search runs.
    QVERIFY(!frm.tbListaDoadoras->Active());
    frm.rgTipoBusca->setItemIndex(tipo);
    frm.rgOpcaoBusca->setItemIndex(opcao);
    frm.edBusca->setText(texto);
    frm.btnExecutarBuscaClick();
    QCOMPARE(b.dialogs.texts(), QStringList());
    QCOMPARE(ids(frm.tbListaDoadoras), esperados);
}

void TestDoadoras::listaAlteraSoDoadorasLocaisERiscaInativas()
{
    Base b;
    ModalScript modals;
    TfrmListaDoadoras frm;
    frm.show();
    // With nothing loaded, editing opens no form.
    frm.btnAlterarTouroClick();
    QCOMPARE(modals.shown, QStringList());
    // Removing the filter loads every donor; the inactive ones, 23 and -1, are struck out.
    frm.btnRemoverFiltroClick();
    for (int i = 0; i < frm.tbListaDoadoras->RecordCount(); ++i) {
        const qint32 id = frm.tbListaDoadoras->FieldAt(i, QStringLiteral("id")).AsInteger();
        QCOMPARE(frm.GridDoadoras->IsRowStruckOut(i), id == 23 || id == -1);
    }
    QVERIFY(frm.tbListaDoadoras->Locate(QStringLiteral("id"), 20));
    // Donor 20 has a positive id, so editing it opens no form.
    frm.btnAlterarTouroClick();
    QCOMPARE(modals.shown, QStringList());

    QVERIFY(frm.tbListaDoadoras->Locate(QStringLiteral("id"), -1));
    modals.on<TfrmDoadorasCadastro>([](TfrmDoadorasCadastro *f) {
        f->edNomeDoadora->setText(QStringLiteral("LOCAL ATIVA"));
        f->btnGravarClick();
        return f->ModalResult();
    });
    // Editing the local donor opens the form; after saving, the row shows the new name.
    frm.btnAlterarTouroClick();
    QCOMPARE(modals.shown, QStringList({QStringLiteral("TfrmDoadorasCadastro")}));
    QCOMPARE(frm.tbListaDoadoras->FieldByName(QStringLiteral("nome_doadora")).AsString(),
             QStringLiteral("LOCAL ATIVA"));
    // RecNo counts from 1 and grid rows from 0; the donor, now active, is no longer struck out.
    QVERIFY(!frm.GridDoadoras->IsRowStruckOut(frm.tbListaDoadoras->RecNo() - 1));
}

QTEST_MAIN(TestDoadoras)
#include "tst_doadoras.moc"
