#include "core/DataModuleCombos.h"
#include "platform/DbGrid.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/Grade.h"
#include "support/ModalScript.h"
#include "tetf/Tetf.h"
#include "tetf/lots/OperacoesLotesTetf.h"
#include "tetf/rounds/AlterarSelecionadosTetf.h"
#include "tetf/rounds/AnimaisTetf1Cadastro.h"
#include "tetf/rounds/ControleTetfRodada.h"
#include "tetf/rounds/LocalizarAnimaisFazendaTetf.h"
#include "tetf/rounds/ProtocoloTetfCadastro.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// What the TETF round work windows do of their own: the operations window opens
// them, and their buttons reach the other TETF windows through one call-site
// table. The behaviour they share with the IATF rounds is tested over both kinds
// with the IATF work window.
//
// Fixture: the demo's TETF lot -1 (farm 10, client 1) gets recipients 1001 and
// 1002 with a donor and 1003 without in TETF1, and one recipient in each later round.
class TestControleTetfRodada : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;

    static TFields loteTetf(qint32 idLote)
    {
        SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_tetf WHERE id_lote = :id"));
        lista.SetParam(QStringLiteral("id"), idLote);
        lista.Open();
        return lista.Fields();
    }

    static std::unique_ptr<TfrmOperacoesLotesTetf> operacoes(qint32 idLote)
    {
        auto frm = std::make_unique<TfrmOperacoesLotesTetf>();
        frm->IdLote = idLote;
        frm->CarregarLote(loteTetf(idLote));
        return frm;
    }

    template <typename T>
    static std::unique_ptr<T> abrir()
    {
        auto frm = std::make_unique<T>();
        frm->IdLote = -1;
        frm->CarregarLote(loteTetf(-1));
        frm->show();
        return frm;
    }

    // A click on the tick box of a row, as the user makes it.
    static void marcar(TfrmControleRodada *frm, int linha) { Grade::ClicarMarca(frm->GridAnimais, linha); }


private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        db->exec(QStringLiteral(
            "INSERT INTO tb_doadoras(id, id_fazenda, id_raca, nome_doadora, rgd, ativo) "
            "VALUES(30, 10, 1, 'DOADORA ESTRELA', 'RGD-30', 1);"
            "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, id_doadora, data_transferencia, ecc) VALUES"
            "(-13, -1, '1001', 30, '2024-11-25', 2.5), (-12, -1, '1002', 30, '2024-11-25', 3),"
            "(-11, -1, '1003', NULL, '2024-11-25', 3);"
            "INSERT INTO tb_tetf2(id_animal, id_lote, numero_receptora) VALUES(-13, -1, '1001');"
            "INSERT INTO tb_tetf3(id_animal, id_lote, numero_receptora) VALUES(-13, -1, '1001');"
            "INSERT INTO tb_tetf4(id_animal, id_lote, numero_receptora) VALUES(-13, -1, '1001');"));
        combos = std::make_unique<TdmCombos>();
    }
    void cleanup()
    {
        combos.reset();
        db.reset();
    }

    void abreDaJanelaDeOperacoes_data();
    void abreDaJanelaDeOperacoes();
    void colunasDaReceptora();
    void animalNovoEAlterado();
    void fasesEProtocolosDaRodada_data();
    void fasesEProtocolosDaRodada();
    void passeioNoLoteDemo();
};

void TestControleTetfRodada::abreDaJanelaDeOperacoes_data()
{
    QTest::addColumn<int>("rodada");
    QTest::newRow("TETF1") << 1;
    QTest::newRow("TETF2") << 2;
    QTest::newRow("TETF3") << 3;
    QTest::newRow("TETF4") << 4;
}

