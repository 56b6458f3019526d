/*
 * Tests the bull register, the bull-batch register and the bull list window. Base seeds reference
 * data, two insemination centrals, six bulls (one local, -1, inactive and without a central) and
 * three batches. For each test it keeps a TdmCombos and a DialogScript alive, so the tests can
 * check which lookup tables are open and which messages were shown. The tests drive the windows by
 * setting fields and calling their click handlers, and a ModalScript answers the modal windows the
 * list opens. Results are then read back with SQL. The cases cover validation messages, local-only
 * changes, names and searches taken as literal text, and lookups closing with their windows.
 */
#include "breeding_stock/ListaTouros.h"
#include "breeding_stock/PartidaTouro.h"
#include "breeding_stock/PartidasTouroCadastro.h"
#include "breeding_stock/Touro.h"
#include "breeding_stock/TourosCadastro.h"
#include "core/DataModuleCombos.h"
#include "platform/DbEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

namespace {
// Bulls from the service (positive ids) and one made here, with names that hold
// the characters a LIKE pattern would take for wildcards.
struct Base
{
    // Members are built in declaration order, so the database exists before combos and dialogs are
    // built and is destroyed after them.
    FreshDatabase db;
    TdmCombos combos;
    DialogScript dialogs;

    Base()
    {
        DemoData::Referencias(db.db());
        // TOURO_A and TOUROXA differ only where "_" would match any character. Two names hold "%",
        // and the doubled quote stores D'ARTAGNAN. Bulls 14 and -1 are inactive, and -1 has no
        // central.
        db.exec(QStringLiteral(
            "INSERT INTO tb_centrais_inseminacao(id, nome_central) VALUES(1, 'CENTRAL ALTA'), (2, 'GENÉTICA 100%');"
            "INSERT INTO tb_touros(id, nome_touro, id_raca, id_central, ativo) VALUES"
            " (10, 'NELORE REAL', 1, 1, 1), (11, 'ANGUS 100% PURO', 2, 2, 1), (12, 'TOURO_A', 1, 1, 1),"
            " (13, 'TOUROXA', 1, 1, 1), (14, 'D''ARTAGNAN', 1, 1, 0), (-1, 'LOCAL UM', 1, NULL, 0);"
            "INSERT INTO tb_partidas_touro(id, id_touro, partida) VALUES(100, 10, 'P100'), (101, 11, 'P200'),"
            " (-1, -1, 'L1');"));
    }

    // Joins one bull's fields with '|' and writes "null" for a missing central or owner. Bull -1
    // as seeded gives "LOCAL UM|1|null|null|0".
    QString touro(qint32 id) const
    {
        return db.scalar(QStringLiteral("SELECT nome_touro || '|' || id_raca || '|' || COALESCE(id_central, 'null') || "
                                        "'|' || COALESCE(proprietario, 'null') || '|' || ativo FROM tb_touros "
                                        "WHERE id = %1")
                             .arg(id))
            .toString();
    }
};

// Collects ids in the dataset's row order, so the comparisons check the sort order as well.
QList<qint32> ids(SqlDataSet *lista)
{
    QList<qint32> r;
    for (int i = 0; i < lista->RecordCount(); ++i)
        r << lista->FieldAt(i, QStringLiteral("id")).AsInteger();
    return r;
}
} // namespace

class TestTouros : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cadastroNovoAbreAsListasQueMostra();
    void cadastroAlteraTouroLocal();
    void cadastroMantemTextoLongoQueNaoFoiDigitado();
    void regrasDoTouro_data();
    void regrasDoTouro();
    void nomeComMarcadoresEntraComoTexto_data();
    void nomeComMarcadoresEntraComoTexto();
    void regrasDaPartida_data();
    void regrasDaPartida();
    void partidaSemVirgulasPeloCadastro();
    void partidaAlteradaMantemOTouro();
    void buscaTomaOTextoAoPeDaLetra_data();
    void buscaTomaOTextoAoPeDaLetra();
    void listaAbertaComTextoDoAnimal();
    void listaSemBuscaNaoMostraNemAltera();
    void listaAlteraSoTourosEPartidasLocais();
    void listaRiscaInativosEPartidasSeguemOTouro();
};

