/*
 * Tests the inventory records (inventory, person, retiro and animal) against a fresh database that
 * BaseInventario builds for each test, with the clock pinned so entry dates and times are
 * predictable. Each test drives TInventario, TPessoaInventario, TRetiroInventario or
 * TAnimalInventario through Inserir, Alterar and Carregar, then reads the rows back with plain SQL
 * through b.db. A rejected record surfaces as an Exception whose message holds one "* ...\r" line
 * per problem, and falhaDe turns that into a comparable string. Duplicate checks read a scripted
 * answer from b.dialogs, and an aborting trigger shows that an animal and the farm memory are
 * saved as one unit.
 */
#include "core/DataModuleMain.h"
#include "inventory/AnimalInventario.h"
#include "inventory/Inventario.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"

#include "BaseInventario.h"

#include <QSqlQuery>
#include <QTest>
#include <functional>

namespace {
// Runs f and returns the message of an Exception it throws, or an empty string if f returns
// normally; other exception types propagate. An empty result therefore means the save went
// through, which the validation rows with an empty expectation rely on.
QString falhaDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

// Fills every field that the "animal vazio" row reports as missing (inventory, number, sex, age),
// plus retiro 2, responsável 1 and coletor 2, so the record passes validation. Those three ids
// reappear in the memory check "10|2|1|2|1". A chip left as a null QString is stored as NULL.
TRecordAnimalInventario animal(qint32 inventario, const QString &numero, const QString &chip = QString())
{
    TRecordAnimalInventario r = AnimalInventarioVazio;
    r.id_inventario = inventario;
    r.numero_animal = numero;
    r.numero_chip = chip;
    r.sexo = 1;
    r.idade_meses = QStringLiteral("25 - 36");
    r.id_retiro = 2;
    r.id_responsavel = 1;
    r.id_coletor = 2;
    return r;
}
} // namespace

class TestRegistrosInventario : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Inserting an animal takes data_lancamento and hora_lancamento from Clock, so every test sees
    // 2025-05-20 14:30:05 unless it moves the clock itself; cleanup releases it so no fixed time
    // leaks into the next test.
    void init() { Clock::setFixed(QDateTime(QDate(2025, 5, 20), QTime(14, 30, 5))); }
    void cleanup() { Clock::clearFixed(); }

    void validacao_data();
    void validacao();
    void inventarioMinimoGravaNulos();
    void inventarioCarregaEAltera();
    void pessoaSemPapelNaoApareceEmNenhumaLista();
    void textoComMarcadorGravadoInteiro();
    void animalSequenciaMemoriaEZeros();
    void animalAlterarMantemLancamento();
    void duplicados_data();
    void duplicados();
    void falhaNaMemoriaNaoDeixaAnimal_data();
    void falhaNaMemoriaNaoDeixaAnimal();
    void excluirInventarioLevaAnimais();
};

// Each row names the record to insert and the whole expected message, with items in check order
// and each ending in \r. ECC 2.75 is accepted and 2.6 rejected. Sex 3 gives the same message as a
// missing sex.
void TestRegistrosInventario::validacao_data()
{
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("inventario vazio") << "inventario"
                                      << "* É necessário informar a fazenda.\r* É necessário informar a estação de "
                                         "monta.\r* É necessário informar o nome do lote.\r";
    QTest::newRow("pessoa sem nome") << "pessoa" << "* É necessário informar o nome da pessoa.\r";
    QTest::newRow("retiro vazio") << "retiro"
                                  << "* É necessário informar o nome do retiro.\r* É necessário informar a fazenda "
                                     "do retiro.\r";
    QTest::newRow("animal vazio") << "animal"
                                  << "* É necessário informar o inventário de destino.\r* É necessário informar o "
                                     "número do animal.\r* É necessário informar o sexo do animal.\r* É necessário "
                                     "informar a idade do animal.\r";
    QTest::newRow("ecc 2.6") << "ecc 2.6" << "* O Ecc do animal é inválido.\r";
    QTest::newRow("ecc 2.75") << "ecc 2.75" << "";
    QTest::newRow("macho sem idade") << "sexo 3" << "* É necessário informar o sexo do animal.\r";
}

