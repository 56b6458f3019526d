#include "core/DataModuleCombos.h"
#include "iatf/rounds/AnimaisIatf1Cadastro.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "iatf/rounds/LocalizarAnimaisIatf1.h"
#include "iatf/rounds/ProtocoloIatfCadastro.h"
#include "platform/DbGrid.h"
#include "sync/UploadLotesIatf.h"
#include "core/Utils.h"
#include "platform/IniFile.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FakeWebService.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include <nlohmann/json.hpp>

// The demo farm: lot -1 (not from a pre-lot) holds animals 1001..1003 in IATF1;
// here 1004 and 1005 join it, 1005 without a semen batch, and lot -2 (made from a
// pre-lot) gets two animals in IATF3 and no IATF3 protocol.
class TestControleIatfRodada : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;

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
    static void marcar(TfrmControleIatfRodada *frm, int linha)
    {
        DbGrid *g = frm->GridAnimais;
        const QRect r = g->visualRect(g->model()->index(linha, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }

    static QStringList numeros(TfrmControleIatfRodada *frm)
    {
        QStringList out;
        for (int r = 0; r < frm->tbListaAnimais->RecordCount(); ++r)
            out << frm->tbListaAnimais->FieldAt(r, QStringLiteral("numero_animal")).AsString();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        db->exec(QStringLiteral(
            "UPDATE tb_iatf1 SET partida_touro = 'P-01' WHERE id_lote = -1;"
            "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, partida_touro, sequencia) VALUES"
            "(-4, -1, '0999', 'P-01', 4), (-5, -1, '1005', NULL, 5);"
            "UPDATE tb_lotes_iatf SET origem_pre_lote = 1 WHERE id = -2;"
            "INSERT INTO tb_iatf3(id_animal, id_lote, numero_animal, sequencia) VALUES(-20, -2, '3001', 1),"
            "(-21, -2, '3002', 2);"
            "INSERT INTO tb_dg1(id_animal, id_lote, numero_animal) VALUES(-1, -1, '1001');"));
        combos = std::make_unique<TdmCombos>();
    }
    void cleanup()
    {
        combos.reset();
        db.reset();
    }

    void cabecalhoEContadores();
    void marcasEOrdem();
    void excluirMarcados();
    void excluirQueFalhaNoMeio_data();
    void excluirQueFalhaNoMeio();
    void rodadaEsvaziadaVaiSemAnimais();
    void nadaMarcado_data();
    void nadaMarcado();
    void novoSemProtocolo();
    void janelasDoAnimalDaIatf1();
    void localizarNoLote_data();
    void localizarNoLote();
    void atualizarGradeMantemMarcasELinha();
    void protocoloDaRodada_data();
    void protocoloDaRodada();
    void abreNaPrimeiraColuna();
};

void TestControleIatfRodada::cabecalhoEContadores()
{
    auto frm = abrir<TfrmControleIatf1>(-1);
    QCOMPARE(frm->windowTitle(), QStringLiteral("IATF1"));
    QCOMPARE(frm->edIdLote->text(), QStringLiteral("-1"));
    QCOMPARE(frm->edNomeLote->text(), QStringLiteral("LOTE 01 - NOVILHAS"));
    QCOMPARE(frm->edNomeFazenda->text(), QStringLiteral("FAZENDA BOA VISTA"));
    QCOMPARE(frm->edNomeEstacao->text(), QStringLiteral("ESTAÇÃO 2024/2025"));
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("005"));
    QCOMPARE(frm->lbAnimaisSemIatf->text(), QStringLiteral("001"));
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("000"));
    QVERIFY(!frm->btnProtocoloLote);
    // Order of entry.
    QCOMPARE(numeros(frm.get()), QStringList({"1001", "1002", "1003", "0999", "1005"}));

    auto iatf3 = abrir<TfrmControleIatf3>(-2);
    QCOMPARE(iatf3->windowTitle(), QStringLiteral("IATF3"));
    QCOMPARE(iatf3->tbListaAnimais->objectName(), QStringLiteral("tbListaAnimaisIatf3"));
    QCOMPARE(iatf3->lbQtdAnimais->text(), QStringLiteral("002"));
    QVERIFY(!iatf3->lbAnimaisSemIatf);
    QVERIFY(iatf3->btnProtocoloLote);
}

