/*
 * Tests changing chosen fields on selected pre-lot animals, for both IATF and TETF pre-lots. It
 * covers the TUpdateSelecionadosPreLote classes and the TfrmAlterarSelecionadosPreLote window.
 * Each test starts from three animals present in both pre-lot tables with twelve columns at 9, so
 * a 9 left afterwards shows that a column was not written. retrato takes a snapshot of a whole
 * table to show the other kind's table untouched, and valor reads one column of one animal.
 */
#include "core/DataModuleCombos.h"
#include "core/DataModuleMain.h"
#include "prelots/AlterarSelecinadosPreLote.h"
#include "iatf/lots/UpdateSelecionadosPreLoteIatf.h"
#include "tetf/lots/UpdateSelecionadosPreLoteTetf.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

// Animals -1, -2, -3 in both pre-lot tables, every column the change may write at 9.
class TestUpdateSelecionadosPreLote : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Created after the rows are inserted and released before the database.
    std::unique_ptr<TdmCombos> combos;

    // Produces one string per row, in id_animal order, with every column as name=value. Comparing
    // two snapshots therefore catches a change to any column of any row.
    QStringList retrato(const QString &tabela)
    {
        QStringList linhas;
        QSqlQuery q(db->db());
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id_animal").arg(tabela));
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.record().count(); ++i)
                campos << q.record().fieldName(i) + QLatin1Char('=') + q.value(i).toString();
            linhas << campos.join(QLatin1Char(' '));
        }
        return linhas;
    }
    // Reads one integer column of one animal. A NULL value or a missing row reads as 0.
    int valor(const QString &tabela, const QString &coluna, qint32 id)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id_animal = %3").arg(coluna, tabela).arg(id)).toInt();
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        const QString colunas = QStringLiteral("id_raca, id_categoria_partos, id_touro, id_experimento, id_tratamento, "
                                               "ciclicidade, presenca_bezerro, suplemento_p4, suplemento_gordura, "
                                               "vacina_reprodutiva, suplemento_vitaminico, uso_implante");
        // Breed 5 exists so that the window's breed lookup can select it.
        QString sql = QStringLiteral("BEGIN;INSERT INTO tb_racas(id, nome_raca) VALUES(5, 'ANGUS');");
        for (qint32 id : {-1, -2, -3}) {
            // Twelve 9s, one for each of the twelve names in colunas.
            const QString noves = QStringLiteral("9, ").repeated(11) + QStringLiteral("9");
            sql += QStringLiteral("INSERT INTO tb_animais_pre_lote_iatf(id_animal, id_lote, numero_animal, %1) "
                                  "VALUES(%2, -1, 'A', %3);")
                       .arg(colunas).arg(id).arg(noves);
            sql += QStringLiteral("INSERT INTO tb_animais_pre_lote_tetf(id_animal, id_lote, numero_receptora, %1) "
                                  "VALUES(%2, -1, 'R', %3);")
                       .arg(colunas).arg(id).arg(noves);
        }
        // All six inserts are committed as one transaction.
        db->exec(sql + QStringLiteral("COMMIT;"));
        combos = std::make_unique<TdmCombos>();
    }
    void cleanup()
    {
        combos.reset();
        db.reset();
    }

    // Each kind writes its own table only, and only the fields chosen.
    void cadaTipoEscreveSuaTabela_data()
    {
        QTest::addColumn<bool>("tetf");
        QTest::newRow("IATF") << false;
        QTest::newRow("TETF") << true;
    }
    void cadaTipoEscreveSuaTabela()
    {
        QFETCH(bool, tetf);
        const QString alvo = tetf ? "tb_animais_pre_lote_tetf" : "tb_animais_pre_lote_iatf";
        const QString outra = tetf ? "tb_animais_pre_lote_iatf" : "tb_animais_pre_lote_tetf";
        const QStringList outraAntes = retrato(outra);
        // Both kinds are driven through the shared base class, using only IdsAnimais, Registro and
        // Executar.
        std::unique_ptr<TUpdateSelecionadosPreLote> u;
        if (tetf)
            u = std::make_unique<TUpdateSelecionadosPreLoteTetf>();
        else
            u = std::make_unique<TUpdateSelecionadosPreLoteIatf>();
        u->IdsAnimais = {-1, -3};
        // Only these five fields are set, and the test expects the rest to stay at 9. ciclicidade
        // and uso_implante are set to 0, and that 0 must be written like any other value.
        u->Registro.id_raca = 5;
        u->Registro.id_touro = -4;
        u->Registro.ciclicidade = 0;
        u->Registro.uso_implante = 0;
        u->Registro.suplemento_p4 = 1;
        u->Executar();
        for (qint32 id : {-1, -3}) {
            QCOMPARE(valor(alvo, "id_raca", id), 5);
            QCOMPARE(valor(alvo, "id_touro", id), -4);
            QCOMPARE(valor(alvo, "ciclicidade", id), 0);
            QCOMPARE(valor(alvo, "uso_implante", id), 0);
            QCOMPARE(valor(alvo, "suplemento_p4", id), 1);
            // Unchanged fields stay.
            QCOMPARE(valor(alvo, "id_categoria_partos", id), 9);
            QCOMPARE(valor(alvo, "presenca_bezerro", id), 9);
            QCOMPARE(valor(alvo, "vacina_reprodutiva", id), 9);
        }
        // Animal -2 was not selected.
        QCOMPARE(valor(alvo, "id_raca", -2), 9);
        QCOMPARE(retrato(outra), outraAntes);
    }

    // One unit per animal: the one before the failure is done, the failing one untouched.
    void falhaNoSegundoAnimalGuardaOPrimeiro()
    {
        QSqlQuery q(db->db());
        // The trigger fires only when vacina_reprodutiva is part of the update and the animal is
        // -2.
        QVERIFY2(q.exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE OF vacina_reprodutiva "
                                       "ON tb_animais_pre_lote_iatf WHEN NEW.id_animal = -2 BEGIN "
                                       "SELECT RAISE(ABORT, 'falha injetada'); END")),
                 qPrintable(q.lastError().text()));
        TUpdateSelecionadosPreLoteIatf u;
        u.IdsAnimais = {-1, -2, -3};
        u.Registro.id_raca = 5;
        u.Registro.vacina_reprodutiva = 1;
        QVERIFY_THROWS_EXCEPTION(Exception, u.Executar());
        QCOMPARE(dmMain->TransactionDepth(), 0);
        QCOMPARE(valor("tb_animais_pre_lote_iatf", "vacina_reprodutiva", -1), 1);
        QCOMPARE(valor("tb_animais_pre_lote_iatf", "id_raca", -1), 5);
        // Breed written before the failing column, and rolled back with it.
        QCOMPARE(valor("tb_animais_pre_lote_iatf", "id_raca", -2), 9);
        // Animal -3 comes after the failure and is not reached.
        QCOMPARE(valor("tb_animais_pre_lote_iatf", "id_raca", -3), 9);
        db->exec(QStringLiteral("DROP TRIGGER falha"));
        // With the trigger gone, the remaining animals are written by the same object.
        u.IdsAnimais = {-2, -3};
        u.Executar();
        QCOMPARE(valor("tb_animais_pre_lote_iatf", "vacina_reprodutiva", -3), 1);
    }

    // The radio items are not in the order of the codes.
    void janelaConverteOsItens_data()
    {
        // item is the radio position and ciclicidade the stored code: Sim goes from 0 to 1, Não
        // from 1 to 2, and Não Avaliado from 2 to 0.
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("ciclicidade");
        QTest::newRow("Sim") << 0 << 1;
        QTest::newRow("Não") << 1 << 2;
        QTest::newRow("Não Avaliado") << 2 << 0;
    }
    void janelaConverteOsItens()
    {
        QFETCH(int, item);
        QFETCH(int, ciclicidade);
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        // A TETF window, so only tb_animais_pre_lote_tetf may change.
        TfrmAlterarSelecionadosPreLote frm(kPreLoteTetf);
        frm.IdsAnimais = {-2};
        frm.show();
        frm.chkCiclicidade->setChecked(true);
        // A field is written only when its box is checked and an item is chosen.
        frm.rgCiclicidade->setItemIndex(item);
        frm.chkUsoImplante->setChecked(true);
        frm.rgUsoImplante->setItemIndex(0);
        frm.chkPresencaBezerro->setChecked(true); // checked, nothing chosen: not written
        // Calls the save handler directly; the single Yes answers its confirmation.
        frm.btnGravarClick();
        QCOMPARE(frm.ModalResult(), int(mrOk));
        QCOMPARE(valor("tb_animais_pre_lote_tetf", "ciclicidade", -2), ciclicidade);
        QCOMPARE(valor("tb_animais_pre_lote_tetf", "uso_implante", -2), 0);
        QCOMPARE(valor("tb_animais_pre_lote_tetf", "presenca_bezerro", -2), 9);
        QCOMPARE(valor("tb_animais_pre_lote_tetf", "id_raca", -2), 9); // breed left "Não Informado"
        QCOMPARE(valor("tb_animais_pre_lote_iatf", "ciclicidade", -2), 9);
        // The last dialog is the success message shown after the confirmation.
        QCOMPARE(dialogs.last().text, QStringLiteral("Registros alterados com sucesso."));
    }

    void janelaMostraErroEFicaAberta()
    {
        QSqlQuery q(db->db());
        // Every update of the IATF pre-lot table fails with the message sem espaço, which the
        // error dialog must carry.
        QVERIFY(q.exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON tb_animais_pre_lote_iatf BEGIN "
                                      "SELECT RAISE(ABORT, 'sem espaço'); END")));
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        TfrmAlterarSelecionadosPreLote frm(kPreLoteIatf);
        frm.IdsAnimais = {-1};
        frm.show();
        frm.cbRacas->SetKeyValue(qint64(5));
        frm.btnGravarClick();
        // The failed save leaves the result at mrNone and the window enabled.
        QCOMPARE(frm.ModalResult(), int(mrNone));
        QVERIFY(frm.isEnabled());
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QVERIFY(dialogs.last().text.startsWith(QStringLiteral("Erro na alteração dos dados.\r\r")));
        QVERIFY(dialogs.last().text.contains(QStringLiteral("sem espaço")));
        // Declined: nothing happens.
        dialogs.clear();
        dialogs.answer(Dialogs::No);
        frm.btnGravarClick();
        // Only the declined confirmation is shown: no save and no error message.
        QCOMPARE(dialogs.shown.size(), 1);
    }

    // The window changes the animals of the kind it is handed, and leaves the other
    // kind's alone.
    void janelaMudaOsAnimaisDoSeuTipo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("outra");
        QTest::newRow("IATF") << "IATF" << "tb_animais_pre_lote_iatf" << "tb_animais_pre_lote_tetf";
        QTest::newRow("TETF") << "TETF" << "tb_animais_pre_lote_tetf" << "tb_animais_pre_lote_iatf";
    }
    void janelaMudaOsAnimaisDoSeuTipo()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, alvo);
        QFETCH(QString, outra);
        const QStringList outraAntes = retrato(outra);
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        // The kind under test comes from the data row.
        TfrmAlterarSelecionadosPreLote frm(tipo == QLatin1String("IATF") ? kPreLoteIatf : kPreLoteTetf);
        frm.IdsAnimais = {-3};
        frm.show();
        frm.cbRacas->SetKeyValue(qint64(5));
        // A real mouse click, so the button itself must be connected to the save.
        QTest::mouseClick(frm.btnGravar, Qt::LeftButton);
        QCOMPARE(frm.ModalResult(), int(mrOk));
        QCOMPARE(valor(alvo, "id_raca", -3), 5);
        QCOMPARE(valor(alvo, "id_raca", -2), 9);
        QCOMPARE(retrato(outra), outraAntes);
    }
};

// Runs each private slot as a test, with init and cleanup around each one.
QTEST_MAIN(TestUpdateSelecionadosPreLote)
#include "tst_UpdateSelecionadosPreLote.moc"
