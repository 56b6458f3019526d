/*
 * Tests the IATF lot window (TfrmLotesIatfCadastro) against a fresh database filled with demo
 * data. Each test builds a Janela. It fills the database, runs an optional hook, opens every
 * lookup data set under one owner object, then creates and shows the form with operation, lot id
 * and default season set. Its destructor undoes these steps in reverse. DialogScript captures the
 * dialogs, so tests compare message texts, captions and scripted answers. Then they read rows back
 * from tb_lotes_iatf and tb_protocolos_iatf1 with SQL. Each data-driven test pairs a _data slot
 * that lists rows with a body that fetches them.
 */
#include "core/DataModuleCombos.h"
#include "iatf/lots/LotesIatfCadastro.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/EscolhaMostrada.h"
#include "support/FreshDatabase.h"

#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {
// The lot window over the demo data, with the lookups open as the control centre leaves them.
struct Janela
{
    // Declared first, so the database exists before the lookups and the form are built, and C++
    // member order destroys it after them.
    FreshDatabase db;
    TdmCombos combos;
    DialogScript dialogs;
    // A plain object passed to every Open and Close, so the same owner opens and later releases
    // each lookup data set.
    QObject usuario;
    // Held by pointer so the destructor can drop the form while the lookups are still open.
    std::unique_ptr<TfrmLotesIatfCadastro> frm;

    // operacao is 0 for a new lot and 1 for a change, matching the "inserção" and "alteração"
    // messages. antes runs after the demo rows are written and before any lookup or form reads
    // them, so whatever it changes is what the window loads.
    explicit Janela(int operacao, int idLote = 0, int estacaoPadrao = 0,
                    const std::function<void(FreshDatabase &)> &antes = {})
    {
        DemoData::Preencher(db.db());
        if (antes)
            antes(db);
        // The lookups are opened before the form exists, so its combos already have rows when it
        // is shown.
        for (SqlDataSet *l : combos.DataSets())
            l->Open(&usuario);
        frm = std::make_unique<TfrmLotesIatfCadastro>();
        frm->Operacao = operacao;
        frm->IdLote = idLote;
        frm->IdEstacaoPadrao = estacaoPadrao;
        // Showing the form loads the stored lot or the new-lot defaults, so Operacao, IdLote and
        // IdEstacaoPadrao must be set before this call.
        frm->show();
    }
    ~Janela()
    {
        // The form goes first, while the lookups it reads are still open, and only then are they
        // closed.
        frm.reset();
        for (SqlDataSet *l : combos.DataSets())
            l->Close(&usuario);
    }

    TPaginasProtocoloIatf *p() const { return frm->pcProtocolo; }

    // A lot that passes every rule, typed as a user would.
    void preencher()
    {
        // Keys are set directly, while free text is typed with keyClicks so the boxes' own input
        // rules apply. The name is stored uppercased, as "LOTE D'AGUA".
        frm->cbFazendas->SetKeyValue(qint64(DemoData::Fazenda));
        frm->cbEstacoesMonta->SetKeyValue(qint64(DemoData::Estacao));
        QTest::keyClicks(frm->edNomeLote, QStringLiteral("lote d'agua"));
        // The letter is rejected by the box, so "3x0" becomes 30 in the stored row.
        QTest::keyClicks(frm->edQtdAnimais, QStringLiteral("3x0"));
        frm->cbRacas->SetKeyValue(qint64(1));
        frm->cbCategoriasParto->SetKeyValue(qint64(2));
        frm->edDataInseminacao->SetDate(TDateTime::EncodeDate(2024, 11, 11));
        frm->edHoraInseminacao->SetTime(TDateTime::EncodeTime(8, 30, 0));
        p()->edDataInicio->SetDate(TDateTime::EncodeDate(2024, 11, 1));
        p()->cbProdutosEstrogenio->SetKeyValue(qint64(2));
        // Typed with a dot, the dose shows as "1,5" and is stored as 1.5.
        QTest::keyClicks(p()->edDoseEstrogenio, QStringLiteral("1.5"));
        // Item 0 of implant use; a new lot stores it as 0 in the protocol row.
        p()->rgUsoImplante->setItemIndex(0);
    }
};
// The date a box holds, or an invalid date when it holds none.
QDate data(const DateEdit *ed)
{
    // Checks for emptiness before converting, so a test can compare against QDate() to mean "the
    // box is empty".
    return ed->Date().IsEmpty() ? QDate() : ed->Date().ToDate();
}
} // namespace

