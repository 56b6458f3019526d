/*
 * Exercises TfrmControleIatf, which lists pre-lots, IATF lots, DG-only lots and merged lots for a
 * farm and season, on demo data in a fresh database. Each test builds a Centro fixture, lists a
 * farm, then presses the form's buttons or keys. It compares the resulting lists, tick counts,
 * counter labels, database rows, dialogs and modal forms. Dialogs take scripted answers and modal
 * forms are answered by ModalScript handlers, so nothing waits for a user. The last test opens the
 * form from the main window's action and checks that no lookup keeps a user after it closes.
 */
#include "app/Main.h"
#include "core/ConfiguracaoSistema.h"
#include "core/DataModuleCombos.h"
#include "iatf/lots/ControlePreLotesIatf.h"
#include "iatf/lots/ControleIatf.h"
#include "iatf/lots/LotesIatfCadastro.h"
#include "dg_only/OperacoesLotesApenasDg.h"
#include "iatf/lots/OperacoesLotesIatf.h"
#include "iatf/lots/OperacoesLotesMescladosIatf.h"
#include "platform/DbEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/SqlDataSet.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "support/Grade.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {
// The control centre shown on the demo data, with the season preference of the settings file.
struct Centro
{
    // Members are built in this order and destroyed in reverse, so the form goes first, while the
    // scripts, lookups and database it uses still exist.
    FreshDatabase db;
    TdmCombos combos;
    DialogScript dialogs;
    ModalScript modals;
    std::unique_ptr<TfrmControleIatf> frm;

    Centro()
    {
        // The preference is written before the form is built, and the form shows that season from
        // the start, as semFazendaNadaListado checks.
        DemoData::Preencher(db.db());
        TConfiguracaoSistema().GravarPreferenciasUsuario(DemoData::Estacao);
        frm = std::make_unique<TfrmControleIatf>();
        frm->show();
    }

    void listar(int fazenda)
    {
        // Sets the farm filter, then lists, as a user picking a farm and pressing the list button
        // would.
        frm->cbFazendas->SetKeyValue(qint64(fazenda));
        frm->btnListarLotesClick();
    }

    static QList<int> ids(SqlDataSet *lista)
    {
        // Returns id_lote in row order, so comparisons also fix the list's sort.
        QList<int> out;
        for (int row = 0; row < lista->RecordCount(); ++row)
            out << lista->FieldAt(row, QStringLiteral("id_lote")).AsInteger();
        return out;
    }

    static void marcar(SqlDataSet *lista, DbGrid *grid, const QList<int> &lotes)
    {
        Grade::MarcarPorId(lista, grid, lotes);
    }

    // QVERIFY here leaves only this helper on failure; the calling test goes on but is marked as
    // failed.
    static void posicionar(SqlDataSet *lista, int id) { QVERIFY(lista->Locate(QStringLiteral("id_lote"), id)); }

    // Texts of the three tick counters, which show three digits such as "003".
    QStringList contadores() const
    {
        return {frm->lbQtdPreLotesSelecionados->text(), frm->lbQtdLotesIatfSelecionados->text(),
                frm->lbQtdLotesApenasDgSelecionados->text()};
    }
};
} // namespace

class TestControleIatf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void semFazendaNadaListado();
    void listaAFazendaEEstacaoEscolhidas();
    void mudarFiltroEsvaziaListasEMarcas_data();
    void mudarFiltroEsvaziaListasEMarcas();
    void excluirLotesMarcados_data();
    void excluirLotesMarcados();
    void excluirPreLotesEApenasDg();
    void excluirLoteMesclado_data();
    void excluirLoteMesclado();
    void retirarLoteDaMescla();
    void alterarSoLotesLocais_data();
    void alterarSoLotesLocais();
    void novoLoteAtualizaListaEFazendas();
    void operacoesRecebemALinhaDoLote();
    void enterNasListas_data();
    void enterNasListas();
    void acaoDaJanelaPrincipalAbreOCentro();
};

void TestControleIatf::semFazendaNadaListado()
{
    Centro c;
    // The season comes from the settings; no farm is chosen and nothing is listed yet.
    QCOMPARE(c.frm->cbEstacoes->KeyValueInt(), DemoData::Estacao);
    QCOMPARE(c.frm->cbFazendas->KeyValueInt(), 0);
    // Before any listing the IATF list is closed; pressing list with no farm opens all four lists
    // empty.
    QVERIFY(!c.frm->tbListaLotesIatf->Active());
    QCOMPARE(c.frm->PageControl1->currentWidget(), c.frm->TabSheet3);
    QCOMPARE(c.contadores(), QStringList({"000", "000", "000"}));

    c.frm->btnListarLotesClick();
    for (SqlDataSet *lista : {c.frm->tbListaPreLotes, c.frm->tbListaLotesIatf, c.frm->tbListaLotesApenasDg,
                              c.frm->tbListaLotesMesclados}) {
        QVERIFY(lista->Active());
        QCOMPARE(lista->RecordCount(), 0);
    }
}

