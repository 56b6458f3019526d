/*
 * Qt Test cases for the round-control work windows of IATF and TETF lots. They cover header fields
 * and counters, tick marks and ordering, deletes (including ones that fail part-way) and the
 * upload queue they feed, protocol and animal windows, the search key, and focus after a dialog.
 * Each test gets a new database filled with the demo data plus the fixture rows written in init,
 * then a TdmCombos; cleanup drops them in reverse order. Data rows pass "IATF" or "TETF": tipoCaso
 * turns that into table and column names, and abrirRodada builds the round's form and loads the
 * lot's header row. DialogScript and ModalScript intercept message boxes and modal windows, answer
 * them and record what was shown.
 */
#include "core/DataModuleCombos.h"
#include "iatf/rounds/AlterarSelecionadosIatf.h"
#include "iatf/rounds/AnimaisIatf1Cadastro.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "iatf/rounds/LocalizarAnimaisIatf1.h"
#include "iatf/rounds/ProtocoloIatfCadastro.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "support/Grade.h"
#include "sync/UploadLotesIatf.h"
#include "core/Utils.h"
#include "platform/IniFile.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FakeWebService.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "support/Teclado.h"
#include "tetf/rounds/LocalizarAnimaisTetf1.h"
#include "tetf/rounds/ProtocoloTetfCadastro.h"
#include "tetf/rounds/ControleTetfRodada.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include <nlohmann/json.hpp>

namespace {
// What the IATF and TETF cases of one behaviour differ in.
struct TipoCaso
{
    QString tabela;   // round N's table is tabela + N
    QString numero;   // the animal's number column
    QString pendente; // empty while round 1's work is still to do
    // Column that sets a round-1 row's place in the list, and an SQL literal for it, pasted
    // unquoted into an INSERT when a test adds a row.
    QString ordem, valorOrdem;
    // Upload queue table a delete must write to, and a diagnosis table whose rows for the lot must
    // survive a round-1 delete.
    QString fila, diagnostico;
    // Parameterised query (bound as :id) giving the lot's header row that CarregarLote reads.
    QString listaLotes;
};

// Returns a reference to one of two function-local statics, built on first use; any string other
// than "TETF" gets the IATF case.
const TipoCaso &tipoCaso(const QString &tipo)
{
    static const TipoCaso iatf{"tb_iatf",        "numero_animal",   "partida_touro", "sequencia", "6",
                               "tb_uploads_iatf", "tb_dg1",
                               // The farm's client joins the row here until the list view carries it.
                               "SELECT v.*, f.id_pessoa FROM view_lista_lotes_iatf v "
                               "LEFT JOIN tb_fazendas f ON f.id = v.id_fazenda WHERE v.id_lote = :id"};
    // The TETF order value keeps its own quotes because it is spliced straight into SQL text.
    static const TipoCaso tetf{"tb_tetf",         "numero_receptora", "id_doadora", "data_transferencia",
                               "'2024-11-25'",    "tb_uploads_tetf",  "tb_tedg1",
                               "SELECT * FROM view_lista_lotes_tetf WHERE id_lote = :id"};
    return tipo == QLatin1String("TETF") ? tetf : iatf;
}

// Round numbers outside a kind's known ones fall to the default branch, so IATF 0 or 9 gives the
// round-5 form and TETF 0 or 9 the round-4 form. The caller owns the form.
std::unique_ptr<TfrmControleRodada> criarControle(const QString &tipo, int rodada)
{
    if (tipo == QLatin1String("TETF")) {
        switch (rodada) {
        case 1: return std::make_unique<TfrmControleTetf1>();
        case 2: return std::make_unique<TfrmControleTetf2>();
        case 3: return std::make_unique<TfrmControleTetf3>();
        default: return std::make_unique<TfrmControleTetf4>();
        }
    }
    switch (rodada) {
    case 1: return std::make_unique<TfrmControleIatf1>();
    case 2: return std::make_unique<TfrmControleIatf2>();
    case 3: return std::make_unique<TfrmControleIatf3>();
    case 4: return std::make_unique<TfrmControleIatf4>();
    default: return std::make_unique<TfrmControleIatf5>();
    }
}
} // namespace