void TestControleIatfRodada::marcasEOrdem()
{
    auto frm = abrir<TfrmControleIatf1>(-1);
    marcar(frm.get(), 0);
    marcar(frm.get(), 2);
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("002"));
    marcar(frm.get(), 2);
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("001"));
    frm->btnSelectAllAnimais->click();
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("005"));
    frm->btnClearSelectionAnimais->click();
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("000"));

    marcar(frm.get(), 1);
    // Choosing the order clears the ticks.
    frm->cbSequencia->setCurrentIndex(1);
    Q_EMIT frm->cbSequencia->activated(1);
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("000"));
    QCOMPARE(frm->GridAnimais->TickedCount(), 0);
    QCOMPARE(numeros(frm.get()), QStringList({"0999", "1001", "1002", "1003", "1005"}));
}

void TestControleIatfRodada::excluirMarcados()
{
    // The round is not queued yet: the delete must queue it.
    db->exec(QStringLiteral("DELETE FROM tb_uploads_iatf;"));
    auto frm = abrir<TfrmControleIatf1>(-1);
    marcar(frm.get(), 0);
    marcar(frm.get(), 1);
    marcar(frm.get(), 4);
    DialogScript dialogs;
    dialogs.answer(Dialogs::No);
    frm->btnExcluirAnimal->click();
    QCOMPARE(dialogs.texts(), QStringList{"Confirma excluir os animais selecionados?"});
    QCOMPARE(dialogs.last().caption, QStringLiteral("Confirme"));
    QCOMPARE(dialogs.last().defaultButton, Dialogs::No);
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = -1")), 5);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), 0);
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("003"));

    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    frm->btnExcluirAnimal->click();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(numeros(frm.get()), QStringList({"1003", "0999"}));
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("002"));
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("000"));
    QCOMPARE(frm->lbAnimaisSemIatf->text(), QStringLiteral("000"));
    // Only the round's own rows go; the round is queued once for the service.
    QCOMPARE(db->count(QStringLiteral("tb_dg1"), QStringLiteral("id_animal = -1")), 1);
    QCOMPARE(db->scalar(QStringLiteral("SELECT group_concat(nome_operacao || ':' || id_lote) FROM tb_uploads_iatf"))
                 .toString(),
             QStringLiteral("IATF1:-1"));
}

void TestControleIatfRodada::excluirQueFalhaNoMeio_data()
{
    QTest::addColumn<QString>("gatilho");
    QTest::addColumn<QStringList>("restantes");
    QTest::addColumn<int>("fila");
    QTest::newRow("second delete refused") << "BEFORE DELETE ON tb_iatf3 WHEN OLD.id_animal = -21"
                                           << QStringList{"3002"} << 1;
    QTest::newRow("queue row refused") << "BEFORE INSERT ON tb_uploads_iatf" << QStringList{"3001", "3002"} << 0;
}

// A delete that fails half-way keeps the earlier animals done, each with its queue
// row, and the list true to the table; an animal whose queue row fails stays.
void TestControleIatfRodada::excluirQueFalhaNoMeio()
{
    QFETCH(QString, gatilho);
    QFETCH(QStringList, restantes);
    QFETCH(int, fila);
    auto frm = abrir<TfrmControleIatf3>(-2);
    QVERIFY(QSqlQuery(db->db()).exec(
        QStringLiteral("CREATE TRIGGER tg_teste %1 BEGIN SELECT RAISE(ABORT, 'bloqueado'); END").arg(gatilho)));
    frm->btnSelectAllAnimais->click();
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    frm->btnExcluirAnimal->click();
    QCOMPARE(dialogs.texts().size(), 2);
    QVERIFY(dialogs.last().text.contains(QStringLiteral("bloqueado")));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(numeros(frm.get()), restantes);
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("%1").arg(restantes.size(), 3, 10, QLatin1Char('0')));
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("000"));
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = -2 AND nome_operacao = 'IATF3'")),
             fila);
}

