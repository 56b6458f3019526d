/*
 * Exercises insemination rounds 2 to 5 through TAnimalIatfRodada against a fresh database whose
 * lot -1 has one protocol per round, with the clock fixed in init. Inserir, Alterar and Carregar
 * move a TRecordAnimalIatf between the round's tb_iatfN table, the local id counter in
 * tb_sequencia_animais and the tb_uploads_iatf queue. The ...ComMemoria variants also write
 * tb_memo_iatfN, and the tests check that a failing queue insert undoes the whole save. The
 * duplicate checks show dialogs that a DialogScript answers in order.
 */
#include "iatf/rounds/AnimalIatfRodada.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"

#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {
// The named class of each later round.
std::unique_ptr<TAnimalIatfRodada> classeDaRodada(int rodada)
{
    // Any value other than 2, 3 or 4 yields round 5; callers only pass 2 to 5.
    switch (rodada) {
    case 2:
        return std::make_unique<TAnimalIatf2>();
    case 3:
        return std::make_unique<TAnimalIatf3>();
    case 4:
        return std::make_unique<TAnimalIatf4>();
    default:
        return std::make_unique<TAnimalIatf5>();
    }
}

// Fills the fields a save needs with lot -1 and bull -3; idAnimal 0 asks for a new id, while a
// negative one is kept as given.
TRecordAnimalIatf animalValido(const QString &numero, qint32 idAnimal = 0)
{
    TRecordAnimalIatf a = AnimalIatfVazio;
    a.id_animal = idAnimal;
    a.id_lote = -1;
    a.numero_animal = numero;
    a.id_touro = -3;
    a.partida_touro = QStringLiteral("P-01");
    a.id_raca = 1;
    a.id_categoria_partos = 2;
    a.id_inseminador = 1;
    a.id_tecnico = 1;
    a.ecc = 2.5;
    return a;
}

// One data row per round, IATF2 to IATF5, in a single rodada column.
void addRodadas()
{
    QTest::addColumn<int>("rodada");
    for (int n = 2; n <= 5; ++n)
        QTest::newRow(qPrintable(QStringLiteral("IATF%1").arg(n))) << n;
}
} // namespace

class TestAnimalIatfRodada : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    QString tabela(int rodada) const { return QStringLiteral("tb_iatf%1").arg(rodada); }
    // Starts at 0 in a fresh database, and the first new animal receives -1.
    int contador() const { return db->scalar(QStringLiteral("SELECT id_animal_iatf FROM tb_sequencia_animais")).toInt(); }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(-1, 'LOTE A');"));
        // Each round's protocol of lot -1 has its own insemination day: 10 + round.
        for (int n = 2; n <= 5; ++n)
            db->exec(QStringLiteral("INSERT INTO tb_protocolos_iatf%1(id_lote, data_inseminacao, hora_inseminacao, "
                                    "id_implante, dose_estrogeno, id_produto_luteolise1, estimulo_folicular_final) "
                                    "VALUES(-1, '2025-05-%2', '07:45:00', 4, 2.0, 6, 'ECG');")
                         .arg(n)
                         .arg(10 + n));
        // A fixed time makes data_hora_op comparable; cleanup clears it so no later test sees it.
        Clock::setFixed(QDateTime(QDate(2025, 5, 12), QTime(9, 0, 0)));
    }
    void cleanup()
    {
        Clock::clearFixed();
        db.reset();
    }

    void inserirAlterarCarregar_data() { addRodadas(); }
    void inserirAlterarCarregar();
    void falhaNaFilaNaoDeixaOAnimal_data();
    void falhaNaFilaNaoDeixaOAnimal();
    void memoriaGuardaOTipoDeBusca_data() { addRodadas(); }
    void memoriaGuardaOTipoDeBusca();
    void perguntaDeDuplicado_data() { addRodadas(); }
    void perguntaDeDuplicado();
};