void TestControleIatf::listaAFazendaEEstacaoEscolhidas()
{
    Centro c;
    c.listar(DemoData::Fazenda);
    // Ids as the demo data holds them for the chosen farm and season, in list order.
    QCOMPARE(Centro::ids(c.frm->tbListaLotesIatf), QList<int>({-2, -1, 500}));
    QCOMPARE(Centro::ids(c.frm->tbListaPreLotes), QList<int>({-1, 300}));
    QCOMPARE(Centro::ids(c.frm->tbListaLotesApenasDg), QList<int>({-1}));
    QCOMPARE(Centro::ids(c.frm->tbListaLotesMesclados), QList<int>({1, 2}));

    // The summary follows the current lot: counts above 0 and dates, "-" for the rest.
    Centro::posicionar(c.frm->tbListaLotesIatf, 500);
    QCOMPARE(c.frm->tbResumoLotesIatf->DisplayText(QStringLiteral("qtd_iatf1")), QStringLiteral("2"));
    QCOMPARE(c.frm->tbResumoLotesIatf->DisplayText(QStringLiteral("data_dg1")), QStringLiteral("05/11/2024"));
    QCOMPARE(c.frm->tbResumoLotesIatf->DisplayText(QStringLiteral("qtd_iatf2")), QStringLiteral("-"));
    QCOMPARE(c.frm->tbResumoLotesIatf->DisplayText(QStringLiteral("data_iatf2")), QStringLiteral("-"));
    QCOMPARE(c.frm->edQtdSemOrigem->text(), QStringLiteral("-"));
    // The members of the current merged lot.
    Centro::posicionar(c.frm->tbListaLotesMesclados, 1);
    QCOMPARE(Centro::ids(c.frm->tbResumoLotesMesclados), QList<int>({500}));

    // Another farm of the same season.
    c.listar(DemoData::OutraFazenda);
    // Relisting replaces the previous farm's rows.
    QCOMPARE(Centro::ids(c.frm->tbListaLotesIatf), QList<int>({-3}));
    QCOMPARE(c.frm->tbListaPreLotes->RecordCount(), 0);
}

void TestControleIatf::mudarFiltroEsvaziaListasEMarcas_data()
{
    QTest::addColumn<bool>("fazenda");
    QTest::newRow("fazenda") << true;
    QTest::newRow("estacao") << false;
}

void TestControleIatf::mudarFiltroEsvaziaListasEMarcas()
{
    QFETCH(bool, fazenda);
    Centro c;
    c.listar(DemoData::Fazenda);
    c.frm->btnSelectAllPreLotesClick();
    c.frm->btnSelectAllLotesIatfClick();
    c.frm->btnSelectAllApenasDgClick();
    // The counters match the rows listed: 2 pre-lots, 3 IATF lots and 1 DG-only lot.
    QCOMPARE(c.contadores(), QStringList({"002", "003", "001"}));

    // The user picks another entry of the filter.
    DbLookupCombo *filtro = fazenda ? c.frm->cbFazendas : c.frm->cbEstacoes;
    // Picks whichever of the first two entries is not current, so the filter really changes.
    const int outra = filtro->currentIndex() == 0 ? 1 : 0;
    // Emitting activated stands in for the user's pick in the combo.
    Q_EMIT filtro->activated(outra);

    // The lists, the merged-lot members, every tick and the counters are all emptied until the
    // user lists again.
    for (SqlDataSet *lista : {c.frm->tbListaPreLotes, c.frm->tbListaLotesIatf, c.frm->tbListaLotesApenasDg,
                              c.frm->tbListaLotesMesclados, c.frm->tbResumoLotesMesclados})
        QCOMPARE(lista->RecordCount(), 0);
    for (DbGrid *g : {c.frm->GridPreLotes, c.frm->GridLotesIatf, c.frm->GridLotesApenasDg})
        QCOMPARE(g->TickedCount(), 0);
    QCOMPARE(c.contadores(), QStringList({"000", "000", "000"}));
}

