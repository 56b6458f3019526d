/*
 * Tests the full system load window against a fake web service that is started once and whose
 * routes and request log are reset for each test. Each test also gets a fresh database and a
 * settings file pointing the program at that service. Tests set credentials on a TfrmCargaSistema,
 * call btnCargaSistemaClick, and answer its questions and modal windows through DialogScript,
 * Dialogs hooks and ModalScript. They then check the messages shown, the requests the service
 * received, the progress window and the rows written. mostra and salvo turn a lot's protocol, as
 * shown on screen and as saved, into lines that can be compared side by side.
 */
#include "app/Main.h"
#include "core/DataModuleCombos.h"
#include "core/HttpClient.h"
#include "core/Utils.h"
#include "iatf/lots/ControleIatf.h"
#include "iatf/lots/LotesIatfCadastro.h"
#include "lots/ProtocoloLote.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/IniFile.h"
#include "platform/RadioGroup.h"
#include "platform/SqlDataSet.h"
#include "platform/TextEdits.h"
#include "support/DialogScript.h"
#include "support/FakeWebService.h"
#include "support/FixturesCarga.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "sync/CargaSistema.h"
#include "sync/CargaTabelas.h"
#include "sync/ProgressCargaSistema.h"
#include "sync/RitmoProgresso.h"
#include "platform/Exceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// Every route and the settings' service URL carry this prefix, so a path here matches the path the
// program requests.
const QString kBase = FixturesCarga::Base;
// The sign-in endpoint, counted in fullLoadOnAFreshDatabase to prove the load signs in once.
const QString kAuth = kBase + QStringLiteral("/seguranca/authenticate.php");
} // namespace

class tst_CargaSistema : public QObject
{
    Q_OBJECT

    FakeWebService m_service;
    // Built in init and destroyed in cleanup, so each test starts from an empty database while
    // m_service keeps running across tests.
    std::unique_ptr<FreshDatabase> m_db;

    // The window is returned unshown: tests call its click handler directly and then read
    // ModalResult or the login box from it.
    std::unique_ptr<TfrmCargaSistema> janela(const QString &login, const QString &senha)
    {
        auto frm = std::make_unique<TfrmCargaSistema>();
        frm->edLogin->setText(login);
        frm->edSenha->setText(senha);
        return frm;
    }

    // What each page of the protocol shows, in page order: every box as the user reads it
    // (a product box with no product shows "Não Informado"), then the radio chosen.
    static QStringList mostra(TPaginasProtocolo *p)
    {
        // Joins the boxes with single spaces, so an empty box still leaves its space. For example,
        // an empty page 2 reads "Luteolíse 2: " + the blank date mask + " Não Informado" + " " +
        // an empty dose.
        auto pagina = [p](int i, const QStringList &caixas) {
            return p->tabText(i) + QStringLiteral(": ") + caixas.join(QLatin1Char(' '));
        };
        auto data = [](DateEdit *ed) { return ed->displayText(); };
        // currentIndex -1 means no product is selected, and the user then sees the placeholder
        // text instead of an item.
        auto produto = [](DbLookupCombo *cb) { return cb->currentIndex() >= 0 ? cb->currentText() : cb->placeholderText(); };
        auto dose = [](CurrencyEdit *ed) { return ed->text(); };
        // An empty string when no radio button is chosen, so the page still gets its separating
        // space.
        auto escolha = [](RadioGroup *rg) { return rg->ItemIndex() >= 0 ? rg->button(rg->ItemIndex())->text() : QString(); };
        return {pagina(0, {data(p->edDataInicio), produto(p->cbProdutosImplante), produto(p->cbProdutosEstrogenio),
                           dose(p->edDoseEstrogenio)}),
                pagina(1, {data(p->edDataLuteolise1), produto(p->cbProdutosLuteolise1), dose(p->edDoseLuteolise1)}),
                pagina(2, {data(p->edDataLuteolise2), produto(p->cbProdutosLuteolise2), dose(p->edDoseLuteolise2)}),
                pagina(3, {data(p->edDataFolicular1), produto(p->cbProdutosFolicular1), dose(p->edDoseFolicular1),
                           escolha(p->rgEstimuloFolicularFinal)}),
                pagina(4, {data(p->edDataFolicular2), produto(p->cbProdutosFolicular2), dose(p->edDoseFolicular2)}),
                pagina(5, {data(p->edDataOvulatorio), produto(p->cbProdutosOvulatorio), dose(p->edDoseOvulatorio)}),
                pagina(6, {escolha(p->rgUsoImplante), data(p->edDataRetiradaImplante)})};
    }

