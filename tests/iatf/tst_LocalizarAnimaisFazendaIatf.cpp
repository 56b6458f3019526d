/*
 * Tests for the window that searches animals across a whole farm and season. CarregarLote takes a
 * field record with the farm, the season and their names, and typed text is then matched against
 * number, chip or traceability code in tb_iatf1, across the lots of that farm and season. init
 * builds a fresh database per test and sets the reader singleton to no reader, disconnected.
 * cleanup frees the singleton before dropping the database. Some tests drive the window directly.
 * Others show it modally and check it from inside a ModalScript handler. The last test reaches it
 * through TfrmControleIatf.
 */
#include "core/ConfiguracaoSistema.h"
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "iatf/lots/ControleIatf.h"
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"
#include "platform/SqlDataSet.h"
#include "support/DemoData.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// Farm 10 season 1 holds lots -1 and -2; lot -3 is the same farm in season 2,
// lot -4 another farm in season 1.
class TestLocalizarAnimaisFazendaIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    // Holds farm 10 and season 1 with their display names; buscaPorTipo checks that the names land
    // in the read-only boxes.
    TFields loteFazenda10()
    {
        return TFields({QStringLiteral("id_fazenda"), QStringLiteral("id_estacao_monta"),
                        QStringLiteral("nome_fazenda"), QStringLiteral("nome_estacao")},
                       {10, 1, QStringLiteral("FAZENDA BOA VISTA"), QStringLiteral("ESTAÇÃO 2024")});
    }

    // Returns numero_animal of every row in list order, or an empty list when the dataset is
    // inactive, so "no list" and "no hits" compare alike.
    static QStringList numerosListados(TfrmLocalizarAnimaisFazendaIatf &frm)
    {
        QStringList r;
        SqlDataSet *ds = frm.tbBuscaAnimais;
        if (!ds->Active())
            return r;
        for (int i = 0; i < ds->RecordCount(); ++i)
            r << ds->FieldAt(i, QStringLiteral("numero_animal")).AsString();
        return r;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(R"(
INSERT INTO tb_fazendas(id, id_pessoa, nome_fazenda) VALUES(10, 1, 'FAZENDA BOA VISTA'), (11, 1, 'OUTRA');
INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, 'ESTAÇÃO 2024'), (2, 'ESTAÇÃO 2025');
INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES
    (-1, 'L1', 10, 1), (-2, 'L2', 10, 1), (-3, 'L3', 10, 2), (-4, 'L4', 11, 1);
INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov) VALUES
    (-1, -1, '1070', 'CHIP-A', 'SB1'),
    (-2, -1, '0701', 'CHIP-B', 'SB2'),
    (-3, -2, '0701', '982000111', 'SB3'),
    (-4, -2, 'O''07', NULL, NULL),
    (-5, -2, '1_07', NULL, NULL),
    (-6, -2, '1X07', NULL, NULL),
    (-7, -3, '0700', NULL, NULL),
    (-8, -4, '0702', NULL, NULL);
)"));
        // With no reader the window starts on number search and binds nothing; a test must change
        // this before building the window.
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        TLeitorBastao::GetInstance()->Conectado = false;
    }
    void cleanup()
    {
        // Freeing the singleton makes the next test's GetInstance start from a new reader.
        TLeitorBastao::FreeInstance();
        db.reset();
    }

    void buscaPorTipo_data();
    void buscaPorTipo();
    void textoVazioFechaALista();
    void leitorSerialBuscaPorChip();
    void leitorTecladoComecaPorChip();
    void abertaPeloCentroComOLoteFocado();
};

void TestLocalizarAnimaisFazendaIatf::buscaPorTipo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");
    // Same farm and season only, ordered by the searched column, then id.
    QTest::newRow("number contains 07") << 0 << "07"
                                        << QStringList{"0701", "0701", "1070", "1X07", "1_07", "O'07"};
    // A LIKE pattern would not treat the apostrophe specially, but an unescaped quote would break
    // the SQL text.
    QTest::newRow("apostrophe is literal") << 0 << "O'0" << QStringList{"O'07"};
    // As a wildcard, "1_" would also match 1070 and 1X07.
    QTest::newRow("underscore is literal") << 0 << "1_" << QStringList{"1_07"};
    // No number holds '%'; as a wildcard it would list every animal of the farm and season.
    QTest::newRow("percent is literal") << 0 << "%" << QStringList{};
    // Lower-case "chip" finds CHIP-A and CHIP-B, so the match ignores case; CHIP-A sorts first,
    // giving 1070 before 0701.
    QTest::newRow("chip") << 1 << "chip" << QStringList{"1070", "0701"};
    // SB3 belongs to animal -3 of lot -2, whose number is 0701.
    QTest::newRow("traceability code") << 2 << "SB3" << QStringList{"0701"};
}

void TestLocalizarAnimaisFazendaIatf::buscaPorTipo()
{
    QFETCH(int, tipo);
    QFETCH(QString, texto);
    QFETCH(QStringList, esperado);
    TfrmLocalizarAnimaisFazendaIatf frm;
    frm.CarregarLote(loteFazenda10());
    QCOMPARE(frm.edNomeFazenda->text(), QStringLiteral("FAZENDA BOA VISTA"));
    QCOMPARE(frm.edNomeEstacao->text(), QStringLiteral("ESTAÇÃO 2024"));
    frm.rgTipoBusca->setItemIndex(tipo);
    // setText alone fills the list: the search runs on each text change, with no key events
    // needed.
    frm.edBuscaAnimal->setText(texto);
    QCOMPARE(numerosListados(frm), esperado);
}

