/*
 * Plays a newcomer's first use through TfrmMain and the program's own windows against the demo web
 * service on a free port. One test runs the full load on an empty database, downloads a lot and a
 * pre-lot, makes the IATF1 from the pre-lot, bulk-changes it and uploads the round. The other
 * uploads new bulls before and after a service restart and checks their numbering. init installs a
 * dialog hook that records every box and answers Yes to questions and Ok otherwise, and sets a 10
 * s HTTP timeout. Each step registers ModalScript handlers before its action and notes the box
 * count first, so textos(since) returns only that step's boxes.
 */
#include "app/Main.h"
#include "breeding_stock/ListaTouros.h"
#include "breeding_stock/TourosCadastro.h"
#include "core/Backup.h"
#include "core/DataModuleCombos.h"
#include "core/HttpClient.h"
#include "core/Utils.h"
#include "iatf/lots/ControleIatf.h"
#include "iatf/lots/OperacoesLotesIatf.h"
#include "iatf/rounds/AlterarSelecionadosIatf.h"
#include "iatf/rounds/AnimaisIatf1Cadastro.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/TextEdits.h"
#include "platform/IniFile.h"
#include "platform/SqlDataSet.h"
#include "support/FixturesCarga.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "support/ServicoDemo.h"
#include "sync/CargaSistema.h"
#include "sync/ImportadorLotesIatf.h"
#include "sync/LoginUser.h"
#include "sync/UploadsIatf.h"
#include "sync/UploadsTouros.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
using F = DownloadFixtures;
// Upload route for the IATF1 operation, counted after step 5.
const QString kIatf1 = FixturesCarga::Base + QStringLiteral("/uploads/iatf/uploadIatf1.php");

// Lets pending events run, so a choice typed into a list takes effect before the next step.
void processar() { QCoreApplication::processEvents(); }

// False when the window never becomes active. The caller then cancels instead of typing into
// another window.
bool ativar(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// Focus on a list and type the start of an entry, as the user picks from it.
void escolher(DbLookupCombo *combo, const QString &inicio)
{
    // Focus first, so the keys reach this list.
    combo->setFocus();
    QTest::keyClicks(combo, inicio);
    processar();
}

// Signs in by typing and by clicking the real OK button, as a user would.
int assinar(TfrmLoginUser *l)
{
    QTest::keyClicks(l->edLogin, FixturesCarga::Login);
    QTest::keyClicks(l->edSenha, FixturesCarga::Senha);
    l->btnOk->click();
    return l->ModalResult();
}

// One line per record, with the chosen columns' display text joined by " | ", for example "1 |
// 7002 | <lot name>" for tipo, id_lote, nome_lote.
QStringList linhas(SqlDataSet *lista, const QStringList &colunas)
{
    QStringList out;
    for (int r = 0; r < lista->RecordCount(); ++r) {
        QStringList campos;
        for (const QString &c : colunas)
            campos << lista->DisplayTextAt(r, c);
        out << campos.join(QStringLiteral(" | "));
    }
    return out;
}
} // namespace

// What a newcomer does on a new install, through the program's own windows and the
// demo web service the hand-run test aid serves: the full load on an empty database,
// the download of a pre-lot, its IATF1 at the chute, and the upload of the round.
class tst_NovoUsuario : public QObject
{
    Q_OBJECT

    // Every box shown; a question is answered Yes, as the newcomer goes ahead.
    QList<Dialogs::Message> m_caixas;

    // Texts of the boxes from index desde onward. Called with the count taken before a step, it
    // returns only that step's boxes.
    QStringList textos(int desde = 0) const
    {
        QStringList t;
        for (int i = desde; i < m_caixas.size(); ++i)
            t << m_caixas[i].text;
        return t;
    }

private Q_SLOTS:
    void init()
    {
        m_caixas.clear();
        Dialogs::setHook([this](const Dialogs::Message &m) {
            m_caixas << m;
            // Questions get Yes and every other box gets Ok, so every confirm in the program is
            // accepted.
            return m.icon == Dialogs::Icon::Question ? Dialogs::Yes : Dialogs::Ok;
        });
        // Sets the default HTTP timeout to 10000 ms.
        Http::SetDefaultTimeoutMs(10000);
    }
    void cleanup() { Dialogs::setHook({}); }

