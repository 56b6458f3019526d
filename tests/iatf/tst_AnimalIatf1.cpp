/*
 * Exercises TAnimalIatf1 and the upload-queue helpers directly against a fresh database, with no
 * windows. init creates lot -1 with a round-1 protocol and lot -2 without one, and fixes the clock
 * so stored operation times are predictable. The tests cover validation messages, what an insert
 * copies from the lot protocol, the negative ids and per-lot order, the single queue row per lot
 * and operation, and rollback when the queue insert fails. They also cover the duplicate-number
 * and duplicate-chip questions scripted through DialogScript, changes that keep hidden columns,
 * and the per-lot entry memory.
 */
#include "iatf/rounds/AnimalIatf1.h"
#include "dg_only/AnimalApenasDg.h"
#include "iatf/rounds/AcoesRodadaIatf.h"
#include "rounds/UploadsPendentes.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "tetf/rounds/AcoesRodadaTetf.h"

#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {
// Separator after each validation message; every message line ends with it, the last one included.
const QString CR = QStringLiteral("\r");

// An animal that passes every rule: lot -1, local bull -3 with batch "P-01".
TRecordAnimalIatf animalValido(const QString &numero, qint32 lote = -1)
{
    TRecordAnimalIatf a = AnimalIatfVazio;
    a.id_lote = lote;
    a.numero_animal = numero;
    a.id_touro = -3;
    a.partida_touro = QStringLiteral("P-01");
    a.id_raca = 1;
    a.id_categoria_partos = 2;
    a.id_inseminador = 1;
    a.id_tecnico = 1;
    a.ecc = 2.75;
    return a;
}
} // namespace

class TestAnimalIatf1 : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        // Lot -1 has a protocol; lot -2 has none.
        db->exec(QStringLiteral(
            "INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(-1, 'LOTE A'), (-2, 'LOTE B');"
            "INSERT INTO tb_protocolos_iatf1(id_lote, data_inseminacao, hora_inseminacao, data_inicio_protocolo, "
            "id_implante, id_estrogeno, dose_estrogeno, uso_implante, data_luteolise1, id_produto_luteolise1, "
            "dose_luteolise1, estimulo_folicular_final, data_retirada_implante) VALUES(-1, '2025-03-10', '08:30:00', "
            "'2025-03-01', 4, 5, 2.0, 2, '2025-03-08', 6, 1.5, 'ECG', '2025-03-08');"));
        // data_hora_op is taken from this fixed time, so the insert test can compare it exactly.
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(9, 15, 0)));
    }
    void cleanup()
    {
        // Releases the fixed time so it does not carry into other tests.
        Clock::clearFixed();
        db.reset();
    }

    void validarListaCadaRegraQuebrada_data();
    void validarListaCadaRegraQuebrada();
    void inserirCopiaOProtocoloDoLote();
    void loteSemProtocoloGravaNulos();
    void idESequencia();
    void filaUmaLinhaPorLoteEOperacao();
    void numeroDasOperacoes_data();
    void numeroDasOperacoes();
    void falhaNaFilaNaoDeixaOAnimal_data();
    void falhaNaFilaNaoDeixaOAnimal();
    void duplicados_data();
    void duplicados();
    void alterarMantemOQueNaoMostra();
    void memoria();
};

void TestAnimalIatf1::validarListaCadaRegraQuebrada_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("mensagem"); // empty: passes
    // All eight required-field messages, in the order the validator lists them, each ending with
    // CR.
    const QString oito = "* É necessário informar o lote." + CR + "* É necessário informar o número do animal." + CR
                         + "* É necessário informar o touro." + CR + "* É necessário informar a partida." + CR
                         + "* É necessário informar a raça do animal." + CR
                         + "* É necessário informar a categoria de partos do animal." + CR
                         + "* É necessário informar o inseminador." + CR + "* É necessário informar o técnico." + CR;
    QTest::newRow("empty") << 0 << oito;
    // A discarded animal gets its own message, placed ahead of the eight others.
    QTest::newRow("empty and discarded") << 1 << "* Este animal está informado como Descarte/Refugo." + CR + oito;
    QTest::newRow("ecc 2.75") << 2 << "";
    QTest::newRow("ecc 2.8") << 3 << "* O Ecc do animal é inválido." + CR;
    QTest::newRow("ecc 0") << 4 << "";
    QTest::newRow("ecc 5.25") << 5 << "* O Ecc do animal é inválido." + CR;
    // A single space as the number is not treated as an empty number.
    QTest::newRow("blank number is not empty") << 6 << "";
}

