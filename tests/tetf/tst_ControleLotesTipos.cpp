/*
 * Runs the same lot-control tests against both the IATF and TETF windows, mostly through a "tipo"
 * column with one row per kind. The `Centro` fixture seeds one schema-independent scenario: SQL
 * written with "_K" is rewritten to "_iatf" or "_tetf". It then saves user preferences and shows
 * the kind's window. Its helpers choose a farm and list, read lot ids from a data set, tick lots
 * by id and install failing triggers. The tests cover pages and filters, tick counters, deleting
 * lots and merged lots, merging, sending pre-lots, opening child windows, grid column widths, and
 * the main window's TETF action.
 */
#include "app/Main.h"
#include "breeding_stock/ListaColetaOvulos.h"
#include "core/ConfiguracaoSistema.h"
#include "core/DataModuleCombos.h"
#include "iatf/lots/ControleIatf.h"
#include "iatf/lots/LotesMescladosIatfCadastro.h"
#include "platform/DbGrid.h"
#include "rounds/LocalizarAnimaisRodada.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/SqlDataSet.h"
#include "support/DialogScript.h"
#include "support/DuranteProgresso.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "support/Grade.h"
#include "support/ModalScript.h"
#include "tetf/lots/ControlePreLotesTetf.h"
#include "iatf/lots/ControlePreLotesIatf.h"
#include "tetf/lots/ControleTetf.h"
#include "tetf/lots/LotesMescladosTetfCadastro.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {
const QString CR = QStringLiteral("\r");

// The same farm and season in both kinds: lots -2, -1 (an upload queued) and 500 (in
// merged lot 1); merged lot 2 without members; pre-lots -1 and 300. Lot -2 has its
// round-1 protocol. Farm 11 holds lot -9 only.
struct Centro
{
    // Members are built in declaration order: the database first, the window last. They are
    // destroyed in reverse, so the window goes before the database and combos.
    FreshDatabase db;
    TdmCombos combos;
    DialogScript dialogs;
    ModalScript modals;
    QString k; // "iatf", "tetf"
    std::unique_ptr<TfrmControleLotes> frm;

    explicit Centro(const QString &kind) : k(kind)
    {
        // Every "_K" is replaced, including inside longer names: with "tetf", `tb_protocolos_K1`
        // becomes `tb_protocolos_tetf1` and `tb_protocolos_K_mesclado` becomes
        // `tb_protocolos_tetf_mesclado`.
        db.exec(QStringLiteral(
                    "INSERT INTO tb_fazendas(id, nome_fazenda) VALUES(10, 'FAZENDA A'), (11, 'FAZENDA B');"
                    "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, 'ESTAÇÃO 1');"
                    "INSERT INTO tb_lotes_K(id, nome_lote, id_fazenda, id_estacao_monta, id_lote_mesclado) VALUES"
                    " (-2, 'LOTE -2', 10, 1, NULL), (-1, 'LOTE -1', 10, 1, NULL), (500, 'LOTE 500', 10, 1, 1),"
                    " (-9, 'OUTRA', 11, 1, NULL);"
                    "INSERT INTO tb_protocolos_K1(id_lote) VALUES(-2);"
                    "INSERT INTO tb_uploads_K(id_lote, id_operacao, nome_operacao, status_upload)"
                    " VALUES(-1, 1, 'U1', 0);"
                    "INSERT INTO tb_lotes_mesclados_K(id, id_fazenda, id_estacao_monta, nome_lote, qtd_lotes,"
                    " tipo_operacao) VALUES(1, 10, 1, 'MESCLA UM', 1, 1), (2, 10, 1, 'MESCLA VAZIA', 0, 2);"
                    "INSERT INTO tb_protocolos_K_mesclado(id_lote) VALUES(1), (2);"
                    "INSERT INTO tb_pre_lotes_K(id, nome_lote, id_fazenda, id_estacao_monta) VALUES"
                    " (-1, 'PRÉ -1', 10, 1), (300, 'PRÉ 300', 10, 1);")
                    .replace(QStringLiteral("_K"), QLatin1Char('_') + k));
        // Preferences are written before the window is created. `paginasEFiltros` expects the
        // season combo already on season 1 after construction.
        TConfiguracaoSistema().GravarPreferenciasUsuario(1);
        if (k == QLatin1String("iatf"))
            frm = std::make_unique<TfrmControleIatf>();
        else
            frm = std::make_unique<TfrmControleTetf>();
        frm->show();
    }

