/*
 * Tests the egg-collection screens and rules: the collection header form, the list of collections,
 * the donor rows with their totals, order and collection means, full rollback when a step fails,
 * and the donor-row form. Each test builds its own database through Base, which adds reference
 * data, three donors, two bulls and two collections. The helpers linha and inserir build and save
 * donor rows through TColetaOvuloAnimal and return the id it assigns. init fixes the clock at
 * 2025-01-10 07:45:12 so default dates and times are known, and cleanup releases it. Message boxes
 * and modal windows are scripted: answers are queued before a click and the texts shown are
 * checked after.
 */
#include "breeding_stock/ColetaOvulo.h"
#include "breeding_stock/ColetaOvuloAnimal.h"
#include "breeding_stock/ColetaOvulosAnimaisCadastro.h"
#include "breeding_stock/ColetaOvulosCadastro.h"
#include "breeding_stock/DoadorasCadastro.h"
#include "breeding_stock/ListaColetaOvulos.h"
#include "breeding_stock/ListaColetaOvulosAnimais.h"
#include "breeding_stock/TourosCadastro.h"
#include "core/DataModuleCombos.h"
#include "core/DataModuleMain.h"
#include "core/SelecionarExportacaoArquivo.h"
#include "platform/Clock.h"
#include "platform/DateEdit.h"
#include "platform/DbEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/DirectoryEdit.h"
#include "platform/Exceptions.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/EscolhaMostrada.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Collection -1 on farm 10 with two donors; collection -2 with one, to show that
// nothing reaches a neighbour. Donors and bulls include local (negative) ones.
struct Base
{
    // A new database for each test, so ids and counts start from the same seed every time.
    FreshDatabase db;
    // Holds the shared combo datasets; tests check that forms close the ones they opened.
    TdmCombos combos;
    // Records every message box shown and replies with the answers queued through answer(), in
    // order.
    DialogScript dialogs;

    Base()
    {
        DemoData::Referencias(db.db());
        // Donor 21's name holds an apostrophe and its RGD an underscore; the search tests use them
        // to show that typed text is matched literally. Donors -1 and 20 are on farm 10, donor 21
        // on farm 11.
        db.exec(QStringLiteral(
            "INSERT INTO tb_doadoras(id, id_fazenda, id_raca, nome_doadora, rgd, ativo) VALUES"
            " (20, 10, 1, 'MIMOSA', 'RGD 1', 1), (21, 11, 2, 'D''ÁGUA', 'RGD_2', 1), (-1, 10, 1, 'LOCAL', 'L1', 1);"
            "INSERT INTO tb_touros(id, nome_touro, id_raca, ativo) VALUES(10, 'NELORE REAL', 1, 1),"
            " (-1, 'LOCAL UM', 2, 1);"
            "INSERT INTO tb_coleta_ovulos(id, id_fazenda, data_coleta) VALUES(-1, 10, '2025-01-10'),"
            " (-2, 11, '2025-01-11');"));
    }

    // Reads one column of a collection, with NULL turned into -1 so a cleared mean can be told
    // from zero. coluna is pasted into the SQL text as it is, so it must be a column name of
    // tb_coleta_ovulos.
    double media(qint32 coleta, const char *coluna) const
    {
        return db.scalar(QStringLiteral("SELECT COALESCE(%1, -1) FROM tb_coleta_ovulos WHERE id = %2")
                             .arg(QLatin1String(coluna))
                             .arg(coleta))
            .toDouble();
    }
    // The collection's means and every row's order, as one text to compare before and after.
    QString estado() const
    {
        // NULLs show as 'n', and the donor rows are sorted by id before group_concat, so two calls
        // on the same data give the same text.
        return db.scalar(QStringLiteral(
                             "SELECT (SELECT group_concat(id || ':' || COALESCE(qtd_media_doadora, 'n') || ':' || "
                             "COALESCE(qtd_media_viaveis_doadora, 'n') || ':' || COALESCE(perc_viaveis, 'n'), ';') "
                             "FROM tb_coleta_ovulos) || '#' || (SELECT group_concat(id || ':' || id_coleta || ':' || "
                             "COALESCE(sequencia, 'n') || ':' || COALESCE(qtd_total, 'n') || ':' || hora_coleta, ';') "
                             "FROM (SELECT * FROM tb_coleta_ovulos_animais ORDER BY id))"))
            .toString();
    }
};

// Builds an unsaved donor row for donor 20, parto category 1 and diagnosis "SD". The expectations
// in these tests show how the counts are summed: with 3, 2, 1, 4 and 0, viable is 3+2+1 = 6 and
// total is 6+4+0 = 10, and in mediasEOrdem 3, 2, 1, 0 and 4 also give a total of 10.
TRecordColetaOvuloAnimal linha(qint32 coleta, QTime hora, int g1, int g2, int g3, int desnudos, int ciex)
{
    TRecordColetaOvuloAnimal r = ColetaOvuloAnimalVazia;
    r.id_coleta = coleta;
    r.id_doadora = 20;
    r.id_categoria_partos = 1;
    r.hora_coleta = TDateTime::FromTime(hora);
    r.g1 = g1;
    r.g2 = g2;
    r.g3 = g3;
    r.qtd_desnudos = desnudos;
    r.qtd_ciex = ciex;
    r.dg_prenhez = QStringLiteral("SD");
    return r;
}