    // The lot's saved protocol in the order of mostra: each product by its id and the
    // name the product list gives that id.
    QStringList salvo() const
    {
        // Without COALESCE, one NULL column would turn the whole || concatenation into NULL in
        // SQL. With it, an unset value reads as the word null.
        auto v = [](const char *coluna) { return QStringLiteral("COALESCE(%1, 'null')").arg(QLatin1String(coluna)); };
        // Writes the product id followed by the name looked up for that id. A missing id gives
        // "null null", which is why an empty stage reads as four nulls: date, id, name and dose.
        auto produto = [&](const char *coluna) {
            return QStringLiteral("%1 || ' ' || COALESCE((SELECT nome_produto FROM tb_produtos_protocolo WHERE id = %2), 'null')")
                .arg(v(coluna), QLatin1String(coluna));
        };
        // Builds one stage line as title, date, product id and name, and dose, matching the boxes
        // mostra reads for the same page.
        auto etapa = [&](const char *titulo, const char *data, const char *id, const char *dose) {
            return QStringLiteral("'%1: ' || %2 || ' ' || %3 || ' ' || %4")
                .arg(QString::fromUtf8(titulo), v(data), produto(id), v(dose));
        };
        // One SQL expression per protocol page, in mostra's order. The first follicular stage also
        // appends estimulo_folicular_final, which reads "ECG" or "N" in the expected rows.
        const QStringList colunas{
            QStringLiteral("'Início: ' || %1 || ' ' || %2 || ' ' || %3 || ' ' || %4")
                .arg(v("data_inicio_protocolo"), produto("id_implante"), produto("id_estrogeno"), v("dose_estrogeno")),
            etapa("Luteolíse 1", "data_luteolise1", "id_produto_luteolise1", "dose_luteolise1"),
            etapa("Luteolíse 2", "data_luteolise2", "id_produto_luteolise2", "dose_luteolise2"),
            etapa("Estímulo Folicular 1", "data_estimulo_folicular1", "id_produto_estimulo_folicular1",
                  "dose_estimulo_folicular1") + QStringLiteral(" || ' ' || ") + v("estimulo_folicular_final"),
            etapa("Estímulo Folicular 2", "data_estimulo_folicular2", "id_produto_estimulo_folicular2",
                  "dose_estimulo_folicular2"),
            etapa("Estímulo Ovulatório", "data_estimulo_ovulatorio", "id_produto_estimulo_ovulatorio",
                  "dose_estimulo_ovulatorio"),
            QStringLiteral("'Uso do Implante: ' || %1 || ' ' || %2").arg(v("uso_implante"), v("data_retirada_implante"))};
        // Each expression is run on its own, one line per page.
        QStringList out;
        for (const QString &c : colunas)
            out << m_db->scalar(QStringLiteral("SELECT %1 FROM tb_protocolos_iatf1").arg(c)).toString();
        return out;
    }

    // Sign-in is a POST, so a count of zero GETs means no reference list was ever asked for.
    int totalGets() const
    {
        int n = 0;
        for (const auto &r : m_service.requests)
            n += r.method == "GET" ? 1 : 0;
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The service keeps one port for the whole run, and init points the settings at it again
        // for every test.
        QVERIFY(m_service.start());
        Http::SetDefaultTimeoutMs(10000);
    }

