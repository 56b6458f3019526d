/*
 * Tests the bulk change of selected animals. TUpdateSelecionadosIatf writes breed, category and
 * round fields for a list of animal ids, and TfrmAlterarSelecionadosIatf collects the choices,
 * confirms and runs it behind a progress window. Each case builds a fresh database with lots,
 * breeds, categories, bulls, a bull batch, animals -1, -2 and -3 in every table of Tabelas, and -4
 * in two tables; round tables get alt_dados 0 and every ColunasRodada column set to 9. retrato()
 * snapshots every row so any unexpected write shows as a difference, and valor() reads one field.
 * The cases cover flags, unchanged choices, commit per animal under ABORT, full rollback under
 * ROLLBACK, a bad round type, and the window's confirmation, progress and error paths.
 */
#include "core/DataModuleCombos.h"
#include "core/DataModuleMain.h"
#include "core/SimpleProgress.h"
#include "iatf/rounds/AlterarSelecionadosIatf.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "iatf/rounds/UpdateSelecionadosIatf.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "support/DialogScript.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// The tables an animal's breed and category live in, in the order they are written.
const QStringList Tabelas = TUpdateSelecionadosIatf::TabelasDoAnimal();
// The columns a bulk change may write in a round table, all set to 9 by the fixture.
const QStringList ColunasRodada = {"id_touro",         "partida_touro",       "id_inseminador",    "id_tecnico",
                                   "id_experimento",   "id_tratamento",       "status_implante",   "ciclicidade",
                                   "tipo_saida_brete", "uso_implante",        "descongelador_semen",
                                   "presenca_bezerro", "suplemento_p4",       "suplemento_gordura",
                                   "vacina_reprodutiva", "suplemento_vitaminico"};
} // namespace

// Registers the record type with QMetaType so a _data function can put it in a column and QFETCH
// can read it back.
Q_DECLARE_METATYPE(TRecordUpdateSelecionadosIatf)

