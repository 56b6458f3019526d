#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "diagnosis/ControleDgAtivo.h"
#include "platform/Clock.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/EscolhaMostrada.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "support/Teclado.h"
#include "tetf/diagnosis/ControleTetfDg.h"
#include "tetf/diagnosis/ImportadorAnimaisToDgGenericoTetf.h"
#include "tetf/Tetf.h"
#include "tetf/diagnosis/EdicaoDgTetf.h"
#include "tetf/diagnosis/LocalizarAnimaisDgTetf.h"
#include "tetf/diagnosis/JanelaAlteracaoDadosAnimalDgTetf.h"
#include "tetf/lots/OperacoesLotesTetf.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <map>
#include <memory>

namespace {
const QString SUCESSO = QStringLiteral("Registro gravado com sucesso.");
const QString CONTEXTO = QStringLiteral("Erro na alteração dos dados\r\r");
const QString COBERTURA = QStringLiteral("* Gestação inválida. Verifique a data de cobertura.\r");

bool ativar(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    const bool ativa = QTest::qWaitForWindowActive(w);
    QCoreApplication::processEvents();
    return ativa;
}

QString foco()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// Presses Enter where the focus is and returns where it went.
QString enter()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    return foco();
}

QString data(int dias) { return QDate(2025, 6, 1).addDays(dias).toString(Qt::ISODate); }
} // namespace

// Lot 800 (bull released 2025-04-02, 60 days before the diagnosis) with recipient 1
// in each round DG1..DG4: diagnosis date 2025-06-01, 30 days after her transfer in
// the round's own TETF, recipient breed 3, bull 9 of breed 5, donor 20 of breed 7 (a
// cross of 280 days), foetal sex 1 on the row, empty ("VC") at the round before,
// technician 3.
class TestEdicaoDgTetf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;
    std::map<int, int> atualizados; // round code -> refreshes of its work form

    // Round n's row of recipient 1; 0 is her generic diagnosis row.
    QString campo(int n, const QString &colunas)
    {
        const QString tabela =
            n > 0 ? QStringLiteral("tb_tedg%1").arg(n) : QStringLiteral("tb_animais_dg_generico_tetf");
        return db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id_animal = 1").arg(colunas, tabela)).toString();
    }
    // Lot 800 joins merged lot 60 with recipient 1 last transferred in TETF2, 30 days
    // before the diagnosis, empty in DG1: the generic diagnosis opened on 2025-06-01
    // takes her as the lot's DG2, with the same foetal sex and no queue row left.
    void abrirDgGenerico()
    {
        db->exec(QStringLiteral(
            "DELETE FROM tb_tedg2; DELETE FROM tb_tedg3; DELETE FROM tb_tedg4;"
            "UPDATE tb_tedg1 SET dg_prenhez = 'VC';"
            "INSERT INTO tb_lotes_mesclados_tetf(id, nome_lote, qtd_lotes, tipo_operacao) VALUES(60, 'MESCLA', 1, 1);"
            "UPDATE tb_lotes_tetf SET id_lote_mesclado = 60 WHERE id = 800;"
            "INSERT INTO tb_tetf2(id_animal, id_lote, numero_receptora, numero_chip, data_transferencia, id_raca, "
            "id_categoria_partos, id_touro, id_doadora, id_tecnico) "
            "VALUES(1, 800, '101', 'CHIP101', '2025-05-02 08:00:00', 3, 7, 9, 20, 3);"));
        TImportadorAnimaisToDgGenericoTetf importador;
        importador.IdLoteMesclado = 60;
        importador.DataDg = TDateTime::FromDateTime(Clock::Now());
        importador.Executar();
        db->exec(QStringLiteral("UPDATE tb_animais_dg_generico_tetf SET sexo_prenhez = 1; DELETE FROM tb_uploads_tetf;"));
    }
    // What a save writes, as one text.
    QString diagnostico(int n)
    {
        return campo(n, QStringLiteral("COALESCE(dg_prenhez, '-') || '|' || COALESCE(dias_gestacao, '-') || '|' || "
                                       "COALESCE(origem_prenhez, '-') || '|' || COALESCE(data_prev_parto, '-') || '|' "
                                       "|| COALESCE(sexo_prenhez, '-')"));
    }
    int fila() { return db->count(QStringLiteral("tb_uploads_tetf")); }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        Clock::setFixed(QDateTime(QDate(2025, 6, 1), QTime(10, 30)));
        Delay::setHook([](int) {});
        atualizados.clear();
        if (QByteArray(QTest::currentTestFunction()) == "demoPeloBotaoDg1DoLote") {
            DemoData::Preencher(db->db());
            combos = std::make_unique<TdmCombos>();
            return;
        }
        QString sql = QStringLiteral(
            "INSERT INTO tb_racas(id, nome_raca) VALUES(3, 'NELORE'), (5, 'ANGUS'), (7, 'GIR');"
            "INSERT INTO tb_touros(id, nome_touro, id_raca) VALUES(9, 'TOURO NOVE', 5);"
            "INSERT INTO tb_doadoras(id, id_raca, nome_doadora, rgd) VALUES(20, 7, 'DOADORA VINTE', 'RGD20');"
            "INSERT INTO tb_cruzamentos(id, id_raca_macho, id_raca_femea, dias_gestacao) VALUES(1, 5, 7, 280);"
            "INSERT INTO tb_dg_prenhez(id, nome_prenhez) VALUES('PN', 'P - Prenha Normal'), "
            "('VA', 'A - Vazia Anestro'), ('VC', 'C - Vazia Ciclando');"
            "INSERT INTO tb_lotes_tetf(id, nome_lote, data_lib_touro) VALUES(800, 'LOTE TE', '2025-04-02');");
        for (int n = 1; n <= 4; ++n)
            sql += QStringLiteral("INSERT INTO tb_tedg%1(id_animal, id_lote, numero_receptora, numero_chip, id_raca, "
                                  "id_categoria_partos, id_touro, id_doadora, data_dg, dias_transferencia, "
                                  "origem_animal, sexo_prenhez, id_tecnico_us) "
                                  "VALUES(1, 800, '101', 'CHIP101', 3, 7, 9, 20, '2025-06-01', 30, 'TETF%1', 1, 3);")
                       .arg(n)
                   + (n > 1 ? QStringLiteral("UPDATE tb_tedg%1 SET dg_prenhez_anterior = 'VC';").arg(n) : QString());
        db->exec(sql);
        combos = std::make_unique<TdmCombos>();
        for (int tipo : {16, 17, 18, 19, 23})
            ControleDgAtivo::Registrar(tipo, [this, tipo] { ++atualizados[tipo]; });
    }
    void cleanup()
    {
        for (int tipo : {16, 17, 18, 19, 23})
            ControleDgAtivo::Remover(tipo);
        Delay::setHook({});
        Clock::clearFixed();
        TLeitorBastao::FreeInstance();
        combos.reset();
        db.reset();
    }

    void rodadasPorCodigoNoTeclado_data();
    void rodadasPorCodigoNoTeclado();
    void porDiasDigitadosNoTeclado_data();
    void porDiasDigitadosNoTeclado();
    void entradaRecusadaNaoGrava_data();
    void entradaRecusadaNaoGrava();
    void gravacaoQueFalhaNaoDeixaNada_data();
    void gravacaoQueFalhaNaoDeixaNada();
    void sexoDaPrenhez_data();
    void sexoDaPrenhez();
    void codigosGuardadosVoltamComoEstao_data();
    void codigosGuardadosVoltamComoEstao();
    void f2AbreACorrecao_data();
    void f2AbreACorrecao();
    void demoPeloBotaoDg1DoLote();
    void focoVoltaAposGravarPelaBusca();
};

