/*
 * Checks the operations window for merged lots: which buttons each merged lot type enables, member
 * checks that refuse or fail, the generic IATF import, the proposed generic diagnosis date and
 * technician, and which protocol code opens. Each test seeds a fresh database with merged lots 7
 * and 8 and opens the window through abrir from view_lista_lotes_mesclados_iatf. registrar adds
 * handlers for the generic work windows and a DuranteProgresso hook that runs while an import's
 * progress window is up, and gathers what they saw into a Chamadas. DialogScript answers
 * confirmations and records messages, and the clock is fixed at 2025-06-15 10:30.
 */
#include "core/DataModuleCombos.h"
#include "diagnosis/AberturaDg.h"
#include "iatf/diagnosis/ControleDgGenericoIatf.h"
#include "iatf/lots/OperacoesLotesMescladosIatf.h"
#include "iatf/merged/ControleIatfGenerico.h"
#include "iatf/rounds/ProtocoloIatfCadastro.h"
#include "platform/Clock.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "support/DialogScript.h"
#include "support/DuranteProgresso.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
// Message lines are joined with a carriage return, so expected texts use this separator.
const QString CR = QStringLiteral("\r");

// desde skips leading columns. Column 0 of the member grid holds the member's protocol picture,
// which has no useful text.
QStringList linha(DbGrid *g, int row, int desde = 0)
{
    QStringList out;
    for (int c = desde; c < g->model()->columnCount(); ++c)
        out << g->model()->index(row, c).data().toString();
    return out;
}

// An empty date becomes an empty string, so "no date" stays distinct from a real yyyy-MM-dd date
// in the recorded strings.
QString iso(TDateTime d) { return d.IsEmpty() ? QString() : d.ToDate().toString(Qt::ISODate); }

// What the generic rounds' real importers and work windows showed.
struct Chamadas
{
    int importacoes = 0; // imports that ran as far as their progress window
    // One entry per work window: its kind and fields joined by "|". The last field is 1 when the
    // window's parent is the operations window.
    QStringList controles;
    // Starts true and is set only inside the import hook, so an import that never ran cannot
    // satisfy the check that closing was refused.
    bool podiaFecharDuranteImportacao = true;
    // Starts false for the same reason: only the hook can set it.
    bool abertaDuranteImportacao = false;
};
} // namespace