class TestLotesIatfCadastro : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void novoPropoeDiasEEstacao();
    void gravarMostraTodasAsRegrasQuebradas_data();
    void gravarMostraTodasAsRegrasQuebradas();
    void gravarNovoLote();
    void alterarMostraOGuardadoEGravaPeloId();
    void protocoloPadrao_data();
    void protocoloPadrao();
    void codigosGuardadosVoltamComoEstao_data();
    void codigosGuardadosVoltamComoEstao();
};

void TestLotesIatfCadastro::novoPropoeDiasEEstacao()
{
    // A new lot with another season as default: the window proposes 5 bull days and that season,
    // leaves the farm at key "0" and opens on the first protocol page.
    Janela j(0, 0, DemoData::OutraEstacao);
    QCOMPARE(j.frm->edDiasLibTouro->text(), QStringLiteral("5"));
    QCOMPARE(j.frm->cbEstacoesMonta->KeyValueInt(), DemoData::OutraEstacao);
    QCOMPARE(j.frm->cbFazendas->KeyValue(), QStringLiteral("0"));
    QCOMPARE(j.p()->currentIndex(), 0);
}

void TestLotesIatfCadastro::gravarMostraTodasAsRegrasQuebradas_data()
{
    // Each row gives the operation, the default season passed to the window and the whole expected
    // dialog text. The comparison is exact, including the space before "\r" after the
    // insemination-date rule.
    QTest::addColumn<int>("operacao");
    QTest::addColumn<int>("estacaoPadrao");
    QTest::addColumn<QString>("mensagem");
    const QString todas = QStringLiteral("Erro na inserção dos dados.\r\r"
                          "* É necessário informar a fazenda.\r"
                          "* É necessário informar a estação de monta.\r"
                          "* É necessário informar a descrição do lote.\r"
                          "* É necessário informar a quantidade de animais.\r"
                          "* É necessário informar a raça do lote.\r"
                          "* É necessário informar a categoria de partos do lote.\r"
                          "* É necessário informar a data da inseminação. \r"
                          "* É necessário informar a data de início do protocolo.\r"
                          "* É necessário informar o uso do implante.\r");
    // An empty new lot breaks all nine rules, listed in this fixed order under the insertion
    // heading.
    QTest::newRow("tudo vazio") << 0 << 0 << todas;
    // The settings' default season (-1) is in no list: the window proposes none.
    QTest::newRow("estacao das preferencias fora da lista") << 0 << -1 << todas;
    // Lot -1 opened for change, with its farm and date then cleared, reports only those two rules,
    // under the change heading.
    QTest::newRow("alteracao sem fazenda e com a data apagada")
        << 1 << 0
        << QStringLiteral("Erro na alteração dos dados.\r\r"
                          "* É necessário informar a fazenda.\r"
                          "* É necessário informar a data da inseminação. \r");
}