// One table of rounds: each form by its name, caption and previous-diagnosis group,
// the row shown, and a diagnosis chosen by code with the foetal sex from the keyboard,
// saved with the round's queue row and the round's work form refreshed.
void TestEdicaoDgTetf::rodadasPorCodigoNoTeclado_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<int>("codigo");
    QTest::newRow("DG1") << 1 << "TfrmEdicaoDg1Tetf" << "Dados do Animal - DG1" << 16;
    QTest::newRow("DG2") << 2 << "TfrmEdicaoDg2Tetf" << "Dados do Animal - DG2" << 17;
    QTest::newRow("DG3") << 3 << "TfrmEdicaoDg3Tetf" << "Dados do Animal - DG3" << 18;
    QTest::newRow("DG4") << 4 << "TfrmEdicaoDg4Tetf" << "Dados do Animal - DG4" << 19;
    // Her generic row stands for the lot's DG2 (see abrirDgGenerico); its own code.
    QTest::newRow("generic") << 0 << "TfrmEdicaoDgGenericoTetf" << "Dados do Animal - DG Genérico" << 23;
}

void TestEdicaoDgTetf::rodadasPorCodigoNoTeclado()
{
    QFETCH(int, n);
    QFETCH(QString, classe);
    QFETCH(QString, legenda);
    QFETCH(int, codigo);
    const bool anterior = n != 1;
    const int rodada = n > 0 ? n : 2;
    if (n == 0)
        abrirDgGenerico();
    DialogScript dialogs;
    ModalScript modal;
    auto frm = CriarEdicaoDgTetf(n, nullptr);
    QCOMPARE(QString::fromLatin1(frm->metaObject()->className()), classe);
    QCOMPARE(frm->windowTitle(), legenda);
    QCOMPARE(frm->Rodada().tipoDg, codigo);
    QCOMPARE(frm->gbDgAnterior != nullptr, anterior);
    QCOMPARE(frm->edNomeLote != nullptr, n == 0);
    QVERIFY(!frm->edDiasGestacaoAnterior);
    QCOMPARE(frm->edNumeroReceptora->objectName(), QStringLiteral("edNumeroReceptora"));
    QCOMPARE(frm->edDiasTransferencia->objectName(), QStringLiteral("edDiasTransferencia"));
    frm->IdAnimal = 1;
    frm->IdLote = 800;
    frm->IdTecnico = 4;
    QStringList caminho;
    QStringList mostrado;
    modal.on(classe, [&](Form *f) {
        auto *e = static_cast<TfrmEdicaoDgTetf *>(f);
        if (!ativar(e))
            return int(mrNone);
        mostrado << e->edNumeroReceptora->text() << e->edNumeroChip->text() << e->edDiasTransferencia->text()
                 << e->edUltimoServico->text() << e->edNomeTouro->text() << e->edNomeRaca->text()
                 << e->cbDiagnostico->currentText() << e->cbSexoPrenhez->currentText() << e->edDataDg->text()
                 << QString::number(e->edDataPrevisaoParto->Date().Value);
        if (e->edPrenhezAnterior)
            mostrado << e->edPrenhezAnterior->text();
        if (e->edNomeLote)
            mostrado << e->edNomeLote->text();
        caminho << foco();
        QTest::keyClicks(e->edEcc, QStringLiteral("3.25"));
        caminho << enter() << enter();
        QTest::keyClicks(e->edObservacao, QStringLiteral("ok"));
        caminho << enter();
        QTest::keyClick(e->cbSexoPrenhez, Qt::Key_2);
        caminho << enter(); // the days box is empty: on to the diagnosis
        caminho << enter();
        QTest::keyClick(e->cbDiagnostico, Qt::Key_P);
        caminho << enter();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return int(mrNone);
    });
    QCOMPARE(frm->ShowModal(), int(mrOk));
    QCOMPARE(caminho, (QStringList{"edEcc", "edPesoAnimalKg", "edObservacao", "cbSexoPrenhez", "edDiasGestacao",
                                   "cbDiagnostico", "btnGravarDiagnostico"}));
    QStringList carregado{"101",        "CHIP101", "30",          QStringLiteral("TETF%1").arg(rodada),
                          "TOURO NOVE", "NELORE",  "",            "1 - Fêmea",
                          "01/06/2025", "0"};
    if (anterior)
        carregado << "C - Vazia Ciclando";
    if (n == 0)
        carregado << "800 - LOTE TE";
    QCOMPARE(mostrado, carregado);
    QCOMPARE(dialogs.texts(), QStringList{SUCESSO});
    // 30 transfer days + 7 by the 280-day cross of the bull on the donor.
    QCOMPARE(diagnostico(n), QStringLiteral("PN|37|TETF%1|%2|2").arg(rodada).arg(data(243)));
    QCOMPARE(campo(n, QStringLiteral("ecc_dg || '|' || obs || '|' || id_tecnico_us || '|' || data_hora_op")),
             QStringLiteral("3.25|ok|4|2025-06-01 10:30:00"));
    QCOMPARE(db->scalar(QStringLiteral("SELECT id_lote || '|' || id_operacao || '|' || nome_operacao || '|' || "
                                       "status_upload FROM tb_uploads_tetf"))
                 .toString(),
             QStringLiteral("800|%1|DG%2|0").arg(2 * rodada).arg(rodada));
    QCOMPARE(atualizados, (std::map<int, int>{{codigo, 1}}));
}