void TestTouros::cadastroNovoAbreAsListasQueMostra()
{
    Base b;
    // Nobody opened the lookups: the register must open what it shows.
    {
        TfrmTourosCadastro frm;
        frm.Modo = 0;
        frm.show();
        // Both lookups are already filled on show, though no other window opened them.
        QCOMPARE(frm.cbRacas->count(), 2);
        QCOMPARE(frm.cbCentraisInseminacao->count(), 2);
        // Typed in lower case; it is stored upper-cased, as the check below shows.
        QTest::keyClicks(frm.edNomeTouro, QStringLiteral("bravo"));
        frm.cbRacas->SetKeyValue(qint64(2));
        frm.cbCentraisInseminacao->SetKeyValue(qint64(1));
        QTest::keyClicks(frm.edProprietario, QStringLiteral("joao"));
        frm.btnGravarClick();
        QCOMPARE(b.dialogs.texts(), QStringList());
        QCOMPARE(frm.ModalResult(), int(mrOk));
        // The new local bull gets -2 because -1 is already stored.
        QCOMPARE(frm.Registro.id, -2);
    }
    // Name and owner are upper-cased, the central is kept, and the bull is saved as active.
    QCOMPARE(b.touro(-2), QStringLiteral("BRAVO|2|1|JOAO|1"));
    // Closed again with the window: a list it opened does not stay open for nobody.
    QVERIFY(!b.combos.tbComboRacas->Active());
    QVERIFY(!b.combos.tbComboCentraisInseminacao->Active());
}

void TestTouros::cadastroAlteraTouroLocal()
{
    Base b;
    // A window that already shows the breeds keeps them after the register closes.
    QObject outraJanela;
    // Opening the breeds with another owner keeps that table open past the register's own close.
    b.combos.tbComboRacas->Open(&outraJanela);
    {
        TfrmTourosCadastro frm;
        frm.Modo = 1;
        frm.IdTouro = -1;
        frm.show();
        QCOMPARE(frm.edNomeTouro->text(), QStringLiteral("LOCAL UM"));
        QCOMPARE(frm.cbRacas->KeyValueInt(), 1);
        // Bull -1 has a NULL central, and the combo reports that as key "0".
        QCOMPARE(frm.cbCentraisInseminacao->KeyValue(), QStringLiteral("0"));
        frm.edNomeTouro->setText(QStringLiteral("LOCAL UM ALTERADO"));
        frm.btnGravarClick();
        QCOMPARE(frm.ModalResult(), int(mrOk));
    }
    // Saving here always makes the bull active again.
    QCOMPARE(b.touro(-1), QStringLiteral("LOCAL UM ALTERADO|1|null|null|1"));
    QVERIFY(b.combos.tbComboRacas->Active());
    // Still open, with both breeds still loaded.
    QCOMPARE(b.combos.tbComboRacas->RecordCount(), 2);
    // Released with the same owner that opened it.
    b.combos.tbComboRacas->Close(&outraJanela);
}