void TestAnimalIatfRodada::inserirAlterarCarregar()
{
    QFETCH(int, rodada);
    const QString t = tabela(rodada);
    const QString operacao = QStringLiteral("IATF%1").arg(rodada);
    auto animal = classeDaRodada(rodada);
    // A queue row of another operation of the same lot, so the final count shows the round adds
    // its own row beside it.
    db->exec(QStringLiteral("INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) "
                            "VALUES(-1, 2, 'DG1', 0);"));

    // A new animal takes the next local id; one taken over keeps its own and leaves the counter alone.
    TRecordAnimalIatf novo = animalValido(QStringLiteral("1"));
    novo.temperatura_retal = 0;
    novo.escore_cio = 0;
    // The new animal gets -1, one below the counter's starting 0.
    QCOMPARE(animal->Inserir(novo), -1);
    QCOMPARE(animal->Inserir(animalValido(QStringLiteral("2"), -17)), -17);
    QCOMPARE(contador(), -1);
    // sequencia 2 because this is the second animal entered in the round.
    QCOMPARE(db->count(t, QStringLiteral("id_animal = -17 AND sequencia = 2")), 1);

    // Taken over twice: refused, nothing written.
    QString erro;
    try {
        animal->Inserir(animalValido(QStringLiteral("2B"), -17));
    } catch (const Exception &e) {
        erro = e.Message();
    }
    QCOMPARE(erro, QStringLiteral("Este animal já está lançado na %1.").arg(operacao));
    // Still two rows and the counter untouched after the refused insert.
    QCOMPARE(db->count(t), 2);
    QCOMPARE(contador(), -1);

    // The round's protocol is copied; a zero temperature is stored as 0.
    QSqlQuery q(db->db());
    QVERIFY(q.exec(QStringLiteral("SELECT data_inseminacao, hora_inseminacao, id_implante, produto_luteolise1, "
                                  "estimulo_folicular_final, typeof(temperatura_retal), escore_cio, data_hora_op, "
                                  "es_descarte, sequencia FROM %1 WHERE id_animal = -1")
                       .arg(t)));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("2025-05-%1").arg(10 + rodada));
    QCOMPARE(q.value(1).toString(), QStringLiteral("07:45:00"));
    QCOMPARE(q.value(2).toInt(), 4);
    QCOMPARE(q.value(3).toInt(), 6);
    QCOMPARE(q.value(4).toString(), QStringLiteral("ECG"));
    // The zero temperature is kept as a real, while the zero heat score at index 6 reads null.
    QCOMPARE(q.value(5).toString(), QStringLiteral("real"));
    QVERIFY(q.value(6).isNull());
    QCOMPARE(q.value(7).toString(), QStringLiteral("2025-05-12 09:00:00"));
    QCOMPARE(q.value(8).toInt(), 0);
    QCOMPARE(q.value(9).toInt(), 1);

    // A change keeps what the windows do not show, and the time of the first entry.
    db->exec(QStringLiteral("UPDATE %1 SET suplemento_p4 = 1, manejo = 3, id_programa_fomento = 7 "
                            "WHERE id_animal = -17")
                 .arg(t));
    // The clock moves before the change, so an unchanged data_hora_op shows Alterar keeps the
    // first entry time.
    Clock::setFixed(QDateTime(QDate(2025, 6, 1), QTime(10, 0, 0)));
    TRecordAnimalIatf lido = animal->Carregar(-17);
    QCOMPARE(lido.id_lote, -1);
    QCOMPARE(lido.numero_animal, QStringLiteral("2"));
    QCOMPARE(lido.suplemento_p4, 1);
    QCOMPARE(lido.data_inseminacao.ToDate(), QDate(2025, 5, 10 + rodada));
    // A quote and a percent sequence check that the number is stored exactly as typed.
    lido.numero_animal = QStringLiteral("%10 2'B");
    lido.peso_animal_kg = 0;
    animal->Alterar(lido);
    // The quote is doubled only inside this SQL literal.
    QCOMPARE(db->count(t, QStringLiteral("id_animal = -17 AND numero_animal = '%10 2''B' AND suplemento_p4 = 1 "
                                         "AND manejo = 3 AND id_programa_fomento = 7 AND peso_animal_kg = 0 "
                                         "AND data_hora_op = '2025-05-12 09:00:00' AND sequencia = 2")),
             1);

    // One queue row of the round's operation, whatever else the lot has queued.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"),
                       QStringLiteral("id_lote = -1 AND nome_operacao = '%1' AND id_operacao = %2 AND status_upload = 0")
                           .arg(operacao)
                           .arg(2 * rodada - 1)),
             1);
    // Two queue rows in all, the DG1 row and this round's, whose operation id is 2n - 1: 3 for
    // IATF2, 9 for IATF5.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), 2);
    // Nothing spills into the other rounds.
    QCOMPARE(db->count(QStringLiteral("tb_iatf1")), 0);
}

