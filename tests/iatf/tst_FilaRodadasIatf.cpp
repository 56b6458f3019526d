/*
 * Checks that each way of changing round rows outside an animal window, in IATF and TETF, also
 * writes one queue row for that round in the same unit of work. The ways covered are a bulk change
 * of ticked animals, a protocol for the ticked, a discard or refusal, and a data correction. Each
 * case is a data row holding an action, a SQL condition the changed row must meet and the expected
 * queue text. init builds a fresh database with small lots, and fila() renders both queue tables
 * as one string. The same data drives a test where the queue insert is made to fail, which shows
 * the change and its queue row are kept or dropped together; a last test shows that a bulk change
 * with nothing to write queues nothing.
 */
#include "core/DataModuleMain.h"
#include "iatf/diagnosis/AlteracaoDadosAnimalDgIatf.h"
#include "iatf/rounds/AlteracaoDadosAnimalIatf.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "iatf/rounds/UpdateProtocoloAnimaisIatf.h"
#include "iatf/rounds/UpdateSelecionadosIatf.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "support/FixturesUpload.h"
#include "support/FreshDatabase.h"
#include "tetf/rounds/AnimalDescarteRefugoTetf.h"
#include "tetf/rounds/UpdateProtocoloAnimaisTetf.h"
#include "tetf/rounds/UpdateSelecionadosTetf.h"

#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <memory>

using Acao = std::function<void()>;
// Registers the std::function alias with Qt's meta-type system so QTest data columns can carry
// actions of type Acao.
Q_DECLARE_METATYPE(Acao)

// Every change to a round's rows that is not an animal window's save queues that
// round in the same unit. Lot -1 has IATF2 animals -1 and -2 and DG2 animal -1,
// nothing queued; member lot 8 has the generic row -5 of its IATF3. The TETF lots
// mirror them: lot -1 has TETF2 recipients -1 and -2, member lot 8 the generic row -5
// of its TETF3 (TETF rows are listed "tetf ...").
class TestFilaRodadasIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    // Renders both queues as one space-separated string of "name:lot:operation" entries. The k
    // column puts every IATF row before every TETF row, each group in id order. TETF names get the
    // prefix "tetf ", so a TETF2 row of lot -1 with operation 3 reads "tetf TETF2:-1:3". An empty
    // queue gives an empty string, which is what nadaEscritoNadaEnfileirado compares against.
    QString fila() const
    {
        QSqlQuery q(db->db());
        q.exec(QStringLiteral("SELECT nome_operacao || ':' || id_lote || ':' || id_operacao FROM "
                              "(SELECT 0 AS k, * FROM tb_uploads_iatf UNION ALL "
                              " SELECT 1, id, id_lote, id_operacao, 'tetf ' || nome_operacao, status_upload "
                              " FROM tb_uploads_tetf) ORDER BY k, id"));
        QStringList linhas;
        while (q.next())
            linhas << q.value(0).toString();
        return linhas.join(QLatin1Char(' '));
    }

    // Concatenates a snapshot of every round, diagnosis, generic, counter and queue table of both
    // programs. Comparing the string before and after an action shows whether anything at all was
    // left written, including a consumed animal number in tb_sequencia_animais.
    QString retrato() const
    {
        QString r;
        for (const char *t : {"tb_iatf2", "tb_dg2", "tb_iatf_generico", "tb_uploads_iatf", "tb_sequencia_animais",
                              "tb_tetf2", "tb_tetf_generico", "tb_uploads_tetf"})
            r += FixturesUpload::Retrato(*db, QLatin1String(t), QStringLiteral("1"));
        return r;
    }