// Texts longer than the boxes: the boxes show their start; a save with another
// change keeps the untouched ones whole and takes what was typed.
void TestTouros::cadastroMantemTextoLongoQueNaoFoiDigitado()
{
    Base b;
    const QString nome = QStringLiteral("TOURO DE NOME MUITO LONGO VINDO DE UMA VERSÃO ANTERIOR DO SISTEMA FIM");
    const QString criador = QStringLiteral("CRIADOR ") + QString(60, QLatin1Char('C')) + QStringLiteral(" FIM");
    QSqlQuery q(b.db.db());
    q.prepare(QStringLiteral("UPDATE tb_touros SET nome_touro = ?, proprietario = ?, criador = ? WHERE id = -1"));
    q.addBindValue(nome);
    q.addBindValue(criador);
    // Owner and breeder both get the same long text; only the owner is retyped below.
    q.addBindValue(criador);
    QVERIFY(q.exec());
    TfrmTourosCadastro frm;
    frm.Modo = 1;
    frm.IdTouro = -1;
    frm.show();
    // The box shows only the first MaxNome characters of the stored name.
    QCOMPARE(frm.edNomeTouro->text(), nome.left(TRecordTouro::MaxNome));
    frm.cbRacas->SetKeyValue(qint64(2));
    frm.edProprietario->clear();
    // The trailing space is trimmed and the text upper-cased, which gives "NOVO DONO".
    QTest::keyClicks(frm.edProprietario, QStringLiteral("novo dono "));
    frm.btnGravarClick();
    QCOMPARE(frm.ModalResult(), int(mrOk));
    // Name and breeder come back whole, even though the boxes held only their start.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT nome_touro || '|' || id_raca || '|' || proprietario || '|' || criador "
                                        "FROM tb_touros WHERE id = -1"))
                 .toString(),
             nome + QStringLiteral("|2|NOVO DONO|") + criador);
}

void TestTouros::regrasDoTouro_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("raca");
    QTest::addColumn<QString>("mensagem");
    // The message is a header for the mode (inserção or alteração), a blank line, then one "* "
    // line for each broken rule, each ending in \r.
    QTest::newRow("sem nome e sem raca") << 0 << QString() << 0
                                         << QStringLiteral("Erro na inserção dos dados.\r\r"
                                                           "* É necessário informar o nome do touro.\r"
                                                           "* É necessário informar a raça.\r");
    QTest::newRow("nome so de espacos") << 0 << QStringLiteral("   ") << 1
                                        << QStringLiteral("Erro na inserção dos dados.\r\r"
                                                          "* É necessário informar o nome do touro.\r");
    // The duplicate check ignores case: "nelore real" matches bull 10.
    QTest::newRow("nome de outro touro") << 0 << QStringLiteral("nelore real") << 1
                                         << QStringLiteral("Erro na inserção dos dados.\r\r"
                                                           "* Já existe um touro com este nome.\r");
    QTest::newRow("alteracao para o nome de outro")
        << 1 << QStringLiteral("TOURO_A") << 0
        << QStringLiteral("Erro na alteração dos dados.\r\r"
                          "* Já existe um touro com este nome.\r"
                          "* É necessário informar a raça.\r");
}

void TestTouros::regrasDoTouro()
{
    QFETCH(int, modo);
    QFETCH(QString, nome);
    QFETCH(int, raca);
    QFETCH(QString, mensagem);
    Base b;
    const int touros = b.db.count(QStringLiteral("tb_touros"));
    TfrmTourosCadastro frm;
    frm.Modo = modo;
    // An insert uses id 0; an alteration edits local bull -1.
    frm.IdTouro = modo == 1 ? -1 : 0;
    frm.show();
    frm.edNomeTouro->setText(nome);
    frm.cbRacas->SetKeyValue(qint64(raca));

    frm.btnGravarClick();

    QCOMPARE(b.dialogs.texts(), QStringList({mensagem}));
    QCOMPARE(b.dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(b.dialogs.last().icon, Dialogs::Icon::Error);
    QVERIFY(frm.isVisible());
    // The box upper-cases what was set, even when the save is refused.
    QCOMPARE(frm.edNomeTouro->text(), nome.toUpper());
    QCOMPARE(b.db.count(QStringLiteral("tb_touros")), touros);
    // After a refused alteration, bull -1 keeps every seeded value.
    QCOMPARE(b.touro(-1), QStringLiteral("LOCAL UM|1|null|null|0"));
}

// A name is a value of the statement, whatever it holds: "%1" saves, "%2" is
// compared with itself, not with another value.
void TestTouros::nomeComMarcadoresEntraComoTexto_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("%1") << QStringLiteral("%1");
    QTest::newRow("%2") << QStringLiteral("%2");
    QTest::newRow("50%") << QStringLiteral("50%");
}