// Typed gestation days, Enter to the days button and Enter again: the transfer's days
// + 7 keep the recipient's origin and the breed cross; other days within the bull's
// time are the bull's pregnancy at 295 days. The diagnosis shown before (here "VA",
// taken away with Delete) gives way to "PN".
void TestEdicaoDgTetf::porDiasDigitadosNoTeclado_data()
{
    QTest::addColumn<QString>("dias");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("the transfer's pregnancy") << "37" << QStringLiteral("PN|37|TETF2|%1|1").arg(data(243));
    QTest::newRow("the bull's") << "30" << QStringLiteral("PN|30|TOURO|%1|1").arg(data(265));
    QTest::newRow("the bull's, shortest") << "20" << QStringLiteral("PN|20|TOURO|%1|1").arg(data(275));
}

void TestEdicaoDgTetf::porDiasDigitadosNoTeclado()
{
    QFETCH(QString, dias);
    QFETCH(QString, gravado);
    db->exec(QStringLiteral("UPDATE tb_tedg2 SET dg_prenhez = 'VA' WHERE id_animal = 1"));
    DialogScript dialogs;
    ModalScript modal;
    TfrmEdicaoDg2Tetf frm;
    frm.IdAnimal = 1;
    QStringList caminho;
    int escolhido = -2;
    int apagado = -2;
    modal.on<TfrmEdicaoDg2Tetf>([&](TfrmEdicaoDg2Tetf *f) {
        if (!ativar(f))
            return int(mrNone);
        escolhido = f->cbDiagnostico->currentIndex();
        f->cbDiagnostico->setFocus();
        QTest::keyClick(f->cbDiagnostico, Qt::Key_Delete);
        apagado = f->cbDiagnostico->currentIndex();
        f->edEcc->setFocus();
        enter();
        enter();
        enter();
        caminho << enter();
        QTest::keyClicks(QApplication::focusWidget(), dias);
        caminho << enter();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return int(mrNone);
    });
    QCOMPARE(frm.ShowModal(), int(mrOk));
    QCOMPARE(escolhido, 4);
    QCOMPARE(apagado, -1);
    QCOMPARE(caminho, (QStringList{"edDiasGestacao", "btnGravarDiasGestacao"}));
    QCOMPARE(dialogs.texts(), QStringList{SUCESSO});
    QCOMPARE(diagnostico(2), gravado);
    QCOMPARE(fila(), 1);
    QCOMPARE(atualizados, (std::map<int, int>{{17, 1}}));
}

// Bad input is refused with its message; the form stays open with the user's entries
// and nothing is written, queued or refreshed.
void TestEdicaoDgTetf::entradaRecusadaNaoGrava_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("ajuste"); // SQL applied to the row before the form opens
    QTest::addColumn<QString>("dias");   // typed days; empty = save by diagnosis
    QTest::addColumn<int>("item");       // diagnosis chosen
    QTest::addColumn<QString>("ecc");
    QTest::addColumn<QString>("erro");
    QTest::newRow("days beyond the bull's time") << 2 << "" << "61" << -1 << "" << COBERTURA;
    QTest::newRow("bull never released, DG3 lists both tests")
        << 3 << "UPDATE tb_lotes_tetf SET data_lib_touro = NULL" << "30" << 2 << "" << COBERTURA + COBERTURA;
    QTest::newRow("bull never released, DG1 says it once")
        << 1 << "UPDATE tb_lotes_tetf SET data_lib_touro = NULL" << "30" << 2 << "" << COBERTURA;
    QTest::newRow("no diagnosis chosen") << 4 << "" << "" << -1 << ""
                                        << "* É necessário informar o diagnóstico de prenhez.\r";
    QTest::newRow("score outside the list") << 1 << "" << "" << 2 << "2.3" << "* O Ecc do animal é inválido.\r";
    QTest::newRow("pregnant too soon after the transfer")
        << 2 << "UPDATE tb_tedg2 SET dias_transferencia = 18" << "" << 2 << "" << "* Gestação inferior a 26 dias.\r";
    QTest::newRow("empty before and not transferred again")
        << 3 << "UPDATE tb_tedg3 SET origem_animal = 'TETF2'" << "" << 0 << ""
        << "* O Animal está vázio no DG Anterior e não fez a TETF3.\r";
}