// Inserir is expected to write the new id into r, which is returned; a rule failure throws
// Exception out of this helper.
qint32 inserir(TRecordColetaOvuloAnimal r)
{
    TColetaOvuloAnimal c;
    c.Inserir(r);
    return r.id;
}

// Collects the id column in dataset order, so comparing against a list also checks the sort order.
QList<qint32> ids(SqlDataSet *lista)
{
    QList<qint32> r;
    for (int i = 0; i < lista->RecordCount(); ++i)
        r << lista->FieldAt(i, QStringLiteral("id")).AsInteger();
    return r;
}
} // namespace

class TestColetas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each test runs with the clock fixed; the donor-row form's default time of 07:45 comes from
    // it.
    void init() { Clock::setFixed(QDateTime(QDate(2025, 1, 10), QTime(7, 45, 12))); }
    void cleanup() { Clock::clearFixed(); }

    void cadastroDaColeta_data();
    void cadastroDaColeta();
    void cadastroAlteraColeta();
    void exclusaoLevaAsDoadoras();
    void detalhesAtualizamAsMedias();

    void totaisDaLinha();
    void mediasEOrdem();
    void regrasDaLinha_data();
    void regrasDaLinha();
    void falhaNoMeioDesfazTudo_data();
    void falhaNoMeioDesfazTudo();

    void janelaDaLinhaBuscaEGrava();
    void janelaDaLinhaAbreCadastros();
    void diagnosticoAVistaEGuardado_data();
    void diagnosticoAVistaEGuardado();
    void listaDasLinhasExcluiEAtualizaTotais();
};

// ---------------------------------------------------------------- collection header

void TestColetas::cadastroDaColeta_data()
{
    QTest::addColumn<bool>("fazenda");
    QTest::addColumn<bool>("data");
    QTest::addColumn<QString>("mensagem"); // empty: saved
    // Each row gives whether the farm and the date are filled and the exact message expected.
    QTest::newRow("completa") << true << true << QString();
    // The message is a heading, an empty line, and one "* ..." line per missing field, farm before
    // date, joined with "\r".
    QTest::newRow("sem nada") << false << false
                              << QStringLiteral("Erro na inserção dos dados.\r\r"
                                                "* É necessário informar a fazenda.\r"
                                                "* É necessário informar a data da coleta.\r");
    // The date is first set and then cleared, so a cleared date edit must count as no date.
    QTest::newRow("data apagada") << true << false
                                  << QStringLiteral("Erro na inserção dos dados.\r\r"
                                                    "* É necessário informar a data da coleta.\r");
}

void TestColetas::cadastroDaColeta()
{
    QFETCH(bool, fazenda);
    QFETCH(bool, data);
    QFETCH(QString, mensagem);
    Base b;
    // Opened by itself: nobody holds the farm or people lists open.
    TfrmColetaOvulosCadastro frm;
    frm.Modo = 0;
    frm.show();
    // The form fills its own lists on show: three farms and one person come from the reference
    // data.
    QCOMPARE(frm.cbFazendas->count(), 3);
    QCOMPARE(frm.cbAspiradores->count(), 1);
    QCOMPARE(frm.cbPessoas->count(), 1);
    if (fazenda)
        frm.cbFazendas->SetKeyValue(qint64(12));
    frm.edDataColeta->SetDate(TDateTime::EncodeDate(2025, 2, 3));
    if (!data)
        frm.edDataColeta->clear();
    frm.cbAspiradores->SetKeyValue(qint64(1));
    frm.cbPessoas->SetKeyValue(qint64(1));
    // Typed in lower case; the saved value below shows it stored in upper case.
    QTest::keyClicks(frm.edFornecedorGenetica, QStringLiteral("genetica & cia"));
    frm.btnGravarClick();
    if (mensagem.isEmpty()) {
        QCOMPARE(b.dialogs.texts(), QStringList());
        QCOMPARE(frm.ModalResult(), int(mrOk));
        // The new collection gets -3, below the seeded -1 and -2. The selector, left unset, stays
        // NULL, and the donor mean stays NULL because the collection has no donor rows.
        QCOMPARE(b.db.scalar(QStringLiteral(
                                 "SELECT id_fazenda || '|' || data_coleta || '|' || id_aspirador || '|' || "
                                 "COALESCE(id_selecionador, 'null') || '|' || id_laboratorio || '|' || "
                                 "fornecedor_genetica || '|' || COALESCE(qtd_media_doadora, 'null') "
                                 "FROM tb_coleta_ovulos WHERE id = -3"))
                     .toString(),
                 QStringLiteral("12|2025-02-03|1|null|1|GENETICA & CIA|null"));
    } else {
        // On failure exactly one error box is shown, the form stays open and only the two seeded
        // collections remain.
        QCOMPARE(b.dialogs.texts(), QStringList({mensagem}));
        QVERIFY(frm.isVisible());
        QCOMPARE(b.db.count(QStringLiteral("tb_coleta_ovulos")), 2);
    }
    // Once the form closes, the combo datasets it opened are inactive again.
    frm.close();
    QVERIFY(!b.combos.tbComboFazendas->Active());
    QVERIFY(!b.combos.tbComboPessoas->Active());
}

