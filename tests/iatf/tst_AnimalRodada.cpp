/*
 * Tests the round record classes through Caso: TAnimalIatfRodada for IATF rounds 1 and 2, and
 * TAnimalTetfRodada for TETF rounds 1 to 4. Caso is a kind plus a round number; it names each
 * round's table, memory table, upload queue, counter column and remark column, and wraps saving
 * and duplicate checks for both classes. init builds a fresh database with lot -1 in both lot
 * tables and fixes Clock so entry times are known, and cleanup undoes both. The tests cover a save
 * that fails in the queue or the memory, the counter as the last id, duplicate questions, and
 * later transfer rounds that keep an animal's own id.
 */
#include "iatf/rounds/AnimalIatfRodada.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "tetf/rounds/AnimalTetfRodada.h"

#include <QSqlQuery>
#include <QTest>
#include <memory>

// The record classes of the insemination and transfer rounds over one table of
// lot kinds: what they share is tested once, for each kind.
namespace {
enum Tipo { Iatf, Tetf };

// A plain value type, registered below with Q_DECLARE_METATYPE so it can be a QTest data column;
// rodada is 1-based and indexes the kind's table of rounds.
struct Caso
{
    Tipo tipo;
    int rodada;

    // Names follow kind and round: Caso{Tetf, 3} gives tb_tetf3, tb_memo_tetf3 and operation
    // TETF3, while the queue and counter column depend only on the kind.
    QString tabela() const { return QStringLiteral("tb_%1%2").arg(tipo == Iatf ? "iatf" : "tetf").arg(rodada); }
    QString memo() const { return QStringLiteral("tb_memo_%1%2").arg(tipo == Iatf ? "iatf" : "tetf").arg(rodada); }
    QString fila() const { return tipo == Iatf ? QStringLiteral("tb_uploads_iatf") : QStringLiteral("tb_uploads_tetf"); }
    QString contador() const { return tipo == Iatf ? QStringLiteral("id_animal_iatf") : QStringLiteral("id_animal_tetf"); }
    QString outroContador() const { return tipo == Iatf ? QStringLiteral("id_animal_tetf") : QStringLiteral("id_animal_iatf"); }
    QString obs() const { return tipo == Iatf ? QStringLiteral("obs_iatf") : QStringLiteral("obs_tetf"); }
    QString operacao() const { return QStringLiteral("%1%2").arg(tipo == Iatf ? "IATF" : "TETF").arg(rodada); }

    // A valid animal of lot -1 with the remark, saved new (id 0) or changed (its id), with its memory.
    qint32 gravar(qint32 idAnimal, const QString &numero, const QString &obs, bool alteracao = false) const
    {
        // The round's settings come from kRodadasAnimalIatf[rodada - 1]. For a change the stored
        // record is loaded first, so only the fields set here differ, and the memory is built from
        // the animal for lot -1.
        if (tipo == Iatf) {
            TAnimalIatfRodada animal(kRodadasAnimalIatf[rodada - 1]);
            TRecordAnimalIatf a = alteracao ? animal.Carregar(idAnimal) : AnimalIatfVazio;
            a.id_animal = idAnimal;
            a.id_lote = -1;
            a.numero_animal = numero;
            a.id_touro = -3;
            a.partida_touro = QStringLiteral("P-01");
            a.id_raca = 1;
            a.id_categoria_partos = 2;
            a.id_inseminador = 1;
            a.id_tecnico = 1;
            a.obs_iatf = obs;
            TRecordMemoAnimalIatf m = MemoriaDoAnimal(-1, a);
            // A new save returns the id InserirComMemoria hands out; a change returns the id it
            // was given.
            if (!alteracao)
                return animal.InserirComMemoria(a, m);
            animal.AlterarComMemoria(a, m);
            return idAnimal;
        }
        // The TETF path also sets doadora.id, corpo_luteo and classe_embriao. Its memory starts
        // from MemoTetfPadrao with lot -1 and bull -3, which umaUnidade looks for afterwards.
        TAnimalTetfRodada animal(kRodadasAnimalTetf[rodada - 1]);
        TRecordAnimalTetf a = alteracao ? animal.Carregar(idAnimal) : AnimalTetfVazio;
        a.id_animal = idAnimal;
        a.id_lote = -1;
        a.numero_receptora = numero;
        a.id_touro = -3;
        a.id_raca = 1;
        a.id_categoria_partos = 2;
        a.id_tecnico = 1;
        a.doadora.id = 5;
        a.corpo_luteo = QStringLiteral("D1");
        a.classe_embriao = 1;
        a.obs_tetf = obs;
        TRecordMemoTetf m = MemoTetfPadrao;
        m.id_lote = -1;
        m.id_touro = -3;
        if (!alteracao)
            return animal.InserirComMemoria(a, m);
        animal.AlterarComMemoria(a, m);
        return idAnimal;
    }