void TestEdicaoDgTetf::entradaRecusadaNaoGrava()
{
    QFETCH(int, n);
    QFETCH(QString, ajuste);
    QFETCH(QString, dias);
    QFETCH(int, item);
    QFETCH(QString, ecc);
    QFETCH(QString, erro);
    if (!ajuste.isEmpty())
        db->exec(ajuste);
    const QString antes = diagnostico(n);
    DialogScript dialogs;
    ModalScript modal;
    auto frm = CriarEdicaoDgTetf(n, nullptr);
    frm->IdAnimal = 1;
    frm->IdTecnico = 4;
    QStringList mantido;
    modal.on(QString::fromLatin1(frm->metaObject()->className()), [&](Form *f) {
        auto *e = static_cast<TfrmEdicaoDgTetf *>(f);
        e->cbDiagnostico->setCurrentIndex(item);
        if (!ecc.isEmpty()) {
            e->edEcc->clear();
            QTest::keyClicks(e->edEcc, ecc);
        }
        QTest::keyClicks(e->edObservacao, QStringLiteral("anotado"));
        e->cbSexoPrenhez->setCurrentIndex(2);
        QTest::keyClicks(e->edDiasGestacao, dias);
        (dias.isEmpty() ? e->btnGravarDiagnostico : e->btnGravarDiasGestacao)->click();
        mantido << QString::number(e->isVisible()) << e->edObservacao->text() << e->cbSexoPrenhez->currentText()
                << e->edDiasGestacao->text() << QString::number(e->cbDiagnostico->currentIndex());
        return int(mrCancel);
    });
    QCOMPARE(frm->ShowModal(), int(mrCancel));
    QCOMPARE(mantido, (QStringList{"1", "anotado", "2 - Macho", dias, QString::number(item)}));
    QCOMPARE(dialogs.texts(), QStringList{CONTEXTO + erro});
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
    QCOMPARE(diagnostico(n), antes);
    QCOMPARE(campo(n, QStringLiteral("COALESCE(obs, '-') || '|' || id_tecnico_us")), QStringLiteral("-|3"));
    QCOMPARE(fila(), 0);
    QVERIFY(atualizados.empty());
}

// The diagnosis and its queue row are one unit: either statement refused by the
// database leaves the row and the queue as they were and the form open with what was
// entered; the same entries then save once the fault is gone.
void TestEdicaoDgTetf::gravacaoQueFalhaNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    QTest::newRow("queue row refused") << "BEFORE INSERT ON tb_uploads_tetf";
    QTest::newRow("diagnosis row refused") << "BEFORE UPDATE ON tb_tedg3";
}