void TestColetas::cadastroAlteraColeta()
{
    Base b;
    // One donor row gives collection -1 its means before the header is edited.
    inserir(linha(-1, QTime(9, 0), 3, 2, 1, 4, 0));
    const QString antes = b.estado();
    TfrmColetaOvulosCadastro frm;
    // Mode 1 loads the collection given by IdColeta into the form.
    frm.Modo = 1;
    frm.IdColeta = -1;
    frm.show();
    QCOMPARE(frm.cbFazendas->KeyValueInt(), 10);
    QCOMPARE(frm.edDataColeta->Date().ToDate(), QDate(2025, 1, 10));
    frm.edObservacao->setText(QStringLiteral("chuva"));
    frm.btnGravarClick();
    QCOMPARE(frm.ModalResult(), int(mrOk));
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT obs FROM tb_coleta_ovulos WHERE id = -1")).toString(),
             QStringLiteral("chuva"));
    // The means belong to the donor rows: a change of the header leaves them.
    QCOMPARE(b.estado(), antes);
}

// Deleting a collection removes its donor rows and leaves the other collection's rows.
void TestColetas::exclusaoLevaAsDoadoras()
{
    Base b;
    inserir(linha(-1, QTime(9, 0), 1, 0, 0, 0, 0));
    inserir(linha(-1, QTime(9, 5), 1, 0, 0, 0, 0));
    inserir(linha(-2, QTime(9, 0), 1, 0, 0, 0, 0));
    TfrmListaColetaOvulos frm;
    frm.show();
    // The list shows -2 before -1, and the cursor is moved to -1 before deleting.
    QCOMPARE(ids(frm.tbListaColetaOvulos), (QList<qint32>{-2, -1}));
    QVERIFY(frm.tbListaColetaOvulos->Locate(QStringLiteral("id"), -1));

    // Answering No deletes nothing: all three donor rows remain.
    b.dialogs.answer(Dialogs::No);
    frm.btnExcluirLoteTetfClick();
    QCOMPARE(b.db.count(QStringLiteral("tb_coleta_ovulos_animais")), 3);

    b.dialogs.answer(Dialogs::Yes);
    frm.btnExcluirLoteTetfClick();
    // Both clicks asked the same question, with No as the default button.
    QCOMPARE(b.dialogs.texts(), QStringList(2, QStringLiteral("Confirma excluir o registro selecionado?")));
    QCOMPARE(b.dialogs.last().defaultButton, Dialogs::No);
    // No message box appeared beyond the ones that had queued answers.
    QCOMPARE(b.dialogs.unexpected, 0);
    QCOMPARE(ids(frm.tbListaColetaOvulos), QList<qint32>{-2});
    QCOMPARE(b.db.count(QStringLiteral("tb_coleta_ovulos_animais"), QStringLiteral("id_coleta = -1")), 0);
    QCOMPARE(b.db.count(QStringLiteral("tb_coleta_ovulos_animais"), QStringLiteral("id_coleta = -2")), 1);

    // A new collection that takes the freed id starts without donors.
    TRecordColetaOvulo c = ColetaOvuloVazia;
    c.id_fazenda = 10;
    c.data_coleta = TDateTime::EncodeDate(2025, 3, 1);
    TColetaOvulo().Inserir(c);
    // Inserir fills c.id; with -2 the lowest id left, the new collection gets -3.
    QCOMPARE(c.id, -3);
    QCOMPARE(b.db.count(QStringLiteral("tb_coleta_ovulos_animais"), QStringLiteral("id_coleta = -3")), 0);
}