// Farm 10, season 1. Merged lot 7 "MESCLA IATF" (IATF) has members 501 (from a pre-lot,
// 3 animals in IATF1 on 2025-02-20) and 502; merged lot 8 "MESCLA DG" (diagnosis) has 503
// and 504. Technician 4 "ANA".
class TestOperacoesLotesMescladosIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;

    // The merged lot's list row is queried, IdLote is set, and CarregarLote receives the row's
    // fields, in that order.
    std::unique_ptr<TfrmOperacoesLotesMescladosIatf> abrir(int idMesclado)
    {
        SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_mesclados_iatf WHERE id_lote = :id"));
        lista.SetParam(QStringLiteral("id"), idMesclado);
        lista.Open();
        auto frm = std::make_unique<TfrmOperacoesLotesMescladosIatf>();
        frm->IdLote = idMesclado;
        frm->CarregarLote(lista.Fields());
        return frm;
    }

    // The real generic rounds: while an import runs its window is asked to close; its
    // work window is recorded and closed. A failing import fails on its first statement.
    std::unique_ptr<DuranteProgresso> registrar(Chamadas &c, ModalScript &modal, TfrmOperacoesLotesMescladosIatf *frm,
                                                bool falha)
    {
        // Both generic animal tables reject inserts, so whichever import runs fails on its first
        // insert with 'Sem conexão com o banco.'.
        if (falha)
            for (const char *tabela : {"tb_animais_iatf_generico", "tb_animais_dg_generico_iatf"})
                criarGatilho(*db, QStringLiteral("CREATE TEMP TRIGGER falha_%1 BEFORE INSERT ON %1 "
                                                 "BEGIN SELECT RAISE(ABORT, 'Sem conexão com o banco.'); END")
                                      .arg(QLatin1String(tabela)));
        // The handlers and the hook keep c by reference, so c must outlive modal and the returned
        // hook. Each test declares c first to keep that order.
        modal.on<TfrmControleIatfGenerico>([&c, frm](TfrmControleIatfGenerico *f) {
            c.controles << QStringLiteral("IATF|%1|%2|%3")
                               .arg(QString::number(f->IdLoteMesclado), f->edNomeLote->text(),
                                    QString::number(f->parentWidget() == frm));
            return int(mrCancel);
        });
        modal.on<TfrmControleDgGenericoIatf>([&c, frm](TfrmControleDgGenericoIatf *f) {
            c.controles << QStringLiteral("DG|%1|%2|%3|%4|%5")
                               .arg(QString::number(f->IdLoteMesclado), f->edNomeLote->text(), iso(f->DataDg),
                                    QString::number(f->IdTecnico), QString::number(f->parentWidget() == frm));
            return int(mrCancel);
        });
        // While the progress window is up, the hook counts the import, asks the operations window
        // to close, and records whether it could close and whether it stayed visible.
        return std::make_unique<DuranteProgresso>([&c, frm] {
            ++c.importacoes;
            frm->SetModalResult(mrCancel);
            c.podiaFecharDuranteImportacao = frm->PodeFechar();
            c.abertaDuranteImportacao = frm->isVisible();
        });
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        // Lot 7 has tipo_operacao 2 (IATF) and lot 8 has 1 (diagnosis). Member 501 comes from a
        // pre-lot and has bull release on 2025-03-02; those show as "Sim" and "02/03/2025".
        db->exec(QStringLiteral(
            "INSERT INTO tb_fazendas(id, nome_fazenda) VALUES(10, 'FAZENDA BOA VISTA');"
            "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, 'ESTAÇÃO 2024/2025');"
            "INSERT INTO tb_tecnicos(id, nome_tecnico, ativo) VALUES(4, 'ANA', 1);"
            "INSERT INTO tb_lotes_mesclados_iatf(id, id_fazenda, id_estacao_monta, nome_lote, qtd_lotes, "
            "tipo_operacao) VALUES(7, 10, 1, 'MESCLA IATF', 2, 2), (8, 10, 1, 'MESCLA DG', 2, 1);"
            "INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, origem_pre_lote, "
            "id_lote_mesclado, data_lib_touro) VALUES(501, 'LOTE A', 10, 1, 1, 7, '2025-03-02'),"
            "(502, 'LOTE B', 10, 1, 0, 7, NULL), (503, 'LOTE C', 10, 1, 0, 8, NULL),"
            "(504, 'LOTE D', 10, 1, 0, 8, NULL);"
            "INSERT INTO tb_iatf1(id_animal, id_lote, data_inseminacao) VALUES(-1, 501, '2025-02-20'),"
            "(-2, 501, '2025-02-20'), (-3, 501, '2025-02-20');"));
        combos = std::make_unique<TdmCombos>();
        Clock::setFixed(QDateTime(QDate(2025, 6, 15), QTime(10, 30)));
    }
    void cleanup()
    {
        Clock::clearFixed();
        combos.reset();
        db.reset();
    }

    void membrosEBotoesPeloTipo_data();
    void membrosEBotoesPeloTipo();
    void membroRecusaAOperacao_data();
    void membroRecusaAOperacao();
    void verificacaoQueFalhaPara_data();
    void verificacaoQueFalhaPara();
    void iatfGenericoNaoFechaDuranteAImportacao_data();
    void iatfGenericoNaoFechaDuranteAImportacao();
    void dgGenericoPropoeDataEPassaTecnico_data();
    void dgGenericoPropoeDataEPassaTecnico();
    void naoConfirmarOuCancelarADataNaoMudaNada();
    void protocolosAbremOCodigoCerto_data();
    void protocolosAbremOCodigoCerto();
};

void TestOperacoesLotesMescladosIatf::membrosEBotoesPeloTipo_data()
{
    QTest::addColumn<int>("mesclado");
    // An IATF merged lot enables the IATF and protocol buttons; a diagnosis merged lot enables
    // only the diagnosis button.
    QTest::addColumn<QList<bool>>("habilitados"); // DG Genérico, IATF Genérico, Protocolo Padrão
    QTest::addColumn<QStringList>("primeiro");
    QTest::newRow("IATF merged lot") << 7 << QList<bool>{false, true, true}
                                     << QStringList{"501", "LOTE A", "Sim", "02/03/2025"};
    QTest::newRow("diagnosis merged lot") << 8 << QList<bool>{true, false, false}
                                          << QStringList{"503", "LOTE C", "Não", ""};
}

