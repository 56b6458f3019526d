/*
 * Drives three TETF2 windows over a fresh demo database and checks the rows they leave: a discard
 * of R-102, a bulk change of R-101 and R-103, and the lot's TETF2 protocol. Each step first
 * registers a ModalScript handler for a window type and then calls the matching Abrir function, so
 * the handler fills that window when it is shown. DialogScript records each message text and gives
 * Yes to the confirmations it is told to answer. Results are read back as group_concat strings, so
 * one QCOMPARE checks a whole set of rows.
 */
#include "core/DataModuleCombos.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "tetf/rounds/AlterarSelecionadosTetf.h"
#include "tetf/rounds/DescarteTetfCadastro.h"
#include "tetf/rounds/ProtocoloTetfCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A walk over the demo data: TETF lot -1 has three recipients in TETF2 (put there as
// the TETF2 form would), nothing queued. One is discarded, two are changed in bulk,
// and the lot's TETF2 protocol is set from the standard protocol; each step through
// its window, as a user would, and what the database then holds is printed.
class TestDemoAcoesTetf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void descartaAlteraEDaProtocolo();
};

void TestDemoAcoesTetf::descartaAlteraEDaProtocolo()
{
    FreshDatabase db;
    DemoData::Preencher(db.db());
    // Recipients R-101 and R-103 also get DG1 rows, so the bulk breed change can be seen in
    // tb_tedg1, while R-102 has none. All three TETF2 rows start with bull 21 and note 'OK', so
    // later reads show which columns each window changed. Reason 1 is the one the discard window
    // picks.
    db.exec(QStringLiteral(R"(
INSERT INTO tb_motivos_descarte(id, motivo_descarte, tipo_descarte) VALUES(1, 'IDADE AVANÇADA', 1);
INSERT INTO tb_tetf2(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos, id_touro, obs_tetf)
    VALUES(-101, -1, 'R-101', 1, 3, 21, 'OK'), (-102, -1, 'R-102', 1, 3, 21, 'OK'), (-103, -1, 'R-103', 1, 3, 21, 'OK');
INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos)
    VALUES(-101, -1, 'R-101', 1, 3), (-103, -1, 'R-103', 1, 3);
)"));
    TdmCombos combos;
    QObject centro; // the TETF control centre keeps the lists open
    // Every lookup is opened with centro as its opener. The loop at the end closes them with the
    // same object, so they stay open through all three windows.
    for (SqlDataSet *l : combos.DataSets())
        l->Open(&centro);
    DialogScript dialogs;
    ModalScript modal;
    // Returns the upload queue as 'operation:lot' pairs joined by spaces, so 'TETF2:-1' means one
    // queued TETF2 upload for lot -1. On an empty table group_concat yields NULL, which toString
    // turns into an empty string.
    auto fila = [&] {
        return db.scalar(QStringLiteral("SELECT group_concat(nome_operacao || ':' || id_lote, ' ') FROM tb_uploads_tetf"))
            .toString();
    };

    // 1. F3 on R-102 in the TETF2 entry form: refused for age.
    modal.on<TfrmDescarteTetfCadastro>([](TfrmDescarteTetfCadastro *f) {
        qInfo("discard window: \"%s\", phase %s, recipient %s", qPrintable(f->windowTitle()),
              qPrintable(f->cbFaseTetf->currentText()), qPrintable(f->edNumeroReceptora->text()));
        // Type index 1 and reason key 1 become tipo_descarte 2 and id_motivo_descarte 1 in the row
        // checked below.
        f->cbTipo->setCurrentIndex(1);
        f->cbMotivos->SetKeyValue(1);
        QTest::keyClicks(f->edObservacao, QStringLiteral("vaca velha"));
        f->btnGravar->click();
        return int(mrNone);
    });
    // The record is id -102, lot -1, number R-102, breed 1, category 3. The call returns true only
    // because the handler's Gravar saved.
    QVERIFY(AbrirDescarteTetf(nullptr, ftTetf2, {-102, -1, QStringLiteral("R-102"), 1, 3, 0, 0, QString()}));
    QCOMPARE(dialogs.texts(), QStringList{"Registro gravado com sucesso."});
    const QString descartada = db.scalar(QStringLiteral(
        "SELECT es_descarte || '|' || tipo_descarte || '|' || id_motivo_descarte || '|' || obs_descarte || '|' || "
        "obs_tetf || '|' || id_touro FROM tb_tetf2 WHERE id_animal = -102")).toString();
    qInfo("after the discard: R-102 = %s; queue: %s", qPrintable(descartada), qPrintable(fila()));
    // es_descarte 1, type 2, reason 1 and the typed note are set, and obs_tetf is overwritten with
    // 'Descarte/Refugo'. Bull 21 is unchanged because the discard does not write id_touro.
    QCOMPARE(descartada, QStringLiteral("1|2|1|vaca velha|Descarte/Refugo|21"));
    QCOMPARE(fila(), QStringLiteral("TETF2:-1"));

    // 2. R-101 and R-103 ticked: other bull, now multiparous is corrected to breed ANGUS.
    dialogs.clear();
    // Yes answers the 'Confirma alterar os animais selecionados?' question, which comes before
    // anything is written.
    dialogs.answer(Dialogs::Yes);
    modal.on<TfrmAlterarSelecionadosTetf>([](TfrmAlterarSelecionadosTetf *f) {
        // The bull is set directly, while breed 2 and implant-use item 0 are each set after
        // ticking their own check box.
        f->cbTouros->SetKeyValue(20);
        f->chkRaca->setChecked(true);
        f->cbRacas->SetKeyValue(2);
        f->chkUsoImplante->setChecked(true);
        f->rgUsoImplante->setItemIndex(0);
        f->btnGravar->click();
        return int(mrNone);
    });
    // Only -101 and -103 are passed, so the discarded R-102 is left out of the change.
    QVERIFY(AbrirAlterarSelecionadosTetf(nullptr, ftTetf2, {-101, -103}));
    QCOMPARE(dialogs.texts(), (QStringList{"Confirma alterar os animais selecionados?", "Registros alterados com sucesso."}));
    // This value is printed but not compared. COALESCE keeps a NULL alt_raca or uso_implante from
    // turning the whole concatenated line into NULL, since NULL || text is NULL in SQLite.
    const QString alteradas = db.scalar(QStringLiteral(
        "SELECT group_concat(numero_receptora || ' touro ' || id_touro || ' raça ' || id_raca || ' alt_raca ' || "
        "COALESCE(alt_raca, 0) || ' uso ' || COALESCE(uso_implante, 'null'), '; ') "
        "FROM (SELECT * FROM tb_tetf2 ORDER BY id_animal DESC)")).toString();
    const QString dg = db.scalar(QStringLiteral("SELECT group_concat(numero_receptora || ' raça ' || id_raca, '; ') "
                                                "FROM (SELECT * FROM tb_tedg1 ORDER BY id_animal DESC)")).toString();
    qInfo("after the bulk change: TETF2 %s; DG1 %s; queue: %s", qPrintable(alteradas), qPrintable(dg), qPrintable(fila()));
    // The breed change also reaches the DG1 rows of the same two animals.
    QCOMPARE(dg, QStringLiteral("R-101 raça 2; R-103 raça 2"));
    // The queue still holds only the entry from step 1, so the bulk change left no second TETF2:-1
    // row.
    QCOMPARE(fila(), QStringLiteral("TETF2:-1"));

    // 3. The TETF2 protocol of the lot: the standard protocol counted back from the
    // transfer on 20/12/2024, "Sem ID", an estrogen dose of 1,5.
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    modal.on<TfrmProtocoloTetfCadastro>([](TfrmProtocoloTetfCadastro *f) {
        f->edDataTransferencia->SetDate(TDateTime::EncodeDate(2024, 12, 20));
        f->cbProtocolosPadrao->SetKeyValue(qint64(DemoData::ProtocoloPadrao));
        // The dates are recalculated after both the transfer date and the standard protocol are
        // set. From 20/12/2024, the start comes out as 09/12 (11 days back) and the luteolysis as
        // 18/12 (2 days back), as the expected string shows.
        f->btnAtualizarProtocoloClick();
        f->pcProtocolo->edDoseEstrogenio->SetValue(1.5);
        f->pcProtocolo->rgUsoImplante->setItemIndex(0);
        f->btnGravar->click();
        return int(mrNone);
    });
    // Gives the window the lot's id, name and farm as field values.
    const TFields lote({QStringLiteral("id_lote"), QStringLiteral("nome_lote"), QStringLiteral("nome_fazenda")},
                       {-1, QStringLiteral("TETF 01 - RECEPTORAS"), QStringLiteral("FAZENDA BOA VISTA")});
    // The return value is not used here; the saved tb_protocolos_tetf2 row is read back instead.
    AbrirProtocoloTetf(nullptr, -1, ProtocoloTetf2, lote);
    const QString protocolo = db.scalar(QStringLiteral(
        "SELECT data_transferencia || ' início ' || data_inicio_protocolo || ' implante ' || id_implante || "
        "' estrogênio ' || dose_estrogeno || ' luteólise ' || data_luteolise1 || ' final ' || estimulo_folicular_final "
        "|| ' uso ' || uso_implante FROM tb_protocolos_tetf2 WHERE id_lote = -1")).toString();
    // -2 is not an item index, so if the reopening handler never ran, the check at the end fails.
    int usoMostrado = -2;
    modal.on<TfrmProtocoloTetfCadastro>([&](TfrmProtocoloTetfCadastro *f) {
        // Reopening the lot shows the saved implant-use choice, which is read before cancelling.
        usoMostrado = f->pcProtocolo->rgUsoImplante->ItemIndex();
        return int(mrCancel);
    });
    AbrirProtocoloTetf(nullptr, -1, ProtocoloTetf2, lote);
    qInfo("lot protocol of TETF2: %s; shown again with implant use item %d; messages: %s", qPrintable(protocolo),
          usoMostrado, qPrintable(dialogs.texts().join(QStringLiteral(" / "))));
    // Reads as: transfer 2024-12-20, start 2024-12-09, implant 1, estrogen 1.5 as typed,
    // luteolysis 2024-12-18, final stimulus ECG, and implant use 0 from item 0.
    QCOMPARE(protocolo,
             QStringLiteral("2024-12-20 início 2024-12-09 implante 1 estrogênio 1.5 luteólise 2024-12-18 final ECG uso 0"));
    QCOMPARE(usoMostrado, 0);
    // Closes the lookups with the same opener used at the start.
    for (SqlDataSet *l : combos.DataSets())
        l->Close(&centro);
}

QTEST_MAIN(TestDemoAcoesTetf)
#include "tst_DemoAcoesTetf.moc"