// Animals -1, -2, -3 are in every table, breed 1 and category 1; -4 only in
// tb_iatf3 and tb_dg2. Lot -1 is a plain lot, lot 8 a member of a merged lot.
class TestAlterarSelecionadosIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;

    static QString inserir(const QString &tabela, qint32 id)
    {
        // Tables whose name starts with tb_iatf, tb_iatf_generico included, are round tables and
        // get alt_dados and the ColunasRodada columns.
        const bool rodada = tabela.startsWith(QStringLiteral("tb_iatf"));
        QString colunas = QStringLiteral("id_animal, id_lote, numero_animal, id_raca, id_categoria_partos");
        // Rows of tables named with "generico" go to lot 8, the member of merged lot 7, and all
        // others go to lot -1. For example, inserir("tb_iatf3", -4) gives VALUES(-4, -1, 'A-4', 1,
        // 1, 0, 9, ...) with sixteen 9s.
        QString valores = QStringLiteral("%1, %2, 'A%1', 1, 1").arg(id).arg(tabela.contains("generico") ? 8 : -1);
        if (rodada) {
            colunas += QStringLiteral(", alt_dados, ") + ColunasRodada.join(QStringLiteral(", "));
            valores += QStringLiteral(", 0") + QStringLiteral(", 9").repeated(ColunasRodada.size());
        }
        return QStringLiteral("INSERT INTO %1(%2) VALUES(%3);").arg(tabela, colunas, valores);
    }

    // Every row of every table the class may touch, as text: what changed shows in a diff.
    QStringList retrato()
    {
        QStringList linhas;
        for (const QString &t : Tabelas) {
            QSqlQuery q(db->db());
            // ORDER BY id_animal keeps the snapshot stable, so two snapshots compare line by line.
            q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id_animal").arg(t));
            while (q.next()) {
                QStringList campos;
                for (int i = 0; i < q.record().count(); ++i)
                    campos << q.record().fieldName(i) + QLatin1Char('=') + q.value(i).toString();
                linhas << t + QLatin1Char(' ') + campos.join(QLatin1Char(' '));
            }
        }
        return linhas;
    }

    QVariant valor(const QString &tabela, const QString &coluna, qint32 id)
    {
        // Selects by id_animal only; in this fixture each table has at most one row per animal.
        return db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id_animal = %3").arg(coluna, tabela).arg(id));
    }

    void gatilho(const QString &sql)
    {
        QSqlQuery q(db->db());
        // On failure QVERIFY2 returns from this helper only, with the database error as its
        // message; the calling case is still recorded as failed.
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        // Lot -1 is a plain lot and lot 8 belongs to merged lot 7. Bull -4 has batch P-77, which
        // the window case selects.
        db->exec(QStringLiteral(R"(
INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES(-1, 'L1', 10, 1);
INSERT INTO tb_lotes_mesclados_iatf(id, nome_lote) VALUES(7, 'MESCLADO 7');
INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, id_lote_mesclado) VALUES(8, 'MEMBRO 8', 10, 1, 7);
INSERT INTO tb_racas(id, nome_raca) VALUES(1, 'NELORE'), (5, 'ANGUS');
INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES(1, 'NULIPARA', 1), (6, 'MULTIPARA', 2);
INSERT INTO tb_touros(id, nome_touro, id_raca) VALUES(-4, 'TOURO LOCAL', 5), (12, 'TOURO WEB', 1);
INSERT INTO tb_partidas_touro(id, id_touro, partida) VALUES(1, -4, 'P-77');
)"));
        // One transaction: the fixture costs one disk flush, not forty.
        QString animais = QStringLiteral("BEGIN;");
        for (qint32 id : {-1, -2, -3})
            for (const QString &t : Tabelas)
                animais += inserir(t, id);
        // -4 gets rows only in tb_iatf3 and tb_dg2.
        animais += inserir(QStringLiteral("tb_iatf3"), -4) + inserir(QStringLiteral("tb_dg2"), -4);
        db->exec(animais + QStringLiteral("COMMIT;"));
        combos = std::make_unique<TdmCombos>();
    }
    void cleanup()
    {
        combos.reset();
        db.reset();
    }

    void racaECategoriaChegamATodasAsTabelas_data();
    void racaECategoriaChegamATodasAsTabelas();
    void campoInalteradoNaoEEscrito_data();
    void campoInalteradoNaoEEscrito();
    void falhaNaNonaTabelaDeixaOAnimalIntacto();
    void transacaoEncerradaPeloBancoNaoGravaNada();
    void rodadaInvalidaFalhaSemEscrever();
    void janelaGravaComProgressoESemEntrada();
    void janelaNaoGravaSemConfirmacao();
    void janelaMostraErroEFicaAberta();
};

void TestAlterarSelecionadosIatf::racaECategoriaChegamATodasAsTabelas_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("fila"); // the queue rows afterwards
    QTest::newRow("IATF1") << int(tiIatf1) << "tb_iatf1" << "IATF1:-1";
    QTest::newRow("IATF3") << int(tiIatf3) << "tb_iatf3" << "IATF3:-1";
    QTest::newRow("IATF5") << int(tiIatf5) << "tb_iatf5" << "IATF5:-1";
    // These generic rows name no round of their member lot: nothing to send.
    QTest::newRow("generic") << int(tiIatfGenerico) << "tb_iatf_generico" << "";
}