void TestRegistrosInventario::validacao()
{
    QFETCH(QString, registro);
    QFETCH(QString, esperado);
    BaseInventario b;
    // Sum of the three non-animal tables, taken so the test can show that a rejected insert adds
    // no row to any of them.
    const int antes = b.db.count(QStringLiteral("tb_inventarios")) + b.db.count(QStringLiteral("tb_inventarios_pessoas"))
                      + b.db.count(QStringLiteral("tb_inventarios_retiros"));
    QString erro;
    if (registro == QLatin1String("inventario"))
        erro = falhaDe([] { TInventario().Inserir(DadosInventarioVazio); });
    else if (registro == QLatin1String("pessoa"))
        erro = falhaDe([] { TPessoaInventario().Inserir(PessoaInventarioVazia); });
    else if (registro == QLatin1String("retiro"))
        erro = falhaDe([] { TRetiroInventario().Inserir(RetiroInventarioVazio); });
    else if (registro == QLatin1String("animal"))
        erro = falhaDe([] { TAnimalInventario().Inserir(AnimalInventarioVazio); });
    else {
        // Starts from a valid animal so that only the single field changed below can fail.
        TRecordAnimalInventario r = animal(1, QStringLiteral("10"));
        if (registro.startsWith(QLatin1String("ecc")))
            r.ecc = registro.mid(4).toDouble();
        else
            r.sexo = 3;
        erro = falhaDe([&] { TAnimalInventario().Inserir(r); });
    }
    QCOMPARE(erro, esperado);
    const int depois = b.db.count(QStringLiteral("tb_inventarios")) + b.db.count(QStringLiteral("tb_inventarios_pessoas"))
                       + b.db.count(QStringLiteral("tb_inventarios_retiros"));
    QCOMPARE(depois, antes);
    // The base starts with no animals, so exactly one row exists only when validation passed, i.e.
    // only for the "ecc 2.75" row.
    QCOMPARE(b.db.count(QStringLiteral("tb_inventarios_animais")), esperado.isEmpty() ? 1 : 0);
}

void TestRegistrosInventario::inventarioMinimoGravaNulos()
{
    BaseInventario b;
    TRecordDadosInventario r = DadosInventarioVazio;
    r.id_fazenda = 10;
    r.id_estacao_monta = 1;
    r.nome_inventario = QStringLiteral("NOVO");
    TInventario().Inserir(r);
    // COALESCE turns each NULL into 'n', so nine NULL optional columns give "nnnnnnnnn"; a column
    // saved as 0 or an empty string would show its value instead and break the match.
    QCOMPARE(b.db.scalar(QStringLiteral(
                             "SELECT COALESCE(data_inicio, 'n') || COALESCE(data_fim, 'n') || COALESCE(qtd_estimada, 'n') "
                             "|| COALESCE(id_responsavel, 'n') || COALESCE(id_coletor, 'n') || "
                             "COALESCE(id_capataz_geral, 'n') || COALESCE(id_capataz_retiro, 'n') || "
                             "COALESCE(id_gerente_fazenda, 'n') || COALESCE(id_coordenador_pecuaria, 'n') "
                             "FROM tb_inventarios WHERE nome_inventario = 'NOVO'"))
                 .toString(),
             QStringLiteral("nnnnnnnnn"));
}

void TestRegistrosInventario::inventarioCarregaEAltera()
{
    BaseInventario b;
    TInventario inv;
    // Inventory 1 comes from the base with responsável 1 and coletor 2.
    TRecordDadosInventario r = inv.Carregar(1);
    QCOMPARE(r.nome_inventario, QStringLiteral("CONTAGEM MAIO"));
    QCOMPARE(r.id_responsavel, 1);
    r.data_inicio = TDateTime::EncodeDate(2025, 5, 1);
    r.qtd_estimada = 300;
    r.id_gerente_fazenda = 3;
    inv.Alterar(r);
    const TRecordDadosInventario lido = inv.Carregar(1);
    QCOMPARE(lido.data_inicio.ToDate(), QDate(2025, 5, 1));
    QCOMPARE(lido.qtd_estimada, 300);
    QCOMPARE(lido.id_gerente_fazenda, 3);
    // The coletor is not edited, so this shows that Alterar writes back the loaded value instead
    // of clearing it.
    QCOMPARE(lido.id_coletor, 2);
    // Dates are stored as ISO text, which is why the raw column reads "2025-05-01".
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT data_inicio FROM tb_inventarios WHERE id = 1")).toString(),
             QStringLiteral("2025-05-01"));
}

