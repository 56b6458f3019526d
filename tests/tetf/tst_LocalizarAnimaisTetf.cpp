/*
 * Qt Test cases for the two TETF recipient search windows: the search inside one lot
 * (TfrmLocalizarAnimaisTetf1) and the search across a farm's season
 * (TfrmLocalizarAnimaisFazendaTetf). init builds a fresh database with demo data, a second lot and
 * five recipients, then creates the combos module. cleanup resets the global reader type and frees
 * them in reverse order. Each search test sets the lot or loads a lot row, picks the search kind
 * on rgTipoBusca, and types into edBuscaAnimal. It then compares the rows of the result dataset in
 * order, which shows that '%', '_' and quotes in the text match as plain characters.
 */
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "platform/DbGrid.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "tetf/rounds/AnimaisTetf1Cadastro.h"
#include "tetf/rounds/LocalizarAnimaisFazendaTetf.h"
#include "tetf/rounds/LocalizarAnimaisTetf1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {
// Lists one column of every record in dataset order. An inactive dataset yields the single marker
// "(closed)", so a closed list never compares equal to an open but empty one.
QStringList numeros(SqlDataSet *ds, const char *coluna = "numero_receptora")
{
    QStringList n;
    if (!ds->Active())
        return {QStringLiteral("(closed)")};
    for (int r = 0; r < ds->RecordCount(); ++r)
        n << ds->FieldAt(r, QLatin1String(coluna)).AsString();
    return n;
}
} // namespace

// Lot -1 (farm 10, season 1) with four recipients in TETF1; lot -2 of the same
// farm and season holds another "10%".
class TestLocalizarAnimaisTetf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        db->exec(QStringLiteral(
            "INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES(-2, 'TETF 02', 10, 1);"
            "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, numero_chip, numero_sisbov, id_raca) VALUES"
            "(-4, -1, '10%', 'C1', 'S_1', 1), (-3, -1, '10X', 'C_2', 'S21', 1), (-2, -1, 'O''B', NULL, NULL, 1),"
            "(-1, -1, '200', 'C4', NULL, 1), (-9, -2, '10%', 'C9', NULL, 1);"));
        // Created only after the rows exist, and in cleanup reset before the database it reads.
        combos = std::make_unique<TdmCombos>();
    }
    void cleanup()
    {
        // The reader type lives on a process-wide instance, so a row that set tpUsb would
        // otherwise carry into the next test.
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        combos.reset();
        db.reset();
    }

    void buscaNoLote_data();
    void buscaNoLote();
    void abreAReceptoraParaATransferencia();
    void buscaNaFazenda_data();
    void buscaNaFazenda();
};

void TestLocalizarAnimaisTetf::buscaNoLote_data()
{
    QTest::addColumn<int>("leitor");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("achados");
    // Columns: the reader type to set, the search kind index the window must show, the text to
    // type (empty means none) and the expected numero_receptora values in order.
    QTest::newRow("opened") << int(tpNenhum) << 0 << "" << QStringList{"10%", "10X", "O'B", "200"};
    // A reader reads chips: the kind is the chip, and the list still opens with the lot.
    QTest::newRow("opened with a keyboard reader") << int(tpUsb) << 1 << "" << QStringList{"10%", "10X", "O'B", "200"};
    // As a LIKE wildcard, "0%" would also match "10X" and "200"; only "10%" coming back shows the
    // percent is matched literally.
    QTest::newRow("percent is itself") << int(tpNenhum) << 0 << "0%" << QStringList{"10%"};
    // The leading blank is dropped and the quote reaches the query intact: " O'" finds "O'B".
    QTest::newRow("quote") << int(tpNenhum) << 0 << " O'" << QStringList{"O'B"};
    // As a wildcard "_" would match C1 and C4 too; in chip mode it finds only C_2, the chip of
    // 10X.
    QTest::newRow("underscore in the chip") << int(tpUsb) << 1 << "_" << QStringList{"10X"};
    QTest::newRow("traceability number") << int(tpNenhum) << 2 << "21" << QStringList{"10X"};
    // Text made only of blanks closes the list instead of reopening the whole lot.
    QTest::newRow("blanks close the list") << int(tpNenhum) << 0 << "  " << QStringList{"(closed)"};
}

