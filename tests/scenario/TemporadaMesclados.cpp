#include "Temporada.h"

#include "iatf/diagnosis/ControleDgGenericoIatf.h"
#include "iatf/diagnosis/EdicaoDgGenericoIatf.h"
#include "iatf/diagnosis/LocalizarAnimaisDgIatf.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "lots/CadastroLoteMesclado.h"
#include "lots/ProtocoloLote.h"
#include "dg_only/LotesApenasDgCadastro.h"
#include "iatf/lots/OperacoesLotesMescladosIatf.h"
#include "iatf/rounds/AnimaisIatfRodadaCadastro.h"
#include "iatf/rounds/ProtocoloIatfCadastro.h"
#include "iatf/merged/AnimaisIatfGenericoCadastro.h"
#include "iatf/merged/ControleIatfGenerico.h"
#include "tetf/diagnosis/ControleDgGenericoTetf.h"
#include "tetf/diagnosis/EdicaoDgTetf.h"
#include "tetf/diagnosis/LocalizarAnimaisDgTetf.h"
#include "tetf/lots/OperacoesLotesMescladosTetf.h"
#include "tetf/merged/AnimaisTetfGenericoCadastro.h"
#include "tetf/merged/ControleTetfGenerico.h"
#include "tetf/rounds/ProtocoloTetfCadastro.h"

namespace {
// The lots a later download brings for the merged lots: two to be merged for a
// generic IATF (both with their DG1 empty, the IATF2 candidates) and two for a
// generic diagnosis (IATF1 only).
constexpr int kMembroIatfA = 7003, kMembroIatfB = 7004, kMembroDgA = 7005, kMembroDgB = 7006;
// The same for TETF.
constexpr int kMembroTetfA = 8003, kMembroTetfB = 8004, kMembroTeDgA = 8005, kMembroTeDgB = 8006;

QJsonArray umaLista(const QList<QJsonObject> &elementos)
{
    QJsonArray a;
    for (const QJsonObject &e : elementos)
        a.append(e);
    return a;
}

// What sets a kind's offered lot apart: its list, its rounds and how its download
// leaves a round empty.
struct OfertaLote
{
    QJsonObject DownloadFixtures::*lista;
    QMap<int, QJsonObject> DownloadFixtures::*lotes;
    const char *tipo;  // "iatf" or "tetf": the list's member and the rounds' prefix
    const char *raca;
    const char *campoData;
    const char *data;
    int rodadas;
    bool iatf;
};
const OfertaLote kOfertaIatf{&DownloadFixtures::listaIatf, &DownloadFixtures::lotesIatf, "iatf", "Nelore",
                             "data_inseminacao", "2026-03-10", 5, true};
const OfertaLote kOfertaTetf{&DownloadFixtures::listaTetf, &DownloadFixtures::lotesTetf, "tetf", "Girolando",
                             "data_transferencia", "2026-03-12", 4, false};

// One lot of the list and its download: the first round of the animals, DG1 empty for
// them when asked.
void ofertarLote(const OfertaLote &k, DownloadFixtures &d, int id, const QString &nome, const QStringList &numeros,
                 bool dg1Vazio)
{
    const QString tipo = QLatin1String(k.tipo);
    QJsonObject dados = (d.*k.lista).value(QStringLiteral("data")).toObject();
    QJsonArray lotes = dados.value(tipo).toArray();
    lotes.append(QJsonObject{{"id", id},
                             {"nome_lote", nome},
                             {"nome_raca", QLatin1String(k.raca)},
                             {"qtd_animais", int(numeros.size())},
                             {QLatin1String(k.campoData), QLatin1String(k.data)}});
    dados.insert(tipo, lotes);
    (d.*k.lista).insert(QStringLiteral("data"), dados);

    QList<QJsonObject> primeira, dg1;
    for (int i = 0; i < numeros.size(); ++i) {
        const int idAnimal = id * 100 + i + 1;
        primeira << (k.iatf ? F::animalIatf(idAnimal, id, numeros[i]) : F::animalTetf(idAnimal, id, numeros[i]));
        QJsonObject dg = k.iatf ? F::animalDg(idAnimal, id, numeros[i]) : F::animalTeDg(idAnimal, id, numeros[i]);
        dg.insert(QStringLiteral("dg_prenhez"), QStringLiteral("VS"));
        if (!k.iatf)
            dg.insert(QStringLiteral("dias_gestacao"), 0);
        dg1 << dg;
    }
    QJsonObject lote{{"lote", k.iatf ? F::cabecalhoLoteIatf(id, nome) : F::cabecalhoLoteTetf(id, nome)},
                     {tipo + QLatin1Char('1'), umaLista(primeira)}};
    if (k.iatf)
        lote.insert(QStringLiteral("sem_origem"), QJsonValue::Null);
    // An IATF download leaves a diagnosis it has not reached null, a TETF one empty.
    const QJsonValue semDg = k.iatf ? QJsonValue(QJsonValue::Null) : QJsonValue(QJsonArray());
    for (int rodada = 1; rodada <= k.rodadas; ++rodada) {
        if (rodada > 1)
            lote.insert(tipo + QString::number(rodada), QJsonArray());
        lote.insert(QStringLiteral("dg%1").arg(rodada), rodada == 1 && dg1Vazio ? QJsonValue(umaLista(dg1)) : semDg);
    }
    (d.*k.lotes).insert(id, QJsonObject{{"data", lote}});
}

// The protocol window of a lot or a merged lot: the standard protocol, its date, applied and saved.
ModalScript::Action protocoloPadrao(const QString &nome)
{
    return [nome](Form *form) {
        auto *p = static_cast<TfrmProtocoloRodada *>(form);
        if (!Ativar(p))
            return int(mrCancel);
        escolher(p->cbProtocolosPadrao, nome);
        p->edData->SetDate(TDateTime::EncodeDate(2026, 4, 1));
        p->btnAtualizarProtocolo->click();
        // What the standard protocol leaves open: the hour and the implant's use.
        p->edHora->SetTime(TDateTime::EncodeTime(8, 0, 0, 0));
        p->pcProtocolo->rgUsoImplante->setItemIndex(1);
        p->btnGravar->click();
        return p->ModalResult();
    };
}

// Opens the IATF or TETF control centre on the farm and season for acao.
void noControle(ModalScript &modal, bool tetf, std::function<void(TfrmControleLotes *)> acao)
{
    modal.on(QLatin1String(tetf ? "TfrmControleTetf" : "TfrmControleIatf"), [acao](Form *form) {
        auto *f = static_cast<TfrmControleLotes *>(form);
        listarLotes(f);
        acao(f);
        return int(mrCancel);
    });
}

// The merged lot's operations window from the control centre's merged-lot page.
void abrirMesclado(ModalScript &modal, bool tetf, qint32 mesclado)
{
    noControle(modal, tetf, [mesclado](TfrmControleLotes *f) {
        f->PageControl1->setCurrentWidget(f->TabSheet5);
        if (f->tbListaLotesMesclados->Locate(QStringLiteral("id_lote"), mesclado))
            f->btnOperacoesLoteMesclado->click();
    });
}
} // namespace

