/*
 * Qt Test suite for the generic diagnosis (DG) of a merged TETF lot, run against a fresh seeded
 * database and a fixed clock for each test. The importer builds one generic row per recipient of
 * the member lots from her newest stage. The record class loads a row, derives the pregnancy
 * fields from the chosen code and saves it. The exporter writes each row into the round table its
 * generic row stands for (tb_tedg1 or tb_tedg2) and queues one upload per member lot. The control
 * form shows counters and opens the edit and search forms. Helpers read rows back as "|"-joined
 * text, so importar() must run before generic rows are read or diagnosed.
 */
#include "core/DataModuleCombos.h"
#include "diagnosis/AberturaDg.h"
#include "platform/Clock.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "support/DialogScript.h"
#include "support/EscolhaMostrada.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "support/Teclado.h"
#include "tetf/diagnosis/AnimalDgGenericoTetf.h"
#include "tetf/diagnosis/EdicaoDgTetf.h"
#include "tetf/diagnosis/LocalizarAnimaisDgTetf.h"
#include "platform/TextEdits.h"
#include "tetf/diagnosis/ControleDgGenericoTetf.h"
#include "tetf/diagnosis/ExportadorDgGenericoTetf.h"
#include "tetf/diagnosis/ImportadorAnimaisToDgGenericoTetf.h"
#include "tetf/diagnosis/TetfUtils.h"
#include "tetf/lots/OperacoesLotesMescladosTetf.h"
#include "tetf/rounds/LocalizarAnimaisFazendaTetf.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