// The demo farm: lot -1 (not from a pre-lot) holds animals 1001..1003 in IATF1;
// here 1004 and 1005 join it, 1005 without a semen batch, and lot -2 (made from a
// pre-lot) gets two animals in IATF3 and no IATF3 protocol. The TETF lots -1 and
// -2 are given the same recipients, 1005 without a donor.
class TestControleIatfRodada : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Made after the database is filled and released before it in cleanup.
    std::unique_ptr<TdmCombos> combos;

    // Opens the lot's list query, sets IdLote before CarregarLote reads the query's current row,
    // then shows the form; the returned pointer owns it. The query goes out of scope on return.
    std::unique_ptr<TfrmControleRodada> abrirRodada(const QString &tipo, int rodada, qint32 idLote)
    {
        SqlDataSet lista(tipoCaso(tipo).listaLotes);
        lista.SetParam(QStringLiteral("id"), idLote);
        lista.Open();
        auto frm = criarControle(tipo, rodada);
        frm->IdLote = idLote;
        frm->CarregarLote(lista.Fields());
        frm->show();
        return frm;
    }

    // Shared _data body for tests that run once per kind with no other parameter.
    static void colunaTipo()
    {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("IATF") << "IATF";
        QTest::newRow("TETF") << "TETF";
    }

    // The numbers listed, in list order (the same for both kinds in this fixture).
    static QStringList numeros(TfrmControleRodada *frm, const QString &campo)
    {
        QStringList out;
        // An empty list gives an empty QStringList.
        for (int r = 0; r < frm->tbListaAnimais->RecordCount(); ++r)
            out << frm->tbListaAnimais->FieldAt(r, campo).AsString();
        return out;
    }

    // Always uses the IATF list query, so it suits IATF form classes only; TETF forms open through
    // abrirRodada.
    template <typename T>
    std::unique_ptr<T> abrir(qint32 idLote)
    {
        // The farm's client joins the row here until the list view carries it.
        SqlDataSet lista(QStringLiteral("SELECT v.*, f.id_pessoa FROM view_lista_lotes_iatf v "
                                        "LEFT JOIN tb_fazendas f ON f.id = v.id_fazenda WHERE v.id_lote = :id"));
        lista.SetParam(QStringLiteral("id"), idLote);
        lista.Open();
        auto frm = std::make_unique<T>();
        frm->IdLote = idLote;
        frm->CarregarLote(lista.Fields());
        frm->show();
        return frm;
    }

    // A click on the tick box of a row, as the user makes it.
    static void marcar(TfrmControleRodada *frm, int linha) { Grade::ClicarMarca(frm->GridAnimais, linha); }

    // Fixed to numero_animal, so it reads IATF rows only; TETF rows name the column
    // numero_receptora.
    static QStringList numeros(TfrmControleRodada *frm)
    {
        QStringList out;
        for (int r = 0; r < frm->tbListaAnimais->RecordCount(); ++r)
            out << frm->tbListaAnimais->FieldAt(r, QStringLiteral("numero_animal")).AsString();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        // A new database per test keeps one test's deletes and inserts out of the next.
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        // The round-1 rows of lot -1 get batch P-01; 0999 (sequence 4) keeps it and 1005 (sequence
        // 5) has NULL, making 1005 the one animal still waiting in round 1. The TETF rows mirror
        // this with donor 30 and a NULL donor for 1005. Lot -2 is marked as from a pre-lot in both
        // kinds. The diagnosis rows for 1001 (tb_dg1 id -1, tb_tedg1 id -105) must outlast
        // deletes.
        db->exec(QStringLiteral(
            "UPDATE tb_iatf1 SET partida_touro = 'P-01' WHERE id_lote = -1;"
            "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, partida_touro, sequencia) VALUES"
            "(-4, -1, '0999', 'P-01', 4), (-5, -1, '1005', NULL, 5);"
            "UPDATE tb_lotes_iatf SET origem_pre_lote = 1 WHERE id = -2;"
            "INSERT INTO tb_iatf3(id_animal, id_lote, numero_animal, sequencia) VALUES(-20, -2, '3001', 1),"
            "(-21, -2, '3002', 2);"
            "INSERT INTO tb_dg1(id_animal, id_lote, numero_animal) VALUES(-1, -1, '1001');"
            "INSERT INTO tb_doadoras(id, id_fazenda, id_raca, nome_doadora, rgd, ativo) "
            "VALUES(30, 10, 1, 'DOADORA ESTRELA', 'RGD-30', 1);"
            "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, id_doadora, data_transferencia) VALUES"
            "(-105, -1, '1001', 30, '2024-11-25'), (-104, -1, '1002', 30, '2024-11-25'),"
            "(-103, -1, '1003', 30, '2024-11-25'), (-102, -1, '0999', 30, '2024-11-25'),"
            "(-101, -1, '1005', NULL, '2024-11-25');"
            "INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, origem_pre_lote) "
            "VALUES(-2, 'TETF 02 - PRÉ-LOTE', 10, 1, 1);"
            "INSERT INTO tb_tetf3(id_animal, id_lote, numero_receptora, data_transferencia) VALUES"
            "(-121, -2, '3001', '2024-12-20'), (-120, -2, '3002', '2024-12-20');"
            "INSERT INTO tb_tedg1(id_animal, id_lote) VALUES(-105, -1);"));
        combos = std::make_unique<TdmCombos>();
    }
    void cleanup()
    {
        // Released in reverse order of creation, combos before the database.
        combos.reset();
        db.reset();
    }

    void cabecalhoEContadores_data();
    void cabecalhoEContadores();
    void marcasEOrdem_data() { colunaTipo(); }
    void marcasEOrdem();
    void excluirMarcados_data() { colunaTipo(); }
    void excluirMarcados();
    void excluirQueFalhaNoMeio_data();
    void excluirQueFalhaNoMeio();
    void rodadaEsvaziadaVaiSemAnimais();
    void nadaMarcado_data();
    void nadaMarcado();
    void novoSemProtocolo_data() { colunaTipo(); }
    void novoSemProtocolo();
    void janelasDoAnimalDaIatf1();
    void localizarNoLote_data();
    void localizarNoLote();
    void atualizarGradeMantemMarcasELinha_data() { colunaTipo(); }
    void atualizarGradeMantemMarcasELinha();
    void protocoloDaRodada_data();
    void protocoloDaRodada();
    void abreNaPrimeiraColuna_data() { colunaTipo(); }
    void abreNaPrimeiraColuna();
    void rodadaSemJanelaNaoAbreNenhuma_data();
    void rodadaSemJanelaNaoAbreNenhuma();
    void focoVoltaAposAlterarSelecionados();
};