// A merged lot's generic diagnosis, pressed twice, dated, and each animal found by F5
// and her number, diagnosed empty by keyboard with the run's note: alike for both kinds.
template <typename Operacoes, typename Controle, typename Localizar, typename Edicao>
void tst_Temporada::dgGenericoPorTeclado(ModalScript &modal, const TDateTime &dia, const QStringList &numeros,
                                         QMap<QString, QString> &notas)
{
    modal.on<Operacoes>([](Operacoes *f) {
        pressionarDuasVezes(f->btnDgGenerico);
        return int(mrCancel);
    });
    modal.on<TfrmAberturaDg>([dia](TfrmAberturaDg *f) {
        f->edDataDiagnostico->SetDate(dia);
        f->cbTecnicos->SetKeyValue(40);
        f->btnGravar->click();
        return int(mrNone);
    });
    modal.on<Controle>([numeros](Controle *f) {
        for (int i = 0; i < numeros.size(); ++i) {
            if (!Ativar(f))
                return int(mrCancel);
            f->GridAnimais->setFocus();
            Tecla(Qt::Key_F5);
        }
        return int(mrCancel);
    });
    diagnosticarPorTeclado(modal, QString::fromLatin1(Localizar::staticMetaObject.className()), QString::fromLatin1(Edicao::staticMetaObject.className()), numeros, 1, notas);
}