void TestTouros::nomeComMarcadoresEntraComoTexto()
{
    QFETCH(QString, nome);
    Base b;
    TRecordTouro r = TouroVazio;
    r.nome_touro = nome;
    r.id_raca = 1;
    r.ativo = 1;
    TTouro().Inserir(r);
    // Inserir writes the new id back into r: -2, the next id below the stored -1.
    QCOMPARE(r.id, -2);
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT nome_touro FROM tb_touros WHERE id = -2")).toString(), nome);
    // Saved again under its own name; a second bull of that name is refused.
    r.id_raca = 2;
    // Saving under its own name passes the duplicate check; only another bull with that name is
    // refused.
    TTouro().Alterar(r);
    QCOMPARE(b.touro(-2), nome + QStringLiteral("|2|null|null|1"));
    TRecordTouro outro = r;
    outro.id = 0;
    QString erro;
    try {
        TTouro().Inserir(outro);
    } catch (const Exception &e) {
        erro = e.Message();
    }
    QCOMPARE(erro, QStringLiteral("* Já existe um touro com este nome.\r"));
    // The refused insert leaves exactly one row with the name.
    QCOMPARE(b.db.count(QStringLiteral("tb_touros"), QStringLiteral("nome_touro = '%1'").arg(nome)), 1);
}

void TestTouros::regrasDaPartida_data()
{
    // A negative id makes the test alter that batch; otherwise it inserts one.
    QTest::addColumn<qint32>("id");
    QTest::addColumn<qint32>("idTouro");
    QTest::addColumn<QString>("partida");
    QTest::addColumn<QString>("mensagem"); // empty: stored
    QTest::addColumn<QString>("gravada");
    QTest::newRow("vazia e sem touro") << 0 << 0 << QString()
                                       << QStringLiteral("* É necessário informar a partida.\r"
                                                         "* É necessário informar o touro.\r")
                                       << QString();
    // Stored through the sanitiser, it would have been an empty code.
    QTest::newRow("so caracteres removidos") << 0 << 10 << QStringLiteral("%'")
                                             << QStringLiteral("* É necessário informar a partida.\r") << QString();
    // The duplicate check ignores case and runs per bull: "p100" clashes with P100 on bull 10.
    QTest::newRow("repetida no mesmo touro") << 0 << 10 << QStringLiteral("p100")
                                             << QStringLiteral("* Já existe esta partida para o touro.\r")
                                             << QString();
    // Cleaning drops the "%", so "P100%" becomes P100 and clashes.
    QTest::newRow("repetida depois de limpa") << 0 << 10 << QStringLiteral("P100%")
                                              << QStringLiteral("* Já existe esta partida para o touro.\r")
                                              << QString();
    // The same code under bull 11 is allowed.
    QTest::newRow("mesmo codigo em outro touro") << 0 << 11 << QStringLiteral("P100") << QString()
                                                 << QStringLiteral("P100");
    // "X%7" loses its "%" and is stored as "X7".
    QTest::newRow("especiais removidos") << 0 << 10 << QStringLiteral("X%7") << QString() << QStringLiteral("X7");
    QTest::newRow("alteracao mantendo o proprio codigo") << -1 << -1 << QStringLiteral("L1") << QString()
                                                         << QStringLiteral("L1");
}