// Details opens the donor-row list for the current collection as a modal; the script reads its
// header, adds a donor row while it is open and cancels.
void TestColetas::detalhesAtualizamAsMedias()
{
    Base b;
    TfrmListaColetaOvulos frm;
    frm.show();
    QVERIFY(frm.tbListaColetaOvulos->Locate(QStringLiteral("id"), -1));
    // Kept so the test can check that the refresh after the modal returns to the same record.
    const int recNo = frm.tbListaColetaOvulos->RecNo();
    ModalScript modals;
    QString cabecalho;
    modals.on<TfrmListaColetaOvulosAnimais>([&](TfrmListaColetaOvulosAnimais *f) {
        cabecalho = QStringList({f->edIdColeta->text(), f->edDataColeta->text(), f->edNomeFazenda->text(),
                                 f->edNomeCliente->text()})
                        .join(QLatin1Char('|'));
        inserir(linha(-1, QTime(9, 0), 3, 2, 1, 4, 0));
        return int(mrCancel);
    });
    frm.btnDetalhesClick();
    // The header shows the collection id, its date as dd/MM/yyyy, and the farm and client names
    // from the reference data.
    QCOMPARE(cabecalho, QStringLiteral("-1|10/01/2025|FAZENDA BOA VISTA|JOÃO DA SILVA"));
    QCOMPARE(frm.tbListaColetaOvulos->RecNo(), recNo);
    // The list shows means recomputed from the one row added: total 10 over 1 donor is 10, and
    // viable 6 of 10 is 60 percent.
    QCOMPARE(frm.tbListaColetaOvulos->FieldByName(QStringLiteral("qtd_media_doadora")).AsFloat(), 10.0);
    QCOMPARE(frm.tbListaColetaOvulos->FieldByName(QStringLiteral("perc_viaveis")).AsFloat(), 60.0);
    // Export asks first, then the export dialog decides; cancelling it writes nothing.
    b.dialogs.clear();
    // Answers are used in order: the first click gets No, the second Yes.
    b.dialogs.answer(Dialogs::No).answer(Dialogs::Yes);
    modals.on<TfrmSelecionarExportacaoArquivo>([](TfrmSelecionarExportacaoArquivo *) { return int(mrCancel); });
    frm.btnExportarExcel->click();
    // After No the export dialog was never opened.
    QCOMPARE(modals.shown.count(QStringLiteral("TfrmSelecionarExportacaoArquivo")), 0);
    frm.btnExportarExcel->click();
    QCOMPARE(b.dialogs.texts(), (QStringList{"Confirma exportar o protocolo selecionado?",
                                             "Confirma exportar o protocolo selecionado?"}));
    // After Yes the export dialog opened once; its scripted cancel wrote no file and showed no
    // success box.
    QCOMPARE(modals.shown.count(QStringLiteral("TfrmSelecionarExportacaoArquivo")), 1);

    // Accepted, the report is written and the list, kept from input meanwhile, takes it again.
    QTemporaryDir pasta;
    modals.on<TfrmSelecionarExportacaoArquivo>([&](TfrmSelecionarExportacaoArquivo *f) {
        // The file goes to a temporary folder and opening the document is switched off so nothing
        // launches.
        f->edPathFile->SetDirectory(pasta.path());
        f->chkOpenDocumento->setChecked(false);
        return int(mrOk);
    });
    b.dialogs.clear();
    b.dialogs.answer(Dialogs::Yes);
    frm.btnExportarExcel->click();
    QCOMPARE(b.dialogs.texts(), (QStringList{"Confirma exportar o protocolo selecionado?",
                                             "Protocolo exportado com sucesso."}));
    // Exactly one file was written into the folder.
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files).size(), 1);
    // The list form is enabled again after the export.
    QVERIFY(frm.isEnabled());

    // An empty list exports nothing and asks nothing.
    b.db.exec(QStringLiteral("DELETE FROM tb_coleta_ovulos"));
    // Refresh rereads the emptied table so IsEmpty reflects the deletion.
    frm.tbListaColetaOvulos->Refresh();
    QVERIFY(frm.tbListaColetaOvulos->IsEmpty());
    b.dialogs.clear();
    frm.btnExportarExcel->click();
    // No confirmation box appears and the export dialog count stays at 2: one cancelled and one
    // accepted.
    QCOMPARE(b.dialogs.shown.size(), 0);
    QCOMPARE(modals.shown.count(QStringLiteral("TfrmSelecionarExportacaoArquivo")), 2);
}

// ---------------------------------------------------------------- donor rows

void TestColetas::totaisDaLinha()
{
    Base b;
    // The first donor row of the collection gets id -1.
    const qint32 id = inserir(linha(-1, QTime(9, 0), 3, 2, 1, 4, 0));
    QCOMPARE(id, -1);
    // Viable 3+2+1 = 6, total 6+4 = 10, a ciex count of 0 is stored as NULL, the time is stored as
    // HH:mm:ss and the only row is number 1.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT qtd_viaveis || '|' || qtd_total || '|' || COALESCE(qtd_ciex, 'null') "
                                        "|| '|' || hora_coleta || '|' || sequencia || '|' || dg_prenhez "
                                        "FROM tb_coleta_ovulos_animais WHERE id = -1"))
                 .toString(),
             QStringLiteral("6|10|null|09:00:00|1|SD"));
}

void TestColetas::mediasEOrdem()
{
    Base b;
    // Totals: 10 (6 viable plus 4 ciex), 20 (all desnudos) and 0; the rows are inserted in that
    // order, so oitoMeiaB gets the lowest id.
    const qint32 nove = inserir(linha(-1, QTime(9, 0), 3, 2, 1, 0, 4));
    const qint32 oitoMeiaA = inserir(linha(-1, QTime(8, 30), 0, 0, 0, 20, 0));
    const qint32 oitoMeiaB = inserir(linha(-1, QTime(8, 30), 0, 0, 0, 0, 0));
    // Same time: the lower id first, and local ids count down.
    auto ordem = [&b](qint32 id) {
        return b.db.scalar(QStringLiteral("SELECT sequencia FROM tb_coleta_ovulos_animais WHERE id = %1").arg(id))
            .toInt();
    };
    // Rows are numbered by time; both 08:30 rows come before 09:00.
    QCOMPARE(ordem(oitoMeiaB), 1);
    QCOMPARE(ordem(oitoMeiaA), 2);
    QCOMPARE(ordem(nove), 3);
    // Every row counts as a donor, the empty one too: 30 / 3 and 6 / 3.
    QCOMPARE(b.media(-1, "qtd_media_doadora"), 10.0);
    QCOMPARE(b.media(-1, "qtd_media_viaveis_doadora"), 2.0);
    // Percentage of viable over total: 6 / 30 = 20.
    QCOMPARE(b.media(-1, "perc_viaveis"), 20.0);

    TColetaOvuloAnimal c;
    // Excluir takes the row id and its collection; the rows left are renumbered from 1.
    c.Excluir(oitoMeiaB, -1);
    QCOMPARE(ordem(oitoMeiaA), 1);
    QCOMPARE(ordem(nove), 2);
    // Totals 20 and 10, viable 0 and 6.
    QCOMPARE(b.media(-1, "qtd_media_doadora"), 15.0);
    QCOMPARE(b.media(-1, "qtd_media_viaveis_doadora"), 3.0);
    // Still 6 viable out of 30 in total: 20 percent.
    QCOMPARE(b.media(-1, "perc_viaveis"), 20.0);

    // Moved to the earliest time, a change renumbers as well.
    TRecordColetaOvuloAnimal r = c.Carregar(nove);
    r.hora_coleta = TDateTime::EncodeTime(7, 0, 0);
    c.Alterar(r);
    QCOMPARE(ordem(nove), 1);
    QCOMPARE(ordem(oitoMeiaA), 2);

    c.Excluir(nove, -1);
    c.Excluir(oitoMeiaA, -1);
    // With no rows left, the three means go back to NULL, which media reports as -1.
    QCOMPARE(b.media(-1, "qtd_media_doadora"), -1.0);
    QCOMPARE(b.media(-1, "qtd_media_viaveis_doadora"), -1.0);
    QCOMPARE(b.media(-1, "perc_viaveis"), -1.0);
    // The collection itself stays when its last donor row is deleted.
    QCOMPARE(b.db.count(QStringLiteral("tb_coleta_ovulos")), 2);
}