// A later download brings the lots the season merges: only they are ticked.
void tst_Temporada::baixarLotesMesclados()
{
    ofertarLote(kOfertaIatf, m_servico->downloads, kMembroIatfA, QStringLiteral("Mescla Norte"), {"301", "302"}, true);
    ofertarLote(kOfertaIatf, m_servico->downloads, kMembroIatfB, QStringLiteral("Mescla Sul"), {"401", "402"}, true);
    ofertarLote(kOfertaIatf, m_servico->downloads, kMembroDgA, QStringLiteral("Mescla Dg Norte"), {"501", "502"}, false);
    ofertarLote(kOfertaIatf, m_servico->downloads, kMembroDgB, QStringLiteral("Mescla Dg Sul"), {"601"}, false);
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    modal.on<TfrmLoginUser>(assinar);
    modal.on<TfrmImportadorLotesIatf>([](TfrmImportadorLotesIatf *f) {
        f->cbFazendas->SetKeyValue(qint64(F::Fazenda));
        f->cbEstacoesMonta->SetKeyValue(qint64(F::Estacao));
        f->btnListarLotes->click();
        for (int id : {kMembroIatfA, kMembroIatfB, kMembroDgA, kMembroDgB})
            if (f->tbDownloads->Locate(QStringLiteral("id_lote"), id))
                f->GridLotes->SetTicked(true);
        f->btnImportarSelecionados->click();
        return int(mrCancel);
    });
    m_main->actOpenDownloadsIatf->trigger();
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(count(QStringLiteral("tb_lotes_iatf"), QStringLiteral("id BETWEEN 7003 AND 7006")), 4);
    QCOMPARE(count(QStringLiteral("tb_dg1"), QStringLiteral("id_lote IN (7003, 7004)")), 4);
    m_regras->Aceitar(QStringLiteral("tb_uploads_iatf"), {7003, 7004, 7005, 7006}); // the service's rows
    QVERIFY(regras("download dos lotes a mesclar"));
}

// Two lots ticked in the control centre and merged under a typed name; the name
// stored as the run's text in an upper-case name box.
qint32 tst_Temporada::mesclar(bool tetf, int membroA, int membroB, int operacao)
{
    const QString kind = QLatin1String(tetf ? "tetf" : "iatf");
    const QString lotes = QStringLiteral("tb_lotes_") + kind, mesclados = QStringLiteral("tb_lotes_mesclados_") + kind;
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    noControle(modal, tetf, [&](TfrmControleLotes *f) {
        for (int id : {membroA, membroB})
            if (f->tbListaLotes->Locate(QStringLiteral("id_lote"), id))
                f->GridLotes->SetTicked(true);
        f->btnMesclarLotes->click();
    });
    modal.on(QLatin1String(tetf ? "TfrmLotesMescladosTetfCadastro" : "TfrmLotesMescladosIatfCadastro"), [&](Form *form) {
        auto *f = static_cast<TfrmLotesMescladosCadastro *>(form);
        if (!Ativar(f))
            return int(mrCancel);
        f->edNomeLote->setFocus();
        digitarTexto();
        f->rgTipoOperacao->setItemIndex(operacao - 1);
        f->btnGravar->setFocus();
        Tecla(Qt::Key_Space);
        return f->ModalResult() == mrNone ? int(mrCancel) : f->ModalResult();
    });
    (tetf ? m_main->actOpenControleTetf : m_main->actOpenControleIatf)->trigger();
    qInfo().noquote() << "Mescla:" << modal.shown << textos(caixas);
    const qint32 id =
        m_db->scalar(QStringLiteral("SELECT id_lote_mesclado FROM %1 WHERE id = %2").arg(lotes).arg(membroA)).toInt();
    [&] {
        ROTEIRO_CUMPRIDO(modal);
        QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
        QVERIFY(id != 0);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT id_lote_mesclado FROM %1 WHERE id = %2").arg(lotes).arg(membroB)).toInt(),
                 id);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT nome_lote FROM %1 WHERE id = %2").arg(mesclados).arg(id)).toString(),
                 m_t.nome);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT tipo_operacao FROM %1 WHERE id = %2").arg(mesclados).arg(id)).toInt(),
                 operacao);
    }();
    return id;
}

