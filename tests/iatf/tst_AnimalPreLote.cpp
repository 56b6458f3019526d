/*
 * Exercises the pre-lot animal record classes of both kinds, IATF and TETF, with one set of test
 * functions. initTestCase_data fills QtTest's global data from TabelaTiposPreLote, so every test
 * runs once per kind, and porTipo hands a generic lambda the matching record and class types. Each
 * run gets its own FreshDatabase from init, seeded with pre-lots -1 and -2, breed 1 and category
 * 1, and dropped again in cleanup. The helpers tabela, memo and contador read the row's
 * TipoPreLote through t, so one assertion checks whichever animal table, memo table and counter
 * column belong to the current kind.
 */
#include "core/DataModuleMain.h"
#include "iatf/lots/AnimalPreLoteIatf.h"
#include "platform/Exceptions.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/TiposPreLote.h"
#include "tetf/lots/AnimalPreLoteTetf.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {
// The two kinds of pre-lot: record, record class, and where their rows live.
struct Iatf
{
    using R = TRecordAnimalPreLoteIatf;
    using C = TAnimalPreLoteIatf;
};
struct Tetf
{
    using R = TRecordAnimalPreLoteTetf;
    using C = TAnimalPreLoteTetf;
};

// Runs f with the kind of the current global row.
template <class F>
void porTipo(F f)
{
    // The kind is recognised by the address of the row's TipoPreLote, not by its contents; any row
    // whose entry is not kPreLoteIatf itself runs as TETF.
    if (&TipoPreLoteDaLinha() == &kPreLoteIatf)
        f(Iatf{});
    else
        f(Tetf{});
}

template <class R>
R animal(const QString &numero, qint32 lote = -1)
{
    // Starts from the kind's empty record and fills only what init seeded, breed 1 and category 1,
    // plus the pre-lot, which defaults to -1; the number is assigned through the reference
    // NumeroAnimal returns, so one template serves both record types.
    R r = R::Vazio();
    r.id_lote = lote;
    NumeroAnimal(r) = numero;
    r.id_raca = 1;
    r.id_categoria_partos = 1;
    return r;
}
} // namespace

// Pre-lots -1 and -2 of each kind; breed 1, category 1.
class TestAnimalPreLote : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Set in init from the current global row; tabela, memo and contador dereference it, so they
    // may only be called after init.
    const TipoPreLote *t = nullptr;

    QString tabela() const { return QLatin1String(t->tabelaAnimais); }
    QString memo() const { return QLatin1String(t->tabelaMemo); }
    QVariant contador() const
    {
        // Returned as a QVariant rather than an int, so that a missing row 1 reads as null and
        // validacao can compare the value before and after exactly.
        return db->scalar(QStringLiteral("SELECT %1 FROM tb_sequencia_animais WHERE id = 1").arg(t->colunaContador));
    }