private Q_SLOTS:
    // Each test gets its own database with the lots described above. The counter row with id 1 is
    // set to -5 for both programs, the lowest id among the seeded generic rows.
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(R"(
INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(-1, 'L1');
INSERT INTO tb_lotes_mesclados_iatf(id, nome_lote) VALUES(7, 'MESCLADO 7');
INSERT INTO tb_lotes_iatf(id, nome_lote, id_lote_mesclado) VALUES(8, 'MEMBRO 8', 7);
INSERT INTO tb_iatf2(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos) VALUES(-1, -1, 'A1', 1, 1), (-2, -1, 'A2', 1, 1);
INSERT INTO tb_dg2(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos) VALUES(-1, -1, 'A1', 1, 1);
INSERT INTO tb_iatf_generico(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, tipo_iatf) VALUES(-5, 8, 'G5', 1, 1, 'IATF3');
UPDATE tb_sequencia_animais SET id_animal_iatf = -5 WHERE id = 1;
INSERT INTO tb_lotes_tetf(id, nome_lote) VALUES(-1, 'T1');
INSERT INTO tb_lotes_mesclados_tetf(id, nome_lote) VALUES(7, 'MESCLADO 7');
INSERT INTO tb_lotes_tetf(id, nome_lote, id_lote_mesclado) VALUES(8, 'MEMBRO 8', 7);
INSERT INTO tb_tetf2(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos) VALUES(-1, -1, 'R1', 1, 1), (-2, -1, 'R2', 1, 1);
INSERT INTO tb_tetf_generico(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos, tipo_tetf) VALUES(-5, 8, 'G5', 1, 1, 'TETF3');
UPDATE tb_sequencia_animais SET id_animal_tetf = -5 WHERE id = 1;
)"));
        // Installs a hook that takes an int and does nothing for the whole test; cleanup resets it
        // to an empty one so it does not outlive this test's database.
        Delay::setHook([](int) {});
    }
    void cleanup()
    {
        Delay::setHook({});
        db.reset();
    }

    void mudancaEnfileiraARodada_data();
    void mudancaEnfileiraARodada();
    void filaRecusadaDesfazAMudanca_data() { mudancaEnfileiraARodada_data(); }
    void filaRecusadaDesfazAMudanca();
    void nadaEscritoNadaEnfileirado();
};