// Farm 10, season 1; donor 5 of breed 7. Merged lot 60 "MESCLA DG" joins lot 800
// "TE A" and lot 801 "TE B"; lot 802 belongs to merged lot 61.
// Lot 800 went through TETF1, DG1 and TETF2: recipient 1 was empty in DG1 and
// transferred again in TETF2; recipient 2 was pregnant in DG1 and not transferred again.
// Lot 801 has TETF1 only: recipient 3 (transferred 2025-03-30) and recipient 4
// (transferred on the diagnosis day).
class TestDgGenericoTetf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Created in init after the seed data and reset before the database in cleanup, so it never
    // outlives the connection it was built on.
    std::unique_ptr<TdmCombos> combos;

    // Every caller passes only a date; the fixed 10:30 time keeps day counts whole.
    static TDateTime dia(const QDate &d) { return TDateTime::FromDateTime(QDateTime(d, QTime(10, 30))); }
    // Installs a SQLite trigger whose timing and condition are the given text and that aborts with
    // 'falha de teste'. For example, "BEFORE INSERT ON tb_uploads_tetf WHEN NEW.id_lote = 801"
    // makes only lot 801's queue insert fail. A failed QVERIFY here returns from this helper only.
    void falhar(const QString &quando)
    {
        QVERIFY(QSqlQuery(db->db()).exec(
            QStringLiteral("CREATE TRIGGER tr_falha %1 BEGIN SELECT RAISE(ABORT, 'falha de teste'); END").arg(quando)));
    }
    // Default 60 is the merged lot whose members are 800 and 801. An id with no member lots, such
    // as 99, must write nothing.
    void importar(qint32 mesclado = 60)
    {
        TImportadorAnimaisToDgGenericoTetf importador;
        importador.IdLoteMesclado = mesclado;
        importador.DataDg = dia(QDate(2025, 4, 11));
        importador.Executar();
    }
    // Table and id are formatted straight into the SQL. Only the first match is returned, and an
    // empty record means no row, which the isEmpty checks rely on.
    QSqlRecord linha(const QString &tabela, int idAnimal)
    {
        QSqlQuery q(db->db());
        q.exec(QStringLiteral("SELECT * FROM %1 WHERE id_animal = %2").arg(tabela).arg(idAnimal));
        return q.next() ? q.record() : QSqlRecord();
    }
    // The named columns of the row, "|"-joined; null shows as "-".
    QString valores(const QString &tabela, int idAnimal, const QStringList &colunas)
    {
        const QSqlRecord r = linha(tabela, idAnimal);
        QStringList out;
        for (const QString &c : colunas)
            out << (r.value(c).isNull() ? QStringLiteral("-") : r.value(c).toString());
        return out.join(QLatin1Char('|'));
    }
    // Each queue entry reads as "lot:operation:id:status", ordered by lot then operation id, for
    // example "800:DG2:4:0".
    QStringList fila()
    {
        QStringList r;
        QSqlQuery q(db->db());
        q.exec(QStringLiteral("SELECT id_lote, nome_operacao, id_operacao, status_upload FROM tb_uploads_tetf "
                              "ORDER BY id_lote, id_operacao"));
        while (q.next())
            r << QStringLiteral("%1:%2:%3:%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                  q.value(3).toString());
        return r;
    }
    // What the diagnosis form saves: recipient 1 pregnant of its transfer, 3 empty.
    void diagnosticar()
    {
        // Writes straight through SQL, so no calculation runs. Recipient 1 gets the values
        // CalcularPorDiagnostico would give (40 + 7 = 47 days, origin TETF2); recipient 3 only
        // gets an empty code and ECC. Recipients 2 and 4 stay undiagnosed, which gives the
        // counters "004 002 001 001".
        db->exec(QStringLiteral(
            "UPDATE tb_animais_dg_generico_tetf SET dg_prenhez = 'PN', dias_gestacao = 47, origem_prenhez = 'TETF2', "
            "sexo_prenhez = 1, data_prev_parto = '2026-01-09', ecc_dg = 0, peso_animal_dg = 0, "
            "data_hora_op = '2025-04-11 11:00:00', id_tecnico_us = 4 WHERE id_animal = 1;"
            "UPDATE tb_animais_dg_generico_tetf SET dg_prenhez = 'VC', ecc_dg = 3.5 WHERE id_animal = 3;"));
    }
    // The diagnosis form's save by code, with technician 4.
    void gravarDiagnostico(int idAnimal, const QString &codigo)
    {
        TAnimalDgGenericoTetf animal;
        TRecordAnimalTetfDg r = animal.Carregar(idAnimal);
        r.dg_prenhez = codigo;
        // Fills days, origin, sex and due date from the code before saving. Without this call only
        // the code would be stored.
        animal.CalcularPorDiagnostico(r);
        // Clock is fixed in init, so the saved time is 2025-06-15 09:15:00, as the export check
        // expects.
        r.data_hora_op = TDateTime::FromDateTime(Clock::Now());
        r.id_tecnico_us = 4;
        TAnimalDgGenericoTetf().Gravar(r);
    }
    // Reads the lot's row from the list view and passes its fields to CarregarLote. The form is
    // not shown; the technician is set after loading.
    std::unique_ptr<TfrmControleDgGenericoTetf> abrirControle(qint32 mesclado = 60)
    {
        SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_mesclados_tetf WHERE id_lote = :id"));
        lista.SetParam(QStringLiteral("id"), mesclado);
        lista.Open();
        auto frm = std::make_unique<TfrmControleDgGenericoTetf>();
        frm->IdLote = mesclado;
        frm->CarregarLote(lista.Fields());
        frm->IdTecnico = 4;
        return frm;
    }
    // The label order is total, without diagnosis, pregnant and empty. After diagnosticar this
    // gives "004 002 001 001".
    static QString contadores(TfrmControleDgGenericoTetf *f)
    {
        return QStringList({f->lbQtdAnimais->text(), f->lbQtdSemDg->text(), f->lbQtdPrenhas->text(),
                            f->lbQtdVazias->text()})
            .join(QLatin1Char(' '));
    }

private Q_SLOTS:
    void init()
    {
        // Recipient 2's DG1 row stores donor breed 0, so the importer has to take breed 7 from
        // donor 5. Recipient 9's lot 802 belongs to merged lot 61, so importing lot 60 must skip
        // her.
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(
            "INSERT INTO tb_fazendas(id, nome_fazenda) VALUES(10, 'FAZENDA BOA VISTA');"
            "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, 'ESTAÇÃO 2024/2025');"
            "INSERT INTO tb_tecnicos(id, nome_tecnico, ativo) VALUES(4, 'ANA', 1);"
            "INSERT INTO tb_doadoras(id, nome_doadora, id_raca) VALUES(5, 'DOADORA', 7);"
            "INSERT INTO tb_lotes_mesclados_tetf(id, id_fazenda, id_estacao_monta, nome_lote, qtd_lotes, tipo_operacao) "
            "VALUES(60, 10, 1, 'MESCLA DG', 2, 1), (61, 10, 1, 'OUTRO', 1, 1);"
            "INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, id_lote_mesclado) VALUES"
            "(800, 'TE A', 10, 1, 60), (801, 'TE B', 10, 1, 60), (802, 'TE C', 10, 1, 61);"
            "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, data_transferencia, id_doadora) VALUES"
            "(1, 800, 'R1', '2025-01-10', 5), (2, 800, 'R2', '2025-01-10', 5), (3, 801, 'R3', '2025-03-30', 5),"
            "(4, 801, 'R4', '2025-04-11', NULL), (9, 802, 'R9', '2025-03-30', NULL);"
            "INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, data_dg, dg_prenhez, origem_animal, "
            "origem_prenhez, dias_gestacao, sexo_prenhez, data_ultima_transferencia, ecc_te, id_doadora, "
            "id_raca_doadora, obs) VALUES"
            "(1, 800, 'R1', '2025-02-01', 'VC', 'TETF1', NULL, NULL, NULL, '2025-01-10', 2, 5, 7, NULL),"
            "(2, 800, 'R2', '2025-02-01', 'PN', 'TETF1', 'TETF1', 29, 2, '2025-01-10', 2.5, 5, 0, 'obs dg1');"
            "INSERT INTO tb_tetf2(id_animal, id_lote, numero_receptora, numero_chip, numero_registro, "
            "data_transferencia, ecc, peso_animal_kg, id_doadora, id_touro, id_raca, id_categoria_partos, id_tecnico, "
            "obs_tetf) VALUES(1, 800, 'R1', 'CHIP1', 'REG1', '2025-03-02 08:00:00', 3, 400, 5, 9, 3, 2, 2, 'obs t2');"));
        combos = std::make_unique<TdmCombos>();
        // Set after seeding. Before any diagnosis, UltimaDataDgMesclado returns this instant.
        Clock::setFixed(QDateTime(QDate(2025, 6, 15), QTime(9, 15)));
    }
    void cleanup()
    {
        // Tear-down runs in reverse order of creation.
        Clock::clearFixed();
        combos.reset();
        db.reset();
    }

    void aberturaTomaCadaReceptoraDaEtapaMaisNova();
    void perguntasDoLoteMesclado();
    void registroCarregaALinhaDoLoteMembro();
    // QtTest pairs this with calculoUsaARodadaDaLinha by the _data suffix and runs that test once
    // per row.
    void calculoUsaARodadaDaLinha_data();
    void calculoUsaARodadaDaLinha();
    void prenhezDeTouroContinuaNaDg4();
    void exportaParaADgDaRodadaDeCadaLote();
    void controleMostraOsMembrosEAbreOsDiagnosticos();
    void fecharSempreExportaEscNaoFecha();
    void falhaAoFecharMostraOErroEFecha();
    void loteMescladoDoInicioAoFim();
};