// The queue insert fails for real: nothing of the save is left, no id is
// consumed, and once the cause is gone the next save works.
void TestAnimalIatfRodada::falhaNaFilaNaoDeixaOAnimal_data()
{
    QTest::addColumn<int>("rodada");
    QTest::addColumn<int>("idAnimal");
    QTest::addColumn<bool>("alteracao");
    for (int n = 2; n <= 5; ++n) {
        // Three cases per round: a new animal, one entered with its own id -17, and a change of an
        // existing row.
        QTest::addRow("IATF%d new animal", n) << n << 0 << false;
        QTest::addRow("IATF%d from the diagnosis", n) << n << -17 << false;
        QTest::addRow("IATF%d change", n) << n << -17 << true;
    }
}

void TestAnimalIatfRodada::falhaNaFilaNaoDeixaOAnimal()
{
    QFETCH(int, rodada);
    QFETCH(int, idAnimal);
    QFETCH(bool, alteracao);
    const QString t = tabela(rodada);
    auto animal = classeDaRodada(rodada);
    TRecordMemoAnimalIatf memo = MemoAnimalIatfInicial;
    memo.id_lote = -1;
    memo.id_touro = -3;
    // For a change the row is written first and its queue row deleted, so the checks below start
    // from an empty queue.
    if (alteracao) {
        animal->Inserir(animalValido(QStringLiteral("1"), idAnimal));
        db->exec(QStringLiteral("DELETE FROM tb_uploads_iatf"));
    }
    // Aborts every queue insert until it is dropped.
    QVERIFY(QSqlQuery(db->db()).exec(QStringLiteral("CREATE TRIGGER tg_teste_fila BEFORE INSERT ON tb_uploads_iatf "
                                                    "BEGIN SELECT RAISE(ABORT, 'fila indisponivel'); END")));
    TRecordAnimalIatf a = alteracao ? animal->Carregar(idAnimal) : animalValido(QStringLiteral("2"), idAnimal);
    a.obs_iatf = QStringLiteral("NOVA");
    QString erro;
    try {
        if (alteracao)
            animal->AlterarComMemoria(a, memo);
        else
            animal->InserirComMemoria(a, memo);
    } catch (const Exception &e) {
        erro = e.Message();
    }
    QVERIFY2(erro.contains(QStringLiteral("fila indisponivel")), qPrintable(erro));
    // A change leaves the old row without the new remark and an insert leaves no row; no memory or
    // queue row remains and the counter is still 0.
    QCOMPARE(db->count(t), alteracao ? 1 : 0);
    QCOMPARE(db->count(t, QStringLiteral("obs_iatf = 'NOVA'")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_memo_iatf%1").arg(rodada)), 0);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), 0);
    QCOMPARE(contador(), 0);

    db->exec(QStringLiteral("DROP TRIGGER tg_teste_fila"));
    if (alteracao)
        animal->AlterarComMemoria(a, memo);
    else
        QCOMPARE(animal->InserirComMemoria(a, memo), idAnimal ? idAnimal : -1);
    QCOMPARE(db->count(t, QStringLiteral("obs_iatf = 'NOVA'")), 1);
    QCOMPARE(db->count(QStringLiteral("tb_memo_iatf%1").arg(rodada), QStringLiteral("id_lote = -1 AND id_touro = -3")),
             1);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"),
                       QStringLiteral("nome_operacao = 'IATF%1'").arg(rodada)),
             1);
}