    // Applies the same "_K" rewrite to a test's own SQL, on a copy because `sql` is const.
    QString t(const QString &sql) const { return QString(sql).replace(QStringLiteral("_K"), QLatin1Char('_') + k); }

    // Farm 10 is the default because it holds every seeded lot except -9.
    void listar(int fazenda = 10)
    {
        frm->cbFazendas->SetKeyValue(qint64(fazenda));
        frm->btnListarLotesClick();
    }

    // Reads `id_lote` row by row in the data set's order; a data set with no records gives an
    // empty list.
    static QList<int> ids(SqlDataSet *lista)
    {
        QList<int> out;
        for (int row = 0; row < lista->RecordCount(); ++row)
            out << lista->FieldAt(row, QStringLiteral("id_lote")).AsInteger();
        return out;
    }

    static void marcar(SqlDataSet *lista, DbGrid *grid, const QList<int> &lotes)
    {
        Grade::MarcarPorId(lista, grid, lotes);
    }

    // On failure, `QVERIFY2` returns from this helper only, so the calling test goes on and fails
    // later on its own comparisons.
    void falhar(const QString &gatilho)
    {
        QSqlQuery q(db.db());
        QVERIFY2(q.exec(t(gatilho)), qPrintable(q.lastError().text()));
    }
};

// Shared data function that runs a test once per kind.
void tipos()
{
    QTest::addColumn<QString>("tipo");
    QTest::newRow("IATF") << "iatf";
    QTest::newRow("TETF") << "tetf";
}
} // namespace

class TestControleLotesTipos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void paginasEFiltros_data();
    void paginasEFiltros();
    void marcasEContadores_data() { tipos(); }
    void marcasEContadores();
    void excluirLotes_data();
    void excluirLotes();
    void excluirMescladoEMembro_data() { tipos(); }
    void excluirMescladoEMembro();
    void mesclar_data();
    void mesclar();
    void enviarPreLoteNaoValidado_data() { tipos(); }
    void enviarPreLoteNaoValidado();
    void enviarTetf1PelaChamada();
    void animaisDoPreLoteEMarcas_data();
    void animaisDoPreLoteEMarcas();
    void localizarNaFazenda_data();
    void localizarNaFazenda();
    void resumoTetfMostraDatasETitulosInteiros();
    void protocoloAspiracaoEAcaoPrincipal();
};

void TestControleLotesTipos::paginasEFiltros_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("paginas");
    QTest::newRow("IATF") << "iatf" << "IATF"
                          << QStringList{"Pré-Lotes IATF", "Lotes IATF", "Lotes Apenas DG", "Lotes Mesclados"};
    QTest::newRow("TETF") << "tetf" << "TETF"
                          << QStringList{"Operações", "Pré-Lotes TETF", "Lotes TETF", "Lotes Mesclados"};
}