void TestLotesIatfCadastro::gravarMostraTodasAsRegrasQuebradas()
{
    QFETCH(int, operacao);
    QFETCH(int, estacaoPadrao);
    QFETCH(QString, mensagem);
    // A change opens demo lot -1; a new lot gets id 0.
    Janela j(operacao, operacao == 1 ? -1 : 0, estacaoPadrao);
    if (operacao == 1) {
        j.frm->cbFazendas->ClearValue();
        // Clearing the text back to the empty mask leaves no date.
        j.frm->edDataInseminacao->clear();
    }
    // Snapshots of the row count and the name of lot -1, to prove that a refused save writes
    // nothing.
    const int lotes = j.db.count(QStringLiteral("tb_lotes_iatf"));
    const QString nome = j.db.scalar(QStringLiteral("SELECT nome_lote FROM tb_lotes_iatf WHERE id = -1")).toString();

    j.frm->btnGravarClick();

    // Exactly one dialog, with the error caption and icon, and the form stays open.
    QCOMPARE(j.dialogs.texts(), QStringList({mensagem}));
    QCOMPARE(j.dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(j.dialogs.last().icon, Dialogs::Icon::Error);
    QVERIFY(j.frm->isVisible());
    QCOMPARE(j.db.count(QStringLiteral("tb_lotes_iatf")), lotes);
    QCOMPARE(j.db.scalar(QStringLiteral("SELECT nome_lote FROM tb_lotes_iatf WHERE id = -1")).toString(), nome);
}

void TestLotesIatfCadastro::gravarNovoLote()
{
    Janela j(0);
    j.preencher();
    // The decimal point typed by the user is shown as a comma.
    QCOMPARE(j.p()->edDoseEstrogenio->text(), QStringLiteral("1,5"));
    j.frm->btnGravarClick();

    // A valid save shows no dialog and closes the form with mrOk.
    QCOMPARE(j.dialogs.shown.size(), 0);
    QCOMPARE(j.frm->ModalResult(), int(mrOk));
    // Demo lots go down to -3: the new one is -4.
    QCOMPARE(j.db.scalar("SELECT nome_lote || '|' || qtd_animais || '|' || dias_lib_touro || '|' || "
                         "COALESCE(id_programa_fomento, 'null') || '|' || (origem_pre_lote IS NULL) || '|' || "
                         "hora_inseminacao FROM tb_lotes_iatf WHERE id = -4")
                 .toString(),
             QStringLiteral("LOTE D'AGUA|30|5|null|1|08:30:00"));
    // The protocol row is found by id_lote. A new lot with no final stimulus chosen stores "N".
    QCOMPARE(j.db.scalar("SELECT uso_implante || '|' || dose_estrogeno || '|' || id_estrogeno || '|' || "
                         "hora_inseminacao || '|' || data_inicio_protocolo || '|' || estimulo_folicular_final "
                         "FROM tb_protocolos_iatf1 WHERE id_lote = -4")
                 .toString(),
             QStringLiteral("0|1.5|2|08:30:00|2024-11-01|N"));
}

void TestLotesIatfCadastro::alterarMostraOGuardadoEGravaPeloId()
{
    // Opens demo lot -2 for change.
    Janela j(1, -2);
    // The update runs after the form has already loaded, so it is hidden and shown again to read
    // the new dose.
    j.db.exec(QStringLiteral("UPDATE tb_protocolos_iatf1 SET dose_estrogeno = 1.5 WHERE id_lote = -2"));
    j.frm->hide();
    j.frm->show(); // loads again with the fractional dose

    QCOMPARE(j.frm->edNomeLote->text(), QStringLiteral("LOTE 02 - VACAS"));
    QCOMPARE(j.frm->edQtdAnimais->text(), QStringLiteral("40"));
    QCOMPARE(j.frm->cbFazendas->KeyValueInt(), DemoData::Fazenda);
    QCOMPARE(j.frm->cbCategoriasParto->KeyValueInt(), 3);
    // Combos with no stored key report "0".
    QCOMPARE(j.frm->cbProgramasFomento->KeyValue(), QStringLiteral("0"));
    QVERIFY(j.frm->edDataMediaParto->Date().IsEmpty());
    QCOMPARE(j.frm->edDataInseminacao->Date().ToDate(), QDate(2024, 11, 20));
    QCOMPARE(j.frm->edHoraInseminacao->Time().ToTime(), QTime(7, 30));
    QCOMPARE(j.p()->edDoseEstrogenio->Value(), 1.5);
    QVERIFY(j.p()->edDataFolicular1->Date().IsEmpty());
    QCOMPARE(j.p()->cbProdutosFolicular1->KeyValue(), QStringLiteral("0"));
    QCOMPARE(j.p()->rgUsoImplante->ItemIndex(), 0);
    QCOMPARE(j.p()->rgEstimuloFolicularFinal->ItemIndex(), 3);

    // Only the name is edited before saving.
    j.frm->edNomeLote->setText(QStringLiteral("LOTE 02 - VACAS SOLTEIRAS"));
    j.frm->btnGravarClick();
    QCOMPARE(j.dialogs.shown.size(), 0);
    QCOMPARE(j.frm->ModalResult(), int(mrOk));
    QCOMPARE(j.db.scalar("SELECT nome_lote FROM tb_lotes_iatf WHERE id = -2").toString(),
             QStringLiteral("LOTE 02 - VACAS SOLTEIRAS"));
    // Unchanged values come back as they were; "Sem ID" is stored as null on a change.
    QCOMPARE(j.db.scalar("SELECT dose_estrogeno || '|' || COALESCE(uso_implante, 'null') || '|' || "
                         "data_luteolise1 || '|' || hora_inseminacao FROM tb_protocolos_iatf1 WHERE id_lote = -2")
                 .toString(),
             QStringLiteral("1.5|null|2024-11-18|07:30:00"));
    // Still four lots, so the change updated row -2 and added none.
    QCOMPARE(j.db.count(QStringLiteral("tb_lotes_iatf")), 4);
}

void TestLotesIatfCadastro::protocoloPadrao_data()
{
    // escolhido: whether a standard protocol is picked. comData: whether an insemination date is
    // set. resposta: the scripted answer to the question. mensagens: the exact dialog texts
    // expected. aplicado: whether the protocol pages end up filled.
    QTest::addColumn<bool>("escolhido");
    QTest::addColumn<bool>("comData");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<bool>("aplicado");
    const QString confirma = QStringLiteral("Confirma atualizar o protocolo do lote?");
    // With no protocol chosen nothing is asked and nothing changes.
    QTest::newRow("nenhum protocolo") << false << true << int(Dialogs::Yes) << QStringList() << false;
    // Without a date, an error is shown before any question. This text has no trailing space.
    QTest::newRow("sem data da inseminacao")
        << true << false << int(Dialogs::Yes) << QStringList({"É necessário informar a data da inseminação."})
        << false;
    // Answering No leaves every page as it was.
    QTest::newRow("resposta nao") << true << true << int(Dialogs::No) << QStringList({confirma}) << false;
    QTest::newRow("aplicado") << true << true << int(Dialogs::Yes) << QStringList({confirma}) << true;
}

void TestLotesIatfCadastro::protocoloPadrao()
{
    QFETCH(bool, escolhido);
    QFETCH(bool, comData);
    QFETCH(int, resposta);
    QFETCH(QStringList, mensagens);
    QFETCH(bool, aplicado);
    Janela j(0);
    if (escolhido)
        j.frm->cbProtocolosPadrao->SetKeyValue(qint64(DemoData::ProtocoloPadrao));
    if (comData)
        j.frm->edDataInseminacao->SetDate(TDateTime::EncodeDate(2024, 11, 11));
    // What the user had typed for the stages the standard protocol leaves out.
    j.p()->edDataLuteolise2->SetDate(TDateTime::EncodeDate(2024, 11, 8));
    j.p()->edDoseLuteolise2->SetValue(0.75);
    // The answer is queued before the click that asks the question.
    j.dialogs.answer(Dialogs::Button(resposta));

    j.frm->btnAtualizarProtocoloClick();

    QCOMPARE(j.dialogs.texts(), mensagens);
    // No dialog was shown beyond those the script expected.
    QCOMPARE(j.dialogs.unexpected, 0);
    if (!comData && escolhido)
        QCOMPARE(j.dialogs.last().caption, QStringLiteral("Erro"));
    // The standard's days count from the insemination date 2024-11-11: the start falls 11 days
    // before (10-31), and luteolysis and implant removal fall 2 days before (11-09).
    QCOMPARE(data(j.p()->edDataInicio), aplicado ? QDate(2024, 10, 31) : QDate());
    QCOMPARE(j.p()->cbProdutosImplante->KeyValueInt(), aplicado ? 1 : 0);
    QCOMPARE(j.p()->edDoseEstrogenio->Value(), aplicado ? 2.0 : 0.0);
    QCOMPARE(data(j.p()->edDataLuteolise1), aplicado ? QDate(2024, 11, 9) : QDate());
    QCOMPARE(j.p()->edDoseFolicular1->Value(), aplicado ? 1.5 : 0.0);
    // -1 means no item is selected.
    QCOMPARE(j.p()->rgEstimuloFolicularFinal->ItemIndex(), aplicado ? 2 : -1);
    QCOMPARE(data(j.p()->edDataRetiradaImplante), aplicado ? QDate(2024, 11, 9) : QDate());
    // Stages without days in the standard keep what they showed.
    QCOMPARE(data(j.p()->edDataLuteolise2), QDate(2024, 11, 8));
    QCOMPARE(j.p()->edDoseLuteolise2->Value(), 0.75);
    QVERIFY(j.p()->edDataFolicular2->Date().IsEmpty());
    // Implant use is not set by the standard, so it stays unselected.
    QCOMPARE(j.p()->rgUsoImplante->ItemIndex(), -1);
}

// The protocol's coded controls of a stored lot: a code no item names, or another
// spelling of one, shows and is saved as stored when left alone; a choice replaces it.
void TestLotesIatfCadastro::codigosGuardadosVoltamComoEstao_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("guardado"); // the column's SQL value
    QTest::addColumn<int>("escolha");      // the item the user presses; -1: left alone
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("gravado"); // typeof:value after "Gravar"
    const QString estimulo = QStringLiteral("estimulo_folicular_final");
    // 'eCG' shows as the ECG item but is saved back as eCG. 'P4' matches no item and is shown and
    // saved as stored. Pressing item 2 replaces the stored code with ECG.
    QTest::newRow("final stimulus eCG") << estimulo << "'eCG'" << -1 << "ECG" << "text:eCG";
    QTest::newRow("final stimulus rb+ecg") << estimulo << "'rb+ecg'" << -1 << "RB + ECG" << "text:rb+ecg";
    QTest::newRow("final stimulus outside") << estimulo << "'P4'" << -1 << "P4" << "text:P4";
    QTest::newRow("final stimulus outside, ECG chosen")
        << estimulo << "'P4'" << 2 << "ECG" << "text:ECG";
    // Implant use 6 has no button of its own; it shows as "6" and is kept as an integer unless
    // another item is pressed.
    QTest::newRow("implant use 6") << "uso_implante" << "6" << -1 << "6" << "integer:6";
    QTest::newRow("implant use 6, 2 chosen") << "uso_implante" << "6" << 2 << "2" << "integer:2";
}

