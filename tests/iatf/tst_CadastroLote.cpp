/*
 * Qt Test cases run over the four lot register forms, IATF and TETF lots and pre-lots. Each data
 * row picks its kind through a table that gives the kind's database table and a factory for its
 * form. Every test first builds an Ambiente: a fresh database with demo data, an extra TETF
 * pre-lot 400, and the combo data sets opened. It then creates the form, shows it, and checks one
 * of three things: the tab bar, the save of an over-long stored description, or a stored product
 * that its stage's list leaves out. The form's unique_ptr is declared after the Ambiente, so the
 * form is destroyed before the database and data sets it reads.
 */
#include "core/DataModuleCombos.h"
#include "iatf/lots/LotesIatfCadastro.h"
#include "iatf/lots/PreLotesIatfCadastro.h"
#include "lots/ProtocoloLote.h"
#include "platform/DbLookupCombo.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/EscolhaMostrada.h"
#include "support/FreshDatabase.h"
#include "tetf/lots/LotesTetfCadastro.h"
#include "tetf/lots/PreLotesTetfCadastro.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <memory>

// The one register of lots and pre-lots, IATF and TETF: what the four share.
namespace {
// Per-kind entry: tabela is spliced into the tests' SQL text, and criar returns a new form that
// the caller owns, here always through a unique_ptr.
struct Tipo
{
    const char *tabela;
    std::function<TfrmCadastroLote *()> criar;
};

// Built once, on the first call, as a function-local static. The keys must match the data rows'
// "tipo" strings exactly, since a missing key on a const QMap yields a default Tipo whose factory
// is empty.
const QMap<QString, Tipo> &tipos()
{
    static const QMap<QString, Tipo> t{
        {"lote IATF", {"tb_lotes_iatf", [] { return new TfrmLotesIatfCadastro; }}},
        {"pre-lote IATF", {"tb_pre_lotes_iatf", [] { return new TfrmPreLotesIatfCadastro; }}},
        {"lote TETF", {"tb_lotes_tetf", [] { return new TfrmLotesTetfCadastro; }}},
        {"pre-lote TETF", {"tb_pre_lotes_tetf", [] { return new TfrmPreLotesTetfCadastro; }}},
    };
    return t;
}

// Members are built in declaration order, database first, and destroyed in reverse. The destructor
// body closes the data sets before any member goes.
struct Ambiente
{
    FreshDatabase db;
    TdmCombos combos;
    DialogScript dialogs;
    // The same object is handed to every Open and every Close, pairing each opening with its
    // closing.
    QObject usuario;

    Ambiente()
    {
        // The demo rows and the pre-lot below are written before the data sets are opened, so the
        // opened sets see them.
        DemoData::Preencher(db.db());
        // A downloaded TETF pre-lot, as the IATF demo has pre-lot 300.
        db.exec(QStringLiteral("INSERT INTO tb_pre_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, "
                               "qtd_animais, id_raca, id_categoria_partos, data_inicio_protocolo, data_transferencia, "
                               "uso_implante) VALUES(400, 'PRÉ-LOTE TETF VALIDADO', 10, 1, 20, 1, 3, '2025-01-01', "
                               "'2025-01-20', 1)"));
        for (SqlDataSet *l : combos.DataSets())
            l->Open(&usuario);
    }
    ~Ambiente()
    {
        for (SqlDataSet *l : combos.DataSets())
            l->Close(&usuario);
    }
};
} // namespace

class TestCadastroLote : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void todasAsAbasAVista_data();
    void todasAsAbasAVista();
    void descricaoGuardadaMaisLonga_data();
    void descricaoGuardadaMaisLonga();
    void produtoDeOutraEtapaGuardado_data();
    void produtoDeOutraEtapaGuardado();
};