void TestControleLotesTipos::paginasEFiltros()
{
    QFETCH(QString, tipo);
    QFETCH(QString, titulo);
    QFETCH(QStringList, paginas);
    Centro c(tipo);
    QCOMPARE(c.frm->windowTitle(), titulo);
    QStringList vistas;
    for (int i = 0; i < c.frm->PageControl1->count(); ++i)
        vistas << c.frm->PageControl1->tabText(i);
    QCOMPARE(vistas, paginas);
    // The window opens on `TabSheet3`.
    QCOMPARE(c.frm->PageControl1->currentWidget(), c.frm->TabSheet3);
    QCOMPARE(c.frm->cbEstacoes->KeyValueInt(), 1);
    // Lists stay closed until a farm is chosen.
    QVERIFY(!c.frm->tbListaLotes->Active());
    QCOMPARE(c.frm->btnEnviarRodada1->objectName(), (tipo == QLatin1String("iatf") ? QStringLiteral("btnEnviarIatf1") : QStringLiteral("btnEnviarTetf1")));

    // No farm: the lists open empty.
    c.frm->btnListarLotesClick();
    // Without a farm, listing gives no records.
    QCOMPARE(c.frm->tbListaLotes->RecordCount(), 0);
    c.listar();
    // Farm 10 gives its three lots in id order; -9 belongs to farm 11.
    QCOMPARE(Centro::ids(c.frm->tbListaLotes), QList<int>({-2, -1, 500}));
    QCOMPARE(Centro::ids(c.frm->tbListaPreLotes), QList<int>({-1, 300}));
    QCOMPARE(Centro::ids(c.frm->tbListaLotesMesclados), QList<int>({1, 2}));
    // Lot 500 is the only lot linked to merged lot 1.
    QCOMPARE(Centro::ids(c.frm->tbResumoLotesMesclados), QList<int>({500}));
    QVERIFY(c.frm->tbListaLotes->Locate(QStringLiteral("id_lote"), 500));
    // Lot 500 has no round-1 protocol (only -2 does), so its count column shows "-".
    QCOMPARE(c.frm->tbResumoLotes->DisplayText(QStringLiteral("qtd_") + tipo + QLatin1Char('1')), QStringLiteral("-"));

    // Another farm chosen: everything empties until listed again.
    c.frm->btnSelectAllLotesClick();
    // Emitting `activated` with an index other than the current one acts like the user picking
    // another farm.
    Q_EMIT c.frm->cbFazendas->activated(c.frm->cbFazendas->currentIndex() == 0 ? 1 : 0);
    for (SqlDataSet *lista : {c.frm->tbListaPreLotes, c.frm->tbListaLotes, c.frm->tbListaLotesMesclados,
                              c.frm->tbResumoLotesMesclados})
        QCOMPARE(lista->RecordCount(), 0);
    // The ticks made at the line above the emit are dropped too. Counters are three digits,
    // zero-padded.
    QCOMPARE(c.frm->lbQtdLotesSelecionados->text(), QStringLiteral("000"));
    c.listar(11);
    QCOMPARE(Centro::ids(c.frm->tbListaLotes), QList<int>({-9}));
}

void TestControleLotesTipos::marcasEContadores()
{
    QFETCH(QString, tipo);
    Centro c(tipo);
    c.listar();
    c.frm->btnSelectAllLotesClick();
    c.frm->btnSelectAllPreLotesClick();
    // Three ticked lots give "003" and two pre-lots give "002".
    QCOMPARE(c.frm->lbQtdLotesSelecionados->text(), QStringLiteral("003"));
    QCOMPARE(c.frm->lbQtdPreLotesSelecionados->text(), QStringLiteral("002"));
    // A click in the tick column of the current row takes its tick away.
    QVERIFY(c.frm->tbListaLotes->Locate(QStringLiteral("id_lote"), -1));
    // Unticks the current row, lot -1, as a click in the tick column would.
    c.frm->GridLotes->SetTicked(false);
    QCOMPARE(c.frm->lbQtdLotesSelecionados->text(), QStringLiteral("002"));
    // The keys still ticked, in id order.
    QCOMPARE(c.frm->GridLotes->TickedKeys(), QVector<qint32>({-2, 500}));
    c.frm->btnClearSelectionLotesClick();
    QCOMPARE(c.frm->lbQtdLotesSelecionados->text(), QStringLiteral("000"));
    // Clearing the lots leaves the pre-lot ticks alone.
    QCOMPARE(c.frm->lbQtdPreLotesSelecionados->text(), QStringLiteral("002"));
}

void TestControleLotesTipos::excluirLotes_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QList<int>>("marcados");
    QTest::addColumn<QString>("gatilho");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QList<int>>("restantes");
    const QString confirma = QStringLiteral("Confirma excluir os registros selecionados?");
    for (const char *k : {"iatf", "tetf"}) {
        // Lot -1 has an upload with status 0. The delete stops before anything goes, so -2 also
        // stays.
        QTest::addRow("%s: second has an upload", k)
            << k << QList<int>({-2, -1}) << "" << QStringList({confirma, "O lote [ -1 ] possui upload pendente."})
            << QList<int>({-2, -1, 500});
        // A TEMP trigger lives only on this connection and refuses lot 500. Lot -2, deleted before
        // it, stays deleted.
        QTest::addRow("%s: second fails", k)
            << k << QList<int>({-2, 500})
            << "CREATE TEMP TRIGGER tg_falha BEFORE DELETE ON tb_lotes_K WHEN OLD.id = 500 "
               "BEGIN SELECT RAISE(ABORT, 'lote em uso'); END"
            << QStringList({confirma, recusaDoGatilho(QStringLiteral("lote em uso"), true)}) << QList<int>({-1, 500});
    }
}

