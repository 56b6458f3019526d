#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "iatf/diagnosis/AnimaisSemOrigemIatfCadastro.h"
#include "iatf/diagnosis/EdicaoDgGenericoIatf.h"
#include "iatf/diagnosis/EdicaoDgIatf.h"
#include "iatf/diagnosis/LocalizarAnimaisDgIatf.h"
#include "platform/DbGrid.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "platform/SqlDataSet.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

bool ativar(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

QStringList numeros(TfrmLocalizarAnimaisDgIatf &frm)
{
    QStringList r;
    SqlDataSet *ds = frm.tbBuscaAnimais;
    if (!ds->Active())
        return r;
    for (int i = 0; i < ds->RecordCount(); ++i)
        r << ds->FieldAt(i, QStringLiteral("numero_animal")).AsString();
    return r;
}

} // namespace

// Every round DG1..DG5 of lot 700 holds the same seven animals, whose numbers carry
// the characters a LIKE pattern would read as wildcards; lot 701 holds one more.
// Merged lot 1 has members 500 and 702 in the generic diagnosis; lot 703 is no member.
class TestLocalizarAnimaisDgIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;

    void configurar(const QByteArray &linhas)
    {
        QFile ini(QDir(db->home()).filePath(QStringLiteral("morvanta.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(linhas);
    }

    std::unique_ptr<TfrmLocalizarAnimaisDgIatf> criar(int tipoDg, qint32 idLote)
    {
        auto frm = std::make_unique<TfrmLocalizarAnimaisDgIatf>();
        frm->TipoDg = tipoDg;
        frm->IdLote = idLote;
        frm->DataDg = TDateTime::EncodeDate(2025, 5, 20);
        frm->IdTecnico = 1;
        return frm;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        db->exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, "
                                "id_lote_mesclado) VALUES(700, 'L700', 10, 1, NULL), (701, 'L701', 10, 1, NULL),"
                                "(702, 'L702', 10, 1, 1), (703, 'L703', 10, 1, 2);"));
        for (int n = 1; n <= 5; ++n)
            db->exec(QStringLiteral(
                         "INSERT INTO tb_dgN(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca, "
                         "data_dg) VALUES"
                         "(-1, 700, '112', 'CHIP-A', 'SB1', 1, '2025-05-20'), (-2, 700, '120', 'CHIP-B', 'SB2', 1, "
                         "'2025-05-20'), (-3, 700, '1_07', NULL, NULL, 2, '2025-05-20'),"
                         "(-4, 700, '1X07', NULL, 'SB_9', 2, '2025-05-20'), (-5, 700, 'O''07', NULL, NULL, 1, "
                         "'2025-05-20'), (-6, 700, '10%', '98%1', NULL, 1, '2025-05-20'),"
                         "(-7, 700, '100', '9811', 'SBX9', 1, '2025-05-18'), (-8, 701, '0120', 'CHIP-C', NULL, 1, "
                         "'2025-05-20');")
                         .replace(QStringLiteral("tb_dgN"), QStringLiteral("tb_dg%1").arg(n)));
        db->exec(QStringLiteral("INSERT INTO tb_animais_dg_generico_iatf(id_animal, id_lote, numero_animal, "
                                "numero_chip, data_dg) VALUES"
                                "(-21, 500, '3120', 'G1', '2025-06-01'), (-22, 702, '4120', 'G2', '2025-06-02'),"
                                "(-23, 703, '5120', 'G3', '2025-06-03'), (-24, 702, '4999', 'G4', '2025-06-02');"));
        combos = std::make_unique<TdmCombos>();
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        TLeitorBastao::GetInstance()->Conectado = false;
    }
    void cleanup()
    {
        TLeitorBastao::FreeInstance();
        combos.reset();
        db.reset();
    }

    void busca_data();
    void busca();
    void leitorSerialBuscaPorChip();
    void semAchadoNaoAbreNadaSemAConfiguracao();
    void semAchadoAbreOAnimalSemOrigem_data();
    void semAchadoAbreOAnimalSemOrigem();
    void genericoAbreNoLoteMembro();
};

