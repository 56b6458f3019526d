/*
 * Drives the IATF control form through its pre-lot buttons on a fresh demo database. Each test
 * builds a Centro, which seeds pre-lots, saves the user preferences and lists farm 10 before
 * anything is clicked. Ticks are set through marcar, and modal forms and message boxes are
 * answered ahead of time by ModalScript and DialogScript. Results are read back from the form's
 * datasets and by counting database rows, so the export tests check which pre-lots leave the list,
 * which lots appear and the exact sequence of dialog texts.
 */
#include "core/ConfiguracaoSistema.h"
#include "core/DataModuleCombos.h"
#include "iatf/lots/ControleIatf.h"
#include "iatf/lots/PreLotesIatfCadastro.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/SqlDataSet.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {
// The control centre on the demo data, farm 10 listed, with pre-lots 301 and 302 (one
// animal each) beside the demo's -1 and 300.
struct Centro
{
    // Members are destroyed in reverse order of declaration, so the form, the scripts and the
    // combos module are torn down before the database.
    FreshDatabase db;
    TdmCombos combos;
    DialogScript dialogs;
    ModalScript modals;
    std::unique_ptr<TfrmControleIatf> frm;

    Centro()
    {
        DemoData::Preencher(db.db());
        // Animal 8003 goes into the demo's pre-lot 300; the export test's count of two tb_iatf1
        // rows for 300 and 302 depends on it.
        db.exec(QStringLiteral(
            "INSERT INTO tb_pre_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, data_inseminacao, uso_implante) "
            "VALUES(301, 'PRÉ-LOTE 301', 10, 1, '2024-12-14', 1), (302, 'PRÉ-LOTE 302', 10, 1, '2024-12-15', 1);"
            "INSERT INTO tb_animais_pre_lote_iatf(id_animal, id_lote, numero_animal) VALUES"
            "(8001, 301, '3011'), (8002, 302, '3021'), (8003, 300, '3001');"));
        // Written before the form is created; the new-pre-lot test expects this station as
        // IdEstacaoPadrao.
        TConfiguracaoSistema().GravarPreferenciasUsuario(DemoData::Estacao);
        frm = std::make_unique<TfrmControleIatf>();
        frm->show();
        // Selecting the farm and listing it leaves tbListaPreLotes holding -1, 300, 301 and 302,
        // the list every test starts from.
        frm->cbFazendas->SetKeyValue(qint64(DemoData::Fazenda));
        frm->btnListarLotesClick();
    }

    void marcar(const QList<int> &ids)
    {
        // Each id is located in the dataset and the grid row under the cursor is ticked; a failed
        // QVERIFY returns from marcar alone, so the calling test goes on with the failure
        // recorded.
        for (int id : ids) {
            QVERIFY(frm->tbListaPreLotes->Locate(QStringLiteral("id_lote"), id));
            frm->GridPreLotes->SetTicked(true);
        }
    }

    QList<int> preLotes() const
    {
        QList<int> out;
        // Ids come in the dataset's order, so a comparison also checks the sort: a new -2 comes
        // before -1.
        for (int row = 0; row < frm->tbListaPreLotes->RecordCount(); ++row)
            out << frm->tbListaPreLotes->FieldAt(row, QStringLiteral("id_lote")).AsInteger();
        return out;
    }
    // Lot 500 is left out so the count is 0 on the untouched fixture, as enviarRecusas asserts,
    // and grows by one per exported pre-lot.
    int lotesDePreLote() const { return db.count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("origem_pre_lote = 1 AND id <> 500")); }
};
} // namespace

class TestControleIatfPreLotes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void novoEAlterarAbremORegistro();
    void enviarRecusas_data();
    void enviarRecusas();
    void enviarExportaMarcadosEPulaJaExportados();
    void enviarFalhaMantemOsAnterioresEOPreLote();
};