// Each lot is deleted in one unit with what the schema's trigger takes with it; a failure
// shows its message alone and the list shows what is left.
void TestControleLotesTipos::excluirLotes()
{
    QFETCH(QString, tipo);
    QFETCH(QList<int>, marcados);
    QFETCH(QString, gatilho);
    QFETCH(QStringList, mensagens);
    QFETCH(QList<int>, restantes);
    Centro c(tipo);
    // An empty `gatilho` means no trigger.
    if (!gatilho.isEmpty())
        c.falhar(gatilho);
    c.listar();
    Centro::marcar(c.frm->tbListaLotes, c.frm->GridLotes, marcados);
    // Queues the Yes that answers the confirmation.
    c.dialogs.answer(Dialogs::Yes);
    c.frm->btnExcluirLoteClick();
    QCOMPARE(c.dialogs.texts(), mensagens);
    QCOMPARE(c.dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(Centro::ids(c.frm->tbListaLotes), restantes);
    QCOMPARE(c.db.count(c.t("tb_lotes_K"), QStringLiteral("id_fazenda = 10")), restantes.size());
    // Only lot -2 has a round-1 protocol, so this count shows whether -2 went and took its
    // protocol with it.
    QCOMPARE(c.db.count(c.t("tb_protocolos_K1")), restantes.contains(-2) ? 1 : 0);
    // When the upload check refuses, the ticks stay: "%.3d" of 2 gives "002". After a partial
    // delete the counter is "000".
    QCOMPARE(c.frm->lbQtdLotesSelecionados->text(),
             gatilho.isEmpty() ? QString::asprintf("%.3d", int(marcados.size())) : QStringLiteral("000"));
    // The window must be enabled again once the operation ends.
    QVERIFY(c.frm->isEnabled());
}

void TestControleLotesTipos::excluirMescladoEMembro()
{
    QFETCH(QString, tipo);
    Centro c(tipo);
    // Gives member 500 a generic diagnosis row, which must disappear with the member.
    c.db.exec(c.t("INSERT INTO tb_animais_dg_generico_K(id_animal, id_lote) VALUES(9001, 500)"));
    c.listar();
    QVERIFY(c.frm->tbListaLotesMesclados->Locate(QStringLiteral("id_lote"), 1));
    c.dialogs.answer(Dialogs::Yes);
    c.frm->btnExcluirLoteMescladoClick();
    QCOMPARE(c.dialogs.texts(),
             QStringList({"Confirma excluir o lote selecionado?\r\rID: [ 1 ]  MESCLA UM",
                          "Este lote possui 1 lote(s) vinculado(s).\rÉ necessário excluir os lotes da mescla primeiro."}));
    // Merged lot 1 still has a member, so its delete is refused as a warning and both merged lots
    // remain.
    QCOMPARE(c.dialogs.last().caption, QStringLiteral("Aviso"));
    QCOMPARE(c.db.count(c.t("tb_lotes_mesclados_K")), 2);

    // Out goes the member, with its generic diagnosis; then the merged lot, with its protocol.
    c.dialogs.clear();
    // Two answers are queued: the first confirms removing the member, and the second is left for
    // the merged-lot confirmation below. Both texts are therefore recorded together.
    c.dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes);
    c.frm->btnExcluirResumoMescladoClick();
    QVERIFY(c.db.scalar(c.t("SELECT id_lote_mesclado FROM tb_lotes_K WHERE id = 500")).isNull());
    QCOMPARE(c.db.count(c.t("tb_animais_dg_generico_K")), 0);
    // Removing the member takes `qtd_lotes` from 1 to 0.
    QCOMPARE(c.db.scalar(c.t("SELECT qtd_lotes FROM tb_lotes_mesclados_K WHERE id = 1")).toInt(), 0);
    QCOMPARE(c.frm->tbResumoLotesMesclados->RecordCount(), 0);
    QVERIFY(c.frm->tbListaLotesMesclados->Locate(QStringLiteral("id_lote"), 1));
    c.frm->btnExcluirLoteMescladoClick();
    QCOMPARE(c.dialogs.texts(), QStringList({"Confirma excluir o lote selecionado da mescla?\r\rID: [ 500 ]  LOTE 500",
                                             "Confirma excluir o lote selecionado?\r\rID: [ 1 ]  MESCLA UM"}));
    QCOMPARE(Centro::ids(c.frm->tbListaLotesMesclados), QList<int>({2}));
    // Merged lot 1's protocol went with it; merged lot 2's remains.
    QCOMPARE(c.db.count(c.t("tb_protocolos_K_mesclado")), 1);

    // A delete the database refuses shows its message and leaves the list as the database is.
    c.falhar(QStringLiteral("CREATE TEMP TRIGGER tg_falha BEFORE DELETE ON tb_lotes_mesclados_K "
                            "BEGIN SELECT RAISE(ABORT, 'mescla em uso'); END"));
    c.dialogs.clear();
    c.dialogs.answer(Dialogs::Yes);
    c.frm->btnExcluirLoteMescladoClick();
    QCOMPARE(c.dialogs.texts().last(), recusaDoGatilho(QStringLiteral("mescla em uso"), true));
    // After the refusal the list still matches the database: merged lot 2 only.
    QCOMPARE(Centro::ids(c.frm->tbListaLotesMesclados), QList<int>({2}));
    QCOMPARE(c.db.count(c.t("tb_protocolos_K_mesclado")), 1);
}