void TestOperacoesLotesMescladosIatf::membrosEBotoesPeloTipo()
{
    QFETCH(int, mesclado);
    QFETCH(QList<bool>, habilitados);
    QFETCH(QStringList, primeiro);
    auto frm = abrir(mesclado);
    QCOMPARE(frm->windowTitle(), QStringLiteral("Selecionar Operações"));
    QCOMPARE(frm->edIdLote->text(), QString::number(mesclado));
    QCOMPARE(QList<bool>({frm->btnDgGenerico->isEnabled(), frm->btnIatfGenerico->isEnabled(),
                          frm->btnProtocoloPadrao->isEnabled()}),
             habilitados);
    QCOMPARE(frm->GridResumoLotesMesclados->model()->rowCount(), 2);
    QCOMPARE(linha(frm->GridResumoLotesMesclados, 0, 1), primeiro);
    // Only lot 7 has IATF1 data: member 501's 3 animals on 20/02/2025.
    if (mesclado == 7)
        QCOMPARE(linha(frm->GridResumoIatf, 0).mid(0, 4), QStringList({"20/02/2025", "3", "-", "-"}));
}

void TestOperacoesLotesMescladosIatf::membroRecusaAOperacao_data()
{
    QTest::addColumn<int>("mesclado");
    QTest::addColumn<QString>("animal"); // the other generic round's animal of the second member
    QTest::addColumn<QString>("confirmacao");
    QTest::addColumn<QString>("recusa");
    // Each row puts the opposite generic round's animal on the second member, so the member check
    // refuses, naming that member's id.
    QTest::newRow("IATF refused by a member with generic diagnosis")
        << 7 << "INSERT INTO tb_animais_dg_generico_iatf(id_animal, id_lote, data_dg) VALUES(-9, 502, '2025-05-01')"
        << "Confirma a IATF Genérica para os lotes mesclados?"
        << "O Lote: [ 502 ] já possui DG Genérico." + CR + "Acesso negado";
    QTest::newRow("diagnosis refused by a member with generic IATF")
        << 8 << "INSERT INTO tb_animais_iatf_generico(id_animal, id_lote) VALUES(-9, 504)"
        << "Confirma o DG Genérico para os lotes mesclados?"
        << "O Lote: [ 504 ] já possui IATF Genérica." + CR + "Acesso negado";
}

void TestOperacoesLotesMescladosIatf::membroRecusaAOperacao()
{
    QFETCH(int, mesclado);
    QFETCH(QString, animal);
    QFETCH(QString, confirmacao);
    QFETCH(QString, recusa);
    db->exec(animal);
    auto frm = abrir(mesclado);
    Chamadas c;
    DialogScript dialogs;
    // Yes confirms the operation. The confirmation box must default to No, then the refusal
    // follows, and no work window or import runs.
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    const auto durante = registrar(c, modal, frm.get(), false);
    (mesclado == 7 ? frm->btnIatfGenerico : frm->btnDgGenerico)->click();
    QCOMPARE(dialogs.texts(), QStringList({confirmacao, recusa}));
    QCOMPARE(dialogs.shown.first().defaultButton, Dialogs::No);
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QVERIFY(modal.shown.isEmpty());
    QCOMPARE(c.importacoes, 0);
    QVERIFY(c.controles.isEmpty());
}

void TestOperacoesLotesMescladosIatf::verificacaoQueFalhaPara_data()
{
    QTest::addColumn<int>("mesclado");
    QTest::addColumn<QString>("tabela"); // the table the check reads, made unreadable
    QTest::newRow("IATF") << 7 << "tb_animais_dg_generico_iatf";
    QTest::newRow("diagnosis") << 8 << "tb_animais_iatf_generico";
}