void TestAnimalIatfRodada::memoriaGuardaOTipoDeBusca()
{
    QFETCH(int, rodada);
    auto animal = classeDaRodada(rodada);
    // With no memory row for the lot, defaults come back: thawer 1, lot 0, search type 0.
    const TRecordMemoAnimalIatf vazia = animal->CarregarMemo(-1);
    QCOMPARE(vazia.descongelador_semen, 1);
    QCOMPARE(vazia.id_lote, 0);
    QCOMPARE(vazia.tipo_busca_dg, 0);

    TRecordMemoAnimalIatf m = MemoAnimalIatfInicial;
    m.id_lote = -1;
    m.id_touro = -3;
    m.partida_touro = QStringLiteral("P'%1");
    m.descongelador_semen = 0;
    m.tipo_busca_dg = 2;
    m.suplemento_gordura = 1;
    m.open_conferencia = 1; // not a column of these memories
    animal->GravarMemo(m);
    m.id_raca = 2;
    // The second save of the same lot replaces the row, so the table still holds one.
    animal->GravarMemo(m);
    const QString memo = QStringLiteral("tb_memo_iatf%1").arg(rodada);
    QCOMPARE(db->count(memo), 1);
    const TRecordMemoAnimalIatf lida = animal->CarregarMemo(-1);
    QCOMPARE(lida.id_lote, -1);
    QCOMPARE(lida.id_touro, -3);
    QCOMPARE(lida.id_raca, 2);
    QCOMPARE(lida.partida_touro, QStringLiteral("P'%1"));
    QCOMPARE(lida.descongelador_semen, 0);
    QCOMPARE(lida.tipo_busca_dg, 2);
    QCOMPARE(lida.suplemento_gordura, 1);
    // open_conferencia is not stored, so it reads back as 0.
    QCOMPARE(lida.open_conferencia, 0);
    db->exec(QStringLiteral("UPDATE %1 SET descongelador_semen = NULL").arg(memo));
    // A null thawer reads as the default 1.
    QCOMPARE(animal->CarregarMemo(-1).descongelador_semen, 1);
}

void TestAnimalIatfRodada::perguntaDeDuplicado()
{
    QFETCH(int, rodada);
    auto animal = classeDaRodada(rodada);
    TRecordAnimalIatf existente = animalValido(QStringLiteral("10"), -5);
    existente.numero_chip = QStringLiteral("CHIP10");
    animal->Inserir(existente);
    DialogScript dialogs;
    // Answers are used in order: No to the number dialog, Yes to the chip dialog.
    dialogs.answer(Dialogs::No).answer(Dialogs::Yes);
    TRecordAnimalIatf a = animalValido(QStringLiteral("10"));
    a.numero_chip = QStringLiteral("CHIP10");
    // The check returns true after the No answer and false after the Yes answer.
    QVERIFY(animal->NumeroDuplicado(a));
    QVERIFY(!animal->ChipDuplicado(a));
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(dialogs.shown.at(0).text,
             QStringLiteral("Número Duplicado\rJá existe um animal com este número no lote.\r\rDeseja prosseguir?"));
    QCOMPARE(dialogs.shown.at(1).text, QStringLiteral("Chip Duplicado\rJá existe um animal com este número de chip no "
                                                      "lote.\r\rDeseja prosseguir?"));
    // Its own row and the same number in another round ask nothing.
    a.id_animal = -5;
    // Its own id -5 is left out of the number check, and another round's table is not searched;
    // neither shows a dialog.
    QVERIFY(!animal->NumeroDuplicado(a));
    QVERIFY(!classeDaRodada(rodada == 5 ? 2 : rodada + 1)->NumeroDuplicado(animalValido(QStringLiteral("10"))));
    QCOMPARE(dialogs.shown.size(), 2);
}

QTEST_MAIN(TestAnimalIatfRodada)
#include "tst_AnimalIatfRodada.moc"