    void cargaDownloadIatf1EUpload();
    void tourosEnviadosUmAposOOutro();
};

void tst_NovoUsuario::cargaDownloadIatf1EUpload()
{
    FreshDatabase db;
    ServicoDemo servico;
    // Port 0 lets the demo service take any free port. endereco gives the address actually used.
    QVERIFY(servico.escutar(0));
    IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                            servico.endereco() + FixturesCarga::Base);
    // The load must start from an empty database.
    QCOMPARE(db.count(QStringLiteral("tb_fazendas")), 0);
    TdmCombos combos; // made at start-up by the program
    TfrmMain w;
    ModalScript modal;
    // The backup offer is cancelled whenever it appears.
    modal.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });

    // 1. Full load: sign in on the window and confirm.
    modal.on<TfrmCargaSistema>([&](TfrmCargaSistema *f) {
        QTest::keyClicks(f->edLogin, FixturesCarga::Login);
        QTest::keyClicks(f->edSenha, FixturesCarga::Senha);
        f->btnCargaSistema->click();
        return f->ModalResult();
    });
    w.btnCargaSistema->click();
    QCOMPARE(textos(), (QStringList{"Confirma iniciar a rotina da carga total?", "Carga efetuada com sucesso."}));
    // Counts every GET the full load made.
    int gets = 0;
    for (const auto &r : servico.requests)
        gets += r.method == "GET" ? 1 : 0;
    QCOMPARE(gets, 23);
    // Each loaded table holds exactly as many rows as its fixture's JSON array has elements.
    for (const auto &t : FixturesCarga::Tabelas())
        QCOMPARE(db.count(t.tabela), int(QJsonDocument::fromJson(t.dados).array().size()));

    // 2. Downloads IATF: list farm 10 / season 1, tick lot 7002 and the pre-lot, import them.
    int caixas = int(m_caixas.size());
    QStringList listados;
    modal.on<TfrmLoginUser>(assinar);
    modal.on<TfrmImportadorLotesIatf>([&](TfrmImportadorLotesIatf *f) {
        f->cbFazendas->SetKeyValue(qint64(F::Fazenda));
        f->cbEstacoesMonta->SetKeyValue(qint64(F::Estacao));
        f->btnListarLotes->click();
        listados = linhas(f->tbDownloads, {QStringLiteral("tipo"), QStringLiteral("id_lote"), QStringLiteral("nome_lote")});
        // Tipo 2 is a pre-lot and tipo 1 a lot. Each Locate moves the current row before its tick.
        if (f->tbDownloads->Locate(QStringLiteral("tipo;id_lote"), QVariantList{2, F::PreLoteIatf}))
            f->GridLotes->SetTicked(true);
        if (f->tbDownloads->Locate(QStringLiteral("tipo;id_lote"), QVariantList{1, F::OutroLoteIatf}))
            f->GridLotes->SetTicked(true);
        f->btnImportarSelecionados->click();
        // The window is closed right after the import; its results are checked in the database.
        return int(mrCancel);
    });
    w.actOpenDownloadsIatf->trigger();
    qInfo().noquote() << "Listados:" << listados.join(QStringLiteral("; "));
    QCOMPARE(listados.size(), 4);
    QCOMPARE(textos(caixas), (QStringList{"Confirma listar os lotes para importação?",
                                          "Confirma importar os lotes selecionados?",
                                          "Importação efetuada com sucesso."}));
    QCOMPARE(db.count(QStringLiteral("tb_pre_lotes_iatf"), QStringLiteral("id = 7101")), 1);
    QCOMPARE(db.count(QStringLiteral("tb_animais_pre_lote_iatf"), QStringLiteral("id_lote = 7101")), 2);
    QCOMPARE(db.count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = 7002")), 2);

    // 3. IATF control centre: the downloaded lot 7002 refuses an IATF1 (the service made
    //    it); the pre-lot goes to IATF1 as a lot with its animals; its IATF1 window lists them.
    caixas = int(m_caixas.size());
    QStringList preLotes, lotes, animais;
    // Scripts the control centre. It first opens operations on downloaded lot 7002, then on the
    // pre-lots tab ticks the pre-lot and sends it to IATF1, then on the third tab opens operations
    // on the new lot that carries the pre-lot's id.
    modal.on<TfrmControleIatf>([&](TfrmControleIatf *f) {
        // Wrapped in a void lambda because QVERIFY returns from the function it is in, and this
        // handler must return an int.
        [&] { QVERIFY(f->cbFazendas->findText(QStringLiteral("Fazenda Santa Fe")) >= 0); }();
        f->cbFazendas->SetKeyValue(qint64(F::Fazenda));
        f->cbEstacoes->SetKeyValue(qint64(F::Estacao));
        f->btnListarLotes->click();
        if (f->tbListaLotesIatf->Locate(QStringLiteral("id_lote"), F::OutroLoteIatf))
            f->btnOperacoesLoteIatf->click();
        preLotes = linhas(f->tbListaPreLotes, {QStringLiteral("id_lote"), QStringLiteral("nome_lote")});
        f->PageControl1->setCurrentWidget(f->TabSheet2);
        if (f->tbListaPreLotes->Locate(QStringLiteral("id_lote"), F::PreLoteIatf))
            f->GridPreLotes->SetTicked(true);
        f->btnEnviarIatf1->click();
        lotes = linhas(f->tbListaLotesIatf, {QStringLiteral("id_lote"), QStringLiteral("nome_lote")});
        f->PageControl1->setCurrentWidget(f->TabSheet3);
        if (f->tbListaLotesIatf->Locate(QStringLiteral("id_lote"), F::PreLoteIatf))
            f->btnOperacoesLoteIatf->click();
        return int(mrCancel);
    });
    QString recusa;
    // Two handlers for the same window class. The assertions below need the first for lot 7002,
    // which records the refusal, and the second for the pre-lot, which reaches the IATF1 window.
    modal.on<TfrmOperacoesLotesIatf>([&](TfrmOperacoesLotesIatf *f) {
        const int antes = int(m_caixas.size());
        f->btnIatf1->click();
        // The lot id, then ": ", then the texts of the boxes its IATF1 click raised, joined by
        // "|".
        recusa = f->edIdLote->text() + QStringLiteral(": ") + textos(antes).join(QLatin1Char('|'));
        return int(mrCancel);
    });
    modal.on<TfrmOperacoesLotesIatf>([&](TfrmOperacoesLotesIatf *f) {
        f->btnIatf1->click();
        return int(mrCancel);
    });
    modal.on<TfrmControleIatf1>([&](TfrmControleIatf1 *f) {
        animais = linhas(f->tbListaAnimais, {QStringLiteral("numero_animal")});
        return int(mrCancel);
    });
    w.actOpenControleIatf->trigger();
    qInfo().noquote() << "Pré-lotes:" << preLotes << "Lotes:" << lotes << "Animais IATF1:" << animais;
    qInfo().noquote() << "Caixas:" << textos(caixas);
    qInfo().noquote() << "Recusa:" << recusa;
    QVERIFY(modal.unexpected.isEmpty());
    QVERIFY(recusa.startsWith(QStringLiteral("7002: ")));
    QVERIFY(recusa.contains(QStringLiteral("Não é permitida a IATF1 para lotes importados.")));
    QCOMPARE(animais.size(), 2);
    // The pre-lot became lot 7101, marked as coming from a pre-lot.
    QCOMPARE(db.count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id = 7101 AND origem_pre_lote = 1")), 1);
    QCOMPARE(db.count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = 7101")), 2);
    // Sent from a pre-lot, nothing of the round is queued until the animals are worked on.
    QCOMPARE(db.count(QStringLiteral("tb_uploads_iatf")), 0);

    QStringList filaDepois;
    // 4. Back in the IATF1 window: tick all, bulk change of bull, batch, inseminator and technician.
    caixas = int(m_caixas.size());
    // Step 4 reopens the same path down to the IATF1 window of lot 7101 and then runs the bulk
    // change.
    modal.on<TfrmControleIatf>([&](TfrmControleIatf *f) {
        f->cbFazendas->SetKeyValue(qint64(F::Fazenda));
        f->cbEstacoes->SetKeyValue(qint64(F::Estacao));
        f->btnListarLotes->click();
        if (f->tbListaLotesIatf->Locate(QStringLiteral("id_lote"), F::PreLoteIatf))
            f->btnOperacoesLoteIatf->click();
        return int(mrCancel);
    });
    modal.on<TfrmOperacoesLotesIatf>([&](TfrmOperacoesLotesIatf *f) {
        f->btnIatf1->click();
        return int(mrCancel);
    });
    modal.on<TfrmControleIatf1>([&](TfrmControleIatf1 *f) {
        f->btnSelectAllAnimais->click();
        f->btnAlterarSelecionados->click();
        return int(mrCancel);
    });
    modal.on<TfrmAlterarSelecionadosIatf>([&](TfrmAlterarSelecionadosIatf *f) {
        if (!ativar(f))
            return int(mrCancel);
        // Each list is chosen by typing the start of an entry.
        escolher(f->cbTouros, QStringLiteral("Touro B"));
        f->chkPartidasTouro->setFocus();
        // Space on the focused box ticks it before the batch list is chosen.
        QTest::keyClick(f->chkPartidasTouro, Qt::Key_Space);
        escolher(f->cbPartidasTouro, QStringLiteral("P-001"));
        escolher(f->cbInseminadores, QStringLiteral("Jo"));
        escolher(f->cbTecnicos, QStringLiteral("Dra"));
        f->btnGravar->setFocus();
        // Space on the focused save button presses it, and processar lets the save finish before
        // the result is read.
        QTest::keyClick(f->btnGravar, Qt::Key_Space);
        processar();
        return f->ModalResult();
    });
    w.actOpenControleIatf->trigger();
    qInfo().noquote() << "Caixas:" << textos(caixas);
    QVERIFY(modal.unexpected.isEmpty());
    QCOMPARE(textos(caixas), (QStringList{"Confirma alterar os animais selecionados?", "Registros alterados com sucesso."}));
    QCOMPARE(db.count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = 7101 AND id_touro = 100 AND partida_touro = "
                                                              "'P-001' AND id_inseminador = 50 AND id_tecnico = 40")),
             2);
    // The bulk change alone queues the round.
    QCOMPARE(db.count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = 7101 AND nome_operacao = 'IATF1'")),
             1);

    // 5. Upload (the window signs in and offers the backup): sent, accepted, gone from the queue,
    //    and the lot with it.
    caixas = int(m_caixas.size());
    // The sign-in and backup scripts are registered again for the upload window.
    modal.on<TfrmLoginUser>(assinar);
    modal.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });
    modal.on<TfrmUploadsIatf>([&](TfrmUploadsIatf *f) {
        f->btnSelectAllLotesIatf->click();
        f->bnUploadLotesIatf->click();
        // Read after the upload, so an empty queue means every row was accepted.
        filaDepois = linhas(f->tbUploadsLotesIatf, {QStringLiteral("nome_lote"), QStringLiteral("nome_operacao")});
        return int(mrCancel);
    });
    w.actOpenUploadIatf->trigger();
    qInfo().noquote() << "Caixas:" << textos(caixas) << "Janelas:" << modal.shown;
    QVERIFY(modal.unexpected.isEmpty());
    QCOMPARE(m_caixas.last().text, QStringLiteral("Upload efetuado com sucesso."));
    QVERIFY(filaDepois.isEmpty());
    QCOMPARE(servico.count("POST", kIatf1), 1);
    const auto &post = servico.last();
    // The upload carries the token that the demo sign-in returned.
    QCOMPARE(post.header("x-access-token"), FixturesCarga::Token);
    QCOMPARE(post.files.size(), 1);
    // The uploaded file's JSON holds the round under "lote", with its id, operation and animals.
    const QJsonObject lote = QJsonDocument::fromJson(post.files.at(0).content).object().value("lote").toObject();
    QCOMPARE(lote.value("id").toInt(), F::PreLoteIatf);
    QCOMPARE(lote.value("operacao").toString(), QStringLiteral("iatf1"));
    QStringList enviados;
    for (const QJsonValue &a : lote.value("animais").toArray())
        enviados << a.toObject().value("numero_animal").toString();
    qInfo().noquote() << "Enviados:" << enviados;
    QCOMPARE(enviados.size(), 2);
    // Once accepted, the queue is emptied and lot 7101 is removed with its IATF1 rows.
    QCOMPARE(db.count(QStringLiteral("tb_uploads_iatf")), 0);
    QCOMPARE(db.count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id = 7101")), 0);
    QCOMPARE(db.count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = 7101")), 0);
}

// Each bull made on this computer is -1 until the service numbers it: bulls sent one after
// the other, and one more after the service was started again, each keep a number of their own.
void tst_NovoUsuario::tourosEnviadosUmAposOOutro()
{
    FreshDatabase db;
    // The single breed, so typing "Nel" can only pick it.
    db.exec(QStringLiteral("INSERT INTO tb_racas VALUES(1, 'Nelore')"));
    QTemporaryDir pasta;
    // File inside a temporary folder where each service instance keeps its numbers, so numbering
    // continues across the restart.
    const QString numeros = pasta.filePath(QStringLiteral("numeros"));
    auto servico = std::make_unique<ServicoDemo>();
    // Each start listens on a new free port, so the settings URL is rewritten every time.
    const auto iniciar = [&] {
        servico->GuardarNumerosEm(numeros);
        QVERIFY(servico->escutar(0));
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                                servico->endereco() + FixturesCarga::Base);
    };
    iniciar();
    TdmCombos combos;
    TfrmMain w;
    ModalScript modal;
    QStringList idsNaLista;
    // Opens the bull list. Inside it, a script first fills and saves the new-bull form, then opens
    // the upload window, whose script signs in, cancels the backup and sends every bull. Scripts
    // are registered just before the click that opens their window.
    const auto fazerEEnviar = [&](const QString &nome) {
        modal.on<TfrmListaTouros>([&, nome](TfrmListaTouros *lista) {
            modal.on<TfrmTourosCadastro>([nome](TfrmTourosCadastro *f) {
                f->edNomeTouro->setFocus();
                QTest::keyClicks(f->edNomeTouro, nome);
                escolher(f->cbRacas, QStringLiteral("Nel"));
                f->btnGravar->click();
                return f->ModalResult();
            });
            lista->btnNovoTouro->click();
            modal.on<TfrmUploadsTouros>([&](TfrmUploadsTouros *f) {
                modal.on<TfrmLoginUser>(assinar);
                modal.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });
                f->btnSelectAllTouros->click();
                f->bnUploadTouros->click();
                return int(mrCancel);
            });
            lista->btnOpenUpload->click();
            return int(mrCancel);
        });
        w.actOpenListaTouros->trigger();
        QVERIFY(modal.unexpected.isEmpty());
        QCOMPARE(m_caixas.last().text, QStringLiteral("Upload efetuado com sucesso."));
    };
    fazerEEnviar(QStringLiteral("Touro Um"));
    fazerEEnviar(QStringLiteral("Touro Dois"));
    // The old service is destroyed before the new one is created, standing for a restart.
    servico.reset();
    servico = std::make_unique<ServicoDemo>();
    iniciar();
    fazerEEnviar(QStringLiteral("Touro Tres"));

    QStringList enviados;
    // Only the restarted service's requests are read, so only the third bull's upload counts.
    for (const auto &r : servico->requests)
        if (r.method == "POST" && !r.files.isEmpty())
            enviados << QJsonDocument::fromJson(r.files.at(0).content).object().value("touro").toObject().value("id").toVariant().toString();
    // The bull went out as -1, its number not yet assigned.
    QCOMPARE(enviados, QStringList{"-1"});
    // Each bull received its own number in send order, including the one sent after the restart,
    // and names are stored in upper case.
    QCOMPARE(db.rows(QStringLiteral("SELECT id, nome_touro FROM tb_touros ORDER BY id")),
             (QStringList{"90001:TOURO UM", "90002:TOURO DOIS", "90003:TOURO TRES"}));
}

QTEST_MAIN(tst_NovoUsuario)
#include "tst_NovoUsuario.moc"
