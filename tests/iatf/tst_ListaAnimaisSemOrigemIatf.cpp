/*
 * Checks how animals without IATF origin are found and listed in lot 10, lot 11 and lot 12, where
 * lots 10 and 11 belong to merged lot 100. This covers the IatfUtils lookup, the per-lot and
 * merged list forms, their register form and the search window. init seeds a new database with six
 * animals that have negative ids and builds TdmCombos. lista opens a list form through
 * CarregarLote, and coluna reads a column from a dataset. DialogScript and ModalScript catch
 * message boxes and modal forms, so a test can answer them, read what was passed to them, and
 * change the database while they are open.
 */
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "iatf/diagnosis/AnimaisSemOrigemIatfCadastro.h"
#include "iatf/diagnosis/IatfUtils.h"
#include "iatf/diagnosis/ListaAnimaisSemOrigemIatf.h"
#include "iatf/diagnosis/ListaAnimaisSemOrigemIatfMesclado.h"
#include "iatf/diagnosis/LocalizarAnimaisSemOrigemIatf.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
// A fixed date, compared with what each list and the search window pass on to the register form.
TDateTime dataDg() { return TDateTime::EncodeDate(2024, 3, 10); }

// Returns an empty list when the dataset is closed, so a closed search compares equal to an empty
// QStringList.
QStringList coluna(SqlDataSet *t, const char *campo)
{
    QStringList v;
    if (t->Active())
        for (int r = 0; r < t->RecordCount(); ++r)
            v << t->FieldAt(r, QLatin1String(campo)).AsString();
    return v;
}

// Reads the lot's row from view_lista_lotes_iatf, which the list forms receive through
// CarregarLote.
TFields linhaLote(qint32 id)
{
    SqlDataSet l(QStringLiteral("SELECT * FROM view_lista_lotes_iatf WHERE id_lote = :id"));
    l.SetParam(QStringLiteral("id"), id);
    l.Open();
    return l.Fields();
}
} // namespace

