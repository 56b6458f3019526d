/*
 * Exercises TAnimalTetf1 against a fresh database for each test. It checks the validation messages
 * on Inserir, what Inserir copies from the lot's protocol, what Alterar keeps from the loaded row,
 * how Carregar fills in the donor, and how the memo row is written and read back. init seeds two
 * lots (one with a protocol, one without), a breed and a donor, and fixes the clock so stored
 * operation times can be compared as text. cleanup clears the clock and drops the database. Stored
 * rows are read through linha, and refusals through erroAo, which turns a thrown Exception into
 * its message.
 */
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "tetf/rounds/AnimalTetf1.h"

#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {
// Builds a record that passes every rule: lot -1 and donor 5 exist in the seeded database. Each
// row of validarListaCadaRegra breaks exactly one of these fields, so the only message left is
// that field's.
TRecordAnimalTetf receptora(const QString &numero)
{
    TRecordAnimalTetf a = AnimalTetfVazio;
    a.id_lote = -1;
    a.numero_receptora = numero;
    a.id_touro = -3;
    a.id_raca = 1;
    a.id_categoria_partos = 2;
    a.id_tecnico = 1;
    a.doadora.id = 5;
    a.corpo_luteo = QStringLiteral("D2");
    a.classe_embriao = 1;
    a.ecc = 2.5;
    return a;
}

// Runs f and gives the Exception's message, or an empty string when nothing is thrown. Any other
// exception type passes through and fails the test.
QString erroAo(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}
} // namespace

class TestAnimalTetf1 : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    // Reads the given column expressions for one animal from tb_tetf1. The text is spliced in
    // verbatim, so expressions such as typeof(...) or length(...) work too. A failed query or a
    // missing row gives an empty list, which then fails any comparison.
    QVariantList linha(const QString &colunas, qint32 id) const
    {
        QSqlQuery q(db->db());
        if (!q.exec(QStringLiteral("SELECT %1 FROM tb_tetf1 WHERE id_animal = %2").arg(colunas).arg(id)) || !q.next())
            return {};
        QVariantList v;
        for (int i = 0; i < q.record().count(); ++i)
            v << (q.value(i).isNull() ? QVariant() : q.value(i));
        return v;
    }

private Q_SLOTS:
    void init()
    {
        // Lot -1 has a TETF1 protocol and lot -2 has none; breed 4 and donor 5 let Carregar
        // resolve the donor's names.
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(
            "INSERT INTO tb_lotes_tetf(id, nome_lote) VALUES(-1, 'LOTE T'), (-2, 'SEM PROTOCOLO');"
            "INSERT INTO tb_protocolos_tetf1(id_lote, data_transferencia, hora_transferencia, data_inicio_protocolo, "
            "id_implante, uso_implante, id_estrogeno, dose_estrogeno, id_produto_luteolise1, dose_luteolise1, "
            "estimulo_folicular_final, data_gnrh, id_produto_gnrh, dose_gnrh, data_retirada_implante) "
            "VALUES(-1, '2024-11-25', '09:00:00', '2024-11-08', 1, 2, 2, 0.5, 3, 0, 'ECG', '2024-11-17', 6, 2.5, "
            "'2024-11-16');"
            "INSERT INTO tb_racas(id, nome_raca) VALUES(4, 'GIR');"
            "INSERT INTO tb_doadoras(id, id_raca, nome_doadora, rgd) VALUES(5, 4, 'ESTRELA', 'RGD-55');"));
        // Fixed so that data_hora_op is written as 2025-05-12 09:00:00 and can be compared as
        // text.
        Clock::setFixed(QDateTime(QDate(2025, 5, 12), QTime(9, 0, 0)));
    }
    void cleanup()
    {
        // Cleared before the database goes, so the next test does not inherit a fixed time.
        Clock::clearFixed();
        db.reset();
    }

    void validarListaCadaRegra_data();
    void validarListaCadaRegra();
    void inserirCopiaOProtocoloDoLote();
    void loteSemProtocoloGravaNulos();
    void alterarMantemOQueNaoMostra();
    void carregarComADoadora();
    void memoria();
};