void TestRegistrosInventario::pessoaSemPapelNaoApareceEmNenhumaLista()
{
    BaseInventario b;
    TRecordPessoaInventario p = PessoaInventarioVazia;
    p.nome_pessoa = QStringLiteral("SEM PAPEL");
    TPessoaInventario().Inserir(p);
    const qint32 id = b.db.scalar(QStringLiteral("SELECT id FROM tb_inventarios_pessoas WHERE nome_pessoa = 'SEM PAPEL'")).toInt();
    // COALESCE returns the first non-null flag, so 'nulos' comes back only when all six role flags
    // are NULL, not 0.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT COALESCE(es_responsavel, es_coletor, es_capataz_geral, "
                                        "es_capataz_retiro, es_coordenador, es_gerente, 'nulos') FROM "
                                        "tb_inventarios_pessoas WHERE id = %1").arg(id)).toString(),
             QStringLiteral("nulos"));
    // Every dataset of the inventory module whose name mentions a role is opened and searched. A
    // person with no role must be missing from each one. Each list is opened and closed with this
    // test as owner.
    for (SqlDataSet *lista : b.inventario.DataSets()) {
        if (!lista->objectName().contains(QLatin1String("Responsavel")) && !lista->objectName().contains(QLatin1String("Coletor"))
            && !lista->objectName().contains(QLatin1String("Capataz")) && !lista->objectName().contains(QLatin1String("Coordenador"))
            && !lista->objectName().contains(QLatin1String("Gerente")))
            continue;
        lista->Open(this);
        QVERIFY2(!lista->Locate(QStringLiteral("id"), id), qPrintable(lista->objectName()));
        lista->Close(this);
    }
    const TRecordPessoaInventario lida = TPessoaInventario().Carregar(id);
    // Carregar reads the NULL flags as 0.
    QCOMPARE(lida.es_responsavel + lida.es_coletor + lida.es_gerente, 0);
    p = lida;
    p.es_gerente = 1;
    TPessoaInventario().Alterar(p);
    // A flag set after loading is written by Alterar.
    QCOMPARE(b.db.count(QStringLiteral("tb_inventarios_pessoas"), QStringLiteral("es_gerente = 1 AND id = %1").arg(id)), 1);
}

void TestRegistrosInventario::textoComMarcadorGravadoInteiro()
{
    BaseInventario b;
    TRecordRetiroInventario r = RetiroInventarioVazio;
    r.id_fazenda = 10;
    // The name mixes %1, %2 and an apostrophe. Comparing it with the saved value shows it is
    // stored verbatim, without placeholder substitution or broken quoting.
    r.nome_retiro = QStringLiteral("50%2 D'ÁGUA %1");
    TRetiroInventario().Inserir(r);
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT nome_retiro FROM tb_inventarios_retiros ORDER BY id DESC LIMIT 1")).toString(),
             r.nome_retiro);
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT id_fazenda FROM tb_inventarios_retiros ORDER BY id DESC LIMIT 1")).toInt(), 10);
}

void TestRegistrosInventario::animalSequenciaMemoriaEZeros()
{
    BaseInventario b;
    TAnimalInventario a;
    for (int n = 1; n <= 5; ++n)
        a.Inserir(animal(1, QString::number(n)));
    b.db.exec(QStringLiteral("DELETE FROM tb_inventarios_animais WHERE numero_animal = '3'"));
    // Five animals were added and number 3 deleted, yet the next sequence is 6, not 5. This is
    // consistent with the highest sequence plus one rather than a row count. Inventory 2 has no
    // animals, so it starts at 1.
    QCOMPARE(a.ProximaSequencia(1), 6);
    QCOMPARE(a.ProximaSequencia(2), 1);
    a.Inserir(animal(1, QStringLiteral("6")));
    // Unset ECC and weight are saved as 0.0, not NULL, while birth date, parturition category and
    // chip stay NULL. The calf flag is 0, and date and time come from the pinned clock.
    QCOMPARE(b.db.scalar(QStringLiteral(
                             "SELECT sequencia || '|' || ecc || '|' || peso_animal_kg || '|' || "
                             "COALESCE(data_nascimento, 'n') || '|' || COALESCE(id_categoria_partos, 'n') || '|' || "
                             "presenca_bezerro || '|' || data_lancamento || '|' || hora_lancamento || '|' || "
                             "COALESCE(numero_chip, 'n') FROM tb_inventarios_animais WHERE numero_animal = '6'"))
                 .toString(),
             QStringLiteral("6|0.0|0.0|n|n|0|2025-05-20|14:30:05|n"));
    // After the inserts, the memory row holds farm 10, retiro 2, inventory 1, coletor 2 and
    // responsável 1.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT id_fazenda || '|' || id_retiro || '|' || id_inventario || '|' || "
                                        "id_coletor || '|' || id_responsavel FROM tb_memo_inventarios"))
                 .toString(),
             QStringLiteral("10|2|1|2|1"));
    // Six inserted minus the one deleted gives 5 in the view.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT qtd_animais FROM view_lista_inventarios WHERE id = 1")).toInt(), 5);
}