void TestControleLotesTipos::mesclar_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QList<int>>("marcados");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QString>("aberta");
    // The empty-selection message differs between the kinds.
    QTest::newRow("IATF none") << "iatf" << QList<int>() << QStringList{"Nenhum registro foi selecionado."} << "";
    QTest::newRow("TETF none") << "tetf" << QList<int>() << QStringList{"Nenhum lote foi selecionado."} << "";
    // A single TETF lot opens no merge window and shows no message.
    QTest::newRow("TETF one") << "tetf" << QList<int>{-2} << QStringList() << "";
    // Format: class|lot ids|farm|season. The window receives the ids sorted, although they were
    // ticked as -1, -2.
    QTest::newRow("IATF two") << "iatf" << QList<int>{-1, -2} << QStringList()
                              << "TfrmLotesMescladosIatfCadastro|-2,-1|10|1";
    QTest::newRow("TETF two") << "tetf" << QList<int>{-1, -2} << QStringList()
                              << "TfrmLotesMescladosTetfCadastro|-2,-1|10|1";
}

void TestControleLotesTipos::mesclar()
{
    QFETCH(QString, tipo);
    QFETCH(QList<int>, marcados);
    QFETCH(QStringList, mensagens);
    QFETCH(QString, aberta);
    Centro c(tipo);
    c.listar();
    Centro::marcar(c.frm->tbListaLotes, c.frm->GridLotes, marcados);
    QString vista;
    // Records what the merge form received and returns `mrOk`, as if the merge were saved.
    auto ver = [&](TfrmLotesMescladosCadastro *f) {
        QStringList ids;
        for (qint32 id : f->Lotes)
            ids << QString::number(id);
        vista = QStringLiteral("%1|%2|%3|%4")
                    .arg(QLatin1String(f->metaObject()->className()), ids.join(QLatin1Char(',')))
                    .arg(f->IdFazenda)
                    .arg(f->IdEstacaoMonta);
        return int(mrOk);
    };
    // One handler per kind, since either window class may open.
    c.modals.on<TfrmLotesMescladosIatfCadastro>([&](TfrmLotesMescladosIatfCadastro *f) { return ver(f); });
    c.modals.on<TfrmLotesMescladosTetfCadastro>([&](TfrmLotesMescladosTetfCadastro *f) { return ver(f); });
    c.frm->btnMesclarLotesClick();
    QCOMPARE(c.dialogs.texts(), mensagens);
    QCOMPARE(vista, aberta);
    // A saved merge clears the ticks and shows the merged lots.
    if (!aberta.isEmpty()) {
        QCOMPARE(c.frm->lbQtdLotesSelecionados->text(), QStringLiteral("000"));
        QCOMPARE(c.frm->PageControl1->currentWidget(), c.frm->TabSheet5);
    }
}

