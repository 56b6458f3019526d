#include "core/DataModuleCombos.h"
#include "diagnosis/AberturaDg.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "tetf/lots/ControleTetf.h"
#include "tetf/lots/OperacoesLotesMescladosTetf.h"
#include "tetf/lots/OperacoesLotesTetf.h"
#include "tetf/merged/ControleTetfGenerico.h"
#include "tetf/merged/TetfGenerico.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The TETF records of the demo database walked as the README tells a new user to:
// the control centre opens on no farm, so farm and season are chosen and listed;
// validated pre-lot 400 goes to TETF1; on lot -1, made on this computer, only Tetf1
// opens; merged lot 1 opens its generic TETF on its standard protocol.
class TestDemoControleTetf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void passosDoLeiaMe();
};

void TestDemoControleTetf::passosDoLeiaMe()
{
    FreshDatabase db;
    DemoData::Preencher(db.db());
    DemoData::ListasDaCarga(db.db());
    DemoData::LotesTetf(db.db());
    TdmCombos combos;
    DialogScript dialogs;
    ModalScript modal;

    TfrmControleTetf frm;
    frm.show();
    QCOMPARE(frm.cbFazendas->KeyValue().toInt(), 0);
    frm.cbFazendas->SetKeyValue(qint64(DemoData::Fazenda));
    frm.cbEstacoes->SetKeyValue(qint64(DemoData::Estacao));
    frm.btnListarLotes->click();
    QStringList abas;
    for (int i = 0; i < frm.PageControl1->count(); ++i)
        abas << frm.PageControl1->tabText(i);
    qInfo() << "tabs:" << abas << "lots:" << frm.tbListaLotesTetf->RecordCount()
            << "pre-lots:" << frm.tbListaPreLotes->RecordCount() << "merged:" << frm.tbListaLotesMesclados->RecordCount();
    QCOMPARE(frm.tbListaPreLotes->RecordCount(), 1);
    QCOMPARE(frm.tbListaLotesTetf->RecordCount(), 2);
    QCOMPARE(frm.tbListaLotesMesclados->RecordCount(), 1);

    // The validated pre-lot to TETF1: a new lot 400 with its three recipients.
    frm.PageControl1->setCurrentWidget(frm.TabSheet2);
    frm.btnSelectAllPreLotes->click();
    dialogs.answer(Dialogs::Yes);
    frm.btnEnviarTetf1->click();
    QCOMPARE(dialogs.texts(),
             (QStringList{"Confirma exportar os pré-lotes selecionados?", "Pré-Lotes exportados com sucesso."}));
    QCOMPARE(db.count(QStringLiteral("tb_tetf1"), QStringLiteral("id_lote = %1").arg(DemoData::PreLoteTetfValidado)), 3);
    QCOMPARE(frm.tbListaLotesTetf->RecordCount(), 3);

    // Lot -1: Tetf2 is for imported lots (and follows a DG1, which only imported lots take).
    dialogs.clear();
    QStringList rodadas;
    modal.on<TfrmOperacoesLotesTetf>([&](TfrmOperacoesLotesTetf *f) {
        rodadas << f->edNomeLote->text();
        f->BotoesRodada.at(1)->click();
        return int(mrCancel);
    });
    frm.PageControl1->setCurrentWidget(frm.TabSheet3);
    QVERIFY(frm.tbListaLotesTetf->Locate(QStringLiteral("id_lote"), -1));
    frm.btnOperacoesLoteTetf->click();
    QCOMPARE(rodadas, QStringList{"TETF 01 - RECEPTORAS"});
    QCOMPARE(dialogs.texts(), QStringList{"* O Lote ainda não possui DG1.\r* A TETF2 só é permitida para lotes importados.\r"});

    // Imported lot 600 re-opens its DG1: the opening asks the date and the technician.
    const auto dg1DoLote600 = [&] {
        dialogs.clear();
        modal.on<TfrmOperacoesLotesTetf>([&](TfrmOperacoesLotesTetf *f) {
            f->BotoesDg.at(0)->click();
            return int(mrCancel);
        });
        QVERIFY(frm.tbListaLotesTetf->Locate(QStringLiteral("id_lote"), DemoData::LoteTetfImportado));
        frm.btnOperacoesLoteTetf->click();
    };
    modal.on<TfrmAberturaDg>([](TfrmAberturaDg *f) {
        qInfo() << "DG opening:" << f->edDataDiagnostico->text();
        return int(mrCancel);
    });
    dg1DoLote600();
    QVERIFY(dialogs.texts().isEmpty());
    QCOMPARE(modal.shown.last(), QStringLiteral("TfrmAberturaDg"));

    // Merged lot 1: the generic TETF takes member 600's DG1 recipients as its candidates.
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    int candidatos = -1;
    bool habilitado = false;
    modal.on<TfrmOperacoesLotesMescladosTetf>([&](TfrmOperacoesLotesMescladosTetf *f) {
        habilitado = f->btnTetfGenerico->isEnabled();
        f->btnTetfGenerico->click();
        return int(mrCancel);
    });
    modal.on<TfrmControleTetfGenerico>([&](TfrmControleTetfGenerico *) {
        candidatos = db.count(QStringLiteral("tb_animais_tetf_generico"),
                              QStringLiteral("id_lote = %1").arg(DemoData::LoteTetfImportado));
        return int(mrCancel);
    });
    frm.PageControl1->setCurrentWidget(frm.TabSheet5);
    frm.btnOperacoesLoteMesclado->click();
    QVERIFY(habilitado);
    // Closing the work window writes the work back into the member's rounds.
    QCOMPARE(dialogs.texts(), (QStringList{"Confirma a TETF Genérica para os lotes mesclados?",
                                           "É necessário atualizar as TETFs para os lotes."}));
    QCOMPARE(candidatos, 2);
    // From then on the member's own rounds are the merged lot's.
    frm.PageControl1->setCurrentWidget(frm.TabSheet3);
    dg1DoLote600();
    QCOMPARE(dialogs.texts(), QStringList{"* O Lote já possui TETF Genérico.\r"});
    QVERIFY(modal.unexpected.isEmpty());
}

QTEST_MAIN(TestDemoControleTetf)
#include "tst_DemoControleTetf.moc"