private Q_SLOTS:
    // Each global row added here makes QtTest run every test function again, with
    // TipoPreLoteDaLinha returning that row's kind.
    void initTestCase_data() { TabelaTiposPreLote(); }
    void init()
    {
        // The kind is fixed before the database is built because the seed statement takes its
        // pre-lot table name from it.
        t = &TipoPreLoteDaLinha();
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral("INSERT INTO %1(id, nome_lote) VALUES(-1, 'P1'), (-2, 'P2');"
                                "INSERT INTO tb_racas(id, nome_raca) VALUES(1, 'NELORE');"
                                "INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES(1, 'NULIPARA', 1);")
                     .arg(t->tabelaPreLotes));
    }
    void cleanup() { db.reset(); }

    // The new id is written back as the counter, in the unit of the insert; a
    // positive or missing counter starts again at -1 and never hands an id out twice.
    void idsLocaisSeguemOContador_data()
    {
        QTest::addColumn<QString>("inicial"); // empty: no row 1
        QTest::addColumn<int>("primeiro");
        QTest::addColumn<int>("segundo");
        // Zero and positive counters restart at -1, while a negative one continues downward: -12
        // hands out -13 and then -14, and the counter ends at the second id.
        QTest::newRow("first ever") << "0" << -1 << -2;
        QTest::newRow("counter positive") << "5" << -1 << -2;
        QTest::newRow("counter negative") << "-12" << -13 << -14;
        QTest::newRow("row missing") << "" << -1 << -2;
    }
    void idsLocaisSeguemOContador()
    {
        QFETCH(QString, inicial);
        QFETCH(int, primeiro);
        QFETCH(int, segundo);
        // An empty start deletes the whole sequence table, so that case tests a missing row rather
        // than a counter set to some value.
        if (inicial.isEmpty())
            db->exec(QStringLiteral("DELETE FROM tb_sequencia_animais"));
        else
            db->exec(QStringLiteral("UPDATE tb_sequencia_animais SET %1 = %2 WHERE id = 1")
                         .arg(t->colunaContador, inicial));
        // The lambda uses only the tag's type: K::C is the class under test and K::R its record,
        // so the same body inserts two animals of either kind.
        porTipo([&](auto k) {
            using K = decltype(k);
            typename K::C a;
            QCOMPARE(a.Inserir(animal<typename K::R>("1")), primeiro);
            QCOMPARE(a.Inserir(animal<typename K::R>("2")), segundo);
        });
        // The counter must hold the last id handed out, and both rows must exist, so neither
        // insert overwrote the other.
        QCOMPARE(contador().toInt(), segundo);
        QCOMPARE(db->count(tabela()), 2);
    }

    void validacao_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("linhas");
        // NUMERO is not a message; validacao replaces it with the kind's own number rule,
        // t->regraNumero.
        QTest::newRow("empty record")
            << "vazio"
            << QStringList{"* É necessário informar o lote.", "NUMERO", "* É necessário informar a raça do animal.",
                           "* É necessário informar a categoria de partos do animal."};
        // 2.8 and 5.25 are refused while 2.75 passes; the last row puts ecc 0 on pre-lot -2, which
        // is accepted.
        QTest::newRow("ecc 2.8") << "2.8" << QStringList{"* O Ecc do animal é inválido."};
        QTest::newRow("ecc 5.25") << "5.25" << QStringList{"* O Ecc do animal é inválido."};
        QTest::newRow("ecc 2.75") << "2.75" << QStringList{};
        QTest::newRow("ecc 0, other pre-lot") << "0" << QStringList{};
    }
    void validacao()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, linhas);
        // The IATF lines end with a blank; the number is the kind's.
        QString mensagem;
        // Builds the expected text rule by rule: the rule, with NUMERO swapped for the kind's
        // rule, then the kind's fimRegra and a carriage return. An empty list gives an empty
        // message, meaning the insert must succeed.
        for (const QString &l : linhas)
            mensagem += (l == QLatin1String("NUMERO") ? QString::fromUtf8(t->regraNumero) : l)
                        + QString::fromUtf8(t->fimRegra) + QLatin1Char('\r');
        // Read before the insert so a refused record can be shown not to have moved the counter; a
        // missing row stays null on both sides.
        const QVariant antes = contador();
        porTipo([&](auto k) {
            using R = typename decltype(k)::R;
            // The vazio case uses the bare empty record and so breaks every rule. The others build
            // a valid animal, on pre-lot -2 only for case 0, and then set ecc from the case text.
            R r = caso == QLatin1String("vazio") ? R::Vazio() : animal<R>("1", caso == "0" ? -2 : -1);
            if (caso != QLatin1String("vazio"))
                r.ecc = caso.toDouble();
            typename decltype(k)::C a;
            // Either branch can pass: an accepted insert must have been expected and leave one
            // row, and a thrown Exception must carry exactly the expected text.
            try {
                a.Inserir(r);
                QVERIFY2(mensagem.isEmpty(), "accepted a broken record");
                QCOMPARE(db->count(tabela()), 1);
            } catch (const Exception &e) {
                QCOMPARE(e.Message(), mensagem);
                // Nothing written, no id taken.
                QCOMPARE(db->count(tabela()), 0);
                QCOMPARE(contador(), antes);
            }
        });
    }

    void duplicados()
    {
        porTipo([&](auto k) {
            using R = typename decltype(k)::R;
            typename decltype(k)::C a;
            // Two animals go into pre-lot -1: number 10, whose id is kept for the own-number
            // check, and number 11 with a chip. DialogScript is created after them, so it records
            // only the checks' questions.
            const qint32 id = a.Inserir(animal<R>("10"));
            R comChip = animal<R>("11");
            comChip.numero_chip = QStringLiteral("982000");
            a.Inserir(comChip);
            DialogScript dialogs;
            // Same number in another pre-lot, the animal's own number on a change, and
            // an empty chip: no question.
            QVERIFY(!a.NumeroDuplicado(animal<R>("10", -2)));
            R proprio = animal<R>("10");
            proprio.id_animal = id;
            QVERIFY(!a.NumeroDuplicado(proprio));
            QVERIFY(!a.ChipDuplicado(animal<R>("12")));
            QVERIFY(dialogs.shown.isEmpty());
            // Another animal with that number or chip: asked; No stops, Yes goes on.
            dialogs.answer(Dialogs::No).answer(Dialogs::Yes).answer(Dialogs::No);
            QVERIFY(a.NumeroDuplicado(animal<R>("10")));
            QVERIFY(!a.NumeroDuplicado(animal<R>("10")));
            R outro = animal<R>("13");
            outro.numero_chip = comChip.numero_chip;
            QVERIFY(a.ChipDuplicado(outro));
            // Both number questions and then the chip question are expected, each in the wording
            // of the current kind.
            QCOMPARE(dialogs.texts(), (QStringList{QString::fromUtf8(t->perguntaNumero),
                                                   QString::fromUtf8(t->perguntaNumero),
                                                   QString::fromUtf8(t->perguntaChip)}));
            // The questions are raised as warnings with No as the default button.
            QCOMPARE(dialogs.last().caption, QStringLiteral("Aviso"));
            QCOMPARE(dialogs.last().defaultButton, Dialogs::No);
        });
        // The texts each kind asks with.
        QVERIFY(QString::fromUtf8(t->perguntaNumero).endsWith(QStringLiteral(
            "Já existe um animal com este número no lote.\r\rDeseja prosseguir?")));
    }

    // The animal, its id and the entry memory stand or fall together.
    void falhaNaMemoriaNaoDeixaAnimal()
    {
        QSqlQuery q(db->db());
        // A TEMP trigger exists only on this connection and aborts every UPDATE of the kind's memo
        // table, so InserirComMemoria meets a real database error in its memory step.
        QVERIFY2(q.exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON %1 BEGIN "
                                       "SELECT RAISE(ABORT, 'falha injetada'); END")
                            .arg(memo())),
                 qPrintable(q.lastError().text()));
        porTipo([&](auto k) {
            using R = typename decltype(k)::R;
            auto m = R::MemoVazio();
            m.id_lote = -1;
            m.id_raca = 1;
            typename decltype(k)::C a;
            QVERIFY_THROWS_EXCEPTION(Exception, a.InserirComMemoria(animal<R>("1"), m));
            // After the failure no transaction may be left open, and neither the animal, its
            // memory nor a counter step may survive; the fresh counter is still 0.
            QCOMPARE(dmMain->TransactionDepth(), 0);
            QCOMPARE(db->count(tabela()), 0);
            QCOMPARE(db->count(memo()), 0);
            QCOMPARE(contador().toInt(), 0);
            db->exec(QStringLiteral("DROP TRIGGER falha"));
            // With the trigger gone the same save succeeds and gets -1, the id the failed attempt
            // would have taken, which shows that id was not consumed.
            QCOMPARE(a.InserirComMemoria(animal<R>("1"), m), -1);
            QCOMPARE(db->count(memo()), 1);
        });
    }

    void memoriaGravadaDuasVezesFicaUmaLinha()
    {
        porTipo([&](auto k) {
            using R = typename decltype(k)::R;
            typename decltype(k)::C a;
            auto m = R::MemoVazio();
            m.id_lote = -1;
            m.id_raca = 1;
            m.id_touro = -4;
            m.open_conferencia = 1;
            m.conferencia_tipo_busca = 2;
            a.GravarMemo(m);
            // The second save zeroes the breed and the bull and sets further fields, and it must
            // update the same row of pre-lot -1 rather than add one.
            m.id_raca = 0;
            m.id_touro = 0;
            m.ciclicidade = 2;
            m.uso_implante = 3;
            m.conferencia_tipo_base = 1;
            a.GravarMemo(m);
            QCOMPARE(db->count(memo()), 1);
            // Zero ids are stored as NULL. COALESCE turns each NULL into the text null, so
            // null/null covers both columns.
            QCOMPARE(db->scalar(QStringLiteral("SELECT COALESCE(id_raca, 'null') || '/' || COALESCE(id_touro, "
                                               "'null') FROM %1")
                                    .arg(memo()))
                         .toString(),
                     QStringLiteral("null/null"));
            // Loading by pre-lot returns the values written by the second save, including those
            // first set before the first one.
            const auto lida = a.CarregarMemo(-1);
            QCOMPARE(lida.id_lote, -1);
            QCOMPARE(lida.ciclicidade, 2);
            QCOMPARE(lida.uso_implante, 3);
            QCOMPARE(lida.open_conferencia, 1);
            QCOMPARE(lida.conferencia_tipo_busca, 2);
            QCOMPARE(lida.conferencia_tipo_base, 1);
            // A pre-lot with no saved memory yields a record whose id_lote is 0 rather than an
            // error.
            QCOMPARE(a.CarregarMemo(-2).id_lote, 0);
        });
    }

    // A change writes what it is given and keeps the pre-lot, the entry time and the
    // entry position; zero measures are stored as 0 on a change (TETF: null when new).
    void alterarMantemLoteEData()
    {
        porTipo([&](auto k) {
            using R = typename decltype(k)::R;
            typename decltype(k)::C a;
            R r = animal<R>("1");
            r.suplemento_p4 = 1;
            r.id_programa_fomento = 3;
            r.obs = QStringLiteral("d'água");
            r.data_hora_op = TDateTime::EncodeDate(2024, 11, 2);
            // Only some record types have numero_registro; the requires expression keeps this
            // line, and the check after loading, out of kinds that lack it.
            if constexpr (requires { r.numero_registro; })
                r.numero_registro = QStringLiteral("REG-7");
            const qint32 id = a.Inserir(r);
            // ecc and peso_animal_kg were never set. Whether a new row stores them as NULL or as
            // 0.0 depends on the kind's medidaNulaAoInserir.
            QCOMPARE(db->scalar(QStringLiteral("SELECT COALESCE(ecc, 'null') || '/' || COALESCE(peso_animal_kg, "
                                               "'null') FROM %1")
                                    .arg(tabela()))
                         .toString(),
                     t->medidaNulaAoInserir ? QStringLiteral("null/null") : QStringLiteral("0.0/0.0"));
            R lido = a.Carregar(id);
            QCOMPARE(lido.suplemento_p4, 1);
            QCOMPARE(lido.id_programa_fomento, 3);
            QCOMPARE(lido.obs, QStringLiteral("d'água"));
            if constexpr (requires { r.numero_registro; })
                QCOMPARE(lido.numero_registro, QStringLiteral("REG-7"));
            // Both the number and the pre-lot are changed, but only the number may reach the row.
            NumeroAnimal(lido) = QStringLiteral("1B");
            lido.id_lote = -2; // not moved by a change
            a.Alterar(lido);
            // Worked result: the new number 1B, pre-lot still -1, the entry time given before the
            // insert, ecc now 0.0 even for a kind that stored NULL, and suplemento_p4 1 joined
            // with id_programa_fomento 3 giving 13.
            QCOMPARE(db->scalar(QStringLiteral("SELECT %1 || '/' || id_lote || '/' || data_hora_op || '/' || ecc || "
                                               "'/' || suplemento_p4 || id_programa_fomento FROM %2")
                                    .arg(t->colunaNumero, tabela()))
                         .toString(),
                     QStringLiteral("1B/-1/2024-11-02 00:00:00/0.0/13"));
            // Loading an id that does not exist returns a record with id_animal 0 instead of
            // throwing.
            QCOMPARE(a.Carregar(12345).id_animal, 0);
        });
    }
};

QTEST_MAIN(TestAnimalPreLote)
#include "tst_AnimalPreLote.moc"