// A merged IATF lot: its member records one animal in its own IATF2, the merged lot
// has its standard protocol, the generic IATF records one animal of each member
// with this run's note and writes them into the members; one generic record is
// deleted, and the member's own row and the copy stay, nothing queued for it.
void tst_Temporada::mescladoIatf()
{
    baixarLotesMesclados();
    if (QTest::currentTestFailed())
        return;
    const qint32 mesclado = mesclar(false, kMembroIatfA, kMembroIatfB, 2);
    if (QTest::currentTestFailed() || mesclado == 0)
        return;
    QVERIFY(regras("lote mesclado IATF"));

    // The member's own IATF2: its protocol, then animal 301 taken from its DG1.
    ModalScript modal;
    int caixas = int(m_caixas.size());
    abrirLoteIatf(modal, kMembroIatfA, [](TfrmOperacoesLotesIatf *f) { f->btnIatf2->click(); });
    modal.on<TfrmControleIatf2>([&](TfrmControleIatf2 *f) {
        f->btnProtocoloLote->click();
        f->btnNovoAnimal->click();
        return int(mrCancel);
    });
    modal.on(QStringLiteral("TfrmProtocoloIatfCadastro"), protocoloPadrao(QStringLiteral("Protocolo 9")));
    modal.on<TfrmAnimaisIatf2Cadastro>([](TfrmAnimaisIatf2Cadastro *a) {
        if (!Ativar(a))
            return int(mrCancel);
        a->edBuscaAnimal->setFocus();
        digitar(QStringLiteral("301"));
        a->btnImportarAnimal->click();
        escolher(a->cbTouros, QStringLiteral("Touro B"));
        escolher(a->cbPartidas, QStringLiteral("P-001"));
        escolher(a->cbInseminadores, QStringLiteral("Jo"));
        escolher(a->cbTecnicos, QStringLiteral("Dra"));
        a->edEcc->setFocus();
        digitar(QStringLiteral("3"));
        a->btnGravar->click();
        return int(mrCancel);
    });
    m_main->actOpenControleIatf->trigger();
    qInfo().noquote() << "IATF2 do membro:" << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT numero_animal FROM tb_iatf2 WHERE id_lote = 7003")), QStringList{"301"});
    QCOMPARE(count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = 7003 AND nome_operacao = 'IATF2'")), 1);
    QVERIFY(regras("IATF2 do membro"));

    // The generic IATF: the standard protocol, 302 and 401 from the members' DG1.
    ModalScript generico;
    caixas = int(m_caixas.size());
    QMap<QString, QString> notas;
    int excluidos = -1;
    QString filaAntesDeExcluir, filaDepois, iatf2AntesDeExcluir, iatf2Depois;
    abrirMesclado(generico, false, mesclado);
    generico.on<TfrmOperacoesLotesMescladosIatf>([](TfrmOperacoesLotesMescladosIatf *f) {
        f->btnProtocoloPadrao->click();
        pressionarDuasVezes(f->btnIatfGenerico);
        return int(mrCancel);
    });
    generico.on(QStringLiteral("TfrmProtocoloIatfCadastro"), protocoloPadrao(QStringLiteral("Protocolo 9")));
    generico.on<TfrmControleIatfGenerico>([&](TfrmControleIatfGenerico *f) {
        for (const QString &numero : {QStringLiteral("302"), QStringLiteral("401")}) {
            generico.on<TfrmAnimaisIatfGenericoCadastro>([&, numero](TfrmAnimaisIatfGenericoCadastro *a) {
                if (!Ativar(a))
                    return int(mrCancel);
                a->edBuscaAnimal->setFocus();
                digitar(numero);
                a->btnImportarAnimal->click();
                escolher(a->cbTouros, QStringLiteral("Touro B"));
                escolher(a->cbPartidas, QStringLiteral("P-001"));
                escolher(a->cbInseminadores, QStringLiteral("Jo"));
                escolher(a->cbTecnicos, QStringLiteral("Dra"));
                a->edEcc->setFocus();
                digitar(QStringLiteral("3"));
                a->edObservacao->setFocus();
                digitarTexto();
                notas.insert(numero, a->edObservacao->text());
                a->btnGravar->click();
                return int(mrCancel);
            });
            f->btnNovoAnimal->click();
        }
        f->btnAtualizarLotes->click();
        // 401's generic record goes; what the export wrote into its lot stays.
        filaAntesDeExcluir = m_db->rows(QStringLiteral("SELECT * FROM tb_uploads_iatf ORDER BY id")).join(u'|');
        iatf2AntesDeExcluir = m_db->rows(QStringLiteral("SELECT * FROM tb_iatf2 ORDER BY id_lote, id_animal")).join(u'|');
        f->btnClearSelectionAnimais->click();
        if (f->tbListaAnimais->Locate(QStringLiteral("numero_animal"), QStringLiteral("401")))
            f->GridAnimais->SetTicked(true);
        f->btnExcluirAnimal->click();
        excluidos = 2 - f->tbListaAnimais->RecordCount();
        filaDepois = m_db->rows(QStringLiteral("SELECT * FROM tb_uploads_iatf ORDER BY id")).join(u'|');
        iatf2Depois = m_db->rows(QStringLiteral("SELECT * FROM tb_iatf2 ORDER BY id_lote, id_animal")).join(u'|');
        return int(mrCancel);
    });
    m_main->actOpenControleIatf->trigger();
    qInfo().noquote() << "IATF genérica:" << generico.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(generico);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    // Pressed twice, opened once.
    QCOMPARE(generico.shown.count(QStringLiteral("TfrmControleIatfGenerico")), 1);
    QCOMPARE(excluidos, 1);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT numero_animal FROM tb_iatf_generico ORDER BY numero_animal")),
             QStringList{"302"});
    QCOMPARE(filaDepois, filaAntesDeExcluir);
    QCOMPARE(iatf2Depois, iatf2AntesDeExcluir);
    // The member's own row, and the export's copies of both records, each in its lot.
    QCOMPARE(m_db->rows(QStringLiteral("SELECT id_lote, numero_animal FROM tb_iatf2 WHERE id_lote IN (7003, 7004) "
                                       "ORDER BY numero_animal")),
             (QStringList{"7003:301", "7003:302", "7004:401"}));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT numero_animal, obs_iatf FROM tb_iatf2 WHERE numero_animal IN ('302', '401') "
                                       "ORDER BY numero_animal")),
             (QStringList{QStringLiteral("302:") + m_t.nota, QStringLiteral("401:") + m_t.nota}));
    for (const QString &numero : {QStringLiteral("302"), QStringLiteral("401")})
        m_enviosMesclados.insert(QStringLiteral("IATF2:") + numero, m_t.notaEnviada);
    QVERIFY(regras("IATF genérica"));
}

