/*
 * Fixes the clock, adds lot -2 next to the demo lot -1, and merges both lots from the control
 * centre. It then inspects the merged lot's operations window and exports lot -1 by keyboard, once
 * per file kind, reading each file back with the spreadsheet reader. The control centre is wrapped
 * in a JanelaModal, and DialogScript is set to lose focus when its Erro and Sucesso boxes close.
 * After each box the walk waits for the control centre to be active again with focus on the
 * Exportar button. File names carry the lot id and the fixed time, so they can be compared
 * exactly.
 */
#include "reports/LeituraPlanilha.h"

#include "core/ConfiguracaoSistema.h"
#include "core/DataModuleCombos.h"
#include "core/SelecionarExportacaoArquivo.h"
#include "platform/Clock.h"
#include "platform/DirectoryEdit.h"
#include "platform/FocoDeTrabalho.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "support/Teclado.h"
#include "tetf/lots/ControleTetf.h"
#include "tetf/lots/LotesMescladosTetfCadastro.h"
#include "tetf/lots/OperacoesLotesMescladosTetf.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// The demo database walked as a user would: a second TETF lot next to the demo's lot
// -1, both merged from the control centre, the merged lot's window, then lot -1
// exported to both file kinds. What the walk sees is printed.
class TestDemoTetf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mesclarEExportar();
};

