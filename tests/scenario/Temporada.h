#pragma once

// The season scenario: one class whose steps live in the files beside it.

#include "app/Main.h"
#include "app/Startup.h"
#include "core/DataModuleInventario.h"
#include "core/DataModuleUtils.h"
#include "core/Backup.h"
#include "core/DataModuleCombos.h"
#include "core/HttpClient.h"
#include "core/LeitorBastao.h"
#include "core/SqlLiterals.h"
#include "core/Utils.h"
#include "diagnosis/AberturaDg.h"
#include "diagnosis/ControleDg.h"
#include "iatf/diagnosis/EdicaoDgIatf.h"
#include "diagnosis/LocalizarAnimaisDg.h"
#include "iatf/lots/ControleIatf.h"
#include "iatf/lots/OperacoesLotesIatf.h"
#include "iatf/rounds/AlterarSelecionadosIatf.h"
#include "rounds/ControleRodada.h"
#include "platform/Clock.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/SqlDataSet.h"
#include "support/FixturesCarga.h"
#include "support/FixturesUpload.h"
#include "support/FreshDatabase.h"
#include "support/Invariantes.h"
#include "support/ModalScript.h"
#include "support/ServicoDemo.h"
#include "support/Teclado.h"
#include "sync/CargaSistema.h"
#include "sync/ImportadorAnimaisConferencia.h"
#include "sync/ImportadorLotesIatf.h"
#include "sync/ImportadorLotesTetf.h"
#include "sync/LoginUser.h"
#include "sync/UploadsIatf.h"
#include "core/SelecionarExportacaoArquivo.h"
#include "platform/DirectoryEdit.h"
#include "platform/RadioGroup.h"
#include "reports/DiarioIatf.h"
#include "reports/LeituraPlanilha.h"
#include "tetf/lots/ControleTetf.h"
#include "dg_only/OperacoesLotesApenasDg.h"
#include "dg_only/AnimaisApenasDgCadastro.h"
#include "dg_only/ControleApenasDg.h"
#include "dg_only/LocalizarAnimaisApenasDg.h"
#include "inventory/AnimaisInventarioCadastro.h"
#include "inventory/CadastrosInventario.h"
#include "inventory/ListaAnimaisInventario.h"
#include "inventory/ListaInventarios.h"
#include "platform/CurrencyEdit.h"
#include "tetf/rounds/AnimaisTetf1Cadastro.h"
#include "breeding_stock/ListaDoadoras.h"
#include "breeding_stock/DoadorasCadastro.h"
#include "tetf/lots/OperacoesLotesTetf.h"
#include "tetf/rounds/AlterarSelecionadosTetf.h"
#include "tetf/rounds/ControleTetfRodada.h"
#include "sync/UploadsTetf.h"
#include "sync/UploadsTouros.h"
#include "breeding_stock/ListaTouros.h"
#include "breeding_stock/PartidasTouroCadastro.h"
#include "breeding_stock/TourosCadastro.h"
#include "platform/TextEdits.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <memory>