void TestAnimalIatf1::validarListaCadaRegraQuebrada()
{
    QFETCH(int, caso);
    QFETCH(QString, mensagem);
    TRecordAnimalIatf a = caso <= 1 ? AnimalIatfVazio : animalValido(QStringLiteral("10"));
    a.es_descarte = caso == 1 ? 1 : 0;
    // ECC for each case, indexed by caso: 0, 1 and 2.75 pass, while 2.8 and 5.25 are refused.
    const double eccs[] = {0, 0, 2.75, 2.8, 0, 5.25, 1};
    a.ecc = eccs[caso];
    if (caso == 6)
        a.numero_animal = QStringLiteral(" ");
    TAnimalIatf1 animal;
    QString visto;
    try {
        animal.Validar(a);
    } catch (const Exception &e) {
        visto = e.Message();
    }
    QCOMPARE(visto, mensagem);
    if (!mensagem.isEmpty()) {
        // A refused animal consumes no id and queues nothing.
        QVERIFY_THROWS_EXCEPTION(Exception, animal.Inserir(a));
        // The counter stays at 0 and the queue stays empty, so the refused insert drew no id and
        // queued nothing.
        QCOMPARE(db->scalar(QStringLiteral("SELECT id_animal_iatf FROM tb_sequencia_animais")).toInt(), 0);
        QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), 0);
    }
}

void TestAnimalIatf1::inserirCopiaOProtocoloDoLote()
{
    TAnimalIatf1 animal;
    TRecordAnimalIatf a = animalValido(QStringLiteral("D'ÁGUA"));
    // ECC 0 is stored as the number 0, while heat score 0 is stored as NULL, as the reads below
    // check.
    a.ecc = 0;
    a.escore_cio = 0;
    a.numero_chip = QStringLiteral("982000111");
    const qint32 id = animal.Inserir(a);
    // The first local id is -1.
    QCOMPARE(id, -1);
    QSqlQuery q(db->db());
    QVERIFY(q.exec(QStringLiteral(
        "SELECT numero_animal, id_touro, partida_touro, ecc, typeof(ecc), escore_cio, data_inseminacao, "
        "hora_inseminacao, data_inicio_protocolo, id_implante, dose_estrogeno, uso_implante, produto_luteolise1, "
        "dose_luteolise1, estimulo_folicular_final, data_retirada_implante, manejo, id_programa_fomento, es_descarte, "
        "temperatura_retal, data_hora_op, sequencia, status_implante FROM tb_iatf1 WHERE id_animal = -1")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("D'ÁGUA"));
    QCOMPARE(q.value(1).toInt(), -3);
    QCOMPARE(q.value(2).toString(), QStringLiteral("P-01"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("real")); // 0, not NULL
    QVERIFY(q.value(5).isNull());
    QCOMPARE(q.value(6).toString(), QStringLiteral("2025-03-10"));
    QCOMPARE(q.value(7).toString(), QStringLiteral("08:30:00"));
    QCOMPARE(q.value(8).toString(), QStringLiteral("2025-03-01"));
    QCOMPARE(q.value(9).toInt(), 4);
    QCOMPARE(q.value(10).toDouble(), 2.0);
    QCOMPARE(q.value(11).toInt(), 2);
    QCOMPARE(q.value(12).toInt(), 6);
    QCOMPARE(q.value(13).toDouble(), 1.5);
    QCOMPARE(q.value(14).toString(), QStringLiteral("ECG"));
    QCOMPARE(q.value(15).toString(), QStringLiteral("2025-03-08"));
    QVERIFY(q.value(16).isNull());
    QVERIFY(q.value(17).isNull());
    QCOMPARE(q.value(18).toInt(), 0);
    QVERIFY(q.value(19).isNull());
    // The operation time comes from the fixed clock, sequence 1 makes this the lot's first animal,
    // and status_implante is stored as 1.
    QCOMPARE(q.value(20).toString(), QStringLiteral("2025-03-10 09:15:00"));
    QCOMPARE(q.value(21).toInt(), 1);
    QCOMPARE(q.value(22).toInt(), 1);

    // Loaded back as stored.
    const TRecordAnimalIatf lido = animal.Carregar(-1);
    QCOMPARE(lido.numero_chip, QStringLiteral("982000111"));
    QCOMPARE(lido.id_touro, -3);
    QCOMPARE(lido.data_inseminacao.ToDate(), QDate(2025, 3, 10));
    QCOMPARE(lido.hora_inseminacao.ToTime(), QTime(8, 30));
    // A later change of the lot protocol does not reach the stored animal.
    db->exec(QStringLiteral("UPDATE tb_protocolos_iatf1 SET data_inseminacao = '2025-04-01' WHERE id_lote = -1"));
    QCOMPARE(animal.Carregar(-1).data_inseminacao.ToDate(), QDate(2025, 3, 10));
}

void TestAnimalIatf1::loteSemProtocoloGravaNulos()
{
    TAnimalIatf1 animal;
    animal.Inserir(animalValido(QStringLiteral("1"), -2));
    // Without a protocol, the protocol columns are NULL, except uso_implante, which is stored as
    // 0.
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = -2 AND data_inseminacao IS NULL AND "
                                                                  "hora_inseminacao IS NULL AND id_implante IS NULL "
                                                                  "AND estimulo_folicular_final IS NULL AND "
                                                                  "uso_implante = 0")),
             1);
}