void TestDgGenericoTetf::aberturaTomaCadaReceptoraDaEtapaMaisNova()
{
    importar();
    // Recipients 1 to 4 come from lots 800 and 801; recipient 9 is excluded.
    QCOMPARE(db->count(QStringLiteral("tb_animais_dg_generico_tetf")), 4);
    const QStringList colunas{"id_lote", "tipo_dg", "origem_animal", "data_dg", "data_ultima_transferencia",
                              "dias_transferencia", "data_dg_anterior", "dg_prenhez_anterior", "origem_prenhez_anterior",
                              "dias_gestacao_anterior", "sexo_prenhez_anterior", "numero_receptora", "numero_chip",
                              "numero_registro", "id_doadora", "id_touro", "id_raca", "id_categoria_partos", "obs",
                              "ecc_te", "peso_animal_te", "id_raca_doadora", "id_tecnico", "dg_prenhez"};
    const QString tabela = QStringLiteral("tb_animais_dg_generico_tetf");
    // Transferred again in TETF2: its DG1 is the previous diagnosis.
    QCOMPARE(valores(tabela, 1, colunas), QStringLiteral("800|DG2|TETF2|2025-04-11|2025-03-02|40|2025-02-01|VC|-|-|-|R1|"
                                                         "CHIP1|REG1|5|9|3|2|obs t2|3|400|7|2|-"));
    // Pregnant in DG1, not transferred again: carried from its DG1 row; the donor's
    // breed the row lacks comes from the donor.
    QCOMPARE(valores(tabela, 2, colunas), QStringLiteral("800|DG2|TETF1|2025-04-11|2025-01-10|91|2025-02-01|PN|TETF1|29|2|"
                                                         "R2|-|-|5|-|-|-|obs dg1|2.5|0|7|-|-"));
    // Lot 801 has TETF1 only, so the row is DG1 with no previous diagnosis. 2025-03-30 to
    // 2025-04-11 is 12 days.
    QCOMPARE(valores(tabela, 3, colunas), QStringLiteral("801|DG1|TETF1|2025-04-11|2025-03-30|12|-|-|-|-|-|"
                                                         "R3|-|-|5|-|-|-|-|0|0|7|-|-"));
    // Transferred on the diagnosis day.
    QCOMPARE(linha(tabela, 4).value("dias_transferencia").toInt(), 0);
    QVERIFY(linha(tabela, 9).isEmpty());
    // One queue entry per member lot, each carrying that lot's round.
    QCOMPARE(fila(), QStringList({"800:DG2:4:0", "801:DG1:2:0"}));

    // A merged lot without members writes nothing.
    db->exec(QStringLiteral("DELETE FROM tb_uploads_tetf;"));
    importar(99);
    QCOMPARE(db->count(tabela), 4);
    QVERIFY(fila().isEmpty());
}

void TestDgGenericoTetf::perguntasDoLoteMesclado()
{
    TTetfUtils utils;
    QVERIFY(!utils.PossuiDgGenerico(800));
    // With no generic rows yet, the fixed clock's instant is returned.
    QCOMPARE(utils.UltimaDataDgMesclado(60).ToDateTime(), QDateTime(QDate(2025, 6, 15), QTime(9, 15)));
    importar();
    // Moves recipient 3's date past the import date, so the latest date of lot 60 becomes
    // 2025-04-20. It also adds a generic TETF row for lot 802.
    db->exec(QStringLiteral("UPDATE tb_animais_dg_generico_tetf SET data_dg = '2025-04-20' WHERE id_animal = 3;"
                            "INSERT INTO tb_animais_tetf_generico(id_animal, id_lote) VALUES(9, 802);"));
    // By member lot, not by merged lot.
    QVERIFY(utils.PossuiDgGenerico(800));
    QVERIFY(!utils.PossuiDgGenerico(60));
    QVERIFY(!utils.PossuiDgGenerico(802));
    QVERIFY(utils.PossuiTetfGenerico(802));
    // Lot 802 is a member of merged lot 61, but the check goes by lot id, so 61 finds nothing.
    QVERIFY(!utils.PossuiTetfGenerico(61));
    QCOMPARE(utils.UltimaDataDgMesclado(60).ToDate(), QDate(2025, 4, 20));
}