namespace Temporada {
using F = DownloadFixtures;
using Teclado::Tecla;

// Makes the window the active one for the keys that follow; one that does not become
// active fails the step, named.
inline bool Ativar(QWidget *w)
{
    return QTest::qVerify(Teclado::Ativar(w), "Ativar", w->metaObject()->className(), __FILE__, __LINE__);
}

// Every window shown had its action, and every action met its window.
#define ROTEIRO_CUMPRIDO(modal)                                                                                        \
    QVERIFY2((modal).unexpected.isEmpty() && (modal).unused().isEmpty(),                                               \
             qPrintable(QStringLiteral("sem ação: %1; sem janela: %2")                                                 \
                            .arg((modal).unexpected.join(QLatin1Char(',')), (modal).unused().join(QLatin1Char(',')))))

// One run's text and, written out, what the program must make of it in each kind of
// box the season types it into: what is stored, and what an upload sends (the web
// service gets no quote and no special character but "(),", and accents folded). A box
// takes what fits of the typing, in whole characters; the emoji run types the emoji
// where the box ends, so it never fits.
struct Textos
{
    QString nota, notaEnviada;             // a note box of 60, typed empty
    QString notaC, notaCEnviada;           // the same with " C" typed after it, stored trimmed
    QString nota100, nota100Enviada;       // a note box of 100
    QString nome, nomeEnviado;             // an upper-case name box of 100
    QString touro, touroEnviado;           // the bull's upper-case name box of 60
    QString numero, numeroEnviado;         // after a two-letter prefix in an upper-case box of 20, stored trimmed
    QString doadora, doadoraEnviada;       // after "Mimosa " in the donor's upper-case name box of 30
    QString fornecedor, fornecedorEnviado; // after "Genetica Sul " in an upper-case box of 50
    QString partida;                       // after "S-" in the batch box of 20, as stored: no special character, trimmed
};

void processar();

// Types a text where the focus is: plain characters as key presses, the rest (an
// emoji, a control character) as the text of a key event, as an input method sends it.
void digitar(const QString &texto);

// No half of a surrogate pair left alone.
bool inteiro(const QString &texto);

// Focus on a list and type the start of an entry, as the user picks from it.
void escolher(DbLookupCombo *combo, const QString &inicio);

int assinar(TfrmLoginUser *l);

// Signs in when asked and declines the backup offered before an upload.
void assinarSemBackup(ModalScript &modal);

// An upload window opened from the main window, signed in, the backup declined; `enviar`
// acts on it (its page, its ticks, its button).
template <class Janela>
void enviarPela(ModalScript &modal, QAction *abrir, std::function<void(Janela *)> enviar)
{
    assinarSemBackup(modal);
    modal.on<Janela>([enviar = std::move(enviar)](Janela *f) {
        enviar(f);
        return int(mrCancel);
    });
    abrir->trigger();
}

// In the search window of that class: types the number, Enter to search and to take
// the animal found, then Esc.
void localizarNumero(ModalScript &modal, const QString &janela, const QString &numero);

// A control centre on the season's farm and season, its lists filled.
template <class Controle>
void listarLotes(Controle *f)
{
    f->cbFazendas->SetKeyValue(qint64(F::Fazenda));
    f->cbEstacoes->SetKeyValue(qint64(F::Estacao));
    f->btnListarLotes->click();
}

// The same, with one pre-lot ticked on its tab.
template <class Controle>
void marcarPreLote(Controle *f, int idPreLote)
{
    listarLotes(f);
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    if (f->tbListaPreLotes->Locate(QStringLiteral("id_lote"), idPreLote))
        f->GridPreLotes->SetTicked(true);
}

// Opens the kind's control centre on the farm and season, the lot's operations, and
// hands over the operations window.
template <class Controle, class Operacoes>
void abrirLote(ModalScript &modal, int idLote, std::function<void(Operacoes *)> acao)
{
    modal.on<Controle>([idLote](Controle *f) {
        listarLotes(f);
        if (f->tbListaLotes->Locate(QStringLiteral("id_lote"), idLote))
            f->btnOperacoesLote->click();
        return int(mrCancel);
    });
    modal.on<Operacoes>([acao](Operacoes *f) {
        acao(f);
        return int(mrCancel);
    });
}
inline void abrirLoteIatf(ModalScript &modal, int idLote, std::function<void(TfrmOperacoesLotesIatf *)> acao)
{
    abrirLote<TfrmControleIatf, TfrmOperacoesLotesIatf>(modal, idLote, std::move(acao));
}
inline void abrirLoteTetf(ModalScript &modal, int idLote, std::function<void(TfrmOperacoesLotesTetf *)> acao)
{
    abrirLote<TfrmControleTetf, TfrmOperacoesLotesTetf>(modal, idLote, std::move(acao));
}

// A button pressed, and pressed again by a click and a key that reach it while the
// first press's work shows its progress window, as an impatient user does.
void pressionarDuasVezes(QPushButton *botao);

QJsonObject loteEnviado(const FakeWebService::Request &r);

// Every download window works alike: farm and season, list, tick all, import.
template <typename T>
std::function<int(T *)> baixarTudo(QStringList &listados)
{
    return [&listados](T *f) {
        f->cbFazendas->SetKeyValue(qint64(F::Fazenda));
        f->cbEstacoesMonta->SetKeyValue(qint64(F::Estacao));
        f->btnListarLotes->click();
        for (int r = 0; r < f->tbDownloads->RecordCount(); ++r)
            listados << f->tbDownloads->DisplayTextAt(r, QStringLiteral("id_lote"));
        f->btnSelectAll->click();
        f->btnImportarSelecionados->click();
        return int(mrCancel);
    };
}

} // namespace Temporada