void TestDemoTetf::mesclarEExportar()
{
    // Fixed at 01/02/2025 09:30:00, which gives the 01-02-2025-09-30-00 ending of both export file
    // names.
    Clock::setFixed(QDateTime(QDate(2025, 2, 1), QTime(9, 30)));
    FreshDatabase db;
    DemoData::Preencher(db.db());
    // Lot -2 is in farm 10, season 1, and not from a pre-lot. Listing the demo farm then shows two
    // lots to select and merge.
    db.exec(QStringLiteral("INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, qtd_animais, "
                           "origem_pre_lote) VALUES(-2, 'TETF 02 - NOVILHAS', 10, 1, 12, 0)"));
    // Only the farm is chosen below; the season comes from this saved preference.
    TConfiguracaoSistema().GravarPreferenciasUsuario(DemoData::Estacao);
    TdmCombos combos;
    DialogScript dialogs;
    ModalScript modals;
    TfrmControleTetf frm;
    frm.show();
    // The program shows the control centre modally over the main window.
    const FocoDeTrabalho::JanelaModal comoNoPrograma(&frm);
    frm.cbFazendas->SetKeyValue(qint64(DemoData::Fazenda));
    frm.btnListarLotes->click();
    qInfo() << "lots listed:" << frm.tbListaLotesTetf->RecordCount() << "pages:" << frm.PageControl1->count();
    frm.btnSelectAllLotesTetf->click();
    // Select-all ticks both listed lots, and the label shows the count in three digits.
    QCOMPARE(frm.lbQtdLotesTetfSelecionados->text(), QStringLiteral("002"));

    // The register window is the program's own, filled as the user would.
    modals.on<TfrmLotesMescladosTetfCadastro>([&](TfrmLotesMescladosTetfCadastro *f) {
        // Operation type item 1 is picked.
        QTest::keyClicks(f->edNomeLote, QStringLiteral("mescla receptoras"));
        f->rgTipoOperacao->setItemIndex(1);
        f->btnGravar->click();
        // Returns the window's own result after Gravar, unlike the fixed results the other
        // handlers return.
        return f->ModalResult();
    });
    dialogs.answer(Dialogs::Yes);
    frm.btnMesclarLotesTetf->click();
    QCOMPARE(dialogs.texts(), QStringList{"Confirma criar o lote mesclado?"});
    // After the merge the page switches to the merged-lots tab, and both member lots carry
    // id_lote_mesclado 1.
    QCOMPARE(frm.PageControl1->currentWidget(), frm.TabSheet5);
    QCOMPARE(frm.tbListaLotesMesclados->RecordCount(), 1);
    QCOMPARE(db.count(QStringLiteral("tb_lotes_tetf"), QStringLiteral("id_lote_mesclado = 1")), 2);
    qInfo() << "merged lot:" << frm.tbListaLotesMesclados->FieldByName(QStringLiteral("nome_lote")).AsString()
            << "members:" << frm.tbListaLotesMesclados->FieldByName(QStringLiteral("qtd_lotes")).AsInteger()
            << "member rows:" << frm.tbResumoLotesMesclados->RecordCount();

    // Each button is recorded as 'text=enabled' with the flag as 0 or 1, so the whole row of
    // buttons is one compare.
    QStringList botoes;
    modals.on<TfrmOperacoesLotesMescladosTetf>([&](TfrmOperacoesLotesMescladosTetf *f) {
        for (QPushButton *b : {f->btnDgGenerico, f->btnTetfGenerico, f->btnProtocoloPadrao})
            botoes << QStringLiteral("%1=%2").arg(b->text()).arg(b->isEnabled());
        qInfo() << "operations window:" << f->edNomeLote->text() << botoes
                << "members:" << f->GridResumoLotesMesclados->model()->rowCount();
        return int(mrCancel);
    });
    frm.btnOperacoesLoteMesclado->click();
    QCOMPARE(botoes, QStringList({"DG Genérico=0", "TETF Genérico=1", "Protocolo Padrão=1"}));

    // Lot -1 to both file kinds, by keyboard from the "Exportar" button, which has the
    // keyboard again after every box, also when the window manager left none active.
    QTemporaryDir dir;
    frm.PageControl1->setCurrentWidget(frm.TabSheet3);
    QVERIFY(Teclado::Ativar(&frm));
    // Ticks are cleared first, so the first Space press has nothing to export and ends in the
    // 'Nenhum registro' error.
    frm.GridLotesTetf->ClearTicks();
    frm.btnExportarLotesTetf->setFocus();
    dialogs.clear();
    // Armed for the Erro caption before the failing press, then for Sucesso before the exports,
    // matching the last box each press shows.
    dialogs.perderFocoAoFechar(QStringLiteral("Erro"));
    QTest::keyClick(frm.btnExportarLotesTetf, Qt::Key_Space);
    QCOMPARE(dialogs.texts(), QStringList{"Nenhum registro foi selecionado."});
    // QTRY_COMPARE polls, because the window can become active again only after the box has
    // closed.
    QTRY_COMPARE(QApplication::activeWindow(), &frm);
    QCOMPARE(Teclado::Foco(), QStringLiteral("btnExportarLotesTetf"));
    dialogs.perderFocoAoFechar(QStringLiteral("Sucesso"));
    // Items 0 and 1 pick the two file kinds; the names below show one .ods and one .xlsx file.
    for (int tipo : {0, 1}) {
        modals.on<TfrmSelecionarExportacaoArquivo>([&](TfrmSelecionarExportacaoArquivo *f) {
            f->edPathFile->SetDirectory(dir.path());
            f->rgTipoArquivo->setItemIndex(tipo);
            f->chkOpenDocumento->setChecked(false);
            return int(mrOk);
        });
        QVERIFY(frm.tbListaLotesTetf->Locate(QStringLiteral("id_lote"), -1));
        // Ticks only the row Locate moved to, so each export writes lot -1 alone.
        frm.GridLotesTetf->SetTicked(true);
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        QTest::keyClick(frm.btnExportarLotesTetf, Qt::Key_Space);
        QCOMPARE(dialogs.texts(),
                 QStringList({"Confirma exportar os lotes selecionados?", "Lote(s) exportado(s) com sucesso."}));
        QTRY_COMPARE(QApplication::activeWindow(), &frm);
        QCOMPARE(Teclado::Foco(), QStringLiteral("btnExportarLotesTetf"));
    }
    // Sorted by name, so the .ods file comes before the .xlsx file in the final compare.
    const QStringList arquivos = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(arquivos.size(), 2);
    for (const QString &nome : arquivos) {
        const PastaLida pasta = leitura::ler(dir.filePath(nome));
        // A non-empty erro fails the check and shows its text.
        QVERIFY2(pasta.erro.isEmpty(), qPrintable(pasta.erro));
        QStringList abas;
        int celulas = 0;
        for (const AbaLida &a : pasta.abas) {
            abas << a.nome;
            celulas += int(a.celulas.size());
        }
        // Both kinds hold the same eight sheets in this order: a Tetf and a Dg sheet for each
        // round from 1 to 4.
        QCOMPARE(abas, (QStringList{"Tetf1", "Dg1", "Tetf2", "Dg2", "Tetf3", "Dg3", "Tetf4", "Dg4"}));
        qInfo() << "file:" << nome << "sheets:" << abas << "cells written:" << celulas;
    }
    // 'lote-tetf-' is followed by the id -1, which gives the double hyphen, then the fixed time as
    // dd-MM-yyyy-HH-mm-ss.
    QCOMPARE(arquivos, QStringList({"lote-tetf--1-01-02-2025-09-30-00.ods", "lote-tetf--1-01-02-2025-09-30-00.xlsx"}));
    Clock::clearFixed();
}

QTEST_MAIN(TestDemoTetf)
#include "tst_DemoTetf.moc"