// Expected tab counts: seven pages for the IATF forms, eight for the TETF ones. The title of the
// last page is checked in the test.
void TestCadastroLote::todasAsAbasAVista_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("abas");
    QTest::newRow("lote IATF") << "lote IATF" << 7;
    QTest::newRow("pre-lote IATF") << "pre-lote IATF" << 7;
    QTest::newRow("lote TETF") << "lote TETF" << 8;
    QTest::newRow("pre-lote TETF") << "pre-lote TETF" << 8;
}

// The last page, "Uso do Implante", holds a required choice: no tab may hide behind scroll arrows.
void TestCadastroLote::todasAsAbasAVista()
{
    QFETCH(QString, tipo);
    QFETCH(int, abas);
    Ambiente a;
    std::unique_ptr<TfrmCadastroLote> frm(tipos()[tipo].criar());
    frm->show();
    // Lets the shown form process its pending layout, so the tab rectangles read next are the
    // final ones.
    QCoreApplication::processEvents();
    QTabBar *barra = frm->pcProtocolo->tabBar();
    QCOMPARE(barra->count(), abas);
    QCOMPARE(barra->tabText(abas - 1), QStringLiteral("Uso do Implante"));
    for (int i = 0; i < abas; ++i) {
        const QRect aba = barra->tabRect(i);
        // Each tab must lie wholly inside the bar and end left of the tab widget's right edge. A
        // tab pushed past that edge would need the scroll arrows.
        QVERIFY2(barra->rect().contains(aba), qPrintable(barra->tabText(i)));
        QVERIFY2(aba.right() < frm->pcProtocolo->width(), qPrintable(barra->tabText(i)));
    }
}

void TestCadastroLote::descricaoGuardadaMaisLonga_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("erro"); // empty: saved with the description whole
    // The exact text the lots' refusal dialog shows, with \r as its line breaks.
    const QString recusa = QStringLiteral("Erro na alteração dos dados.\r\r"
                                          "* A descrição do lote deve ter no máximo 100 caracteres.\r");
    // Lots use id -1 and refuse the save. Pre-lots use 300 from the demo data and 400 from
    // Ambiente, and save.
    QTest::newRow("lote IATF recusa") << "lote IATF" << -1 << recusa;
    QTest::newRow("lote TETF recusa") << "lote TETF" << -1 << recusa;
    QTest::newRow("pre-lote IATF baixado guarda inteira") << "pre-lote IATF" << 300 << QString();
    QTest::newRow("pre-lote TETF baixado guarda inteira") << "pre-lote TETF" << 400 << QString();
}

// A downloaded description of 130 characters: a change of another field never cuts it
// unseen. Pre-lots keep it whole; lots refuse it with a message and keep the row.
void TestCadastroLote::descricaoGuardadaMaisLonga()
{
    QFETCH(QString, tipo);
    QFETCH(int, id);
    QFETCH(QString, erro);
    Ambiente a;
    const QString tabela = QLatin1String(tipos()[tipo].tabela);
    // 129 'A's and a final 'Z' give 130 characters, beyond the 100 the refusal allows. The
    // trailing 'Z' shows whether anything was cut from the end.
    const QString longa = QString(129, QLatin1Char('A')) + QStringLiteral("Z");
    // qtd_animais is set to 20 so the later edit to 21 shows in the stored row. The statement is
    // built as text, so longa must hold no quote.
    a.db.exec(QStringLiteral("UPDATE %1 SET nome_lote = '%2', qtd_animais = 20 WHERE id = %3")
                  .arg(tabela, longa, QString::number(id)));
    std::unique_ptr<TfrmCadastroLote> frm(tipos()[tipo].criar());
    // Operacao and IdLote are set before show; the next check then reads the loaded description
    // back from edNomeLote.
    frm->Operacao = 1;
    frm->IdLote = id;
    frm->show();
    QCOMPARE(frm->edNomeLote->text(), longa);

    frm->edQtdAnimais->setText(QStringLiteral("21"));
    frm->btnGravarClick();

    // Name and count are joined with '|' so one scalar checks both. A save gives the 130
    // characters then "|21"; a refusal leaves "|20".
    const QString guardado =
        QStringLiteral("SELECT nome_lote || '|' || qtd_animais FROM %1 WHERE id = %2").arg(tabela).arg(id);
    // Empty erro means no dialog and mrOk. Otherwise exactly one dialog with the expected text
    // appears, and the row is unchanged.
    if (erro.isEmpty()) {
        QCOMPARE(a.dialogs.texts(), QStringList());
        QCOMPARE(frm->ModalResult(), int(mrOk));
        QCOMPARE(a.db.scalar(guardado).toString(), longa + QStringLiteral("|21"));
    } else {
        QCOMPARE(a.dialogs.texts(), QStringList({erro}));
        QCOMPARE(a.db.scalar(guardado).toString(), longa + QStringLiteral("|20"));
    }
}

