/*
 * Qt Test suite for the diagnosis-only lot record window and for the id counter of TLotesApenasDg.
 * Each test starts from a fresh database seeded by init, with every combo dataset opened for the
 * usuario object. Tests then drive the window through janela and escolher and read saved rows back
 * with the Linha query. cleanup closes the datasets before it drops the combos and the database.
 */
#include "core/DataModuleCombos.h"
#include "dg_only/LoteApenasDg.h"
#include "dg_only/LotesApenasDgCadastro.h"
#include "platform/DbLookupCombo.h"
#include "platform/TextEdits.h"
#include "support/DialogScript.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"

#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {
// Expected dialog texts separate their lines with carriage returns, so they are built from this
// constant.
const QString CR = QStringLiteral("\r");

// Chooses an entry as the user does (mouse or keyboard), so the window hears of it.
void escolher(DbLookupCombo *cb, int id)
{
    // Finds the combo row whose key field equals id and emits activated with that row index, so
    // the window's connected slots run as they would for a real pick.
    const SqlDataSet *lista = cb->LookupSource();
    for (int row = 0; row < lista->RecordCount(); ++row) {
        if (lista->FieldAt(row, cb->KeyField()).AsInteger() == id) {
            Q_EMIT cb->activated(row);
            return;
        }
    }
    // Reached only when no row of the lookup list has that key, which names the combo and the
    // missing id in the test failure.
    QFAIL(qPrintable(QStringLiteral("%1 does not list %2").arg(cb->objectName()).arg(id)));
}

// Joins one lot's columns with '|' and writes 'null' for empty optional columns; the seeded lot -3
// reads "11|2|DG ANTIGO|25|1|12|2025-04-01|9".
const char *const Linha = "SELECT id_fazenda || '|' || id_estacao_monta || '|' || nome_lote || '|' || qtd_animais || "
                          "'|' || COALESCE(id_experimento, 'null') || '|' || COALESCE(id_tratamento, 'null') || '|' || "
                          "COALESCE(data_ultimo_dg, 'null') || '|' || COALESCE(id_lote_mesclado, 'null') "
                          "FROM tb_lotes_apenas_dg WHERE id = %1";
} // namespace

// Farms 10 and 11, seasons 1 and 2, experiment 1 (treatments 11, 12) and 2 (treatment 21);
// IATF lot -5 and pre-lot -7 made here; diagnosis-only lot -3 made here with experiment 1,
// treatment 12, a latest diagnosis and a merged lot.
class TestLotesApenasDg : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Holds the lookup datasets that every combo of the window lists.
    std::unique_ptr<TdmCombos> combos;
    // Passed to Open and Close of each combo dataset as the object that holds it open.
    QObject usuario;

    // Operacao 0 creates a lot and 1 changes IdLote; the fields are set before show, because the
    // tests read the loaded combos right after this returns.
    std::unique_ptr<TfrmLotesApenasDgCadastro> janela(int operacao, int idLote, int estacaoPadrao = 0)
    {
        auto frm = std::make_unique<TfrmLotesApenasDgCadastro>();
        frm->Operacao = operacao;
        frm->IdLote = idLote;
        frm->IdEstacaoPadrao = estacaoPadrao;
        frm->show();
        return frm;
    }

private Q_SLOTS:
    // Lot -3 is the only row of tb_lotes_apenas_dg, which is why other tests expect a count of 1
    // and a next id of -4.
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(
            "INSERT INTO tb_fazendas(id, nome_fazenda) VALUES(10, 'FAZENDA BOA VISTA'), (11, 'FAZENDA SANTA RITA');"
            "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, 'ESTAÇÃO 2024/2025'), (2, 'ESTAÇÃO 2025/2026');"
            "INSERT INTO tb_experimentos VALUES(1, 'EXP A'), (2, 'EXP B');"
            "INSERT INTO tb_tratamentos VALUES(11, 1, 'A1'), (12, 1, 'A2'), (21, 2, 'B1');"
            "INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(-5, 'LOTE IATF');"
            "INSERT INTO tb_pre_lotes_iatf(id, nome_lote) VALUES(-7, 'PRE-LOTE');"
            "INSERT INTO tb_lotes_apenas_dg(id, nome_lote, id_fazenda, id_estacao_monta, qtd_animais, id_experimento, "
            "id_tratamento, data_ultimo_dg, id_lote_mesclado) VALUES(-3, 'DG ANTIGO', 11, 2, 25, 1, 12, "
            "'2025-04-01', 9);"));
        combos = std::make_unique<TdmCombos>();
        for (SqlDataSet *l : combos->DataSets())
            l->Open(&usuario);
    }
    // Datasets are closed by the same owner before the module and the database go away.
    void cleanup()
    {
        for (SqlDataSet *l : combos->DataSets())
            l->Close(&usuario);
        combos.reset();
        db.reset();
    }

    void proximoId_data();
    void proximoId();
    void semNadaListaAsQuatroRegras();
    void novoLotePelaJanela();
    void estacaoPadraoQueNaoExisteNaoEProposta();
    void alterarMostraETrocaOTratamento();
    void falhaAoGravarMantemAJanela_data();
    void falhaAoGravarMantemAJanela();
};

