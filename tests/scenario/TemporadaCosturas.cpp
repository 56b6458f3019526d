#include "Temporada.h"

#include "core/ConfiguracaoLeitor.h"
#include "core/DataModuleMain.h"

// What a step is meant to change is accepted, and nothing else: another lot, another
// table of the lot, another kind, or more than the new number stays a change to queue.
void tst_Temporada::aceiteSoDoQueOPassoMuda_data()
{
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<QString>("aceite"); // "table:lot,lot" or "column:from:to"
    QTest::addColumn<QStringList>("falhas");
    const QString outro = QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(52, 'y'); "
                                         "INSERT INTO tb_iatf3(id_animal, id_lote) VALUES(10, 52)");
    QTest::newRow("o lote baixado") << outro << "tb_uploads_iatf:52" << QStringList();
    QTest::newRow("outro lote") << outro << "tb_uploads_iatf:51"
                                << QStringList{"rodada alterada sem fila: tb_iatf3 lote 52 IATF3"};
    QTest::newRow("outra tabela do lote") << outro << "tb_iatf1:52"
                                          << QStringList{"rodada alterada sem fila: tb_iatf3 lote 52 IATF3"};
    QTest::newRow("outro tipo de lote") << outro << "tb_uploads_tetf:52"
                                        << QStringList{"rodada alterada sem fila: tb_iatf3 lote 52 IATF3"};
    QTest::newRow("linha mudada do lote aceito") << "UPDATE tb_iatf3 SET obs_iatf = 'z' WHERE id_lote = 51"
                                                 << "tb_uploads_iatf:51" << QStringList();
    QTest::newRow("número novo do touro") << "UPDATE tb_iatf3 SET id_touro = 90001 WHERE id_touro = -1"
                                          << "id_touro:-1:90001" << QStringList();
    QTest::newRow("número novo e mais") << "UPDATE tb_iatf3 SET id_touro = 90001, obs_iatf = 'z' WHERE id_touro = -1"
                                        << "id_touro:-1:90001"
                                        << QStringList{"rodada alterada sem fila: tb_iatf3 lote 51 IATF3"};
    QTest::newRow("outro número") << "UPDATE tb_iatf3 SET id_touro = 90002 WHERE id_touro = -1"
                                  << "id_touro:-1:90001"
                                  << QStringList{"rodada alterada sem fila: tb_iatf3 lote 51 IATF3"};
}

void tst_Temporada::aceiteSoDoQueOPassoMuda()
{
    QFETCH(QString, mudanca);
    QFETCH(QString, aceite);
    QFETCH(QStringList, falhas);
    // A downloaded lot with this computer's bull in its third round: the reference.
    m_db->exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(51, 'x'); "
                              "INSERT INTO tb_iatf3(id_animal, id_lote, id_touro) VALUES(9, 51, -1)"));
    m_regras->Aceitar(QStringLiteral("tb_uploads_iatf"), {51});
    QCOMPARE(m_regras->Verificar(), QStringList());
    m_db->exec(mudanca);
    const QStringList partes = aceite.split(QLatin1Char(':'));
    if (partes.size() == 3) {
        m_regras->AceitarNumeroNovo(partes[0], partes[1].toLongLong(), partes[2].toLongLong());
    } else {
        QList<qint32> lotes;
        for (const QString &l : partes[1].split(QLatin1Char(',')))
            lotes << l.toInt();
        m_regras->Aceitar(partes[0], lotes);
    }
    QCOMPARE(m_regras->Verificar(), falhas);
}

namespace {
QtMessageHandler g_anterior = nullptr;

// The offscreen platform says of every window shown that it cannot raise it or pass
// size hints on: thousands of lines a run that would bury what a failure says.
void semRuidoDaPlataforma(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (tipo == QtWarningMsg
        && (texto == QLatin1String("This plugin does not support propagateSizeHints()")
            || texto == QLatin1String("This plugin does not support raise()")))
        return;
    g_anterior(tipo, contexto, texto);
}
} // namespace

void tst_Temporada::initTestCase() { g_anterior = qInstallMessageHandler(semRuidoDaPlataforma); }

void tst_Temporada::cleanupTestCase() { qInstallMessageHandler(g_anterior); }

