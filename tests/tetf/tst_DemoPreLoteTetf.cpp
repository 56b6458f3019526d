/*
 * Walks a TETF pre-lot from its register window to TETF1 over a fresh demo database. init builds
 * the database and combo module for each test, opens every lookup under the usuario opener, sets
 * the stick reader type to none and fixes the clock; cleanup undoes these in reverse order. The
 * single test saves the pre-lot, enters two recipients through the scripted list and animal
 * windows, and renumbers the pre-lot to a positive id by SQL, as validation by the service would.
 * It then runs the exporter and checks the TETF1 rows and the lot summary view.
 */
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "platform/Clock.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "tetf/lots/AnimalPreLoteTetfCadastro.h"
#include "tetf/lots/ControlePreLotesTetf.h"
#include "tetf/lots/ExportadorPreLoteTetf1.h"
#include "tetf/lots/PreLotesTetfCadastro.h"
#include "tetf/lots/ValidadorOperacoesTetf.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The demo database walked as a technician would: a TETF pre-lot is entered in its
// register, its two recipients are typed into the animal window opened from its list,
// the pre-lot comes back validated from the service (a positive id), and it is sent
// to TETF1 as the control centre sends it.
class TestDemoPreLoteTetf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Held by pointer so init and cleanup decide when the combo module is built and destroyed
    // relative to the database.
    std::unique_ptr<TdmCombos> combos;
    // The opener given to every Open in init and every Close in cleanup; both use this one object.
    QObject usuario;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        combos = std::make_unique<TdmCombos>();
        // The lookups open as the control centre leaves them.
        for (SqlDataSet *l : combos->DataSets())
            l->Open(&usuario);
        // Set on the singleton for each test; cleanup calls FreeInstance on it, so the next test
        // gets a new instance.
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        // Fixed at 20/03/2025 08:00, so any time the windows take from the clock is the same on
        // every run.
        Clock::setFixed(QDateTime(QDate(2025, 3, 20), QTime(8, 0)));
    }
    void cleanup()
    {
        // Lookups are closed while combos still exists, and combos is reset before db, the reverse
        // of init.
        Clock::clearFixed();
        for (SqlDataSet *l : combos->DataSets())
            l->Close(&usuario);
        TLeitorBastao::FreeInstance();
        combos.reset();
        db.reset();
    }

    void preLoteComDuasReceptorasAteTetf1();
};