// A round emptied by a delete is queued and sent as its lot alone, without an
// "animais" member; the answer's success takes the queue row and, with it the
// lot's last one, the lot with all its rows.
void TestControleIatfRodada::rodadaEsvaziadaVaiSemAnimais()
{
    FakeWebService servico;
    QVERIFY(servico.start());
    const QString base = QStringLiteral("/wsmorvanta/php");
    IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"), servico.url(base));
    servico.setRoute("POST", base + "/uploads/iatf/uploadIatf3.php",
                     FakeWebService::Reply::json(R"({"success":true,"message":"ok"})"));
    auto frm = abrir<TfrmControleIatf3>(-2);
    frm->btnSelectAllAnimais->click();
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    frm->btnExcluirAnimal->click();
    QCOMPARE(frm->tbListaAnimais->RecordCount(), 0);
    const qint32 idFila =
        db->scalar(QStringLiteral("SELECT id FROM tb_uploads_iatf WHERE id_lote = -2 AND nome_operacao = 'IATF3'")).toInt();
    QVERIFY(idFila > 0);
    frm.reset();

    TUploadLotesIatf envio;
    envio.Token = QStringLiteral("tok");
    envio.Registros = {idFila};
    envio.Executar();
    QCOMPARE(servico.requests.size(), 1);
    const auto documento = nlohmann::ordered_json::parse(servico.last().files.at(0).content.toStdString());
    QVERIFY(documento.at("lote").at("operacao") == "iatf3");
    QVERIFY(documento.at("lote").at("id") == -2);
    QVERIFY(!documento.at("lote").contains("animais"));
    QCOMPARE(db->count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id = -2")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_protocolos_iatf1"), QStringLiteral("id_lote = -2")), 0);
}

void TestControleIatfRodada::nadaMarcado_data()
{
    QTest::addColumn<QString>("botao");
    QTest::newRow("delete") << "btnExcluirAnimal";
    QTest::newRow("bulk change") << "btnAlterarSelecionados";
    QTest::newRow("protocol of the ticked") << "btnAlterarProtocoloSelecionados";
}

void TestControleIatfRodada::nadaMarcado()
{
    QFETCH(QString, botao);
    auto frm = abrir<TfrmControleIatf1>(-1);
    DialogScript dialogs;
    ModalScript modal;
    const QMap<QString, std::function<void()>> handlers{
        {"btnExcluirAnimal", [&] { frm->btnExcluirAnimalClick(); }},
        {"btnAlterarSelecionados", [&] { frm->btnAlterarSelecionadosClick(); }},
        {"btnAlterarProtocoloSelecionados", [&] { frm->btnAlterarProtocoloSelecionadosClick(); }}};
    handlers[botao]();
    QCOMPARE(dialogs.texts(), QStringList{"Nenhum registro foi selecionado."});
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
    QVERIFY(modal.shown.isEmpty());
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = -1")), 5);
}

void TestControleIatfRodada::novoSemProtocolo()
{
    auto frm = abrir<TfrmControleIatf3>(-2);
    DialogScript dialogs;
    ModalScript modal;
    frm->btnNovoAnimalClick();
    QCOMPARE(dialogs.texts(), QStringList{"O lote ainda não possui protocolo."});
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QVERIFY(modal.shown.isEmpty());
    QVERIFY(!frm->PossuiProtocolo());
    db->exec(QStringLiteral("INSERT INTO tb_protocolos_iatf3(id_lote) VALUES(-2)"));
    QVERIFY(frm->PossuiProtocolo());
    dialogs.clear();
    frm->btnNovoAnimalClick();
    QVERIFY(dialogs.shown.isEmpty());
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
    modal.on<TfrmAnimaisIatf1Cadastro>(guardar).on<TfrmAnimaisIatf1Cadastro>(guardar);
    marcar(frm.get(), 3);
    frm->btnNovoAnimal->click();
    QCOMPARE(operacao, 0);
    QCOMPARE(idLote, -1);
    QCOMPARE(fazenda, DemoData::Fazenda);
    QCOMPARE(dono, frm.get());
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("006"));
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("000"));

    frm->tbListaAnimais->SetRecNo(2);
    Q_EMIT frm->GridAnimais->DblClick();
    QCOMPARE(operacao, 1);
    QCOMPARE(idAnimal, -2);
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("007"));
    QCOMPARE(modal.shown, QStringList({"TfrmAnimaisIatf1Cadastro", "TfrmAnimaisIatf1Cadastro"}));

    // An empty list opens nothing.
    db->exec(QStringLiteral("DELETE FROM tb_iatf1 WHERE id_lote = -1"));
    frm->AtualizarGrade();
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("000"));
    Q_EMIT frm->GridAnimais->DblClick();
    QCOMPARE(modal.shown.size(), 2);
    QVERIFY(dialogs.shown.isEmpty());
}