    // Runs the number check and then the chip check on one record of lot -1, so any questions
    // appear in that order. The number result is returned and the chip result is written through
    // chipDuplicado.
    bool numeroDuplicado(const QString &numero, const QString &chip, bool *chipDuplicado) const
    {
        if (tipo == Iatf) {
            TAnimalIatfRodada animal(kRodadasAnimalIatf[rodada - 1]);
            TRecordAnimalIatf a = AnimalIatfVazio;
            a.id_lote = -1;
            a.numero_animal = numero;
            a.numero_chip = chip;
            const bool duplicado = animal.NumeroDuplicado(a);
            *chipDuplicado = animal.ChipDuplicado(a);
            return duplicado;
        }
        TAnimalTetfRodada animal(kRodadasAnimalTetf[rodada - 1]);
        TRecordAnimalTetf a = AnimalTetfVazio;
        a.id_lote = -1;
        a.numero_receptora = numero;
        a.numero_chip = chip;
        const bool duplicado = animal.VerificarNumeroDuplicado(a);
        *chipDuplicado = animal.VerificarChipDuplicado(a);
        return duplicado;
    }
};
} // namespace
Q_DECLARE_METATYPE(Caso)

namespace {
// Adds one row for each of the six rounds, IATF1 to TETF4.
void addTipos()
{
    QTest::addColumn<Caso>("caso");
    QTest::newRow("IATF1") << Caso{Iatf, 1};
    QTest::newRow("IATF2") << Caso{Iatf, 2};
    QTest::newRow("TETF1") << Caso{Tetf, 1};
    QTest::newRow("TETF2") << Caso{Tetf, 2};
    QTest::newRow("TETF3") << Caso{Tetf, 3};
    QTest::newRow("TETF4") << Caso{Tetf, 4};
}
} // namespace

class TestAnimalRodada : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    int contador(const QString &coluna) const
    {
        // Reads one counter column of row 1; toInt turns a missing row into 0.
        return db->scalar(QStringLiteral("SELECT %1 FROM tb_sequencia_animais WHERE id = 1").arg(coluna)).toInt();
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(-1, 'LOTE A');"
                                "INSERT INTO tb_lotes_tetf(id, nome_lote) VALUES(-1, 'LOTE T');"));
        // A fixed clock keeps entry times stable, so animalDoLoteSobSeuId can move it and see
        // whether a change rewrites them.
        Clock::setFixed(QDateTime(QDate(2025, 5, 12), QTime(9, 0, 0)));
    }
    void cleanup()
    {
        Clock::clearFixed();
        db.reset();
    }

    void umaUnidade_data();
    void umaUnidade();
    void contadorEscritoComoONovoId_data();
    void contadorEscritoComoONovoId();
    void perguntasDeDuplicado_data();
    void perguntasDeDuplicado();
    void animalDoLoteSobSeuId_data();
    void animalDoLoteSobSeuId();
};

