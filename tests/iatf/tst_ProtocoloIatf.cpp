/*
 * Exercises the IATF protocol store, TProtocoloIatf, and its window, TfrmProtocoloIatfCadastro,
 * against a fresh database for each test. The protocol type code picks one table from Tabelas, and
 * Alterar, Carregar, Existe and InserirVazio work on that table only. The storage tests check that
 * a save touches only its own table, and that refused or failing saves leave no row. The window
 * tests build a Janela, which fills demo data, runs optional setup, opens the lookups and only
 * then creates the form. They then check what the controls show and what "Gravar" or "Atualizar
 * protocolo" write back.
 */
#include "core/DataModuleCombos.h"
#include "iatf/lots/ProtocoloIatf.h"
#include "iatf/rounds/ProtocoloIatfCadastro.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/EscolhaMostrada.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"

#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {
// Position is the protocol type code: type 1 is tb_protocolos_iatf2, type 2 is
// tb_protocolos_iatf3, type 3 is tb_protocolos_iatf4 and type 6 is tb_protocolos_iatf_mesclado,
// which the tests below rely on, so the order must not change.
const QStringList Tabelas = {"tb_protocolos_iatf1", "tb_protocolos_iatf2",        "tb_protocolos_iatf3",
                             "tb_protocolos_iatf4", "tb_protocolos_iatf5",        "tb_protocolos_iatf_generico",
                             "tb_protocolos_iatf_mesclado"};

// All dates fall in January 2025, so dia(20) is stored as "2025-01-20" in the expected strings
// below.
TDateTime dia(int d) { return TDateTime::EncodeDate(2025, 1, d); }

// A protocol that passes every rule, with "Sem ID" and a fractional dose.
TRecordProtocoloIatf completo(qint32 lote)
{
    // Starting from the empty record leaves unset fields as it has them, which is why
    // id_produto_luteolise2 reads back as null.
    TRecordProtocoloIatf p = ProtocoloIatfVazio;
    p.id_lote = lote;
    p.data_inseminacao = dia(20);
    p.hora_inseminacao = TDateTime::EncodeTime(7, 45, 0);
    p.data_inicio_protocolo = dia(9);
    p.id_implante = 1;
    p.id_estrogeno = 2;
    p.dose_estrogeno = 1.5;
    p.data_luteolise1 = dia(18);
    p.id_produto_luteolise1 = 3;
    p.dose_luteolise1 = 2;
    p.data_estimulo_folicular1 = dia(18);
    p.id_produto_estimulo_folicular1 = 4;
    p.dose_estimulo_folicular1 = 1.25;
    p.estimulo_folicular_final = QStringLiteral("RB+ECG");
    p.data_estimulo_ovulatorio = dia(18);
    p.id_produto_estimulo_ovulatorio = 5;
    p.dose_estimulo_ovulatorio = 0.5;
    p.data_retirada_implante = dia(18);
    // 0 is a real choice ("Sem ID"), while -1 means no implant use was chosen and is refused.
    p.uso_implante = 0;
    return p;
}

// Trigger bodies hold ';', so they skip the fixture's statement splitter.
const char *const Linha =
    "SELECT data_inseminacao || '|' || hora_inseminacao || '|' || data_inicio_protocolo || '|' || id_implante || "
    "'|' || dose_estrogeno || '|' || COALESCE(id_produto_luteolise2, 'null') || '|' || dose_estimulo_folicular1 || "
    "'|' || estimulo_folicular_final || '|' || data_retirada_implante || '|' || COALESCE(uso_implante, 'null') "
    "FROM %1 WHERE id_lote = %2";

// The protocol window over the demo data, with the lookups open as the control centre leaves them.
struct Janela
{
    // Members are destroyed in reverse order, so the database outlives the lookups and the form.
    FreshDatabase db;
    TdmCombos combos;
    DialogScript dialogs;
    // The same object is passed to every dataset's Open and Close so each close matches its open.
    QObject usuario;
    std::unique_ptr<TfrmProtocoloIatfCadastro> frm;