void TestColetas::regrasDaLinha_data()
{
    QTest::addColumn<int>("doadora");
    QTest::addColumn<int>("categoria");
    QTest::addColumn<QTime>("hora");
    QTest::addColumn<QList<qint32>>("touros");
    QTest::addColumn<QString>("mensagem");
    // Ids of 0 and an invalid time are all reported at once, in donor, category, time order.
    QTest::newRow("vazia") << 0 << 0 << QTime() << QList<qint32>{0, 0, 0}
                           << QStringLiteral("* É necessário informar a doadora.\r"
                                             "* É necessário informar a categoria de partos.\r"
                                             "* É necessário informar a hora da coleta.\r");
    // Midnight counts as no time.
    QTest::newRow("meia-noite") << 20 << 1 << QTime(0, 0) << QList<qint32>{0, 0, 0}
                                << QStringLiteral("* É necessário informar a hora da coleta.\r");
    // Bull slots must be filled from the first on; a gap before a filled slot fails.
    QTest::newRow("touro 3 sem o 2") << 20 << 1 << QTime(8, 0) << QList<qint32>{10, 0, -1}
                                     << QStringLiteral("* Os acasalamentos devem ser informados em ordem.\r");
    QTest::newRow("touro 2 sem o 1") << 20 << 1 << QTime(8, 0) << QList<qint32>{0, 10, 0}
                                     << QStringLiteral("* Os acasalamentos devem ser informados em ordem.\r");
    // A local bull with a negative id counts as a filled slot.
    QTest::newRow("em ordem com touro local") << 20 << 1 << QTime(8, 0) << QList<qint32>{-1, 10, 0} << QString();
}

void TestColetas::regrasDaLinha()
{
    QFETCH(int, doadora);
    QFETCH(int, categoria);
    QFETCH(QTime, hora);
    QFETCH(QList<qint32>, touros);
    QFETCH(QString, mensagem);
    Base b;
    TRecordColetaOvuloAnimal r = linha(-1, QTime(8, 0), 1, 0, 0, 0, 0);
    r.id_doadora = doadora;
    r.id_categoria_partos = categoria;
    // An invalid QTime is passed as a default TDateTime.
    r.hora_coleta = hora.isValid() ? TDateTime::FromTime(hora) : TDateTime();
    r.id_touro1 = touros[0];
    r.id_touro2 = touros[1];
    r.id_touro3 = touros[2];
    // The exception text holds only the rule lines; the forms show them under the "Erro na
    // inserção dos dados." heading.
    QString erro;
    try {
        TColetaOvuloAnimal().Inserir(r);
    } catch (const Exception &e) {
        erro = e.Message();
    }
    QCOMPARE(erro, mensagem);
    // The row is written only when no rule failed.
    QCOMPARE(b.db.count(QStringLiteral("tb_coleta_ovulos_animais")), mensagem.isEmpty() ? 1 : 0);
}

void TestColetas::falhaNoMeioDesfazTudo_data()
{
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("gatilho");
    // Fires when the collection's mean is written, the last step of every operation.
    const QString medias = QStringLiteral(
        "CREATE TRIGGER tg_falha AFTER UPDATE OF qtd_media_doadora ON tb_coleta_ovulos "
        "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;");
    // Fails once the row is written and the first rows are renumbered.
    const QString ordem = QStringLiteral(
        "CREATE TRIGGER tg_falha AFTER UPDATE OF sequencia ON tb_coleta_ovulos_animais WHEN NEW.sequencia = 2 "
        "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;");
    // Each operation runs against both triggers, giving six rows.
    for (const char *op : {"inserir", "alterar", "excluir"}) {
        QTest::addRow("%s nas medias", op) << QString::fromLatin1(op) << medias;
        QTest::addRow("%s na ordem", op) << QString::fromLatin1(op) << ordem;
    }
}

