/*
 * Tests TAnimalPreLoteIatf on its own against a FreshDatabase that init builds for each test,
 * seeded with pre-lots -1 and -2 in tb_pre_lotes_iatf, breed 1 and category 1. The animal helper
 * builds a record that passes every rule, and contador reads id_animal_iatf from row 1 of
 * tb_sequencia_animais. With these, each test relates ids, per-pre-lot sequences, validation
 * messages, duplicate questions captured by DialogScript, rollback of InserirComMemoria, the saved
 * memory and a change back to the stored rows and counter.
 */
#include "core/DataModuleMain.h"
#include "iatf/lots/AnimalPreLoteIatf.h"
#include "platform/Exceptions.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// Registers the record with QMetaType so validacao_data can carry whole records as a column.
Q_DECLARE_METATYPE(TRecordAnimalPreLoteIatf)

// Pre-lots -1 and -2; breed 1, category 1.
class TestAnimalPreLoteIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    static TRecordAnimalPreLoteIatf animal(const QString &numero, qint32 lote = -1)
    {
        // Only the fields init seeded are filled, on pre-lot -1 unless told otherwise, so the
        // record passes validation.
        TRecordAnimalPreLoteIatf r = AnimalPreLoteIatfVazio;
        r.id_lote = lote;
        r.numero_animal = numero;
        r.id_raca = 1;
        r.id_categoria_partos = 1;
        return r;
    }
    qint32 contador() const
    {
        // A missing row reads as a null QVariant, which toInt turns into 0.
        return db->scalar(QStringLiteral("SELECT id_animal_iatf FROM tb_sequencia_animais WHERE id = 1")).toInt();
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral("INSERT INTO tb_pre_lotes_iatf(id, nome_lote) VALUES(-1, 'P1'), (-2, 'P2');"
                                "INSERT INTO tb_racas(id, nome_raca) VALUES(1, 'NELORE');"
                                "INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES(1, 'NULIPARA', 1);"));
    }
    void cleanup() { db.reset(); }

    void idsLocaisSeguemOContador_data()
    {
        QTest::addColumn<int>("inicial");
        QTest::addColumn<int>("primeiro");
        QTest::addColumn<int>("segundo");
        // final is the counter after the inserts. A negative start continues downward, so -7 gives
        // -8 and -9 and leaves -9, while 0 and 5 restart at -1.
        QTest::addColumn<int>("final");
        QTest::newRow("first ever") << 0 << -1 << -2 << -2;
        QTest::newRow("counter positive") << 5 << -1 << -2 << -2;
        QTest::newRow("counter negative") << -7 << -8 << -9 << -9;
    }
    void idsLocaisSeguemOContador()
    {
        QFETCH(int, inicial);
        QFETCH(int, primeiro);
        QFETCH(int, segundo);
        QFETCH(int, final);
        db->exec(QStringLiteral("UPDATE tb_sequencia_animais SET id_animal_iatf = %1 WHERE id = 1").arg(inicial));
        TAnimalPreLoteIatf a;
        QCOMPARE(a.Inserir(animal("1")), primeiro);
        if (segundo != 0) // 0: one animal only
            QCOMPARE(a.Inserir(animal("2")), segundo);
        QCOMPARE(contador(), final);
    }

    void sequenciaContinuaAposExclusao()
    {
        TAnimalPreLoteIatf a;
        // The first sequence in an empty pre-lot is 1.
        QCOMPARE(a.ProximaSequencia(-1), 1);
        a.Inserir(animal("1"));
        const qint32 id2 = a.Inserir(animal("2"));
        a.Inserir(animal("3"));
        a.Inserir(animal("X", -2));
        // Three animals went to pre-lot -1 and one to -2; deleting the middle one leaves two in
        // -1.
        db->exec(QStringLiteral("DELETE FROM tb_animais_pre_lote_iatf WHERE id_animal = %1").arg(id2));
        // The result is 4 although only two animals remain, so the next number is not the animal
        // count plus one. Pre-lot -2 is numbered separately and gets 2.
        QCOMPARE(a.ProximaSequencia(-1), 4);
        QCOMPARE(a.ProximaSequencia(-2), 2);
    }

    void validacao_data()
    {
        QTest::addColumn<TRecordAnimalPreLoteIatf>("registro");
        QTest::addColumn<QString>("mensagem");
        TRecordAnimalPreLoteIatf vazio = AnimalPreLoteIatfVazio;
        // All four rules are reported together in this order, each line ending with a space and a
        // carriage return.
        QTest::newRow("four lines in order")
            << vazio
            << QStringLiteral("* É necessário informar o lote. \r* É necessário informar o número do animal. \r"
                              "* É necessário informar a raça do animal. \r"
                              "* É necessário informar a categoria de partos do animal. \r");
        // r is reused for the following rows; newRow stores a copy at each step, so each row keeps
        // the ecc and pre-lot it had at that moment.
        TRecordAnimalPreLoteIatf r = animal("1");
        r.ecc = 2.6;
        // 2.6 is refused while 2.5 passes, and ecc 0 is accepted on pre-lot -2.
        QTest::newRow("ecc 2.6") << r << QStringLiteral("* O Ecc do animal é inválido. \r");
        r.ecc = 2.5;
        QTest::newRow("ecc 2.5") << r << QString();
        r.ecc = 0;
        r.id_lote = -2;
        QTest::newRow("ecc 0, negative lot") << r << QString();
    }
    void validacao()
    {
        QFETCH(TRecordAnimalPreLoteIatf, registro);
        QFETCH(QString, mensagem);
        TAnimalPreLoteIatf a;
        // Taken before the insert so a refused record can be shown to leave the counter where it
        // was.
        const qint32 antes = contador();
        try {
            // A successful insert must have been expected and leave one row; any Exception must
            // carry exactly the expected message.
            a.Inserir(registro);
            QVERIFY2(mensagem.isEmpty(), "accepted an incomplete record");
            QCOMPARE(db->count(QStringLiteral("tb_animais_pre_lote_iatf")), 1);
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), mensagem);
            // Nothing written, no id taken.
            QCOMPARE(db->count(QStringLiteral("tb_animais_pre_lote_iatf")), 0);
            QCOMPARE(contador(), antes);
        }
    }

    void numeroDuplicadoPergunta()
    {
        TAnimalPreLoteIatf a;
        // Animal 10 goes into pre-lot -1, and its id is kept so the check can run as a change of
        // that same animal.
        const qint32 id = a.Inserir(animal("10"));
        DialogScript dialogs;
        // Same number in another pre-lot, and the animal's own number on a change: no question.
        QVERIFY(!a.NumeroDuplicado(animal("10", -2)));
        TRecordAnimalPreLoteIatf proprio = animal("10");
        proprio.id_animal = id;
        QVERIFY(!a.NumeroDuplicado(proprio));
        QVERIFY(dialogs.shown.isEmpty());
        // Another animal with that number: asked; No stops, Yes goes on.
        dialogs.answer(Dialogs::No).answer(Dialogs::Yes);
        QVERIFY(a.NumeroDuplicado(animal("10")));
        QVERIFY(!a.NumeroDuplicado(animal("10")));
        QCOMPARE(dialogs.shown.size(), 2);
        // The full text is title, blank line, statement, blank line, question, all separated by
        // carriage returns.
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("Número Duplicado\r\rJá existe um animal com este número no lote.\r\rDeseja prosseguir?"));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Aviso"));
        QCOMPARE(dialogs.last().defaultButton, Dialogs::No);
    }

    void chipDuplicado()
    {
        TAnimalPreLoteIatf a;
        a.Inserir(animal("1"));
        TRecordAnimalPreLoteIatf comChip = animal("2");
        comChip.numero_chip = QStringLiteral("982000");
        a.Inserir(comChip);
        DialogScript dialogs;
        // Animal 3 has no chip, so no question is asked and no scripted answer is used.
        QVERIFY(!a.ChipDuplicado(animal("3"))); // empty chips never clash
        dialogs.answer(Dialogs::No);
        // comChip was never given the id Inserir returned, so its own stored chip counts as
        // another animal's, and the scripted No makes the result true.
        QVERIFY(a.ChipDuplicado(comChip));
        QVERIFY(dialogs.last().text.startsWith(QStringLiteral("Chip Duplicado\r\r")));
    }

    // The animal, its id and the entry memory stand or fall together.
    void falhaNaMemoriaNaoDeixaAnimal()
    {
        QSqlQuery q(db->db());
        // The TEMP trigger aborts any UPDATE of tb_memo_pre_lote_iatf on this connection only,
        // giving InserirComMemoria a real database error in its memory step.
        QVERIFY2(q.exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON tb_memo_pre_lote_iatf BEGIN "
                                       "SELECT RAISE(ABORT, 'falha injetada'); END")),
                 qPrintable(q.lastError().text()));
        TRecordMemoAnimalIatf m = MemoAnimalPreLoteIatfVazio;
        m.id_lote = -1;
        m.id_raca = 1;
        TAnimalPreLoteIatf a;
        QVERIFY_THROWS_EXCEPTION(Exception, a.InserirComMemoria(animal("1"), m));
        // No transaction is left open, and neither the animal, the memory nor an id survives; the
        // fresh counter is still 0.
        QCOMPARE(dmMain->TransactionDepth(), 0);
        QCOMPARE(db->count(QStringLiteral("tb_animais_pre_lote_iatf")), 0);
        QCOMPARE(db->count(QStringLiteral("tb_memo_pre_lote_iatf")), 0);
        QCOMPARE(contador(), 0);
        db->exec(QStringLiteral("DROP TRIGGER falha"));
        // Once the trigger is dropped the save gets -1, the id the failed attempt would have used.
        QCOMPARE(a.InserirComMemoria(animal("1"), m), -1);
        QCOMPARE(db->count(QStringLiteral("tb_memo_pre_lote_iatf")), 1);
    }

    void memoriaGravadaDuasVezesFicaUmaLinha()
    {
        TAnimalPreLoteIatf a;
        TRecordMemoAnimalIatf m = MemoAnimalPreLoteIatfVazio;
        m.id_lote = -1;
        m.id_raca = 1;
        m.id_touro = -4;
        m.open_conferencia = 1;
        m.conferencia_tipo_busca = 2;
        a.GravarMemo(m);
        // Only the breed is cleared here. The second save must update the single row of pre-lot -1
        // and store the zero breed as NULL, while the bull stays -4.
        m.id_raca = 0;
        m.ciclicidade = 2;
        m.uso_implante = 3;
        m.conferencia_tipo_base = 1;
        a.GravarMemo(m);
        QCOMPARE(db->count(QStringLiteral("tb_memo_pre_lote_iatf")), 1);
        QVERIFY(db->scalar(QStringLiteral("SELECT id_raca FROM tb_memo_pre_lote_iatf")).isNull());
        const TRecordMemoAnimalIatf lida = a.CarregarMemo(-1);
        QCOMPARE(lida.id_touro, -4);
        QCOMPARE(lida.ciclicidade, 2);
        QCOMPARE(lida.uso_implante, 3);
        QCOMPARE(lida.conferencia_tipo_busca, 2);
        QCOMPARE(lida.conferencia_tipo_base, 1);
        // A pre-lot with no memory gives a record with id_lote 0.
        QCOMPARE(a.CarregarMemo(-2).id_lote, 0);
    }

    void alterarMantemLoteSequenciaEData()
    {
        TAnimalPreLoteIatf a;
        TRecordAnimalPreLoteIatf r = animal("1");
        r.suplemento_p4 = 1;
        r.id_programa_fomento = 3;
        r.obs = QStringLiteral("d'água");
        const qint32 id = a.Inserir(r);
        TRecordAnimalPreLoteIatf lido = a.Carregar(id);
        QCOMPARE(lido.suplemento_p4, 1);
        QCOMPARE(lido.id_programa_fomento, 3);
        QCOMPARE(lido.obs, QStringLiteral("d'água"));
        lido.numero_animal = QStringLiteral("1B");
        lido.id_lote = -2; // not moved by a change
        a.Alterar(lido);
        // The change rewrites the number but keeps pre-lot -1 and sequence 1 from the insert,
        // giving 1B/-1/1.
        QCOMPARE(db->scalar(QStringLiteral("SELECT numero_animal || '/' || id_lote || '/' || sequencia "
                                           "FROM tb_animais_pre_lote_iatf")).toString(),
                 QStringLiteral("1B/-1/1"));
    }
};

QTEST_MAIN(TestAnimalPreLoteIatf)
#include "tst_AnimalPreLoteIatf.moc"
