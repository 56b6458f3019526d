/*
 * Checks the bulk change of selected TETF recipients, both by driving TUpdateSelecionadosTetf
 * directly and through the window opened by AbrirAlterarSelecionadosTetf. Before each test, init
 * builds a fresh database and fills every table TabelasDoAnimal names with the same recipients. It
 * sets each round column to 9, so any write the change makes stands out against that value. The
 * checks read single cells back through valor. The window tests script the modal window with
 * ModalScript, answer its message boxes in order with DialogScript, and then compare the texts
 * those boxes showed.
 */
#include "core/DataModuleCombos.h"
#include "core/DataModuleMain.h"
#include "core/SimpleProgress.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "tetf/rounds/AlterarSelecionadosTetf.h"
#include "tetf/rounds/UpdateSelecionadosTetf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// Read once at start-up and shared by the fixture and the checks; racaChegaAsOnzeTabelas asserts
// that it holds eleven entries.
const QStringList Tabelas = TUpdateSelecionadosTetf::TabelasDoAnimal();
// The columns a bulk change may write in a round table, all 9 in the fixture.
const QStringList ColunasRodada = {"id_touro",        "id_tecnico",      "id_experimento",        "id_tratamento",
                                   "status_implante", "uso_implante",    "descongelador_embriao", "presenca_bezerro",
                                   "vacina_reprodutiva"};
} // namespace

// Lets the record travel as a QTest data column and come back out through QFETCH.
Q_DECLARE_METATYPE(TRecordAlteracaoSelecionadosTetf)

// Recipients -1, -2, -3 are in all eleven tables with breed and category 1; -4 only in
// tb_tetf3. Lot -1 is a plain TETF lot, lot 8 a member of merged lot 7.
class TestAlterarSelecionadosTetf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Created after the fixture rows and released before the database in cleanup.
    std::unique_ptr<TdmCombos> combos;

    // Builds one INSERT for a recipient. A table whose name contains "generico" gets lot 8 and
    // every other table gets lot -1; only tables starting with tb_tetf also get the round columns.
    // For example, inserir("tb_tetf2", -1) gives a row with id_lote -1, numero_receptora 'R-1',
    // breed and category 1, and each of the nine round columns at 9.
    static QString inserir(const QString &tabela, qint32 id)
    {
        QString colunas = QStringLiteral("id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos");
        QString valores = QStringLiteral("%1, %2, 'R%1', 1, 1").arg(id).arg(tabela.contains("generico") ? 8 : -1);
        if (tabela.startsWith(QStringLiteral("tb_tetf"))) {
            colunas += QStringLiteral(", ") + ColunasRodada.join(QStringLiteral(", "));
            valores += QStringLiteral(", 9").repeated(ColunasRodada.size());
        }
        return QStringLiteral("INSERT INTO %1(%2) VALUES(%3);").arg(tabela, colunas, valores);
    }
    // Returns the raw QVariant so a check can tell a NULL cell from a 0.
    QVariant valor(const QString &tabela, const QString &coluna, qint32 id)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id_animal = %3").arg(coluna, tabela).arg(id));
    }

private Q_SLOTS:
    void init()
    {
        // A new database for every test, so no change carries over between them.
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(R"(
INSERT INTO tb_lotes_tetf(id, nome_lote) VALUES(-1, 'T1');
INSERT INTO tb_lotes_mesclados_tetf(id, nome_lote) VALUES(7, 'MESCLADO 7');
INSERT INTO tb_lotes_tetf(id, nome_lote, id_lote_mesclado) VALUES(8, 'MEMBRO 8', 7);
INSERT INTO tb_racas(id, nome_raca) VALUES(1, 'NELORE'), (5, 'ANGUS');
INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES(1, 'NULIPARA', 1), (6, 'MULTIPARA', 2);
INSERT INTO tb_touros(id, nome_touro, id_raca) VALUES(-4, 'TOURO LOCAL', 5), (12, 'TOURO WEB', 1);
)"));
        // All the recipient inserts are sent as one BEGIN ... COMMIT batch.
        QString animais = QStringLiteral("BEGIN;");
        for (qint32 id : {-1, -2, -3})
            for (const QString &t : Tabelas)
                animais += inserir(t, id);
        // -4 is added to tb_tetf3 only, so a change that reaches her shows up in that table alone.
        animais += inserir(QStringLiteral("tb_tetf3"), -4);
        db->exec(animais + QStringLiteral("COMMIT;"));
        combos = std::make_unique<TdmCombos>();
    }
    void cleanup()
    {
        // The combos go first, while the database they were opened on still exists.
        combos.reset();
        db.reset();
    }

    void campoEscritoSoNaTabelaDaFase_data();
    void campoEscritoSoNaTabelaDaFase();
    void racaChegaAsOnzeTabelas();
    void falhaNoSegundoAnimalGuardaOPrimeiro();
    void faseDesconhecidaRecusadaAntesDoBanco();
    void janelaGravaComoOUsuarioEscolheu();
    void janelaSemEscolhaNaoDizQueGravou();
};

