#include "Temporada.h"

#include "breeding_stock/ColetaOvulosAnimaisCadastro.h"
#include "breeding_stock/ColetaOvulosCadastro.h"
#include "breeding_stock/ListaColetaOvulos.h"
#include "breeding_stock/ListaColetaOvulosAnimais.h"
#include "diagnosis/AberturaDg.h"
#include "rounds/ProtocoloRodadaCadastro.h"
#include "lots/ProtocoloLote.h"
#include "platform/DbEdit.h"
#include "tetf/diagnosis/ControleTetfDg.h"
#include "tetf/diagnosis/EdicaoDgTetf.h"
#include "tetf/diagnosis/LocalizarAnimaisDgTetf.h"
#include "tetf/rounds/AnimaisTetfRodadaCadastro.h"
#include "tetf/rounds/ProtocoloTetfCadastro.h"

namespace {

// The lot made here from the TETF pre-lot keeps the pre-lot's number at the service.
constexpr int kLote = F::PreLoteTetf;


// A row the service hands out, every member it sends, with what it received laid over.
QJsonObject devolvido(QJsonObject base, const QJsonObject &recebido)
{
    for (auto it = recebido.constBegin(); it != recebido.constEnd(); ++it)
        if (base.contains(it.key()))
            base.insert(it.key(), it.value());
    // The round's note goes up under its column's name and comes down as "obs".
    if (recebido.contains(QStringLiteral("obs_tetf")))
        base.insert(QStringLiteral("obs"), recebido.value(QStringLiteral("obs_tetf")));
    return base;
}

// The dates of the season's later work, after the TETF1 transfer on 10/03/2026.
TDateTime dataDg(int n) { return TDateTime::EncodeDate(2026, 4, 9) + (n - 1) * 35; }
TDateTime dataTransferencia(int n) { return dataDg(n - 1) + 7; }

} // namespace

// Every upload of the lot the service received is kept by round: the service hands the
// lot back with them at the next download.
void tst_Temporada::guardarTetfRecebido()
{
    for (const auto &r : m_servico->requests)
        if (r.method == "POST" && r.path.contains(QStringLiteral("/uploads/"))) {
            const QJsonObject lote = loteEnviado(r);
            if (lote.value(QStringLiteral("id")).toInt() != kLote)
                continue;
            // The service names the diagnoses "tedg1".., and hands them out as "dg1"..
            QString operacao = lote.value(QStringLiteral("operacao")).toString().toLower();
            if (operacao.startsWith(QLatin1String("tedg")))
                operacao.remove(0, 2);
            m_tetfRecebido.insert(operacao, lote.value(QStringLiteral("animais")).toArray());
        }
}

// The service's lot as it now stands, offered alone in the TETF list; downloaded
// through the download window.
void tst_Temporada::baixarLoteTetf()
{
    QJsonObject dados{{"lote", DownloadFixtures::cabecalhoLoteTetf(kLote, QStringLiteral("Pré-Lote Receptoras"))}};
    for (int n = 1; n <= 4; ++n) // every round is in the answer, empty until it went up
        for (const QString &rodada : {QStringLiteral("tetf%1").arg(n), QStringLiteral("dg%1").arg(n)})
            dados.insert(rodada, QJsonArray());
    for (auto it = m_tetfRecebido.constBegin(); it != m_tetfRecebido.constEnd(); ++it) {
        const bool dg = it.key().startsWith(QLatin1String("dg"));
        QJsonArray linhas;
        for (const QJsonValue &v : it.value()) {
            const QJsonObject a = v.toObject();
            int id = a.value(QStringLiteral("id_animal")).toInt();
            // A recipient new on this computer went up under her local (negative) id; the
            // service hands her back under one of its own, as it would.
            if (id < 0)
                id = 900000 - id;
            const QString numero = a.value(QStringLiteral("numero_receptora")).toString();
            QJsonObject linha = devolvido(dg ? DownloadFixtures::animalTeDg(id, kLote, numero)
                                             : DownloadFixtures::animalTetf(id, kLote, numero),
                                          a);
            linha.insert(QStringLiteral("id_animal"), id);
            linhas.append(linha);
        }
        dados.insert(it.key(), linhas);
    }
    m_servico->downloads.lotesTetf.insert(kLote, QJsonObject{{"data", dados}});
    m_servico->downloads.listaTetf = QJsonObject{
        {"data", QJsonObject{{"tetf", QJsonArray{QJsonObject{{"id", kLote},
                                                             {"nome_lote", QStringLiteral("Pré-Lote Receptoras")},
                                                             {"nome_raca", QStringLiteral("Girolando")},
                                                             {"qtd_animais", 2},
                                                             {"data_transferencia", QStringLiteral("2025-11-20")}}}},
                             {"pre_lote", QJsonArray()}}}};

    ModalScript modal;
    const int caixas = int(m_caixas.size());
    QStringList listados;
    modal.on<TfrmLoginUser>(assinar);
    modal.on<TfrmImportadorLotesTetf>(baixarTudo<TfrmImportadorLotesTetf>(listados));
    m_main->actOpenDownloadsTetf->trigger();
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(listados, QStringList{QString::number(kLote)});
    QCOMPARE(count(QStringLiteral("tb_lotes_tetf"), QStringLiteral("id = %1").arg(kLote)), 1);
    for (auto it = m_tetfRecebido.constBegin(); it != m_tetfRecebido.constEnd(); ++it)
        QCOMPARE(count(QStringLiteral("tb_") + (it.key().startsWith(QLatin1String("dg")) ? QStringLiteral("te") : QString())
                           + it.key(),
                       QStringLiteral("id_lote = %1").arg(kLote)),
                 int(it.value().size()));
    m_regras->Aceitar(QStringLiteral("tb_uploads_tetf"), {kLote}); // downloaded rows are the service's
    QVERIFY(regras("lote TETF baixado de volta"));
}