void TestDgGenericoTetf::registroCarregaALinhaDoLoteMembro()
{
    importar();
    TAnimalDgGenericoTetf animal;
    TRecordAnimalTetfDg r = animal.Carregar(1);
    QCOMPARE(r.id_lote, 800);
    QCOMPARE(r.nome_lote, QStringLiteral("TE A"));
    QCOMPARE(r.tipo_dg, QStringLiteral("DG2"));
    QCOMPARE(r.numero_receptora, QStringLiteral("R1"));
    QCOMPARE(r.dias_transferencia, 40);
    QCOMPARE(r.dg_prenhez_anterior, QStringLiteral("VC"));
    // Recipient 1's breed comes from donor 5 even though the TETF2 row carries id_raca 3.
    QCOMPARE(r.id_raca_doadora, 7);
    r.dg_prenhez = QStringLiteral("PN");
    r.sexo_prenhez = QStringLiteral("1");
    // 40 days since transfer plus 7 gives 47, and the origin TETF2 comes from origem_animal. The
    // due date 2025-12-15 is 2025-04-11 plus 295 − 47 = 248 days.
    animal.CalcularPorDiagnostico(r);
    TAnimalDgGenericoTetf().Gravar(r);
    QCOMPARE(valores(QStringLiteral("tb_animais_dg_generico_tetf"), 1,
                     {"dg_prenhez", "dias_gestacao", "origem_prenhez", "sexo_prenhez", "data_prev_parto", "ecc_dg",
                      "peso_animal_dg"}),
             QStringLiteral("PN|47|TETF2|1|2025-12-15|0|0"));
    // Saving a diagnosis leaves the upload queue unchanged.
    QCOMPARE(fila(), QStringList({"800:DG2:4:0", "801:DG1:2:0"}));
}

// Rows of each round, the previous diagnosis empty: the round's own transfer passes,
// another origin is refused with that round's line; DG1 and other texts never check.
void TestDgGenericoTetf::calculoUsaARodadaDaLinha_data()
{
    QTest::addColumn<QString>("tipoDg");
    QTest::addColumn<QString>("origem");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("erro");
    // %1 is the round number of the row, and each message line ends in "\r".
    const QString linha = QStringLiteral("* O Animal está vázio no DG Anterior e não fez a TETF%1.\r");
    QTest::newRow("DG1 sem verificacao") << "DG1" << "TETF4" << "PN" << "";
    QTest::newRow("DG2 TETF2") << "DG2" << "TETF2" << "PN" << "";
    QTest::newRow("DG2 TETF1") << "DG2" << "TETF1" << "PN" << linha.arg(2);
    QTest::newRow("DG3 TETF3") << "DG3" << "TETF3" << "PN" << "";
    QTest::newRow("DG3 da DG2") << "DG3" << "TETF2" << "PN" << linha.arg(3);
    QTest::newRow("DG3 vazia") << "DG3" << "TETF2" << "VA" << "";
    QTest::newRow("DG4 TETF3") << "DG4" << "TETF3" << "PG" << linha.arg(4);
    QTest::newRow("outro texto") << "XX" << "TETF1" << "PN" << "";
}

void TestDgGenericoTetf::calculoUsaARodadaDaLinha()
{
    QFETCH(QString, tipoDg);
    QFETCH(QString, origem);
    QFETCH(QString, codigo);
    QFETCH(QString, erro);
    TAnimalDgGenericoTetf animal;
    TRecordAnimalTetfDg r;
    r.id_animal = 99;
    r.tipo_dg = tipoDg;
    r.origem_animal = origem;
    r.dg_prenhez = codigo;
    r.dg_prenhez_anterior = QStringLiteral("VC");
    r.dias_transferencia = 40;
    r.sexo_prenhez = QStringLiteral("2");
    r.data_dg = TDateTime::EncodeDate(2025, 4, 11);
    QString recebido;
    try {
        // An expected error is compared by its message. When nothing is thrown, recebido stays
        // empty and must match an empty erro.
        animal.CalcularPorDiagnostico(r);
    } catch (const Exception &e) {
        recebido = e.Message();
    }
    QCOMPARE(recebido, erro);
    // An empty code clears the days and the sex the row came in with.
    if (codigo == QLatin1String("VA")) {
        QCOMPARE(r.dias_gestacao, 0);
        QCOMPARE(r.sexo_prenhez, QString());
        return;
    }
    // The transfer's pregnancy: its days plus the embryo's 7; no breeds known, 295 days.
    QCOMPARE(r.dias_gestacao, 47);
    QCOMPARE(r.origem_prenhez, origem);
    // 295 − 47 = 248 days after the diagnosis date.
    QCOMPARE(r.data_prev_parto.ToDate(), QDate(2025, 4, 11).addDays(295 - 47));
}

