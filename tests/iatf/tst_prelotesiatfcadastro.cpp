/*
 * Tests the IATF pre-lot window (TfrmPreLotesIatfCadastro) against a fresh database filled with
 * demo data, following the same pattern as the lot tests. Janela fills the database, runs an
 * optional hook and opens the lookups under one owner object. It then creates and shows the form,
 * and it undoes these steps in reverse. All pre-lot values, protocol included, are read back from
 * tb_pre_lotes_iatf. The cases cover new-pre-lot defaults, the refusal dialog that writes nothing,
 * new and changed saves with the bull flag, the confirmation text of the standard protocol, and
 * odd stored codes that are kept.
 */
#include "core/DataModuleCombos.h"
#include "iatf/lots/PreLotesIatfCadastro.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/EscolhaMostrada.h"
#include "support/FreshDatabase.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {
// The pre-lot window over the demo data, with the lookups open as the control centre leaves them.
struct Janela
{
    // Declared first, so the database exists before the lookups and the form are built and is
    // destroyed after them.
    FreshDatabase db;
    TdmCombos combos;
    DialogScript dialogs;
    // A plain object passed to every Open and Close, so one owner opens and releases each lookup
    // data set.
    QObject usuario;
    std::unique_ptr<TfrmPreLotesIatfCadastro> frm;

    // antes runs after the demo rows are written and before the lookups and the form read them.
    explicit Janela(int operacao, int idLote = 0, int estacaoPadrao = 0,
                    const std::function<void(FreshDatabase &)> &antes = {})
    {
        DemoData::Preencher(db.db());
        if (antes)
            antes(db);
        for (SqlDataSet *l : combos.DataSets())
            l->Open(&usuario);
        frm = std::make_unique<TfrmPreLotesIatfCadastro>();
        frm->Operacao = operacao;
        frm->IdLote = idLote;
        frm->IdEstacaoPadrao = estacaoPadrao;
        // Showing the form loads the stored pre-lot or the defaults, so the three settings above
        // must be set first.
        frm->show();
    }
    ~Janela()
    {
        // The form is released while the lookups it reads are still open.
        frm.reset();
        for (SqlDataSet *l : combos.DataSets())
            l->Close(&usuario);
    }

    TPaginasProtocoloIatf *p() const { return frm->pcProtocolo; }

    // A pre-lot that passes every rule, typed as a user would.
    void preencher()
    {
        frm->cbFazendas->SetKeyValue(qint64(DemoData::Fazenda));
        frm->cbEstacoesMonta->SetKeyValue(qint64(DemoData::Estacao));
        // Typed with spaces around it and in lowercase, the name is stored trimmed and uppercased
        // as "PRE-LOTE 50% D'AGUA".
        QTest::keyClicks(frm->edNomeLote, QStringLiteral("  pre-lote 50% d'agua  "));
        // The box rejects the letter, so the stored quantity is 30.
        QTest::keyClicks(frm->edQtdAnimais, QStringLiteral("3x0"));
        frm->cbRacas->SetKeyValue(qint64(1));
        frm->cbCategoriasParto->SetKeyValue(qint64(2));
        frm->cbProgramasFomento->SetKeyValue(qint64(1));
        frm->edDataInseminacao->SetDate(TDateTime::EncodeDate(2024, 12, 12));
        frm->edHoraInseminacao->SetTime(TDateTime::EncodeTime(8, 30, 0));
        p()->edDataInicio->SetDate(TDateTime::EncodeDate(2024, 12, 1));
        QTest::keyClicks(p()->edDoseEstrogenio, QStringLiteral("1.5"));
        // Implant-use item 0 is stored as null in a pre-lot.
        p()->rgUsoImplante->setItemIndex(0);
    }
};
} // namespace

class TestPreLotesIatfCadastro : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void novoPropoeDiasEEstacao();
    void gravarMostraTodasAsRegrasQuebradas_data();
    void gravarMostraTodasAsRegrasQuebradas();
    void gravarNovoPreLote_data();
    void gravarNovoPreLote();
    void alterarValidadoMostraOGuardadoEGravaPeloId();
    void protocoloPadraoPerguntaPeloPreLote();
    void codigosGuardadosVoltamComoEstao_data();
    void codigosGuardadosVoltamComoEstao();
};