void TestAlterarSelecionadosIatf::racaECategoriaChegamATodasAsTabelas()
{
    QFETCH(int, tipo);
    QFETCH(QString, tabela);
    QFETCH(QString, fila);
    TUpdateSelecionadosIatf u;
    u.TipoIatf = tipo;
    // -4 is listed between the others and exists in only two tables. -3 is not listed and must
    // keep breed 1.
    u.IdsAnimais = {-1, -4, -2};
    u.Registro.id_raca = 5;
    u.Registro.id_categoria_partos = 6;
    u.Executar();
    for (const QString &t : Tabelas) {
        for (qint32 id : {-1, -2}) {
            QCOMPARE(valor(t, "id_raca", id).toInt(), 5);
            QCOMPARE(valor(t, "id_categoria_partos", id).toInt(), 6);
            // Only the round the change came from is flagged.
            if (t.startsWith(QStringLiteral("tb_iatf"))) {
                // alt_raca and alt_categoria_partos are set only in the table of TipoIatf, and
                // alt_dados stays 0.
                QCOMPARE(valor(t, "alt_raca", id).toInt(), t == tabela ? 1 : 0);
                QCOMPARE(valor(t, "alt_categoria_partos", id).toInt(), t == tabela ? 1 : 0);
                QCOMPARE(valor(t, "alt_dados", id).toInt(), 0);
            }
        }
        QCOMPARE(valor(t, "id_raca", -3).toInt(), 1);
    }
    // An animal missing from most tables is changed where it is.
    QCOMPARE(valor("tb_iatf3", "id_raca", -4).toInt(), 5);
    QCOMPARE(valor("tb_dg2", "id_categoria_partos", -4).toInt(), 6);
    // Still three rows: -4 is not added to tables it was missing from.
    QCOMPARE(db->count(QStringLiteral("tb_iatf1")), 3);
    // A single queue entry for the operation and lot -1, though two animals changed in that
    // round's table; the generic round queues none.
    QCOMPARE(db->scalar(QStringLiteral("SELECT group_concat(nome_operacao || ':' || id_lote) FROM tb_uploads_iatf"))
                 .toString(),
             fila);
}

void TestAlterarSelecionadosIatf::campoInalteradoNaoEEscrito_data()
{
    QTest::addColumn<TRecordUpdateSelecionadosIatf>("registro");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QVariant>("esperado");
    // Copies the empty record and sets one member through a pointer to member, so each row chooses
    // exactly one field.
    auto com = [](auto campo, auto v) {
        TRecordUpdateSelecionadosIatf r = UpdateSelecionadosIatfVazio;
        r.*campo = v;
        return r;
    };
    using R = TRecordUpdateSelecionadosIatf;
    QTest::newRow("nothing chosen") << UpdateSelecionadosIatfVazio << QString() << QVariant();
    // A batch reading " Não Informado " counts as no choice: nothing is written and nothing is
    // queued.
    QTest::newRow("batch not informed") << com(&R::partida_touro, QStringLiteral(" Não Informado "))
                                        << QString() << QVariant();
    QTest::newRow("local bull") << com(&R::id_touro, -4) << "id_touro" << QVariant(-4);
    QTest::newRow("batch trimmed") << com(&R::partida_touro, QStringLiteral("  P-77 ")) << "partida_touro"
                                   << QVariant("P-77");
    // For these fields 0 is a real choice and must be written over the fixture's 9.
    QTest::newRow("implant status unknown") << com(&R::status_implante, 0) << "status_implante" << QVariant(0);
    QTest::newRow("no calf") << com(&R::presenca_bezerro, 0) << "presenca_bezerro" << QVariant(0);
    QTest::newRow("implant use Sem ID") << com(&R::uso_implante, 0) << "uso_implante" << QVariant(0);
    QTest::newRow("chute exit") << com(&R::tipo_saida_brete, 3) << "tipo_saida_brete" << QVariant(3);
    QTest::newRow("fat supplement") << com(&R::suplemento_gordura, 1) << "suplemento_gordura" << QVariant(1);
    QTest::newRow("treatment") << com(&R::id_tratamento, 33) << "id_tratamento" << QVariant(33);
}