void TestLocalizarAnimaisTetf::buscaNoLote()
{
    QFETCH(int, leitor);
    QFETCH(int, tipo);
    QFETCH(QString, texto);
    QFETCH(QStringList, achados);
    // Set before the form exists, because on show the form derives its initial search kind from
    // it: tpUsb gives index 1, tpNenhum gives 0.
    TLeitorBastao::GetInstance()->TipoLeitor = TTipoLeitor(leitor);
    TfrmLocalizarAnimaisTetf1 frm;
    frm.IdLote = -1;
    frm.show();
    // Index 2 is never a default, so only that row chooses it by hand.
    if (tipo == 2)
        frm.rgTipoBusca->setItemIndex(2);
    QCOMPARE(frm.rgTipoBusca->ItemIndex(), tipo);
    if (!texto.isEmpty())
        frm.edBuscaAnimal->setText(texto);
    // setText alone fires the search; the dataset is read right after with no event processing.
    QCOMPARE(numeros(frm.tbBuscaAnimaisTetf1), achados);
}

// The chosen recipient opens for her transfer, on the score box; then the search is empty.
void TestLocalizarAnimaisTetf::abreAReceptoraParaATransferencia()
{
    DialogScript dialogs;
    ModalScript modal;
    QString aberta;
    // Replaces the registration dialog: it records Edicao, IdAnimal, IdLote, DaBusca and the shown
    // number, then cancels so nothing is saved.
    modal.on<TfrmAnimaisTetf1Cadastro>([&](TfrmAnimaisTetf1Cadastro *f) {
        aberta = QStringLiteral("%1 %2 %3 %4 %5").arg(f->Edicao).arg(f->IdAnimal).arg(f->IdLote).arg(f->DaBusca)
                     .arg(f->edNumeroReceptora->text());
        return int(mrCancel);
    });
    TfrmLocalizarAnimaisTetf1 frm;
    frm.IdLote = -1;
    frm.show();
    frm.edBuscaAnimal->setText(QStringLiteral("200"));
    frm.btnTetf->click();
    // Traced: edit mode 1, animal -1 (the recipient numbered 200), lot -1, DaBusca 1, number 200.
    QCOMPARE(aberta, QStringLiteral("1 -1 -1 1 200"));
    // Even after a cancelled dialog, the box is cleared and the result list closed.
    QVERIFY(frm.edBuscaAnimal->text().isEmpty());
    QVERIFY(!frm.tbBuscaAnimaisTetf1->Active());
}

void TestLocalizarAnimaisTetf::buscaNaFazenda_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("achados");
    // The same number in two lots of the season: by number, then by id.
    QTest::newRow("number") << 0 << "10" << QStringList{"-9 TETF 02", "-4 TETF 01 - RECEPTORAS", "-3 TETF 01 - RECEPTORAS"};
    // "%" finds only the two "10%" recipients, -9 of lot -2 before -4 of lot -1, because equal
    // numbers fall back to id order.
    QTest::newRow("percent is itself") << 0 << "%" << QStringList{"-9 TETF 02", "-4 TETF 01 - RECEPTORAS"};
    // "C_" matches only the literal chip C_2, not C1, C4 or C9.
    QTest::newRow("chip") << 1 << "C_" << QStringList{"-3 TETF 01 - RECEPTORAS"};
}

void TestLocalizarAnimaisTetf::buscaNaFazenda()
{
    QFETCH(int, tipo);
    QFETCH(QString, texto);
    QFETCH(QStringList, achados);
    // The lot's row from the list view is what the window loads; from it the window takes season 1
    // and limits the search to it.
    SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_tetf WHERE id_lote = -1"));
    lista.Open();
    TfrmLocalizarAnimaisFazendaTetf frm;
    frm.CarregarLote(lista.Fields());
    frm.show();
    QCOMPARE(frm.IdEstacao, 1);
    // Nothing is listed until text is typed.
    QVERIFY(!frm.tbBuscaAnimais->Active());
    frm.rgTipoBusca->setItemIndex(tipo);
    frm.edBuscaAnimal->setText(texto);
    QStringList linhas;
    for (int r = 0; r < frm.tbBuscaAnimais->RecordCount(); ++r)
        linhas << frm.tbBuscaAnimais->FieldAt(r, QStringLiteral("id_animal")).AsString() + QLatin1Char(' ')
                      + frm.tbBuscaAnimais->FieldAt(r, QStringLiteral("nome_lote")).AsString();
    QCOMPARE(linhas, achados);
}

QTEST_MAIN(TestLocalizarAnimaisTetf)
#include "tst_LocalizarAnimaisTetf.moc"