void TestPreLotesIatfCadastro::novoPropoeDiasEEstacao()
{
    // A new pre-lot shows its own title, proposes 5 bull days and the default season, and leaves
    // the bull box unticked.
    Janela j(0, 0, DemoData::OutraEstacao);
    QCOMPARE(j.frm->windowTitle(), QStringLiteral("Pré-Lote - IATF"));
    QCOMPARE(j.frm->edDiasLibTouro->text(), QStringLiteral("5"));
    QCOMPARE(j.frm->cbEstacoesMonta->KeyValueInt(), DemoData::OutraEstacao);
    QVERIFY(!j.frm->chkInformarTouro->isChecked());
    QCOMPARE(j.p()->currentIndex(), 0);
}

void TestPreLotesIatfCadastro::gravarMostraTodasAsRegrasQuebradas_data()
{
    QTest::addColumn<int>("operacao");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("novo vazio") << 0
                                << QStringLiteral("Erro na inserção dos dados.\r\r"
                                                  "* É necessário informar a fazenda.\r"
                                                  "* É necessário informar a estação de monta.\r"
                                                  "* É necessário informar a descrição do lote.\r"
                                                  "* É necessário informar a quantidade de animais.\r"
                                                  "* É necessário informar a raça do lote.\r"
                                                  "* É necessário informar a categoria de partos do lote.\r"
                                                  "* É necessário informar a data da inseminação.\r"
                                                  "* É necessário informar a data de início do protocolo.\r"
                                                  "* É necessário informar o uso do implante.\r");
    // Validated pre-lot 300 with a description of only spaces: a blank name counts as missing.
    QTest::newRow("alteracao sem descricao") << 1
                                             << QStringLiteral("Erro na alteração dos dados.\r\r"
                                                               "* É necessário informar a descrição do lote.\r");
}

void TestPreLotesIatfCadastro::gravarMostraTodasAsRegrasQuebradas()
{
    QFETCH(int, operacao);
    QFETCH(QString, mensagem);
    // Both rows pass -1 as the default season; a change opens pre-lot 300.
    Janela j(operacao, operacao == 1 ? 300 : 0, -1);
    if (operacao == 1)
        j.frm->edNomeLote->setText(QStringLiteral("   "));
    // Every id and name joined into one string, compared after the attempt to prove nothing was
    // written.
    const QString antes = j.db.scalar(QStringLiteral("SELECT group_concat(id || nome_lote) FROM tb_pre_lotes_iatf"))
                              .toString();

    j.frm->btnGravarClick();

    QCOMPARE(j.dialogs.texts(), QStringList({mensagem}));
    QCOMPARE(j.dialogs.last().caption, QStringLiteral("Erro"));
    QVERIFY(j.frm->isVisible());
    QCOMPARE(j.db.scalar(QStringLiteral("SELECT group_concat(id || nome_lote) FROM tb_pre_lotes_iatf")).toString(),
             antes);
}

void TestPreLotesIatfCadastro::gravarNovoPreLote_data()
{
    QTest::addColumn<bool>("informarTouro");
    QTest::addColumn<QString>("touro");
    // An unticked bull box is stored as null and a ticked one as 1.
    QTest::newRow("sem touro") << false << QStringLiteral("null");
    QTest::newRow("touro informado") << true << QStringLiteral("1");
}

void TestPreLotesIatfCadastro::gravarNovoPreLote()
{
    QFETCH(bool, informarTouro);
    QFETCH(QString, touro);
    Janela j(0);
    j.preencher();
    j.frm->chkInformarTouro->setChecked(informarTouro);
    j.frm->btnGravarClick();

    QCOMPARE(j.dialogs.shown.size(), 0);
    QCOMPARE(j.frm->ModalResult(), int(mrOk));
    // The demo's local pre-lot is -1: the new one is -2.
    QCOMPARE(j.db.scalar("SELECT nome_lote || '|' || qtd_animais || '|' || dias_lib_touro || '|' || "
                         "id_programa_fomento || '|' || COALESCE(informar_touro, 'null') || '|' || "
                         "COALESCE(uso_implante, 'null') || '|' || dose_estrogeno || '|' || hora_inseminacao || '|' || "
                         "data_inicio_protocolo || '|' || estimulo_folicular_final FROM tb_pre_lotes_iatf WHERE id = -2")
                 .toString(),
             QStringLiteral("PRE-LOTE 50% D'AGUA|30|5|1|%1|null|1.5|08:30:00|2024-12-01|N").arg(touro));
}