// A natural-service pregnancy of the recipient's DG3 goes on in its generic DG4 row
// while she was not transferred again; a DG1 row never looks back.
void TestDgGenericoTetf::prenhezDeTouroContinuaNaDg4()
{
    // Both rows date from 2025-03-01 with 40 days of natural-service pregnancy. Recipient 5 stands
    // in round TETF3 and recipient 6 in TETF1.
    db->exec(QStringLiteral("INSERT INTO tb_tedg3(id_animal, id_lote, data_dg, dg_prenhez, origem_animal, "
                            "origem_prenhez, dias_gestacao) VALUES(5, 800, '2025-03-01', 'PN', 'TETF3', 'TOURO', 40),"
                            "(6, 800, '2025-03-01', 'PN', 'TETF1', 'TOURO', 40);"));
    TAnimalDgGenericoTetf animal;
    TRecordAnimalTetfDg r;
    r.id_animal = 5;
    r.tipo_dg = QStringLiteral("DG4");
    r.origem_animal = QStringLiteral("TETF3");
    r.dg_prenhez = QStringLiteral("PN");
    r.dg_prenhez_anterior = QStringLiteral("PN");
    r.dias_transferencia = 60;
    r.data_dg = TDateTime::EncodeDate(2025, 4, 11);
    // The DG3 pregnancy goes on: 2025-03-01 to 2025-04-11 is 41 days, plus the 40 recorded, gives
    // 81. The due date falls 295 − 81 = 214 days after 2025-04-11.
    animal.CalcularPorDiagnostico(r);
    QCOMPARE(r.origem_prenhez, QStringLiteral("TOURO"));
    QCOMPARE(r.dias_gestacao, 41 + 40);
    QCOMPARE(r.data_prev_parto.ToDate(), QDate(2025, 4, 11).addDays(295 - 81));

    // The same record is reused, so dias_transferencia is still 60.
    r.id_animal = 6;
    r.tipo_dg = QStringLiteral("DG1");
    r.origem_animal = QStringLiteral("TETF1");
    // A DG1 row ignores recipient 6's DG3 row and counts from the transfer: 60 + 7 = 67 days, with
    // origin TETF1.
    animal.CalcularPorDiagnostico(r);
    QCOMPARE(r.origem_prenhez, QStringLiteral("TETF1"));
    QCOMPARE(r.dias_gestacao, 67);
}

void TestDgGenericoTetf::exportaParaADgDaRodadaDeCadaLote()
{
    importar();
    diagnosticar();
    // Recipient 3 already has a row in the round her generic row stands for.
    db->exec(QStringLiteral("INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, data_dg, "
                            "data_ultima_transferencia, ecc_te, peso_animal_te, id_raca_doadora, id_tecnico, id_doadora) "
                            "VALUES(3, 801, 'R3', '2025-04-01', '2025-03-30', 2.75, 380, 4, 9, 5);"));
    // The queue is cleared so that the entries checked below are the exporter's own.
    db->exec(QStringLiteral("DELETE FROM tb_uploads_tetf;"));
    TExportadorDgGenericoTetf exportador;
    exportador.IdLoteMesclado = 60;
    exportador.Executar();

    const QStringList colunas{"id_lote", "numero_receptora", "numero_chip", "numero_registro", "id_raca",
                              "id_categoria_partos", "id_touro", "id_doadora", "id_raca_doadora", "id_tecnico",
                              "data_dg", "dias_transferencia", "dg_prenhez", "dg_prenhez_anterior",
                              "data_ultima_transferencia", "origem_animal", "dias_gestacao", "origem_prenhez",
                              "sexo_prenhez", "sexo_prenhez_anterior", "ecc_te", "ecc_dg", "data_prev_parto",
                              "peso_animal_te", "peso_animal_dg", "obs", "alt_dados", "data_hora_op", "id_tecnico_us"};
    // Recipient 1's generic row is DG2, so it goes to tb_tedg2 with the values diagnosticar wrote
    // and the TETF2 data carried through the import.
    QCOMPARE(valores(QStringLiteral("tb_tedg2"), 1, colunas),
             QStringLiteral("800|R1|CHIP1|REG1|3|2|9|5|7|2|2025-04-11|40|PN|VC|2025-03-02|TETF2|47|TETF2|1|-|3|0|"
                            "2026-01-09|400|0|obs t2|-|2025-04-11 11:00:00|4"));
    // Recipient 2 was never diagnosed, so her code, days and sex stay null. Her DG1 pregnancy
    // shows as the previous code PN with previous sex 2.
    QCOMPARE(valores(QStringLiteral("tb_tedg2"), 2, colunas),
             QStringLiteral("800|R2|-|-|-|-|-|5|7|-|2025-04-11|91|-|PN|2025-01-10|TETF1|-|-|-|2|2.5|0|-|0|0|obs dg1|-|-|-"));
    // Recipient 3's own DG1 row is updated; what the generic diagnosis never fills stays.
    QCOMPARE(valores(QStringLiteral("tb_tedg1"), 3, colunas),
             QStringLiteral("801|R3|-|-|-|-|-|5|4|9|2025-04-11|12|VC|-|2025-03-30|TETF1|-|-|-|-|2.75|3.5|-|380|0|-|-|-|-"));
    // Transferred on the diagnosis day: no days.
    QVERIFY(linha(QStringLiteral("tb_tedg1"), 4).value("dias_transferencia").isNull());
    // Lot 800 keeps only its two seeded DG1 rows; its recipients were exported to DG2.
    QCOMPARE(db->count(QStringLiteral("tb_tedg1"), QStringLiteral("id_lote = 800")), 2);
    QVERIFY(linha(QStringLiteral("tb_tedg1"), 9).isEmpty());
    // No row stands for round 3 or 4, so those tables stay empty.
    QCOMPARE(db->count(QStringLiteral("tb_tedg3")) + db->count(QStringLiteral("tb_tedg4")), 0);
    QCOMPARE(fila(), QStringList({"800:DG2:4:0", "801:DG1:2:0"}));
    // The generic rows stay.
    QCOMPARE(db->count(QStringLiteral("tb_animais_dg_generico_tetf")), 4);
}