    // antes runs after the demo data and before the lookups open and the form is built, so rows it
    // inserts are in place when the window loads the lot's protocol.
    Janela(qint32 idLote, int tipo, const std::function<void(FreshDatabase &)> &antes = {})
    {
        DemoData::Preencher(db.db());
        if (antes)
            antes(db);
        for (SqlDataSet *l : combos.DataSets())
            l->Open(&usuario);
        frm = std::make_unique<TfrmProtocoloIatfCadastro>();
        frm->IdLote = idLote;
        frm->TipoProtocolo = tipo;
        // The lot's header fields come from this row, not from the database; the tests check the
        // id, lot name and farm against it.
        frm->CarregarLote(TFields({QStringLiteral("id_lote"), QStringLiteral("nome_lote"),
                                   QStringLiteral("nome_fazenda"), QStringLiteral("nome_estacao")},
                                  {idLote, QStringLiteral("LOTE 02 - VACAS"), QStringLiteral("FAZENDA BOA VISTA"),
                                   QStringLiteral("ESTAÇÃO 2024/2025")}));
        frm->show();
    }
    ~Janela()
    {
        // The destructor body runs before members are destroyed, so without this reset the form
        // would still exist while its lookups are closed.
        frm.reset();
        for (SqlDataSet *l : combos.DataSets())
            l->Close(&usuario);
    }
    TPaginasProtocoloIatf *p() const { return frm->pcProtocolo; }
};

// Maps an empty date to a null QDate, so a field left blank compares equal to QDate().
QDate data(const DateEdit *ed) { return ed->Date().IsEmpty() ? QDate() : ed->Date().ToDate(); }
} // namespace

class TestProtocoloIatf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void alterarGravaNaTabelaDoCodigo_data();
    void alterarGravaNaTabelaDoCodigo();
    void codigoSemTabela();
    void recusadoNaoDeixaLinha_data();
    void recusadoNaoDeixaLinha();
    void falhaNaGravacaoNaoDeixaNada_data();
    void falhaNaGravacaoNaoDeixaNada();
    void carregarSemLinhaOuComNulos();
    void janelaMostraEGravaOGuardado();
    void janelaSemLinhaRecusaEDepoisCria();
    void janelaProtocoloPadrao_data();
    void janelaProtocoloPadrao();
    void janelaDoMescladoGuardaCodigosForaDaLista();
};

void TestProtocoloIatf::alterarGravaNaTabelaDoCodigo_data()
{
    QTest::addColumn<int>("tipo");
    // One data row per table, named after it, with the table's index as the type code.
    for (int tipo = 0; tipo < Tabelas.size(); ++tipo)
        QTest::newRow(qPrintable(Tabelas[tipo])) << tipo;
}