void TestPreLotesIatfCadastro::alterarValidadoMostraOGuardadoEGravaPeloId()
{
    // Opens the validated pre-lot 300 for change.
    Janela j(1, 300);
    QCOMPARE(j.frm->edNomeLote->text(), QStringLiteral("PRÉ-LOTE VALIDADO"));
    QCOMPARE(j.frm->edQtdAnimais->text(), QStringLiteral("20"));
    QCOMPARE(j.frm->cbCategoriasParto->KeyValueInt(), 3);
    QCOMPARE(j.frm->edDiasLibTouro->text(), QStringLiteral("5"));
    QCOMPARE(j.frm->cbProgramasFomento->KeyValue(), QStringLiteral("0"));
    QVERIFY(!j.frm->chkInformarTouro->isChecked());
    QCOMPARE(j.frm->edDataInseminacao->Date().ToDate(), QDate(2024, 12, 14));
    QCOMPARE(j.p()->edDataInicio->Date().ToDate(), QDate(2024, 12, 3));
    QCOMPARE(j.p()->rgUsoImplante->ItemIndex(), 2);
    QCOMPARE(j.p()->rgEstimuloFolicularFinal->ItemIndex(), 3);

    // Ticks the bull box and sets a fractional dose before saving.
    j.frm->chkInformarTouro->setChecked(true);
    j.p()->edDoseEstrogenio->SetValue(1.5);
    j.frm->btnGravarClick();
    QCOMPARE(j.dialogs.shown.size(), 0);
    QCOMPARE(j.frm->ModalResult(), int(mrOk));
    QCOMPARE(j.db.scalar("SELECT nome_lote || '|' || informar_touro || '|' || dose_estrogeno || '|' || uso_implante "
                         "FROM tb_pre_lotes_iatf WHERE id = 300")
                 .toString(),
             QStringLiteral("PRÉ-LOTE VALIDADO|1|1.5|2"));
    // Still two rows, so the change updated pre-lot 300 and added none.
    QCOMPARE(j.db.count(QStringLiteral("tb_pre_lotes_iatf")), 2);

    // Opened again, the fractional dose and the ticked box come back.
    j.frm = std::make_unique<TfrmPreLotesIatfCadastro>();
    j.frm->Operacao = 1;
    j.frm->IdLote = 300;
    j.frm->show();
    QCOMPARE(j.p()->edDoseEstrogenio->Value(), 1.5);
    QVERIFY(j.frm->chkInformarTouro->isChecked());
}

void TestPreLotesIatfCadastro::protocoloPadraoPerguntaPeloPreLote()
{
    Janela j(0);
    j.frm->cbProtocolosPadrao->SetKeyValue(qint64(DemoData::ProtocoloPadrao));
    j.frm->edDataInseminacao->SetDate(TDateTime::EncodeDate(2024, 11, 11));
    j.dialogs.answer(Dialogs::Yes);
    j.frm->btnAtualizarProtocoloClick();
    // The question names the pre-lot, unlike the lot window's. The start date 10-31 is 11 days
    // before 2024-11-11.
    QCOMPARE(j.dialogs.texts(), QStringList({QStringLiteral("Confirma atualizar o protocolo do pré-lote?")}));
    QCOMPARE(j.p()->edDataInicio->Date().ToDate(), QDate(2024, 10, 31));
    QCOMPARE(j.p()->rgEstimuloFolicularFinal->ItemIndex(), 2);
}