// Diagnosis n of the lot, opened by a double press from its operations window; each
// recipient found by F5 and diagnosed open by her letter, with this run's note.
void tst_Temporada::diagnosticoTetf(int n, const QStringList &numeros)
{
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    QMap<QString, QString> notas;
    // Each diagnosis by another technician than the one before it.
    const int tecnico = n % 2 ? 41 : 40;
    abrirLoteTetf(modal, kLote, [n](TfrmOperacoesLotesTetf *f) { pressionarDuasVezes(f->BotoesDg[n - 1]); });
    modal.on<TfrmAberturaDg>([n, tecnico](TfrmAberturaDg *f) {
        f->edDataDiagnostico->SetDate(dataDg(n));
        f->cbTecnicos->SetKeyValue(tecnico);
        f->btnGravar->click();
        return int(mrNone);
    });
    modal.on(QStringLiteral("TfrmControleTetfDg%1").arg(n), [&](Form *janela) {
        auto *f = static_cast<TfrmControleDg *>(janela);
        for (int i = 0; i < numeros.size(); ++i) {
            if (!Ativar(f))
                return int(mrCancel);
            f->GridAnimais->setFocus();
            Tecla(Qt::Key_F5);
        }
        return int(mrNone);
    });
    diagnosticarPorTeclado(modal, QStringLiteral("TfrmLocalizarAnimaisDgTetf"), QStringLiteral("TfrmEdicaoDg%1Tetf").arg(n), numeros, 1, notas);
    m_main->actOpenControleTetf->trigger();
    qInfo().noquote() << "TETF DG" << n << "janelas:" << modal.shown << "caixas:" << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    // Pressed twice, opened once.
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmAberturaDg")), 1);
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmControleTetfDg%1").arg(n)), 1);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    const QString tabela = QStringLiteral("tb_tedg%1").arg(n);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT DISTINCT data_dg FROM %1 WHERE id_lote = %2").arg(tabela).arg(kLote)),
             QStringList{dataDg(n).ToDate().toString(Qt::ISODate)});
    QCOMPARE(count(tabela, QStringLiteral("id_lote = %1 AND dg_prenhez = 'VS'").arg(kLote)), int(numeros.size()));
    QCOMPARE(notas.size(), numeros.size());
    for (const QString &numero : numeros) {
        QVERIFY2(notas.contains(numero), qPrintable(numero));
        const QStringList linha = m_db->rows(QStringLiteral("SELECT id_animal, id_tecnico_us, obs FROM %1 WHERE id_lote = %2 "
                                                            "AND numero_receptora = %3")
                                                 .arg(tabela, QString::number(kLote), SqlTextLiteral(numero)));
        QCOMPARE(linha.size(), 1);
        QCOMPARE(linha.first().section(QLatin1Char(':'), 1), QString::number(tecnico) + QLatin1Char(':') + m_t.nota);
        m_tetfDigitado.insert(QStringLiteral("DG%1:").arg(n) + numeroEnviado(numero), m_t.notaEnviada);
        m_camposTetf.insert(QStringLiteral("%1:TEDG%2:%3").arg(QString::number(kLote), QString::number(n),
                                                               linha.first().section(QLatin1Char(':'), 0, 0)),
                            QJsonObject{{"id_tecnico_us", QString::number(tecnico)}});
    }
    // A recipient of the diagnosis before who was not transferred again comes along
    // with her note as the service holds it (a download trims the texts).
    if (n > 1)
        for (const QString &linha :
             m_db->rows(QStringLiteral("SELECT numero_receptora, obs, dg_prenhez_anterior FROM %1 WHERE id_lote = %2 "
                                       "AND origem_animal <> 'TETF%3'")
                            .arg(tabela)
                            .arg(kLote)
                            .arg(n))) {
            const QString numero = numeroEnviado(linha.section(QLatin1Char(':'), 0, 0));
            QVERIFY2(!notas.contains(linha.section(QLatin1Char(':'), 0, 0)), qPrintable(linha));
            QVERIFY2(m_tetfDigitado.contains(QStringLiteral("DG%1:%2").arg(n - 1).arg(numero)), qPrintable(linha));
            const QString obs = m_db->scalar(QStringLiteral("SELECT obs FROM %1 WHERE id_lote = %2 AND numero_receptora = %3")
                                                 .arg(tabela, QString::number(kLote),
                                                      SqlTextLiteral(linha.section(QLatin1Char(':'), 0, 0))))
                                    .toString();
            QCOMPARE(obs, m_t.notaEnviada.trimmed());
            m_tetfDigitado.insert(QStringLiteral("DG%1:%2").arg(n).arg(numero), m_t.notaEnviada.trimmed());
        }
    QCOMPARE(count(QStringLiteral("tb_uploads_tetf"), QStringLiteral("id_lote = %1 AND nome_operacao = 'DG%2'")
                                                          .arg(kLote)
                                                          .arg(n)),
             1);
    QVERIFY(regras(qPrintable(QStringLiteral("TETF DG%1").arg(n))));
}