void TestAlterarSelecionadosIatf::campoInalteradoNaoEEscrito()
{
    QFETCH(TRecordUpdateSelecionadosIatf, registro);
    QFETCH(QString, coluna);
    QFETCH(QVariant, esperado);
    QStringList antes = retrato();
    TUpdateSelecionadosIatf u;
    u.TipoIatf = tiIatf2;
    u.IdsAnimais = {-2};
    u.Registro = registro;
    u.Executar();
    if (!coluna.isEmpty()) {
        QCOMPARE(valor("tb_iatf2", coluna, -2).toString(), esperado.toString());
        // Put the one expected change back: nothing else may differ.
        db->exec(QStringLiteral("UPDATE tb_iatf2 SET %1 = 9 WHERE id_animal = -2").arg(coluna));
    }
    QCOMPARE(retrato(), antes);
    // Only a written change is queued.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), coluna.isEmpty() ? 0 : 1);
}

void TestAlterarSelecionadosIatf::falhaNaNonaTabelaDeixaOAnimalIntacto()
{
    // Checks the premise of the test name: tb_dg4 is the ninth entry of Tabelas.
    QCOMPARE(Tabelas.at(8), QStringLiteral("tb_dg4"));
    // The refusal fires only for animal -2.
    gatilho(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON tb_dg4 WHEN NEW.id_animal = -2 BEGIN "
                           "SELECT RAISE(ABORT, 'falha injetada'); END"));
    const QStringList antes = retrato();
    TUpdateSelecionadosIatf u;
    u.TipoIatf = tiIatf3;
    u.IdsAnimais = {-1, -2, -3};
    u.Registro.id_raca = 5;
    u.Registro.id_touro = 12;
    try {
        u.Executar();
        QFAIL("the failure was not raised");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(QStringLiteral("falha injetada")), qPrintable(e.Message()));
    }
    // No transaction is left open after the exception.
    QCOMPARE(dmMain->TransactionDepth(), 0);
    // The first animal is done in every table; the second and third are as they were,
    // the round's own row included (written before the failing table).
    for (const QString &t : Tabelas)
        QCOMPARE(valor(t, "id_raca", -1).toInt(), 5);
    QCOMPARE(valor("tb_iatf3", "id_touro", -1).toInt(), 12);
    QStringList depois = retrato();
    QStringList esperado = antes;
    // Lines of animal -1 are dropped from both snapshots and the rest must match. The space after
    // -1 ends the match at the id's own field.
    for (QStringList *l : {&depois, &esperado})
        l->erase(std::remove_if(l->begin(), l->end(), [](const QString &s) { return s.contains("id_animal=-1 "); }),
                 l->end());
    QCOMPARE(depois, esperado);

    // Committed, not merely pending: a second connection sees the first animal.
    {
        // A second connection on the same file. It lives in its own block so no QSqlDatabase copy
        // is still in use when removeDatabase runs.
        QSqlDatabase outra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outra"));
        outra.setDatabaseName(db->path());
        QVERIFY(outra.open());
        QSqlQuery q(outra);
        QVERIFY(q.exec(QStringLiteral("SELECT id_raca FROM tb_dg5 WHERE id_animal = -1")) && q.next());
        QCOMPARE(q.value(0).toInt(), 5);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outra"));

    // With the fault gone the rest goes through.
    db->exec(QStringLiteral("DROP TRIGGER falha"));
    // Only the animals that were not written are sent again.
    u.IdsAnimais = {-2, -3};
    u.Executar();
    QCOMPARE(valor("tb_dg4", "id_raca", -2).toInt(), 5);
    // -3 now has the alt_raca flag in tb_iatf3, the table of tiIatf3.
    QCOMPARE(valor("tb_iatf3", "alt_raca", -3).toInt(), 1);
}