void TestControleIatfRodada::cabecalhoEContadores_data()
{
    // Expected lot name per kind; both kinds open lot -1.
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("nomeLote");
    QTest::newRow("IATF") << "IATF" << "LOTE 01 - NOVILHAS";
    QTest::newRow("TETF") << "TETF" << "TETF 01 - RECEPTORAS";
}

void TestControleIatfRodada::cabecalhoEContadores()
{
    QFETCH(QString, tipo);
    QFETCH(QString, nomeLote);
    const TipoCaso &t = tipoCaso(tipo);
    // Builds the object-name suffix, e.g. "IATF" gives "Iatf" and "TETF" gives "Tetf", as in
    // lbAnimaisSemIatf.
    const QString sigla = tipo.at(0) + tipo.mid(1).toLower();
    auto frm = abrirRodada(tipo, 1, -1);
    QCOMPARE(frm->windowTitle(), tipo + "1");
    QCOMPARE(frm->edIdLote->text(), QStringLiteral("-1"));
    QCOMPARE(frm->edNomeLote->text(), nomeLote);
    QCOMPARE(frm->edNomeFazenda->text(), QStringLiteral("FAZENDA BOA VISTA"));
    QCOMPARE(frm->edNomeEstacao->text(), QStringLiteral("ESTAÇÃO 2024/2025"));
    // Counters are zero-padded to three digits: the five round-1 rows give "005".
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("005"));
    // "001" is 1005, the only row whose pending column is NULL.
    QCOMPARE(frm->lbAnimaisSemRodada->text(), QStringLiteral("001"));
    QCOMPARE(frm->lbAnimaisSemRodada->objectName(), "lbAnimaisSem" + sigla);
    QCOMPARE(frm->gbAnimaisSemRodada->title(), "Animais sem " + sigla + ":");
    // The kind's own names of the counter are the shared ones, as found by name.
    if (auto *iatf1 = dynamic_cast<TfrmControleIatf1 *>(frm.get()))
        QCOMPARE(iatf1->lbAnimaisSemIatf, frm->findChild<QLabel *>(QStringLiteral("lbAnimaisSemIatf")));
    else
        QCOMPARE(dynamic_cast<TfrmControleTetf1 *>(frm.get())->lbAnimaisSemTetf,
                 frm->findChild<QLabel *>(QStringLiteral("lbAnimaisSemTetf")));
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("000"));
    // Round 1 has no protocol button; round 3 below has one and no "without round" counter.
    QVERIFY(!frm->btnProtocoloLote);
    // Order of entry.
    QCOMPARE(numeros(frm.get(), t.numero), QStringList({"1001", "1002", "1003", "0999", "1005"}));

    // Lot -2 in round 3 holds the two animals 3001 and 3002.
    auto rodada3 = abrirRodada(tipo, 3, -2);
    QCOMPARE(rodada3->windowTitle(), tipo + "3");
    QCOMPARE(rodada3->tbListaAnimais->objectName(), "tbListaAnimais" + sigla + "3");
    QCOMPARE(rodada3->lbQtdAnimais->text(), QStringLiteral("002"));
    QVERIFY(!rodada3->lbAnimaisSemRodada);
    QVERIFY(rodada3->btnProtocoloLote);
}

void TestControleIatfRodada::marcasEOrdem()
{
    QFETCH(QString, tipo);
    auto frm = abrirRodada(tipo, 1, -1);
    // Rows passed to marcar count from zero; ticking row 2 a second time clears it, so the count
    // goes 2 then 1.
    marcar(frm.get(), 0);
    marcar(frm.get(), 2);
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("002"));
    marcar(frm.get(), 2);
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("001"));
    // Select all ticks every listed row (5), and clear selection takes it back to 0.
    frm->btnSelectAllAnimais->click();
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("005"));
    frm->btnClearSelectionAnimais->click();
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("000"));

    // The transfer rounds have no order to choose.
    if (tipo == QLatin1String("TETF")) {
        QVERIFY(!frm->cbSequencia);
        return;
    }
    marcar(frm.get(), 1);
    // Choosing the order clears the ticks.
    frm->cbSequencia->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt fires only on user choice, so the test
    // emits it by hand to run the form's handler.
    Q_EMIT frm->cbSequencia->activated(1);
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("000"));
    QCOMPARE(frm->GridAnimais->TickedCount(), 0);
    // Choosing order 1 puts 0999 first, unlike the entry order checked in cabecalhoEContadores.
    QCOMPARE(numeros(frm.get()), QStringList({"0999", "1001", "1002", "1003", "1005"}));
}