// TETF1 is opened from the operations window's button as the user does, the later
// rounds (refused by the rules on this lot) straight through the kind's opening row.
void TestControleTetfRodada::abreDaJanelaDeOperacoes()
{
    QFETCH(int, rodada);
    auto ops = operacoes(-1);
    ModalScript modal;
    DialogScript dialogs;
    QObject *dono = nullptr;
    QString titulo, qtd;
    qint32 idLote = 0;
    modal.on(QStringLiteral("TfrmControleTetf%1").arg(rodada), [&](Form *f) {
        auto *frm = static_cast<TfrmControleRodada *>(f);
        dono = frm->parent();
        titulo = frm->windowTitle();
        idLote = frm->IdLote;
        qtd = frm->lbQtdAnimais->text();
        return int(mrCancel);
    });
    if (rodada == 1)
        ops->btnTetf1->click();
    else {
        // As the operations window opens it.
        const auto frm = kAberturaRodadasTetf.criarRodada(ops.get(), rodada);
        frm->IdLote = -1;
        frm->CarregarLote(loteTetf(-1));
        frm->ShowModal();
    }
    QCOMPARE(modal.shown, QStringList{QStringLiteral("TfrmControleTetf%1").arg(rodada)});
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(dono, ops.get());
    QCOMPARE(titulo, QStringLiteral("TETF%1").arg(rodada));
    QCOMPARE(idLote, -1);
    QCOMPARE(qtd, rodada == 1 ? QStringLiteral("003") : QStringLiteral("001"));
}

// The list shows the recipient's donor and its registry number from the joined rows.
void TestControleTetfRodada::colunasDaReceptora()
{
    auto frm = abrir<TfrmControleTetf1>();
    QCOMPARE(frm->objectName(), QStringLiteral("frmControleTetf1"));
    QCOMPARE(frm->tbResumoTetf1->objectName(), QStringLiteral("tbResumoTetf1"));
    QCOMPARE(frm->gbAnimaisSemTetf->title(), QStringLiteral("Animais sem Tetf:"));
    QCOMPARE(frm->lbAnimaisSemTetf->text(), QStringLiteral("001"));
    QAbstractItemModel *m = frm->GridAnimais->model();
    QStringList titulos, primeira;
    for (int c = 0; c < m->columnCount(); ++c) {
        titulos << m->headerData(c, Qt::Horizontal).toString();
        primeira << m->index(0, c).data().toString();
    }
    QCOMPARE(titulos, QStringList({"[ ]", "Nº Receptora", "Transferência", "Ecc", "Raça", "Categ. Partos", "Doadora",
                                   "RGD", "Touro", "Observação"}));
    QCOMPARE(primeira.mid(1, 3), QStringList({"1001", "25/11/2024", "2,50"}));
    QCOMPARE(primeira.mid(6, 2), QStringList({"DOADORA ESTRELA", "RGD-30"}));
}

// "Novo" and a double click reach the TETF1 animal window with what it needs; the
// saves made there show in the list and in "Animais sem Tetf" once it closes,
// and the ticks stay.
void TestControleTetfRodada::animalNovoEAlterado()
{
    auto frm = abrir<TfrmControleTetf1>();
    // What the animal window was given; a save there is written as the window would.
    struct Abertura
    {
        int Edicao;
        qint32 IdLote, IdAnimal, IdFazenda, IdPessoa;
        bool doDono;
    };
    QList<Abertura> aberturas;
    ModalScript modal;
    for (int i = 0; i < 3; ++i)
        modal.on<TfrmAnimaisTetf1Cadastro>([&](TfrmAnimaisTetf1Cadastro *a) {
            aberturas << Abertura{a->Edicao, a->IdLote, a->IdAnimal, a->IdFazenda, a->IdPessoa,
                                  a->parentWidget() == frm.get()};
            if (a->Edicao == 0)
                db->exec(QStringLiteral("INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, data_transferencia) "
                                        "VALUES(-14, -1, '1004', '2024-11-25')"));
            else
                db->exec(QStringLiteral("UPDATE tb_tetf1 SET id_doadora = 30 WHERE id_animal = %1").arg(a->IdAnimal));
            return int(mrCancel);
        });
    marcar(frm.get(), 0);
    frm->btnNovoAnimal->click();
    QCOMPARE(aberturas.size(), 1);
    QVERIFY(aberturas[0].doDono);
    QCOMPARE(aberturas[0].Edicao, 0);
    QCOMPARE(aberturas[0].IdLote, -1);
    QCOMPARE(aberturas[0].IdFazenda, DemoData::Fazenda);
    QCOMPARE(aberturas[0].IdPessoa, 1);
    QCOMPARE(frm->lbQtdAnimais->text(), QStringLiteral("004"));
    QCOMPARE(frm->lbAnimaisSemTetf->text(), QStringLiteral("002"));
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("001"));

    // The new recipient lists first (by id); the donor given to 1001 changes no count.
    frm->tbListaAnimais->SetRecNo(2);
    Q_EMIT frm->GridAnimais->DblClick();
    QCOMPARE(aberturas.size(), 2);
    QCOMPARE(aberturas[1].Edicao, 1);
    QCOMPARE(aberturas[1].IdAnimal, -13);
    QCOMPARE(aberturas[1].IdLote, -1);
    QCOMPARE(frm->lbAnimaisSemTetf->text(), QStringLiteral("002"));
    frm->tbListaAnimais->SetRecNo(1);
    Q_EMIT frm->GridAnimais->DblClick();
    QCOMPARE(aberturas[2].IdAnimal, -14);
    QCOMPARE(frm->lbAnimaisSemTetf->text(), QStringLiteral("001"));
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("001"));
}