void TestEdicaoDgTetf::gravacaoQueFalhaNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    QSqlQuery t(db->db());
    QVERIFY(t.exec(QStringLiteral("CREATE TEMP TRIGGER falha %1 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                       .arg(gatilho)));
    DialogScript dialogs;
    ModalScript modal;
    TfrmEdicaoDg3Tetf frm;
    frm.IdAnimal = 1;
    frm.IdTecnico = 4;
    QString depoisDaFalha;
    modal.on<TfrmEdicaoDg3Tetf>([&](TfrmEdicaoDg3Tetf *f) {
        f->cbDiagnostico->setCurrentIndex(2);
        f->cbSexoPrenhez->setCurrentIndex(2);
        QTest::keyClicks(f->edObservacao, QStringLiteral("gemeos?"));
        f->btnGravarDiagnostico->click();
        depoisDaFalha = diagnostico(3) + QLatin1Char('|') + campo(3, QStringLiteral("id_tecnico_us")) +
                        QLatin1Char('|') + QString::number(fila()) + QLatin1Char('|') +
                        QString::number(int(atualizados.size())) + QLatin1Char('|') +
                        QString::number(f->isVisible()) + QLatin1Char('|') + f->edObservacao->text() +
                        QLatin1Char('|') + f->cbSexoPrenhez->currentText();
        t.exec(QStringLiteral("DROP TRIGGER falha"));
        f->btnGravarDiagnostico->click();
        return int(mrNone);
    });
    QCOMPARE(frm.ShowModal(), int(mrOk));
    QCOMPARE(depoisDaFalha, QStringLiteral("-|-|-|-|1|3|0|0|1|gemeos?|2 - Macho"));
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(dialogs.shown.first().text, CONTEXTO + recusaDoGatilho(QStringLiteral("disco cheio")));
    QCOMPARE(dialogs.shown.first().caption, QStringLiteral("Erro"));
    QCOMPARE(dialogs.last().text, SUCESSO);
    QCOMPARE(diagnostico(3), QStringLiteral("PN|37|TETF3|%1|2").arg(data(243)));
    QCOMPARE(campo(3, QStringLiteral("obs")), QStringLiteral("gemeos?"));
    QCOMPARE(fila(), 1);
    QCOMPARE(atualizados, (std::map<int, int>{{18, 1}}));
}

// The foetal sex as chosen: "0 - Não informado" takes back a sex entered before (stored
// as none); an empty diagnosis clears it whatever was chosen.
void TestEdicaoDgTetf::sexoDaPrenhez_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("diagnostico");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("female kept") << 1 << 2 << "1";
    QTest::newRow("male") << 2 << 2 << "2";
    QTest::newRow("not given takes it back") << 0 << 2 << "-";
    QTest::newRow("empty cow has none") << 2 << 4 << "-";
}

void TestEdicaoDgTetf::sexoDaPrenhez()
{
    QFETCH(int, item);
    QFETCH(int, diagnostico);
    QFETCH(QString, gravado);
    DialogScript dialogs;
    ModalScript modal;
    TfrmEdicaoDg4Tetf frm;
    frm.IdAnimal = 1;
    int carregado = -1;
    modal.on<TfrmEdicaoDg4Tetf>([&](TfrmEdicaoDg4Tetf *f) {
        carregado = f->cbSexoPrenhez->currentIndex();
        f->cbSexoPrenhez->setCurrentIndex(item);
        f->cbDiagnostico->setCurrentIndex(diagnostico);
        f->btnGravarDiagnostico->click();
        return int(mrNone);
    });
    QCOMPARE(frm.ShowModal(), int(mrOk));
    QCOMPARE(carregado, 1);
    QCOMPARE(campo(4, QStringLiteral("COALESCE(sexo_prenhez, '-')")), gravado);
}

// The form's coded lists over a stored DG4 row, and over her generic diagnosis row
// (the same form): the foetal sex as the service stores it (letters too) or as a code
// no item names shows and is saved as stored when the form is saved unchanged; a sex
// the user chooses replaces it. A diagnosis no item names shows none, and the save
// asks for one.
void TestEdicaoDgTetf::codigosGuardadosVoltamComoEstao_data()
{
    QTest::addColumn<int>("n");            // the round; 0: the generic diagnosis
    QTest::addColumn<QString>("guardado"); // SQL values of sexo_prenhez, dg_prenhez
    QTest::addColumn<QString>("escolha");  // typed in the sex box; none: left alone
    QTest::addColumn<QString>("mostrado"); // sex | diagnosis
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("gravado"); // typeof:sexo_prenhez | dg_prenhez
    const QString prenha = QStringLiteral("P - Prenha Normal");
    QTest::newRow("female as F") << 4 << "'F', 'PN'" << "" << "1 - Fêmea|" + prenha << SUCESSO << "text:F|PN";
    QTest::newRow("male as m") << 4 << "'m', 'PN'" << "" << "2 - Macho|" + prenha << SUCESSO << "text:m|PN";
    QTest::newRow("male as 2") << 4 << "2, 'PN'" << "" << "2 - Macho|" + prenha << SUCESSO << "integer:2|PN";
    QTest::newRow("sex 7") << 4 << "7, 'PN'" << "" << "7|" + prenha << SUCESSO << "integer:7|PN";
    QTest::newRow("sex 0") << 4 << "0, 'PN'" << "" << "0 - Não informado|" + prenha << SUCESSO << "integer:0|PN";
    QTest::newRow("no sex") << 4 << "NULL, 'PN'" << "" << "0 - Não informado|" + prenha << SUCESSO << "null|PN";
    QTest::newRow("F, male chosen") << 4 << "'F', 'PN'" << "2" << "2 - Macho|" + prenha << SUCESSO << "integer:2|PN";
    QTest::newRow("7, not given chosen") << 4 << "7, 'PN'" << "0" << "0 - Não informado|" + prenha << SUCESSO
                                         << "null|PN";
    QTest::newRow("diagnosis outside") << 4 << "'F', 'XX'" << "" << "1 - Fêmea|"
                                       << CONTEXTO + QStringLiteral("* É necessário informar o diagnóstico de prenhez.\r")
                                       << "text:F|XX";
    QTest::newRow("generic, female as F") << 0 << "'F', 'PN'" << "" << "1 - Fêmea|" + prenha << SUCESSO << "text:F|PN";
    QTest::newRow("generic, male as m") << 0 << "'m', 'PN'" << "" << "2 - Macho|" + prenha << SUCESSO << "text:m|PN";
    QTest::newRow("generic, sex 0") << 0 << "0, 'PN'" << "" << "0 - Não informado|" + prenha << SUCESSO
                                    << "integer:0|PN";
    QTest::newRow("generic, sex 7") << 0 << "7, 'PN'" << "" << "7|" + prenha << SUCESSO << "integer:7|PN";
    QTest::newRow("generic, m, female chosen") << 0 << "'m', 'PN'" << "1" << "1 - Fêmea|" + prenha << SUCESSO
                                               << "integer:1|PN";
    QTest::newRow("generic, F, not given chosen") << 0 << "'F', 'PN'" << "0" << "0 - Não informado|" + prenha << SUCESSO
                                                  << "null|PN";
}

void TestEdicaoDgTetf::codigosGuardadosVoltamComoEstao()
{
    QFETCH(int, n);
    QFETCH(QString, guardado);
    QFETCH(QString, escolha);
    QFETCH(QString, mostrado);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravado);
    if (n == 0)
        abrirDgGenerico();
    db->exec(QStringLiteral("UPDATE %1 SET (sexo_prenhez, dg_prenhez) = (%2) WHERE id_animal = 1")
                 .arg(n > 0 ? QStringLiteral("tb_tedg%1").arg(n) : QStringLiteral("tb_animais_dg_generico_tetf"),
                      guardado));
    DialogScript dialogs;
    ModalScript modal;
    const auto frm = CriarEdicaoDgTetf(n, nullptr);
    frm->IdAnimal = 1;
    QString visto;
    modal.on(QString::fromLatin1(frm->metaObject()->className()), [&](Form *form) {
        auto *f = static_cast<TfrmEdicaoDgTetf *>(form);
        if (!escolha.isEmpty())
            EscolhaMostrada::Escolher(f->cbSexoPrenhez, escolha);
        visto = EscolhaMostrada::Texto(f->cbSexoPrenhez) + u'|' + EscolhaMostrada::Texto(f->cbDiagnostico);
        QTest::mouseClick(f->btnGravarDiagnostico, Qt::LeftButton);
        return int(mrCancel);
    });
    frm->ShowModal();
    QCOMPARE(visto, mostrado);
    QCOMPARE(dialogs.texts(), QStringList{mensagem});
    QCOMPARE(campo(n, QStringLiteral("typeof(sexo_prenhez) || COALESCE(':' || sexo_prenhez, '') || '|' || dg_prenhez")),
             gravado);
}