void TestRegistrosInventario::animalAlterarMantemLancamento()
{
    BaseInventario b;
    TAnimalInventario a;
    a.Inserir(animal(1, QStringLiteral("7")));
    const qint32 id = b.db.scalar(QStringLiteral("SELECT id FROM tb_inventarios_animais")).toInt();
    // The clock moves to 1 June before the edit. The expected data_lancamento stays 2025-05-20 and
    // sequencia stays 1, so Alterar keeps both from the original entry.
    Clock::setFixed(QDateTime(QDate(2025, 6, 1), QTime(8, 0, 0)));
    TRecordAnimalInventario r = a.Carregar(id);
    QCOMPARE(r.idade_meses, QStringLiteral("25 - 36"));
    r.sexo = 2;
    r.ecc = 3.5;
    r.obs = QStringLiteral("MANCO");
    r.id_retiro = 1;
    a.Alterar(r);
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT sexo || '|' || ecc || '|' || obs || '|' || sequencia || '|' || "
                                        "data_lancamento FROM tb_inventarios_animais WHERE id = %1").arg(id))
                 .toString(),
             QStringLiteral("2|3.5|MANCO|1|2025-05-20"));
    // Alterar also updates the memory, here to retiro 1.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT id_retiro FROM tb_memo_inventarios WHERE id_fazenda = 10")).toInt(), 1);
}

// Columns: the case, the scripted answer, whether a question must be shown, and whether the check
// must stop the save. Answering Yes lets the save go on and No stops it. A number in another
// inventory, the animal itself and an empty chip ask nothing.
void TestRegistrosInventario::duplicados_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<bool>("para");
    QTest::newRow("numero em outro inventario") << "outro" << int(Dialogs::No) << false << false;
    QTest::newRow("numero no mesmo, nao") << "numero" << int(Dialogs::No) << true << true;
    QTest::newRow("numero no mesmo, sim") << "numero" << int(Dialogs::Yes) << true << false;
    QTest::newRow("o proprio animal") << "proprio" << int(Dialogs::No) << false << false;
    QTest::newRow("chip no mesmo, nao") << "chip" << int(Dialogs::No) << true << true;
    QTest::newRow("chip vazio") << "chip vazio" << int(Dialogs::No) << false << false;
}

void TestRegistrosInventario::duplicados()
{
    QFETCH(QString, caso);
    QFETCH(int, resposta);
    QFETCH(bool, pergunta);
    QFETCH(bool, para);
    BaseInventario b;
    TAnimalInventario a;
    // Animal 10 carries CHIP1 and 11 has no chip. The default candidate below repeats number 10 in
    // inventory 1.
    a.Inserir(animal(1, QStringLiteral("10"), QStringLiteral("CHIP1")));
    a.Inserir(animal(1, QStringLiteral("11")));
    TRecordAnimalInventario r = animal(1, QStringLiteral("10"));
    if (caso == QLatin1String("outro"))
        r.id_inventario = 2;
    else if (caso == QLatin1String("proprio"))
        r = a.Carregar(b.db.scalar(QStringLiteral("SELECT id FROM tb_inventarios_animais WHERE numero_animal = '10'")).toInt());
    else if (caso.startsWith(QLatin1String("chip"))) {
        // Chip cases use the new number 12, so only the chip can collide.
        r.numero_animal = QStringLiteral("12");
        r.numero_chip = caso == QLatin1String("chip") ? QStringLiteral("CHIP1") : QString();
    }
    // The answer is queued before the check. b.dialogs records every message shown, which the
    // assertions below read.
    b.dialogs.answer(Dialogs::Button(resposta));
    // Each check returns true when the save must stop.
    const bool parou = caso.startsWith(QLatin1String("chip")) ? a.VerificarChipDuplicado(r) : a.VerificarNumeroDuplicado(r);
    QCOMPARE(parou, para);
    QCOMPARE(b.dialogs.shown.size(), pergunta ? 1 : 0);
    if (pergunta) {
        const Dialogs::Message &m = b.dialogs.last();
        // A duplicate warning starts with its title and two \r, has caption Aviso, defaults to No
        // and uses the warning icon.
        QVERIFY(m.text.startsWith(caso == QLatin1String("chip") ? QStringLiteral("Chip Duplicado\r\r")
                                                                 : QStringLiteral("Número Duplicado\r\r")));
        QCOMPARE(m.caption, QStringLiteral("Aviso"));
        QCOMPARE(m.defaultButton, Dialogs::No);
        QCOMPARE(m.icon, Dialogs::Icon::Warning);
    }
}