void TestAnimalTetf1::validarListaCadaRegra_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("linha");
    QTest::newRow("discarded") << "es_descarte" << "* Este animal está informado como Descarte/Refugo.";
    QTest::newRow("lot") << "id_lote" << "* É necessário informar o lote.";
    QTest::newRow("number") << "numero_receptora" << "* É necessário informar o número do animal.";
    QTest::newRow("bull") << "id_touro" << "* É necessário informar o touro.";
    QTest::newRow("breed") << "id_raca" << "* É necessário informar a raça do animal.";
    QTest::newRow("category") << "id_categoria_partos" << "* É necessário informar a categoria de partos do animal.";
    QTest::newRow("technician") << "id_tecnico" << "* É necessário informar o técnico.";
    QTest::newRow("donor") << "doadora" << "* É necessário informar a doadora.";
    QTest::newRow("corpus luteum") << "corpo_luteo" << "* É necessário informar o corpo lúteo.";
    QTest::newRow("embryo type") << "classe_embriao" << "* É necessário informar o tipo do embrião.";
    QTest::newRow("score off the steps") << "ecc" << "* O Ecc do animal é inválido.";
}

// Each rule alone gives its line; a refused record writes nothing and takes no id.
void TestAnimalTetf1::validarListaCadaRegra()
{
    QFETCH(QString, campo);
    QFETCH(QString, linha);
    TRecordAnimalTetf a = receptora(QStringLiteral("1"));
    if (campo == "es_descarte") a.es_descarte = 1;
    if (campo == "id_lote") a.id_lote = 0;
    if (campo == "numero_receptora") a.numero_receptora.clear();
    if (campo == "id_touro") a.id_touro = 0;
    if (campo == "id_raca") a.id_raca = 0;
    if (campo == "id_categoria_partos") a.id_categoria_partos = 0;
    if (campo == "id_tecnico") a.id_tecnico = 0;
    if (campo == "doadora") a.doadora.id = 0;
    if (campo == "corpo_luteo") a.corpo_luteo.clear();
    if (campo == "classe_embriao") a.classe_embriao = 0;
    // 2.3 is refused by the score rule, while the 2.5 set by receptora is accepted.
    if (campo == "ecc") a.ecc = 2.3;
    TAnimalTetf1 animal;
    // Each message line ends in a carriage return, so a single broken rule gives its line plus one
    // '\r'.
    QCOMPARE(erroAo([&] { animal.Inserir(a); }), linha + QLatin1Char('\r'));
    QCOMPARE(db->count(QStringLiteral("tb_tetf1")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf")), 0);
    // The sequence counter staying at 0 shows that a refused insert does not consume an id.
    QCOMPARE(db->scalar(QStringLiteral("SELECT id_animal_tetf FROM tb_sequencia_animais")).toInt(), 0);
    // All at once, in the given order.
    const QString todas = erroAo([&] { animal.Inserir(AnimalTetfVazio); });
    QVERIFY(todas.startsWith(QStringLiteral("* É necessário informar o lote.\r* É necessário informar o número")));
    // The empty record breaks nine rules, hence nine terminators.
    QCOMPARE(todas.count(QLatin1Char('\r')), 9);
}

// The lot's TETF1 protocol goes into the row whatever the record holds; the
// estrogen dose keeps its decimals; zeros are stored as the columns say.
void TestAnimalTetf1::inserirCopiaOProtocoloDoLote()
{
    // A quote and a percent sign in the number must be stored exactly as typed.
    TRecordAnimalTetf a = receptora(QStringLiteral("R'1%"));
    // The record's transfer date and time are given values that must not reach the row, since the
    // lot's protocol wins.
    a.data_transferencia = TDateTime::FromDate(QDate(2030, 1, 1));
    a.hora_transferencia = TDateTime(); // 00:00
    a.temperatura_retal = 0;
    a.peso_animal_kg = 0;
    a.doppler = 0;
    a.qualidade_embriao = QStringLiteral("G1");
    TAnimalTetf1 animal;
    // Inserir returns the new id, counting down from -1: the first insert gets -1 and the second
    // gets -2.
    QCOMPARE(animal.Inserir(a), -1);
    QCOMPARE(animal.Inserir(receptora(QStringLiteral("2"))), -2);
    // The transfer date, estrogen dose 0.5, product 3, gnrh date, product 6, dose 2.5 and implant
    // use 2 all come from lot -1's protocol. The protocol's luteolysis dose of 0, the doppler of 0
    // and hora_transferencia come back null, while temperature and weight of 0 are stored as real
    // zeros. The operation time is the fixed clock.
    QCOMPARE(linha(QStringLiteral("numero_receptora, data_transferencia, dose_estrogeno, produto_luteolise1, "
                                  "dose_luteolise1, estimulo_folicular_final, data_gnrh, produto_gnrh, dose_gnrh, "
                                  "uso_implante, typeof(temperatura_retal), typeof(peso_animal_kg), doppler, "
                                  "hora_transferencia, id_programa_fomento, es_descarte, data_hora_op, id_doadora, "
                                  "qualidade_embriao, ecc"),
                   -1),
             QVariantList({QStringLiteral("R'1%"), QStringLiteral("2024-11-25"), 0.5, 3, QVariant(), QStringLiteral("ECG"),
                           QStringLiteral("2024-11-17"), 6, 2.5, 2, QStringLiteral("real"), QStringLiteral("real"),
                           QVariant(), QVariant(), QVariant(), 0, QStringLiteral("2025-05-12 09:00:00"), 5,
                           QStringLiteral("G1"), 2.5}));
    // One queue row, however often the lot is saved.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf"),
                       QStringLiteral("id_lote = -1 AND nome_operacao = 'TETF1' AND id_operacao = 1 AND status_upload = 0")),
             1);
    // Two inserts into the same lot still leave a single queue row.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf")), 1);
}