void TestControleIatfRodada::excluirMarcados()
{
    QFETCH(QString, tipo);
    const TipoCaso &t = tipoCaso(tipo);
    // The round is not queued yet: the delete must queue it.
    db->exec("DELETE FROM " + t.fila);
    auto frm = abrirRodada(tipo, 1, -1);
    marcar(frm.get(), 0);
    marcar(frm.get(), 1);
    marcar(frm.get(), 4);
    DialogScript dialogs;
    // The first answer is No: all five rows, the empty queue and the three ticks must be
    // untouched.
    dialogs.answer(Dialogs::No);
    frm->btnExcluirAnimal->click();
    QCOMPARE(dialogs.texts(), QStringList{"Confirma excluir os animais selecionados?"});
    QCOMPARE(dialogs.last().caption, QStringLiteral("Confirme"));
    QCOMPARE(dialogs.last().defaultButton, Dialogs::No);
    QCOMPARE(db->count(t.tabela + "1", QStringLiteral("id_lote = -1")), 5);
    QCOMPARE(db->count(t.fila), 0);
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("003"));

    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    frm->btnExcluirAnimal->click();
    QCOMPARE(dialogs.shown.size(), 1);
    // Rows 0, 1 and 4 (1001, 1002, 1005) are gone, leaving 1003 and 0999.
    QCOMPARE(numeros(frm.get(), t.numero), QStringList({"1003", "0999"}));
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("002"));
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("000"));
    // The animal still waiting for its round's work went, and the count says so.
    QCOMPARE(frm->lbAnimaisSemRodada->text(), QStringLiteral("000"));
    // Only the round's own rows go; the round is queued once for the service.
    QCOMPARE(db->count(t.diagnostico, QStringLiteral("id_lote = -1")), 1);
    // group_concat yields exactly one entry, e.g. "IATF1:-1", though three animals were deleted.
    QCOMPARE(db->scalar("SELECT group_concat(nome_operacao || ':' || id_lote) FROM " + t.fila).toString(),
             tipo + "1:-1");
}

void TestControleIatfRodada::excluirQueFalhaNoMeio_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("gatilho");
    QTest::addColumn<QStringList>("restantes");
    QTest::addColumn<int>("fila");
    for (const QString &tipo : {QStringLiteral("IATF"), QStringLiteral("TETF")}) {
        const TipoCaso &t = tipoCaso(tipo);
        // The trigger clause follows the trigger name in CREATE TRIGGER. This row refuses only
        // 3002's delete, so 3001 goes first with its queue row and 3002 remains.
        QTest::addRow("%s second delete refused", qPrintable(tipo))
            << tipo << "BEFORE DELETE ON " + t.tabela + "3 WHEN OLD." + t.numero + " = '3002'"
            << QStringList{"3002"} << 1;
        // This row refuses every queue insert, so no animal's delete may stand and both remain
        // with no queue row.
        QTest::addRow("%s queue row refused", qPrintable(tipo))
            << tipo << "BEFORE INSERT ON " + t.fila << QStringList{"3001", "3002"} << 0;
    }
}

// A delete that fails half-way keeps the earlier animals done, each with its queue
// row, and the list true to the table; an animal whose queue row fails stays.
void TestControleIatfRodada::excluirQueFalhaNoMeio()
{
    QFETCH(QString, tipo);
    QFETCH(QString, gatilho);
    QFETCH(QStringList, restantes);
    QFETCH(int, fila);
    const TipoCaso &t = tipoCaso(tipo);
    auto frm = abrirRodada(tipo, 3, -2);
    // Created after the form has loaded its list. RAISE(ABORT) fails the statement with
    // 'bloqueado', which the error box must show.
    QVERIFY(QSqlQuery(db->db()).exec(
        QStringLiteral("CREATE TRIGGER tg_teste %1 BEGIN SELECT RAISE(ABORT, 'bloqueado'); END").arg(gatilho)));
    frm->btnSelectAllAnimais->click();
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    frm->btnExcluirAnimal->click();
    // Two boxes: the confirmation and then the error.
    QCOMPARE(dialogs.texts().size(), 2);
    QVERIFY(dialogs.last().text.contains(QStringLiteral("bloqueado")));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(numeros(frm.get(), t.numero), restantes);
    // Expected count padded the same way, e.g. one remaining animal gives "001".
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("%1").arg(restantes.size(), 3, 10, QLatin1Char('0')));
    // Ticks are cleared even after a failed delete.
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("000"));
    QCOMPARE(db->count(t.fila, "id_lote = -2 AND nome_operacao = '" + tipo + "3'"), fila);

    // With the fault gone the next delete goes through whole.
    QVERIFY(QSqlQuery(db->db()).exec(QStringLiteral("DROP TRIGGER tg_teste")));
    // Select all again because the failed delete cleared the ticks.
    frm->btnSelectAllAnimais->click();
    dialogs.answer(Dialogs::Yes);
    frm->btnExcluirAnimal->click();
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("000"));
    QCOMPARE(db->count(t.tabela + "3", QStringLiteral("id_lote = -2")), 0);
    // In both rows the round ends with a single queue entry, whether one existed from the partial
    // delete or not.
    QCOMPARE(db->count(t.fila, "id_lote = -2 AND nome_operacao = '" + tipo + "3'"), 1);
}