void TestLotesApenasDg::proximoId_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<int>("proximo");
    // The IATF lots and pre-lots have their own counters.
    QTest::newRow("first") << "" << -1;
    QTest::newRow("after -1") << "-1" << -2;
    // The smallest id is -4, so the next is -4 - 1 = -5; the positive id 7 plays no part.
    QTest::newRow("smallest minus 1") << "-1,-4,7" << -5;
}

void TestLotesApenasDg::proximoId()
{
    QFETCH(QString, ids);
    QFETCH(int, proximo);
    // Clears the seeded lot -3 so that only the row's ids decide the result.
    db->exec(QStringLiteral("DELETE FROM tb_lotes_apenas_dg"));
    for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        db->exec(QStringLiteral("INSERT INTO tb_lotes_apenas_dg(id) VALUES(%1)").arg(id));
    TLotesApenasDg lotes;
    QCOMPARE(lotes.ProximoId(), proximo);
}

void TestLotesApenasDg::semNadaListaAsQuatroRegras()
{
    // A new lot with nothing filled, so all four required-field rules fail at once.
    auto frm = janela(0, 0);
    QCOMPARE(frm->windowTitle(), QStringLiteral("Lote Apenas DG"));
    DialogScript dialogs;
    frm->btnGravar->click();
    // The header comes first, then one line for each missing field, each ending in CR.
    QCOMPARE(dialogs.texts(), QStringList{"Erro na inserção dos dados.\r\r* É necessário informar a fazenda." + CR +
                                          "* É necessário informar a estação de monta." + CR +
                                          "* É necessário informar a descrição do lote." + CR +
                                          "* É necessário informar a quantidade de animais." + CR});
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
    QVERIFY(frm->isVisible());
    // The seeded lot alone remains, so nothing was inserted.
    QCOMPARE(db->count(QStringLiteral("tb_lotes_apenas_dg")), 1);
}

void TestLotesApenasDg::novoLotePelaJanela()
{
    // Season 1 exists, so it is proposed as the default.
    auto frm = janela(0, 0, 1);
    QCOMPARE(frm->cbEstacoesMonta->KeyValueInt(), 1);
    escolher(frm->cbFazendas, 10);
    // The saved row shows the name trimmed and in upper case, and "4x0" kept as 40.
    QTest::keyClicks(frm->edNomeLote, QStringLiteral("  dg repasse "));
    QTest::keyClicks(frm->edQtdAnimais, QStringLiteral("4x0"));
    DialogScript dialogs;
    frm->btnGravar->click();
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(frm->ModalResult(), int(mrOk));
    // Below the smallest local id; experiment and treatment left at "Não Informado" are null.
    QCOMPARE(frm->Registro.id, -4);
    QCOMPARE(db->scalar(QString::fromLatin1(Linha).arg(-4)).toString(),
             QStringLiteral("10|1|DG REPASSE|40|null|null|null|null"));
}

void TestLotesApenasDg::estacaoPadraoQueNaoExisteNaoEProposta()
{
    auto frm = janela(0, 0, -1);
    // Season -1 is not in the list, so the combo stays empty at key 0.
    QCOMPARE(frm->cbEstacoesMonta->KeyValueInt(), 0);
}