void TestColetas::falhaNoMeioDesfazTudo()
{
    QFETCH(QString, operacao);
    QFETCH(QString, gatilho);
    Base b;
    // Rows at 09:00, 10:00 and 11:00, numbered 1, 2 and 3.
    const qint32 primeira = inserir(linha(-1, QTime(9, 0), 3, 2, 1, 4, 0));
    const qint32 segunda = inserir(linha(-1, QTime(10, 0), 5, 0, 0, 5, 0));
    inserir(linha(-1, QTime(11, 0), 1, 0, 0, 0, 0));
    const QString antes = b.estado();
    // Every operation changes both the rows' order and the means.
    auto executar = [&] {
        TColetaOvuloAnimal c;
        if (operacao == QLatin1String("inserir")) {
            // A row at 08:00 becomes first and shifts the three others.
            inserir(linha(-1, QTime(8, 0), 1, 1, 0, 0, 0));
        } else if (operacao == QLatin1String("alterar")) {
            // Moves the 10:00 row to the front and changes its count, so both the order and the
            // means change.
            TRecordColetaOvuloAnimal r = c.Carregar(segunda);
            r.hora_coleta = TDateTime::EncodeTime(8, 0, 0);
            r.g1 = 9;
            c.Alterar(r);
        } else {
            // Deleting the first row moves the two others up.
            c.Excluir(primeira, -1);
        }
    };
    // One statement with its own semicolons: run as it is, not split.
    QSqlQuery criar(b.db.db());
    QVERIFY2(criar.exec(gatilho), qPrintable(criar.lastError().text()));

    QString erro;
    try {
        executar();
    } catch (const Exception &e) {
        erro = e.Message();
    }
    // The message raised by the trigger reaches the caller inside the Exception.
    QVERIFY2(erro.contains(QStringLiteral("falha simulada")), qPrintable(erro));
    // Nothing from the failed operation remains: rows, numbers and means are as they were before
    // it.
    QCOMPARE(b.estado(), antes);
    // The transaction was rolled back and closed, not left open.
    QCOMPARE(dmMain->TransactionDepth(), 0);

    // With the trigger dropped, the same operation succeeds and changes the data.
    b.db.exec(QStringLiteral("DROP TRIGGER tg_falha"));
    executar();
    QVERIFY(b.estado() != antes);
    // The means match the rows that are left.
    QCOMPARE(b.media(-1, "qtd_media_doadora"),
             b.db.scalar(QStringLiteral("SELECT ROUND(AVG(COALESCE(qtd_total, 0)), 2) FROM tb_coleta_ovulos_animais "
                                        "WHERE id_coleta = -1"))
                 .toDouble());
    // Numbers follow time, then id, and run from 1 without gaps: four rows after the insert, three
    // after the change, two after the deletion.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT group_concat(sequencia) FROM (SELECT sequencia FROM "
                                        "tb_coleta_ovulos_animais WHERE id_coleta = -1 ORDER BY hora_coleta, id)"))
                 .toString(),
             operacao == QLatin1String("inserir") ? QStringLiteral("1,2,3,4") : operacao == QLatin1String("alterar")
                                                                                     ? QStringLiteral("1,2,3")
                                                                                     : QStringLiteral("1,2"));
}

// ---------------------------------------------------------------- donor-row windows

void TestColetas::janelaDaLinhaBuscaEGrava()
{
    Base b;
    // The form lives in an inner block so it is destroyed before the combo datasets are checked.
    qint32 id = 0;
    {
        // Opened with nothing open around it.
        TfrmColetaOvulosAnimaisCadastro frm;
        frm.Modo = 0;
        frm.IdColeta = -1;
        frm.show();
        // Three parto categories from the reference data and the two seeded bulls.
        QCOMPARE(frm.cbCategoriasParto->count(), 3);
        QCOMPARE(frm.cbAcasalamento1->count(), 2);
        QCOMPARE(frm.cbOpcaoBusca->currentText(), QStringLiteral("RGD"));
        // The time defaults to the fixed clock, without seconds.
        QCOMPARE(frm.edHoraColeta->text(), QStringLiteral("07:45"));

        // Typed text is taken as it is: "_" is no wildcard, the apostrophe no quote.
        QTest::keyClicks(frm.edBuscaDoadora, QStringLiteral("d_"));
        // With the RGD search, only "RGD_2" contains "d_"; "RGD 1" would match too if "_" were a
        // wildcard.
        QCOMPARE(ids(frm.tbBuscaDoadoras), QList<qint32>{21});
        frm.cbOpcaoBusca->setCurrentIndex(0);
        frm.edBuscaDoadora->setText(QStringLiteral("D'"));
        QCOMPARE(ids(frm.tbBuscaDoadoras), QList<qint32>{21});
        frm.edBuscaDoadora->clear();
        // Clearing the search text closes the search dataset, and importing with nothing listed
        // leaves the donor empty.
        QVERIFY(!frm.tbBuscaDoadoras->Active());
        frm.btnImportarDoadoraClick();
        QCOMPARE(frm.edIdDoadora->text(), QString());

        frm.cbOpcaoBusca->setCurrentIndex(2);
        frm.edBuscaDoadora->setText(QStringLiteral("boa vista"));
        // The third option matches farm names: the two donors on farm 10 are found, listed -1
        // before 20, and donor 21 on farm 11 is not.
        QCOMPARE(ids(frm.tbBuscaDoadoras), (QList<qint32>{-1, 20}));
        QVERIFY(frm.tbBuscaDoadoras->Locate(QStringLiteral("id"), 20));
        frm.btnImportarDoadoraClick();
        // Importing copies the selected donor's id, name, RGD and breed name into the form.
        QCOMPARE(QStringList({frm.edIdDoadora->text(), frm.edNomeDoadora->text(), frm.edRgdDoadora->text(),
                              frm.edRacaDoadora->text()}),
                 QStringList({"20", "MIMOSA", "RGD 1", "NELORE"}));

        frm.cbCategoriasParto->SetKeyValue(qint64(2));
        frm.cbAcasalamento1->SetKeyValue(qint64(-1));
        // The fifth diagnosis item is saved as "VA".
        frm.cbDgPrenhez->setCurrentIndex(4);
        QTest::keyClicks(frm.edG1, QStringLiteral("3"));
        // g1 of 3 plus 2 desnudos gives a total of 5.
        QTest::keyClicks(frm.edDesnudos, QStringLiteral("2"));
        // 00:00 is refused as no time, the same rule Inserir applies to midnight.
        frm.edHoraColeta->setText(QStringLiteral("00:00"));
        frm.btnGravarClick();
        QCOMPARE(b.dialogs.texts(), QStringList({QStringLiteral("Erro na inserção dos dados.\r\r"
                                                                "* É necessário informar a hora da coleta.\r")}));
        QVERIFY(frm.isVisible());
        QCOMPARE(b.db.count(QStringLiteral("tb_coleta_ovulos_animais")), 0);

        frm.edHoraColeta->setText(QStringLiteral("08:30"));
        frm.btnGravarClick();
        QCOMPARE(frm.ModalResult(), int(mrOk));
        // Registro holds the saved record, including the id it was given.
        id = frm.Registro.id;
    }
    QCOMPARE(id, -1);
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT id_doadora || '|' || id_categoria_partos || '|' || id_touro1 || '|' || "
                                        "COALESCE(id_touro2, 'null') || '|' || hora_coleta || '|' || dg_prenhez || "
                                        "'|' || qtd_total FROM tb_coleta_ovulos_animais WHERE id = -1"))
                 .toString(),
             QStringLiteral("20|2|-1|null|08:30:00|VA|5"));
    QVERIFY(!b.combos.tbComboAcasalamentos1->Active());
    QVERIFY(!b.combos.tbComboCategoriasParto->Active());
}