void TestEdicaoDgTetf::f2AbreACorrecao_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<bool>("gravar");
    QTest::newRow("DG1, corrected") << 1 << 16 << true;
    QTest::newRow("DG4, cancelled") << 4 << 19 << false;
    QTest::newRow("generic, corrected") << 0 << 23 << true;
}

// F2 opens the correction with the round's code and a copy of the record; after OK
// the form says so, shows the recipient as corrected and stays open, and a save then
// keeps the correction; after Cancel nothing changes.
void TestEdicaoDgTetf::f2AbreACorrecao()
{
    QFETCH(int, n);
    QFETCH(int, codigo);
    QFETCH(bool, gravar);
    if (n == 0)
        abrirDgGenerico();
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    auto frm = CriarEdicaoDgTetf(n, nullptr);
    frm->IdAnimal = 1;
    QStringList correcao;
    QStringList depois;
    modal.on(QString::fromLatin1(frm->metaObject()->className()), [&](Form *f) {
        auto *e = static_cast<TfrmEdicaoDgTetf *>(f);
        if (!ativar(e))
            return int(mrNone);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        depois << e->edNumeroReceptora->text() << e->edNomeRaca->text() << QString::number(e->isVisible());
        return int(mrCancel);
    });
    modal.on<TfrmAlteracaoDadosAnimalDgTetf>([&](TfrmAlteracaoDadosAnimalDgTetf *c) {
        correcao << QString::number(c->Operacao) << c->edNumeroReceptora->text() << c->edNumeroChip->text();
        if (!gravar)
            return int(mrCancel);
        c->edNumeroReceptora->clear();
        QTest::keyClicks(c->edNumeroReceptora, QStringLiteral("b-202"));
        c->cbRacas->SetKeyValue(5);
        c->btnGravar->click();
        return int(mrNone);
    });
    QCOMPARE(frm->ShowModal(), int(mrCancel));
    QCOMPARE(modal.unexpected, QStringList{});
    QCOMPARE(correcao, (QStringList{QString::number(codigo), "101", "CHIP101"}));
    QCOMPARE(dialogs.texts(), gravar ? (QStringList{"Confirma alterar os dados do animal?", "Registro alterado com sucesso."})
                                     : QStringList{});
    QCOMPARE(depois, gravar ? (QStringList{"B-202", "ANGUS", "1"}) : (QStringList{"101", "NELORE", "1"}));
    QCOMPARE(campo(n, QStringLiteral("numero_receptora || '|' || id_raca || '|' || COALESCE(alt_dados, 0)")),
             gravar ? QStringLiteral("B-202|5|1") : QStringLiteral("101|3|0"));
    // A correction is not a diagnosis.
    QCOMPARE(diagnostico(n), QStringLiteral("-|-|-|-|1"));
}