void TestAlterarSelecionadosIatf::transacaoEncerradaPeloBancoNaoGravaNada()
{
    // RAISE(ROLLBACK) ends the whole transaction, as the engine does on a full disk.
    gatilho(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON tb_dg1 WHEN NEW.id_animal = -2 BEGIN "
                           "SELECT RAISE(ROLLBACK, 'disco cheio'); END"));
    const QStringList antes = retrato();
    TUpdateSelecionadosIatf u;
    u.TipoIatf = tiIatf2;
    u.IdsAnimais = {-1, -2, -3};
    u.Registro.id_categoria_partos = 6;
    try {
        u.Executar();
        QFAIL("the failure was not raised");
    } catch (const Exception &e) {
        // The message starts with the trigger's refusal, followed by the line saying that no
        // record was saved.
        QVERIFY2(e.Message().startsWith(recusaDoGatilho(QStringLiteral("disco cheio"))
                                        + QStringLiteral("\rNenhum registro foi gravado")),
                 qPrintable(e.Message()));
    }
    QCOMPARE(dmMain->TransactionDepth(), 0);
    // Unlike the ABORT case, the whole snapshot is unchanged: animal -1's writes are gone too.
    QCOMPARE(retrato(), antes);
    db->exec(QStringLiteral("DROP TRIGGER falha"));
    // With the trigger dropped, the same three ids go through.
    u.Executar();
    QCOMPARE(valor("tb_dg1", "id_categoria_partos", -2).toInt(), 6);
}

void TestAlterarSelecionadosIatf::rodadaInvalidaFalhaSemEscrever()
{
    const QStringList antes = retrato();
    TUpdateSelecionadosIatf u;
    // TipoIatf 1 is expected to be rejected: Executar throws and the snapshot shows no write.
    u.TipoIatf = 1;
    u.IdsAnimais = {-1, -2};
    u.Registro.id_raca = 5;
    QVERIFY_THROWS_EXCEPTION(Exception, u.Executar());
    QCOMPARE(retrato(), antes);
}

void TestAlterarSelecionadosIatf::janelaGravaComProgressoESemEntrada()
{
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    TfrmAlterarSelecionadosIatf frm;
    frm.TipoIatf = tiIatf4;
    frm.IdsAnimais = {-1, -3};
    bool habilitada = true, progresso = false, racaAberta = true;
    QString subtitulo;
    modal.on<TfrmAlterarSelecionadosIatf>([&](TfrmAlterarSelecionadosIatf *f) {
        // Read before any change: the breed combo starts disabled while its checkbox is unchecked.
        racaAberta = f->cbRacas->isEnabled();
        // A breed chosen while "Raça" is unchecked is not written.
        f->cbRacas->SetKeyValue(5);
        f->chkCategoriaPartos->setChecked(true);
        f->cbCategoriasParto->SetKeyValue(6);
        // The bull choice is expected in tb_iatf4 as -4 for both animals.
        f->cbTouros->SetKeyValue(-4);
        f->chkPartidasTouro->setChecked(true);
        f->cbPartidasTouro->SetKeyValue(QStringLiteral("P-77"));
        f->chkStatusImplante->setChecked(true); // first item: "1 - Retirado Normalmente"
        f->chkPresencaBezerro->setChecked(true);
        f->rgPresencaBezerro->setItemIndex(1); // "Não"
        f->chkUsoImplante->setChecked(true);  // checked without a choice: unchanged
        // Runs at the first turn of the event loop inside the save.
        QTimer::singleShot(0, f, [&, f] {
            // Captured while the save runs: the form is disabled and the progress window shows
            // "1/2", the first of two animals.
            habilitada = f->isEnabled();
            progresso = frmSimpleProgress && frmSimpleProgress->isVisible();
            if (frmSimpleProgress)
                subtitulo = frmSimpleProgress->lbSubTitle->text();
        });
        f->btnGravar->click();
        return int(mrNone);
    });
    // ShowModal returns mrOk after the successful save, and by then the progress window has been
    // destroyed.
    QCOMPARE(frm.ShowModal(), int(mrOk));
    QVERIFY(!racaAberta);
    QVERIFY(!habilitada);
    QVERIFY(progresso);
    QCOMPARE(subtitulo, QStringLiteral("1/2"));
    QVERIFY(!frmSimpleProgress);
    // One confirmation before the save and one success message after it.
    QCOMPARE(dialogs.texts(), (QStringList{"Confirma alterar os animais selecionados?", "Registros alterados com sucesso."}));
    for (qint32 id : {-1, -3}) {
        QCOMPARE(valor("tb_iatf4", "id_raca", id).toInt(), 1);
        QCOMPARE(valor("tb_dg1", "id_categoria_partos", id).toInt(), 6);
        QCOMPARE(valor("tb_iatf4", "id_touro", id).toInt(), -4);
        QCOMPARE(valor("tb_iatf4", "partida_touro", id).toString(), QStringLiteral("P-77"));
        // status_implante 1 comes from the first item, selected by default. uso_implante keeps 9
        // because no choice was made.
        QCOMPARE(valor("tb_iatf4", "status_implante", id).toInt(), 1);
        QCOMPARE(valor("tb_iatf4", "presenca_bezerro", id).toInt(), 0);
        QCOMPARE(valor("tb_iatf4", "uso_implante", id).toInt(), 9);
        QCOMPARE(valor("tb_iatf4", "id_inseminador", id).toInt(), 9);
    }
    // Animal -2 was not selected and keeps the fixture's bull.
    QCOMPARE(valor("tb_iatf4", "id_touro", -2).toInt(), 9);
    QVERIFY(!dmCombos->tbComboRacas->Active());
    QVERIFY(!dmCombos->tbComboTouros->Active());
}