void TestAnimalIatf1::idESequencia()
{
    TAnimalIatf1 animal;
    // Ids go down from -1, and the counter table keeps the last one handed out.
    QCOMPARE(animal.Inserir(animalValido(QStringLiteral("1"))), -1);
    QCOMPARE(animal.Inserir(animalValido(QStringLiteral("2"))), -2);
    QCOMPARE(animal.Inserir(animalValido(QStringLiteral("3"))), -3);
    QCOMPARE(db->scalar(QStringLiteral("SELECT id_animal_iatf FROM tb_sequencia_animais")).toInt(), -3);
    // After deleting '2', two rows remain, with sequences 1 and 3. The next animal gets 4, not the
    // row count plus one (3).
    db->exec(QStringLiteral("DELETE FROM tb_iatf1 WHERE numero_animal = '2'"));
    animal.Inserir(animalValido(QStringLiteral("4")));
    QCOMPARE(db->scalar(QStringLiteral("SELECT sequencia FROM tb_iatf1 WHERE numero_animal = '4'")).toInt(), 4);
    // Another lot counts its own order.
    animal.Inserir(animalValido(QStringLiteral("1"), -2));
    // Lot -2 starts its own order at 1.
    QCOMPARE(db->scalar(QStringLiteral("SELECT sequencia FROM tb_iatf1 WHERE id_lote = -2")).toInt(), 1);
}

void TestAnimalIatf1::filaUmaLinhaPorLoteEOperacao()
{
    // Rows already queued: DG1 for lot -1, and IATF1 for lot -2 with status 7.
    db->exec(QStringLiteral("INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) "
                            "VALUES(-1, 2, 'DG1', 0), (-2, 1, 'IATF1', 7);"));
    TAnimalIatf1 animal;
    for (int i = 1; i <= 10; ++i)
        animal.Inserir(animalValido(QString::number(i)));
    // A change queues as well; -4 is the id of the fourth insert.
    TRecordAnimalIatf alterado = animal.Carregar(-4);
    alterado.ecc = 3;
    animal.Alterar(alterado);
    animal.Inserir(animalValido(QStringLiteral("X"), -2));
    // Ten inserts and one change leave a single IATF1 row for lot -1, with operation 1 and status
    // 0.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"),
                       QStringLiteral("id_lote = -1 AND nome_operacao = 'IATF1' AND id_operacao = 1 AND status_upload = 0")),
             1);
    // Two rows for lot -1: the new IATF1 row and the older DG1 row.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = -1")), 2);
    // A row already queued is left as it was.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = -2")), 1);
    QCOMPARE(db->scalar(QStringLiteral("SELECT status_upload FROM tb_uploads_iatf WHERE id_lote = -2")).toInt(), 7);
}