// Lots 10 and 11 of merged lot 100, lot 12 alone. Animals without origin: numbers
// chosen so that % _ and ' in a search would match more than themselves as wildcards.
class TestListaAnimaisSemOrigemIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Built after the seed rows exist and reset before the database in cleanup.
    std::unique_ptr<TdmCombos> combos;

    // Works for both list forms. Merged lot 100 has no row of its own in tb_lotes_iatf, so member
    // lot 10's row is loaded for it.
    template <typename L>
    std::unique_ptr<L> lista(qint32 idLote, int tipoDg)
    {
        auto l = std::make_unique<L>();
        l->IdLote = idLote;
        l->DataDg = dataDg();
        l->TipoDg = tipoDg;
        l->CarregarLote(linhaLote(idLote == 100 ? 10 : idLote));
        return l;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(R"(
INSERT INTO tb_racas(id, nome_raca) VALUES(1, 'NELORE');
INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES(1, 'NULIPARA', 1);
INSERT INTO tb_lotes_mesclados_iatf(id) VALUES(100);
INSERT INTO tb_lotes_iatf(id, nome_lote, id_lote_mesclado) VALUES(10, 'LOTE A', 100), (11, 'LOTE B', 100),
    (12, 'LOTE C', NULL);
INSERT INTO tb_animais_sem_origem(id, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca,
    id_categoria_partos, diag_dg1) VALUES
    (-1, 10, 'A120', 'C1', 'S1', 1, 1, 'PN'),
    (-2, 10, '12', 'C2', 'S2', 1, 1, 'VA'),
    (-3, 10, '1X2', 'C3', 'S3', 1, 1, NULL),
    (-4, 10, '1_2', '5%OFF', 'S4', 1, 1, NULL),
    (-5, 11, 'D''AGUA', '50FF', 'S5', 1, 1, NULL),
    (-6, 12, '120', 'C6', 'S6', 1, 1, NULL);
)"));
        combos = std::make_unique<TdmCombos>();
        // Sets the stick reader type to tpNenhum before each test.
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
    }
    void cleanup()
    {
        combos.reset();
        db.reset();
    }

    // ---------------------------------------------------------------- lookup of the diagnosis search

    void buscarAnimaisSemOrigem_data()
    {
        // tipo picks the field searched: 0 for the number, 1 for the chip, 2 for the sisbov, as
        // the rows' matches show. The expected value is the animal id, or 0 when none is found.
        QTest::addColumn<qint32>("lote");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("mesclado");
        QTest::addColumn<int>("esperado");
        // Both '12' and 'A120' contain 12, and '12' is returned.
        QTest::newRow("number inside, first by number") << 10 << 0 << "12" << false << -2;
        // As a LIKE wildcard, '_' would also match '1X2'. Only '1_2' itself is expected.
        QTest::newRow("underscore is itself") << 10 << 0 << "1_2" << false << -4;
        QTest::newRow("percent is itself") << 10 << 1 << "5%" << false << -4;
        // In lot 11, '5%' as a wildcard would match chip '50FF'. Taken literally it finds nothing.
        QTest::newRow("percent matches nothing else") << 11 << 1 << "5%" << false << 0;
        QTest::newRow("apostrophe") << 100 << 0 << "D'AG" << true << -5;
        QTest::newRow("other lot not seen") << 12 << 0 << "A120" << false << 0;
        QTest::newRow("merged covers members") << 100 << 2 << "S5" << true << -5;
        // Text such as '%1' must stay literal rather than being replaced by a value, so it finds
        // nothing.
        QTest::newRow("place markers stay text") << 10 << 0 << "%1" << false << 0;
    }
    void buscarAnimaisSemOrigem()
    {
        QFETCH(qint32, lote);
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QFETCH(bool, mesclado);
        QFETCH(int, esperado);
        TIatfUtils u;
        QCOMPARE(u.BuscarAnimaisSemOrigem(lote, tipo, texto, mesclado), esperado);
    }

    // ---------------------------------------------------------------- lists

    void listaECount()
    {
        auto l = lista<TfrmListaAnimaisSemOrigemIatf>(10, 7);
        QCOMPARE(l->windowTitle(), QStringLiteral("Animais Sem Origem"));
        QCOMPARE(l->edNomeLote->text(), QStringLiteral("LOTE A"));
        // Lot 10 has ids -1 to -4. The count is padded to three digits.
        QCOMPARE(l->lbQtdAnimais->text(), QStringLiteral("004"));
        auto m = lista<TfrmListaAnimaisSemOrigemIatfMesclado>(100, 22);
        QCOMPARE(m->windowTitle(), QStringLiteral("Animais Sem Origem - Lote Mesclado"));
        // The merged list covers lots 10 and 11, giving five animals.
        QCOMPARE(m->lbQtdAnimais->text(), QStringLiteral("005"));
        db->exec(QStringLiteral("DELETE FROM tb_animais_sem_origem WHERE id_lote = 12"));
        auto vazia = lista<TfrmListaAnimaisSemOrigemIatf>(12, 7);
        QCOMPARE(vazia->lbQtdAnimais->text(), QStringLiteral("000"));
        // Four digits when there are that many.
        db->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1234) "
                                "INSERT INTO tb_animais_sem_origem(id, id_lote, numero_animal) "
                                "SELECT 1000 + i, 12, i FROM n"));
        // After 1234 rows are inserted into lot 12, a refresh shows the count unpadded at four
        // digits.
        vazia->AtualizarGrade();
        QCOMPARE(vazia->lbQtdAnimais->text(), QStringLiteral("1234"));
    }

    void excluir_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void excluir()
    {
        QFETCH(bool, confirma);
        auto l = lista<TfrmListaAnimaisSemOrigemIatf>(10, 7);
        // Selects '1_2' (id -4), the row the confirmation text names.
        QVERIFY(l->tbListaAnimaisSemOrigem->Locate(QStringLiteral("id"), -4));
        DialogScript dialogs;
        dialogs.answer(confirma ? Dialogs::Yes : Dialogs::No);
        l->btnExcluirAnimalClick();
        QCOMPARE(dialogs.last().text, QStringLiteral("Confirma excluir o animal selecionado?\r\rID: -4  Nº 1_2"));
        // The confirmation defaults to No.
        QCOMPARE(dialogs.last().defaultButton, Dialogs::No);
        QCOMPARE(db->count(QStringLiteral("tb_animais_sem_origem")), confirma ? 5 : 6);
        QCOMPARE(db->count(QStringLiteral("tb_animais_sem_origem"), QStringLiteral("id = -4")), confirma ? 0 : 1);
        // The count label is refreshed after a confirmed delete: 004 becomes 003.
        QCOMPARE(l->lbQtdAnimais->text(), confirma ? QStringLiteral("003") : QStringLiteral("004"));
    }

    // A row without an id can be neither opened nor deleted.
    void linhaSemId()
    {
        db->exec(QStringLiteral("DELETE FROM tb_animais_sem_origem; "
                                "INSERT INTO tb_animais_sem_origem(id, id_lote, numero_animal) VALUES(0, 10, 'Z')"));
        auto l = lista<TfrmListaAnimaisSemOrigemIatf>(10, 7);
        QCOMPARE(l->lbQtdAnimais->text(), QStringLiteral("001"));
        DialogScript dialogs;
        ModalScript modal;
        l->btnExcluirAnimalClick();
        l->GridAnimaisDblClick();
        // With id 0, neither the delete confirmation nor the form opens, and the row stays in
        // place.
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(modal.shown.isEmpty());
        QCOMPARE(db->count(QStringLiteral("tb_animais_sem_origem")), 1);
    }

    // What each list hands to the form, and the refresh after it closes.
    void abrirFormulario_data()
    {
        QTest::addColumn<bool>("mesclado");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<int>("idLote");
        QTest::addColumn<int>("idLoteMesclado");
        QTest::newRow("lot, new") << false << true << 10 << 0;
        QTest::newRow("lot, open") << false << false << 10 << 0;
        QTest::newRow("merged, new") << true << true << 0 << 100;
        // Editing from the merged list passes the row's own lot (animal -5 is in lot 11) and 0 as
        // the merged lot. A new animal from the merged list passes lot 0 and merged lot 100.
        QTest::newRow("merged, open gives the row's lot") << true << false << 11 << 0;
    }
    void abrirFormulario()
    {
        QFETCH(bool, mesclado);
        QFETCH(bool, novo);
        QFETCH(int, idLote);
        QFETCH(int, idLoteMesclado);
        std::unique_ptr<TfrmListaAnimaisSemOrigemBase> l;
        if (mesclado)
            l = lista<TfrmListaAnimaisSemOrigemIatfMesclado>(100, 22);
        else
            l = lista<TfrmListaAnimaisSemOrigemIatf>(10, 8);
        if (!novo)
            QVERIFY(l->tbListaAnimaisSemOrigem->Locate(QStringLiteral("id"), mesclado ? -5 : -2));
        ModalScript modal;
        int modo = -1, lote = -1, loteMesclado = -1, tipo = -1, idAnimal = -1;
        TDateTime data;
        // Runs instead of the modal form, records what the list set on it, and returns mrCancel as
        // the form's result.
        modal.on<TfrmAnimaisSemOrigemIatfCadastro>([&](TfrmAnimaisSemOrigemIatfCadastro *f) {
            modo = f->Modo;
            idAnimal = f->IdAnimal;
            loteMesclado = f->IdLoteMesclado;
            tipo = f->TipoDg;
            data = f->DataDg;
            lote = novo ? f->IdLote : f->IdLote; // loaded row's lot in an edit
            // A change made meanwhile shows in the list afterwards.
            db->exec(QStringLiteral("UPDATE tb_animais_sem_origem SET numero_animal = 'NOVO' WHERE id = -1"));
            return int(mrCancel);
        });
        if (novo)
            l->btnNovoAnimalClick();
        else
            l->GridAnimaisDblClick();
        QCOMPARE(modal.shown, QStringList{QStringLiteral("TfrmAnimaisSemOrigemIatfCadastro")});
        // Modo is 0 for a new animal and 1 for opening an existing one. An existing animal also
        // passes its id.
        QCOMPARE(modo, novo ? 0 : 1);
        QCOMPARE(idAnimal, novo ? 0 : (mesclado ? -5 : -2));
        QCOMPARE(lote, idLote);
        QCOMPARE(loteMesclado, idLoteMesclado);
        QCOMPARE(tipo, mesclado ? 22 : 8);
        QCOMPARE(data, dataDg());
        // The list reloads after the form closes even on cancel, so the change made inside the
        // form shows.
        QVERIFY(coluna(l->tbListaAnimaisSemOrigem, "numero_animal").contains(QStringLiteral("NOVO")));
    }

    // The form opened from the lot list refreshes it after each new animal.
    void novoAtualizaListaDoLote()
    {
        // Lot 12 starts with one animal ('120').
        auto l = lista<TfrmListaAnimaisSemOrigemIatf>(12, 7);
        l->show();
        DialogScript dialogs;
        ModalScript modal;
        QString contagem;
        modal.on<TfrmAnimaisSemOrigemIatfCadastro>([&](TfrmAnimaisSemOrigemIatfCadastro *f) {
            f->edNumeroAnimal->setText(QStringLiteral("77"));
            f->cbRacas->SetKeyValue(qint64(1));
            f->cbCategoriasParto->SetKeyValue(qint64(1));
            // Saving inside the form must refresh the list at once, before the form closes. The
            // count is therefore read inside the callback: 001 becomes 002.
            f->btnGravarClick();
            contagem = l->lbQtdAnimais->text();
            return int(mrCancel);
        });
        l->btnNovoAnimalClick();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Registro gravado com sucesso.")});
        QCOMPARE(contagem, QStringLiteral("002"));
    }

    // ---------------------------------------------------------------- search window

    void localizar_data()
    {
        QTest::addColumn<int>("lote");
        QTest::addColumn<int>("tipoDg");
        QTest::addColumn<int>("tipoBusca");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("numeros");
        // With tipo 0, '12' is found inside 'A120', while '1X2' is not matched.
        QTest::newRow("12 inside the number") << 10 << 7 << 0 << "12" << QStringList{"12", "A120"};
        QTest::newRow("underscore literal") << 10 << 7 << 0 << "1_2" << QStringList{"1_2"};
        // With tipo 1 in merged lot 100, '5%' matches only chip '5%OFF'. Taken as a wildcard, it
        // would also match '50FF' of lot 11.
        QTest::newRow("percent literal") << 100 << 22 << 1 << "5%" << QStringList{"1_2"};
        QTest::newRow("apostrophe") << 100 << 22 << 0 << "D'" << QStringList{"D'AGUA"};
        // Matched trimmed; blanks alone close the list (a search for them would find nothing too).
        QTest::newRow("blanks around") << 10 << 7 << 0 << "  1_2 " << QStringList{"1_2"};
        QTest::newRow("blanks only close the list") << 10 << 7 << 0 << "   " << QStringList{};
        // Sisbov 'S' in the merged lot matches the five animals of lots 10 and 11. Lot 12's 'S6'
        // is not included.
        QTest::newRow("merged covers members") << 100 << 22 << 2 << "S" << QStringList{"A120", "12", "1X2", "1_2",
                                                                                      "D'AGUA"};
    }
    void localizar()
    {
        QFETCH(int, lote);
        QFETCH(int, tipoDg);
        QFETCH(int, tipoBusca);
        QFETCH(QString, texto);
        QFETCH(QStringList, numeros);
        TfrmLocalizarAnimaisSemOrigemIatf f;
        f.IdLote = lote;
        f.TipoDg = tipoDg;
        f.DataDg = dataDg();
        f.show();
        // Opens on every animal of the lot or merged lot.
        QCOMPARE(f.tbBuscaAnimais->RecordCount(), lote == 100 ? 5 : 4);
        f.rgTipoBusca->setItemIndex(tipoBusca);
        f.edBusca->setText(texto);
        // Typing starts the search. Text that is blank after trimming closes the dataset instead.
        QCOMPARE(f.tbBuscaAnimais->Active(), !texto.trimmed().isEmpty());
        QCOMPARE(coluna(f.tbBuscaAnimais, "numero_animal"), numeros);
        f.edBusca->clear();
        // Clearing the box closes the result set again.
        QVERIFY(!f.tbBuscaAnimais->Active());
    }

    // Enter from the box to the open button opens the first hit in the form.
    void localizarAbrePeloTeclado()
    {
        TfrmLocalizarAnimaisSemOrigemIatf f;
        f.IdLote = 10;
        f.TipoDg = 9;
        f.DataDg = dataDg();
        f.show();
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        // The window must be active before key presses reach the focused widget.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.edBusca));
        ModalScript modal;
        int idAnimal = 0, tipo = 0, modo = -1;
        modal.on<TfrmAnimaisSemOrigemIatfCadastro>([&](TfrmAnimaisSemOrigemIatfCadastro *c) {
            idAnimal = c->IdAnimal;
            tipo = c->TipoDg;
            modo = c->Modo;
            return int(mrCancel);
        });
        // 'x2' finds '1X2' (id -3), which shows the number search ignores letter case.
        QTest::keyClicks(f.edBusca, QStringLiteral("x2"));
        QTest::keyClick(f.edBusca, Qt::Key_Return);
        // Return in the box only moves focus to the open button. The second Return opens the form
        // in edit mode with the window's TipoDg.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.btnOpenDiagnostico));
        QTest::keyClick(f.btnOpenDiagnostico, Qt::Key_Return);
        QCOMPARE(modal.shown.size(), 1);
        QCOMPARE(idAnimal, -3);
        QCOMPARE(tipo, 9);
        QCOMPARE(modo, 1);
    }

    // The search window opened from a list; the list shows what changed there.
    void listaAtualizaAposLocalizar()
    {
        auto l = lista<TfrmListaAnimaisSemOrigemIatf>(10, 7);
        ModalScript modal;
        modal.on<TfrmLocalizarAnimaisSemOrigemIatf>([&](TfrmLocalizarAnimaisSemOrigemIatf *f) {
            // Returns mrAbort when the list passed the wrong lot, type or date. The deletion then
            // never happens, and the count check below fails.
            if (f->IdLote != 10 || f->TipoDg != 7 || !(f->DataDg == dataDg()))
                return int(mrAbort);
            db->exec(QStringLiteral("DELETE FROM tb_animais_sem_origem WHERE id = -1"));
            return int(mrCancel);
        });
        l->show();
        l->activateWindow();
        QApplication::setActiveWindow(l.get());
        QVERIFY(QTest::qWaitForWindowActive(l.get()));
        // F5 goes to whichever widget has focus and opens the search window.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : l.get(), Qt::Key_F5);
        QCOMPARE(modal.shown, QStringList{QStringLiteral("TfrmLocalizarAnimaisSemOrigemIatf")});
        // After the search window closes, the list reloads and shows that id -1 was deleted: 004
        // becomes 003.
        QCOMPARE(l->lbQtdAnimais->text(), QStringLiteral("003"));
    }
};

QTEST_MAIN(TestListaAnimaisSemOrigemIatf)
#include "tst_ListaAnimaisSemOrigemIatf.moc"