// A merged lot of two lots for a generic diagnosis: opened (pressed twice, opened
// once) with its date, 501, 502 and 601 found by F5 and diagnosed empty by keyboard with
// this run's note; closing writes the diagnoses into the members' DG1.
void tst_Temporada::mescladoDgIatf()
{
    const qint32 mesclado = mesclar(false, kMembroDgA, kMembroDgB, 1);
    if (QTest::currentTestFailed() || mesclado == 0)
        return;
    QVERIFY(regras("lote mesclado de diagnóstico"));
    const QStringList numeros{QStringLiteral("501"), QStringLiteral("502"), QStringLiteral("601")};
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    QMap<QString, QString> notas;
    abrirMesclado(modal, false, mesclado);
    dgGenericoPorTeclado<TfrmOperacoesLotesMescladosIatf, TfrmControleDgGenericoIatf, TfrmLocalizarAnimaisDgIatf,
                         TfrmEdicaoDgGenericoIatf>(modal, TDateTime::EncodeDate(2026, 4, 20), numeros, notas);
    m_main->actOpenControleIatf->trigger();
    qInfo().noquote() << "DG genérico:" << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmAberturaDg")), 1);
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmControleDgGenericoIatf")), 1);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT id_lote, numero_animal, dg_prenhez, data_dg FROM tb_dg1 "
                                       "WHERE id_lote IN (7005, 7006) AND dg_prenhez IS NOT NULL ORDER BY numero_animal")),
             (QStringList{"7005:501:VS:2026-04-20", "7005:502:VS:2026-04-20", "7006:601:VS:2026-04-20"}));
    for (const QString &numero : numeros) {
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT obs FROM tb_dg1 WHERE numero_animal = '%1'").arg(numero)).toString(),
                 m_t.nota);
        m_enviosMesclados.insert(QStringLiteral("DG1:") + numero, m_t.notaEnviada);
    }
    QVERIFY(regras("DG genérico"));
}