void TestFilaRodadasIatf::mudancaEnfileiraARodada_data()
{
    QTest::addColumn<Acao>("acao");
    QTest::addColumn<QString>("mudanca"); // a condition on the changed row
    QTest::addColumn<QString>("esperada");

    // Builds a bulk change of the given round over the given ids where only the technician (3) is
    // set. The condition then looks for id_tecnico = 3 on animal -2, which shows that the last id
    // of the list was written too.
    auto alterar = [](qint32 tipo, TArrInteger ids) {
        return Acao([tipo, ids] {
            TUpdateSelecionadosIatf u;
            u.TipoIatf = tipo;
            u.IdsAnimais = ids;
            u.Registro.id_tecnico = 3;
            u.Executar();
        });
    };
    // The expected queue texts pair each round with the operation id the code writes. IATF2 of lot
    // -1 gives "IATF2:-1:3", and the generic IATF3 row of member lot 8 gives "IATF3:8:5". So a
    // generic row is queued under its own round and its member lot, not under merged lot 7.
    QTest::newRow("bulk change") << alterar(tiIatf2, {-1, -2}) << "tb_iatf2 WHERE id_animal = -2 AND id_tecnico = 3"
                                 << "IATF2:-1:3";
    QTest::newRow("bulk change, generic") << alterar(tiIatfGenerico, {-5})
                                          << "tb_iatf_generico WHERE id_animal = -5 AND id_tecnico = 3" << "IATF3:8:5";

    // Sets dates, time and implant use on animals -1 and -2; a non-null insemination date on -2
    // shows that the change reached the table.
    QTest::newRow("protocol of the ticked") << Acao([] {
        TUpdateProtocoloAnimaisIatf p;
        p.TipoProtocolo = 1;
        p.IdsAnimais = {-1, -2};
        p.Protocolo.data_inseminacao = TDateTime::EncodeDate(2025, 3, 10);
        p.Protocolo.hora_inseminacao = TDateTime::EncodeTime(8, 0, 0);
        p.Protocolo.data_inicio_protocolo = TDateTime::EncodeDate(2025, 3, 1);
        p.Protocolo.uso_implante = 0;
        p.Executar();
    }) << "tb_iatf2 WHERE id_animal = -2 AND data_inseminacao IS NOT NULL"
       << "IATF2:-1:3";

    // The discard goes through the discard window's Gravar. With id 0 the row is found by its
    // number 'A9' instead of an id. Both cases queue the same IATF2 round of lot -1.
    auto descartar = [](qint32 idAnimal) {
        return Acao([idAnimal] {
            TAnimalDescarteRefugoIatf d;
            d.TipoIatf = tiIatf2;
            d.Registro = {idAnimal, -1, QStringLiteral("A9"), 1, 1, 1, 0, QString()};
            d.Gravar();
        });
    };
    QTest::newRow("discard") << descartar(-2) << "tb_iatf2 WHERE id_animal = -2 AND es_descarte = 1" << "IATF2:-1:3";
    QTest::newRow("discard of a new animal") << descartar(0) << "tb_iatf2 WHERE numero_animal = 'A9'" << "IATF2:-1:3";

    // The TETF bulk change sets only the breed, to 2. The condition also asks for alt_raca = 1 on
    // the written rows.
    auto alterarTetf = [](qint32 fase, TArrInteger ids) {
        return Acao([fase, ids] {
            TUpdateSelecionadosTetf u;
            u.Fase = fase;
            u.Animais = ids;
            u.Alteracoes.IdRaca = 2;
            u.Executar();
        });
    };
    QTest::newRow("TETF bulk change") << alterarTetf(ftTetf2, {-1, -2})
                                      << "tb_tetf2 WHERE id_animal = -2 AND id_raca = 2 AND alt_raca = 1"
                                      << "tetf TETF2:-1:3";
    QTest::newRow("TETF bulk change, generic") << alterarTetf(ftTetfGenerico, {-5})
                                               << "tb_tetf_generico WHERE id_animal = -5 AND alt_raca = 1"
                                               << "tetf TETF3:8:5";
    // Sets the transfer date and implant use 0 on recipients -1 and -2; the result is checked on
    // -2.
    QTest::newRow("TETF protocol of the ticked") << Acao([] {
        TUpdateProtocoloAnimaisTetf p;
        p.IndiceTabela = 1;
        p.Animais = {-1, -2};
        p.Registro.data_transferencia = TDateTime::EncodeDate(2025, 3, 10);
        p.Registro.data_inicio_protocolo = TDateTime::EncodeDate(2025, 3, 1);
        p.Registro.uso_implante = 0;
        p.Executar();
    }) << "tb_tetf2 WHERE id_animal = -2 AND data_transferencia IS NOT NULL AND uso_implante = 0"
       << "tetf TETF2:-1:3";
    // Captures phase, recipient and lot by value. Id 0 with lot -1 makes a new TETF2 recipient
    // 'R9'; id 0 with lot 8 makes a new generic one.
    auto descartarTetf = [](qint32 fase, qint32 idAnimal, qint32 idLote) {
        return Acao([=] {
            TAnimalDescarteRefugoTetf d;
            d.Fase = fase;
            d.Dados = {idAnimal, idLote, QStringLiteral("R9"), 1, 1, 1, 0, QString()};
            d.Gravar();
        });
    };
    QTest::newRow("TETF discard") << descartarTetf(ftTetf2, -2, -1) << "tb_tetf2 WHERE id_animal = -2 AND es_descarte = 1"
                                  << "tetf TETF2:-1:3";
    QTest::newRow("TETF discard of a new recipient")
        << descartarTetf(ftTetf2, 0, -1) << "tb_tetf2 WHERE numero_receptora = 'R9'" << "tetf TETF2:-1:3";
    // Lot 8 has no generic candidate: the new row is TETF1's, and so is its queue row.
    QTest::newRow("TETF discard of a new generic recipient")
        << descartarTetf(ftTetfGenerico, 0, 8) << "tb_tetf_generico WHERE numero_receptora = 'R9' AND tipo_tetf = 'TETF1'"
        << "tetf TETF1:8:1";

    // Animal -1 of lot -1 renumbered "A1X".
    static const auto corrigido = [](auto r) {
        r.id_animal = -1;
        r.id_lote = -1;
        r.numero_animal = QStringLiteral("A1X");
        r.id_raca = 1;
        r.id_categoria_partos = 1;
        return r;
    };
    // A correction of animal -1 saved in IATF2 must reach its DG2 row: the condition looks for the
    // new number 'A1X' in tb_dg2, while the queued round is still IATF2. corrigido takes its
    // record by a generic parameter so it can fill both the IATF and the diagnosis record types.
    QTest::newRow("correction") << Acao([] {
        TAlteracaoDadosAnimalIatf c;
        c.TipoIatf = tiIatf2;
        c.Gravar(corrigido(TRecordAnimalIatf{}));
    }) << "tb_dg2 WHERE numero_animal = 'A1X'"
       << "IATF2:-1:3";
    // This correction works the other way round: saved with TipoDg 8, it renames the IATF2 row and
    // queues "DG2:-1:4".
    QTest::newRow("correction in a diagnosis") << Acao([] {
        TAlteracaoDadosAnimalDgIatf c;
        c.TipoDg = 8;
        c.Gravar(corrigido(TRecordAnimalDgIatf{}));
    }) << "tb_iatf2 WHERE numero_animal = 'A1X'"
       << "DG2:-1:4";
}