// The queue row or the memory fails for real, after the row was written: nothing
// of the save is left, no id is consumed, and once the cause is gone the save works.
void TestAnimalRodada::umaUnidade_data()
{
    QTest::addColumn<Caso>("caso");
    QTest::addColumn<bool>("alteracao");
    QTest::addColumn<QString>("falha"); // the table whose insert or update raises
    // Each of the six rounds is saved new and as a change, with the failure in the queue or in the
    // memory: 24 rows, named like TETF3 change, memory.
    for (const Caso c : {Caso{Iatf, 1}, Caso{Iatf, 2}, Caso{Tetf, 1}, Caso{Tetf, 2}, Caso{Tetf, 3}, Caso{Tetf, 4}}) {
        for (bool alteracao : {false, true}) {
            const QString nome = c.operacao() + (alteracao ? QStringLiteral(" change") : QStringLiteral(" new"));
            QTest::newRow(qPrintable(nome + QStringLiteral(", queue"))) << c << alteracao << c.fila();
            QTest::newRow(qPrintable(nome + QStringLiteral(", memory"))) << c << alteracao << c.memo();
        }
    }
}

void TestAnimalRodada::umaUnidade()
{
    QFETCH(Caso, caso);
    QFETCH(bool, alteracao);
    QFETCH(QString, falha);
    qint32 id = 0;
    if (alteracao) {
        // A change needs an existing animal. One is saved with remark VELHA, then its queue and
        // memory rows are removed so the counts below see only the failing save.
        id = caso.gravar(0, QStringLiteral("1"), QStringLiteral("VELHA"));
        db->exec(QStringLiteral("DELETE FROM %1; DELETE FROM %2;").arg(caso.fila(), caso.memo()));
    }
    // For a change the counter has already moved for the first save, so the failed save is
    // measured from here.
    const int antes = contador(caso.contador());
    // Triggers on both INSERT and UPDATE make the chosen table fail whichever statement the save
    // uses on it.
    for (const char *quando : {"INSERT", "UPDATE"})
        QVERIFY(QSqlQuery(db->db()).exec(
            QStringLiteral("CREATE TRIGGER tg_falha_%1 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'sem espaco'); END")
                .arg(QLatin1String(quando), falha)));
    QString erro;
    try {
        caso.gravar(id, QStringLiteral("1"), QStringLiteral("NOVA"), alteracao);
    } catch (const Exception &e) {
        erro = e.Message();
    }
    // The exception must carry the text raised by SQLite, so the database error reaches the
    // caller.
    QVERIFY2(erro.contains(QStringLiteral("sem espaco")), qPrintable(erro));
    // A change leaves the old row and a new save leaves none, and in neither case is there a NOVA
    // remark. The table that did not fail is empty too, so its write was undone with the rest.
    QCOMPARE(db->count(caso.tabela()), alteracao ? 1 : 0);
    QCOMPARE(db->count(caso.tabela(), caso.obs() + QStringLiteral(" = 'NOVA'")), 0);
    QCOMPARE(db->count(caso.memo()), 0);
    QCOMPARE(db->count(caso.fila()), 0);
    QCOMPARE(contador(caso.contador()), antes);

    db->exec(QStringLiteral("DROP TRIGGER tg_falha_INSERT; DROP TRIGGER tg_falha_UPDATE;"));
    // With the triggers gone the same save succeeds: a new one gets -1, showing the failed attempt
    // used no id, and a change keeps its id.
    QCOMPARE(caso.gravar(id, QStringLiteral("1"), QStringLiteral("NOVA"), alteracao), alteracao ? id : -1);
    QCOMPARE(db->count(caso.tabela(), caso.obs() + QStringLiteral(" = 'NOVA'")), 1);
    QCOMPARE(db->count(caso.memo(), QStringLiteral("id_lote = -1 AND id_touro = -3")), 1);
    // There must be exactly one pending queue row, status_upload 0, for lot -1 under the round's
    // operation name.
    QCOMPARE(db->count(caso.fila(), QStringLiteral("id_lote = -1 AND nome_operacao = '%1' AND status_upload = 0")
                                        .arg(caso.operacao())),
             1);
}