// The coded controls of a stored pre-lot, one row each: a code no item names, or the
// service's spelling of one ("eCG" as the download stores it), shows and is saved
// as stored when the user leaves it alone; the user's choice replaces it.
void TestPreLotesIatfCadastro::codigosGuardadosVoltamComoEstao_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("guardado"); // the column's SQL value
    QTest::addColumn<int>("escolha");      // the item the user presses; -1: left alone
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("gravado"); // typeof:value after "Gravar"
    const QString estimulo = QStringLiteral("estimulo_folicular_final");
    // 'eCG' shows as ECG and is saved back as eCG. 'RB+P4' matches no item and is kept. Pressing
    // item 0 stores RB.
    QTest::newRow("final stimulus eCG") << estimulo << "'eCG'" << -1 << "ECG" << "text:eCG";
    QTest::newRow("final stimulus outside") << estimulo << "'RB+P4'" << -1 << "RB+P4" << "text:RB+P4";
    QTest::newRow("final stimulus outside, RB chosen")
        << estimulo << "'RB+P4'" << 0 << "RB" << "text:RB";
    // Pressing item 3 ("Nenhum") replaces 'eCG' with the code N.
    QTest::newRow("final stimulus eCG, none chosen")
        << estimulo << "'eCG'" << 3 << "Nenhum" << "text:N";
    // Implant use 7 has no item of its own; it is shown as "7" and kept, unless item 3 is pressed,
    // which stores 3.
    QTest::newRow("implant use 7") << "uso_implante" << "7" << -1 << "7" << "integer:7";
    QTest::newRow("implant use 7, 3 chosen") << "uso_implante" << "7" << 3 << "3" << "integer:3";
    // A bull flag of 2 shows the box partly marked, with the stored code in brackets. It is saved
    // as 2 if untouched and as 1 once ticked.
    QTest::newRow("bull per animal 2") << "informar_touro" << "2" << -1
                                       << "[-] Informar touro no pré-lote (2)" << "integer:2";
    QTest::newRow("bull per animal 2, ticked")
        << "informar_touro" << "2" << 0 << "[x] Informar touro no pré-lote" << "integer:1";
}

void TestPreLotesIatfCadastro::codigosGuardadosVoltamComoEstao()
{
    QFETCH(QString, coluna);
    QFETCH(QString, guardado);
    QFETCH(int, escolha);
    QFETCH(QString, mostrado);
    QFETCH(QString, gravado);
    // The hook changes row 300 before the lookups open and the form loads; guardado is raw SQL, so
    // text values carry their quotes.
    Janela j(1, 300, 0, [&](FreshDatabase &db) {
        db.exec(QStringLiteral("UPDATE tb_pre_lotes_iatf SET %1 = %2 WHERE id = 300").arg(coluna, guardado));
    });
    RadioGroup *rg = coluna == QLatin1String("uso_implante") ? j.p()->rgUsoImplante : j.p()->rgEstimuloFolicularFinal;
    // Bull-flag rows read and press the check box instead of a radio group.
    const bool touro = coluna == QLatin1String("informar_touro");
    auto texto = [&] {
        return touro ? EscolhaMostrada::Texto(j.frm->chkInformarTouro) : EscolhaMostrada::Texto(rg);
    };
    if (escolha >= 0)
        EscolhaMostrada::Escolher(touro ? static_cast<QAbstractButton *>(j.frm->chkInformarTouro) : rg->button(escolha));
    QCOMPARE(texto(), mostrado);

    // Saves through a real mouse click on the button.
    QTest::mouseClick(j.frm->btnGravar, Qt::LeftButton);
    QCOMPARE(j.dialogs.texts(), QStringList());
    QCOMPARE(j.frm->ModalResult(), int(mrOk));
    // typeof separates text from integer storage, so the stored type is checked as well as the
    // value.
    QCOMPARE(j.db.scalar(QStringLiteral("SELECT typeof(%1) || ':' || %1 FROM tb_pre_lotes_iatf WHERE id = 300").arg(coluna))
                 .toString(),
             gravado);
}

QTEST_MAIN(TestPreLotesIatfCadastro)
#include "tst_prelotesiatfcadastro.moc"