void TestColetas::janelaDaLinhaAbreCadastros()
{
    Base b;
    // A local bull in slot 1, bull 10 in slot 2, and a diagnosis code that is not one of the
    // items.
    TRecordColetaOvuloAnimal r = linha(-1, QTime(9, 0), 1, 0, 0, 0, 0);
    r.id_touro1 = -1;
    r.id_touro2 = 10;
    r.dg_prenhez = QStringLiteral("XX");
    const qint32 id = inserir(r);
    ModalScript modals;
    TfrmColetaOvulosAnimaisCadastro frm;
    frm.Modo = 1;
    frm.IdColeta = -1;
    frm.IdColetaAnimal = id;
    frm.show();
    QCOMPARE(frm.cbAcasalamento1->KeyValueInt(), -1);
    QCOMPARE(frm.cbAcasalamento2->KeyValueInt(), 10);
    // A code outside the list is shown as its own text.
    QCOMPARE(frm.cbDgPrenhez->currentText(), QStringLiteral("XX"));
    QCOMPARE(frm.edG2->text(), QStringLiteral("0"));
    QCOMPARE(frm.edHoraColeta->text(), QStringLiteral("09:00"));

    // The registers opened from here find their lists filled.
    int racasDoTouro = 0;
    modals.on<TfrmTourosCadastro>([&](TfrmTourosCadastro *f) {
        // The bull form is opened with its two breeds already listed.
        racasDoTouro = f->cbRacas->count();
        f->edNomeTouro->setText(QStringLiteral("TOURO NOVO"));
        f->cbRacas->SetKeyValue(qint64(1));
        f->btnGravarClick();
        return f->ModalResult();
    });
    // A saved new bull shows no message box.
    frm.btnNovoTouroClick();
    QCOMPARE(racasDoTouro, 2);
    QCOMPARE(b.dialogs.texts(), QStringList());
    // The third bull list is reloaded with the new bull, and slot 1 keeps its local bull.
    QCOMPARE(frm.cbAcasalamento3->count(), 3);
    QCOMPARE(frm.cbAcasalamento1->KeyValueInt(), -1);
    int fazendasDaDoadora = 0;
    modals.on<TfrmDoadorasCadastro>([&](TfrmDoadorasCadastro *f) {
        // Packs two counts into one number: 3 farms times 10 plus 2 breeds is 32.
        fazendasDaDoadora = f->cbFazendas->count() * 10 + f->cbRacas->count();
        return int(mrCancel);
    });
    frm.btnNovaDoadoraClick();
    QCOMPARE(fazendasDaDoadora, 32);
    // No modal opened without a script.
    QCOMPARE(modals.unexpected, QStringList());

    frm.btnGravarClick();
    QCOMPARE(frm.ModalResult(), int(mrOk));
    // A code outside the list and the local bull stay.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT id_touro1 || '|' || id_touro2 || '|' || dg_prenhez "
                                        "FROM tb_coleta_ovulos_animais WHERE id = %1")
                             .arg(id))
                 .toString(),
             QStringLiteral("-1|10|XX"));
}