// One round of a diagnosis-only lot opened from its operations window (from DG2 on
// pressed twice, opened once) with its date; the animal typed as new in DG1, found by F5 in
// the later rounds, diagnosed empty by its key with this run's note.
void tst_Temporada::apenasDgRodada(qint32 idLote, int rodada, const QString &numero)
{
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    modal.on<TfrmControleIatf>([idLote](TfrmControleIatf *f) {
        listarLotes(f);
        f->PageControl1->setCurrentWidget(f->TabSheet4);
        if (f->tbListaLotesApenasDg->Locate(QStringLiteral("id_lote"), idLote))
            f->btnOperacoesApenasDg->click();
        return int(mrCancel);
    });
    modal.on<TfrmOperacoesLotesApenasDg>([rodada](TfrmOperacoesLotesApenasDg *f) {
        QPushButton *const botoes[] = {f->btnDg1, f->btnDg2, f->btnDg3, f->btnDg4};
        // A new lot's DG1 has nothing to bring in, so no progress to press into.
        if (rodada == 1)
            botoes[0]->click();
        else
            pressionarDuasVezes(botoes[rodada - 1]);
        return int(mrCancel);
    });
    modal.on<TfrmAberturaDg>([rodada](TfrmAberturaDg *f) {
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(2026, 1, 15) + 30.0 * rodada);
        f->cbTecnicos->SetKeyValue(40);
        f->btnGravar->click();
        return int(mrNone);
    });
    modal.on(QStringLiteral("TfrmControleApenasDg%1").arg(rodada), [rodada](Form *form) {
        auto *f = static_cast<TfrmControleApenasDg *>(form);
        if (!Ativar(f))
            return int(mrCancel);
        if (rodada == 1) {
            f->btnNovoAnimal->setFocus();
            Tecla(Qt::Key_Space);
        } else {
            f->GridAnimais->setFocus();
            Tecla(Qt::Key_F5);
        }
        return int(mrCancel);
    });
    if (rodada > 1)
        modal.on<TfrmLocalizarAnimaisApenasDg>([numero](TfrmLocalizarAnimaisApenasDg *f) {
            if (!Ativar(f))
                return int(mrCancel);
            digitar(numero);
            Tecla(Qt::Key_Return); // to the open button
            Tecla(Qt::Key_Return); // opens
            Ativar(f);
            Tecla(Qt::Key_Escape);
            return int(mrNone);
        });
    modal.on(QStringLiteral("TfrmAnimaisApenasDg%1Cadastro").arg(rodada), [&](Form *form) {
        auto *a = static_cast<TfrmAnimaisApenasDgCadastro *>(form);
        if (!Ativar(a))
            return int(mrCancel);
        if (rodada == 1) {
            a->edNumeroAnimal->setFocus();
            digitar(numero);
            escolher(a->cbRacas, QStringLiteral("Nel"));
            a->cbCategoriasParto->SetKeyValue(qint64(2));
        }
        a->edObservacao->setFocus();
        digitarTexto();
        a->cbDiagnostico->setFocus();
        Tecla(Qt::Key_V);
        a->btnGravar->click();
        return int(mrCancel);
    });
    m_main->actOpenControleIatf->trigger();
    const QString tabela = QStringLiteral("tb_ap_dg%1").arg(rodada);
    const QString animal = QStringLiteral("id_lote = %1 AND numero_animal = '%2'").arg(QString::number(idLote), numero);
    qInfo().noquote() << "Apenas DG" << idLote << rodada << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmControleApenasDg%1").arg(rodada)), 1);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT dg_prenhez FROM %1 WHERE %2").arg(tabela, animal)), QStringList{"VS"});
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT obs FROM %1 WHERE %2").arg(tabela, animal)).toString(), m_t.nota);
    m_enviosMesclados.insert(QStringLiteral("DG%1:").arg(rodada) + numero, m_t.notaEnviada);
    QCOMPARE(count(QStringLiteral("tb_uploads_apenas_dg"),
                   QStringLiteral("id_lote = %1 AND nome_operacao = 'DG%2'").arg(idLote).arg(rodada)),
             1);
    QVERIFY(regras(qPrintable(QStringLiteral("apenas DG%1").arg(rodada))));
}

// The downloaded diagnosis-only lot came with DG1 and DG2 and has its DG3 done: only
// its DG4 opens, for A2. A diagnosis-only lot made here under a typed name goes
// through DG1 to DG4 with a new animal, L1.
void tst_Temporada::apenasDgRodadas()
{
    apenasDgRodada(F::LoteApenasDg, 4, QStringLiteral("A2"));
    if (QTest::currentTestFailed())
        return;

    ModalScript modal;
    const int caixas = int(m_caixas.size());
    modal.on<TfrmControleIatf>([](TfrmControleIatf *f) {
        listarLotes(f);
        f->PageControl1->setCurrentWidget(f->TabSheet4);
        f->btnNovoLoteApenasDg->click();
        return int(mrCancel);
    });
    modal.on<TfrmLotesApenasDgCadastro>([&](TfrmLotesApenasDgCadastro *f) {
        if (!Ativar(f))
            return int(mrCancel);
        f->cbFazendas->SetKeyValue(qint64(F::Fazenda));
        f->cbEstacoesMonta->SetKeyValue(qint64(F::Estacao));
        f->edNomeLote->setFocus();
        digitarTexto();
        f->edQtdAnimais->setFocus();
        digitar(QStringLiteral("1"));
        f->btnGravar->click();
        return f->ModalResult() == mrNone ? int(mrCancel) : f->ModalResult();
    });
    m_main->actOpenControleIatf->trigger();
    qInfo().noquote() << "Lote apenas DG:" << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    const qint32 id = m_db->scalar(QStringLiteral("SELECT MIN(id) FROM tb_lotes_apenas_dg WHERE id < 0")).toInt();
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QVERIFY(id != 0);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT nome_lote FROM tb_lotes_apenas_dg WHERE id = %1").arg(id)).toString(),
             m_t.nome);
    QVERIFY(regras("lote apenas DG novo"));
    for (int rodada = 1; rodada <= 4; ++rodada) {
        apenasDgRodada(id, rodada, QStringLiteral("L1"));
        if (QTest::currentTestFailed())
            return;
    }
}