using namespace Temporada;

// One farm's season through the program's own windows against the demo web service,
// from an empty program folder: the full load, every download, the work of the
// rounds and diagnoses, and the uploads, with the data rules checked after each step.
class tst_Temporada : public QObject
{
    Q_OBJECT

    QList<Dialogs::Message> m_caixas;
    std::unique_ptr<FreshDatabase> m_db;
    std::unique_ptr<ServicoDemo> m_servico;
    std::unique_ptr<TdmCombos> m_combos;
    std::unique_ptr<TdmInventario> m_inventario;
    std::unique_ptr<TdmUtils> m_utils;
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<Invariantes> m_regras;
    // What the technician types in every free-text box of this run, and what must come of it.
    QByteArray m_execucao; // the run's name
    QString m_texto;
    Textos m_t;
    // The number or chip as sent, of one stored here: the run's text after one of the
    // season's prefixes goes as written out; every other number is plain.
    QString numeroEnviado(const QString &guardado) const
    {
        for (const char *prefixo : {"H-", "K-", "C-", "X-"})
            if (guardado == QLatin1String(prefixo) + m_t.numero)
                return QLatin1String(prefixo) + m_t.numeroEnviado;
        return guardado;
    }
    QStringList m_notasDg1; // the animals whose DG1 note was typed

    QStringList textos(int desde = 0) const
    {
        QStringList t;
        for (int i = desde; i < m_caixas.size(); ++i)
            t << m_caixas[i].text;
        return t;
    }
    QStringList erros(int desde = 0) const
    {
        QStringList t;
        for (int i = desde; i < m_caixas.size(); ++i)
            if (m_caixas[i].icon == Dialogs::Icon::Error || m_caixas[i].icon == Dialogs::Icon::Warning)
                t << m_caixas[i].text;
        return t;
    }
    int count(const QString &tabela, const QString &onde = QString()) const { return m_db->count(tabela, onde); }

    // Types this run's text into the focused box; the emoji run puts the emoji at the
    // box's own limit.
    void digitarTexto()
    {
        auto *caixa = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (m_execucao == "emoji" && caixa && caixa->maxLength() < 32767)
            digitar(QString(caixa->maxLength() - 1, QLatin1Char('e')) + QString::fromUtf8("\xF0\x9F\x90\x84"));
        else
            digitar(m_texto);
    }

    // Every row of the lots the season never works on (IATF lot 7001, TETF lot 8001)
    // and of the animals for checking.
    QString intocados() const
    {
        QString r;
        const auto lote = [&](const char *tabela, int id, const QStringList &filhas) {
            r += FixturesUpload::Retrato(*m_db, QLatin1String(tabela), QStringLiteral("id = %1").arg(id));
            for (const QString &t : filhas)
                r += t + FixturesUpload::Retrato(*m_db, t, QStringLiteral("id_lote = %1").arg(id));
        };
        lote("tb_lotes_iatf", F::LoteIatf,
             {"tb_iatf1", "tb_iatf2", "tb_iatf3", "tb_iatf4", "tb_iatf5", "tb_dg1", "tb_dg2", "tb_dg3", "tb_dg4", "tb_dg5",
              "tb_animais_sem_origem", "tb_protocolos_iatf1"});
        lote("tb_lotes_tetf", F::LoteTetf,
             {"tb_tetf1", "tb_tetf2", "tb_tetf3", "tb_tetf4", "tb_tedg1", "tb_tedg2", "tb_tedg3", "tb_tedg4"});
        r += FixturesUpload::Retrato(*m_db, QStringLiteral("tb_animais_conferencia"), QStringLiteral("1"));
        return r;
    }