void TestCadastroLote::produtoDeOutraEtapaGuardado_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("tabela"); // where the protocol is stored, and its row
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("coluna"); // a product column and its page's box
    QTest::addColumn<QString>("caixa");
    // produto is the id written into the column and mostrado its name. guardado is the id expected
    // in the row after the save, and depois the box's text after any typing.
    QTest::addColumn<int>("produto");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("digitado"); // typed in the box before "Gravar" is clicked
    QTest::addColumn<int>("guardado");
    QTest::addColumn<QString>("depois");
    QTest::addColumn<QStringList>("entradas"); // the box's entries once saved
    // The demo products are flagged for one stage each: 4 follicular, 3 luteolysis, 2 estrogen.
    QTest::newRow("lote IATF") << "lote IATF" << -2 << "tb_protocolos_iatf1" << "id_lote = -2"
                               << "id_produto_luteolise1" << "cbProdutosLuteolise1" << 4 << "ECG 300UI" << ""
                               << 4 << "ECG 300UI" << QStringList{"CLOPROSTENOL", "ECG 300UI"};
    QTest::newRow("pre-lote IATF") << "pre-lote IATF" << 300 << "tb_pre_lotes_iatf" << "id = 300"
                                   << "id_produto_estimulo_ovulatorio" << "cbProdutosOvulatorio" << 3
                                   << "CLOPROSTENOL" << "" << 3 << "CLOPROSTENOL"
                                   << QStringList{"CIPIONATO DE ESTRADIOL", "CLOPROSTENOL"};
    QTest::newRow("lote TETF") << "lote TETF" << -1 << "tb_protocolos_tetf1" << "id_lote = -1"
                               << "id_produto_gnrh" << "cbProdutosGnrh" << 4 << "ECG 300UI" << "" << 4 << "ECG 300UI"
                               << QStringList{"GNRH", "ECG 300UI"};
    QTest::newRow("pre-lote TETF") << "pre-lote TETF" << 400 << "tb_pre_lotes_tetf" << "id = 400" << "id_implante"
                                   << "cbProdutosImplante" << 2 << "BENZOATO DE ESTRADIOL" << "" << 2
                                   << "BENZOATO DE ESTRADIOL"
                                   << QStringList{"IMPLANTE P4 1G", "BENZOATO DE ESTRADIOL"};
    // The ovulatory list holds CIPIONATO DE ESTRADIOL alone: its "C" comes before the held name's.
    QTest::newRow("lote IATF, digitado o guardado")
        << "lote IATF" << -2 << "tb_protocolos_iatf1" << "id_lote = -2" << "id_produto_estimulo_ovulatorio"
        << "cbProdutosOvulatorio" << 3 << "CLOPROSTENOL" << "CLO" << 3 << "CLOPROSTENOL"
        << QStringList{"CIPIONATO DE ESTRADIOL", "CLOPROSTENOL"};
    // Same as the typed lot row, but for pre-lot 300. "CLO" lands on the held CLOPROSTENOL, so id
    // 3 stays stored.
    QTest::newRow("pre-lote IATF, digitado o guardado")
        << "pre-lote IATF" << 300 << "tb_pre_lotes_iatf" << "id = 300" << "id_produto_estimulo_ovulatorio"
        << "cbProdutosOvulatorio" << 3 << "CLOPROSTENOL" << "CLO" << 3 << "CLOPROSTENOL"
        << QStringList{"CIPIONATO DE ESTRADIOL", "CLOPROSTENOL"};
    // Typing "CI" picks the listed CIPIONATO DE ESTRADIOL, id 5. Once another product is chosen,
    // the held one leaves the box's entries.
    QTest::newRow("pre-lote IATF, digitado outro")
        << "pre-lote IATF" << 300 << "tb_pre_lotes_iatf" << "id = 300" << "id_produto_estimulo_ovulatorio"
        << "cbProdutosOvulatorio" << 3 << "CLOPROSTENOL" << "CI" << 5 << "CIPIONATO DE ESTRADIOL"
        << QStringList{"CIPIONATO DE ESTRADIOL"};
}