// A later download brings the TETF lots the season merges; one merged lot of two has
// its generic TETF: the standard protocol, then R32 and R41 taken from the members'
// DG1 with this run's note, donor, embryo, bull and technician; the other merged
// lot its generic diagnosis, R51 and R61 found by F5 and diagnosed empty with this
// run's note. Closing each work window writes the records into the members.
void tst_Temporada::mescladosTetf()
{
    ofertarLote(kOfertaTetf, m_servico->downloads, kMembroTetfA, QStringLiteral("Mescla Receptoras A"), {"R31", "R32"}, true);
    ofertarLote(kOfertaTetf, m_servico->downloads, kMembroTetfB, QStringLiteral("Mescla Receptoras B"), {"R41"}, true);
    ofertarLote(kOfertaTetf, m_servico->downloads, kMembroTeDgA, QStringLiteral("Mescla Dg Receptoras A"), {"R51"}, false);
    ofertarLote(kOfertaTetf, m_servico->downloads, kMembroTeDgB, QStringLiteral("Mescla Dg Receptoras B"), {"R61"}, false);
    {
        ModalScript modal;
        const int caixas = int(m_caixas.size());
        modal.on<TfrmLoginUser>(assinar);
        modal.on<TfrmImportadorLotesTetf>([](TfrmImportadorLotesTetf *f) {
            f->cbFazendas->SetKeyValue(qint64(F::Fazenda));
            f->cbEstacoesMonta->SetKeyValue(qint64(F::Estacao));
            f->btnListarLotes->click();
            for (int id : {kMembroTetfA, kMembroTetfB, kMembroTeDgA, kMembroTeDgB})
                if (f->tbDownloads->Locate(QStringLiteral("id_lote"), id))
                    f->GridLotes->SetTicked(true);
            f->btnImportarSelecionados->click();
            return int(mrCancel);
        });
        m_main->actOpenDownloadsTetf->trigger();
        ROTEIRO_CUMPRIDO(modal);
        QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
        QCOMPARE(count(QStringLiteral("tb_lotes_tetf"), QStringLiteral("id BETWEEN 8003 AND 8006")), 4);
        m_regras->Aceitar(QStringLiteral("tb_uploads_tetf"), {8003, 8004, 8005, 8006}); // the service's rows
        QVERIFY(regras("download dos lotes TETF a mesclar"));
    }

    const qint32 tetf = mesclar(true, kMembroTetfA, kMembroTetfB, 2);
    if (QTest::currentTestFailed())
        return;
    if (tetf != 0) {
        QVERIFY(regras("lote mesclado TETF"));
        ModalScript modal;
        const int caixas = int(m_caixas.size());
        QMap<QString, QString> notas;
        abrirMesclado(modal, true, tetf);
        modal.on<TfrmOperacoesLotesMescladosTetf>([](TfrmOperacoesLotesMescladosTetf *f) {
            f->btnProtocoloPadrao->click();
            pressionarDuasVezes(f->btnTetfGenerico);
            return int(mrCancel);
        });
        modal.on(QStringLiteral("TfrmProtocoloTetfCadastro"), protocoloPadrao(QStringLiteral("Protocolo 7")));
        modal.on<TfrmControleTetfGenerico>([&](TfrmControleTetfGenerico *f) {
            f->btnNovoAnimal->click();
            return int(mrCancel);
        });
        modal.on<TfrmAnimaisTetfGenericoCadastro>([&](TfrmAnimaisTetfGenericoCadastro *a) {
            for (const QString &numero : {QStringLiteral("R32"), QStringLiteral("R41")}) {
                if (!Ativar(a))
                    return int(mrCancel);
                a->edBuscaAnimal->setFocus();
                a->edBuscaAnimal->clear();
                digitar(numero);
                a->btnImportarAnimal->click();
                a->cbTipoBuscaDoadoras->setCurrentIndex(1); // by registry number
                a->edBuscaDoadora->setFocus();
                digitar(QStringLiteral("RGD-77"));
                Tecla(Qt::Key_Return);
                a->cbTouros->SetKeyValue(qint64(-1));
                a->cbTecnicos->SetKeyValue(qint64(40));
                digitarEmbriao(a, numero == QLatin1String("R32") ? kMembroTetfA : kMembroTetfB, QStringLiteral("TETF2"), 90001);
                a->edEcc->setFocus();
                digitar(QStringLiteral("3"));
                a->edObservacao->setFocus();
                digitarTexto();
                notas.insert(numero, a->edObservacao->text());
                a->btnGravar->click();
            }
            return int(mrCancel);
        });
        m_main->actOpenControleTetf->trigger();
        qInfo().noquote() << "TETF genérica:" << modal.shown << textos(caixas);
        ROTEIRO_CUMPRIDO(modal);
        QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
        QCOMPARE(modal.shown.count(QStringLiteral("TfrmControleTetfGenerico")), 1);
        QCOMPARE(m_db->rows(QStringLiteral("SELECT id_lote, numero_receptora, id_doadora, id_touro FROM tb_tetf2 "
                                           "WHERE id_lote IN (8003, 8004) ORDER BY numero_receptora")),
                 (QStringList{"8003:R32:-1:-1", "8004:R41:-1:-1"}));
        QCOMPARE(notas.keys(), (QStringList{QStringLiteral("R32"), QStringLiteral("R41")}));
        for (auto it = notas.cbegin(); it != notas.cend(); ++it) {
            const QString guardada =
                m_db->scalar(QStringLiteral("SELECT obs_tetf FROM tb_tetf2 WHERE numero_receptora = '%1'").arg(it.key()))
                    .toString();
            QCOMPARE(guardada, m_t.nota);
            m_enviosMesclados.insert(QStringLiteral("TETF2:") + it.key(), m_t.notaEnviada);
        }
        QVERIFY(regras("TETF genérica"));
    }

    const qint32 dg = mesclar(true, kMembroTeDgA, kMembroTeDgB, 1);
    if (QTest::currentTestFailed() || dg == 0)
        return;
    QVERIFY(regras("lote mesclado TETF de diagnóstico"));
    const QStringList numeros{QStringLiteral("R51"), QStringLiteral("R61")};
    ModalScript modal;
    const int caixas = int(m_caixas.size());
    QMap<QString, QString> notas;
    abrirMesclado(modal, true, dg);
    dgGenericoPorTeclado<TfrmOperacoesLotesMescladosTetf, TfrmControleDgGenericoTetf, TfrmLocalizarAnimaisDgTetf,
                         TfrmEdicaoDgGenericoTetf>(modal, TDateTime::EncodeDate(2026, 4, 22), numeros, notas);
    m_main->actOpenControleTetf->trigger();
    qInfo().noquote() << "DG genérico TETF:" << modal.shown << textos(caixas);
    ROTEIRO_CUMPRIDO(modal);
    QVERIFY2(erros(caixas).isEmpty(), qPrintable(erros(caixas).join(QLatin1Char('|'))));
    QCOMPARE(modal.shown.count(QStringLiteral("TfrmControleDgGenericoTetf")), 1);
    QCOMPARE(m_db->rows(QStringLiteral("SELECT id_lote, numero_receptora, dg_prenhez, data_dg FROM tb_tedg1 "
                                       "WHERE id_lote IN (8005, 8006) ORDER BY numero_receptora")),
             (QStringList{"8005:R51:VS:2026-04-22", "8006:R61:VS:2026-04-22"}));
    for (const QString &numero : numeros) {
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT obs FROM tb_tedg1 WHERE numero_receptora = '%1'").arg(numero)).toString(),
                 m_t.nota);
        m_enviosMesclados.insert(QStringLiteral("TEDG1:") + numero, m_t.notaEnviada);
    }
    QVERIFY(regras("DG genérico TETF"));
}