void TestAnimalIatf1::numeroDasOperacoes_data()
{
    QTest::addColumn<QString>("fila");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("numero");
    // In the IATF queue, IATFn is numbered 2n-1 and DGn is numbered 2n, so DG3 gives 6 and DG5
    // gives 10.
    QTest::newRow("IATF1") << "IATF" << "IATF1" << 1;
    QTest::newRow("DG3") << "IATF" << "DG3" << 6;
    QTest::newRow("DG5") << "IATF" << "DG5" << 10;
    // TETF4 in the TETF queue gives 7. In the diagnosis-only queue, DG4 gives 4 once the blanks
    // are trimmed.
    QTest::newRow("TETF4") << "TETF" << "TETF4" << 7;
    QTest::newRow("diagnosis-only DG4 with blanks") << "ApenasDg" << " DG4 " << 4;
    // 0 means the queue does not know the name, and registering that name throws.
    QTest::newRow("TETF name in the IATF queue") << "IATF" << "TETF1" << 0;
}

void TestAnimalIatf1::numeroDasOperacoes()
{
    QFETCH(QString, fila);
    QFETCH(QString, nome);
    QFETCH(int, numero);
    // Picks the queue from the data row; anything other than TETF or IATF selects the
    // diagnosis-only queue.
    const TFilaUpload &f = fila == QLatin1String("TETF") ? kFilaTetf : fila == QLatin1String("IATF") ? kFilaIatf : kFilaApenasDg;
    QCOMPARE(NumeroOperacaoUpload(f, nome), numero);
    if (numero == 0) {
        QVERIFY_THROWS_EXCEPTION(Exception, RegistrarUploadPendente(f, 9, nome));
        return;
    }
    // Registered twice for lot 9, yet the table ends with a single row.
    RegistrarUploadPendente(f, 9, nome);
    RegistrarUploadPendente(f, 9, nome);
    const QString tabela = TabelaFilaUpload(f);
    QCOMPARE(db->count(tabela), 1);
    QCOMPARE(db->scalar(QStringLiteral("SELECT id_operacao FROM %1").arg(tabela)).toInt(), numero);
    // The operation name is stored trimmed.
    QCOMPARE(db->scalar(QStringLiteral("SELECT nome_operacao FROM %1").arg(tabela)).toString(), nome.trimmed());
}

// The queue insert fails for real: nothing of the save is left, the id is not
// consumed, and once the cause is gone the next save works.
void TestAnimalIatf1::falhaNaFilaNaoDeixaOAnimal_data()
{
    QTest::addColumn<bool>("alteracao");
    QTest::newRow("new animal") << false;
    QTest::newRow("change") << true;
}