void TestDgGenericoTetf::controleMostraOsMembrosEAbreOsDiagnosticos()
{
    importar();
    diagnosticar();
    QStringList vistas;
    ModalScript modal;
    // Each handler records what the modal form was given and cancels it, so no form ever blocks
    // the test.
    modal.on<TfrmEdicaoDgGenericoTetf>([&](TfrmEdicaoDgGenericoTetf *f) {
        vistas << QStringLiteral("edicao|%1|%2|%3|%4|%5")
                      .arg(f->IdAnimal)
                      .arg(f->IdLote)
                      .arg(f->DataDiagnostico.ToDate().toString(Qt::ISODate))
                      .arg(f->IdTecnico)
                      .arg(f->edNumeroReceptora->text());
        return int(mrCancel);
    });
    modal.on<TfrmLocalizarAnimaisDgTetf>([&](TfrmLocalizarAnimaisDgTetf *f) {
        vistas << QStringLiteral("busca|%1|%2|%3").arg(f->IdLote).arg(f->Operacao).arg(f->IdTecnico);
        // Recipient 4 becomes empty while the search is open. The counters checked later then
        // prove the control refreshes after the search closes.
        db->exec(QStringLiteral("UPDATE tb_animais_dg_generico_tetf SET dg_prenhez = 'VA' WHERE id_animal = 4;"));
        return int(mrCancel);
    });
    modal.on<TfrmLocalizarAnimaisFazendaTetf>([&](TfrmLocalizarAnimaisFazendaTetf *f) {
        vistas << QStringLiteral("fazenda|%1").arg(f->edNomeFazenda->text());
        return int(mrCancel);
    });

    auto frm = abrirControle();
    QCOMPARE(frm->windowTitle(), QStringLiteral("DG - Lote Mesclado"));
    QCOMPARE(frm->edNomeLote->text(), QStringLiteral("MESCLA DG"));
    QCOMPARE(frm->tbListaAnimaisDgGenerico->RecordCount(), 4);
    // 4 recipients in total: 2 and 4 undiagnosed, 1 pregnant and 3 empty.
    QCOMPARE(contadores(frm.get()), QStringLiteral("004 002 001 001"));
    frm->show();
    QVERIFY(frm->tbListaAnimaisDgGenerico->Locate(QStringLiteral("id_animal"), 3));
    // The edit form must receive recipient 3's member lot 801, not the merged lot 60.
    frm->GridAnimaisDblClick();
    // The handlers record the order F5 then F7: the search for merged lot 60, then the farm
    // search.
    QTest::keyClick(frm.get(), Qt::Key_F5);
    QTest::keyClick(frm.get(), Qt::Key_F7);
    QCOMPARE(vistas, QStringList({"edicao|3|801|2025-04-11|4|R3", "busca|60|23|4", "fazenda|FAZENDA BOA VISTA"}));
    // Any modal form opened without a handler would be listed here.
    QCOMPARE(modal.unexpected.join(QLatin1Char(',')), QString());
    // Refreshed after the search.
    QCOMPARE(contadores(frm.get()), QStringLiteral("004 001 001 002"));

    // Lot 61 was never imported, so it has no generic rows.
    QCOMPARE(contadores(abrirControle(61).get()), QStringLiteral("000 000 000 000"));
}

void TestDgGenericoTetf::fecharSempreExportaEscNaoFecha()
{
    importar();
    db->exec(QStringLiteral("DELETE FROM tb_uploads_tetf;"));
    auto frm = abrirControle();
    DialogScript dialogs;
    frm->show();
    frm->activateWindow();
    // The window must be active and the grid focused, so that Esc travels the same key path a
    // user's would.
    QApplication::setActiveWindow(frm.get());
    QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    frm->GridAnimais->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(frm->GridAnimais));
    // One Esc too many never ends the work on the merged lot.
    QTest::keyClick(frm->GridAnimais, Qt::Key_Escape);
    QVERIFY(frm->isVisible());
    QVERIFY(dialogs.shown.isEmpty());
    // Answering No to the confirmation means the update button writes nothing.
    dialogs.answer(Dialogs::No);
    frm->btnAtualizarLotes->click();
    QCOMPARE(dialogs.texts(), QStringList{"Confirma a atualização dos diagnósticos para os lotes?"});
    QCOMPARE(db->count(QStringLiteral("tb_tedg2")) + db->count(QStringLiteral("tb_uploads_tetf")), 0);

    // Closing exports without asking. The last dialog is the warning, and tb_tedg2 gets recipients
    // 1 and 2. tb_tedg1 has 4 rows: the two seeded for lot 800 plus recipients 3 and 4.
    frm->done(0);
    QVERIFY(!frm->isVisible());
    QCOMPARE(dialogs.last().text, QStringLiteral("É necessário atualizar os dignósticos para os lotes."));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Aviso"));
    QCOMPARE(db->count(QStringLiteral("tb_tedg2")), 2);
    QCOMPARE(db->count(QStringLiteral("tb_tedg1")), 4);
    QCOMPARE(fila(), QStringList({"800:DG2:4:0", "801:DG1:2:0"}));
}