void TestControleIatfPreLotes::novoEAlterarAbremORegistro()
{
    Centro c;
    QVERIFY(c.frm->btnNovoPreLote->isEnabled());
    QVERIFY(c.frm->btnAlterarPreLote->isEnabled());
    QVERIFY(c.frm->btnEnviarIatf1->isEnabled());
    QString aberto;
    // The handler takes the user's part: it records how the form was opened, inserts pre-lot -2 as
    // if it had been saved, and returns mrOk so the control form reloads its list.
    c.modals.on<TfrmPreLotesIatfCadastro>([&](TfrmPreLotesIatfCadastro *f) {
        aberto += QStringLiteral("%1/%2/%3;").arg(f->Operacao).arg(f->IdLote).arg(f->IdEstacaoPadrao);
        c.db.exec(QStringLiteral("INSERT INTO tb_pre_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta) "
                                 "VALUES(-2, 'NOVO', 10, 1)"));
        return int(mrOk);
    });
    c.marcar({300});
    c.frm->btnNovoPreLote->click();
    // -2 appearing shows the reload after mrOk, and the label back at 000 shows the tick on 300
    // was cleared with it.
    QCOMPARE(c.preLotes(), QList<int>({-2, -1, 300, 301, 302}));
    QCOMPARE(c.frm->lbQtdPreLotesSelecionados->text(), QStringLiteral("000"));

    // A validated pre-lot (positive id) opens for a change too.
    c.modals.on<TfrmPreLotesIatfCadastro>([&](TfrmPreLotesIatfCadastro *f) {
        aberto += QStringLiteral("%1/%2;").arg(f->Operacao).arg(f->IdLote);
        c.db.exec(QStringLiteral("UPDATE tb_pre_lotes_iatf SET nome_lote = 'MUDADO' WHERE id = 300"));
        return int(mrOk);
    });
    // Alter takes the row under the cursor, so 300 is located first.
    QVERIFY(c.frm->tbListaPreLotes->Locate(QStringLiteral("id_lote"), 300));
    c.frm->btnAlterarPreLote->click();
    // New opens with Operacao 0, IdLote 0 and the saved station; change opens with Operacao 1 and
    // the current row's id.
    QCOMPARE(aberto, QStringLiteral("0/0/%1;1/300;").arg(DemoData::Estacao));
    // After the reload the cursor is still on 300, and its name shows what the handler wrote.
    QCOMPARE(c.frm->tbListaPreLotes->FieldByName(QStringLiteral("nome_lote")).AsString(), QStringLiteral("MUDADO"));
    // Neither click opened any other modal form.
    QVERIFY(c.modals.unexpected.isEmpty());
}

void TestControleIatfPreLotes::enviarRecusas_data()
{
    QTest::addColumn<QList<int>>("marcados");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QStringList>("mensagens");
    const QString confirma = QStringLiteral("Confirma exportar os pré-lotes selecionados?");
    // With nothing ticked the refusal comes before any confirmation, so only one message is shown.
    QTest::newRow("nenhum marcado") << QList<int>() << int(Dialogs::Yes)
                                    << QStringList({QStringLiteral("Nenhum registro foi selecionado.")});
    QTest::newRow("resposta nao") << QList<int>({300}) << int(Dialogs::No) << QStringList({confirma});
    // One local pre-lot (negative id) refuses the whole batch after confirming: 300 and 301 are
    // validated, yet neither is exported.
    QTest::newRow("um local entre validados")
        << QList<int>({300, -1, 301}) << int(Dialogs::Yes)
        << QStringList({confirma, QStringLiteral("O pré-lote [ -1 ] não pode ser exportado para a IATF.\r\r"
                                                 "O pré-lote ainda não foi validado.")});
}

void TestControleIatfPreLotes::enviarRecusas()
{
    QFETCH(QList<int>, marcados);
    QFETCH(int, resposta);
    QFETCH(QStringList, mensagens);
    Centro c;
    c.marcar(marcados);
    c.dialogs.answer(Dialogs::Button(resposta));
    c.frm->btnEnviarIatf1->click();
    QCOMPARE(c.dialogs.texts(), mensagens);
    // Every refusal leaves the database and the list as the fixture made them.
    QCOMPARE(c.lotesDePreLote(), 0);
    QCOMPARE(c.preLotes(), QList<int>({-1, 300, 301, 302}));
}