void TestProtocoloIatf::alterarGravaNaTabelaDoCodigo()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    const QString tabela = Tabelas[tipo];
    TProtocoloIatf protocolo;
    protocolo.TipoProtocolo = tipo;
    QCOMPARE(protocolo.NomeTabela(), tabela);
    // The lot has no row yet, so the first Alterar below must create it.
    QVERIFY(!protocolo.Existe(-7));

    protocolo.Alterar(completo(-7));

    QVERIFY(protocolo.Existe(-7));
    // Only the type's own table gains a row; the other six stay empty.
    for (const QString &t : Tabelas)
        QCOMPARE(db.count(t), t == tabela ? 1 : 0);
    // The raw row shows that fractional doses survive (1.5, 1.25), the time is stored as 07:45:00,
    // unset products stay null and uso_implante 0 is stored as 0, not null.
    QCOMPARE(db.scalar(QString::fromLatin1(Linha).arg(tabela).arg(-7)).toString(),
             QStringLiteral("2025-01-20|07:45:00|2025-01-09|1|1.5|null|1.25|RB+ECG|2025-01-18|0"));
    const TRecordProtocoloIatf lido = protocolo.Carregar(-7);
    const TRecordProtocoloIatf esperado = completo(-7);
    QCOMPARE(lido.id_lote, -7);
    QCOMPARE(lido.data_inseminacao, esperado.data_inseminacao);
    QCOMPARE(lido.hora_inseminacao.ToTime(), QTime(7, 45));
    QCOMPARE(lido.data_luteolise1, esperado.data_luteolise1);
    QCOMPARE(lido.id_produto_estimulo_ovulatorio, 5);
    QCOMPARE(lido.dose_estrogeno, 1.5);
    QCOMPARE(lido.dose_estimulo_ovulatorio, 0.5);
    QCOMPARE(lido.estimulo_folicular_final, QStringLiteral("RB+ECG"));
    QCOMPARE(lido.uso_implante, 0);

    // A second save changes the same row.
    TRecordProtocoloIatf mudado = lido;
    // Changing use to 3 and the estrogen dose to 0 must update, not add, and a 0 dose is stored as
    // NULL, giving "3|null".
    mudado.uso_implante = 3;
    mudado.dose_estrogeno = 0;
    protocolo.Alterar(mudado);
    QCOMPARE(db.count(tabela), 1);
    QCOMPARE(db.scalar(QStringLiteral("SELECT uso_implante || '|' || COALESCE(dose_estrogeno, 'null') FROM %1")
                           .arg(tabela))
                 .toString(),
             QStringLiteral("3|null"));
}

void TestProtocoloIatf::codigoSemTabela()
{
    FreshDatabase db;
    // -1 and 7 lie just outside the valid codes 0 to 6.
    for (int tipo : {-1, 7}) {
        TProtocoloIatf protocolo;
        protocolo.TipoProtocolo = tipo;
        QVERIFY(protocolo.NomeTabela().isEmpty());
        // Reading and writing both refuse an unknown type with the same message, before touching
        // any table.
        QCOMPARE(erroDe([&] { protocolo.Alterar(completo(-1)); }),
                 QStringLiteral("Tipo de protocolo inválido: %1.").arg(tipo));
        QCOMPARE(erroDe([&] { protocolo.Carregar(-1); }), QStringLiteral("Tipo de protocolo inválido: %1.").arg(tipo));
    }
    for (const QString &t : Tabelas)
        QCOMPARE(db.count(t), 0);
}

void TestProtocoloIatf::recusadoNaoDeixaLinha_data()
{
    QTest::addColumn<bool>("semData");
    QTest::addColumn<bool>("horaZero");
    QTest::addColumn<bool>("semInicio");
    QTest::addColumn<bool>("semUso");
    QTest::addColumn<QString>("mensagem");
    // Messages come in a fixed order (date, hour, start, use) and each ends in "\r", some after a
    // trailing space.
    QTest::newRow("tudo faltando") << true << true << true << true
                                   << QStringLiteral("* É necessário informar a data da inseminação. \r"
                                                     "* É necessário informar a hora da inseminação. \r"
                                                     "* É necessário informar a data de início do protocolo.\r"
                                                     "* É necessário informar o uso do implante.\r");
    // Midnight is no time at all for the rules.
    QTest::newRow("hora 00:00") << false << true << false << false
                                << QStringLiteral("* É necessário informar a hora da inseminação. \r");
    // Only the missing implant use is reported when everything else is filled.
    QTest::newRow("sem uso do implante") << false << false << false << true
                                         << QStringLiteral("* É necessário informar o uso do implante.\r");
}

void TestProtocoloIatf::recusadoNaoDeixaLinha()
{
    QFETCH(bool, semData);
    QFETCH(bool, horaZero);
    QFETCH(bool, semInicio);
    QFETCH(bool, semUso);
    QFETCH(QString, mensagem);
    FreshDatabase db;
    TRecordProtocoloIatf p = completo(-2);
    // A default TDateTime is the empty date the rules reject.
    if (semData)
        p.data_inseminacao = TDateTime();
    if (horaZero)
        p.hora_inseminacao = TDateTime::EncodeTime(0, 0, 0);
    if (semInicio)
        p.data_inicio_protocolo = TDateTime();
    // -1 is the "not chosen" value, unlike 0, which means "Sem ID".
    if (semUso)
        p.uso_implante = -1;
    TProtocoloIatf protocolo;
    // Type 1 writes to tb_protocolos_iatf2, the table checked below.
    protocolo.TipoProtocolo = 1;

    QCOMPARE(erroDe([&] { protocolo.Alterar(p); }), mensagem);
    // No row holding only the lot id, which the round's rules would count as a protocol.
    QCOMPARE(db.count(QStringLiteral("tb_protocolos_iatf2")), 0);
}