void TestControleIatf::excluirLotesMarcados_data()
{
    QTest::addColumn<QList<int>>("marcados");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QList<int>>("restantes");
    QTest::addColumn<int>("marcasDepois");

    const QString confirma = QStringLiteral("Confirma excluir os registros selecionados?");
    // With no ticks there is one error and nothing else, not even the confirmation.
    QTest::newRow("nenhum marcado") << QList<int>() << int(Dialogs::Yes)
                                    << QStringList({"Nenhum registro foi selecionado."}) << QList<int>({-2, -1, 500})
                                    << 0;
    // Lot -1 has a pending upload, so the whole deletion is refused after the confirmation. Lot
    // -2, ticked before it, stays too, and all three ticks remain.
    QTest::newRow("o segundo tem upload pendente")
        << QList<int>({-2, -1, 500}) << int(Dialogs::Yes)
        << QStringList({confirma, "O lote [ -1 ] possui upload pendente."}) << QList<int>({-2, -1, 500}) << 3;
    // Answering No deletes nothing and keeps the tick.
    QTest::newRow("resposta nao") << QList<int>({-2}) << int(Dialogs::No) << QStringList({confirma})
                                  << QList<int>({-2, -1, 500}) << 1;
    // Both ticked lots go and the ticks are cleared.
    QTest::newRow("sem uploads") << QList<int>({500, -2}) << int(Dialogs::Yes) << QStringList({confirma})
                                 << QList<int>({-1}) << 0;
}