// Transfer round n of the lot: its lot protocol from the standard one, then the
// recipient taken from the previous diagnosis with donor, embryo, bull and note.
void tst_Temporada::rodadaTetf(int n, const QString &numero)
{
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    qint32 idTomado = 0;
    // Each round another donor, bull and technician than the round before (the first
    // round's are this computer's donor and bull, and Dra. Márcia).
    const bool par = n % 2 == 0;
    const int doadora = par ? 301 : 90001, touro = par ? 101 : 100, tecnico = par ? 41 : 40;
    abrirLoteTetf(modal, kLote, [n](TfrmOperacoesLotesTetf *f) {
        if (!Ativar(f))
            return;
        f->BotoesRodada[n - 1]->setFocus();
        Tecla(Qt::Key_Space);
    });
    modal.on(QStringLiteral("TfrmControleTetf%1").arg(n), [&](Form *janela) {
        auto *f = static_cast<TfrmControleRodada *>(janela);
        f->btnProtocoloLote->click();
        f->btnNovoAnimal->click();
        return int(mrCancel);
    });
    modal.on<TfrmProtocoloTetfCadastro>([n](TfrmProtocoloTetfCadastro *p) {
        if (!Ativar(p))
            return int(mrCancel);
        p->edDataTransferencia->SetDate(dataTransferencia(n));
        escolher(p->cbProtocolosPadrao, QStringLiteral("Protocolo 9"));
        p->btnAtualizarProtocolo->click();
        p->pcProtocolo->rgUsoImplante->setItemIndex(0);
        p->btnGravar->click();
        return p->ModalResult();
    });
    modal.on(QStringLiteral("TfrmAnimaisTetf%1Cadastro").arg(n), [&](Form *janela) {
        auto *a = static_cast<TfrmAnimaisTetfRodadaCadastro *>(janela);
        if (!Ativar(a))
            return int(mrCancel);
        a->edBuscaAnimal->setFocus();
        digitar(numero);
        Tecla(Qt::Key_Return); // -> the take-over button
        Tecla(Qt::Key_Return); // takes her
        idTomado = a->IdAnimal;
        a->edBuscaDoadora->setFocus();
        digitar(QLatin1String(par ? "Estrela" : "Mimosa")); // this window searches by name first
        Tecla(Qt::Key_Return);
        escolher(a->cbTouros, QLatin1String(par ? "Campe" : "Touro B"));
        escolher(a->cbTecnicos, QLatin1String(par ? "Dr." : "Dra"));
        digitarEmbriao(a, kLote, QStringLiteral("TETF%1").arg(n), touro, doadora, tecnico);
        a->edObservacao->setFocus();
        digitarTexto();
        a->btnGravar->click();
        return int(mrCancel);
    });
    m_main->actOpenControleTetf->trigger();
    qInfo().noquote() << "TETF" << n << "janelas:" << modal.shown << "caixas:" << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmControleTetf%1").arg(n)), 1);
    const QString tabela = QStringLiteral("tb_tetf%1").arg(n);
    // She keeps her id from the diagnosis before, with the donor, bull and technician given.
    QVERIFY(idTomado > 0);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT id_animal, numero_receptora, id_doadora, id_touro, id_tecnico, obs_tetf FROM %1 "
                                       "WHERE id_lote = %2")
                            .arg(tabela)
                            .arg(kLote)),
             (QStringList{QStringList{QString::number(idTomado), numero, QString::number(doadora), QString::number(touro),
                                      QString::number(tecnico), m_t.nota}
                              .join(QLatin1Char(':'))}));
    m_tetfDigitado.insert(QStringLiteral("TETF%1:").arg(n) + numeroEnviado(numero), m_t.notaEnviada);
    QCOMPARE(count(QStringLiteral("tb_protocolos_tetf%1").arg(n), QStringLiteral("id_lote = %1").arg(kLote)), 1);
    QCOMPARE(count(QStringLiteral("tb_uploads_tetf"), QStringLiteral("id_lote = %1 AND nome_operacao = 'TETF%2'")
                                                          .arg(kLote)
                                                          .arg(n)),
             1);
    QVERIFY(regras(qPrintable(QStringLiteral("TETF%1").arg(n))));
}

