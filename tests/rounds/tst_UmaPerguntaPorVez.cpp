/*
 * Checks that typing a number already in the lot into a new animal's form and then clicking one of
 * the form's buttons shows the duplicate question first and alone, followed by what the button
 * opens, for every round window of both IATF and TETF. Each data row names a control window, a
 * button and the class of the window that button opens, if any. The test loads that window's lot
 * and scripts the new-animal form. The script also scripts the window the button opens. Boxes are
 * answered by a DialogScript, and afterwards the recorded box titles are compared in order.
 */
#include "app/Startup.h"
#include "breeding_stock/ListaDoadoras.h"
#include "breeding_stock/ListaTouros.h"
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "iatf/merged/ControleIatfGenerico.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "support/Teclado.h"
#include "tetf/merged/ControleTetfGenerico.h"
#include "tetf/rounds/ControleTetfRodada.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {
// Only the first line of each box is compared (see titulos); these are the first lines expected,
// in the order they must appear.
const QString kDuplicado = QStringLiteral("Número Duplicado");
const QString kDescarte = QStringLiteral("Confirma o descarte/refugo do animal?");

// The boxes by their first line ("Número Duplicado" is followed by one or two line breaks).
QStringList titulos(const QStringList &textos)
{
    // Each text is cut at its first '\r', so a box whose first line is followed by one or two
    // breaks yields the same title.
    QStringList t;
    for (const QString &s : textos)
        t << s.section(QLatin1Char('\r'), 0, 0);
    return t;
}

// Stored in the data table as int, since that is the column type, and cast back in the test.
enum class Janela { Iatf1, Iatf2, IatfGenerico, Tetf1, Tetf2, TetfGenerico };
} // namespace

// A number already in the lot typed in the number box, then a button of the window
// clicked with the mouse: the duplicate question comes first and alone, then what the
// button opens, never one inside the other.
class TestUmaPerguntaPorVez : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Created after the database and destroyed before it in cleanup.
    std::unique_ptr<TdmCombos> combos;

private Q_SLOTS:

    void init()
    {
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        DemoData::LotesTetf(db->db());
        // Lot -1 holds "1001" in IATF1 and "3050" in TETF1; lot 500 "2002" in IATF2 and the
        // generic IATF; lot 600 "2102" in TETF2 and the generic TETF.
        db->exec(QStringLiteral(
            "INSERT INTO tb_protocolos_iatf2(id_lote, data_inseminacao) VALUES(500, '2025-01-10');"
            "INSERT INTO tb_iatf2(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, sequencia) "
            "VALUES(9002, 500, '2002', 1, 2, 1);"
            "INSERT INTO tb_iatf_generico(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos) "
            "VALUES(9002, 500, '2002', 1, 2);"
            "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos) "
            "VALUES(-60, -1, '3050', 1, 3);"
            "INSERT INTO tb_protocolos_tetf2(id_lote, data_transferencia) VALUES(600, '2025-01-10');"
            "INSERT INTO tb_tetf2(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos) "
            "VALUES(60002, 600, '2102', 1, 3);"
            "INSERT INTO tb_tetf_generico(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos) "
            "VALUES(60002, 600, '2102', 1, 3);"));
        combos = std::make_unique<TdmCombos>();
    }
    void cleanup()
    {
        // The reader's target is cleared before the windows' modules and database go.
        TLeitorBastao::GetInstance()->ClearTarget();
        combos.reset();
        db.reset();
    }

    void duplicadoAntesDoBotao_data();
    void duplicadoAntesDoBotao();
};

void TestUmaPerguntaPorVez::duplicadoAntesDoBotao_data()
{
    QTest::addColumn<int>("janela");
    QTest::addColumn<QString>("botao");
    // An empty value marks the discard button, which opens no window and asks its own question
    // instead.
    QTest::addColumn<QString>("abre"); // the window the button opens; none: the discard question
    const QString touros = QString::fromLatin1(TfrmListaTouros::staticMetaObject.className());
    const QString doadoras = QString::fromLatin1(TfrmListaDoadoras::staticMetaObject.className());
    const QString fazenda = QString::fromLatin1(TfrmLocalizarAnimaisFazendaIatf::staticMetaObject.className());
    const QList<QPair<const char *, Janela>> iatf{
        {"IATF1", Janela::Iatf1}, {"IATF2", Janela::Iatf2}, {"IATF generico", Janela::IatfGenerico}};
    const QList<QPair<const char *, Janela>> tetf{
        {"TETF1", Janela::Tetf1}, {"TETF2", Janela::Tetf2}, {"TETF generico", Janela::TetfGenerico}};
    for (const auto &[nome, j] : iatf) {
        // Row names read like "IATF2 F7"; the three IATF windows share the discard, bull and
        // farm-search buttons.
        QTest::addRow("%s F3", nome) << int(j) << "btnDescarte" << QString();
        QTest::addRow("%s F5", nome) << int(j) << "btnTouros" << touros;
        QTest::addRow("%s F7", nome) << int(j) << "btnLocalizarAnimaisFazenda" << fazenda;
    }
    // The TETF windows have the donor list in place of the farm search.
    for (const auto &[nome, j] : tetf) {
        QTest::addRow("%s F3", nome) << int(j) << "btnDescarte" << QString();
        QTest::addRow("%s F5", nome) << int(j) << "btnTouros" << touros;
        QTest::addRow("%s F9", nome) << int(j) << "btnDoadoras" << doadoras;
    }
}