void TestAlterarSelecionadosIatf::janelaNaoGravaSemConfirmacao()
{
    DialogScript dialogs;
    // No answers the confirmation, so nothing is written and the window stays open.
    dialogs.answer(Dialogs::No);
    ModalScript modal;
    TfrmAlterarSelecionadosIatf frm;
    frm.TipoIatf = tiIatf2;
    frm.IdsAnimais = {-1};
    const QStringList antes = retrato();
    bool aberta = false;
    modal.on<TfrmAlterarSelecionadosIatf>([&](TfrmAlterarSelecionadosIatf *f) {
        f->cbTouros->SetKeyValue(12);
        f->btnGravar->click();
        aberta = f->isVisible();
        return int(mrCancel);
    });
    QCOMPARE(frm.ShowModal(), int(mrCancel));
    QVERIFY(aberta);
    QCOMPARE(retrato(), antes);
}

void TestAlterarSelecionadosIatf::janelaMostraErroEFicaAberta()
{
    // Refuses the update of animal -2 in tb_iatf2, the round table of tiIatf2.
    gatilho(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON tb_iatf2 WHEN NEW.id_animal = -2 BEGIN "
                           "SELECT RAISE(ABORT, 'disco cheio'); END"));
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    TfrmAlterarSelecionadosIatf frm;
    frm.TipoIatf = tiIatf2;
    frm.IdsAnimais = {-1, -2, -3};
    bool aberta = false, habilitada = false;
    modal.on<TfrmAlterarSelecionadosIatf>([&](TfrmAlterarSelecionadosIatf *f) {
        f->cbTecnicos->SetKeyValue(3);
        f->btnGravar->click();
        aberta = f->isVisible();
        habilitada = f->isEnabled();
        return int(mrCancel);
    });
    QCOMPARE(frm.ShowModal(), int(mrCancel));
    QVERIFY(aberta);
    // The form is enabled again after the failed save.
    QVERIFY(habilitada);
    QCOMPARE(dialogs.last().text,
             QStringLiteral("Erro na alteração dos dados.\r\r") + recusaDoGatilho(QStringLiteral("disco cheio")));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    // -1 was saved before the failure. -2 was refused and -3 was not written, so both keep 9.
    QCOMPARE(valor("tb_iatf2", "id_tecnico", -1).toInt(), 3);
    QCOMPARE(valor("tb_iatf2", "id_tecnico", -2).toInt(), 9);
    QCOMPARE(valor("tb_iatf2", "id_tecnico", -3).toInt(), 9);
    // The progress window is destroyed on the error path as well.
    QVERIFY(!frmSimpleProgress);
}

QTEST_MAIN(TestAlterarSelecionadosIatf)
#include "tst_AlterarSelecionadosIatf.moc"