// The lot's queued round goes up; the service receives every animal as typed, and the
// lot, with nothing left to send, leaves the local database.
void tst_Temporada::uploadRodadaTetf(const QString &operacao)
{
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    const QStringList fila = m_db->rows(QStringLiteral("SELECT id_lote, nome_operacao FROM tb_uploads_tetf ORDER BY id"));
    QCOMPARE(fila, QStringList{QStringLiteral("%1:%2").arg(kLote).arg(operacao)});
    // The diagnoses as stored, by the number the service receives.
    QMap<QString, QString> diagnosticos;
    if (operacao.startsWith(QLatin1String("DG")))
        for (const QString &linha : m_db->rows(QStringLiteral("SELECT numero_receptora, COALESCE(dg_prenhez, '') FROM tb_te%1 "
                                                              "WHERE id_lote = %2")
                                                   .arg(operacao.toLower())
                                                   .arg(kLote)))
            diagnosticos.insert(numeroEnviado(linha.section(QLatin1Char(':'), 0, -2)), linha.section(QLatin1Char(':'), -1));
    m_servico->requests.clear();
    enviarPela<TfrmUploadsTetf>(modal, m_main->actOpenUploadTetf, [&](TfrmUploadsTetf *f) {
        f->PageControl1->setCurrentIndex(0);
        f->btnSelectAllLotesTetf->click();
        f->bnUploadLotesTetf->click();
    });
    qInfo().noquote() << "Upload" << operacao << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QCOMPARE(m_caixas.last().text, QStringLiteral("Upload efetuado com sucesso."));
    QStringList recebidos, esperados;
    for (auto it = m_tetfDigitado.cbegin(); it != m_tetfDigitado.cend(); ++it)
        if (it.key().startsWith(operacao + QLatin1Char(':')))
            esperados << it.key();
    for (const auto &r : m_servico->requests)
        if (r.method == "POST" && r.path.contains(QStringLiteral("/uploads/"))) {
            if (qEnvironmentVariableIsSet("TEMPORADA_JSON"))
                qInfo().noquote() << r.files.value(0).content;
            const QJsonObject lote = loteEnviado(r);
            const bool dg = operacao.startsWith(QLatin1String("DG"));
            QCOMPARE(lote.value(QStringLiteral("id")).toInt(), kLote);
            QCOMPARE(lote.value(QStringLiteral("operacao")).toString().toUpper(), dg ? QStringLiteral("TE") + operacao : operacao);
            for (const QJsonValue &v : lote.value(QStringLiteral("animais")).toArray()) {
                const QJsonObject a = v.toObject();
                const QString numero = a.value(QStringLiteral("numero_receptora")).toString();
                const QString chave = operacao + QLatin1Char(':') + numero;
                recebidos << chave;
                conferirCamposTetf(kLote, lote.value(QStringLiteral("operacao")).toString().toUpper(), a);
                const QString obs = QLatin1String(dg ? "obs" : "obs_tetf");
                QVERIFY2(m_tetfDigitado.contains(chave), qPrintable(chave));
                QCOMPARE(a.value(obs).toString(), m_tetfDigitado.value(chave));
                if (dg) {
                    QVERIFY2(diagnosticos.contains(numero), qPrintable(chave));
                    QCOMPARE(a.value(QStringLiteral("dg_prenhez")).toString(), diagnosticos.value(numero));
                }
            }
        }
    recebidos.sort();
    esperados.sort();
    QCOMPARE(recebidos, esperados);
    QVERIFY2(camposTetfNaoRecebidos().isEmpty(), qPrintable(camposTetfNaoRecebidos().join(QLatin1Char(','))));
    QCOMPARE(count(QStringLiteral("tb_uploads_tetf")), 0);
    QCOMPARE(count(QStringLiteral("tb_lotes_tetf"), QStringLiteral("id = %1").arg(kLote)), 0);
    guardarTetfRecebido();
    QVERIFY(regras(qPrintable(QStringLiteral("upload TETF %1").arg(operacao))));
}