// A round emptied by a delete is queued and sent as its lot alone, without an
// "animais" member; the answer's success takes the queue row and, with it the
// lot's last one, the lot with all its rows.
void TestControleIatfRodada::rodadaEsvaziadaVaiSemAnimais()
{
    FakeWebService servico;
    QVERIFY(servico.start());
    const QString base = QStringLiteral("/wsmorvanta/php");
    // Points the service URL setting at the fake server and base path, so the upload reaches the
    // route below.
    IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"), servico.url(base));
    // The fake server answers this path with a success reply.
    servico.setRoute("POST", base + "/uploads/iatf/uploadIatf3.php",
                     FakeWebService::Reply::json(R"({"success":true,"message":"ok"})"));
    auto frm = abrir<TfrmControleIatf3>(-2);
    frm->btnSelectAllAnimais->click();
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    frm->btnExcluirAnimal->click();
    QCOMPARE(frm->tbListaAnimais->RecordCount(), 0);
    // The queue row that emptying round 3 of lot -2 wrote; a missing row gives 0 and fails the
    // next check.
    const qint32 idFila =
        db->scalar(QStringLiteral("SELECT id FROM tb_uploads_iatf WHERE id_lote = -2 AND nome_operacao = 'IATF3'")).toInt();
    QVERIFY(idFila > 0);
    // The form is destroyed before the upload runs.
    frm.reset();

    TUploadLotesIatf envio;
    envio.Token = QStringLiteral("tok");
    envio.Registros = {idFila};
    envio.Executar();
    QCOMPARE(servico.requests.size(), 1);
    // ordered_json keeps the members in the order they were sent; the first uploaded file holds
    // the document.
    const auto documento = nlohmann::ordered_json::parse(servico.last().files.at(0).content.toStdString());
    QVERIFY(documento.at("lote").at("operacao") == "iatf3");
    QVERIFY(documento.at("lote").at("id") == -2);
    QVERIFY(!documento.at("lote").contains("animais"));
    // The success answer removed lot -2 itself and any of its round-1 protocol rows.
    QCOMPARE(db->count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id = -2")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_protocolos_iatf1"), QStringLiteral("id_lote = -2")), 0);
}

void TestControleIatfRodada::nadaMarcado_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("rodada");
    QTest::addColumn<QString>("botao");
    // Whether the "nothing selected" error is expected; round 2 of lot -1 has no animals and
    // expects silence.
    QTest::addColumn<bool>("avisa");
    for (const QString &tipo : {QStringLiteral("IATF"), QStringLiteral("TETF")}) {
        for (const char *botao : {"btnExcluirAnimal", "btnAlterarSelecionados", "btnAlterarProtocoloSelecionados"}) {
            QTest::addRow("%s %s", qPrintable(tipo), botao) << tipo << 1 << botao << true;
            // A round without animals does nothing and says nothing.
            QTest::addRow("%s empty round %s", qPrintable(tipo), botao) << tipo << 2 << botao << false;
        }
    }
}

void TestControleIatfRodada::nadaMarcado()
{
    QFETCH(QString, tipo);
    QFETCH(int, rodada);
    QFETCH(QString, botao);
    QFETCH(bool, avisa);
    const TipoCaso &t = tipoCaso(tipo);
    auto frm = abrirRodada(tipo, rodada, -1);
    DialogScript dialogs;
    ModalScript modal;
    // Calls the slot methods directly rather than clicking the buttons.
    const QMap<QString, std::function<void()>> handlers{
        {"btnExcluirAnimal", [&] { frm->btnExcluirAnimalClick(); }},
        {"btnAlterarSelecionados", [&] { frm->btnAlterarSelecionadosClick(); }},
        {"btnAlterarProtocoloSelecionados", [&] { frm->btnAlterarProtocoloSelecionadosClick(); }}};
    // On a const QMap, operator[] returns a default-constructed std::function for an unknown key,
    // and calling that throws bad_function_call.
    handlers[botao]();
    if (avisa) {
        QCOMPARE(dialogs.texts(), QStringList{"Nenhum registro foi selecionado."});
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
    } else {
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("000"));
    }
    QVERIFY(modal.shown.isEmpty());
    // In every case the five round-1 rows are still there.
    QCOMPARE(db->count(t.tabela + "1", QStringLiteral("id_lote = -1")), 5);
}

