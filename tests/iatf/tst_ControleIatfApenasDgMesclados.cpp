/*
 * Tests the control centre's buttons and double-clicks that open the diagnosis-only and merged-lot
 * windows, on the demo data with farm 10 listed. Each test builds a Centro, registers a
 * ModalScript handler for the window class it expects, and triggers the button or grid. The
 * handler records what the window was given and returns a modal result. When a test needs a save,
 * the handler inserts a row itself, so a larger list count afterwards shows that the centre read
 * its list again.
 */
#include "core/ConfiguracaoSistema.h"
#include "core/DataModuleCombos.h"
#include "iatf/lots/ControleIatf.h"
#include "dg_only/LotesApenasDgCadastro.h"
#include "iatf/lots/LotesMescladosIatfCadastro.h"
#include "dg_only/OperacoesLotesApenasDg.h"
#include "iatf/lots/OperacoesLotesMescladosIatf.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/SqlDataSet.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {
// The control centre on the demo data, farm 10 listed.
struct Centro
{
    // Members are built in declaration order and destroyed in reverse, so the database exists
    // before the form and frm, declared last, is destroyed first.
    FreshDatabase db;
    TdmCombos combos;
    DialogScript dialogs;
    ModalScript modals;
    std::unique_ptr<TfrmControleIatf> frm;

    Centro()
    {
        DemoData::Preencher(db.db());
        // novoLoteApenasDg expects the new-lot window's IdEstacaoPadrao to equal this saved
        // season.
        TConfiguracaoSistema().GravarPreferenciasUsuario(DemoData::Estacao);
        frm = std::make_unique<TfrmControleIatf>();
        frm->show();
        // The farm is chosen before the list button runs, and the tests then use the lists that
        // this listing produces.
        frm->cbFazendas->SetKeyValue(qint64(DemoData::Fazenda));
        frm->btnListarLotesClick();
    }

    // On a failed Locate, QVERIFY returns only from this helper, and the failure stays recorded
    // for the test.
    static void posicionar(SqlDataSet *lista, int id) { QVERIFY(lista->Locate(QStringLiteral("id_lote"), id)); }
};
} // namespace

// The buttons of the control centre that open the diagnosis-only and merged-lot windows.
class TestControleIatfApenasDgMesclados : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void novoLoteApenasDg();
    void alterarSoLotesApenasDgLocais_data();
    void alterarSoLotesApenasDgLocais();
    void operacoesDoLoteApenasDg();
    void mesclarSelecionados_data();
    void mesclarSelecionados();
    void operacoesDoLoteMesclado_data();
    void operacoesDoLoteMesclado();
};

void TestControleIatfApenasDgMesclados::novoLoteApenasDg()
{
    Centro c;
    QVERIFY(c.frm->btnNovoLoteApenasDg->isEnabled());
    // Ticking every row lets the final TickedCount of 0 show that the ticks were cleared after the
    // window closed with OK.
    c.frm->GridLotesApenasDg->SelectAll();
    int operacao = -1, estacao = 0;
    c.modals.on<TfrmLotesApenasDgCadastro>([&](TfrmLotesApenasDgCadastro *f) {
        operacao = f->Operacao;
        estacao = f->IdEstacaoPadrao;
        // Stands in for the window's save: with the demo lot -1 plus this row, the list reads 2
        // only if it was read again.
        c.db.exec(QStringLiteral("INSERT INTO tb_lotes_apenas_dg(id, nome_lote, id_fazenda, id_estacao_monta) "
                                 "VALUES(-2, 'NOVO DG', 10, 1)"));
        return int(mrOk);
    });
    c.frm->btnNovoLoteApenasDg->click();
    // A new lot opens with Operacao 0, while an edit opens with 1.
    QCOMPARE(operacao, 0);
    QCOMPARE(estacao, DemoData::Estacao);
    QCOMPARE(c.frm->GridLotesApenasDg->TickedCount(), 0);
    QCOMPARE(c.frm->tbListaLotesApenasDg->RecordCount(), 2);
}

void TestControleIatfApenasDgMesclados::alterarSoLotesApenasDgLocais_data()
{
    QTest::addColumn<int>("lote");
    QTest::addColumn<bool>("abre");
    // Lot -1 is local and opens the edit window, while lot 600 is imported and opens nothing;
    // neither shows a message.
    QTest::newRow("local") << -1 << true;
    QTest::newRow("imported") << 600 << false;
}

void TestControleIatfApenasDgMesclados::alterarSoLotesApenasDgLocais()
{
    QFETCH(int, lote);
    QFETCH(bool, abre);
    Centro c;
    c.db.exec(QStringLiteral("INSERT INTO tb_lotes_apenas_dg(id, nome_lote, id_fazenda, id_estacao_monta) "
                             "VALUES(600, 'DG IMPORTADO', 10, 1)"));
    // The row inserted above reaches the list only after this refresh, so that Locate can find lot
    // 600.
    c.frm->tbListaLotesApenasDg->Refresh();
    Centro::posicionar(c.frm->tbListaLotesApenasDg, lote);
    int operacao = -1, id = 0;
    c.modals.on<TfrmLotesApenasDgCadastro>([&](TfrmLotesApenasDgCadastro *f) {
        operacao = f->Operacao;
        id = f->IdLote;
        return int(mrCancel);
    });
    c.frm->btnAlterarLoteApenasDg->click();
    // shown lists every window the script intercepted, so a size of 0 means the button opened
    // nothing.
    QCOMPARE(c.modals.shown.size(), abre ? 1 : 0);
    QVERIFY(c.dialogs.shown.isEmpty());
    if (abre) {
        QCOMPARE(operacao, 1);
        QCOMPARE(id, lote);
    }
}