// While the lot's TETF1 waits to go up, its DG1 is refused with the reason and opens
// nothing: the later work of the lot comes after that upload.
void tst_Temporada::tetfDg1AntesDoUpload()
{
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    abrirLoteTetf(modal, kLote, [](TfrmOperacoesLotesTetf *f) {
        if (!Ativar(f))
            return;
        f->btnDg1->setFocus();
        Tecla(Qt::Key_Space);
    });
    m_main->actOpenControleTetf->trigger();
    ROTEIRO_CUMPRIDO(modal);
    QCOMPARE(modal.shown, (QStringList{QStringLiteral("TfrmControleTetf"), QStringLiteral("TfrmOperacoesLotesTetf")}));
    QCOMPARE(erros(caixas), QStringList{QStringLiteral("* O Lote possui upload pendente.\r")});
    QCOMPARE(count(QStringLiteral("tb_tedg1"), QStringLiteral("id_lote = %1").arg(kLote)), 0);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT nome_operacao FROM tb_uploads_tetf WHERE id_lote = %1").arg(kLote)),
             QStringList{QStringLiteral("TETF1")});
    QVERIFY(regras("DG1 TETF recusado"));
}

// The lot's season after its TETF1 went up: each diagnosis and later round in the
// order the rules allow, each downloaded back, worked and sent before the next.
void tst_Temporada::tetfRodadas()
{
    m_tetfRecebido.clear();
    m_tetfDigitado.clear();
    guardarTetfRecebido(); // the TETF1 the upload before sent
    QVERIFY(m_tetfRecebido.contains(QStringLiteral("tetf1")));
    const QJsonObject listaAntes = m_servico->downloads.listaTetf;
    const QStringList passos{QStringLiteral("DG1"), QStringLiteral("TETF2"), QStringLiteral("DG2"), QStringLiteral("TETF3"),
                             QStringLiteral("DG3"), QStringLiteral("TETF4"), QStringLiteral("DG4")};
    QStringList receptoras; // as the lot holds them; the first one's number is the awkward one
    for (const QString &passo : passos) {
        baixarLoteTetf();
        if (QTest::currentTestFailed())
            return;
        if (receptoras.isEmpty() && m_idReceptoraNova < 0)
            m_idReceptoraNova = 900000 - m_idReceptoraNova; // the service's number for her
        if (receptoras.isEmpty())
            receptoras = m_db->rows(QStringLiteral("SELECT numero_receptora FROM tb_tetf1 WHERE id_lote = %1 "
                                                   "AND id_animal <> %2 ORDER BY id_animal")
                                        .arg(QString::number(kLote), QString::number(m_idReceptoraNova)));
        QCOMPARE(receptoras.size(), 2);
        const int n = passo.right(1).toInt();
        // The recipient new in the TETF1 is diagnosed at DG1 by her number as the lot holds it.
        const QString nova = m_db->scalar(QStringLiteral("SELECT numero_receptora FROM tb_tetf1 WHERE id_lote = %1 AND "
                                                         "id_animal = %2")
                                              .arg(QString::number(kLote), QString::number(m_idReceptoraNova)))
                                 .toString();
        QVERIFY2(n != 1 || !nova.isEmpty(), qPrintable(QString::number(m_idReceptoraNova)));
        if (passo.startsWith(QLatin1String("DG")))
            diagnosticoTetf(n, n == 1 ? receptoras + QStringList{nova} : receptoras.mid(0, 1));
        else
            rodadaTetf(n, receptoras.first());
        if (QTest::currentTestFailed())
            return;
        uploadRodadaTetf(passo);
        if (QTest::currentTestFailed())
            return;
    }
    // The first recipient's identification corrected in her DG4, on the lot handed back
    // with nothing waiting to go up; the diagnosis goes up again with it.
    baixarLoteTetf();
    if (QTest::currentTestFailed())
        return;
    corrigirDadosTetf(4, receptoras.first());
    if (QTest::currentTestFailed())
        return;
    uploadRodadaTetf(QStringLiteral("DG4"));
    if (QTest::currentTestFailed())
        return;
    // The service holds every round and diagnosis of the lot.
    QCOMPARE(m_tetfRecebido.keys(), (QStringList{"dg1", "dg2", "dg3", "dg4", "tetf1", "tetf2", "tetf3", "tetf4"}));
    m_servico->downloads.listaTetf = listaAntes;
}