    // The data rules after a step; every broken one is printed.
    bool regras(const char *passo)
    {
        const QStringList falhas = m_regras->Verificar();
        for (const QString &f : falhas)
            qWarning().noquote() << passo << f;
        return falhas.isEmpty();
    }

    void cargaEDownloads();
    void iatfPreLote();
    void dg1PorTeclado(int idLote, const QStringList &numeros);
    void diagnosticarPorTeclado(ModalScript &modal, const QString &localizar, const QString &edicao,
                                const QStringList &numeros, int paradas, QMap<QString, QString> &notas);
    void uploadsIatf();
    void touroEPartida();
    void relatorios();
    void apenasDg3();
    void doadora();
    void inventario();
    void tetfPreLote();
    void uploadTetf();
    void uploadTouros();

    // The seams: a restart through the program's own start-up, uploads refused
    bool m_iniciadoPeloPrograma = false; // the data modules and main window are the start-up's
    void reiniciarPrograma();
    void uploadRecusado();
    void doadoraRecusada();

    // IATF1 work on the local lot, and the hand-overs to the inventory
    qint32 m_idInventario = 0;
    QMap<QString, QStringList> m_iatf1Esperado; // number -> what the IATF1 upload sends of her
    void inventarioParaRepasses();
    void iatf1Trabalho();
    void envioIatf1();
    void repasseNasConfiguracoes(bool iatf, bool dg);
    void repasseDoDg();

    // TETF rounds 2-4, the TETF diagnoses and an oocyte collection
    QMap<QString, QJsonArray> m_tetfRecebido; // what the service holds of the local TETF lot, by round
    QMap<QString, QString> m_tetfDigitado;    // "DG1:PR2" (the number as sent) -> the note as it must be sent
    void tetfDg1AntesDoUpload();
    void tetfRodadas();
    void guardarTetfRecebido();
    void baixarLoteTetf();
    void diagnosticoTetf(int n, const QStringList &numeros);
    void rodadaTetf(int n, const QString &numero);
    void uploadRodadaTetf(const QString &operacao);
    void coletaOvulos();

    // Merged lots (IATF and TETF) and the diagnosis-only lot's rounds
    QMap<QString, QString> m_enviosMesclados; // "ROUND:animal" -> the note the upload must carry
    void baixarLotesMesclados();
    template <typename Operacoes, typename Controle, typename Localizar, typename Edicao>
    void dgGenericoPorTeclado(ModalScript &modal, const TDateTime &dia, const QStringList &numeros,
                              QMap<QString, QString> &notas);
    qint32 mesclar(bool tetf, int membroA, int membroB, int operacao);
    void mescladoIatf();
    void mescladoDgIatf();
    void apenasDgRodada(qint32 idLote, int rodada, const QString &numero);
    void apenasDgRodadas();
    void mescladosTetf();
    void conferirEnvioMesclado(const QString &operacao, const QJsonObject &animal);
    // "lot:OPERATION" sent and queued alike, lot by lot in the queue's order (the lots
    // themselves go in the upload list's order); a difference is printed.
    static bool mesmosEnvios(const QStringList &recebidos, const QStringList &fila);

    // IATF rounds 2-5 and their diagnoses on the pre-lot's lot, with the stick reader
    QMap<QString, QMap<QString, QString>> m_rodadasIatf; // "lot:OPERATION:animal" -> column -> as the service must get it
    QSet<QString> m_rodadasRecebidas;                    // the keys the service received as expected
    QMap<QString, QJsonArray> m_servicoIatf;             // the service's copy of the lot, by list of its answer
    QString numeroNoLote(int idLote, const QString &chip) const;
    qint32 animalNoLote(int idLote, const QString &chip) const;
    QString colunaDoAnimal(const QString &coluna, qint32 idAnimal) const; // its first round's row
    void esperarNaRodada(int idLote, const QString &operacao, qint32 idAnimal, const QStringList &colunas,
                         const QMap<QString, QString> &textos);
    void conferirRodadaIatf(int idLote, const QString &operacao, const QJsonObject &animal);
    QStringList rodadasNaoRecebidas() const;
    void devolverLoteIatf(int idLote);
    void baixarLoteIatf(int idLote);
    void dgIatf(int idLote, int n, const QDate &dia, const QList<qint32> &animais, bool leitor);
    void iatfRodada(int idLote, int n, const QDate &dia, const QStringList &chips, bool leitor);
    void rodadasIatf();