// Each row pairs a phase with a record that has one field set, plus the column and value that
// field must write. Several rows set 0, so a zero has to count as a chosen value rather than as
// nothing to change.
void TestAlterarSelecionadosTetf::campoEscritoSoNaTabelaDaFase_data()
{
    QTest::addColumn<int>("fase");
    QTest::addColumn<TRecordAlteracaoSelecionadosTetf>("alteracao");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<int>("esperado");
    // com starts from the empty record and sets one field through a pointer to member:
    // com(&R::IdTouro, 12) is the empty record with IdTouro 12.
    auto com = [](auto campo, qint32 v) {
        TRecordAlteracaoSelecionadosTetf r = AlteracaoSelecionadosTetfVazio;
        r.*campo = v;
        return r;
    };
    using R = TRecordAlteracaoSelecionadosTetf;
    QTest::newRow("bull, TETF2") << int(ftTetf2) << com(&R::IdTouro, 12) << "id_touro" << 12;
    QTest::newRow("technician, TETF4") << int(ftTetf4) << com(&R::IdTecnico, 3) << "id_tecnico" << 3;
    QTest::newRow("implant use Sem ID") << int(ftTetf2) << com(&R::UsoImplante, 0) << "uso_implante" << 0;
    QTest::newRow("status unknown") << int(ftTetf1) << com(&R::StatusImplante, 0) << "status_implante" << 0;
    QTest::newRow("embryo thawer no") << int(ftTetf3) << com(&R::DescongeladorEmbriao, 0) << "descongelador_embriao"
                                      << 0;
    QTest::newRow("calf yes, generic") << int(ftTetfGenerico) << com(&R::PresencaBezerro, 1) << "presenca_bezerro"
                                       << 1;
    QTest::newRow("vaccine no") << int(ftTetf2) << com(&R::VacinaReprodutiva, 0) << "vacina_reprodutiva" << 0;
}

void TestAlterarSelecionadosTetf::campoEscritoSoNaTabelaDaFase()
{
    QFETCH(int, fase);
    QFETCH(TRecordAlteracaoSelecionadosTetf, alteracao);
    QFETCH(QString, coluna);
    QFETCH(int, esperado);
    TUpdateSelecionadosTetf u;
    u.Fase = fase;
    // -2 is left out to show that the change stays within the selection.
    u.Animais = {-1, -3};
    u.Alteracoes = alteracao;
    u.Executar();
    // NomeTabela names the one table of the phase; only there, and only for -1 and -3, may the
    // column differ from 9.
    const QString tabela = u.NomeTabela();
    for (const QString &t : Tabelas) {
        if (!t.startsWith(QStringLiteral("tb_tetf")))
            continue;
        for (qint32 id : {-1, -2, -3}) {
            // Example: for the "bull, TETF2" row, only tb_tetf2 rows -1 and -3 read 12; -2 in
            // tb_tetf2 and every row of the other round tables still read 9.
            const bool muda = t == tabela && id != -2;
            QCOMPARE(valor(t, coluna, id).toInt(), muda ? esperado : 9);
            // Every other column stays.
            for (const QString &outra : ColunasRodada)
                if (outra != coluna)
                    QCOMPARE(valor(t, outra, id).toInt(), 9);
        }
        // With no breed chosen, the breed-change marker stays NULL in every round table.
        QVERIFY(valor(t, "alt_raca", -1).isNull());
    }
}