// An animal of an upload named in the merged lots' or the diagnosis-only lot's work
// carries the note that was stored, through the web sanitiser.
void tst_Temporada::conferirEnvioMesclado(const QString &operacao, const QJsonObject &animal)
{
    const QString numero = animal.contains(QStringLiteral("numero_receptora"))
                               ? animal.value(QStringLiteral("numero_receptora")).toString()
                               : animal.value(QStringLiteral("numero_animal")).toString();
    const QString chave = operacao + QLatin1Char(':') + numero;
    if (!m_enviosMesclados.contains(chave))
        return;
    // The rounds carry their note as "obs_iatf" or "obs_tetf", the diagnoses as "obs".
    QString campo = QStringLiteral("obs");
    for (const QString &c : {QStringLiteral("obs_iatf"), QStringLiteral("obs_tetf")})
        if (animal.contains(c))
            campo = c;
    const QString obs = animal.value(campo).toString();
    QCOMPARE(obs, m_enviosMesclados.take(chave));
    // The generic TETF named this computer's bull and donor: sent by the service's numbers.
    if (operacao.startsWith(QLatin1String("TETF"))) {
        QCOMPARE(animal.value(QStringLiteral("id_touro")).toInt(), 90001);
        QCOMPARE(animal.value(QStringLiteral("id_doadora")).toInt(), 90001);
    }
}

bool tst_Temporada::mesmosEnvios(const QStringList &recebidos, const QStringList &fila)
{
    const auto porLote = [](const QStringList &envios) {
        QMap<QString, QStringList> m;
        for (const QString &e : envios)
            m[e.section(QLatin1Char(':'), 0, 0)] << e;
        return m;
    };
    if (porLote(recebidos) == porLote(fila))
        return true;
    qWarning().noquote() << "enviados:" << recebidos << "fila:" << fila;
    return false;
}