namespace {
// What must cross a restart or a refused upload unchanged: the upload queues, the lots
// and every round row.
QString filaELotes(const FreshDatabase &db)
{
    QString r;
    for (const char *t : {"tb_uploads_iatf", "tb_uploads_tetf", "tb_uploads_apenas_dg", "tb_lotes_iatf", "tb_lotes_tetf",
                          "tb_lotes_apenas_dg", "tb_lotes_mesclados_iatf", "tb_lotes_mesclados_tetf", "tb_iatf1", "tb_iatf2",
                          "tb_iatf3", "tb_iatf4", "tb_iatf5", "tb_dg1", "tb_dg2", "tb_dg3", "tb_dg4", "tb_dg5",
                          "tb_iatf_generico", "tb_animais_dg_generico_iatf", "tb_ap_dg1", "tb_ap_dg2", "tb_ap_dg3",
                          "tb_ap_dg4", "tb_tetf1", "tb_tedg1"})
        r += QLatin1String(t) + FixturesUpload::Retrato(db, QLatin1String(t), QStringLiteral("1"));
    return r;
}

QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// The program closed in the middle of the season and started again on the same folder
// by the start-up the program itself runs: the queue, the settings and the half-done
// round are all that crosses, and the next steps go on with them.
void tst_Temporada::reiniciarPrograma()
{
    // A setting the technician made: the stick reader, and its window at start-up.
    ModalScript modal;
    modal.on<TfrmConfiguracaoLeitor>([](TfrmConfiguracaoLeitor *f) {
        f->rgTipoLeitor->setItemIndex(int(tpUsb));
        f->chkOpenConfguracoes->setChecked(true);
        f->btnGravar->click();
        return f->ModalResult();
    });
    m_main->actOpenConfiguracaoBastao->trigger();
    const QByteArray configuracoes = conteudo(SettingsFileName());
    QVERIFY(configuracoes.contains("ShowOnStart=1"));
    const QString antes = filaELotes(*m_db);
    QVERIFY(count(QStringLiteral("tb_uploads_iatf")) > 0);

    // Closed as the user closes it; freed as the program frees everything on its way out.
    m_main->close();
    processar();
    TLeitorBastao::FreeInstance();
    (void)m_main.release();
    (void)m_utils.release();
    (void)m_inventario.release();
    (void)m_combos.release();
    StopMorvanta();
    QVERIFY(!dmMain && !frmMain && !dmCombos && !dmInventario && !dmUtils);

    // The start-up asks whether to open the reader's settings: they show the reader saved.
    const int caixas = int(m_caixas.size());
    QString tipoNaJanela;
    modal.on<TfrmConfiguracaoLeitor>([&](TfrmConfiguracaoLeitor *f) {
        tipoNaJanela = QString::number(f->rgTipoLeitor->ItemIndex());
        // Back to no reader, as the rest of the season works.
        f->rgTipoLeitor->setItemIndex(int(tpNenhum));
        f->chkOpenConfguracoes->setChecked(false);
        f->btnGravar->click();
        return f->ModalResult();
    });
    // The start-up's short waits pass at once.
    Delay::setHook([](int) {});
    // Copies of this test running at once on one machine must not take one another for
    // a second copy of the program.
    const QByteArray usuario = qgetenv("USER");
    qputenv("USER", "temporada" + QByteArray::number(QCoreApplication::applicationPid()));
    const int rc = StartMorvanta(*qApp, false);
    qputenv("USER", usuario);
    m_iniciadoPeloPrograma = true;
    QCOMPARE(rc, 0);
    QVERIFY(frmMain && dmMain && dmMain->Connected() && dmCombos && dmInventario && dmUtils);
    m_main.reset(frmMain);
    m_combos.reset(dmCombos);
    m_inventario.reset(dmInventario);
    m_utils.reset(dmUtils);
    frmMain->setUpdateCheckHook([] {}); // no update site here
    QCOMPARE(conteudo(SettingsFileName()), configuracoes);
    QTRY_VERIFY(modal.shown.contains(QStringLiteral("TfrmConfiguracaoLeitor")) && modal.shown.size() == 2);
    Delay::setHook({});
    qInfo().noquote() << "Reinício:" << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QCOMPARE(textos(caixas), QStringList{QStringLiteral("Deseja abrir as configurações do leitor?")});
    QCOMPARE(tipoNaJanela, QString::number(int(tpUsb)));
    QCOMPARE(TLeitorBastao::GetInstance()->TipoLeitor, tpNenhum);
    QCOMPARE(filaELotes(*m_db), antes);
    QVERIFY(regras("reinício do programa"));
}

// The service refuses the upload, first with an error status, then by silence past
// the request's limit: each time the queue, the lots and their rows stay, no upload
// document is left, and the user reads why. The next try (the step after) sends it all.
// The limit is set for the held upload alone: the sign-in before it, slower than that
// limit, still gets through.
void tst_Temporada::uploadRecusado()
{
    const QString antes = filaELotes(*m_db);
    QVERIFY(count(QStringLiteral("tb_uploads_iatf")) > 0);
    struct Recusa
    {
        FakeWebService::Reply resposta;
        int limiteMs; // the settings' limit of one request, set for the upload; 0: as it was
        QString mensagem; // what the user reads
    };
    const QList<Recusa> recusas{
        {FakeWebService::Reply::json(QStringLiteral(R"({"success":false,"message":"Serviço em manutenção."})").toUtf8(), 500), 0,
         QStringLiteral("Erro no upload: Status Code = 500\rServiço em manutenção.")},
        // Long enough for the held upload to reach the service on a busy machine before it is cut.
        {FakeWebService::Reply::never(), 1500,
         QStringLiteral("Tempo máximo da requisição esgotado: a transferência não terminou em 1,5 segundos.")}};
    for (const Recusa &recusa : recusas) {
        ModalScript modal;
        const int caixas = int(m_caixas.size());
        m_servico->requests.clear();
        m_servico->outage = FakeWebService::Outage{FixturesCarga::Base + QStringLiteral("/uploads/"), recusa.resposta};
        // A sign-in slower than the upload's limit, as on a busy machine: the limit is not its.
        if (recusa.limiteMs) {
            FakeWebService::Reply lento = FakeWebService::Reply::json("{\"token\":\"" + FixturesCarga::Token + "\"}");
            lento.dripMs = 60; // 33 bytes: about two seconds
            m_servico->setRoute("POST", FixturesCarga::Base + QStringLiteral("/seguranca/authenticate.php"), lento);
        }
        modal.on<TfrmLoginUser>(assinar);
        // The backup offer is the last window before the upload is sent.
        modal.on<TfrmBackup>([&recusa](TfrmBackup *) {
            if (recusa.limiteMs)
                IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("LimiteTransferenciaMs"),
                                                        QString::number(recusa.limiteMs));
            return int(mrCancel);
        });
        modal.on<TfrmUploadsIatf>([](TfrmUploadsIatf *f) {
            f->btnSelectAllLotesIatf->click();
            f->bnUploadLotesIatf->click();
            return int(mrCancel);
        });
        m_main->actOpenUploadIatf->trigger();
        m_servico->outage.reset();
        FixturesCarga::Instalar(*m_servico); // the sign-in answers at once again
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("LimiteTransferenciaMs"), QString());
        qInfo().noquote() << "Upload recusado:" << modal.shown << textos(caixas);
        ROTEIRO_CUMPRIDO(modal);
        int envios = 0;
        for (const auto &r : m_servico->requests)
            envios += r.path.contains(QStringLiteral("/uploads/")) ? 1 : 0;
        QVERIFY2(envios > 0, qPrintable(recusa.mensagem));
        // The first lot refused ends the upload; the reason as the service or the limit gave it.
        QCOMPARE(erros(caixas), QStringList{recusa.mensagem});
        QVERIFY(!textos(caixas).contains(QStringLiteral("Upload efetuado com sucesso.")));
        QCOMPARE(filaELotes(*m_db), antes);
        QVERIFY(regras("upload recusado"));
    }
}