void TestAlterarSelecionadosTetf::racaChegaAsOnzeTabelas()
{
    TUpdateSelecionadosTetf u;
    u.Fase = ftTetf3;
    // -4 exists only in tb_tetf3, so the change must also work for an animal absent from the other
    // ten tables.
    u.Animais = {-1, -4};
    u.Alteracoes.IdRaca = 5;
    u.Alteracoes.IdCategoriaPartos = 6;
    u.Executar();
    QCOMPARE(Tabelas.size(), 11);
    for (const QString &t : Tabelas) {
        QCOMPARE(valor(t, "id_raca", -1).toInt(), 5);
        QCOMPARE(valor(t, "id_categoria_partos", -1).toInt(), 6);
        // -2 was not selected and keeps breed 1 everywhere.
        QCOMPARE(valor(t, "id_raca", -2).toInt(), 1);
    }
    QCOMPARE(valor("tb_tetf3", "id_raca", -4).toInt(), 5);
    for (qint32 id : {-1, -4}) {
        // The change markers are set to 1 only in the phase's table: tb_tetf3 has them, while
        // tb_tetf2 keeps NULL.
        QCOMPARE(valor("tb_tetf3", "alt_raca", id).toInt(), 1);
        QCOMPARE(valor("tb_tetf3", "alt_categoria_partos", id).toInt(), 1);
    }
    QVERIFY(valor("tb_tetf2", "alt_raca", -1).isNull());
    // group_concat over every upload row gives exactly one row, for operation TETF3 and lot -1,
    // although two animals changed.
    QCOMPARE(db->scalar(QStringLiteral("SELECT group_concat(nome_operacao || ':' || id_lote) FROM tb_uploads_tetf"))
                 .toString(),
             QStringLiteral("TETF3:-1"));
}

void TestAlterarSelecionadosTetf::falhaNoSegundoAnimalGuardaOPrimeiro()
{
    // The temporary trigger aborts any update of -2 in tb_tedg3, so the second of three animals
    // fails partway through her tables.
    QVERIFY(QSqlQuery(db->db()).exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON tb_tedg3 WHEN "
                                                    "NEW.id_animal = -2 BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")));
    TUpdateSelecionadosTetf u;
    u.Fase = ftTetf2;
    u.Animais = {-1, -2, -3};
    u.Alteracoes.IdRaca = 5;
    u.Alteracoes.IdTouro = 12;
    try {
        u.Executar();
        QFAIL("the failure was not raised");
    } catch (const Exception &e) {
        // The database's message has to come back out inside the Exception that Executar throws.
        QVERIFY2(e.Message().contains(QStringLiteral("falha injetada")), qPrintable(e.Message()));
    }
    // No transaction stays open after the failure.
    QCOMPARE(dmMain->TransactionDepth(), 0);
    // -1 keeps her change in every table, -2 is rolled back everywhere, and -3, after her, is
    // never reached.
    for (const QString &t : Tabelas) {
        QCOMPARE(valor(t, "id_raca", -1).toInt(), 5);
        QCOMPARE(valor(t, "id_raca", -2).toInt(), 1);
        QCOMPARE(valor(t, "id_raca", -3).toInt(), 1);
    }
    // The bull of -2 is rolled back together with her breed.
    QCOMPARE(valor("tb_tetf2", "id_touro", -2).toInt(), 9);
    // The upload row written for the first animal stays.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf")), 1);
}

void TestAlterarSelecionadosTetf::faseDesconhecidaRecusadaAntesDoBanco()
{
    TUpdateSelecionadosTetf u;
    u.Fase = 16; // DG1 of a TETF lot: not a round a bulk change works on
    u.Animais = {-1};
    u.Alteracoes.IdRaca = 5;
    try {
        u.Executar();
        QFAIL("a phase of no round was accepted");
    } catch (const Exception &e) {
        // The phase is rejected with this exact message.
        QCOMPARE(e.Message(), QStringLiteral("Rodada de TETF inválida: 16."));
    }
    // Nothing was written: tb_tedg1 still has breed 1.
    QCOMPARE(valor("tb_tedg1", "id_raca", -1).toInt(), 1);
}