void TestAnimalTetf1::loteSemProtocoloGravaNulos()
{
    TRecordAnimalTetf a = receptora(QStringLiteral("1"));
    // Lot -2 has no protocol row, so the protocol columns are null, except uso_implante, which is
    // stored as 0.
    a.id_lote = -2;
    TAnimalTetf1().Inserir(a);
    QCOMPARE(linha(QStringLiteral("data_transferencia, data_inicio_protocolo, id_implante, dose_estrogeno, "
                                  "estimulo_folicular_final, data_gnrh, data_retirada_implante, uso_implante"),
                   -1),
             QVariantList({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 0}));
}

// A change starts from the loaded row: the columns no window shows keep their
// values, the transfer date stays the lot's, the time of the save is now.
void TestAnimalTetf1::alterarMantemOQueNaoMostra()
{
    TAnimalTetf1 animal;
    animal.Inserir(receptora(QStringLiteral("1")));
    // Sets, directly in the table, columns that the record loads but no window edits, including a
    // 70-character observation.
    db->exec(QStringLiteral("UPDATE tb_tetf1 SET suplemento_p4 = 1, suplemento_gordura = 1, suplemento_vitaminico = 1, "
                            "ecc_pl = 3.5, alt_raca = 1, id_programa_fomento = 7, tipo_descarte = 2, obs_tetf = '%1' "
                            "WHERE id_animal = -1")
                 .arg(QString(70, QLatin1Char('x'))));
    // Moves the clock so that the save's operation time differs from the insert's.
    Clock::setFixed(QDateTime(QDate(2025, 6, 1), QTime(10, 30, 0)));
    TRecordAnimalTetf lido = animal.Carregar(-1);
    QCOMPARE(lido.suplemento_gordura, 1);
    QCOMPARE(lido.obs_tetf.size(), 70);
    lido.numero_receptora = QStringLiteral("1B");
    lido.data_transferencia = TDateTime::FromDate(QDate(2030, 1, 1));
    // Alterar writes from the loaded record, so the columns set through SQL survive. The changed
    // transfer date is ignored, and the row keeps the lot's 2024-11-25.
    animal.Alterar(lido);
    QCOMPARE(linha(QStringLiteral("numero_receptora, suplemento_p4, suplemento_gordura, suplemento_vitaminico, ecc_pl, "
                                  "alt_raca, id_programa_fomento, tipo_descarte, length(obs_tetf), data_transferencia, "
                                  "data_hora_op"),
                   -1),
             QVariantList({QStringLiteral("1B"), 1, 1, 1, 3.5, 1, 7, 2, 70, QStringLiteral("2024-11-25"),
                           QStringLiteral("2025-06-01 10:30:00")}));
}