void TestControleIatfRodada::novoSemProtocolo()
{
    QFETCH(QString, tipo);
    const TipoCaso &t = tipoCaso(tipo);
    // Lot -2 has no IATF3 or TETF3 protocol row in this fixture.
    auto frm = abrirRodada(tipo, 3, -2);
    DialogScript dialogs;
    ModalScript modal;
    frm->btnNovoAnimalClick();
    QCOMPARE(dialogs.texts(), QStringList{"O lote ainda não possui protocolo."});
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QVERIFY(modal.shown.isEmpty());
    QVERIFY(!frm->PossuiProtocolo());
    // A bare protocol row for the lot makes PossuiProtocolo true at once, with no reload of the
    // form.
    db->exec(QStringLiteral("INSERT INTO %1(id_lote) VALUES(-2)").arg(frm->Rodada().tabelaProtocolo));
    QVERIFY(frm->PossuiProtocolo());
    dialogs.clear();
    frm->btnNovoAnimalClick();
    QVERIFY(dialogs.shown.isEmpty());
    // The second click passes the protocol check without an error box, and the round still has two
    // rows.
    QCOMPARE(db->count(t.tabela + "3", QStringLiteral("id_lote = -2")), 2);
}

// "Novo" and a double click open the IATF1 animal window for a new and for the chosen animal.
void TestControleIatfRodada::janelasDoAnimalDaIatf1()
{
    auto frm = abrir<TfrmControleIatf1>(-1);
    DialogScript dialogs;
    ModalScript modal;
    int operacao = -1;
    qint32 idAnimal = 0, idLote = 0, fazenda = 0;
    QObject *dono = nullptr;
    // Records what the window was given and, before returning Cancel, inserts a row keyed on the
    // operation: 0 gives id -10, number 'N10', sequence 10; 1 gives -11 and 'N11'.
    auto guardar = [&](TfrmAnimaisIatf1Cadastro *f) -> int {
        operacao = f->Operacao;
        idAnimal = f->IdAnimal;
        idLote = f->IdLote;
        fazenda = f->IdFazenda;
        dono = f->parent();
        // An animal saved meanwhile shows once the window closes.
        db->exec(QStringLiteral("INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, sequencia) "
                                "VALUES(-%1, -1, 'N%1', %1)")
                     .arg(10 + operacao));
        return int(mrCancel);
    };
    // One handler per expected opening, first for "Novo" and then for the double click.
    modal.on<TfrmAnimaisIatf1Cadastro>(guardar).on<TfrmAnimaisIatf1Cadastro>(guardar);
    // A tick before "Novo" shows the reload after the window closes clears ticks.
    marcar(frm.get(), 3);
    frm->btnNovoAnimal->click();
    QCOMPARE(operacao, 0);
    QCOMPARE(idLote, -1);
    QCOMPARE(fazenda, DemoData::Fazenda);
    QCOMPARE(dono, frm.get());
    // Five rows plus the one inserted while the window was open give six.
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("006"));
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("000"));

    // Record 2, counted from one, is 1002, whose id is -2.
    frm->tbListaAnimais->SetRecNo(2);
    Q_EMIT frm->GridAnimais->DblClick();
    QCOMPARE(operacao, 1);
    QCOMPARE(idAnimal, -2);
    // The second insert makes seven.
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("007"));
    QCOMPARE(modal.shown, QStringList({"TfrmAnimaisIatf1Cadastro", "TfrmAnimaisIatf1Cadastro"}));

    // An empty list opens nothing.
    db->exec(QStringLiteral("DELETE FROM tb_iatf1 WHERE id_lote = -1"));
    // After every round-1 row of the lot is deleted, the refresh empties the list; the double
    // click then opens nothing, so two windows are still all that were shown.
    frm->AtualizarGrade();
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("000"));
    Q_EMIT frm->GridAnimais->DblClick();
    QCOMPARE(modal.shown.size(), 2);
    QVERIFY(dialogs.shown.isEmpty());
}

void TestControleIatfRodada::localizarNoLote_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("lote");
    QTest::addColumn<bool>("abre");
    for (const QString &tipo : {QStringLiteral("IATF"), QStringLiteral("TETF")}) {
        // The search key works only for lots from a pre-lot; lot -2 is marked so in both kinds.
        QTest::addRow("%s lot from a pre-lot", qPrintable(tipo)) << tipo << -2 << true;
        QTest::addRow("%s lot typed here", qPrintable(tipo)) << tipo << -1 << false;
    }
}

void TestControleIatfRodada::localizarNoLote()
{
    QFETCH(QString, tipo);
    QFETCH(int, lote);
    QFETCH(bool, abre);
    auto frm = abrirRodada(tipo, 1, lote);
    QCOMPARE(!frm->btnLocalizarAnimal->isHidden(), abre);
    ModalScript modal;
    QStringList abertas;
    qint32 pessoa = 0;
    // One handler per kind: the IATF window exposes IdPessoa, while the TETF one is read from the
    // id_pessoa field of its DadosLote row.
    modal.on<TfrmLocalizarAnimaisIatf1>([&](TfrmLocalizarAnimaisIatf1 *f) {
        abertas << QStringLiteral("lote %1").arg(f->IdLote);
        pessoa = f->IdPessoa;
        return int(mrCancel);
    });
    modal.on<TfrmLocalizarAnimaisTetf1>([&](TfrmLocalizarAnimaisTetf1 *f) {
        abertas << QStringLiteral("lote %1").arg(f->IdLote);
        pessoa = f->DadosLote.FindField(QStringLiteral("id_pessoa")).AsInteger();
        return int(mrCancel);
    });
    // The window is activated and the grid focused so the F5 key event reaches the grid.
    frm->activateWindow();
    frm->GridAnimais->setFocus();
    QTest::keyClick(frm->GridAnimais, Qt::Key_F5);
    QCOMPARE(abertas, abre ? QStringList{QStringLiteral("lote %1").arg(lote)} : QStringList());
    if (abre)
        QCOMPARE(pessoa, 1);
}