void TestAlterarSelecionadosTetf::janelaGravaComoOUsuarioEscolheu()
{
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    // racaAberta starts true, so the later check proves the breed box was disabled before its
    // tick.
    bool racaAberta = true, progresso = false;
    QString subtitulo;
    modal.on<TfrmAlterarSelecionadosTetf>([&](TfrmAlterarSelecionadosTetf *f) {
        racaAberta = f->cbRacas->isEnabled();
        f->chkRaca->setChecked(true);
        f->cbRacas->SetKeyValue(5);
        f->chkRaca->setChecked(false); // unticked: the breed is forgotten
        f->chkCategoriaPartos->setChecked(true);
        f->cbCategoriasParto->SetKeyValue(6);
        // The bull is set without any tick and is still written.
        f->cbTouros->SetKeyValue(-4);
        f->chkStatusImplante->setChecked(true);
        f->cbStatusImplante->setCurrentIndex(3); // "0 - Desconhecido"
        f->chkUsoImplante->setChecked(true);
        f->rgUsoImplante->setItemIndex(0); // "Sem ID"
        f->chkDescongeladorEmbriao->setChecked(true);
        f->rgDescongeladorEmbriao->setItemIndex(0); // "Sim"
        f->chkVacinaReprodutiva->setChecked(true); // ticked without a choice: unchanged
        // Queued with a zero delay, this runs only once the save lets the event loop turn, and the
        // test expects that to happen while the progress window shows "1/2", the first of two
        // animals.
        QTimer::singleShot(0, f, [&] {
            progresso = frmSimpleProgress && frmSimpleProgress->isVisible();
            if (frmSimpleProgress)
                subtitulo = frmSimpleProgress->lbSubTitle->text();
        });
        f->btnGravar->click();
        return int(mrNone);
    });
    // Returns true once something was saved.
    QVERIFY(AbrirAlterarSelecionadosTetf(nullptr, ftTetf4, {-1, -3}));
    QVERIFY(!racaAberta);
    QVERIFY(progresso);
    QCOMPARE(subtitulo, QStringLiteral("1/2"));
    QCOMPARE(dialogs.texts(), (QStringList{"Confirma alterar os animais selecionados?", "Registros alterados com sucesso."}));
    for (qint32 id : {-1, -3}) {
        // The breed, ticked and then unticked, stays 1. The category, a field of all tables,
        // reaches tb_tedg2 even from TETF4.
        QCOMPARE(valor("tb_tetf4", "id_raca", id).toInt(), 1);
        QCOMPARE(valor("tb_tedg2", "id_categoria_partos", id).toInt(), 6);
        QCOMPARE(valor("tb_tetf4", "id_touro", id).toInt(), -4);
        QCOMPARE(valor("tb_tetf4", "status_implante", id).toInt(), 0);
        QCOMPARE(valor("tb_tetf4", "uso_implante", id).toInt(), 0);
        // Item 0 of the thawer, "Sim", is stored as 1, while item 0 of implant use is stored as 0.
        QCOMPARE(valor("tb_tetf4", "descongelador_embriao", id).toInt(), 1);
        QCOMPARE(valor("tb_tetf4", "vacina_reprodutiva", id).toInt(), 9);
    }
    // -2 was not selected.
    QCOMPARE(valor("tb_tetf4", "id_touro", -2).toInt(), 9);
    // Once the window closes, the breed and bull lookup datasets are left closed.
    for (SqlDataSet *l : {dmCombos->tbComboRacas, dmCombos->tbComboTouros})
        QVERIFY(!l->Active());
}

// Nothing chosen is said so: no success box, nothing written, the window stays.
void TestAlterarSelecionadosTetf::janelaSemEscolhaNaoDizQueGravou()
{
    DialogScript dialogs;
    // Yes answers the confirmation; only then is the empty choice reported.
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    bool aberta = false;
    modal.on<TfrmAlterarSelecionadosTetf>([&](TfrmAlterarSelecionadosTetf *f) {
        f->chkUsoImplante->setChecked(true); // ticked, nothing chosen
        f->btnGravar->click();
        // Read right after the click: the window is still shown.
        aberta = f->isVisible();
        return int(mrCancel);
    });
    // false: nothing was saved.
    QVERIFY(!AbrirAlterarSelecionadosTetf(nullptr, ftTetf2, {-1, -2}));
    QVERIFY(aberta);
    QCOMPARE(dialogs.texts(),
             (QStringList{"Confirma alterar os animais selecionados?", "Nenhuma alteração foi informada."}));
    // No upload row was written.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf")), 0);
}

// QTEST_MAIN runs each private slot, with init before it and cleanup after it.
QTEST_MAIN(TestAlterarSelecionadosTetf)
#include "tst_AlterarSelecionadosTetf.moc"