void TestColetas::diagnosticoAVistaEGuardado_data()
{
    QTest::addColumn<QString>("guardado"); // dg_prenhez as SQL
    QTest::addColumn<QString>("escolha");  // the start of the item chosen; none: left alone
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("gravado");
    // A stored code is shown as its item, matched in any case, and saved back unchanged.
    QTest::newRow("PG") << "'PG'" << "" << "G - Prenha Gemelar" << "'PG'";
    QTest::newRow("pg") << "'pg'" << "" << "G - Prenha Gemelar" << "'pg'";
    QTest::newRow("XX") << "'XX'" << "" << "XX" << "'XX'";
    // An unknown code is shown as itself; choosing the "P - " item saves "PN" instead.
    QTest::newRow("XX, P chosen") << "'XX'" << "P - " << "XX" << "'PN'";
    QTest::newRow("pg, V chosen") << "'pg'" << "V - " << "G - Prenha Gemelar" << "'VS'";
    // No diagnosis is stored as "SD".
    QTest::newRow("none") << "NULL" << "" << "" << "'SD'";
}

// A donor row's diagnosis shows as its item (in any case) or as itself, and is saved as
// stored while the user leaves it; an item chosen with the keyboard replaces it.
void TestColetas::diagnosticoAVistaEGuardado()
{
    QFETCH(QString, guardado);
    QFETCH(QString, escolha);
    QFETCH(QString, mostrado);
    QFETCH(QString, gravado);
    Base b;
    const qint32 id = inserir(linha(-1, QTime(9, 0), 1, 0, 0, 0, 0));
    // guardado is pasted into the SQL as a literal, so the "none" row stores a real NULL.
    b.db.exec(QStringLiteral("UPDATE tb_coleta_ovulos_animais SET dg_prenhez = %1 WHERE id = %2").arg(guardado).arg(id));
    TfrmColetaOvulosAnimaisCadastro frm;
    frm.Modo = 1;
    frm.IdColeta = -1;
    frm.IdColetaAnimal = id;
    frm.show();
    // Escolhar picks the item with the keyboard, which needs the window shown and active.
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    frm.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frm));
    QCOMPARE(EscolhaMostrada::Texto(frm.cbDgPrenhez), mostrado);
    if (!escolha.isEmpty())
        EscolhaMostrada::Escolher(frm.cbDgPrenhez, escolha);
    // Clicks the real button rather than calling the handler.
    frm.btnGravar->click();
    QCOMPARE(b.dialogs.texts(), QStringList());
    QCOMPARE(frm.ModalResult(), int(mrOk));
    // quote() tells NULL from text; the expected values carry SQL quotes.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT quote(dg_prenhez) FROM tb_coleta_ovulos_animais WHERE id = %1").arg(id))
                 .toString(),
             gravado);
}

void TestColetas::listaDasLinhasExcluiEAtualizaTotais()
{
    Base b;
    const qint32 a = inserir(linha(-1, QTime(9, 0), 3, 2, 1, 4, 0));
    inserir(linha(-1, QTime(10, 0), 0, 0, 0, 20, 0));
    // A row that came from elsewhere (positive id) is not changed here.
    b.db.exec(QStringLiteral("INSERT INTO tb_coleta_ovulos_animais(id, id_coleta, id_doadora, hora_coleta, qtd_total) "
                             "VALUES(5, -1, 21, '11:00:00', 2)"));
    ModalScript modals;
    TfrmListaColetaOvulosAnimais frm;
    frm.IdColeta = -1;
    // The collection's row from the view is handed to the form before it is shown.
    SqlDataSet coletas(QStringLiteral("SELECT * FROM view_lista_coleta_ovulos WHERE id = -1"));
    coletas.Open();
    frm.CarregarColeta(coletas.Fields());
    frm.show();
    // Viable 6 + 0 + 0 = 6; total 10 + 20 + 2 = 32.
    QCOMPARE(frm.edTotalViaveis->text(), QStringLiteral("6"));
    QCOMPARE(frm.edTotalGeral->text(), QStringLiteral("32"));
    QCOMPARE(frm.tbListaColetaOvulosAnimais->RecordCount(), 3);

    QVERIFY(frm.tbListaColetaOvulosAnimais->Locate(QStringLiteral("id"), 5));
    frm.btnAlterarColetaClick();
    // Editing row 5, which has a positive id, opens no form.
    QCOMPARE(modals.shown, QStringList());

    QVERIFY(frm.tbListaColetaOvulosAnimais->Locate(QStringLiteral("id"), a));
    b.dialogs.answer(Dialogs::Yes);
    frm.btnExcluirColetaClick();
    QCOMPARE(b.dialogs.texts(), QStringList({QStringLiteral("Confirma excluir o registro selecionado?")}));
    QCOMPARE(frm.tbListaColetaOvulosAnimais->RecordCount(), 2);
    // Without row a: viable 0, total 20 + 2 = 22, mean 22 / 2 = 11, and row 5 at 11:00 moves up to
    // number 2.
    QCOMPARE(frm.edTotalViaveis->text(), QStringLiteral("0"));
    QCOMPARE(frm.edTotalGeral->text(), QStringLiteral("22"));
    QCOMPARE(b.media(-1, "qtd_media_doadora"), 11.0);
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT sequencia FROM tb_coleta_ovulos_animais WHERE id = 5")).toInt(), 2);
}

QTEST_MAIN(TestColetas)
#include "tst_coletas.moc"