    void init()
    {
        m_db = std::make_unique<FreshDatabase>();
        // The program reads its service address from this setting, so every request it makes
        // reaches the fake service's routes under kBase.
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                                m_service.url() + kBase);
        // Dropping all routes undoes any route a previous test replaced, such as the failing tenth
        // list or the edited standard protocol.
        m_service.clearRoutes();
        m_service.requests.clear();
        // Reinstalls the sign-in and the 23 list answers after the routes and the request log have
        // been emptied, so counts only see this test's requests.
        FixturesCarga::Instalar(m_service);
    }
    void cleanup()
    {
        // Restores the 40 ms progress interval even when a test that changed it stopped at a
        // failed check before resetting it.
        TRitmoProgresso::DefinirIntervaloMs(40);
        m_db.reset();
    }

    void mainWindowActionOpensTheWindow()
    {
        // The script answers the load window with Cancel and records, while the window is shown,
        // whether the global frmCargaSistema points at it and whether the login box is empty.
        ModalScript modal;
        bool registrada = false;
        modal.on<TfrmCargaSistema>([&](TfrmCargaSistema *f) {
            registrada = frmCargaSistema == f && f->edLogin->text().isEmpty();
            return int(mrCancel);
        });
        TfrmMain w;
        QVERIFY(w.actOpenCargaSistema->isEnabled());
        // The button runs actOpenCargaSistema, which shows the load window modally through the
        // hook.
        w.btnCargaSistema->click();
        QCOMPARE(modal.shown, QStringList{QStringLiteral("TfrmCargaSistema")});
        QVERIFY(registrada);
        // Once the modal window closes, the global pointer to it must be cleared again.
        QVERIFY(!frmCargaSistema);
    }

    void noAtTheQuestionSendsNothing()
    {
        // Answers No to the only question, so the load must stop before signing in.
        DialogScript dialogs;
        dialogs.answer(Dialogs::No);
        auto frm = janela(FixturesCarga::Login, FixturesCarga::Senha);
        frm->btnCargaSistemaClick();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Confirma iniciar a rotina da carga total?")});
        // The confirmation question defaults to No, so pressing Enter does not start the load.
        QCOMPARE(dialogs.last().defaultButton, Dialogs::No);
        QVERIFY(m_service.requests.isEmpty());
    }

    void signInFailureTouchesNothing_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem");
        // A login of spaces with an empty password counts as missing. Each missing field adds its
        // own "* ..." line after the blank line of the message.
        QTest::newRow("empty") << "  " << "" << "Erro na autenticação do usuário.\r\r* É necessário informar o usuário.\r"
                                                "* É necessário informar a senha.\r";
        // A wrong password gets the service's rejection text after the same heading.
        QTest::newRow("401") << "demo" << "errada" << "Erro na autenticação do usuário.\r\rUsuário ou senha inválidos.";
    }
    void signInFailureTouchesNothing()
    {
        QFETCH(QString, login);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        // The window is not shown; btnCargaSistemaClick runs the whole routine in place.
        auto frm = janela(login, senha);
        frm->btnCargaSistemaClick();
        QCOMPARE(dialogs.last().text, mensagem);
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        // A failed sign-in must fetch no list, open no progress window and write no farm.
        QCOMPARE(totalGets(), 0);
        QVERIFY(!frmProgressCargaSistema);
        // The login is left exactly as typed, including the spaces of the "empty" row.
        QCOMPARE(frm->edLogin->text(), login);
        QCOMPARE(m_db->count(QStringLiteral("tb_fazendas")), 0);
    }

    // A new install: the full load fills every table, then the control centre offers the farms.
    void fullLoadOnAFreshDatabase()
    {
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        QStringList legendas;
        int passos = 0;
        // Each request the service receives records the progress caption and bar at that moment.
        // Only requests made while the progress window is open add a caption.
        QObject::connect(&m_service, &FakeWebService::requestReceived, this, [&](const QByteArray &, const QString &) {
            if (frmProgressCargaSistema) {
                legendas << frmProgressCargaSistema->lbOperation->text();
                passos = frmProgressCargaSistema->pbOperation->value();
            }
        });
        // Spaces around the credentials must not stop the sign-in or the load from succeeding.
        auto frm = janela(QStringLiteral(" demo "), QStringLiteral("demo123 "));
        frm->btnCargaSistemaClick();
        // The lambda captures locals by reference, so it is disconnected before they go out of
        // scope.
        QObject::disconnect(&m_service, &FakeWebService::requestReceived, this, nullptr);

        QCOMPARE(dialogs.last().text, QStringLiteral("Carga efetuada com sucesso."));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Sucesso"));
        QCOMPARE(frm->ModalResult(), int(mrOk));
        QVERIFY(!frmProgressCargaSistema);
        // Twenty-three captions with one sign-in POST means only the list requests find the
        // progress window open: the first is "Estações de Monta" and the last "Inventarios -
        // Categoria Animais".
        QCOMPARE(legendas.size(), 23);
        QCOMPARE(legendas.first(), QStringLiteral("Estações de Monta"));
        QCOMPARE(legendas.last(), QStringLiteral("Inventarios - Categoria Animais"));
        QCOMPARE(passos, 22); // the last request comes after 22 tables were written
        // One sign-in, its token on every list; a fresh table asks from codigo_gen 0.
        QCOMPARE(m_service.count("POST", kAuth), 1);
        for (const auto &r : m_service.requests)
            if (r.method == "GET")
                QCOMPARE(r.header("x-access-token"), FixturesCarga::Token);
        for (const auto &r : m_service.requests)
            if (r.path.endsWith(QLatin1String("cargaDoadoras.php")))
                QCOMPARE(r.query.queryItemValue(QStringLiteral("codigo_gen")), QStringLiteral("0"));
        // Each table holds as many rows as its fixture's JSON array has elements.
        for (const auto &t : FixturesCarga::Tabelas())
            QCOMPARE(m_db->count(t.tabela), int(QJsonDocument::fromJson(t.dados).array().size()));

        // A lot of a loaded farm: the control centre names the farm as loaded.
        m_db->exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, id_fazenda, id_estacao_monta) VALUES(500, 10, 1);"));
        // The combos module exists before the control centre is built, and it is read through
        // dmCombos below.
        TdmCombos combos;
        TfrmControleIatf controle;
        controle.show();
        QCOMPARE(controle.cbFazendas->count() > 0, true);
        QVERIFY(controle.cbFazendas->findText(QStringLiteral("Fazenda Santa Fe")) >= 0);
        // The farm combo's table, read row by row, must list exactly these two farm names in this
        // order.
        dmCombos->tbComboFazendas->Open();
        QStringList fazendas;
        for (int row = 0; row < dmCombos->tbComboFazendas->RecordCount(); ++row)
            fazendas << dmCombos->tbComboFazendas->FieldAt(row, QStringLiteral("nome_fazenda")).AsString();
        QCOMPARE(fazendas, (QStringList{QStringLiteral("Fazenda Boa Vista"), QStringLiteral("Fazenda Santa Fe")}));
    }

    // Each standard protocol of the load, applied to a new lot from the IATF control centre
    // ("Atualizar p/ o lote", then "Gravar"), counts back from the insemination date
    // (20/03/2025), leaves nothing the lot window refuses, and saves what its boxes show:
    // each product box shows the product saved, also one the service names for a stage
    // it is not flagged for (its stage's list leaves it out).
    void standardProtocolsOfTheLoadApplyToALot_data()
    {
        QTest::addColumn<QString>("protocolo"); // typed in the list
        QTest::addColumn<int>("luteolise1");    // the product "Protocolo 9 dias" names for it (62 as loaded)
        // Each page of the protocol as the user sees it: date, product(s), dose (and the final stimulus).
        QTest::addColumn<QStringList>("mostrado");
        // The row saved, in the same order: date, product id and name, dose.
        QTest::addColumn<QStringList>("gravado");
        // The dates count back from 20/03. The start is 11 days before it (09/03), luteolysis 4
        // days before (16/03), and the follicular and ovulatory stimuli 2 days before (18/03).
        // Doses show as "2,00" on screen and are saved as 2.0.
        QTest::newRow("9 dias") << "Protocolo 9" << 62
                                << QStringList{"Início: 09/03/2025 Implante P4 Benzoato 2,00",
                                               "Luteolíse 1: 16/03/2025 Cloprostenol 0,53",
                                               "Luteolíse 2:   /  /     Não Informado ",
                                               "Estímulo Folicular 1: 18/03/2025 eCG 300 UI 1,50 ECG",
                                               "Estímulo Folicular 2:   /  /     Não Informado ",
                                               "Estímulo Ovulatório: 18/03/2025 Cipionato de Estradiol 1,00",
                                               "Uso do Implante: 1 18/03/2025"}
                                << QStringList{"Início: 2025-03-09 60 Implante P4 61 Benzoato 2.0",
                                               "Luteolíse 1: 2025-03-16 62 Cloprostenol 0.53",
                                               "Luteolíse 2: null null null null",
                                               "Estímulo Folicular 1: 2025-03-18 63 eCG 300 UI 1.5 ECG",
                                               "Estímulo Folicular 2: null null null null",
                                               "Estímulo Ovulatório: 2025-03-18 64 Cipionato de Estradiol 1.0",
                                               "Uso do Implante: 1 2025-03-18"};
        // This protocol names no estrogen, no follicular stimulus and no ovulatory dose. Those
        // boxes show the placeholder or stay empty, the final-stimulus radio shows "Nenhum" and is
        // saved as "N", and the missing values are saved as null. Its dates fall 10, 3 and 1 days
        // before the insemination.
        QTest::newRow("7 dias") << "Protocolo 7" << 62
                                << QStringList{"Início: 10/03/2025 Implante P4 Não Informado ",
                                               "Luteolíse 1: 17/03/2025 Cloprostenol 2,00",
                                               "Luteolíse 2:   /  /     Não Informado ",
                                               "Estímulo Folicular 1:   /  /     Não Informado  Nenhum",
                                               "Estímulo Folicular 2:   /  /     Não Informado ",
                                               "Estímulo Ovulatório: 19/03/2025 Cipionato de Estradiol ",
                                               "Uso do Implante: 1 17/03/2025"}
                                << QStringList{"Início: 2025-03-10 60 Implante P4 null null null",
                                               "Luteolíse 1: 2025-03-17 62 Cloprostenol 2.0",
                                               "Luteolíse 2: null null null null",
                                               "Estímulo Folicular 1: null null null null N",
                                               "Estímulo Folicular 2: null null null null",
                                               "Estímulo Ovulatório: 2025-03-19 64 Cipionato de Estradiol null",
                                               "Uso do Implante: 1 2025-03-17"};
        // eCG (63) is flagged for the follicular stage only.
        QTest::newRow("luteólise de outra etapa") << "Protocolo 9" << 63
                                << QStringList{"Início: 09/03/2025 Implante P4 Benzoato 2,00",
                                               "Luteolíse 1: 16/03/2025 eCG 300 UI 0,53",
                                               "Luteolíse 2:   /  /     Não Informado ",
                                               "Estímulo Folicular 1: 18/03/2025 eCG 300 UI 1,50 ECG",
                                               "Estímulo Folicular 2:   /  /     Não Informado ",
                                               "Estímulo Ovulatório: 18/03/2025 Cipionato de Estradiol 1,00",
                                               "Uso do Implante: 1 18/03/2025"}
                                << QStringList{"Início: 2025-03-09 60 Implante P4 61 Benzoato 2.0",
                                               "Luteolíse 1: 2025-03-16 63 eCG 300 UI 0.53",
                                               "Luteolíse 2: null null null null",
                                               "Estímulo Folicular 1: 2025-03-18 63 eCG 300 UI 1.5 ECG",
                                               "Estímulo Folicular 2: null null null null",
                                               "Estímulo Ovulatório: 2025-03-18 64 Cipionato de Estradiol 1.0",
                                               "Uso do Implante: 1 2025-03-18"};
    }
    void standardProtocolsOfTheLoadApplyToALot()
    {
        QFETCH(QString, protocolo);
        QFETCH(int, luteolise1);
        QFETCH(QStringList, mostrado);
        QFETCH(QStringList, gravado);
        // Only the row that changes the luteolysis product rewrites the standard-protocol list;
        // with 62 the loaded list stays as init installed it.
        for (const FixturesCarga::Tabela &t : FixturesCarga::Tabelas()) {
            if (t.tabela != QLatin1String("tb_protocolos_padrao") || luteolise1 == 62)
                continue;
            // The first protocol of the list is "Protocolo 9 dias".
            QByteArray dados = t.dados;
            // indexOf finds the first occurrence, so only the first protocol in the list,
            // "Protocolo 9 dias", gets the new product.
            const QByteArray loaded = "\"id_produto_luteolise1\":62";
            dados.replace(dados.indexOf(loaded), loaded.size(), "\"id_produto_luteolise1\":" + QByteArray::number(luteolise1));
            // Replaces the route init installed, for this test only; init installs the defaults
            // again before the next test.
            m_service.setRoute("GET", kBase + t.caminho, FakeWebService::Reply::json(FixturesCarga::Resposta(dados)));
        }
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        // The load window is a temporary: it runs the whole load and is destroyed at the end of
        // the statement.
        janela(FixturesCarga::Login, FixturesCarga::Senha)->btnCargaSistemaClick();
        QCOMPARE(dialogs.texts(), (QStringList{QStringLiteral("Confirma iniciar a rotina da carga total?"),
                                               QStringLiteral("Carga efetuada com sucesso.")}));
        // Leaves the recorded load messages behind, so the checks below see only what the lot
        // window asks.
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);

        QStringList paginas;
        ModalScript modal;
        // Fills in the lot fields with the values the test needs: farm 10, breeding station 1,
        // breed 1, calving category 1, and insemination on 20/03/2025 at 08:00.
        modal.on<TfrmLotesIatfCadastro>([&](TfrmLotesIatfCadastro *f) {
            f->cbFazendas->SetKeyValue(qint64(10));
            f->cbEstacoesMonta->SetKeyValue(qint64(1));
            QTest::keyClicks(f->edNomeLote, QStringLiteral("Lote do protocolo"));
            QTest::keyClicks(f->edQtdAnimais, QStringLiteral("25"));
            f->cbRacas->SetKeyValue(qint64(1));
            f->cbCategoriasParto->SetKeyValue(qint64(1));
            f->edDataInseminacao->SetDate(TDateTime::EncodeDate(2025, 3, 20));
            f->edHoraInseminacao->SetTime(TDateTime::EncodeTime(8, 0, 0));
            // The protocol name is typed as keys into the focused combo, as a user picks it from
            // the list.
            f->cbProtocolosPadrao->setFocus();
            QTest::keyClicks(f->cbProtocolosPadrao, protocolo);
            // Asks "Confirma atualizar o protocolo do lote?", answered Yes, and fills every
            // protocol page from the chosen standard protocol.
            f->btnAtualizarProtocolo->click();
            // What no standard protocol says: the implant's use.
            f->pcProtocolo->rgUsoImplante->setItemIndex(1);
            // The pages are read before Gravar, while the window still shows what the user would
            // see.
            paginas = mostra(f->pcProtocolo);
            f->btnGravar->click();
            // Returns the result Gravar set, as the real modal window would return it to the
            // control centre.
            return f->ModalResult();
        });
        TdmCombos combos;
        TfrmControleIatf controle;
        controle.show();
        // The new lot button shows the lot window through the modal hook, where the script above
        // fills it.
        controle.btnNovoLoteIatf->click();

        QCOMPARE(modal.shown, QStringList{QStringLiteral("TfrmLotesIatfCadastro")});
        // The update question is the only message, so saving raised no refusal from the lot
        // window.
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Confirma atualizar o protocolo do lote?")});
        QCOMPARE(paginas, mostrado);
        QCOMPARE(m_db->count(QStringLiteral("tb_protocolos_iatf1")), 1);
        // The insemination date is saved in ISO form, the same date the stages counted back from.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT data_inseminacao FROM tb_protocolos_iatf1")).toString(),
                 QStringLiteral("2025-03-20"));
        QCOMPARE(salvo(), gravado);
    }

    // The tenth list fails: nine tables loaded, the tenth and later untouched, and a second run works.
    void failureStopsTheRunAndLeavesLaterTables()
    {
        // Every table first gets old rows, so later checks can tell which tables the load rewrote.
        const auto &tabelas = FixturesCarga::Tabelas();
        for (const auto &t : tabelas)
            m_db->exec(t.antigas);
        QStringList antes;
        // Takes a snapshot from index 9, the tenth list, to the last table.
        for (int i = 9; i < tabelas.size(); ++i)
            antes << FixturesCarga::Linhas(tabelas[i].tabela);
        // The tenth list answers with status 500, which stops the load there.
        m_service.setRoute("GET", kBase + tabelas[9].caminho, FakeWebService::Reply::json(QByteArray("{}"), 500));

        QString legendaNoErro, linhasNoErro;
        // Answers Yes to the question and records the caption and text of an error shown while the
        // progress window is still open. This shows the failure is reported during the tenth
        // table, "Categorias de Parto".
        Dialogs::setHook([&](const Dialogs::Message &m) {
            if (m.icon == Dialogs::Icon::Question)
                return Dialogs::Yes;
            if (m.icon == Dialogs::Icon::Error && frmProgressCargaSistema) {
                legendaNoErro = frmProgressCargaSistema->lbOperation->text();
                linhasNoErro = m.text;
            }
            return Dialogs::Ok;
        });
        auto frm = janela(FixturesCarga::Login, FixturesCarga::Senha);
        frm->btnCargaSistemaClick();
        // Clears this hook so the DialogScript below answers the second run instead.
        Dialogs::setHook({});

        QCOMPARE(linhasNoErro, QStringLiteral("Erro na carga do sistema.\r\rErro na requisição: Status Code = 500"));
        QCOMPARE(legendaNoErro, QStringLiteral("Categorias de Parto"));
        QVERIFY(!frmProgressCargaSistema);
        // The window stays open with mrNone after the failure, which lets the same window run the
        // load again below.
        QCOMPARE(frm->ModalResult(), int(mrNone));
        // The first nine tables keep the rows written before the failure and are not restored to
        // their old rows.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(FixturesCarga::Linhas(tabelas[i].tabela), tabelas[i].esperadas);
        QStringList depois;
        for (int i = 9; i < tabelas.size(); ++i)
            depois << FixturesCarga::Linhas(tabelas[i].tabela);
        // The failing table and every later one still hold exactly their old rows.
        QCOMPARE(depois, antes);

        // Puts back the normal tenth list so the second run can finish.
        FixturesCarga::Instalar(m_service);
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        // The second run on the same window replaces every table's rows, including the nine
        // already loaded.
        frm->btnCargaSistemaClick();
        QCOMPARE(dialogs.last().text, QStringLiteral("Carga efetuada com sucesso."));
        for (const auto &t : tabelas)
            QCOMPARE(FixturesCarga::Linhas(t.tabela), t.esperadas);
    }

    // The rows written show as "row/count" while the table loads, drawn at the pace of
    // the progress: after every row when its interval is nil, only at the end when it
    // is long. A trigger stops the fourth row, so the window shows what was drawn last.
    void progressShowsRowsOfTheTable_data()
    {
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<int>("posicao");
        // With a zero interval every written row is drawn, so the trigger on the fourth row leaves
        // "3/5" and position 3.
        QTest::newRow("every row") << 0 << "3/5" << 3;
        // With an hour-long interval no row is drawn before the failure, so the caption stays
        // "..." and the bar stays at 0.
        QTest::newRow("long interval") << 3600000 << "..." << 0;
    }
    void progressShowsRowsOfTheTable()
    {
        QFETCH(int, intervalo);
        QFETCH(QString, legenda);
        QFETCH(int, posicao);
        TRitmoProgresso::DefinirIntervaloMs(intervalo);
        // The local window is made the global progress window so the load draws on it. 23 is the
        // number of tables in a full load.
        TfrmProgressCargaSistema progresso;
        frmProgressCargaSistema = &progresso;
        progresso.SetOperationMax(23);
        // Index 11 is the breeds list, which writes tb_racas. It is answered here with five rows,
        // ids 1 to 5.
        const auto &t = FixturesCarga::Tabelas().at(11); // breeds
        m_service.setRoute("GET", kBase + t.caminho,
                           FakeWebService::Reply::json(FixturesCarga::Resposta(
                               R"([{"id":1,"nome":"A"},{"id":2,"nome":"B"},{"id":3,"nome":"C"},{"id":4,"nome":"D"},)"
                               R"({"id":5,"nome":"E"}])")));
        // The temporary trigger aborts the insert of id 4, so three rows are written before the
        // load throws.
        QSqlQuery gatilho(m_db->db());
        QVERIFY(gatilho.exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON tb_racas WHEN NEW.id = 4 "
                                            "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END;")));
        TCargaRacas carga;
        // Init sets the table caption and resets the row caption to "..." before any row is read.
        carga.Init();
        QCOMPARE(progresso.lbOperation->text(), QStringLiteral("Raças"));
        QCOMPARE(progresso.lbSubOperation->text(), QStringLiteral("..."));
        // No sign-in runs in this test, so the token the list request needs is set directly.
        carga.Token = QString::fromLatin1(FixturesCarga::Token);
        // The trigger's abort surfaces as an Exception from Executar.
        QVERIFY_THROWS_EXCEPTION(Exception, carga.Executar());
        QCOMPARE(progresso.lbSubOperation->text(), legenda);
        QCOMPARE(progresso.pbSubOperation->value(), posicao);
        // The table never finished, so the overall bar has not moved.
        QCOMPARE(progresso.pbOperation->value(), 0);

        // The last row is always drawn.
        m_db->exec(QStringLiteral("DROP TRIGGER falha;"));
        // With the trigger dropped, Init runs again and the table loads fully, still at the
        // interval this row set.
        carga.Init();
        carga.Executar();
        // The global is cleared before the local window goes out of scope.
        frmProgressCargaSistema = nullptr;
        TRitmoProgresso::DefinirIntervaloMs(40);
        QCOMPARE(progresso.lbSubOperation->text(), QStringLiteral("5/5"));
        QCOMPARE(progresso.pbSubOperation->maximum(), 5);
        QCOMPARE(progresso.pbSubOperation->value(), 5);
        // One finished table moves the overall bar by one.
        QCOMPARE(progresso.pbOperation->value(), 1);
    }
};

// Builds the application object the widgets need and runs each private slot as a test, with init
// and cleanup around each one.
QTEST_MAIN(tst_CargaSistema)
#include "tst_CargaSistema.moc"