    // Typed fields compared on the wire, the corrections (F2), two more reports
    QMap<QString, QJsonObject> m_camposTetf; // "lot:OPERATION:animal id" -> members the upload must carry as typed
    bool m_doadoraEnviada = false;
    void digitarComPrefixo(const QString &prefixo);
    void digitarEmbriao(TfrmAnimaisTetfRodadaCadastro *a, int lote, const QString &operacao, int touro, int doadora = 90001,
                        int tecnico = 40);
    void conferirCamposTetf(int lote, const QString &operacao, const QJsonObject &animal);
    QStringList camposTetfNaoRecebidos() const;
    void conferirDoadoraEnviada(const QJsonObject &doadora);
    void corrigirDadosIatf(int idLote, int n, const QString &chip);
    void conferirCorrecao(const QStringList &tabelas, int lote, qint32 id, const QMap<QString, QVariantMap> &antes,
                          const QString &colunaNumero, const QString &marcada);
    void corrigirDadosTetf(int n, const QString &numero);
    void relatorioPreLoteIatf();
    void relatorioAspiracao();

    // A new animal's identification typed with this run's text in a round form
    void identificacaoGuardada(const QString &tabela, const char *colunaNumero, int idLote, const QString &numeroMostrado,
                               const QString &chipMostrado);
    // A new TETF1 recipient typed in full from "Novo"; what her boxes showed is kept.
    qint32 m_idReceptoraNova = 0; // her id, as the lot keeps it through the season
    void novaReceptoraTetf1(TfrmAnimaisTetfRodadaCadastro *a, QString &numeroMostrado, QString &chipMostrado);

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init()
    {
        m_caixas.clear();
        Dialogs::setHook([this](const Dialogs::Message &m) {
            m_caixas << m;
            return m.icon == Dialogs::Icon::Question ? Dialogs::Yes : Dialogs::Ok;
        });
        Http::SetDefaultTimeoutMs(10000);
        Clock::setFixed(QDateTime(QDate(2025, 11, 20), QTime(8, 30)));
        m_db = std::make_unique<FreshDatabase>();
        m_servico = std::make_unique<ServicoDemo>();
        QVERIFY(m_servico->escutar(0));
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                                m_servico->endereco() + FixturesCarga::Base);
        m_combos = std::make_unique<TdmCombos>();
        m_inventario = std::make_unique<TdmInventario>();
        m_utils = std::make_unique<TdmUtils>();
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        m_main = std::make_unique<TfrmMain>();
        m_regras = std::make_unique<Invariantes>(*m_db);
    }
    void cleanup()
    {
        m_regras.reset();
        if (m_iniciadoPeloPrograma) {
            m_iniciadoPeloPrograma = false;
            (void)m_main.release();
            (void)m_utils.release();
            (void)m_inventario.release();
            (void)m_combos.release();
            StopMorvanta();
        }
        m_main.reset();
        TLeitorBastao::FreeInstance();
        m_utils.reset();
        m_inventario.reset();
        m_combos.reset();
        m_servico.reset();
        m_db.reset();
        Clock::clearFixed();
        Dialogs::setHook({});
    }

    void regrasApontamCadaFalha_data();
    void regrasApontamCadaFalha();
    void aceiteSoDoQueOPassoMuda_data();
    void aceiteSoDoQueOPassoMuda();
    // The season once for each text of the table in tst_Temporada.cpp, each run a test
    // function of its own: Qt Test's time limit is a function's, and a run takes minutes
    // on a loaded or instrumented machine.
    void temporadaComum() { temporada("comum"); }
    void temporadaAspas() { temporada("aspas"); }
    void temporadaPorcento() { temporada("porcento"); }
    void temporadaLongo() { temporada("longo"); }
    void temporadaEmoji() { temporada("emoji"); }
    void temporadaNul() { temporada("nul"); }

private:
    void temporada(const char *nome);
};