void TestAnimalIatf1::falhaNaFilaNaoDeixaOAnimal()
{
    QFETCH(bool, alteracao);
    TAnimalIatf1 animal;
    // Memory for lot -1 with bull -3, saved together with the animal.
    TRecordMemoAnimalIatf memo = MemoAnimalIatfInicial;
    memo.id_lote = -1;
    memo.id_touro = -3;
    if (alteracao) {
        // The change case needs a stored animal -1. Its queue row is deleted so that the change
        // has to insert one again, which the trigger blocks.
        animal.Inserir(animalValido(QStringLiteral("1")));
        db->exec(QStringLiteral("DELETE FROM tb_uploads_iatf"));
    }
    // One statement holding a ';' of its own: straight on the connection.
    QVERIFY(QSqlQuery(db->db()).exec(QStringLiteral("CREATE TRIGGER tg_teste_fila BEFORE INSERT ON tb_uploads_iatf "
                                                    "BEGIN SELECT RAISE(ABORT, 'fila indisponivel'); END")));
    TRecordAnimalIatf a = alteracao ? animal.Carregar(-1) : animalValido(QStringLiteral("2"));
    a.obs_iatf = QStringLiteral("NOVA");
    QString erro;
    try {
        if (alteracao)
            animal.AlterarComMemoria(a, memo);
        else
            animal.InserirComMemoria(a, memo);
    } catch (const Exception &e) {
        erro = e.Message();
    }
    // The trigger's message reaches the caller inside the exception.
    QVERIFY2(erro.contains(QStringLiteral("fila indisponivel")), qPrintable(erro));
    // Nothing of the save remains: no changed note, no new animal row, no memory and no queue row.
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"), QStringLiteral("obs_iatf = 'NOVA'")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_iatf1")), alteracao ? 1 : 0);
    QCOMPARE(db->count(QStringLiteral("tb_memo_iatf1")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), 0);
    // The id counter is untouched: 0 without the earlier insert, and -1 with it.
    QCOMPARE(db->scalar(QStringLiteral("SELECT id_animal_iatf FROM tb_sequencia_animais")).toInt(), alteracao ? -1 : 0);

    db->exec(QStringLiteral("DROP TRIGGER tg_teste_fila"));
    if (alteracao)
        animal.AlterarComMemoria(a, memo);
    else
        QCOMPARE(animal.InserirComMemoria(a, memo), -1);
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"), QStringLiteral("obs_iatf = 'NOVA'")), 1);
    QCOMPARE(db->count(QStringLiteral("tb_memo_iatf1"), QStringLiteral("id_lote = -1 AND id_touro = -3")), 1);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf"), QStringLiteral("id_lote = -1 AND nome_operacao = 'IATF1'")), 1);
}

void TestAnimalIatf1::duplicados_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<int>("lote");
    QTest::addColumn<int>("idAnimal");
    QTest::addColumn<int>("resposta"); // 0: no question expected
    QTest::addColumn<bool>("numeroPara");
    QTest::addColumn<bool>("chipPara");
    // NumeroDuplicado and ChipDuplicado return true only when the user answers No; answering Yes
    // gives false.
    QTest::newRow("number used, No") << "10" << "" << -1 << 0 << int(Dialogs::No) << true << false;
    QTest::newRow("number used, Yes") << "10" << "" << -1 << 0 << int(Dialogs::Yes) << false << false;
    // The animal's own row (id -1) does not count as a duplicate of itself.
    QTest::newRow("its own row") << "10" << "CHIP10" << -1 << -1 << 0 << false << false;
    // Number and chip are only compared within the same lot.
    QTest::newRow("number of another lot") << "10" << "CHIP10" << -2 << 0 << 0 << false << false;
    QTest::newRow("chip used, No") << "11" << "CHIP10" << -1 << 0 << int(Dialogs::No) << false << true;
    // A quote in the number causes neither a false match nor a failing query.
    QTest::newRow("quote in the number") << "1'0" << "" << -1 << 0 << 0 << false << false;
}

void TestAnimalIatf1::duplicados()
{
    QFETCH(QString, numero);
    QFETCH(QString, chip);
    QFETCH(int, lote);
    QFETCH(int, idAnimal);
    QFETCH(int, resposta);
    QFETCH(bool, numeroPara);
    QFETCH(bool, chipPara);
    TAnimalIatf1 animal;
    TRecordAnimalIatf existente = animalValido(QStringLiteral("10"));
    existente.numero_chip = QStringLiteral("CHIP10");
    // The existing animal: number 10, chip CHIP10, lot -1, id -1.
    animal.Inserir(existente);
    DialogScript dialogs;
    if (resposta)
        dialogs.answer(Dialogs::Button(resposta));
    TRecordAnimalIatf a = animalValido(numero, lote);
    a.numero_chip = chip;
    a.id_animal = idAnimal;
    QCOMPARE(animal.NumeroDuplicado(a), numeroPara);
    QCOMPARE(animal.ChipDuplicado(a), chipPara);
    // At most one question per case, and no dialog that the script did not expect.
    QCOMPARE(dialogs.shown.size(), resposta ? 1 : 0);
    QCOMPARE(dialogs.unexpected, 0);
    if (resposta) {
        const auto &m = dialogs.last();
        QCOMPARE(m.caption, QStringLiteral("Aviso"));
        QCOMPARE(m.icon, Dialogs::Icon::Warning);
        // The warning's default button is No.
        QCOMPARE(m.defaultButton, Dialogs::No);
        QCOMPARE(m.text, chipPara ? QStringLiteral("Chip Duplicado\r\rJá existe um animal com este número de chip no "
                                                   "lote.\r\rDeseja prosseguir?")
                                  : QStringLiteral("Número Duplicado\r\rJá existe um animal com este número no "
                                                   "lote.\r\rDeseja prosseguir?"));
    }
}