void TestControleIatfRodada::atualizarGradeMantemMarcasELinha()
{
    QFETCH(QString, tipo);
    const TipoCaso &t = tipoCaso(tipo);
    auto frm = abrirRodada(tipo, 1, -1);
    marcar(frm.get(), 1);
    frm->tbListaAnimais->SetRecNo(4);
    const QString tabela = t.tabela + "1";
    // Args: %1 table, %2 number column, %3 pending column, %4 order column, %5 its value. 1001
    // becomes pending and 'Z' is inserted with the pending column left NULL, so the pending count
    // goes from 1 to 3 (1005, 1001, Z) and the row count from 5 to 6.
    db->exec(QStringLiteral("UPDATE %1 SET %3 = NULL WHERE id_lote = -1 AND %2 = '1001';"
                            "INSERT INTO %1(id_animal, id_lote, %2, %4) VALUES(-9, -1, 'Z', %5)")
                 .arg(tabela, t.numero, t.pendente, t.ordem, t.valorOrdem));
    frm->AtualizarGrade();
    // The refresh keeps the current record and the one tick.
    QCOMPARE(frm->tbListaAnimais->RecNo(), 4);
    QCOMPARE(frm->GridAnimais->TickedCount(), 1);
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("006"));
    QCOMPARE(frm->lbAnimaisSemRodada->text(), QStringLiteral("003"));
}

void TestControleIatfRodada::protocoloDaRodada_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("rodada");
    // Code the protocol window must receive: round N opens code N-1 in both kinds.
    QTest::addColumn<int>("codigo");
    QTest::newRow("IATF2") << "IATF" << 2 << 1;
    QTest::newRow("IATF3") << "IATF" << 3 << 2;
    QTest::newRow("IATF4") << "IATF" << 4 << 3;
    QTest::newRow("IATF5") << "IATF" << 5 << 4;
    QTest::newRow("TETF2") << "TETF" << 2 << 1;
    QTest::newRow("TETF3") << "TETF" << 3 << 2;
    QTest::newRow("TETF4") << "TETF" << 4 << 3;
}

// Each round opens the lot's protocol of its own table; the list is not read again.
void TestControleIatfRodada::protocoloDaRodada()
{
    QFETCH(QString, tipo);
    QFETCH(int, rodada);
    QFETCH(int, codigo);
    auto frm = abrirRodada(tipo, rodada, -2);
    ModalScript modal;
    QStringList abertas;
    // The IATF window reports TipoProtocolo and the TETF one IndiceTabela, both formatted the same
    // way.
    modal.on<TfrmProtocoloIatfCadastro>([&](TfrmProtocoloIatfCadastro *f) {
        abertas << QStringLiteral("%1 %2").arg(f->IdLote).arg(f->TipoProtocolo);
        return int(mrCancel);
    });
    modal.on<TfrmProtocoloTetfCadastro>([&](TfrmProtocoloTetfCadastro *f) {
        abertas << QStringLiteral("%1 %2").arg(f->IdLote).arg(f->IndiceTabela);
        return int(mrCancel);
    });
    // Every round from 2 up has the button enabled for lot -2.
    QVERIFY(frm->btnProtocoloLote->isEnabled());
    frm->btnProtocoloLote->click();
    QCOMPARE(abertas, QStringList{QStringLiteral("-2 %1").arg(codigo)});
}

// The work window opens at its first column: the tick column is in sight.
void TestControleIatfRodada::abreNaPrimeiraColuna()
{
    QFETCH(QString, tipo);
    auto frm = abrirRodada(tipo, 1, -1);
    // Waits until the window is exposed so the grid's layout and scroll position are real.
    QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    QCOMPARE(frm->GridAnimais->horizontalScrollBar()->value(), 0);
    QCOMPARE(frm->GridAnimais->columnViewportPosition(0), 0);
}

// A round number with no animal window (one past the kind's last) opens nothing, by
// "Novo" or by a double click, and says so, rather than opening the last round's window.
void TestControleIatfRodada::rodadaSemJanelaNaoAbreNenhuma_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("IATF6") << "IATF" << "Rodada de IATF inválida: 6.";
    QTest::newRow("TETF5") << "TETF" << "Rodada de TETF desconhecida: 5";
}