// Runs the action twice. After the first run exactly one row must meet the condition and the queue
// must match. After the second run the queue text must still be identical, so a round already
// queued gets no second row.
void TestFilaRodadasIatf::mudancaEnfileiraARodada()
{
    QFETCH(Acao, acao);
    QFETCH(QString, mudanca);
    QFETCH(QString, esperada);
    acao();
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + mudanca).toInt(), 1);
    QCOMPARE(fila(), esperada);
    // A round already queued keeps its one row.
    acao();
    QCOMPARE(fila(), esperada);
}

// The queue row is refused: the change it goes with is not stored either, and the
// next try stores both.
void TestFilaRodadasIatf::filaRecusadaDesfazAMudanca()
{
    QFETCH(Acao, acao);
    QFETCH(QString, mudanca);
    QFETCH(QString, esperada);
    // Temporary triggers abort every insert into either queue table with 'fila cheia', so any
    // action fails at its queue write, whichever program it belongs to.
    for (const char *t : {"iatf", "tetf"})
        QVERIFY(QSqlQuery(db->db()).exec(QStringLiteral("CREATE TEMP TRIGGER falha_%1 BEFORE INSERT ON tb_uploads_%1 "
                                                        "BEGIN SELECT RAISE(ABORT, 'fila cheia'); END")
                                             .arg(QLatin1String(t))));
    // The snapshot is taken once the triggers exist and before the action, so it also covers the
    // counter and queue tables.
    const QString antes = retrato();
    try {
        acao();
        QFAIL("the failure was not raised");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(QStringLiteral("fila cheia")), qPrintable(e.Message()));
    }
    // The failure must leave the transaction depth at zero and every snapshotted table as it was,
    // new animal numbers included.
    QCOMPARE(dmMain->TransactionDepth(), 0);
    QCOMPARE(retrato(), antes);
    // With the triggers gone, the same action must succeed and give the same queue as in
    // mudancaEnfileiraARodada, so the failed try left nothing behind that blocks it.
    db->exec(QStringLiteral("DROP TRIGGER falha_iatf; DROP TRIGGER falha_tetf"));
    acao();
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + mudanca).toInt(), 1);
    QCOMPARE(fila(), esperada);
}

// A bulk change with nothing chosen writes no column, so it has nothing to send.
void TestFilaRodadasIatf::nadaEscritoNadaEnfileirado()
{
    // Neither bulk change sets any field besides the ids, so no column is written and both queues
    // stay empty.
    TUpdateSelecionadosIatf u;
    u.TipoIatf = tiIatf2;
    u.IdsAnimais = {-1, -2};
    u.Executar();
    TUpdateSelecionadosTetf t;
    t.Fase = ftTetf2;
    t.Animais = {-1, -2};
    t.Executar();
    QCOMPARE(fila(), QString());
}

QTEST_MAIN(TestFilaRodadasIatf)
#include "tst_FilaRodadasIatf.moc"