void TestControleIatf::excluirLotesMarcados()
{
    QFETCH(QList<int>, marcados);
    QFETCH(int, resposta);
    QFETCH(QStringList, mensagens);
    QFETCH(QList<int>, restantes);
    QFETCH(int, marcasDepois);
    Centro c;
    c.listar(DemoData::Fazenda);
    Centro::marcar(c.frm->tbListaLotesIatf, c.frm->GridLotesIatf, marcados);
    // The scripted answer is used for the confirmation.
    c.dialogs.answer(Dialogs::Button(resposta));

    c.frm->btnExcluirLoteIatfClick();

    QCOMPARE(c.dialogs.texts(), mensagens);
    QCOMPARE(c.dialogs.unexpected, 0);
    QCOMPARE(Centro::ids(c.frm->tbListaLotesIatf), restantes);
    // The table's rows for farm 10 must number as many as the list shows, so list and database
    // agree.
    QCOMPARE(c.db.count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id_fazenda = 10")), restantes.size());
    QCOMPARE(c.frm->GridLotesIatf->TickedCount(), marcasDepois);
    // %.3d pads to three digits, e.g. 3 becomes "003".
    QCOMPARE(c.frm->lbQtdLotesIatfSelecionados->text(), QString::asprintf("%.3d", marcasDepois));
    // An error follows the confirmation only when something is refused, and an empty tick list
    // shows the error alone; either way the last dialog has caption "Erro".
    if (mensagens.last() == QLatin1String("Nenhum registro foi selecionado.") || mensagens.size() > 1)
        QCOMPARE(c.dialogs.last().caption, QStringLiteral("Erro"));
}

void TestControleIatf::excluirPreLotesEApenasDg()
{
    Centro c;
    c.listar(DemoData::Fazenda);
    c.frm->btnSelectAllPreLotesClick();
    c.dialogs.answer(Dialogs::Yes);
    c.frm->btnExcluirPreLoteClick();
    // The pre-lot table is left empty and its counter resets.
    QCOMPARE(c.db.count(QStringLiteral("tb_pre_lotes_iatf")), 0);
    QCOMPARE(c.frm->tbListaPreLotes->RecordCount(), 0);
    QCOMPARE(c.frm->lbQtdPreLotesSelecionados->text(), QStringLiteral("000"));

    // A failing statement shows its message alone and keeps the rows deleted before it.
    c.db.exec(QStringLiteral("INSERT INTO tb_lotes_apenas_dg(id, nome_lote, id_fazenda, id_estacao_monta) "
                             "VALUES(-2, 'DG 2', 10, 1), (-3, 'DG 3', 10, 1)"));
    // The trigger aborts only the deletion of lot -2, with its own message.
    QSqlQuery(c.db.db()).exec(QStringLiteral("CREATE TRIGGER tst_falha BEFORE DELETE ON tb_lotes_apenas_dg "
                                             "WHEN OLD.id = -2 BEGIN SELECT RAISE(ABORT, 'lote em uso'); END"));
    // Relisting picks up the two inserted lots, so -3, -2 and -1 are all ticked.
    c.frm->btnListarLotesClick();
    c.frm->btnSelectAllApenasDgClick();
    // Clearing drops the pre-lot dialogs, so only this deletion's texts are compared.
    c.dialogs.clear();
    c.dialogs.answer(Dialogs::Yes);
    c.frm->btnExcluirLoteApenasDgClick();
    QCOMPARE(c.dialogs.texts(),
             QStringList({"Confirma excluir os registros selecionados?", recusaDoGatilho("lote em uso", true)}));
    // Lot -3 is gone while -2 and -1 remain: the deletion stops at the failing row, and the ticks
    // are cleared anyway.
    QCOMPARE(Centro::ids(c.frm->tbListaLotesApenasDg), QList<int>({-2, -1}));
    QCOMPARE(c.frm->GridLotesApenasDg->TickedCount(), 0);
}

void TestControleIatf::excluirLoteMesclado_data()
{
    QTest::addColumn<int>("mesclado");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<int>("restantes");
    QTest::newRow("com membro")
        << 1
        << QStringList({"Confirma excluir o lote selecionado?\r\rID: [ 1 ]  MESCLA DG NOVEMBRO",
                        "Este lote possui 1 lote(s) vinculado(s).\rÉ necessário excluir os lotes da mescla primeiro."})
        << 2;
    QTest::newRow("sem membros") << 2
                                 << QStringList({"Confirma excluir o lote selecionado?\r\rID: [ 2 ]  MESCLA VAZIA"})
                                 << 1;
}

void TestControleIatf::excluirLoteMesclado()
{
    QFETCH(int, mesclado);
    QFETCH(QStringList, mensagens);
    QFETCH(int, restantes);
    Centro c;
    // Each merged lot gets a protocol row, so the test can count whether its protocol is deleted
    // along with it.
    c.db.exec(QStringLiteral("INSERT INTO tb_protocolos_iatf_mesclado(id_lote) VALUES(1), (2)"));
    c.listar(DemoData::Fazenda);
    Centro::posicionar(c.frm->tbListaLotesMesclados, mesclado);
    c.dialogs.answer(Dialogs::Yes);
    c.frm->btnExcluirLoteMescladoClick();
    // Lot 1, with member 500, is refused after the confirmation with an information dialog; lot 2
    // is deleted together with its protocol row.
    QCOMPARE(c.dialogs.texts(), mensagens);
    QCOMPARE(c.frm->tbListaLotesMesclados->RecordCount(), restantes);
    QCOMPARE(c.db.count(QStringLiteral("tb_lotes_mesclados_iatf")), restantes);
    QCOMPARE(c.db.count(QStringLiteral("tb_protocolos_iatf_mesclado")), restantes);
    // The member keeps its link while its merged lot stays.
    QCOMPARE(c.db.scalar(QStringLiteral("SELECT id_lote_mesclado FROM tb_lotes_iatf WHERE id = 500")).toInt(), 1);
    if (mensagens.size() > 1) {
        QCOMPARE(c.dialogs.last().caption, QStringLiteral("Aviso"));
        QCOMPARE(c.dialogs.last().icon, Dialogs::Icon::Information);
    }
}

void TestControleIatf::retirarLoteDaMescla()
{
    Centro c;
    // Generic animals linked to lot 500, which must leave with it when it is taken out of the
    // merge.
    c.db.exec(QStringLiteral("INSERT INTO tb_animais_iatf_generico(id_animal, id_lote, numero_animal) "
                             "VALUES(9001, 500, '2001');"
                             "INSERT INTO tb_animais_dg_generico_iatf(id_animal, id_lote, numero_animal) "
                             "VALUES(9001, 500, '2001')"));
    c.listar(DemoData::Fazenda);
    Centro::posicionar(c.frm->tbListaLotesMesclados, 1);
    c.dialogs.answer(Dialogs::Yes);
    // Removes the current member of the current merged lot, here 500 from lot 1.
    c.frm->btnExcluirResumoMescladoClick();
    QCOMPARE(c.dialogs.texts(),
             QStringList({"Confirma excluir o lote selecionado da mescla?\r\rID: [ 500 ]  LOTE 500 - IMPORTADO"}));
    // After the confirmation the link is cleared, both generic rows of the lot are deleted and the
    // merged lot's qtd_lotes drops to 0.
    QVERIFY(c.db.scalar(QStringLiteral("SELECT id_lote_mesclado FROM tb_lotes_iatf WHERE id = 500")).isNull());
    QCOMPARE(c.db.count(QStringLiteral("tb_animais_iatf_generico")), 0);
    QCOMPARE(c.db.count(QStringLiteral("tb_animais_dg_generico_iatf")), 0);
    QCOMPARE(c.db.scalar(QStringLiteral("SELECT qtd_lotes FROM tb_lotes_mesclados_iatf WHERE id = 1")).toInt(), 0);
    QCOMPARE(c.frm->tbResumoLotesMesclados->RecordCount(), 0);
}

void TestControleIatf::alterarSoLotesLocais_data()
{
    QTest::addColumn<int>("lote");
    QTest::addColumn<bool>("abre");
    QTest::newRow("local") << -1 << true;
    QTest::newRow("importado") << 500 << false;
}

void TestControleIatf::alterarSoLotesLocais()
{
    QFETCH(int, lote);
    QFETCH(bool, abre);
    Centro c;
    c.listar(DemoData::Fazenda);
    c.frm->btnSelectAllLotesIatfClick();
    // More than one tick, to show that altering clears all of them, not just the current row's.
    QVERIFY(c.frm->GridLotesIatf->TickedCount() > 1);
    Centro::posicionar(c.frm->tbListaLotesIatf, lote);
    int operacao = -1, id = 0;
    // Records what the register form is given and cancels it.
    c.modals.on<TfrmLotesIatfCadastro>([&](TfrmLotesIatfCadastro *f) {
        operacao = f->Operacao;
        id = f->IdLote;
        return int(mrCancel);
    });
    c.frm->btnAlterarLoteIatfClick();
    // The ticks go whether the register opens or not.
    QCOMPARE(c.frm->GridLotesIatf->TickedCount(), 0);
    QCOMPARE(c.frm->lbQtdLotesIatfSelecionados->text(), QStringLiteral("000"));
    // Only the local lot -1 opens the register, with Operacao 1 and its own id; the imported lot
    // 500 opens nothing and shows no message.
    QCOMPARE(c.modals.shown.size(), abre ? 1 : 0);
    QCOMPARE(c.dialogs.shown.size(), 0);
    if (abre) {
        QCOMPARE(operacao, 1);
        QCOMPARE(id, lote);
    }
    // The current row stays where it was.
    QCOMPARE(c.frm->tbListaLotesIatf->FieldByName(QStringLiteral("id_lote")).AsInteger(), lote);
}

void TestControleIatf::novoLoteAtualizaListaEFazendas()
{
    Centro c;
    c.listar(DemoData::Fazenda);
    int estacaoProposta = 0;
    // A new lot on a farm that had none: the farm filter lists it afterwards.
    c.modals.on<TfrmLotesIatfCadastro>([&](TfrmLotesIatfCadastro *f) {
        estacaoProposta = f->IdEstacaoPadrao;
        // Stands in for the save by inserting lot -4 on farm 10 and lot -5 on farm 12, then
        // returning mrOk.
        c.db.exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta) "
                                 "VALUES(-4, 'NOVO', 10, 1), (-5, 'OUTRO', 12, 1)"));
        return int(mrOk);
    });
    // The combo holds two farms before; the farm 12 lot adds a third once the form reloads it.
    QCOMPARE(dmCombos->tbComboFazendasIatf->RecordCount(), 2);
    c.frm->btnNovoLoteIatfClick();
    // The register is offered the season of the filter.
    QCOMPARE(estacaoProposta, DemoData::Estacao);
    // The list is reloaded with the new farm 10 lot first, and the farm 12 lot stays out.
    QCOMPARE(Centro::ids(c.frm->tbListaLotesIatf), QList<int>({-4, -2, -1, 500}));
    QCOMPARE(dmCombos->tbComboFazendasIatf->RecordCount(), 3);
}