void TestLotesIatfCadastro::codigosGuardadosVoltamComoEstao()
{
    QFETCH(QString, coluna);
    QFETCH(QString, guardado);
    QFETCH(int, escolha);
    QFETCH(QString, mostrado);
    QFETCH(QString, gravado);
    // The hook changes row -2 before the lookups open and the form loads, so the window starts
    // from the odd stored value.
    Janela j(1, -2, 0, [&](FreshDatabase &db) {
        // guardado is spliced in as raw SQL, which is why the text rows carry their own quotes.
        db.exec(QStringLiteral("UPDATE tb_protocolos_iatf1 SET %1 = %2 WHERE id_lote = -2").arg(coluna, guardado));
    });
    RadioGroup *rg = coluna == QLatin1String("uso_implante") ? j.p()->rgUsoImplante : j.p()->rgEstimuloFolicularFinal;
    if (escolha >= 0)
        EscolhaMostrada::Escolher(rg->button(escolha));
    QCOMPARE(EscolhaMostrada::Texto(rg), mostrado);

    // Saves through a real mouse click on the button, not a direct call to the handler.
    QTest::mouseClick(j.frm->btnGravar, Qt::LeftButton);
    QCOMPARE(j.dialogs.texts(), QStringList());
    QCOMPARE(j.frm->ModalResult(), int(mrOk));
    // typeof tells text from integer storage, so a stored '6' and a stored 6 do not compare equal.
    QCOMPARE(j.db.scalar(QStringLiteral("SELECT typeof(%1) || ':' || %1 FROM tb_protocolos_iatf1 WHERE id_lote = -2")
                             .arg(coluna))
                 .toString(),
             gravado);
}

QTEST_MAIN(TestLotesIatfCadastro)
#include "tst_lotesiatfcadastro.moc"