void TestLocalizarAnimaisDgIatf::busca_data()
{
    QTest::addColumn<int>("tipoDg");
    QTest::addColumn<qint32>("lote");
    QTest::addColumn<int>("tipoBusca");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperados");
    QTest::newRow("DG1 number 12") << 7 << 700 << 0 << "12" << QStringList{"112", "120"};
    QTest::newRow("DG2 underscore is literal") << 8 << 700 << 0 << "1_0" << QStringList{"1_07"};
    QTest::newRow("DG3 percent is literal") << 9 << 700 << 0 << "0%" << QStringList{"10%"};
    QTest::newRow("DG4 apostrophe") << 10 << 700 << 0 << "O'0" << QStringList{"O'07"};
    QTest::newRow("DG5 chip in chip order") << 11 << 700 << 1 << "CHIP" << QStringList{"112", "120"};
    QTest::newRow("DG5 chip percent") << 11 << 700 << 1 << "8%" << QStringList{"10%"};
    QTest::newRow("DG2 traceability underscore") << 8 << 700 << 2 << "B_" << QStringList{"1X07"};
    // Matched trimmed: with the blanks the pattern would find nothing.
    QTest::newRow("DG1 blanks around") << 7 << 700 << 0 << "  12 " << QStringList{"112", "120"};
    QTest::newRow("DG1 other lot") << 7 << 701 << 0 << "12" << QStringList{"0120"};
    QTest::newRow("generic: every member lot") << 22 << 1 << 0 << "120" << QStringList{"3120", "4120"};
    QTest::newRow("generic: other merged lot") << 22 << 2 << 0 << "120" << QStringList{"5120"};
}

// The window opens on every animal of its round (or of every member lot); typed
// text matches literally anywhere in the chosen number, within the lot, in number order.
void TestLocalizarAnimaisDgIatf::busca()
{
    QFETCH(int, tipoDg);
    QFETCH(qint32, lote);
    QFETCH(int, tipoBusca);
    QFETCH(QString, texto);
    QFETCH(QStringList, esperados);
    auto frm = criar(tipoDg, lote);
    frm->show();
    const int todos = tipoDg == 22 ? (lote == 1 ? 3 : 1) : (lote == 700 ? 7 : 1);
    QCOMPARE(frm->tbBuscaAnimais->RecordCount(), todos);
    QCOMPARE(frm->rgTipoBusca->ItemIndex(), 0);
    frm->rgTipoBusca->setItemIndex(tipoBusca);
    DialogScript dialogs;
    QTest::keyClicks(frm->edBuscaAnimal, texto);
    QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join(QLatin1Char('|'))));
    QVERIFY(frm->tbBuscaAnimais->Active());
    QCOMPARE(numeros(*frm), esperados);
    // Clearing the box empties the list.
    frm->edBuscaAnimal->clear();
    QVERIFY(!frm->tbBuscaAnimais->Active());
}

// A connected serial reader: the window opens on "Nº Chip" with an empty list, a chip
// read lists its animal, Enter moves to the open button and a second Enter opens it;
// then the box is empty again and still bound to the reader.
void TestLocalizarAnimaisDgIatf::leitorSerialBuscaPorChip()
{
    TLeitorBastao *leitor = TLeitorBastao::GetInstance();
    leitor->TipoLeitor = tpSerial;
    leitor->Conectado = true;
    {
        auto frm = criar(9, 700);
        frm->show();
        QVERIFY(ativar(frm.get()));
        QCOMPARE(frm->rgTipoBusca->ItemIndex(), 1);
        QVERIFY(!frm->tbBuscaAnimais->Active());
        QCOMPARE(leitor->Target(), frm->edBuscaAnimal);
        QTRY_COMPARE(QApplication::focusWidget(), frm->edBuscaAnimal);

        leitor->SerialRxData(QStringLiteral(" CHIP-B \r"));
        QCOMPARE(frm->edBuscaAnimal->text(), QStringLiteral("CHIP-B"));
        QCOMPARE(numeros(*frm), QStringList{"120"});
        QTest::keyClick(frm->edBuscaAnimal, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), frm->btnOpenDiagnostico);
        ModalScript modal;
        modal.on<TfrmEdicaoDg3Iatf>([&](TfrmEdicaoDg3Iatf *f) {
            [&] {
                QCOMPARE(f->IdAnimal, -2);
                QCOMPARE(f->IdLote, 700);
                QCOMPARE(f->DataDg.ToDate(), QDate(2025, 5, 20));
                QCOMPARE(f->IdTecnico, 1);
            }();
            return int(mrCancel);
        });
        QTest::keyClick(frm->btnOpenDiagnostico, Qt::Key_Return);
        QCOMPARE(modal.shown, QStringList{"TfrmEdicaoDg3Iatf"});
        QVERIFY(frm->edBuscaAnimal->text().isEmpty());
        QVERIFY(!frm->tbBuscaAnimais->Active());
        QCOMPARE(leitor->Target(), frm->edBuscaAnimal);
        QCOMPARE(QApplication::focusWidget(), frm->edBuscaAnimal);
    }
    // The window's end unbinds the reader.
    QCOMPARE(leitor->Target(), nullptr);
}