void TestDgGenericoTetf::falhaAoFecharMostraOErroEFecha()
{
    importar();
    diagnosticar();
    db->exec(QStringLiteral("DELETE FROM tb_uploads_tetf;"));
    // Only lot 801's queue insert aborts, which happens after other writes of the close.
    falhar(QStringLiteral("BEFORE INSERT ON tb_uploads_tetf WHEN NEW.id_lote = 801"));
    auto frm = abrirControle();
    DialogScript dialogs;
    frm->show();
    frm->done(0);
    // The close shows two dialogs, the last of them the update error with the trigger's message.
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(dialogs.last().text,
             QStringLiteral("Erro na atualização dos dados\r\r") + recusaDoGatilho(QStringLiteral("falha de teste")));
    QVERIFY(!frm->isVisible());
    // Every write of the failed close is undone together: lot 800's DG2 rows, recipient 3's DG1
    // code and the queue.
    QCOMPARE(db->count(QStringLiteral("tb_tedg2")), 0);
    QVERIFY(linha(QStringLiteral("tb_tedg1"), 3).value("dg_prenhez").isNull());
    QVERIFY(fila().isEmpty());
}

// The operations window of the merged lot with the program's own registration: the
// opening on the chosen date, the work form, diagnoses saved by the record and through
// the recipient's form opened from the grid, and the close that writes them into the
// member lots. Recipients 5 to 7, pregnant in lot 800's DG1 with the foetal sex the
// service wrote ("F", "m", 0), and recipient 2 (sex 2) carry that sex into the generic
// DG2 and back into the lot's DG2 as stored.
void TestDgGenericoTetf::loteMescladoDoInicioAoFim()
{
    // The DG1 sexes are stored as the text 'F', the text 'm' and the integer 0. They check that
    // the import and export keep each value and its storage type.
    db->exec(QStringLiteral(
        "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, data_transferencia, id_doadora) VALUES"
        "(5, 800, 'R5', '2025-01-10', 5), (6, 800, 'R6', '2025-01-10', 5), (7, 800, 'R7', '2025-01-10', 5);"
        "INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, data_dg, dg_prenhez, origem_animal, "
        "origem_prenhez, dias_gestacao, sexo_prenhez, data_ultima_transferencia, id_doadora) VALUES"
        "(5, 800, 'R5', '2025-02-01', 'PN', 'TETF1', 'TETF1', 29, 'F', '2025-01-10', 5),"
        "(6, 800, 'R6', '2025-02-01', 'PN', 'TETF1', 'TETF1', 29, 'm', '2025-01-10', 5),"
        "(7, 800, 'R7', '2025-02-01', 'PN', 'TETF1', 'TETF1', 29, 0, '2025-01-10', 5);"));
    // The previous and the own foetal sex of the carried recipients, as typeof:value.
    const auto sexos = [this](const QString &tabela) {
        // typeof shows whether SQLite stored text or an integer, and COALESCE turns null into an
        // empty value after the "=".
        return db->rows(QStringLiteral("SELECT id_animal, typeof(sexo_prenhez_anterior) || '=' || "
                                       "COALESCE(sexo_prenhez_anterior, ''), typeof(sexo_prenhez) || '=' || "
                                       "COALESCE(sexo_prenhez, '') FROM %1 WHERE id_animal IN (2, 5, 6, 7) "
                                       "ORDER BY id_animal")
                            .arg(tabela));
    };
    const QString generica = QStringLiteral("tb_animais_dg_generico_tetf");
    SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_mesclados_tetf WHERE id_lote = 60"));
    lista.Open();
    TfrmOperacoesLotesMescladosTetf operacoes;
    operacoes.IdLote = 60;
    operacoes.CarregarLote(lista.Fields());
    DialogScript dialogs;
    // Every confirmation is answered Yes, including the one that closes the control form.
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    modal.on<TfrmAberturaDg>([&](TfrmAberturaDg *f) {
        // The opening form takes the diagnosis date and technician 4 before closing with OK.
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(2025, 4, 11));
        f->cbTecnicos->SetKeyValue(qint64(4));
        return int(mrOk);
    });
    QString visto;
    QStringList aberto;
    QStringList fichas;
    modal.on<TfrmControleDgGenericoTetf>([&](TfrmControleDgGenericoTetf *f) {
        visto = QStringLiteral("%1|%2|%3|%4").arg(f->IdLote).arg(f->IdTecnico).arg(f->edNomeLote->text(), contadores(f));
        // Right after opening, each previous sex is copied with its stored type, and the row's own
        // sex is still null.
        aberto = sexos(generica);
        gravarDiagnostico(1, QStringLiteral("PN"));
        gravarDiagnostico(3, QStringLiteral("VC"));
        // Recipient 6's generic row holds a diagnosis and the sex as the service spells
        // it, as a database carried over from elsewhere may.
        db->exec(QStringLiteral("UPDATE tb_animais_dg_generico_tetf SET dg_prenhez = 'PN', sexo_prenhez = 'm' "
                                "WHERE id_animal = 6;"));
        // The grid has to reload to see the direct SQL update of recipient 6.
        f->AtualizarGrade();
        // Recipients 5 and 6 opened from the grid with Enter.
        for (int id : {5, 6}) {
            // Key clicks need an active window. If activation or the locate fails, the handler
            // cancels early, visto lacks its second counters and the comparison below fails.
            if (!Teclado::Ativar(f) || !f->tbListaAnimaisDgGenerico->Locate(QStringLiteral("id_animal"), id))
                return int(mrCancel);
            f->GridAnimais->setFocus();
            // Return on the grid opens the edit form for the current row. The two edit handlers
            // are taken in registration order, recipient 5 first, as fichas shows.
            QTest::keyClick(f->GridAnimais, Qt::Key_Return);
        }
        // After the saves: 7 recipients; 2, 4 and 7 undiagnosed; 1, 5 and 6 pregnant; 3 empty.
        visto += QLatin1Char('|') + contadores(f);
        return int(mrCancel);
    });
    const auto ficha = [&fichas](TfrmEdicaoDgGenericoTetf *e) {
        fichas << e->edNumeroReceptora->text() + u'|' + EscolhaMostrada::Texto(e->cbSexoPrenhez) + u'|'
                      + EscolhaMostrada::Texto(e->cbDiagnostico);
    };
    // Recipient 5: a diagnosis chosen, the sex left alone.
    modal.on<TfrmEdicaoDgGenericoTetf>([&](TfrmEdicaoDgGenericoTetf *e) {
        ficha(e);
        // Chooses the diagnosis whose shown text begins with "P - ".
        EscolhaMostrada::Escolher(e->cbDiagnostico, QStringLiteral("P - "));
        QTest::mouseClick(e->btnGravarDiagnostico, Qt::LeftButton);
        return int(mrNone);
    });
    // Recipient 6: saved unchanged.
    modal.on<TfrmEdicaoDgGenericoTetf>([&](TfrmEdicaoDgGenericoTetf *e) {
        ficha(e);
        QTest::mouseClick(e->btnGravarDiagnostico, Qt::LeftButton);
        return int(mrNone);
    });
    operacoes.btnDgGenerico->click();
    QCOMPARE(modal.unexpected.join(QLatin1Char(',')), QString());
    // Each handler registered above must have been used.
    QCOMPARE(modal.unused().join(QLatin1Char(',')), QString());
    // At opening, the 7 recipients (1 to 4 plus 5 to 7 of lot 800) are all undiagnosed.
    QCOMPARE(visto, QStringLiteral("60|4|MESCLA DG|007 007 000 000|007 003 003 001"));
    QCOMPARE(aberto, QStringList({"2:integer=2:null=", "5:text=F:null=", "6:text=m:null=", "7:integer=0:null="}));
    // The sex combo shows 'F' as "0 - Não informado" and 'm' as "2 - Macho". Recipient 6's stored
    // code PN shows as "P - Prenha Normal".
    QCOMPARE(fichas, QStringList({"R5|0 - Não informado|", "R6|2 - Macho|P - Prenha Normal"}));
    // The operation time comes from gravarDiagnostico's Clock::Now, fixed at 2025-06-15 09:15. 47
    // days gives the due date 2025-12-15.
    QCOMPARE(valores(QStringLiteral("tb_tedg2"), 1,
                     {"id_lote", "data_dg", "dg_prenhez", "dias_gestacao", "origem_prenhez", "data_prev_parto",
                      "id_tecnico_us", "data_hora_op", "ecc_te", "id_raca_doadora"}),
             QStringLiteral("800|2025-04-11|PN|47|TETF2|2025-12-15|4|2025-06-15 09:15:00|3|7"));
    // An empty diagnosis leaves no gestation days.
    QCOMPARE(valores(QStringLiteral("tb_tedg1"), 3, {"id_lote", "dg_prenhez", "dias_gestacao", "id_tecnico_us"}),
             QStringLiteral("801|VC|-|4"));
    // The letters as the service wrote them, the numbers as numbers.
    const QStringList exportados{"2:integer=2:null=", "5:text=F:null=", "6:text=m:text=m", "7:integer=0:null="};
    QCOMPARE(sexos(generica), exportados);
    QCOMPARE(sexos(QStringLiteral("tb_tedg2")), exportados);
    QCOMPARE(valores(QStringLiteral("tb_tedg2"), 5, {"dg_prenhez", "origem_prenhez", "id_tecnico_us"}),
             QStringLiteral("PN|TETF1|4"));
    // tb_tedg2 gets recipients 1, 2, 5, 6 and 7 of lot 800.
    QCOMPARE(db->count(QStringLiteral("tb_tedg2")), 5);
    QCOMPARE(fila(), QStringList({"800:DG2:4:0", "801:DG1:2:0"}));
    QCOMPARE(dialogs.texts().last(), QStringLiteral("É necessário atualizar os dignósticos para os lotes."));
}

// Creates the application object that the widget tests need and runs every slot under private
// Q_SLOTS.
QTEST_MAIN(TestDgGenericoTetf)
#include "tst_DgGenericoTetf.moc"