// An oocyte collection of this computer with one donor's row, typed in the windows of
// the TETF control centre, sent up and compared with what was typed; it then leaves
// the local database with its rows.
void tst_Temporada::coletaOvulos()
{
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    QString doadoraTomada;
    modal.on<TfrmControleTetf>([](TfrmControleTetf *f) {
        f->btnProtocoloAspiracao->click();
        return int(mrCancel);
    });
    modal.on<TfrmListaColetaOvulos>([&](TfrmListaColetaOvulos *l) {
        l->btnNovoLoteTetf->click();
        const int id = m_db->scalar(QStringLiteral("SELECT MIN(id) FROM tb_coleta_ovulos")).toInt();
        if (l->tbListaColetaOvulos->Locate(QStringLiteral("id"), id))
            l->btnDetalhes->click();
        return int(mrCancel);
    });
    modal.on<TfrmColetaOvulosCadastro>([&](TfrmColetaOvulosCadastro *f) {
        if (!Ativar(f))
            return int(mrCancel);
        escolher(f->cbFazendas, QStringLiteral("Fazenda Santa"));
        f->edDataColeta->SetDate(TDateTime::EncodeDate(2025, 11, 18));
        escolher(f->cbAspiradores, QStringLiteral("Dra"));
        escolher(f->cbSelecionadores, QStringLiteral("Dra"));
        escolher(f->cbPessoas, QStringLiteral("Agro"));
        f->edFornecedorGenetica->setFocus();
        digitarComPrefixo(QStringLiteral("Genetica Sul "));
        f->edObservacao->setFocus();
        digitarTexto();
        f->btnGravar->setFocus();
        Tecla(Qt::Key_Space);
        return f->ModalResult();
    });
    modal.on<TfrmListaColetaOvulosAnimais>([](TfrmListaColetaOvulosAnimais *l) {
        l->btnNovaColeta->click();
        return int(mrCancel);
    });
    modal.on<TfrmColetaOvulosAnimaisCadastro>([&](TfrmColetaOvulosAnimaisCadastro *a) {
        if (!Ativar(a))
            return int(mrCancel);
        a->edBuscaDoadora->setFocus();
        digitar(QStringLiteral("RGD-77")); // this window searches by registry number first
        Tecla(Qt::Key_Return); // -> the take-over button
        Tecla(Qt::Key_Return); // takes her
        doadoraTomada = a->edIdDoadora->text();
        escolher(a->cbCategoriasParto, QStringLiteral("Nul"));
        escolher(a->cbAcasalamento1, QStringLiteral("Campe")); // a bull of another breed than hers
        a->edG1->setFocus();
        digitar(QStringLiteral("3"));
        a->edDesnudos->setFocus();
        digitar(QStringLiteral("2"));
        a->edObservacao->setFocus();
        digitarTexto();
        a->btnGravar->click();
        return a->ModalResult();
    });
    m_main->actOpenControleTetf->trigger();
    qInfo().noquote() << "Coleta:" << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(doadoraTomada, QStringLiteral("90001"));
    const QString coleta = m_db->scalar(QStringLiteral("SELECT id || '|' || id_fazenda || '|' || id_aspirador || '|' || "
                                                       "id_laboratorio FROM tb_coleta_ovulos"))
                               .toString();
    QVERIFY2(coleta.startsWith(QLatin1Char('-')) && coleta.endsWith(QLatin1String("|10|40|21")), qPrintable(coleta));
    const QString idColeta = coleta.section(QLatin1Char('|'), 0, 0);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT fornecedor_genetica FROM tb_coleta_ovulos")).toString(),
             QStringLiteral("GENETICA SUL ") + m_t.fornecedor);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT obs FROM tb_coleta_ovulos")).toString(), m_t.nota100);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT obs FROM tb_coleta_ovulos_animais")).toString(), m_t.nota100);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT id_coleta, id_doadora, id_touro1, g1, qtd_desnudos FROM "
                                       "tb_coleta_ovulos_animais")),
             QStringList{idColeta + QStringLiteral(":90001:101:3:2")});
    QVERIFY(regras("coleta de oócitos"));
    relatorioAspiracao();
    if (QTest::currentTestFailed())
        return;

    // Sent from its page of the TETF upload window.
    ModalScript envio;
    const int antes = int(m_caixas.size());
    m_servico->requests.clear();
    enviarPela<TfrmUploadsTetf>(envio, m_main->actOpenUploadTetf, [](TfrmUploadsTetf *f) {
        f->PageControl1->setCurrentIndex(3);
        f->btnSelectAllColetaOvulos->click();
        f->bnUploadColetaOvulos->click();
    });
    qInfo().noquote() << "Upload coleta:" << textos(antes);
    ROTEIRO_CUMPRIDO(envio);
    QCOMPARE(m_caixas.last().text, QStringLiteral("Upload efetuado com sucesso."));
    QStringList enviados;
    for (const auto &r : m_servico->requests)
        if (r.method == "POST" && r.path.contains(QStringLiteral("/uploads/"))) {
            if (qEnvironmentVariableIsSet("TEMPORADA_JSON"))
                qInfo().noquote() << r.path << r.files.value(0).content.left(4000);
            const QJsonObject lote =
                QJsonDocument::fromJson(r.files.value(0).content).object().value(QStringLiteral("coleta")).toObject();
            enviados << QString::number(lote.value(QStringLiteral("id")).toInt());
            QCOMPARE(lote.value(QStringLiteral("obs")).toString(), m_t.nota100Enviada);
            QCOMPARE(lote.value(QStringLiteral("fornecedor_genetica")).toString(),
                     QStringLiteral("GENETICA SUL ") + m_t.fornecedorEnviado);
            const QJsonArray animais = lote.value(QStringLiteral("animais")).toArray();
            QCOMPARE(animais.size(), 1);
            const QJsonObject a = animais.at(0).toObject();
            QCOMPARE(a.value(QStringLiteral("id_doadora")).toInt(), 90001);
            QCOMPARE(a.value(QStringLiteral("id_touro1")).toInt(), 101);
            QCOMPARE(a.value(QStringLiteral("g1")).toInt(), 3);
            QCOMPARE(a.value(QStringLiteral("obs")).toString(), m_t.nota100Enviada);
        }
    QCOMPARE(enviados, QStringList{idColeta});
    QCOMPARE(count(QStringLiteral("tb_coleta_ovulos")), 0);
    QCOMPARE(count(QStringLiteral("tb_coleta_ovulos_animais")), 0);
    QVERIFY(regras("upload da coleta de oócitos"));
}