// A stored protocol naming a product its stage's list leaves out (the service's data can):
// the box shows the product, and the record opened and saved unchanged keeps it. Typed
// into, the box finds it by its name as it finds a listed one.
void TestCadastroLote::produtoDeOutraEtapaGuardado()
{
    QFETCH(QString, tipo);
    QFETCH(int, id);
    QFETCH(QString, tabela);
    QFETCH(QString, linha);
    QFETCH(QString, coluna);
    QFETCH(QString, caixa);
    QFETCH(int, produto);
    QFETCH(QString, mostrado);
    QFETCH(QString, digitado);
    QFETCH(int, guardado);
    QFETCH(QString, depois);
    QFETCH(QStringList, entradas);
    Ambiente a;
    // For the first row this reads "UPDATE tb_protocolos_iatf1 SET id_produto_luteolise1 = 4 WHERE
    // id_lote = -2". tabela, coluna and linha come straight from the data row.
    a.db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4").arg(tabela, coluna, QString::number(produto), linha));
    std::unique_ptr<TfrmCadastroLote> frm(tipos()[tipo].criar());
    frm->Operacao = 1;
    frm->IdLote = id;
    frm->show();
    // findChild searches every descendant of pcProtocolo by object name. QVERIFY stops the test if
    // the box is not there.
    auto *cb = frm->pcProtocolo->findChild<DbLookupCombo *>(caixa);
    QVERIFY(cb);
    QCOMPARE(cb->currentText(), mostrado);
    // Both the shown name and the key must match, so the box holds the stored id even though its
    // list lacks it.
    QCOMPARE(cb->KeyValueInt(), produto);

    // Without typing, the save slot is called directly. With typing, real key and mouse events
    // drive the box and the button.
    if (digitado.isEmpty()) {
        frm->btnGravarClick();
    } else {
        // Keystrokes reach only the focused widget of an exposed, active window.
        QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
        QApplication::setActiveWindow(frm.get());
        QTabBar *abas = frm->pcProtocolo->tabBar();
        // Clicks the tab whose page contains the box, so the box becomes visible and can take
        // focus.
        for (int i = 0; i < abas->count(); ++i) {
            if (frm->pcProtocolo->widget(i)->isAncestorOf(cb))
                QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(i).center());
        }
        QVERIFY(cb->isVisible());
        cb->setFocus();
        // Focus arrives through the event loop, so the check is retried until it does.
        QTRY_VERIFY(cb->hasFocus());
        QTest::keyClicks(cb, digitado);
        QCOMPARE(cb->currentText(), depois);
        QTest::mouseClick(frm->btnGravar, Qt::LeftButton);
    }

    // Both paths must end alike: no dialog, mrOk, the box still showing depois with its entries as
    // listed, and the stored id equal to guardado.
    QCOMPARE(a.dialogs.texts(), QStringList());
    QCOMPARE(frm->ModalResult(), int(mrOk));
    QCOMPARE(cb->currentText(), depois);
    QCOMPARE(EscolhaMostrada::Entradas(cb), entradas);
    QCOMPARE(a.db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(coluna, tabela, linha)).toInt(), guardado);
}

QTEST_MAIN(TestCadastroLote)
#include "tst_CadastroLote.moc"