void TestLotesApenasDg::alterarMostraETrocaOTratamento()
{
    // Change mode loads the seeded lot -3 into every field.
    auto frm = janela(1, -3);
    QCOMPARE(frm->cbFazendas->KeyValueInt(), 11);
    QCOMPARE(frm->cbEstacoesMonta->KeyValueInt(), 2);
    QCOMPARE(frm->edNomeLote->text(), QStringLiteral("DG ANTIGO"));
    QCOMPARE(frm->edQtdAnimais->text(), QStringLiteral("25"));
    QCOMPARE(frm->cbExperimentos->KeyValueInt(), 1);
    QCOMPARE(frm->cbTratamentos->KeyValueInt(), 12);
    QCOMPARE(frm->cbTratamentos->currentText(), QStringLiteral("A2"));

    // Another experiment empties the treatment, whose list follows it.
    escolher(frm->cbExperimentos, 2);
    // Treatment 12 belongs to experiment 1, so it cannot stay selected under experiment 2.
    QCOMPARE(frm->cbTratamentos->KeyValueInt(), 0);
    escolher(frm->cbTratamentos, 21);
    frm->edNomeLote->setText(QStringLiteral("DG NOVO"));
    DialogScript dialogs;
    frm->btnGravar->click();
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(frm->ModalResult(), int(mrOk));
    // The latest diagnosis and the merged lot are not this window's to write.
    QCOMPARE(db->scalar(QString::fromLatin1(Linha).arg(-3)).toString(),
             QStringLiteral("11|2|DG NOVO|25|2|21|2025-04-01|9"));
}

void TestLotesApenasDg::falhaAoGravarMantemAJanela_data()
{
    QTest::addColumn<int>("operacao");
    QTest::addColumn<QString>("evento");
    QTest::addColumn<QString>("prefixo");
    // Each row pairs the operation with the SQL statement whose trigger aborts it and the message
    // header expected for it.
    QTest::newRow("new") << 0 << "INSERT" << "Erro na inserção dos dados.\r\r";
    QTest::newRow("change") << 1 << "UPDATE" << "Erro na alteração dos dados.\r\r";
}

void TestLotesApenasDg::falhaAoGravarMantemAJanela()
{
    QFETCH(int, operacao);
    QFETCH(QString, evento);
    QFETCH(QString, prefixo);
    {
        QSqlQuery q(db->db());
        // A temporary trigger aborts the chosen statement; the inner block ends the query before
        // the window writes.
        QVERIFY2(q.exec(QStringLiteral("CREATE TEMP TRIGGER tg_falha BEFORE %1 ON tb_lotes_apenas_dg "
                                       "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                            .arg(evento)),
                 qPrintable(q.lastError().text()));
    }
    // Lot -3 already has a farm and a quantity; a new lot needs both filled to pass validation and
    // reach the failing write.
    auto frm = janela(operacao, operacao == 1 ? -3 : 0, 1);
    if (operacao == 0) {
        escolher(frm->cbFazendas, 10);
        frm->edQtdAnimais->setText(QStringLiteral("12"));
    }
    frm->edNomeLote->setText(QStringLiteral("LOTE TESTE"));
    DialogScript dialogs;
    frm->btnGravar->click();
    QCOMPARE(dialogs.shown.size(), 1);
    // The database refusal follows the operation header at the start of the message.
    QVERIFY2(dialogs.last().text.startsWith(prefixo + recusaDoGatilho(QStringLiteral("disco cheio"))),
             qPrintable(dialogs.last().text));
    QVERIFY(frm->isVisible());
    // The aborted write left no row with that name.
    QCOMPARE(db->count(QStringLiteral("tb_lotes_apenas_dg"), QStringLiteral("nome_lote = 'LOTE TESTE'")), 0);

    // Nothing was lost: the same window saves once the fault is gone.
    db->exec(QStringLiteral("DROP TRIGGER tg_falha"));
    // A second click on the same window saves the values kept from the failed try.
    frm->btnGravar->click();
    QCOMPARE(frm->ModalResult(), int(mrOk));
    QCOMPARE(db->count(QStringLiteral("tb_lotes_apenas_dg"), QStringLiteral("nome_lote = 'LOTE TESTE'")), 1);
}

QTEST_MAIN(TestLotesApenasDg)
#include "tst_LotesApenasDg.moc"