void TestControleTetfRodada::fasesEProtocolosDaRodada_data()
{
    QTest::addColumn<int>("rodada");
    QTest::addColumn<int>("fase");
    QTest::addColumn<int>("indice");
    QTest::newRow("TETF1") << 1 << 12 << 0;
    QTest::newRow("TETF2") << 2 << 13 << 1;
    QTest::newRow("TETF3") << 3 << 14 << 2;
    QTest::newRow("TETF4") << 4 << 15 << 3;
}

// The bulk change and the protocol of the ticked get the ticked ids in list order
// with the round's phase and table index; the list is read again and the ticks
// stay. F7 unticks and hands the farm search the lot row.
void TestControleTetfRodada::fasesEProtocolosDaRodada()
{
    QFETCH(int, rodada);
    QFETCH(int, fase);
    QFETCH(int, indice);
    std::unique_ptr<TfrmControleRodada> frm;
    switch (rodada) {
    case 1: frm = abrir<TfrmControleTetf1>(); break;
    case 2: frm = abrir<TfrmControleTetf2>(); break;
    case 3: frm = abrir<TfrmControleTetf3>(); break;
    default: frm = abrir<TfrmControleTetf4>(); break;
    }
    QStringList chamadas;
    auto ids = [](const TArrInteger &a) {
        QStringList out;
        for (qint32 id : a)
            out << QString::number(id);
        return out.join(QLatin1Char(','));
    };
    ModalScript modal;
    modal.on<TfrmAlterarSelecionadosTetf>([&](TfrmAlterarSelecionadosTetf *f) {
        chamadas << QStringLiteral("alterar %1 fase %2 dono %3")
                        .arg(ids(f->Animais), QString::number(f->Fase),
                             QString::number(f->parentWidget() == frm.get()));
        db->exec(QStringLiteral("UPDATE tb_tetf%1 SET numero_receptora = 'X' WHERE id_animal = -13").arg(rodada));
        return int(mrOk);
    });
    modal.on<TfrmProtocoloTetfSelecionados>([&](TfrmProtocoloTetfSelecionados *f) {
        chamadas << QStringLiteral("protocolo %1 lote %2 indice %3")
                        .arg(ids(f->Animais), QString::number(f->IdLote), QString::number(f->IndiceTabela));
        return int(mrCancel);
    });
    modal.on<TfrmLocalizarAnimaisFazendaTetf>([&](TfrmLocalizarAnimaisFazendaTetf *f) {
        chamadas << QStringLiteral("fazenda %1 marcados %2")
                        .arg(f->edNomeFazenda->text(), QString::number(frm->GridAnimais->TickedCount()));
        return int(mrCancel);
    });
    frm->btnSelectAllAnimais->click();
    const QString todos = rodada == 1 ? QStringLiteral("-13,-12,-11") : QStringLiteral("-13");
    frm->btnAlterarSelecionados->click();
    QCOMPARE(frm->tbListaAnimais->FieldAt(0, QStringLiteral("numero_receptora")).AsString(), QStringLiteral("X"));
    frm->btnAlterarProtocoloSelecionados->click();
    QCOMPARE(frm->lbQtdSelecionados->text(), frm->lbQtdAnimais->text());
    frm->activateWindow();
    frm->GridAnimais->setFocus();
    QTest::keyClick(frm->GridAnimais, Qt::Key_F7);
    QCOMPARE(chamadas, QStringList({QStringLiteral("alterar %1 fase %2 dono 1").arg(todos).arg(fase),
                                    QStringLiteral("protocolo %1 lote -1 indice %2").arg(todos).arg(indice),
                                    QStringLiteral("fazenda FAZENDA BOA VISTA marcados 0")}));
    QCOMPARE(frm->lbQtdSelecionados->text(), QStringLiteral("000"));
}

