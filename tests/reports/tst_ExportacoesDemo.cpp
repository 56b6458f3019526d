// The demo's three IATF lots exported twenty times from the IATF control centre, as a
// user would: the program holds no more files open afterwards than before.
#include "Descritores.h"

#include "core/ConfiguracaoSistema.h"
#include "core/DataModuleCombos.h"
#include "core/SelecionarExportacaoArquivo.h"
#include "iatf/lots/ControleIatf.h"
#include "platform/Clock.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/DirectoryEdit.h"
#include "platform/RadioGroup.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Exports the demo's three IATF lots twenty times through the IATF control centre's dialogs, in
// both file types, and requires the open file descriptors to be unchanged afterwards.
class tst_ExportacoesDemo : public QObject
{
    Q_OBJECT

private slots:
    // Every run uses the same fixed clock; cleanup releases it so later tests see the real time.
    void init() { Clock::setFixed(QDateTime(QDate(2025, 2, 1), QTime(9, 30, 0))); }
    void cleanup() { Clock::clearFixed(); }

    void vinteExportacoes_data()
    {
        // 0 selects .xlsx and 1 selects .ods.
        QTest::addColumn<int>("item"); // of "Tipo do Arquivo:"
        QTest::newRow("xlsx") << 0;
        QTest::newRow("ods") << 1;
    }
    void vinteExportacoes();
};

void tst_ExportacoesDemo::vinteExportacoes()
{
    QFETCH(int, item);
    FreshDatabase db;
    DemoData::Preencher(db.db());
    TConfiguracaoSistema().GravarPreferenciasUsuario(DemoData::Estacao);
    TdmCombos combos;
    DialogScript dialogs;
    ModalScript modals;
    QTemporaryDir dir;
    TfrmControleIatf frm;
    frm.show();
    frm.cbFazendas->SetKeyValue(qint64(DemoData::Fazenda));
    frm.btnListarLotesClick();
    frm.GridLotesIatf->SelectAll();
    // All three demo lots must be ticked before exporting.
    QCOMPARE(frm.GridLotesIatf->TickedCount(), 3);
    auto exportar = [&] {
        // Fills the export dialog each time it opens: the temporary directory, the file type under
        // test, no opening of the document, then OK.
        modals.on<TfrmSelecionarExportacaoArquivo>([&](TfrmSelecionarExportacaoArquivo *f) {
            f->edPathFile->SetDirectory(dir.path());
            f->rgTipoArquivo->setItemIndex(item);
            f->chkOpenDocumento->setChecked(false);
            return int(mrOk);
        });
        dialogs.clear();
        // Each export asks one question, answered Yes, and ends with the success message; any
        // other dialog fails the comparison.
        dialogs.answer(Dialogs::Yes);
        QTest::mouseClick(frm.btnExportarLotesIatf, Qt::LeftButton);
        QCOMPARE(dialogs.texts(),
                 (QStringList{"Confirma exportar os lotes selecionados?", "Lote(s) exportado(s) com sucesso."}));
    };
    // What the first export opens once and keeps (the threads Qt starts, fonts).
    exportar();
    // The baseline is taken after the first export, so anything it opens and keeps is not counted
    // as a leak.
    const QSet<int> antes = descritores();
    for (int i = 0; i < 20; ++i)
        exportar();
    qInfo("open descriptors: %d before twenty exports, %d after", int(antes.size()), int(descritores().size()));
    // Compares the descriptor numbers themselves, not only how many there are.
    QCOMPARE(descritores(), antes);
    // After twenty-one exports of three lots, the directory must hold exactly three files.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

QTEST_MAIN(tst_ExportacoesDemo)
#include "tst_ExportacoesDemo.moc"