// The update touches only what the animal windows show.
void TestAnimalIatf1::alterarMantemOQueNaoMostra()
{
    TAnimalIatf1 animal;
    animal.Inserir(animalValido(QStringLiteral("1")));
    db->exec(QStringLiteral("UPDATE tb_iatf1 SET id_programa_fomento = 7, manejo = 3, sequencia = 9, "
                            "data_inseminacao = '2025-02-02' WHERE id_animal = -1"));
    TRecordAnimalIatf a = animal.Carregar(-1);
    // Changes a shown field and sets rectal temperature to 0, which is stored as 0 rather than
    // NULL.
    a.numero_animal = QStringLiteral("1B");
    a.temperatura_retal = 0;
    animal.Alterar(a);
    // The program, handling, sequence and insemination date set directly in the table are all kept
    // by the change.
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"),
                       QStringLiteral("numero_animal = '1B' AND id_programa_fomento = 7 AND manejo = 3 AND sequencia = 9 "
                                      "AND data_inseminacao = '2025-02-02' AND temperatura_retal = 0")),
             1);
}

void TestAnimalIatf1::memoria()
{
    TAnimalIatf1 animal;
    // With no memory row yet, loading gives the starting values: thawer 1, lot and bull 0, and an
    // empty batch.
    const TRecordMemoAnimalIatf vazia = animal.CarregarMemo(-1);
    QCOMPARE(vazia.descongelador_semen, 1);
    QCOMPARE(vazia.id_lote, 0);
    QCOMPARE(vazia.id_touro, 0);
    QVERIFY(vazia.partida_touro.isEmpty());

    TRecordMemoAnimalIatf m = MemoAnimalIatfInicial;
    m.id_lote = -1;
    m.id_touro = -3;
    m.partida_touro = QStringLiteral("P'01");
    m.descongelador_semen = 0;
    m.open_conferencia = 1;
    m.conferencia_tipo_busca = 2;
    m.conferencia_tipo_base = 1;
    m.suplemento_gordura = 1;
    // Saved twice for the same lot: the second save overwrites the first, so one row remains with
    // breed 2.
    animal.GravarMemo(m);
    m.id_raca = 2;
    animal.GravarMemo(m);
    QCOMPARE(db->count(QStringLiteral("tb_memo_iatf1")), 1);
    const TRecordMemoAnimalIatf lida = animal.CarregarMemo(-1);
    QCOMPARE(lida.id_lote, -1);
    QCOMPARE(lida.id_touro, -3);
    QCOMPARE(lida.id_raca, 2);
    // A quote in the batch survives the save and the load.
    QCOMPARE(lida.partida_touro, QStringLiteral("P'01"));
    QCOMPARE(lida.descongelador_semen, 0);
    QCOMPARE(lida.open_conferencia, 1);
    QCOMPARE(lida.conferencia_tipo_busca, 2);
    QCOMPARE(lida.conferencia_tipo_base, 1);
    QCOMPARE(lida.suplemento_gordura, 1);
    // A NULL thawer keeps the starting 1.
    db->exec(QStringLiteral("UPDATE tb_memo_iatf1 SET descongelador_semen = NULL"));
    QCOMPARE(animal.CarregarMemo(-1).descongelador_semen, 1);
}

QTEST_MAIN(TestAnimalIatf1)
#include "tetf/rounds/AcoesRodadaTetf.h"
#include "tst_AnimalIatf1.moc"