void TestControleIatfRodada::rodadaSemJanelaNaoAbreNenhuma()
{
    QFETCH(QString, tipo);
    QFETCH(QString, mensagem);
    const TipoCaso &t = tipoCaso(tipo);
    const bool iatf = tipo == QLatin1String("IATF");
    // The last round's tables and codes under the next number.
    const RodadaControle alem = iatf ? RodadaControle{6, "tb_iatf5", "view_lista_iatf5", "tb_protocolos_iatf5", 6, 4}
                                     : RodadaControle{5, "tb_tetf4", "view_lista_tetf4", "tb_protocolos_tetf4", 15, 3};
    // A protocol row and one animal for lot -1, so "Novo" gets past the protocol check and the
    // double click has a row to open.
    db->exec(QStringLiteral("INSERT INTO %1(id_lote) VALUES(-1);"
                            "INSERT INTO %2(id_animal, id_lote, %3) VALUES(-60, -1, '6001');")
                 .arg(QLatin1String(alem.tabelaProtocolo), QLatin1String(alem.tabela), t.numero));
    SqlDataSet lista(t.listaLotes);
    lista.SetParam(QStringLiteral("id"), -1);
    lista.Open();
    // Builds the base form directly from the kind's constant and this round, with no parent.
    TfrmControleRodada frm(iatf ? kControleRodadaIatf : kControleRodadaTetf, alem, nullptr);
    frm.IdLote = -1;
    frm.CarregarLote(lista.Fields());
    frm.show();
    QCOMPARE(frm.lbQtdAnimais->text(), QStringLiteral("001"));
    DialogScript dialogs;
    ModalScript modal;
    QTest::mouseClick(frm.btnNovoAnimal, Qt::LeftButton);
    Q_EMIT frm.GridAnimais->DblClick();
    QCOMPARE(modal.shown, QStringList());
    // The same message once per attempt, "Novo" then the double click.
    QCOMPARE(dialogs.texts(), (QStringList{mensagem, mensagem}));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
}

// "Alterar Selecionados" in IATF1 says "Sucesso" and closes; when that box goes the
// window manager leaves no window active. The work window gets the focus back on the
// button the user pressed, and Escape closes it.
void TestControleIatfRodada::focoVoltaAposAlterarSelecionados()
{
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    // The box captioned "Sucesso" drops focus when closed, as the window manager does.
    dialogs.perderFocoAoFechar(QStringLiteral("Sucesso"));
    ModalScript modal;
    QStringList visto;
    // Runs while the control form is shown modally; if it cannot be activated the handler gives up
    // with mrNone.
    modal.on<TfrmControleIatf1>([&](TfrmControleIatf1 *c) {
        if (!Teclado::Ativar(c))
            return int(mrNone);
        marcar(c, 0);
        marcar(c, 1);
        QTest::mouseClick(c->btnAlterarSelecionados, Qt::LeftButton);
        // Waits for the focus to come back, if it does.
        if (!QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }))
            visto << QStringLiteral("nenhuma janela ativa");
        visto << QStringLiteral("ativa %1, foco %2")
                     .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QString(),
                          Teclado::Foco());
        // Escape goes to whichever widget has focus; the expected result is that the window
        // closes.
        if (QApplication::focusWidget())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        visto << QStringLiteral("aberta após Esc: %1").arg(c->isVisible());
        return int(mrNone);
    });
    modal.on<TfrmAlterarSelecionadosIatf>([&](TfrmAlterarSelecionadosIatf *f) {
        if (!Teclado::Ativar(f))
            return int(mrNone);
        // Chooses technician 1 and saves it onto the two ticked animals, 1001 and 1002.
        f->cbTecnicos->SetKeyValue(1);
        f->btnGravar->click();
        return int(mrNone);
    });
    auto frm = criarControle(QStringLiteral("IATF"), 1);
    SqlDataSet lista(tipoCaso(QStringLiteral("IATF")).listaLotes);
    lista.SetParam(QStringLiteral("id"), -1);
    lista.Open();
    frm->IdLote = -1;
    frm->CarregarLote(lista.Fields());
    // Escape ends the modal form with Cancel.
    QCOMPARE(frm->ShowModal(), int(mrCancel));
    QCOMPARE(dialogs.texts(),
             (QStringList{"Confirma alterar os animais selecionados?", "Registros alterados com sucesso."}));
    QVERIFY(dialogs.focoPerdido);
    QCOMPARE(visto, (QStringList{"ativa frmControleIatf1, foco btnAlterarSelecionados", "aberta após Esc: 0"}));
    QCOMPARE(modal.shown, (QStringList{"TfrmControleIatf1", "TfrmAlterarSelecionadosIatf"}));
    // Sorted in the subquery, so the joined numbers read in a fixed order.
    QCOMPARE(db->scalar(QStringLiteral("SELECT group_concat(numero_animal, ' ') FROM "
                                       "(SELECT numero_animal FROM tb_iatf1 WHERE id_tecnico = 1 ORDER BY 1)"))
                 .toString(),
             QStringLiteral("1001 1002"));
}

// Creates the application object and runs every private slot; the .moc include is needed because
// the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestControleIatfRodada)
#include "tst_ControleIatfRodada.moc"