void TestControleIatf::operacoesRecebemALinhaDoLote()
{
    Centro c;
    // Nothing listed: nothing opens.
    c.frm->btnOperacoesLoteIatfClick();
    QVERIFY(c.modals.shown.isEmpty());

    c.listar(DemoData::Fazenda);
    Centro::posicionar(c.frm->tbListaLotesIatf, 500);
    QString cabecalho;
    // Captures the lot id, name and farm name the operations form is handed.
    c.modals.on<TfrmOperacoesLotesIatf>([&](TfrmOperacoesLotesIatf *f) {
        cabecalho = QStringLiteral("%1|%2|%3").arg(f->IdLote).arg(f->edNomeLote->text(),
                                                                   f->DadosLote.FieldByName("nome_fazenda").AsString());
        return int(mrCancel);
    });
    // A double click on the IATF grid opens the current row's operations.
    Q_EMIT c.frm->GridLotesIatf->DblClick();
    QCOMPARE(c.modals.shown, QStringList({"TfrmOperacoesLotesIatf"}));
    QCOMPARE(cabecalho, QStringLiteral("500|LOTE 500 - IMPORTADO|FAZENDA BOA VISTA"));
    // Closing the operations form leaves the same row current.
    QCOMPARE(c.frm->tbListaLotesIatf->FieldByName(QStringLiteral("id_lote")).AsInteger(), 500);
}