void TestUmaPerguntaPorVez::duplicadoAntesDoBotao()
{
    QFETCH(int, janela);
    QFETCH(QString, botao);
    QFETCH(QString, abre);
    const Janela j = Janela(janela);
    // TETF forms name the number box and the registration class differently, so this flag steers
    // both choices below.
    const bool tetf = j == Janela::Tetf1 || j == Janela::Tetf2 || j == Janela::TetfGenerico;
    std::unique_ptr<TfrmControleRodada> controle;
    qint32 lote = 0, loteDoAnimal = 0;
    QString view = tetf ? QStringLiteral("view_lista_lotes_tetf") : QStringLiteral("view_lista_lotes_iatf"), numero;
    switch (j) {
    case Janela::Iatf1: controle = std::make_unique<TfrmControleIatf1>(); lote = -1; numero = "1001"; break;
    case Janela::Iatf2: controle = std::make_unique<TfrmControleIatf2>(); lote = 500; numero = "2002"; break;
    case Janela::IatfGenerico:
        controle = std::make_unique<TfrmControleIatfGenerico>();
        view = QStringLiteral("view_lista_lotes_mesclados_iatf");
        // Generic windows list merged lot 1, while the animal lives in member lot 500; the form's
        // lot box is set to that member later.
        lote = 1, loteDoAnimal = 500, numero = "2002";
        break;
    case Janela::Tetf1: controle = std::make_unique<TfrmControleTetf1>(); lote = -1; numero = "3050"; break;
    case Janela::Tetf2: controle = std::make_unique<TfrmControleTetf2>(); lote = 600; numero = "2102"; break;
    case Janela::TetfGenerico:
        controle = std::make_unique<TfrmControleTetfGenerico>();
        view = QStringLiteral("view_lista_lotes_mesclados_tetf");
        lote = 1, loteDoAnimal = 600, numero = "2102";
        break;
    }
    // For Iatf2 this reads "SELECT * FROM view_lista_lotes_iatf WHERE id_lote = 500".
    SqlDataSet lista(QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2").arg(view, QString::number(lote)));
    lista.Open();
    controle->IdLote = lote;
    controle->CarregarLote(lista.Fields());
    controle->show();

    DialogScript dialogs;
    dialogs.comoCaixaReal = true;
    // Go on with the duplicate; no discard.
    dialogs.answer(Dialogs::Yes).answer(Dialogs::No);
    ModalScript modal;
    QStringList antesDaJanela, durante;
    bool aberta = false;
    if (!abre.isEmpty())
        modal.on(abre, [&](Form *) {
            antesDaJanela = titulos(dialogs.texts());
            // The count of boxes shown so far, so that only boxes raised while events run are kept
            // as "durante".
            const int n = dialogs.shown.size();
            // What a real window's event loop would run while it is open.
            QCoreApplication::processEvents();
            durante = titulos(dialogs.texts().mid(n));
            // Cancel closes the opened window and returns control to the form's button handler.
            return int(mrCancel);
        });
    // Generic controls open their own generic form; the others open the numbered one, e.g. Tetf2
    // gives "TfrmAnimaisTetf2Cadastro".
    modal.on(controle->metaObject()->className() == QByteArray("TfrmControleIatfGenerico")
                 ? QStringLiteral("TfrmAnimaisIatfGenericoCadastro")
             : controle->metaObject()->className() == QByteArray("TfrmControleTetfGenerico")
                 ? QStringLiteral("TfrmAnimaisTetfGenericoCadastro")
             : tetf ? QStringLiteral("TfrmAnimaisTetf%1Cadastro").arg(j == Janela::Tetf1 ? 1 : 2)
                    : QStringLiteral("TfrmAnimaisIatf%1Cadastro").arg(j == Janela::Iatf1 ? 1 : 2),
             [&](Form *f) {
                 aberta = true;
                 Teclado::Ativar(f);
                 // A later round's new animal not taken from the search.
                 if (auto *origem = f->findChild<RadioGroup *>(QStringLiteral("rgOrigemAnimal")))
                     origem->setItemIndex(1);
                 // Only the generic windows set a member lot, so the typed number is a duplicate
                 // inside that lot.
                 if (loteDoAnimal != 0)
                     f->findChild<DbLookupCombo *>(QStringLiteral("cbListaLotes"))->SetKeyValue(qint64(loteDoAnimal));
                 auto *caixa = f->findChild<QLineEdit *>(tetf ? QStringLiteral("edNumeroReceptora")
                                                               : QStringLiteral("edNumeroAnimal"));
                 caixa->setFocus();
                 // Emptied first so the box holds exactly the duplicate number before the click.
                 caixa->clear();
                 QTest::keyClicks(caixa, numero);
                 // The mouse click moves focus off the number box, which is what brings the
                 // duplicate check and the button's action together.
                 QTest::mouseClick(f->findChild<QPushButton *>(botao), Qt::LeftButton);
                 // Lets work queued by the click run before the form is cancelled.
                 QCoreApplication::processEvents();
                 return int(mrCancel);
             });
    // Opening the form runs the scripted handler above synchronously; aberta proves it did.
    controle->btnNovoAnimal->click();
    QVERIFY(aberta);
    // Zero is required: no box was raised while another was still open.
    QCOMPARE(dialogs.aoMesmoTempo, 0);
    if (abre.isEmpty()) {
        // Without a window to open, the discard question must come right after the duplicate one.
        QCOMPARE(titulos(dialogs.texts()), (QStringList{kDuplicado, kDescarte}));
    } else {
        // The duplicate question was already shown before the opened window appeared, nothing came
        // while it was up, and nothing came after.
        QCOMPARE(antesDaJanela, QStringList{kDuplicado});
        QCOMPARE(durante, QStringList());
        QCOMPARE(titulos(dialogs.texts()), QStringList{kDuplicado});
    }
    QCOMPARE(dialogs.unexpected, 0);
}

QTEST_MAIN(TestUmaPerguntaPorVez)
#include "tst_UmaPerguntaPorVez.moc"