void TestTouros::regrasDaPartida()
{
    QFETCH(qint32, id);
    QFETCH(qint32, idTouro);
    QFETCH(QString, partida);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravada);
    Base b;
    const int partidas = b.db.count(QStringLiteral("tb_partidas_touro"));
    TRecordPartidaTouro r = PartidaTouroVazia;
    r.id = id;
    r.id_touro = idTouro;
    r.partida = partida;
    TPartidaTouro classe;
    QString erro;
    try {
        if (id < 0)
            classe.Alterar(r);
        else
            classe.Inserir(r);
    } catch (const Exception &e) {
        erro = e.Message();
    }
    QCOMPARE(erro, mensagem);
    if (mensagem.isEmpty()) {
        // r.id holds the id Inserir assigned, or the altered id.
        QCOMPARE(b.db.scalar(QStringLiteral("SELECT partida FROM tb_partidas_touro WHERE id = %1").arg(r.id)).toString(),
                 gravada);
    } else {
        QCOMPARE(b.db.count(QStringLiteral("tb_partidas_touro")), partidas);
    }
}

void TestTouros::partidaSemVirgulasPeloCadastro()
{
    Base b;
    TfrmPartidasTouroCadastro frm;
    frm.Modo = 0;
    frm.DefinirTouro(TFields({QStringLiteral("id"), QStringLiteral("nome_touro")},
                             {QVariant(10), QVariant(QStringLiteral("NELORE REAL"))}));
    frm.show();
    QCOMPARE(frm.edIdTouro->text(), QStringLiteral("10"));
    QCOMPARE(frm.edNomeTouro->text(), QStringLiteral("NELORE REAL"));
    // "a,b 1" is stored as "AB 1": the comma is dropped, the space kept, and the letters
    // upper-cased.
    QTest::keyClicks(frm.edPartida, QStringLiteral("a,b 1"));
    frm.btnGravarClick();
    QCOMPARE(b.dialogs.texts(), QStringList());
    QCOMPARE(frm.ModalResult(), int(mrOk));
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT id_touro || '|' || partida FROM tb_partidas_touro WHERE id = -2"))
                 .toString(),
             QStringLiteral("10|AB 1"));
}

void TestTouros::partidaAlteradaMantemOTouro()
{
    Base b;
    TfrmPartidasTouroCadastro frm;
    frm.Modo = 1;
    frm.IdPartida = -1;
    // Whatever bull row the caller hands over, a batch keeps its own bull.
    frm.DefinirTouro(TFields({QStringLiteral("id"), QStringLiteral("nome_touro")},
                             {QVariant(-1), QVariant(QStringLiteral("LOCAL UM"))}));
    frm.show();
    QCOMPARE(frm.edPartida->text(), QStringLiteral("L1"));
    frm.edPartida->setText(QStringLiteral("L2"));
    frm.btnGravarClick();
    QCOMPARE(frm.ModalResult(), int(mrOk));
    // The batch stays on bull -1 with its new code.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT id_touro || '|' || partida FROM tb_partidas_touro WHERE id = -1"))
                 .toString(),
             QStringLiteral("-1|L2"));
}

void TestTouros::buscaTomaOTextoAoPeDaLetra_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("opcao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<qint32>>("esperados");
    // "TOUROXA" sorts before "TOURO_A".
    QTest::newRow("contendo") << 0 << 1 << QStringLiteral("our") << QList<qint32>{13, 12};
    QTest::newRow("iniciando") << 0 << 0 << QStringLiteral("ang") << QList<qint32>{11};
    // "_" is matched literally: "o_a" finds TOURO_A but not TOUROXA.
    QTest::newRow("sublinhado literal") << 0 << 1 << QStringLiteral("o_a") << QList<qint32>{12};
    // Taken as a wildcard, "%" would let "l%m" match LOCAL UM; taken literally it matches nothing.
    QTest::newRow("porcento literal") << 0 << 1 << QStringLiteral("l%m") << QList<qint32>{};
    QTest::newRow("porcento no nome") << 0 << 1 << QStringLiteral("100% p") << QList<qint32>{11};
    // The apostrophe is matched as text, finding D'ARTAGNAN, with no error dialog.
    QTest::newRow("apostrofo") << 0 << 1 << QStringLiteral("d'art") << QList<qint32>{14};
    // A lone backslash matches nothing and raises no message.
    QTest::newRow("barra invertida") << 0 << 1 << QStringLiteral("\\") << QList<qint32>{};
    // Type 1 searches the central's name: CENTRAL ALTA gives bulls 10, 12, 13 and 14 (inactive
    // included), sorted by bull name.
    QTest::newRow("central por nome e touro") << 1 << 0 << QStringLiteral("central")
                                              << QList<qint32>{14, 10, 13, 12};
    // "100%" matches the central GENÉTICA 100% literally, giving bull 11.
    QTest::newRow("central com porcento") << 1 << 1 << QStringLiteral("100%") << QList<qint32>{11};
}