void TestOperacoesLotesMescladosIatf::verificacaoQueFalhaPara()
{
    QFETCH(int, mesclado);
    QFETCH(QString, tabela);
    auto frm = abrir(mesclado);
    // The table is dropped after the window loads, so only the member check's query fails. Its
    // message has a fixed prefix and two carriage returns, then the database error naming the
    // table.
    db->exec(QStringLiteral("DROP TABLE %1").arg(tabela));
    Chamadas c;
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    const auto durante = registrar(c, modal, frm.get(), false);
    (mesclado == 7 ? frm->btnIatfGenerico : frm->btnDgGenerico)->click();
    QCOMPARE(dialogs.shown.size(), 2);
    QVERIFY2(dialogs.last().text.startsWith(QStringLiteral("Erro na verificação do dados\r\r")),
             qPrintable(dialogs.last().text));
    QVERIFY(dialogs.last().text.contains(tabela));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    // A member that could not be checked stops the operation.
    QVERIFY(modal.shown.isEmpty());
    QCOMPARE(c.importacoes, 0);
    QVERIFY(c.controles.isEmpty());
}

void TestOperacoesLotesMescladosIatf::iatfGenericoNaoFechaDuranteAImportacao_data()
{
    QTest::addColumn<bool>("falha");
    QTest::newRow("import succeeds") << false;
    QTest::newRow("import fails") << true;
}

void TestOperacoesLotesMescladosIatf::iatfGenericoNaoFechaDuranteAImportacao()
{
    QFETCH(bool, falha);
    auto frm = abrir(7);
    // The window is shown so that isVisible during the import means it stayed open.
    frm->show();
    Chamadas c;
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    const auto durante = registrar(c, modal, frm.get(), falha);
    frm->btnIatfGenerico->click();
    // The import ran once, the window refused to close and stayed visible while it ran, and it can
    // close again afterwards.
    QCOMPARE(c.importacoes, 1);
    QVERIFY(!c.podiaFecharDuranteImportacao);
    QVERIFY(c.abertaDuranteImportacao);
    QVERIFY(frm->PodeFechar());
    if (falha) {
        // A failed import shows its prefixed error with the trigger's text, opens no work window
        // and leaves no generic IATF rows.
        QVERIFY2(dialogs.texts().last().startsWith(QStringLiteral("Erro na importação dos animais\r\r")),
                 qPrintable(dialogs.texts().last()));
        QVERIFY(dialogs.texts().last().contains(QStringLiteral("Sem conexão com o banco.")));
        QVERIFY(c.controles.isEmpty());
        QCOMPARE(db->count(QStringLiteral("tb_animais_iatf_generico")), 0);
    } else {
        // The real work window, closed unexported, says so.
        QCOMPARE(dialogs.texts().mid(1), QStringList{"É necessário atualizar as IATFs para os lotes."});
        // The work window got merged lot 7 and its name, and was parented to the operations
        // window.
        QCOMPARE(c.controles, QStringList{"IATF|7|MESCLA IATF|1"});
    }
    // Closable again once the import is over.
    frm->SetModalResult(mrCancel);
    QVERIFY(!frm->isVisible());
}

void TestOperacoesLotesMescladosIatf::dgGenericoPropoeDataEPassaTecnico_data()
{
    QTest::addColumn<QString>("diagnosticos");
    QTest::addColumn<QString>("proposta");
    // With no generic diagnosis the fixed clock's date is proposed. With members on 2025-05-02 and
    // 2025-04-30, the later date is proposed.
    QTest::newRow("no generic diagnosis yet: today") << "" << "2025-06-15";
    QTest::newRow("latest generic diagnosis")
        << "INSERT INTO tb_animais_dg_generico_iatf(id_animal, id_lote, data_dg) VALUES(-8, 503, '2025-05-02'),"
           "(-9, 504, '2025-04-30')"
        << "2025-05-02";
}