// The demo farm's TETF lot -1 with three TETF1 recipients transferred on 2024-11-25:
// DG1 opened on 2024-12-26 with technician 1 through the call sites the operations
// window's DG1 button uses, then its work form; there one recipient is found with F5
// and diagnosed by code, another opened from the grid with Enter and diagnosed by the
// days typed, all from the keyboard.
void TestEdicaoDgTetf::demoPeloBotaoDg1DoLote()
{
    db->exec(QStringLiteral(
        "INSERT OR IGNORE INTO tb_doadoras(id, id_raca, nome_doadora, rgd) VALUES(-1, 1, 'DOADORA DEMO', 'RGD-D1');"
        "INSERT OR IGNORE INTO tb_tetf1(id_animal, id_lote, numero_receptora, numero_chip, id_raca, "
        "id_categoria_partos, id_doadora, id_touro, data_transferencia, id_tecnico, ecc) VALUES"
        "(-101, -1, '2101', '982000000002101', 1, 3, -1, 20, '2024-11-25', 1, 3),"
        "(-102, -1, '2102', '982000000002102', 1, 3, -1, 20, '2024-11-25', 1, 3.5),"
        "(-103, -1, '2103', NULL, 1, 3, -1, 20, '2024-11-25', 1, 2.75);"));
    DialogScript dialogs;
    ModalScript modal;

    SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_tetf WHERE id_lote = -1"));
    lista.Open();
    TfrmOperacoesLotesTetf operacoes;
    operacoes.IdLote = -1;
    operacoes.CarregarLote(lista.Fields());

    QStringList visto;
    auto contadores = [](TfrmControleDg *c) {
        return QStringLiteral("animais %1, sem DG %2, prenhas %3, vazias %4")
            .arg(c->lbQtdAnimais->text(), c->lbQtdSemDg->text(), c->lbQtdPrenhas->text(), c->lbQtdVazias->text());
    };
    // The entry form by keyboard: score, Enter to the weight, observation and sex,
    // then either the days with their button or the diagnosis "P" with its button.
    auto diagnosticar = [&](const QString &dias) {
        return [&, dias](Form *f) {
            auto *e = static_cast<TfrmEdicaoDgTetf *>(f);
            if (!ativar(e))
                return int(mrNone);
            visto << QStringLiteral("entry form %1: receptora %2, dias transf %3, ult servico %4")
                         .arg(e->windowTitle(), e->edNumeroReceptora->text(), e->edDiasTransferencia->text(),
                              e->edUltimoServico->text());
            QTest::keyClicks(e->edEcc, QStringLiteral("3.5"));
            enter();
            enter();
            enter();
            QTest::keyClick(e->cbSexoPrenhez, Qt::Key_1);
            enter();
            QTest::keyClicks(e->edDiasGestacao, dias);
            enter();
            if (dias.isEmpty()) {
                QTest::keyClick(e->cbDiagnostico, Qt::Key_P);
                enter();
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return int(mrNone);
        };
    };
    modal.on<TfrmControleTetfDg1>([&](TfrmControleTetfDg1 *c) {
        if (!ativar(c))
            return int(mrNone);
        visto << QStringLiteral("work form %1, lote %2 %3, %4")
                     .arg(c->windowTitle(), c->edIdLote->text(), c->edNomeLote->text(), contadores(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        visto << QStringLiteral("after the search: %1").arg(contadores(c));
        c->GridAnimais->setFocus();
        if (!c->tbListaAnimais->Locate(QStringLiteral("numero_receptora"), QStringLiteral("2102")))
            return int(mrCancel);
        QTest::keyClick(c->GridAnimais, Qt::Key_Return);
        visto << QStringLiteral("after the grid: %1").arg(contadores(c));
        return int(mrCancel);
    });
    modal.on<TfrmLocalizarAnimaisDgTetf>([&](TfrmLocalizarAnimaisDgTetf *s) {
        if (!ativar(s))
            return int(mrNone);
        visto << QStringLiteral("search of code %1 lists %2").arg(s->Operacao).arg(s->tbBuscaAnimais->RecordCount());
        QTest::keyClicks(s->edBuscaAnimal, QStringLiteral("2101"));
        enter();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return int(mrCancel);
    });
    modal.on(QStringLiteral("TfrmEdicaoDg1Tetf"), diagnosticar(QString()));
    modal.on(QStringLiteral("TfrmEdicaoDg1Tetf"), diagnosticar(QStringLiteral("38")));
    // The lot was made on this computer: its DG1 button refuses it, as the rules say.
    operacoes.btnDg1->click();
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("* O DG1 só é permitido para lotes importados.\r")});
    QVERIFY(modal.shown.isEmpty());
    dialogs.shown.clear();
    // The button's road past the rules, through the TETF kind's opening row.
    const TDateTime dataDg = TDateTime::EncodeDate(2024, 12, 26);
    kAberturaRodadasTetf.importarDg(1, -1, dataDg);
    {
        const auto frm = kAberturaRodadasTetf.criarDg(&operacoes, 1);
        frm->IdLote = -1;
        frm->CarregarLote(lista.Fields());
        frm->DataDg = dataDg;
        frm->IdTecnico = 1;
        frm->ShowModal();
    }
    QCOMPARE(modal.unexpected, QStringList{});
    QCOMPARE(modal.shown, (QStringList{"TfrmControleTetfDg1", "TfrmLocalizarAnimaisDgTetf", "TfrmEdicaoDg1Tetf",
                                       "TfrmEdicaoDg1Tetf"}));
    QCOMPARE(dialogs.texts(), (QStringList{SUCESSO, SUCESSO}));
    QSqlQuery q(db->db());
    QVERIFY(q.exec(QStringLiteral(
        "SELECT numero_receptora || ': data_dg ' || data_dg || ', dias_transferencia ' || dias_transferencia || "
        "', dg_prenhez ' || COALESCE(dg_prenhez, '-') || ', dias_gestacao ' || COALESCE(dias_gestacao, '-') || "
        "', origem_prenhez ' || COALESCE(origem_prenhez, '-') || ', data_prev_parto ' || COALESCE(data_prev_parto, '-') "
        "|| ', sexo_prenhez ' || COALESCE(sexo_prenhez, '-') || ', ecc_dg ' || COALESCE(ecc_dg, '-') || "
        "', id_tecnico_us ' || COALESCE(id_tecnico_us, '-') FROM tb_tedg1 WHERE id_lote = -1 ORDER BY numero_receptora")));
    QStringList linhas;
    while (q.next())
        linhas << q.value(0).toString();
    QVERIFY(q.exec(QStringLiteral("SELECT id_lote || ' ' || id_operacao || ' ' || nome_operacao || ' ' || status_upload "
                                  "FROM tb_uploads_tetf ORDER BY id")));
    QStringList filaTetf;
    while (q.next())
        filaTetf << q.value(0).toString();
    for (const QString &l : visto + linhas + filaTetf)
        qInfo().noquote() << l;
    QCOMPARE(visto, (QStringList{
                        "work form DG1, lote -1 TETF 01 - RECEPTORAS, animais 003, sem DG 003, prenhas 000, vazias 000",
                        "search of code 16 lists 3",
                        "entry form Dados do Animal - DG1: receptora 2101, dias transf 31, ult servico TETF1",
                        "after the search: animais 003, sem DG 002, prenhas 001, vazias 000",
                        "entry form Dados do Animal - DG1: receptora 2102, dias transf 31, ult servico TETF1",
                        "after the grid: animais 003, sem DG 001, prenhas 002, vazias 000"}));
    // No breed cross of the bull's breed on the donor's: 295 days.
    const QString parto = QDate(2024, 12, 26).addDays(295 - 38).toString(Qt::ISODate);
    QCOMPARE(linhas, (QStringList{
                         QStringLiteral("2101: data_dg 2024-12-26, dias_transferencia 31, dg_prenhez PN, dias_gestacao "
                                        "38, origem_prenhez TETF1, data_prev_parto %1, sexo_prenhez 1, ecc_dg 3.5, "
                                        "id_tecnico_us 1")
                             .arg(parto),
                         QStringLiteral("2102: data_dg 2024-12-26, dias_transferencia 31, dg_prenhez PN, dias_gestacao "
                                        "38, origem_prenhez TETF1, data_prev_parto %1, sexo_prenhez 1, ecc_dg 3.5, "
                                        "id_tecnico_us 1")
                             .arg(parto),
                         "2103: data_dg 2024-12-26, dias_transferencia 31, dg_prenhez -, dias_gestacao -, "
                         "origem_prenhez -, data_prev_parto -, sexo_prenhez -, ecc_dg -, id_tecnico_us -"}));
    QCOMPARE(filaTetf, QStringList{"-1 2 DG1 0"});
}

// DG1 of lot 800: F5 on the work form's grid opens "Localizar Animal", "101", Enter and
// Enter open her entry form, "P" and Enter on "Gravar" save; when the "Sucesso" box goes
// the window manager leaves no window active. The search gets the focus back in its
// search box, where typing lands and Escape closes it; then the work form has it again
// on its grid, where F5 opens the search again.
void TestEdicaoDgTetf::focoVoltaAposGravarPelaBusca()
{
    DialogScript dialogs;
    dialogs.perderFocoAoFechar(QStringLiteral("Sucesso"));
    ModalScript modal;
    QStringList visto;
    // Where the focus is once the window over it has closed.
    auto depois = [&] {
        // Waits for the focus to come back, if it does.
        if (!QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }))
            visto << QStringLiteral("nenhuma janela ativa");
        visto << QStringLiteral("ativa %1, foco %2")
                     .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QString(),
                          Teclado::Foco());
        return QApplication::focusWidget() != nullptr;
    };
    modal.on<TfrmControleTetfDg1>([&](TfrmControleTetfDg1 *c) {
        if (!ativar(c))
            return int(mrNone);
        c->GridAnimais->setFocus();
        QTest::keyClick(c->GridAnimais, Qt::Key_F5);
        // Escape leaves a work form open; F5 reaches it and opens the search again.
        if (depois())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        return int(mrNone);
    });
    modal.on<TfrmLocalizarAnimaisDgTetf>([&](TfrmLocalizarAnimaisDgTetf *s) {
        if (!ativar(s))
            return int(mrNone);
        QTest::keyClicks(s->edBuscaAnimal, QStringLiteral("101"));
        enter();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (depois()) {
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
            visto << QStringLiteral("digitado %1").arg(s->edBuscaAnimal->text());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            visto << QStringLiteral("aberta após Esc: %1").arg(s->isVisible());
        }
        return int(mrNone);
    });
    modal.on<TfrmLocalizarAnimaisDgTetf>([](TfrmLocalizarAnimaisDgTetf *) { return int(mrCancel); });
    modal.on(QStringLiteral("TfrmEdicaoDg1Tetf"), [&](Form *f) {
        auto *e = static_cast<TfrmEdicaoDgTetf *>(f);
        if (!ativar(e))
            return int(mrNone);
        e->cbDiagnostico->setFocus();
        QTest::keyClick(e->cbDiagnostico, Qt::Key_P);
        enter();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return int(mrNone);
    });
    SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_tetf WHERE id_lote = 800"));
    lista.Open();
    const auto frm = kAberturaRodadasTetf.criarDg(nullptr, 1);
    frm->IdLote = 800;
    frm->CarregarLote(lista.Fields());
    frm->DataDg = TDateTime::EncodeDate(2025, 6, 1);
    frm->IdTecnico = 3;
    QCOMPARE(frm->ShowModal(), int(mrCancel));
    QCOMPARE(dialogs.texts(), QStringList{SUCESSO});
    QVERIFY(dialogs.focoPerdido);
    QCOMPARE(visto, (QStringList{"ativa frmLocalizarAnimaisDgTetf, foco edBuscaAnimal", "digitado 7", "aberta após Esc: 0",
                                 "ativa frmControleTetfDg1, foco GridAnimais"}));
    QCOMPARE(modal.unexpected, QStringList{});
    QCOMPARE(modal.shown, (QStringList{"TfrmControleTetfDg1", "TfrmLocalizarAnimaisDgTetf", "TfrmEdicaoDg1Tetf",
                                       "TfrmLocalizarAnimaisDgTetf"}));
    QCOMPARE(campo(1, QStringLiteral("dg_prenhez")), QStringLiteral("PN"));
}

QTEST_MAIN(TestEdicaoDgTetf)
#include "tst_EdicaoDgTetf.moc"