void TestControleLotesTipos::enviarPreLoteNaoValidado()
{
    QFETCH(QString, tipo);
    Centro c(tipo);
    c.listar();
    c.frm->btnSelectAllPreLotesClick();
    c.dialogs.answer(Dialogs::Yes);
    // Pre-lot -1 is refused as not validated, and nothing is written: the table counts stay 2 and
    // 4.
    c.frm->btnEnviarRodada1Click();
    const QString rodada = tipo.toUpper();
    QCOMPARE(c.dialogs.texts(), QStringList({"Confirma exportar os pré-lotes selecionados?",
                                             QStringLiteral("O pré-lote [ -1 ] não pode ser exportado para a %1.\r\r"
                                                            "O pré-lote ainda não foi validado.")
                                                 .arg(rodada)}));
    QCOMPARE(c.db.count(c.t("tb_pre_lotes_K")), 2);
    QCOMPARE(c.db.count(c.t("tb_lotes_K")), 4);
}

// The send runs the TETF1 exporter one pre-lot after the other, the window taking no
// input meanwhile: a failure keeps those sent before it.
void TestControleLotesTipos::enviarTetf1PelaChamada()
{
    Centro c(QStringLiteral("tetf"));
    // Replaces pre-lot -1, which the previous test shows is refused as not validated, with 301, so
    // both selected pre-lots reach the exporter.
    c.db.exec(QStringLiteral("INSERT INTO tb_pre_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta) "
                             "VALUES(301, 'PRÉ 301', 10, 1); DELETE FROM tb_pre_lotes_tetf WHERE id = -1"));
    c.listar();
    c.frm->btnSelectAllPreLotesClick();
    QCOMPARE(c.frm->lbQtdPreLotesSelecionados->text(), QStringLiteral("002"));

    // The trigger refuses only the insert of lot 301, which comes after 300.
    criarGatilho(c.db, QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON tb_lotes_tetf "
                                      "WHEN NEW.id = 301 BEGIN SELECT RAISE(ABORT, 'sem protocolo'); END"));
    bool ocupada = false;
    // The callback runs while progress is shown and records whether the window was disabled at
    // that moment.
    const DuranteProgresso durante([&] { ocupada = !c.frm->isEnabled(); });
    c.dialogs.answer(Dialogs::Yes);
    c.frm->btnEnviarRodada1Click();
    QCOMPARE(c.db.rows(QStringLiteral("SELECT id FROM tb_lotes_tetf WHERE id IN (300, 301)")), QStringList{"300"});
    QVERIFY(durante.vezes > 0);
    QVERIFY(ocupada);
    QVERIFY2(c.dialogs.texts().last().startsWith(QStringLiteral("Erro na exportação do pré-lote.\r\r")),
             qPrintable(c.dialogs.texts().last()));
    QVERIFY(c.dialogs.texts().last().contains(QStringLiteral("sem protocolo")));
    // Sent pre-lot 300 leaves the list; the failed 301 stays, with no ticks left.
    QCOMPARE(Centro::ids(c.frm->tbListaPreLotes), QList<int>({301}));
    QCOMPARE(c.frm->lbQtdPreLotesSelecionados->text(), QStringLiteral("000"));
}

void TestControleLotesTipos::animaisDoPreLoteEMarcas_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("marcados");
    QTest::newRow("IATF") << "iatf" << "000";
    // TETF keeps the ticks the user made.
    QTest::newRow("TETF") << "tetf" << "002";
}

// "Animais" opens the pre-lot's animal list; the list has a minimise button in TETF.
void TestControleLotesTipos::animaisDoPreLoteEMarcas()
{
    QFETCH(QString, tipo);
    QFETCH(QString, marcados);
    Centro c(tipo);
    bool minimizar = false;
    // The handler is matched by class name. It records the minimise hint and cancels.
    c.modals.on(tipo == QLatin1String("iatf") ? QStringLiteral("TfrmControlePreLotesIatf")
                                              : QStringLiteral("TfrmControlePreLotesTetf"),
                [&](Form *f) {
                    minimizar = f->windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
                    return int(mrCancel);
                });
    c.listar();
    c.frm->btnSelectAllPreLotesClick();
    c.frm->btnAnimaisPreLote->click();
    QCOMPARE(c.modals.unexpected, QStringList());
    QCOMPARE(c.modals.shown.size(), 1);
    QCOMPARE(c.frm->lbQtdPreLotesSelecionados->text(), marcados);
    // The grid's ticked keys must match the counter's number.
    QCOMPARE(c.frm->GridPreLotes->TickedKeys().size(), marcados.toInt());
    QCOMPARE(minimizar, tipo == QLatin1String("tetf"));
}