// Without the setting, a search without hits opens nothing and keeps the text.
void TestLocalizarAnimaisDgIatf::semAchadoNaoAbreNadaSemAConfiguracao()
{
    configurar("[DIAGNOSTICO]\r\nAbrirAnimaisSemOrigem=0\r\n");
    auto frm = criar(7, 700);
    ModalScript modal;
    DialogScript dialogs;
    frm->show();
    QTest::keyClicks(frm->edBuscaAnimal, QStringLiteral("7777"));
    QVERIFY(frm->tbBuscaAnimais->IsEmpty());
    frm->btnOpenDiagnostico->click();
    QVERIFY(modal.shown.isEmpty());
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(frm->edBuscaAnimal->text(), QStringLiteral("7777"));
}

void TestLocalizarAnimaisDgIatf::semAchadoAbreOAnimalSemOrigem_data()
{
    QTest::addColumn<int>("tipoBusca");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("modo");
    QTest::addColumn<qint32>("idAnimal");
    QTest::newRow("new, number") << 0 << "7777" << 0 << 0;
    QTest::newRow("new, chip with a percent") << 1 << "9%8" << 0 << 0;
    QTest::newRow("new, traceability") << 2 << "BR_1" << 0 << 0;
    QTest::newRow("already recorded in the lot") << 0 << "8888" << 1 << 31;
}

// With the setting on, a search without hits opens the no-origin form: as a new
// animal with the text in the box of the search type, or on the animal of the lot
// already recorded under that number (one of another lot does not count).
void TestLocalizarAnimaisDgIatf::semAchadoAbreOAnimalSemOrigem()
{
    QFETCH(int, tipoBusca);
    QFETCH(QString, texto);
    QFETCH(int, modo);
    QFETCH(qint32, idAnimal);
    configurar("[DIAGNOSTICO]\r\nAbrirAnimaisSemOrigem=1\r\n");
    db->exec(QStringLiteral("INSERT INTO tb_animais_sem_origem(id, id_lote, numero_animal, numero_chip) VALUES"
                            "(30, 701, '7777', '9%8'), (31, 700, '8888', NULL);"));
    auto frm = criar(8, 700);
    ModalScript modal;
    modal.on<TfrmAnimaisSemOrigemIatfCadastro>([&](TfrmAnimaisSemOrigemIatfCadastro *f) {
        [&] {
            QCOMPARE(f->Modo, modo);
            QCOMPARE(f->IdAnimal, idAnimal);
            QCOMPARE(f->TipoDg, 8);
            QCOMPARE(f->DataDg.ToDate(), QDate(2025, 5, 20));
            if (modo == 0) {
                QCOMPARE(f->IdLote, 700);
                QVERIFY(f->FecharAoGravar);
                UpperEdit *const caixas[] = {f->edNumeroAnimal, f->edNumeroChip, f->edNumeroSisbov};
                QCOMPARE(caixas[tipoBusca]->text(), texto);
            }
        }();
        return int(mrCancel);
    });
    frm->show();
    frm->rgTipoBusca->setItemIndex(tipoBusca);
    QTest::keyClicks(frm->edBuscaAnimal, texto);
    frm->btnOpenDiagnostico->click();
    QCOMPARE(modal.shown, QStringList{"TfrmAnimaisSemOrigemIatfCadastro"});
    QVERIFY(frm->edBuscaAnimal->text().isEmpty());
}

// In the generic diagnosis the hit of a member lot opens the generic form on that
// member lot, not on the merged lot, with the row's date.
void TestLocalizarAnimaisDgIatf::genericoAbreNoLoteMembro()
{
    auto frm = criar(22, 1);
    ModalScript modal;
    modal.on<TfrmEdicaoDgGenericoIatf>([&](TfrmEdicaoDgGenericoIatf *f) {
        [&] {
            QCOMPARE(f->IdAnimal, -24);
            QCOMPARE(f->IdLote, 702);
            QCOMPARE(f->DataDg.ToDate(), QDate(2025, 6, 2));
            QCOMPARE(f->IdTecnico, 1);
        }();
        return int(mrCancel);
    });
    frm->show();
    QTest::keyClicks(frm->edBuscaAnimal, QStringLiteral("4999"));
    frm->btnOpenDiagnostico->click();
    QCOMPARE(modal.shown, QStringList{"TfrmEdicaoDgGenericoIatf"});
}

QTEST_MAIN(TestLocalizarAnimaisDgIatf)
#include "tst_LocalizarAnimaisDgIatf.moc"