void TestTouros::buscaTomaOTextoAoPeDaLetra()
{
    QFETCH(int, tipo);
    QFETCH(int, opcao);
    QFETCH(QString, texto);
    QFETCH(QList<qint32>, esperados);
    Base b;
    TfrmListaTouros frm;
    frm.show();
    frm.rgTipoBusca->setItemIndex(tipo);
    frm.rgOpcaoBusca->setItemIndex(opcao);
    frm.edBusca->setText(texto);
    frm.btnExecutarBuscaClick();
    QCOMPARE(b.dialogs.texts(), QStringList());
    QCOMPARE(ids(frm.tbListaTouros), esperados);
}

void TestTouros::listaAbertaComTextoDoAnimal()
{
    Base b;
    {
        TfrmListaTouros frm;
        // Text given before show runs a bull-name "containing" search once the window opens.
        frm.DefinirBusca(QStringLiteral("tour"));
        frm.show();
        QCOMPARE(frm.rgTipoBusca->ItemIndex(), 0);
        QCOMPARE(frm.rgOpcaoBusca->ItemIndex(), 1);
        // "tour" finds 13 and 12, and the batch list opens along with the bull list.
        QCOMPARE(ids(frm.tbListaTouros), (QList<qint32>{13, 12}));
        QVERIFY(frm.tbListaPartidasTouro->Active());
    }
    TfrmListaTouros vazio;
    vazio.DefinirBusca(QString());
    vazio.show();
    // Empty search text leaves the bull list closed.
    QVERIFY(!vazio.tbListaTouros->Active());
    // Spaces alone search nothing either: the grids keep what they show.
    vazio.edBusca->setText(QStringLiteral("   "));
    vazio.btnExecutarBuscaClick();
    QVERIFY(!vazio.tbListaTouros->Active());
}

void TestTouros::listaSemBuscaNaoMostraNemAltera()
{
    Base b;
    ModalScript modals;
    TfrmListaTouros frm;
    frm.show();
    // With no bull listed, the alter and batch buttons open no window and show no message.
    frm.btnAlterarTouroClick();
    frm.btnNovaPartidaClick();
    frm.btnAlterarPartidaClick();
    QCOMPARE(modals.shown, QStringList());
    QCOMPARE(b.dialogs.texts(), QStringList());
    // "Novo" always works and the grids stay closed after it.
    modals.on<TfrmTourosCadastro>([](TfrmTourosCadastro *f) {
        f->edNomeTouro->setText(QStringLiteral("NOVO"));
        f->cbRacas->SetKeyValue(qint64(1));
        f->btnGravarClick();
        return f->ModalResult();
    });
    frm.btnNovoTouroClick();
    QCOMPARE(modals.shown, QStringList({QStringLiteral("TfrmTourosCadastro")}));
    // The new bull is saved as local -2.
    QCOMPARE(b.db.count(QStringLiteral("tb_touros"), QStringLiteral("id = -2")), 1);
    QVERIFY(!frm.tbListaTouros->Active());
}