void TestControleLotesTipos::localizarNaFazenda_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("janela");
    QTest::newRow("IATF") << "iatf" << "TfrmLocalizarAnimaisFazendaIatf";
    QTest::newRow("TETF") << "tetf" << "TfrmLocalizarAnimaisFazendaTetf";
}

// "Localizar na Fazenda" opens the kind's own farm search on the current lot's farm.
void TestControleLotesTipos::localizarNaFazenda()
{
    QFETCH(QString, tipo);
    QFETCH(QString, janela);
    Centro c(tipo);
    QString fazenda;
    c.modals.on(janela, [&](Form *f) {
        fazenda = static_cast<TfrmLocalizarAnimaisFazenda *>(f)->edNomeFazenda->text();
        return int(mrCancel);
    });
    c.listar();
    c.frm->btnLocalizarAnimaisFazenda->click();
    QCOMPARE(c.modals.unexpected, QStringList());
    QCOMPARE(c.modals.shown, QStringList{janela});
    // After listing, the current lot belongs to farm 10, "FAZENDA A".
    QCOMPARE(fazenda, QStringLiteral("FAZENDA A"));
}

// The summary of a TETF lot shows its dates and the bull-release title whole.
void TestControleLotesTipos::resumoTetfMostraDatasETitulosInteiros()
{
    Centro c(QStringLiteral("tetf"));
    DbGrid *g = c.frm->GridResumoRodadas;
    const QFontMetrics titulo = g->horizontalHeader()->fontMetrics();
    for (int col = 0; col < g->ColumnCount(); ++col) {
        const TDbGridColumn &coluna = g->Column(col);
        // Each column must be wider than its title plus 8 pixels. Date columns must also fit a
        // ten-character date.
        int minimo = titulo.horizontalAdvance(coluna.Title);
        if (coluna.FieldName.startsWith(QLatin1String("data_")))
            minimo = qMax(minimo, g->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")));
        QVERIFY2(g->columnWidth(col) > minimo + 8, qPrintable(coluna.Title));
    }
}

void TestControleLotesTipos::protocoloAspiracaoEAcaoPrincipal()
{
    {
        // The inner block destroys this fixture, with its database and combos, before the second
        // part builds its own.
        Centro c(QStringLiteral("tetf"));
        auto *tetf = static_cast<TfrmControleTetf *>(c.frm.get());
        c.modals.on<TfrmListaColetaOvulos>([](TfrmListaColetaOvulos *) { return int(mrCancel); });
        QCOMPARE(tetf->btnProtocoloAspiracao->text(), QStringLiteral("Prot. Aspiração"));
        tetf->btnProtocoloAspiracao->click();
        QCOMPARE(c.modals.shown, QStringList{"TfrmListaColetaOvulos"});
    }
    FreshDatabase db;
    TdmCombos combos;
    DialogScript dialogs;
    ModalScript modals;
    int lookupsAbertos = 0;
    // While the TETF window is modal, counts how many `dmCombos` lookups are open.
    modals.on<TfrmControleTetf>([&](TfrmControleTetf *) {
        for (SqlDataSet *l : dmCombos->DataSets())
            lookupsAbertos += l->Active() ? 1 : 0;
        return int(mrCancel);
    });
    TfrmMain w;
    QVERIFY(w.actOpenControleTetf->isEnabled());
    w.actOpenControleTetf->trigger();
    QCOMPARE(modals.shown, QStringList({"TfrmControleTetf"}));
    // Eighteen lookups are open while the window shows.
    QCOMPARE(lookupsAbertos, 18);
    // Once the window has closed, no lookup is still held by a user.
    for (SqlDataSet *l : dmCombos->DataSets())
        QCOMPARE(l->UserCount(), 0);
    QVERIFY(dialogs.shown.isEmpty());
}

QTEST_MAIN(TestControleLotesTipos)
#include "tst_ControleLotesTipos.moc"