void TestOperacoesLotesMescladosIatf::dgGenericoPropoeDataEPassaTecnico()
{
    QFETCH(QString, diagnosticos);
    QFETCH(QString, proposta);
    if (!diagnosticos.isEmpty())
        db->exec(diagnosticos);
    auto frm = abrir(8);
    Chamadas c;
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    QString titulo, proposto;
    // After recording the title and proposal, the handler picks 2025-06-20 and technician 4 and
    // confirms. The work window's entry shows both values were passed on.
    modal.on<TfrmAberturaDg>([&](TfrmAberturaDg *f) {
        titulo = f->windowTitle();
        proposto = iso(f->edDataDiagnostico->Date());
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(2025, 6, 20));
        f->cbTecnicos->SetKeyValue(qint64(4));
        return int(mrOk);
    });
    const auto durante = registrar(c, modal, frm.get(), false);
    frm->btnDgGenericoClick();
    QCOMPARE(titulo, QStringLiteral("Abertura do DG Genérico - Lote Mesclado"));
    QCOMPARE(proposto, proposta);
    QCOMPARE(c.importacoes, 1);
    QCOMPARE(c.controles, QStringList{"DG|8|MESCLA DG|2025-06-20|4|1"});
}

void TestOperacoesLotesMescladosIatf::naoConfirmarOuCancelarADataNaoMudaNada()
{
    auto frm = abrir(8);
    Chamadas c;
    DialogScript dialogs;
    // The first press is answered No and nothing opens. The second is answered Yes, but its date
    // window is cancelled, so no import or work window follows.
    dialogs.answer(Dialogs::No).answer(Dialogs::Yes);
    ModalScript modal;
    modal.on<TfrmAberturaDg>([](TfrmAberturaDg *) { return int(mrCancel); });
    const auto durante = registrar(c, modal, frm.get(), false);
    frm->btnDgGenericoClick();
    QVERIFY(modal.shown.isEmpty());
    frm->btnDgGenericoClick();
    QCOMPARE(modal.shown, QStringList{"TfrmAberturaDg"});
    QCOMPARE(c.importacoes, 0);
    QVERIFY(c.controles.isEmpty());
}

void TestOperacoesLotesMescladosIatf::protocolosAbremOCodigoCerto_data()
{
    QTest::addColumn<int>("mesclado");
    QTest::addColumn<bool>("coluna"); // the member's button column, else "Protocolo Padrão"
    // Expected as lot|TipoProtocolo|name: a member's picture opens member 502 with code 5, and the
    // button opens merged lot 7 with code 6. A diagnosis merged lot opens nothing either way.
    QTest::addColumn<QString>("aberto"); // "lot|code|name shown", empty: nothing opens
    QTest::newRow("member's generic protocol") << 7 << true << "502|5|LOTE B";
    QTest::newRow("merged lot's protocol") << 7 << false << "7|6|MESCLA IATF";
    QTest::newRow("diagnosis merged lot: member") << 8 << true << "";
    QTest::newRow("diagnosis merged lot: merged") << 8 << false << "";
}

void TestOperacoesLotesMescladosIatf::protocolosAbremOCodigoCerto()
{
    QFETCH(int, mesclado);
    QFETCH(bool, coluna);
    QFETCH(QString, aberto);
    auto frm = abrir(mesclado);
    frm->show();
    // The wait gives the grid real geometry, so visualRect yields click positions that hit the
    // intended cells.
    QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    DialogScript dialogs;
    ModalScript modal;
    QString visto;
    modal.on<TfrmProtocoloIatfCadastro>([&](TfrmProtocoloIatfCadastro *f) {
        visto = QStringLiteral("%1|%2|%3").arg(f->IdLote).arg(f->TipoProtocolo).arg(f->edNomeLote->text());
        return int(mrCancel);
    });
    if (coluna) {
        // A click on the picture of the second member's row.
        DbGrid *g = frm->GridResumoLotesMesclados;
        const QRect celula = g->visualRect(g->model()->index(1, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula.center());
        // Elsewhere on the row nothing opens.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 2)).center());
    } else {
        frm->btnProtocoloPadraoClick();
    }
    QCOMPARE(visto, aberto);
    QCOMPARE(modal.shown.size(), aberto.isEmpty() ? 0 : 1);
}

// QTEST_MAIN creates the application and runs the private slots; the moc include serves the
// Q_OBJECT class declared here.
QTEST_MAIN(TestOperacoesLotesMescladosIatf)
#include "tst_OperacoesLotesMescladosIatf.moc"