// The service answers the donor's upload with success, status 200, but says it did not
// take her: she and everything naming her stay as they were, no upload document is left,
// and the user reads the service's reason. The next try (the step's own) sends it all.
void tst_Temporada::doadoraRecusada()
{
    const auto doadoras = [this] { return FixturesUpload::Retrato(*m_db, QStringLiteral("tb_doadoras"), QStringLiteral("1")); };
    const QString doadorasAntes = doadoras(), antes = filaELotes(*m_db);
    QCOMPARE(count(QStringLiteral("tb_doadoras"), QStringLiteral("id = -1")), 1);
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    m_servico->requests.clear();
    m_servico->outage = FakeWebService::Outage{
        FixturesCarga::Base + QStringLiteral("/uploads/uploadDoadoras.php"),
        FakeWebService::Reply::json(QStringLiteral(R"({"success":false,"message":"RGD já cadastrado para outra doadora."})").toUtf8())};
    enviarPela<TfrmUploadsTetf>(modal, m_main->actOpenUploadTetf, [](TfrmUploadsTetf *f) {
        f->PageControl1->setCurrentIndex(2);
        f->btnSelectAllDoadoras->click();
        f->bnUploadDoadoras->click();
    });
    m_servico->outage.reset();
    qInfo().noquote() << "Doadora recusada:" << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QCOMPARE(m_servico->count("POST", FixturesCarga::Base + QStringLiteral("/uploads/uploadDoadoras.php")), 1);
    QCOMPARE(erros(caixas), QStringList{QStringLiteral("Erro no upload das doadoras.\r\rRGD já cadastrado para outra doadora.")});
    QVERIFY(!textos(caixas).contains(QStringLiteral("Upload efetuado com sucesso.")));
    QCOMPARE(doadoras(), doadorasAntes);
    QCOMPARE(filaELotes(*m_db), antes);
    QVERIFY(regras("doadora recusada"));
}