void TestTouros::listaAlteraSoTourosEPartidasLocais()
{
    Base b;
    ModalScript modals;
    TfrmListaTouros frm;
    frm.show();
    // Removing the filter lists every bull.
    frm.btnRemoverFiltroClick();
    QVERIFY(frm.tbListaTouros->Locate(QStringLiteral("id"), 10));
    // Bull 10 comes from the service, so neither it nor its batch opens an editor.
    frm.btnAlterarTouroClick();
    frm.btnAlterarPartidaClick();
    QCOMPARE(modals.shown, QStringList());

    QVERIFY(frm.tbListaTouros->Locate(QStringLiteral("id"), -1));
    // The list position is kept across the refresh that follows the save.
    const int recNo = frm.tbListaTouros->RecNo();
    int idTouro = 0;
    modals.on<TfrmTourosCadastro>([&](TfrmTourosCadastro *f) {
        idTouro = f->IdTouro;
        f->edNomeTouro->setText(QStringLiteral("LOCAL RENOMEADO"));
        f->btnGravarClick();
        return f->ModalResult();
    });
    frm.btnAlterarTouroClick();
    QCOMPARE(idTouro, -1);
    QCOMPARE(frm.tbListaTouros->RecNo(), recNo);
    QCOMPARE(frm.tbListaTouros->FieldByName(QStringLiteral("nome_touro")).AsString(),
             QStringLiteral("LOCAL RENOMEADO"));

    int idPartida = 0;
    QString touroMostrado;
    modals.on<TfrmPartidasTouroCadastro>([&](TfrmPartidasTouroCadastro *f) {
        idPartida = f->IdPartida;
        touroMostrado = f->edNomeTouro->text();
        return int(mrCancel);
    });
    // Batch -1 belongs to bull -1. The register receives the renamed bull from the list row.
    frm.btnAlterarPartidaClick();
    QCOMPARE(idPartida, -1);
    QCOMPARE(touroMostrado, QStringLiteral("LOCAL RENOMEADO"));
    QCOMPARE(modals.unexpected, QStringList());
}

void TestTouros::listaRiscaInativosEPartidasSeguemOTouro()
{
    Base b;
    TfrmListaTouros frm;
    frm.show();
    frm.btnRemoverFiltroClick();
    for (int i = 0; i < frm.tbListaTouros->RecordCount(); ++i) {
        const qint32 id = frm.tbListaTouros->FieldAt(i, QStringLiteral("id")).AsInteger();
        // Exactly the inactive bulls, 14 and -1, are struck out.
        QCOMPARE(frm.GridTouros->IsRowStruckOut(i), id == 14 || id == -1);
    }
    QVERIFY(frm.tbListaTouros->Locate(QStringLiteral("id"), 11));
    // The batch list follows the selected bull.
    QCOMPARE(ids(frm.tbListaPartidasTouro), QList<qint32>{101});
    QVERIFY(frm.tbListaTouros->Locate(QStringLiteral("id"), 10));
    QCOMPARE(ids(frm.tbListaPartidasTouro), QList<qint32>{100});

    // A new batch for the selected bull shows at once.
    ModalScript modals;
    modals.on<TfrmPartidasTouroCadastro>([](TfrmPartidasTouroCadastro *f) {
        f->edPartida->setText(QStringLiteral("NOVA"));
        f->btnGravarClick();
        return f->ModalResult();
    });
    frm.btnNovaPartidaClick();
    // The new batch -2 joins bull 10's list without a manual refresh.
    QCOMPARE(ids(frm.tbListaPartidasTouro), (QList<qint32>{-2, 100}));

    frm.close();
    // Closing the window closes its list and the breeds lookup.
    QVERIFY(!frm.tbListaTouros->Active());
    QVERIFY(!b.combos.tbComboRacas->Active());
}

QTEST_MAIN(TestTouros)
#include "tst_touros.moc"