void TestControleIatfApenasDgMesclados::operacoesDoLoteApenasDg()
{
    Centro c;
    QString visto;
    c.modals.on<TfrmOperacoesLotesApenasDg>([&](TfrmOperacoesLotesApenasDg *f) {
        visto = QStringLiteral("%1|%2|%3").arg(f->IdLote).arg(f->edNomeLote->text(), f->edNomeFazenda->text());
        return int(mrCancel);
    });
    // The list still sits on its first row, lot -1, which the expected string confirms.
    Q_EMIT c.frm->GridLotesApenasDg->DblClick();
    QCOMPARE(visto, QStringLiteral("-1|DG TOUROS REPASSE|FAZENDA BOA VISTA"));
}

void TestControleIatfApenasDgMesclados::mesclarSelecionados_data()
{
    QTest::addColumn<QList<int>>("marcados");
    QTest::addColumn<int>("resultado"); // of the merged-lot window
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("abre");
    // With nothing ticked there is an error message; with one lot ticked there is neither a
    // message nor a window; with two lots ticked the window opens whether it is later saved or
    // cancelled.
    QTest::newRow("none ticked") << QList<int>{} << int(mrOk) << "Nenhum registro foi selecionado." << false;
    QTest::newRow("one lot is no merge") << QList<int>{-2} << int(mrOk) << "" << false;
    QTest::newRow("two, saved") << QList<int>{500, -2} << int(mrOk) << "" << true;
    QTest::newRow("two, cancelled") << QList<int>{500, -2} << int(mrCancel) << "" << true;
}

void TestControleIatfApenasDgMesclados::mesclarSelecionados()
{
    QFETCH(QList<int>, marcados);
    QFETCH(int, resultado);
    QFETCH(QString, mensagem);
    QFETCH(bool, abre);
    Centro c;
    for (int id : marcados) {
        // Lots are ticked in the order 500, -2, but the window receives them as -2,500, so the
        // list order decides the order, not the tick order.
        Centro::posicionar(c.frm->tbListaLotesIatf, id);
        c.frm->GridLotesIatf->SetTicked(true);
    }
    QString visto;
    c.modals.on<TfrmLotesMescladosIatfCadastro>([&](TfrmLotesMescladosIatfCadastro *f) {
        QStringList ids;
        for (qint32 id : f->Lotes)
            ids << QString::number(id);
        visto = QStringLiteral("%1|%2|%3").arg(ids.join(QLatin1Char(','))).arg(f->IdFazenda).arg(f->IdEstacaoMonta);
        // The merged row is inserted only for an OK result, so the merged list grows from 2 to 3
        // only after a save.
        if (resultado == mrOk)
            c.db.exec(QStringLiteral("INSERT INTO tb_lotes_mesclados_iatf(id, id_fazenda, id_estacao_monta, "
                                     "nome_lote, qtd_lotes, tipo_operacao) VALUES(3, 10, 1, 'NOVA', 2, 2)"));
        return resultado;
    });
    c.frm->btnMesclarLotesIatf->click();
    QCOMPARE(c.dialogs.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // The ticked lots in list order, with the farm and season of the filter.
    QCOMPARE(visto, abre ? QStringLiteral("-2,500|10|1") : QString());
    // Only a saved merge clears the ticks and switches the page to TabSheet5; otherwise the ticks
    // stay and TabSheet3 stays current.
    const bool gravou = abre && resultado == mrOk;
    QCOMPARE(c.frm->GridLotesIatf->TickedCount(), gravou ? 0 : int(marcados.size()));
    QCOMPARE(c.frm->PageControl1->currentWidget(), gravou ? c.frm->TabSheet5 : c.frm->TabSheet3);
    QCOMPARE(c.frm->tbListaLotesMesclados->RecordCount(), gravou ? 3 : 2);
}

void TestControleIatfApenasDgMesclados::operacoesDoLoteMesclado_data()
{
    QTest::addColumn<int>("mesclado");
    QTest::addColumn<bool>("abre");
    // Merged lot 1 has a member and opens its operations window, while lot 2 has no member and
    // opens neither a window nor a message.
    QTest::newRow("with a member") << 1 << true;
    QTest::newRow("without members") << 2 << false;
}

void TestControleIatfApenasDgMesclados::operacoesDoLoteMesclado()
{
    QFETCH(int, mesclado);
    QFETCH(bool, abre);
    Centro c;
    Centro::posicionar(c.frm->tbListaLotesMesclados, mesclado);
    QString visto;
    c.modals.on<TfrmOperacoesLotesMescladosIatf>([&](TfrmOperacoesLotesMescladosIatf *f) {
        visto = QStringLiteral("%1|%2|%3")
                    .arg(QString::number(f->IdLote), f->edNomeLote->text(),
                         QString::number(f->btnDgGenerico->isEnabled()));
        return int(mrCancel);
    });
    Q_EMIT c.frm->GridLotesMesclados->DblClick();
    QCOMPARE(visto, abre ? QStringLiteral("1|MESCLA DG NOVEMBRO|1") : QString());
    QVERIFY(c.dialogs.shown.isEmpty());
}

QTEST_MAIN(TestControleIatfApenasDgMesclados)
#include "tst_ControleIatfApenasDgMesclados.moc"