void TestControleIatfRodada::localizarNoLote_data()
{
    QTest::addColumn<int>("lote");
    QTest::addColumn<bool>("abre");
    QTest::newRow("lot from a pre-lot") << -2 << true;
    QTest::newRow("lot typed here") << -1 << false;
}

void TestControleIatfRodada::localizarNoLote()
{
    QFETCH(int, lote);
    QFETCH(bool, abre);
    auto frm = abrir<TfrmControleIatf1>(lote);
    QCOMPARE(!frm->btnLocalizarAnimal->isHidden(), abre);
    ModalScript modal;
    qint32 pessoa = 0;
    modal.on<TfrmLocalizarAnimaisIatf1>([&](TfrmLocalizarAnimaisIatf1 *f) {
        pessoa = f->IdPessoa;
        return int(mrCancel);
    });
    frm->activateWindow();
    frm->GridAnimais->setFocus();
    QTest::keyClick(frm->GridAnimais, Qt::Key_F5);
    QCOMPARE(modal.shown, abre ? QStringList{"TfrmLocalizarAnimaisIatf1"} : QStringList());
    if (abre)
        QCOMPARE(pessoa, 1);
}

void TestControleIatfRodada::atualizarGradeMantemMarcasELinha()
{
    auto frm = abrir<TfrmControleIatf1>(-1);
    marcar(frm.get(), 1);
    frm->tbListaAnimais->SetRecNo(4);
    db->exec(QStringLiteral("UPDATE tb_iatf1 SET partida_touro = NULL WHERE id_animal = -1;"
                            "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, sequencia) VALUES(-9, -1, 'Z', 6)"));
    frm->AtualizarGrade();
    QCOMPARE(frm->tbListaAnimais->RecNo(), 4);
    QCOMPARE(frm->GridAnimais->TickedCount(), 1);
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("006"));
    QCOMPARE(frm->lbAnimaisSemIatf->text(), QStringLiteral("003"));
}

void TestControleIatfRodada::protocoloDaRodada_data()
{
    QTest::addColumn<int>("rodada");
    QTest::addColumn<int>("codigo");
    QTest::newRow("IATF2") << 2 << 1;
    QTest::newRow("IATF3") << 3 << 2;
    QTest::newRow("IATF4") << 4 << 3;
    QTest::newRow("IATF5") << 5 << 4;
}

// Each round opens the lot's protocol of its own table; the list is not read again.
void TestControleIatfRodada::protocoloDaRodada()
{
    QFETCH(int, rodada);
    QFETCH(int, codigo);
    std::unique_ptr<TfrmControleIatfRodada> frm;
    switch (rodada) {
    case 2: frm = abrir<TfrmControleIatf2>(-2); break;
    case 3: frm = abrir<TfrmControleIatf3>(-2); break;
    case 4: frm = abrir<TfrmControleIatf4>(-2); break;
    default: frm = abrir<TfrmControleIatf5>(-2); break;
    }
    ModalScript modal;
    int tipo = -1;
    qint32 lote = 0;
    modal.on<TfrmProtocoloIatfCadastro>([&](TfrmProtocoloIatfCadastro *f) {
        tipo = f->TipoProtocolo;
        lote = f->IdLote;
        return int(mrCancel);
    });
    QVERIFY(frm->btnProtocoloLote->isEnabled());
    frm->btnProtocoloLote->click();
    QCOMPARE(modal.shown, QStringList{"TfrmProtocoloIatfCadastro"});
    QCOMPARE(tipo, codigo);
    QCOMPARE(lote, -2);
}

// The work window opens at its first column: the tick column is in sight.
void TestControleIatfRodada::abreNaPrimeiraColuna()
{
    auto frm = abrir<TfrmControleIatf1>(-1);
    QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    QCOMPARE(frm->GridAnimais->horizontalScrollBar()->value(), 0);
    QCOMPARE(frm->GridAnimais->columnViewportPosition(0), 0);
}

QTEST_MAIN(TestControleIatfRodada)
#include "tst_ControleIatfRodada.moc"