// The walk on the demo database: the TETF lot's operations window opens TETF1,
// three recipients are recorded (rows written here as the animal window would,
// one with a donor), one without a donor is deleted; the summary follows.
void TestControleTetfRodada::passeioNoLoteDemo()
{
    db->exec(QStringLiteral("DELETE FROM tb_tetf1; DELETE FROM tb_tetf2; DELETE FROM tb_tetf3; DELETE FROM tb_tetf4;"));
    int serial = 0;
    auto gravarAnimal = [&](TfrmAnimaisTetf1Cadastro *a) {
        ++serial;
        db->exec(QStringLiteral("INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, id_doadora, id_touro, "
                                "data_transferencia) VALUES(%1, %2, 'R%3', %4, 20, '2024-11-25');"
                                "INSERT INTO tb_uploads_tetf(id_lote, id_operacao, nome_operacao, status_upload) "
                                "SELECT %2, 1, 'TETF1', 0 WHERE NOT EXISTS "
                                "(SELECT 1 FROM tb_uploads_tetf WHERE id_lote = %2 AND nome_operacao = 'TETF1')")
                     .arg(-100 + serial)
                     .arg(a->IdLote)
                     .arg(serial)
                     .arg(serial == 2 ? QStringLiteral("30") : QStringLiteral("NULL")));
        return int(mrCancel);
    };
    auto ops = operacoes(-1);
    ModalScript modal;
    for (int i = 0; i < 3; ++i)
        modal.on<TfrmAnimaisTetf1Cadastro>(gravarAnimal);
    DialogScript dialogs;
    QStringList visto;
    modal.on<TfrmControleTetf1>([&](TfrmControleTetf1 *frm) {
        frm->show();
        visto << frm->windowTitle() + " " + frm->edNomeLote->text() + " animais " + frm->lbQtdAnimais->text();
        for (int i = 0; i < 3; ++i)
            frm->btnNovoAnimal->click();
        visto << "animais " + frm->lbQtdAnimais->text() + " sem Tetf " + frm->lbAnimaisSemTetf->text();
        // R1, the first one recorded, still without a donor.
        marcar(frm, 0);
        dialogs.answer(Dialogs::Yes);
        frm->btnExcluirAnimal->click();
        QStringList numeros;
        for (int r = 0; r < frm->tbListaAnimais->RecordCount(); ++r)
            numeros << frm->tbListaAnimais->FieldAt(r, QStringLiteral("numero_receptora")).AsString();
        visto << "animais " + frm->lbQtdAnimais->text() + " sem Tetf " + frm->lbAnimaisSemTetf->text() +
                     " selecionados " + frm->lbQtdSelecionados->text() + " lista " + numeros.join(QLatin1Char(' '));
        return int(mrCancel);
    });
    ops->btnTetf1->click();
    for (const QString &v : visto)
        qInfo().noquote() << v;
    QCOMPARE(visto, QStringList({"TETF1 TETF 01 - RECEPTORAS animais 000", "animais 003 sem Tetf 002",
                                 "animais 002 sem Tetf 001 selecionados 000 lista R2 R3"}));
    QCOMPARE(dialogs.texts(), QStringList{"Confirma excluir os animais selecionados?"});
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf"), QStringLiteral("id_lote = -1 AND nome_operacao = 'TETF1'")),
             1);
    // The operations window reads its summary again once the round closes.
    QAbstractItemModel *resumo = ops->GridResumoLote->model();
    QCOMPARE(resumo->index(0, 1).data().toString(), QStringLiteral("2"));
}

QTEST_MAIN(TestControleTetfRodada)
#include "tst_ControleTetfRodada.moc"