void TestProtocoloIatf::falhaNaGravacaoNaoDeixaNada_data()
{
    QTest::addColumn<bool>("linhaAntes");
    QTest::newRow("lote sem linha") << false;
    QTest::newRow("lote com linha") << true;
}

void TestProtocoloIatf::falhaNaGravacaoNaoDeixaNada()
{
    QFETCH(bool, linhaAntes);
    FreshDatabase db;
    TProtocoloIatf protocolo;
    // Type 2 writes to tb_protocolos_iatf3, where the failing trigger is created.
    protocolo.TipoProtocolo = 2;
    TRecordProtocoloIatf antigo = completo(-3);
    antigo.uso_implante = 4;
    if (linhaAntes)
        protocolo.Alterar(antigo);
    // The refusal is expected even when the lot has no row, so the save reaches an UPDATE in both
    // cases and any row it added first must be undone.
    criarGatilho(db, QStringLiteral("CREATE TRIGGER tst_falha BEFORE UPDATE ON tb_protocolos_iatf3 "
                                    "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));

    QCOMPARE(erroDe([&] { protocolo.Alterar(completo(-3)); }), recusaDoGatilho(QStringLiteral("disco cheio")));
    // With a row from before, its old values stay: uso_implante is still 4, not the 0 of the
    // failed save.
    QCOMPARE(db.count(QStringLiteral("tb_protocolos_iatf3")), linhaAntes ? 1 : 0);
    if (linhaAntes)
        QCOMPARE(db.scalar("SELECT uso_implante FROM tb_protocolos_iatf3").toInt(), 4);

    // The connection is usable again once the cause is gone.
    db.exec(QStringLiteral("DROP TRIGGER tst_falha"));
    // The same save now succeeds, so the failed one left no open transaction or lock behind.
    protocolo.Alterar(completo(-3));
    QCOMPARE(db.scalar("SELECT uso_implante FROM tb_protocolos_iatf3 WHERE id_lote = -3").toInt(), 0);
}

void TestProtocoloIatf::carregarSemLinhaOuComNulos()
{
    FreshDatabase db;
    TProtocoloIatf protocolo;
    // Type 6 reads tb_protocolos_iatf_mesclado, which starts empty.
    protocolo.TipoProtocolo = 6;

    // With no row, Carregar returns defaults: lot 0, empty dates, zero ids and doses, empty text
    // and uso_implante -1.
    const TRecordProtocoloIatf nada = protocolo.Carregar(1);
    QCOMPARE(nada.id_lote, 0);
    QVERIFY(nada.data_inseminacao.IsEmpty());
    QVERIFY(nada.hora_inseminacao.IsEmpty());
    QCOMPARE(nada.id_implante, 0);
    QCOMPARE(nada.dose_estrogeno, 0.0);
    QCOMPARE(nada.estimulo_folicular_final, QString());
    QCOMPARE(nada.uso_implante, -1);

    // A row holding only the lot id reads the same, with its id.
    protocolo.InserirVazio(1);
    // InserirVazio adds exactly one row for the lot, with nothing but its id.
    QCOMPARE(db.count(QStringLiteral("tb_protocolos_iatf_mesclado"), QStringLiteral("id_lote = 1")), 1);
    const TRecordProtocoloIatf vazio = protocolo.Carregar(1);
    QCOMPARE(vazio.id_lote, 1);
    QCOMPARE(vazio.uso_implante, -1);
    QCOMPARE(vazio.estimulo_folicular_final, QString());

    // A stored 0 is "Sem ID", not "not chosen".
    db.exec(QStringLiteral("UPDATE tb_protocolos_iatf_mesclado SET uso_implante = 0 WHERE id_lote = 1"));
    // The stored 0 must not be turned back into -1 when loaded.
    QCOMPARE(protocolo.Carregar(1).uso_implante, 0);
}

void TestProtocoloIatf::janelaMostraEGravaOGuardado()
{
    // Type 1, whose row has a second luteolysis date but no first one and no implant product.
    Janela j(-2, 1, [](FreshDatabase &db) {
        db.exec(QStringLiteral(
            "INSERT INTO tb_protocolos_iatf2(id_lote, data_inseminacao, hora_inseminacao, data_inicio_protocolo, "
            "id_estrogeno, dose_estrogeno, data_luteolise2, estimulo_folicular_final, uso_implante) "
            "VALUES(-2, '2025-01-20', '06:15:00', '2025-01-10', 2, 1.5, '2025-01-17', 'ECG', 2)"));
    });
    QCOMPARE(j.frm->edIdLote->text(), QStringLiteral("-2"));
    QCOMPARE(j.frm->edNomeLote->text(), QStringLiteral("LOTE 02 - VACAS"));
    QCOMPARE(j.frm->edNomeFazenda->text(), QStringLiteral("FAZENDA BOA VISTA"));
    QCOMPARE(j.p()->currentIndex(), 0);
    QCOMPARE(data(j.frm->edDataInseminacao), QDate(2025, 1, 20));
    QCOMPARE(j.frm->edHoraInseminacao->Time().ToTime(), QTime(6, 15));
    QCOMPARE(data(j.p()->edDataInicio), QDate(2025, 1, 10));
    QCOMPARE(j.p()->cbProdutosEstrogenio->KeyValueInt(), 2);
    // Doses show with two decimals and a comma, so 1.5 appears as "1,50".
    QCOMPARE(j.p()->edDoseEstrogenio->text(), QStringLiteral("1,50"));
    QCOMPARE(data(j.p()->edDataLuteolise2), QDate(2025, 1, 17));
    QVERIFY(j.p()->edDataLuteolise1->Date().IsEmpty());
    // A null implant product shows as key "0" in the lookup.
    QCOMPARE(j.p()->cbProdutosImplante->KeyValue(), QStringLiteral("0"));
    // The stored "ECG" selects final-stimulus item 2, and stored use 2 selects use item 2.
    QCOMPARE(j.p()->rgEstimuloFolicularFinal->ItemIndex(), 2);
    QCOMPARE(j.p()->rgUsoImplante->ItemIndex(), 2);

    j.p()->rgUsoImplante->setItemIndex(0);
    // A valid save shows no dialog and closes the window with mrOk.
    j.frm->btnGravarClick();
    QCOMPARE(j.dialogs.shown.size(), 0);
    QCOMPARE(j.frm->ModalResult(), int(mrOk));
    // What the window loaded comes back unchanged; only the implant use moved.
    QCOMPARE(j.db.count(QStringLiteral("tb_protocolos_iatf2")), 1);
    // Fields the window showed as blank or "0" come back unchanged: id_implante stays null, and
    // the time and dose keep their stored form.
    QCOMPARE(j.db.scalar("SELECT hora_inseminacao || '|' || dose_estrogeno || '|' || data_luteolise2 || '|' || "
                         "estimulo_folicular_final || '|' || uso_implante || '|' || "
                         "COALESCE(id_implante, 'null') FROM tb_protocolos_iatf2")
                 .toString(),
             QStringLiteral("06:15:00|1.5|2025-01-17|ECG|0|null"));
}

void TestProtocoloIatf::janelaSemLinhaRecusaEDepoisCria()
{
    // Type 2 with no row: every control starts empty and both radio groups unchosen.
    Janela j(-2, 2);
    QVERIFY(j.frm->edDataInseminacao->Date().IsEmpty());
    QVERIFY(j.frm->edHoraInseminacao->IsEmpty());
    QCOMPARE(j.p()->rgUsoImplante->ItemIndex(), -1);
    QCOMPARE(j.p()->rgEstimuloFolicularFinal->ItemIndex(), -1);

    j.frm->edDataInseminacao->SetDate(dia(20));
    j.frm->btnGravarClick();
    // The rules' messages are shown after the heading "Erro na alteração dos dados" and a blank
    // line, in one error dialog.
    QCOMPARE(j.dialogs.texts(), QStringList({QStringLiteral("Erro na alteração dos dados\r\r"
                                                            "* É necessário informar a hora da inseminação. \r"
                                                            "* É necessário informar a data de início do protocolo.\r"
                                                            "* É necessário informar o uso do implante.\r")}));
    QCOMPARE(j.dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(j.dialogs.last().icon, Dialogs::Icon::Error);
    // After the refusal the window stays open with no modal result, and no row is written.
    QVERIFY(j.frm->isVisible());
    QCOMPARE(j.frm->ModalResult(), int(mrNone));
    QCOMPARE(j.db.count(QStringLiteral("tb_protocolos_iatf3")), 0);

    // Typing "0730" into the hour edit is stored as 07:30:00.
    QTest::keyClicks(j.frm->edHoraInseminacao, QStringLiteral("0730"));
    j.p()->edDataInicio->SetDate(dia(10));
    j.p()->rgUsoImplante->setItemIndex(1);
    j.frm->btnGravarClick();
    // Still just the earlier error dialog: a successful save adds none.
    QCOMPARE(j.dialogs.shown.size(), 1);
    QCOMPARE(j.frm->ModalResult(), int(mrOk));
    // No final stimulus chosen is stored as "N".
    QCOMPARE(j.db.scalar("SELECT id_lote || '|' || hora_inseminacao || '|' || data_inicio_protocolo || '|' || "
                         "estimulo_folicular_final || '|' || uso_implante FROM tb_protocolos_iatf3")
                 .toString(),
             QStringLiteral("-2|07:30:00|2025-01-10|N|1"));
}

void TestProtocoloIatf::janelaProtocoloPadrao_data()
{
    QTest::addColumn<int>("padrao");
    QTest::addColumn<bool>("comData");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<bool>("aplicado");
    QTest::addColumn<int>("estimuloFinal");
    const QString confirma = QStringLiteral("Confirma atualizar o protocolo do lote?");
    // The demo standard has stages and final stimulus item 2, and it is applied after one
    // confirmation.
    QTest::newRow("padrao com etapas") << DemoData::ProtocoloPadrao << true << QStringList({confirma}) << true << 2;
    // Every day count 0 and an unknown final code: only "Nenhum" changes.
    QTest::newRow("padrao zerado") << 2 << true << QStringList({confirma}) << false << 3;
    // Without the insemination date there is nothing to count from, so an error is shown, nothing
    // changes and no confirmation is asked.
    QTest::newRow("sem data da inseminacao")
        << DemoData::ProtocoloPadrao << false << QStringList({"É necessário informar a data da inseminação."}) << false
        << -1;
}

void TestProtocoloIatf::janelaProtocoloPadrao()
{
    QFETCH(int, padrao);
    QFETCH(bool, comData);
    QFETCH(QStringList, mensagens);
    QFETCH(bool, aplicado);
    QFETCH(int, estimuloFinal);
    // Type 3, with an extra standard, id 2, that has no stages and the final code 'X'.
    Janela j(-2, 3, [](FreshDatabase &db) {
        db.exec(QStringLiteral("INSERT INTO tb_protocolos_padrao(id, nome_protocolo, estimulo_folicular_final) "
                               "VALUES(2, 'SEM ETAPAS', 'X')"));
    });
    j.frm->cbProtocolosPadrao->SetKeyValue(qint64(padrao));
    if (comData)
        j.frm->edDataInseminacao->SetDate(dia(20));
    // What the user had typed for the stages the standard leaves out.
    j.p()->edDataLuteolise2->SetDate(dia(15));
    // A start date of the 1st shows whether the standard overwrote it.
    j.p()->edDataInicio->SetDate(dia(1));
    // Queues "Yes" for the confirmation dialog.
    j.dialogs.answer(Dialogs::Yes);

    j.frm->btnAtualizarProtocoloClick();

    QCOMPARE(j.dialogs.texts(), mensagens);
    QCOMPARE(j.dialogs.last().caption, comData ? QStringLiteral("Confirme") : QStringLiteral("Erro"));
    // With insemination on the 20th, the demo standard sets the start to the 9th and its stage
    // dates to the 18th; otherwise the typed start remains.
    QCOMPARE(data(j.p()->edDataInicio), aplicado ? QDate(2025, 1, 9) : QDate(2025, 1, 1));
    QCOMPARE(j.p()->cbProdutosImplante->KeyValueInt(), aplicado ? 1 : 0);
    QCOMPARE(data(j.p()->edDataLuteolise1), aplicado ? QDate(2025, 1, 18) : QDate());
    QCOMPARE(j.p()->cbProdutosLuteolise1->KeyValueInt(), aplicado ? 3 : 0);
    QCOMPARE(j.p()->edDoseFolicular1->Value(), aplicado ? 1.5 : 0.0);
    QCOMPARE(j.p()->cbProdutosOvulatorio->KeyValueInt(), aplicado ? 5 : 0);
    QCOMPARE(data(j.p()->edDataRetiradaImplante), aplicado ? QDate(2025, 1, 18) : QDate());
    // The second luteolysis, which the standard leaves out, keeps the typed 15th in every case.
    QCOMPARE(data(j.p()->edDataLuteolise2), QDate(2025, 1, 15));
    QCOMPARE(j.p()->rgEstimuloFolicularFinal->ItemIndex(), estimuloFinal);
    // Nothing is written until "Gravar".
    QCOMPARE(j.db.count(QStringLiteral("tb_protocolos_iatf4")), 0);
}

// The merged lot's protocol window shares the lot's pages: the service's "eCG" and an
// implant use no item names show as stored and come back so when saved unchanged.
void TestProtocoloIatf::janelaDoMescladoGuardaCodigosForaDaLista()
{
    // Type 6 for lot 1, storing the final stimulus as 'eCG' and an implant use of 7, which no item
    // is named for.
    Janela j(1, 6, [](FreshDatabase &db) {
        db.exec(QStringLiteral(
            "INSERT INTO tb_protocolos_iatf_mesclado(id_lote, data_inseminacao, hora_inseminacao, "
            "data_inicio_protocolo, estimulo_folicular_final, uso_implante) "
            "VALUES(1, '2025-01-20', '06:15:00', '2025-01-10', 'eCG', 7)"));
    });
    // The stored values show as "ECG" and "7", though neither is stored as the window would write
    // it.
    QCOMPARE(EscolhaMostrada::Texto(j.p()->rgEstimuloFolicularFinal), QStringLiteral("ECG"));
    QCOMPARE(EscolhaMostrada::Texto(j.p()->rgUsoImplante), QStringLiteral("7"));
    // A real button click, to check the button is wired to the same save.
    QTest::mouseClick(j.frm->btnGravar, Qt::LeftButton);
    QCOMPARE(j.dialogs.texts(), QStringList());
    QCOMPARE(j.frm->ModalResult(), int(mrOk));
    // Saving unchanged keeps 'eCG' as stored and 7 as an integer, not rewritten as "ECG" or as
    // text.
    QCOMPARE(j.db.scalar("SELECT estimulo_folicular_final || '|' || typeof(uso_implante) || ':' || uso_implante "
                         "FROM tb_protocolos_iatf_mesclado WHERE id_lote = 1")
                 .toString(),
             QStringLiteral("eCG|integer:7"));
}

// Creates the application object and runs every private slot, feeding each test its rows from the
// matching _data slot.
QTEST_MAIN(TestProtocoloIatf)
#include "tst_ProtocoloIatf.moc"