void TestRegistrosInventario::falhaNaMemoriaNaoDeixaAnimal_data()
{
    QTest::addColumn<bool>("alterar");
    QTest::newRow("inserir") << false;
    QTest::newRow("alterar") << true;
}

// The animal and the farm's memory are one unit: a memory that cannot be written
// leaves the animal as it was, and the next save works.
void TestRegistrosInventario::falhaNaMemoriaNaoDeixaAnimal()
{
    QFETCH(bool, alterar);
    BaseInventario b;
    TAnimalInventario a;
    a.Inserir(animal(1, QStringLiteral("1")));
    // Snapshot of every animal row, compared after the failed save.
    const QString antes = b.db.scalar(QStringLiteral(
        "SELECT group_concat(id || ':' || numero_animal || ':' || sequencia, ';') FROM tb_inventarios_animais")).toString();
    // The trigger is created on the raw connection and aborts any insert into tb_memo_inventarios,
    // so the memory write fails after the animal write.
    QVERIFY(QSqlQuery(b.db.db()).exec(QStringLiteral("CREATE TRIGGER tg_falha BEFORE INSERT ON tb_memo_inventarios "
                                                     "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;")));
    // The edit case renames the existing animal to 2, while the insert case adds a new animal 2;
    // either way a surviving write would show a row numbered 2.
    TRecordAnimalInventario r = alterar ? a.Carregar(b.db.scalar(QStringLiteral("SELECT id FROM tb_inventarios_animais")).toInt())
                                        : animal(1, QStringLiteral("2"));
    r.numero_animal = QStringLiteral("2");
    const QString erro = falhaDe([&] { alterar ? a.Alterar(r) : a.Inserir(r); });
    // The trigger's RAISE text reaches the Exception message.
    QVERIFY2(erro.contains(QLatin1String("falha simulada")), qPrintable(erro));
    // An unchanged snapshot and qtd_animais still at 1 show the animal write was rolled back.
    QCOMPARE(b.db.scalar(QStringLiteral(
                 "SELECT group_concat(id || ':' || numero_animal || ':' || sequencia, ';') FROM tb_inventarios_animais")).toString(),
             antes);
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT qtd_animais FROM tb_inventarios WHERE id = 1")).toInt(), 1);
    // The transaction must be closed; otherwise the retry below would run inside a dangling one.
    QCOMPARE(dmMain->TransactionDepth(), 0);
    b.db.exec(QStringLiteral("DROP TRIGGER tg_falha"));
    // With the trigger dropped, the same record saves and exactly one animal 2 exists.
    alterar ? a.Alterar(r) : a.Inserir(r);
    QCOMPARE(b.db.count(QStringLiteral("tb_inventarios_animais"), QStringLiteral("numero_animal = '2'")), 1);
}

void TestRegistrosInventario::excluirInventarioLevaAnimais()
{
    BaseInventario b;
    TAnimalInventario a;
    a.Inserir(animal(1, QStringLiteral("1")));
    a.Inserir(animal(2, QStringLiteral("1")));
    // Inventory 1 is deleted directly. Its animals disappear with it, while the animal of
    // inventory 2 stays.
    b.db.exec(QStringLiteral("DELETE FROM tb_inventarios WHERE id = 1"));
    QCOMPARE(b.db.count(QStringLiteral("tb_inventarios_animais"), QStringLiteral("id_inventario = 1")), 0);
    QCOMPARE(b.db.count(QStringLiteral("tb_inventarios_animais"), QStringLiteral("id_inventario = 2")), 1);
    TRecordDadosInventario novo = DadosInventarioVazio;
    novo.id_fazenda = 10;
    novo.id_estacao_monta = 1;
    novo.nome_inventario = QStringLiteral("NOVO");
    TInventario().Inserir(novo);
    // An id above 2 shows the freed id 1 is not reused for the new inventory.
    QVERIFY(b.db.scalar(QStringLiteral("SELECT id FROM tb_inventarios WHERE nome_inventario = 'NOVO'")).toInt() > 2);
}

// Generates main for this test class. The .moc include below is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(TestRegistrosInventario)
#include "tst_RegistrosInventario.moc"