// The counter holds the id just handed out; a missing row is made, never read as a
// NULL that would hand out -1 again. The other kind's counter is not touched.
void TestAnimalRodada::contadorEscritoComoONovoId_data()
{
    QTest::addColumn<Caso>("caso");
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<int>("esperado");
    // The later transfer rounds hand out from the counter of the first.
    for (const Caso c : {Caso{Iatf, 1}, Caso{Tetf, 1}, Caso{Tetf, 3}}) {
        QTest::addRow("%s at 0", qPrintable(c.operacao())) << c << QString() << -1;
        // This statement sets the column in every row of the sequence table; the save then hands
        // out -7.
        QTest::addRow("%s at -6", qPrintable(c.operacao()))
            << c << QStringLiteral("UPDATE tb_sequencia_animais SET %1 = -6").arg(c.contador()) << -7;
        QTest::addRow("%s without its row", qPrintable(c.operacao()))
            << c << QStringLiteral("DELETE FROM tb_sequencia_animais") << -1;
    }
}

void TestAnimalRodada::contadorEscritoComoONovoId()
{
    QFETCH(Caso, caso);
    QFETCH(QString, preparo);
    QFETCH(int, esperado);
    // An empty preparo leaves the fresh counter at 0.
    if (!preparo.isEmpty())
        db->exec(preparo);
    // The first id is written back as the counter, the other kind's counter stays 0, and the next
    // save continues one lower, e.g. -7 then -8.
    QCOMPARE(caso.gravar(0, QStringLiteral("1"), QString()), esperado);
    QCOMPARE(contador(caso.contador()), esperado);
    QCOMPARE(contador(caso.outroContador()), 0);
    QCOMPARE(caso.gravar(0, QStringLiteral("2"), QString()), esperado - 1);
    // The second animal's row is stored under the id that save returned.
    QCOMPARE(db->count(caso.tabela(), QStringLiteral("id_animal = %1").arg(esperado - 1)), 1);
}

void TestAnimalRodada::perguntasDeDuplicado_data()
{
    addTipos();
}

// The number and the chip of another animal of the lot ask before going on; No
// stops, Yes goes on; an empty chip asks nothing.
void TestAnimalRodada::perguntasDeDuplicado()
{
    QFETCH(Caso, caso);
    caso.gravar(0, QStringLiteral("10"), QString());
    // The chip is put on the stored animal directly in SQL, so only the duplicate checks are under
    // test.
    db->exec(QStringLiteral("UPDATE %1 SET numero_chip = 'CHIP10'").arg(caso.tabela()));
    // The break after the title: IATF1 keeps its blank line.
    const QString quebra = caso.tipo == Iatf && caso.rodada == 1 ? QStringLiteral("\r\r") : QStringLiteral("\r");
    DialogScript dialogs;
    // No answers the number question, which makes it return true; Yes answers the chip question,
    // which leaves chip false.
    dialogs.answer(Dialogs::No).answer(Dialogs::Yes);
    bool chip = false;
    QVERIFY(caso.numeroDuplicado(QStringLiteral("10"), QStringLiteral("CHIP10"), &chip));
    QVERIFY(chip == false);
    // Both questions were asked, number first, each with the round's title break.
    QCOMPARE(dialogs.texts(),
             QStringList({QStringLiteral("Número Duplicado") + quebra
                              + QStringLiteral("Já existe um animal com este número no lote.\r\rDeseja prosseguir?"),
                          QStringLiteral("Chip Duplicado") + quebra
                              + QStringLiteral("Já existe um animal com este número de chip no lote.\r\rDeseja prosseguir?")}));
    QCOMPARE(dialogs.shown.first().caption, QStringLiteral("Aviso"));
    // Clears the recorded dialogs before the second check.
    dialogs.clear();
    // Number 11 is new and the chip is empty, so neither check asks anything.
    QVERIFY(!caso.numeroDuplicado(QStringLiteral("11"), QString(), &chip));
    QVERIFY(!chip);
    QVERIFY(dialogs.shown.isEmpty());
}