void TestControleIatf::enterNasListas_data()
{
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QStringList>("abertas");
    // Lists whose rows open nothing here let Enter move the focus on; the others open their row.
    QTest::newRow("pré-lotes") << "GridPreLotes" << "TabSheet2" << QStringList{"TfrmControlePreLotesIatf"};
    QTest::newRow("lotes") << "GridLotesIatf" << "TabSheet3" << QStringList{"TfrmOperacoesLotesIatf"};
    QTest::newRow("apenas dg") << "GridLotesApenasDg" << "TabSheet4" << QStringList{"TfrmOperacoesLotesApenasDg"};
    QTest::newRow("mesclados") << "GridLotesMesclados" << "TabSheet5"
                               << QStringList{"TfrmOperacoesLotesMescladosIatf"};
    QTest::newRow("lotes da mescla") << "GridResumoLotesMesclados" << "TabSheet5" << QStringList();
}

void TestControleIatf::enterNasListas()
{
    QFETCH(QString, grade);
    QFETCH(QString, pagina);
    QFETCH(QStringList, abertas);
    Centro c;
    c.listar(DemoData::Fazenda);
    // Every form a list might open is answered with mrCancel, so the test records which one opened
    // without blocking.
    c.modals.on<TfrmOperacoesLotesIatf>([](TfrmOperacoesLotesIatf *) { return int(mrCancel); });
    c.modals.on<TfrmControlePreLotesIatf>([](TfrmControlePreLotesIatf *) { return int(mrCancel); });
    c.modals.on<TfrmOperacoesLotesApenasDg>([](TfrmOperacoesLotesApenasDg *) { return int(mrCancel); });
    c.modals.on<TfrmOperacoesLotesMescladosIatf>([](TfrmOperacoesLotesMescladosIatf *) { return int(mrCancel); });
    // The grid and the page are found by the object names given in the data row.
    auto *grid = c.frm->findChild<DbGrid *>(grade);
    QVERIFY(grid);
    QVERIFY(grid->DataSet()->RecordCount() > 0);
    c.frm->PageControl1->setCurrentWidget(c.frm->findChild<QWidget *>(pagina));
    // The window must be shown and active before a grid can hold keyboard focus; QTRY_VERIFY waits
    // until focus arrives.
    QVERIFY(QTest::qWaitForWindowExposed(c.frm.get()));
    QApplication::setActiveWindow(c.frm.get());
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(c.modals.shown, abertas);
    QCOMPARE(grid->hasFocus(), !abertas.isEmpty());
    QVERIFY(c.dialogs.shown.isEmpty());
}

void TestControleIatf::acaoDaJanelaPrincipalAbreOCentro()
{
    // Built by hand rather than with Centro, since the main window's action creates the centre
    // itself.
    FreshDatabase db;
    TdmCombos combos;
    DialogScript dialogs;
    ModalScript modals;
    int lookupsAbertos = 0;
    // Counts the lookup data sets that are active while the centre is shown.
    modals.on<TfrmControleIatf>([&](TfrmControleIatf *) {
        for (SqlDataSet *l : dmCombos->DataSets())
            lookupsAbertos += l->Active() ? 1 : 0;
        return int(mrCancel);
    });
    TfrmMain w;
    QVERIFY(w.actOpenControleIatf->isEnabled());
    w.actOpenControleIatf->trigger();
    QCOMPARE(modals.shown, QStringList({"TfrmControleIatf"}));
    // While the centre was shown, 19 of the combo module's lookups were active.
    QCOMPARE(lookupsAbertos, 19);
    // Closing gives every lookup back.
    for (SqlDataSet *l : dmCombos->DataSets())
        QCOMPARE(l->UserCount(), 0);
    // No dialog is shown on the way.
    QVERIFY(dialogs.shown.isEmpty());
}

QTEST_MAIN(TestControleIatf)
#include "tst_controleiatf.moc"