void TestLocalizarAnimaisFazendaIatf::textoVazioFechaALista()
{
    TfrmLocalizarAnimaisFazendaIatf frm;
    frm.CarregarLote(loteFazenda10());
    frm.edBuscaAnimal->setText(QStringLiteral("07"));
    QVERIFY(frm.tbBuscaAnimais->Active());
    // Text of blanks only counts as empty and closes the list instead of searching for spaces.
    frm.edBuscaAnimal->setText(QStringLiteral("   "));
    QVERIFY(!frm.tbBuscaAnimais->Active());
    // A change of kind searches again with the text in the box.
    frm.edBuscaAnimal->setText(QStringLiteral("chip-a"));
    // "chip-a" matches no animal number, so number search lists nothing.
    QCOMPARE(numerosListados(frm), QStringList{});
    // Switching to chip search finds CHIP-A despite the different case.
    frm.rgTipoBusca->setItemIndex(1);
    QCOMPARE(numerosListados(frm), QStringList{"1070"});
}

void TestLocalizarAnimaisFazendaIatf::leitorSerialBuscaPorChip()
{
    TLeitorBastao *leitor = TLeitorBastao::GetInstance();
    leitor->TipoLeitor = tpSerial;
    leitor->Conectado = true;
    ModalScript modal;
    QStringList achados;
    bool alvo = false;
    auto frm = std::make_unique<TfrmLocalizarAnimaisFazendaIatf>();
    frm->CarregarLote(loteFazenda10());
    // The handler runs while the window is modal. It records whether a connected serial reader was
    // bound to the search box with chip search chosen. It then feeds a read with its line ending.
    modal.on<TfrmLocalizarAnimaisFazendaIatf>([&](TfrmLocalizarAnimaisFazendaIatf *f) {
        alvo = leitor->Target() == f->edBuscaAnimal && f->rgTipoBusca->ItemIndex() == 1;
        leitor->SerialRxData(QStringLiteral("982000111\r\n"));
        achados = numerosListados(*f);
        return int(mrCancel);
    });
    // ShowModal returns once the handler answers mrCancel.
    frm->ShowModal();
    QVERIFY(alvo);
    QCOMPARE(achados, QStringList{"0701"});
    // Closing closes the list; destroying the window unbinds the reader.
    QVERIFY(!frm->tbBuscaAnimais->Active());
    frm.reset();
    QVERIFY(leitor->Target() == nullptr);
}

void TestLocalizarAnimaisFazendaIatf::leitorTecladoComecaPorChip()
{
    // A USB reader also starts the window on chip search, but it leaves the reader's target
    // unbound, as the last check shows.
    TLeitorBastao::GetInstance()->TipoLeitor = tpUsb;
    ModalScript modal;
    int tipo = -1;
    TfrmLocalizarAnimaisFazendaIatf frm;
    frm.CarregarLote(loteFazenda10());
    modal.on<TfrmLocalizarAnimaisFazendaIatf>([&](TfrmLocalizarAnimaisFazendaIatf *f) {
        tipo = f->rgTipoBusca->ItemIndex();
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("CHIP-B"));
        return int(mrCancel);
    });
    frm.ShowModal();
    QCOMPARE(tipo, 1);
    QCOMPARE(frm.edBuscaAnimal->text(), QStringLiteral("CHIP-B"));
    QVERIFY(TLeitorBastao::GetInstance()->Target() == nullptr);
}

void TestLocalizarAnimaisFazendaIatf::abertaPeloCentroComOLoteFocado()
{
    // Drops the fixture database and builds one from the demo data; cleanup's reset then acts on
    // an empty pointer.
    db.reset();
    FreshDatabase demo;
    DemoData::Preencher(demo.db());
    // Stores the demo season as the user's preference before the control window is built.
    TConfiguracaoSistema().GravarPreferenciasUsuario(DemoData::Estacao);
    TdmCombos combos;
    ModalScript modal;
    QString fazenda;
    qint32 idFazenda = 0;
    modal.on<TfrmLocalizarAnimaisFazendaIatf>([&](TfrmLocalizarAnimaisFazendaIatf *f) {
        fazenda = f->edNomeFazenda->text();
        idFazenda = f->IdFazenda;
        return int(mrCancel);
    });
    TfrmControleIatf centro;
    centro.show();
    // Nothing listed yet: the button opens nothing.
    centro.btnLocalizarAnimaisFazenda->click();
    QVERIFY(modal.shown.isEmpty());
    // Picking the demo farm and listing its lots is what enables the search button.
    centro.cbFazendas->SetKeyValue(qint64(DemoData::Fazenda));
    centro.btnListarLotesClick();
    QVERIFY(centro.btnLocalizarAnimaisFazenda->isEnabled());
    centro.btnLocalizarAnimaisFazenda->click();
    QCOMPARE(modal.shown, QStringList{"TfrmLocalizarAnimaisFazendaIatf"});
    QCOMPARE(idFazenda, qint32(DemoData::Fazenda));
    // The window opens on the farm of the current row in the centre's lot list.
    QCOMPARE(fazenda, centro.tbListaLotesIatf->FieldByName(QStringLiteral("nome_fazenda")).AsString());
    QVERIFY(!fazenda.isEmpty());
}

QTEST_MAIN(TestLocalizarAnimaisFazendaIatf)
#include "tst_LocalizarAnimaisFazendaIatf.moc"