void TestDemoPreLoteTetf::preLoteComDuasReceptorasAteTetf1()
{
    DialogScript dialogs;
    // The pre-lot: typed name and count; farm, breed, category and dates chosen.
    {
        TfrmPreLotesTetfCadastro frm;
        frm.Modo = 0;
        frm.IdEstacaoSelecionada = DemoData::Estacao;
        frm.show();
        frm.cbFazendas->SetKeyValue(qint64(DemoData::Fazenda));
        // Typed in lower case; the check after the block finds it stored as 'RECEPTORAS MARCO'.
        QTest::keyClicks(frm.edNomeLote, QStringLiteral("receptoras marco"));
        QTest::keyClicks(frm.edQtdAnimais, QStringLiteral("2"));
        frm.cbRacas->SetKeyValue(qint64(1));
        frm.cbCategoriasParto->SetKeyValue(qint64(3));
        frm.edDataTransferencia->SetDate(TDateTime::EncodeDate(2025, 4, 10));
        frm.pcProtocolo->edDataInicio->SetDate(TDateTime::EncodeDate(2025, 3, 30));
        frm.pcProtocolo->rgUsoImplante->setItemIndex(1);
        // Gravar is pressed with the Space key, through the keyboard. A ModalResult of mrOk
        // confirms the save went through.
        QTest::keyClick(frm.btnGravar, Qt::Key_Space);
        QCOMPARE(frm.ModalResult(), int(mrOk));
    }
    // The new pre-lot takes id -1. It keeps this negative id until the renumbering to 910 below.
    QCOMPARE(db->scalar(QStringLiteral("SELECT id || '|' || nome_lote || '|' || data_transferencia FROM "
                                       "tb_pre_lotes_tetf")).toString(),
             QStringLiteral("-1|RECEPTORAS MARCO|2025-04-10"));

    // Its animals: the list opened as the control centre opens it, "Novo", two recipients.
    ModalScript modal;
    // Collects window titles, count labels and messages in the order they appear, so one QCOMPARE
    // checks the whole walk.
    QStringList visto;
    modal.on<TfrmControlePreLotesTetf>([&](TfrmControlePreLotesTetf *lista) {
        // The count label shows three digits: '000' before any animal and '002' after the animal
        // window closes.
        visto << lista->windowTitle() + QStringLiteral(": ") + lista->lbQtdAnimais->text();
        // The animal window opens modally from here, so its handler runs to the end before the
        // label is read again.
        lista->btnNovoAnimalClick();
        visto << QStringLiteral("listed: ") + lista->lbQtdAnimais->text();
        return int(mrCancel);
    });
    modal.on<TfrmAnimalPreLoteTetfCadastro>([&](TfrmAnimalPreLoteTetfCadastro *f) {
        f->show();
        visto << f->windowTitle();
        // Types one recipient's number, registry and ECC with a fixed weight of 405.5, then
        // presses Gravar. Breed, category and cyclicity are set once beforehand and survive each
        // save, as the 'after the first' line shows.
        auto receptora = [&](const QString &numero, const QString &registro, const QString &ecc) {
            QTest::keyClicks(f->edNumeroReceptora, numero);
            QTest::keyClicks(f->edNumeroRegistro, registro);
            QTest::keyClicks(f->edEcc, ecc);
            QTest::keyClicks(f->edPesoAnimalKg, QStringLiteral("405.5"));
            QTest::keyClick(f->btnGravar, Qt::Key_Space);
        };
        f->cbRacas->SetKeyValue(qint64(1));
        f->cbCategoriasParto->SetKeyValue(qint64(3));
        f->cbCiclicidade->setCurrentIndex(1);
        receptora(QStringLiteral("r-101"), QStringLiteral("RG 77"), QStringLiteral("3.25"));
        // After a successful save the number field is empty, while breed NELORE and cyclicity '1 -
        // Sim' are kept.
        visto << QStringLiteral("after the first: [%1] %2 %3")
                     .arg(f->edNumeroReceptora->text(), f->cbRacas->currentText(), f->cbCiclicidade->currentText());
        receptora(QStringLiteral("r-102"), QString(), QStringLiteral("2.8")); // not a score
        // The refused save leaves the invalid-ECC error as the last dialog; 2.8 is refused and
        // 2.75 accepted.
        visto << dialogs.last().text;
        // Only the ECC is retyped. The number r-102 and the empty registry from the refused
        // attempt are still in the window and are saved with it.
        f->edEcc->clear();
        QTest::keyClicks(f->edEcc, QStringLiteral("2.75"));
        QTest::keyClick(f->btnGravar, Qt::Key_Space);
        return int(mrCancel);
    });
    {
        // The pre-lot's row from the list view is passed in as its fields; linha is destroyed when
        // the block ends.
        SqlDataSet linha(QStringLiteral("SELECT * FROM view_lista_pre_lotes_tetf WHERE id_lote = -1"));
        linha.Open();
        AbrirAnimaisPreLoteTetf(nullptr, -1, linha.Fields());
    }
    QCOMPARE(visto, (QStringList{"Animais do Pré-Lote: 000", "Dados do Animal - Pré-Lote TETF",
                                 "after the first: [] NELORE 1 - Sim",
                                 "Erro na inserção dos dados.\r\r* O Ecc do animal é inválido.\r",
                                 "listed: 002"}));
    // Ids -1 and -2 follow entry order and numbers are stored upper case. COALESCE keeps a NULL
    // registry from blanking the whole line, and cyclicity 1 comes from index 1.
    QCOMPARE(db->scalar(QStringLiteral("SELECT group_concat(id_animal || '|' || numero_receptora || '|' || "
                                       "COALESCE(numero_registro, '') || '|' || ecc || '|' || ciclicidade, ';') FROM "
                                       "(SELECT * FROM tb_animais_pre_lote_tetf ORDER BY id_animal DESC)"))
                 .toString(),
             QStringLiteral("-1|R-101|RG 77|3.25|1;-2|R-102||2.75|1"));

    // The service validates the pre-lot: it comes back under its own id.
    db->exec(QStringLiteral("UPDATE tb_pre_lotes_tetf SET id = 910 WHERE id = -1;"
                            "UPDATE tb_animais_pre_lote_tetf SET id_lote = 910 WHERE id_lote = -1;"
                            "UPDATE tb_memo_pre_lote_tetf SET id_lote = 910 WHERE id_lote = -1;"));

    // Sent to TETF1 as the control centre sends it; a second send is refused.
    dialogs.clear();
    {
        TExportadorPreLoteTetf1 exportador;
        exportador.IdPreLote = 910;
        // Before Executar the lot is not yet marked exported; afterwards JaExportado reports it.
        QVERIFY(!exportador.JaExportado());
        exportador.Executar();
        QVERIFY(exportador.JaExportado());
    }
    QCOMPARE(dialogs.texts(), QStringList{"Este Pré-Lote já foi exportado.\rVerifique."});
    // Exporting moves the pre-lot: both pre-lot tables are empty afterwards.
    QCOMPARE(db->count(QStringLiteral("tb_pre_lotes_tetf")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_animais_pre_lote_tetf")), 0);
    // Both TETF1 rows take the pre-lot's transfer date 2025-04-10, and each ECC goes into ecc_pl.
    // status_implante is 1 on both rows.
    QCOMPARE(db->scalar(QStringLiteral("SELECT group_concat(numero_receptora || '|' || COALESCE(numero_registro, '') "
                                       "|| '|' || ecc_pl || '|' || data_transferencia || '|' || status_implante, ';') "
                                       "FROM (SELECT * FROM tb_tetf1 WHERE id_lote = 910 ORDER BY id_animal DESC)"))
                 .toString(),
             QStringLiteral("R-101|RG 77|3.25|2025-04-10|1;R-102||2.75|2025-04-10|1"));

    // The lot's summary: made from a pre-lot, two recipients in TETF1, and TETF1 allowed.
    SqlDataSet resumo(QStringLiteral("SELECT * FROM view_resumo_lotes_tetf WHERE id_lote = 910"));
    resumo.Open();
    // origem_pre_lote 1 marks the lot as made from a pre-lot. qtd_tetf1 is compared as the string
    // '2'.
    QCOMPARE(resumo.FieldByName(QStringLiteral("origem_pre_lote")).AsInteger(), 1);
    QCOMPARE(resumo.FieldByName(QStringLiteral("qtd_tetf1")).AsString(), QStringLiteral("2"));
    TValidadorOperacoesTetf regras;
    // The validator reads only the summary fields given here before ValidarTetf1 is called.
    regras.Resumo = resumo.Fields();
    QVERIFY(regras.ValidarTetf1());
    qInfo().noquote() << "walk:" << visto.join(QStringLiteral(" / "));
}

QTEST_MAIN(TestDemoPreLoteTetf)
#include "tst_DemoPreLoteTetf.moc"