void TestAnimalTetf1::carregarComADoadora()
{
    TAnimalTetf1 animal;
    animal.Inserir(receptora(QStringLiteral("1")));
    TRecordAnimalTetf lido = animal.Carregar(-1);
    // Carregar joins the donor by id, and her breed name through tb_racas (breed 4, GIR).
    QCOMPARE(lido.doadora.id, 5);
    QCOMPARE(lido.doadora.nome_doadora, QStringLiteral("ESTRELA"));
    QCOMPARE(lido.doadora.rgd, QStringLiteral("RGD-55"));
    QCOMPARE(lido.doadora.nome_raca, QStringLiteral("GIR"));
    QCOMPARE(lido.data_transferencia.ToDate(), QDate(2024, 11, 25));
    // A donor missing from the list keeps her id with empty texts.
    db->exec(QStringLiteral("DELETE FROM tb_doadoras"));
    lido = animal.Carregar(-1);
    QCOMPARE(lido.doadora.id, 5);
    QVERIFY(lido.doadora.nome_doadora.isEmpty() && lido.doadora.rgd.isEmpty());
    // An id with no row gives a record whose id_animal is 0.
    QCOMPARE(animal.Carregar(-99).id_animal, 0);
}

void TestAnimalTetf1::memoria()
{
    TAnimalTetf1 animal;
    // With no memo row for the lot, the defaults come back: tipo_busca_doadora 1 and lot 0.
    const TRecordMemoTetf vazia = animal.CarregarMemo(-1);
    QCOMPARE(vazia.tipo_busca_doadora, 1);
    QCOMPARE(vazia.id_lote, 0);
    TRecordMemoTetf m = MemoTetfPadrao;
    m.id_lote = -1;
    m.id_touro = -3;
    m.descongelador_embriao = 1;
    m.qualidade_embriao = QStringLiteral("G2");
    m.data_aspiracao = TDateTime::FromDate(QDate(2024, 11, 10));
    m.open_conferencia = 1;
    m.conferencia_tipo_base = 1;
    m.tipo_busca_doadora = 2;
    // Saving twice for the same lot updates the one row instead of adding a second.
    animal.GravarMemo(m);
    m.id_raca = 4;
    animal.GravarMemo(m);
    QCOMPARE(db->count(QStringLiteral("tb_memo_tetf1")), 1);
    // A date-only aspiration date is stored with a midnight time.
    QCOMPARE(db->scalar(QStringLiteral("SELECT data_aspiracao FROM tb_memo_tetf1")).toString(),
             QStringLiteral("2024-11-10 00:00:00"));
    const TRecordMemoTetf lida = animal.CarregarMemo(-1);
    QCOMPARE(lida.id_lote, -1);
    QCOMPARE(lida.id_raca, 4);
    QCOMPARE(lida.id_touro, -3);
    QCOMPARE(lida.qualidade_embriao, QStringLiteral("G2"));
    QCOMPARE(lida.data_aspiracao.ToDate(), QDate(2024, 11, 10));
    QCOMPARE(lida.open_conferencia, 1);
    QCOMPARE(lida.conferencia_tipo_base, 1);
    QCOMPARE(lida.tipo_busca_doadora, 2);
    // The thawer is chosen afresh at each opening.
    QCOMPARE(lida.descongelador_embriao, 0);
}

QTEST_MAIN(TestAnimalTetf1)
#include "tst_AnimalTetf1.moc"