void TestAnimalRodada::animalDoLoteSobSeuId_data()
{
    QTest::addColumn<Caso>("caso");
    QTest::addColumn<int>("idOperacao");
    // idOperacao is the id_operacao each round must write in its queue row.
    QTest::newRow("TETF2") << Caso{Tetf, 2} << 3;
    QTest::newRow("TETF3") << Caso{Tetf, 3} << 5;
    QTest::newRow("TETF4") << Caso{Tetf, 4} << 7;
}

// A later transfer round keeps a recipient of the lot under her own id without
// touching the counter, refuses her once she is in the round (after the checks,
// with nothing written), queues the round once, and a change keeps the time of
// the entry. A lot without memory starts the donor search at "Nome".
void TestAnimalRodada::animalDoLoteSobSeuId()
{
    QFETCH(Caso, caso);
    QFETCH(int, idOperacao);
    // A new save with id -40 keeps that id instead of taking one from the counter, which stays 0.
    QCOMPARE(caso.gravar(-40, QStringLiteral("40"), QStringLiteral("A")), -40);
    QCOMPARE(contador(caso.contador()), 0);
    QCOMPARE(db->count(caso.tabela(), QStringLiteral("id_animal = -40 AND numero_receptora = '40'")), 1);
    // The entry time as stored, compared again after a later change under a moved clock.
    const QString hora = db->scalar(QStringLiteral("SELECT data_hora_op FROM %1").arg(caso.tabela())).toString();

    QString erro;
    try {
        // A second new save with the same id is refused with the round's name in the text, and the
        // row, its remark and the counter stay unchanged.
        caso.gravar(-40, QStringLiteral("41"), QStringLiteral("B"));
    } catch (const Exception &e) {
        erro = e.Message();
    }
    QCOMPARE(erro, QStringLiteral("Este animal já está lançado na %1.").arg(caso.operacao()));
    QCOMPARE(db->count(caso.tabela()), 1);
    QCOMPARE(db->count(caso.tabela(), caso.obs() + QStringLiteral(" = 'B'")), 0);
    QCOMPARE(contador(caso.contador()), 0);

    // The broken rules are told before the round's refusal.
    TAnimalTetfRodada animal(kRodadasAnimalTetf[caso.rodada - 1]);
    // The stored animal without a bull breaks a rule and is also already in the round; only the
    // rule message comes back.
    TRecordAnimalTetf sem = animal.Carregar(-40);
    sem.id_touro = 0;
    erro.clear();
    try {
        animal.Inserir(sem);
    } catch (const Exception &e) {
        erro = e.Message();
    }
    QCOMPARE(erro, QStringLiteral("* É necessário informar o touro.\r"));

    // Moving the clock on shows that the change keeps the stored entry time.
    Clock::setFixed(QDateTime(QDate(2025, 5, 13), QTime(10, 0, 0)));
    caso.gravar(-40, QStringLiteral("40"), QStringLiteral("C"), true);
    QCOMPARE(db->scalar(QStringLiteral("SELECT data_hora_op FROM %1").arg(caso.tabela())).toString(), hora);
    // The new save and the change together leave one queue row, carrying the round's id_operacao.
    QCOMPARE(db->count(caso.fila()), 1);
    QCOMPARE(db->count(caso.fila(), QStringLiteral("id_lote = -1 AND nome_operacao = '%1' AND id_operacao = %2 AND "
                                                   "status_upload = 0")
                                        .arg(caso.operacao())
                                        .arg(idOperacao)),
             1);
    // Lot -99 has no memory, so the loaded memory has tipo_busca_doadora 0.
    QCOMPARE(animal.CarregarMemo(-99).tipo_busca_doadora, 0);
}

QTEST_MAIN(TestAnimalRodada)
#include "tst_AnimalRodada.moc"