void TestControleIatfPreLotes::enviarExportaMarcadosEPulaJaExportados()
{
    Centro c;
    // 301 was already exported once: it is skipped with its notice, the others go.
    c.db.exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, origem_pre_lote) "
                             "VALUES(301, 'PRÉ-LOTE 301', 10, 1, 1)"));
    // Relisted so the form sees the lot inserted above before the export.
    c.frm->btnListarLotesClick();
    c.marcar({302, 300, 301});
    c.dialogs.answer(Dialogs::Yes);
    c.frm->btnEnviarIatf1->click();
    // One notice for 301, then a single success message for the others: the skip does not stop the
    // batch.
    QCOMPARE(c.dialogs.texts(), QStringList({QStringLiteral("Confirma exportar os pré-lotes selecionados?"),
                                             QStringLiteral("Este Pré-Lote já foi exportado.\rVerifique."),
                                             QStringLiteral("Pré-Lotes exportados com sucesso.")}));
    QCOMPARE(c.dialogs.last().caption, QStringLiteral("Sucesso"));
    // 300 and 302 left the list; -1 was never ticked and 301 was skipped.
    QCOMPARE(c.preLotes(), QList<int>({-1, 301}));
    // One row for each exported pre-lot, from the single animal each holds.
    QCOMPARE(c.db.count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote IN (300, 302)")), 2);
    QVERIFY(c.frm->tbListaLotesIatf->Locate(QStringLiteral("id_lote"), 302));
    // The lots list is refreshed too and marks 302 as coming from a pre-lot.
    QCOMPARE(c.frm->tbListaLotesIatf->FieldByName(QStringLiteral("es_origem_pre_lote")).AsString(),
             QStringLiteral("Sim"));
    QCOMPARE(c.frm->lbQtdPreLotesSelecionados->text(), QStringLiteral("000"));
    // The form is enabled once the run ends.
    QVERIFY(c.frm->isEnabled());
}

void TestControleIatfPreLotes::enviarFalhaMantemOsAnterioresEOPreLote()
{
    Centro c;
    {
        QSqlQuery q(c.db.db());
        // Only 301's animal is refused, so the run breaks on the second of the three ticked
        // pre-lots.
        QVERIFY2(q.exec(QStringLiteral("CREATE TRIGGER tst_falha BEFORE INSERT ON tb_iatf1 WHEN NEW.id_lote = 301 "
                                       "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")),
                 qPrintable(q.lastError().text()));
    }
    c.marcar({300, 301, 302});
    c.dialogs.answer(Dialogs::Yes);
    c.frm->btnEnviarIatf1->click();
    // The trigger text arrives in the form recusaDoGatilho gives it, after the export's own
    // heading.
    QCOMPARE(c.dialogs.last().text,
             QStringLiteral("Erro na exportação do pré-lote.\r\r") + recusaDoGatilho(QStringLiteral("disco cheio")));
    QCOMPARE(c.dialogs.last().caption, QStringLiteral("Erro"));
    // 300 went before the failure; 301 is whole and 302 was never reached.
    QCOMPARE(c.preLotes(), QList<int>({-1, 301, 302}));
    // Neither 301 nor 302 became a lot and 301 still holds its animal: the failed pre-lot was kept
    // whole and the run stopped there.
    QCOMPARE(c.db.count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id IN (301, 302)")), 0);
    QCOMPARE(c.db.count(QStringLiteral("tb_animais_pre_lote_iatf"), QStringLiteral("id_lote = 301")), 1);
    QCOMPARE(c.lotesDePreLote(), 1);

    // Mended, the retry takes the two that were left.
    c.db.exec(QStringLiteral("DROP TRIGGER tst_falha"));
    c.marcar({301, 302});
    c.dialogs.answer(Dialogs::Yes);
    c.frm->btnEnviarIatf1->click();
    QCOMPARE(c.dialogs.last().text, QStringLiteral("Pré-Lotes exportados com sucesso."));
    QCOMPARE(c.preLotes(), QList<int>({-1}));
    // 300's lot from the first run plus 301 and 302.
    QCOMPARE(c.lotesDePreLote(), 3);
}

QTEST_MAIN(TestControleIatfPreLotes)
#include "tst_controleiatfprelotes.moc"
