/*
 * Exercises the generic IATF of a merged lot. It imports candidates from the member lots' rounds
 * and diagnoses. It records animals with the lot's or the merged lot's protocol and a queue row
 * for their member round. It changes and deletes records, and exports them back into each member's
 * own round tables. Helpers run the importer and exporter for merged lot 50, build a record as the
 * animal window would, and render queue and member tables as text so a failure can be shown to
 * leave them untouched. Failures are forced with one SQL trigger, tr_falha, that aborts with
 * 'falha de teste'. Later tests drive the operations, control and animal windows through scripted
 * dialogs and modal handlers, and end with a walk through the demo database.
 */
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "iatf/lots/OperacoesLotesMescladosIatf.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "iatf/merged/AnimaisIatfGenericoCadastro.h"
#include "iatf/merged/AnimalIatfGenerico.h"
#include "iatf/merged/ControleIatfGenerico.h"
#include "iatf/merged/ExportadorIatfGenerico.h"
#include "iatf/merged/IatfGenerico.h"
#include "iatf/merged/ImportadorAnimaisToIatfGenerico.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "platform/CurrencyEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/DialogScript.h"
#include "support/DemoData.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <memory>

// Merged lot 50 joins lot 700 "LOTE A" (made from a pre-lot: animals 1 and 2 in IATF1,
// 2 also empty in DG1) and lot 701 "LOTE B" (not from a pre-lot: 10 in IATF1, 11
// pregnant and 12 empty in DG1, 12 in DG2, 13 without number in DG4). Lot 702 "LOTE C"
// belongs to merged lot 51 (animal 30 in IATF1). Lot 700 has its own generic
// protocol, the merged lot 50 one too; 51 has none. Bull 9 with batch "P9".
class TestIatfGenerico : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    // Only one forced failure can exist at a time, since every call creates the same trigger name.
    // The argument is the trigger's timing and event clause, optionally followed by a WHEN
    // condition.
    void falhar(const QString &quando)
    {
        QVERIFY(QSqlQuery(db->db()).exec(
            QStringLiteral("CREATE TRIGGER tr_falha %1 BEGIN SELECT RAISE(ABORT, 'falha de teste'); END").arg(quando)));
    }
    void semFalha() { db->exec(QStringLiteral("DROP TRIGGER tr_falha")); }

    void importar()
    {
        TImportadorAnimaisToIatfGenerico importador;
        importador.IdLoteMesclado = 50;
        importador.Executar();
    }
    void exportar()
    {
        TExportadorIatfGenerico exportador;
        exportador.IdLoteMesclado = 50;
        exportador.Executar();
    }
    // What the window builds for a candidate (or a new animal of a lot).
    TRecordAnimalIatf animal(qint32 id, qint32 lote, const QString &numero, const QString &tipo)
    {
        // Starts from the empty record and fills what the window would: merged lot 50, bull 9 with
        // batch "P9", breed 1, calving category 2, inseminator and technician 1, and body
        // condition 2.5. Id 0 with an empty round is how the tests ask for a new animal.
        TRecordAnimalIatf r = AnimalIatfVazio;
        r.id_animal = id;
        r.id_lote = lote;
        r.id_lote_mesclado = 50;
        r.numero_animal = numero;
        r.tipo_iatf = tipo;
        r.id_touro = 9;
        r.partida_touro = QStringLiteral("P9");
        r.id_raca = 1;
        r.id_categoria_partos = 2;
        r.id_inseminador = 1;
        r.id_tecnico = 1;
        r.ecc = 2.5;
        return r;
    }
    // Animal 1 (IATF1 of lot 700), 11 (IATF2 of lot 701) and a new animal of lot 701.
    void gravarTres()
    {
        // The order sets the sequence numbers: candidate 1 gets sequence 1, candidate 11 gets 2
        // and the new animal of lot 701 gets 3.
        TAnimalIatfGenerico a;
        a.Inserir(animal(1, 700, QStringLiteral("A1"), QStringLiteral("IATF1")));
        a.Inserir(animal(11, 701, QStringLiteral("B11"), QStringLiteral("IATF2")));
        a.Inserir(animal(0, 701, QStringLiteral("NOVO"), QString()));
    }
    QStringList linhas(const QString &sql) { return db->rows(sql); }
    // Gives one "lot:name:operation" string per queue row, sorted by lot and then operation id, so
    // two rows of the same lot and round would show up as duplicates.
    QStringList fila() { return linhas(QStringLiteral("SELECT id_lote, nome_operacao, id_operacao FROM tb_uploads_iatf ORDER BY id_lote, id_operacao")); }
    // Every row of the member rounds and the queue, to see that a failure left them as they were.
    QString membros()
    {
        // Dumps every row of tb_iatf1 to tb_iatf5 and the queue into one string. Two dumps compare
        // equal only if no member round or queue row changed.
        QStringList r;
        for (int n = 1; n <= 5; ++n)
            r << linhas(QStringLiteral("SELECT * FROM tb_iatf%1 ORDER BY id_animal").arg(n));
        r << fila();
        return r.join(QLatin1Char('|'));
    }
    // The merged lot's operations window, as the IATF control centre opens it.
    std::unique_ptr<TfrmOperacoesLotesMescladosIatf> abrirOperacoes(int idMesclado)
    {
        // Loads the merged lot's row from its list view and hands its fields to the window before
        // any of its buttons is used.
        SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_mesclados_iatf WHERE id_lote = %1").arg(idMesclado));
        lista.Open();
        auto frm = std::make_unique<TfrmOperacoesLotesMescladosIatf>();
        frm->IdLote = idMesclado;
        frm->CarregarLote(lista.Fields());
        return frm;
    }
    // Reads the IATF animal counter. A fresh database reads 0 here, which is what tests expecting
    // no consumed number compare against.
    int contador() { return db->scalar(QStringLiteral("SELECT id_animal_iatf FROM tb_sequencia_animais")).toInt(); }

private Q_SLOTS:
    // On top of the reference data, each test gets bull 9 with batch P9 and the lots and
    // candidates described above. It also gets a full generic protocol for lot 700 and a merged
    // protocol for lot 50 that carries only a date, 2025-05-12.
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        DemoData::Referencias(db->db());
        db->exec(QStringLiteral(
            "INSERT INTO tb_touros(id, nome_touro, id_raca, ativo) VALUES(9, 'TOURO NOVE', 1, 1);"
            "INSERT INTO tb_partidas_touro(id, id_touro, partida) VALUES(9, 9, 'P9');"
            "INSERT INTO tb_lotes_mesclados_iatf(id, id_fazenda, id_estacao_monta, nome_lote, qtd_lotes, tipo_operacao) "
            "VALUES(50, 10, 1, 'MESCLADO', 2, 2), (51, 10, 1, 'OUTRO', 1, 2);"
            "INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, origem_pre_lote, id_lote_mesclado) "
            "VALUES(700, 'LOTE A', 10, 1, 1, 50), (701, 'LOTE B', 10, 1, 0, 50), (702, 'LOTE C', 10, 1, 1, 51);"
            "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, numero_chip, id_raca, id_categoria_partos, ecc, "
            "peso_animal_kg, obs_iatf, suplemento_p4, manejo) VALUES(1, 700, 'A1', 'CA1', 1, 2, 2.5, 410, 'obs a1', 1, 7),"
            "(2, 700, 'A2', NULL, 1, 2, NULL, NULL, NULL, NULL, NULL), (10, 701, 'B10', NULL, 1, 2, 3, NULL, NULL, NULL, NULL),"
            "(30, 702, 'C30', NULL, 1, 2, NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO tb_dg1(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, dg_prenhez, obs) VALUES"
            "(2, 700, 'A2', 1, 2, 'VA', NULL), (11, 701, 'B11', 2, 3, 'PN', 'prenhe'), (12, 701, 'B12', 2, 3, 'VC', NULL);"
            "INSERT INTO tb_dg2(id_animal, id_lote, numero_animal, numero_sisbov, id_raca, id_categoria_partos, dg_prenhez) "
            "VALUES(12, 701, 'B12', 'BR12', 2, 3, 'VI');"
            "INSERT INTO tb_dg4(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, dg_prenhez) "
            "VALUES(13, 701, '', 2, 1, 'VA');"
            "INSERT INTO tb_protocolos_iatf_generico(id_lote, data_inseminacao, hora_inseminacao, data_inicio_protocolo, "
            "id_implante, uso_implante, id_estrogeno, dose_estrogeno, id_produto_luteolise1, dose_luteolise1, "
            "estimulo_folicular_final) VALUES(700, '2025-05-10', '08:30:00', '2025-05-01', 1, 2, 2, 2.0, 3, 0, 'ECG');"
            "INSERT INTO tb_protocolos_iatf_mesclado(id_lote, data_inseminacao) VALUES(50, '2025-05-12');"));
    }
    void cleanup()
    {
        // Clears the reader singleton's target before the database is dropped.
        TLeitorBastao::GetInstance()->ClearTarget();
        db.reset();
    }

    void importaOsCandidatosDosMembros();
    void falhaNaImportacaoNaoDeixaNada_data();
    void falhaNaImportacaoNaoDeixaNada();
    void gravaNumeradoComProtocoloEFila();
    void insercaoRecusada_data();
    void insercaoRecusada();
    void falhaNaGravacaoNaoDeixaNada_data();
    void falhaNaGravacaoNaoDeixaNada();
    void alteracaoNaoMoveALinha();
    void exportaParaAsRodadasDosMembros();
    void falhaNaExportacaoDeixaOsMembros_data();
    void falhaNaExportacaoDeixaOsMembros();
    void daImportacaoATresAnimaisEAExportacao();
    void janelaDeTrabalho();
    void buscaTomaOTextoComoEle();
    void gradeDosCandidatos();
    void passeioNoBancoDeDemonstracao();
};

void TestIatfGenerico::importaOsCandidatosDosMembros()
{
    importar();
    const QString sql = QStringLiteral("SELECT id_animal, id_lote, numero_animal, numero_sisbov, id_raca, tipo_iatf, "
                                       "dg_anterior, ecc, peso_animal_kg, obs FROM tb_animais_iatf_generico ORDER BY id_animal");
    // IATF1 only from the lot made from a pre-lot, and there before its diagnosis;
    // the later diagnosis wins; nothing of the other merged lot.
    const QStringList esperado{"1:700:A1:null:1:IATF1:null:2.5:410:obs a1", "2:700:A2:null:1:IATF1:null:0:0:null",
                               "11:701:B11:null:2:IATF2:PN:null:null:prenhe", "12:701:B12:BR12:2:IATF3:VI:null:null:null",
                               "13:701:null:null:2:IATF5:VA:null:null:null"};
    // Each round is the one after the diagnosis the animal was last seen in: DG1 gives IATF2, DG2
    // gives IATF3 and DG4 gives IATF5. Animal 12 takes DG2's 'VI' and sisbov number, and animal
    // 13's empty number is stored as null. Animal 2's missing body condition and weight read 0,
    // while 11's body condition stays null.
    QCOMPARE(linhas(sql), esperado);

    // A repeated import adds the new diagnosis and keeps what was recorded.
    db->exec(QStringLiteral("UPDATE tb_animais_iatf_generico SET id_raca = 1 WHERE id_animal = 11;"
                            "UPDATE tb_dg1 SET dg_prenhez = 'VA' WHERE id_animal = 11;"
                            "INSERT INTO tb_dg3(id_animal, id_lote, numero_animal, dg_prenhez) VALUES(14, 701, 'B14', 'VC');"));
    // On the second import the recorded breed 1 of animal 11 stays, and so does its 'PN', though
    // DG1 now says 'VA'. The new DG3 animal 14 is added as IATF4.
    importar();
    QStringList depois = esperado;
    depois[2] = QStringLiteral("11:701:B11:null:1:IATF2:PN:null:null:prenhe");
    depois << QStringLiteral("14:701:B14:null:null:IATF4:VC:null:null:null");
    QCOMPARE(linhas(sql), depois);
}

void TestIatfGenerico::falhaNaImportacaoNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    // Both triggers fire on the generic candidates table. The first fires on the very first
    // candidate. The second fires on an IATF3 candidate, which here comes from DG2 of lot 701.
    QTest::newRow("first stage of the first member") << "BEFORE INSERT ON tb_animais_iatf_generico WHEN NEW.id_animal = 1";
    QTest::newRow("a diagnosis of the last member") << "BEFORE INSERT ON tb_animais_iatf_generico WHEN NEW.tipo_iatf = 'IATF3'";
}

void TestIatfGenerico::falhaNaImportacaoNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    falhar(gatilho);
    // The failure must surface as an Exception and leave no candidate behind. Once the trigger is
    // dropped, the same import brings all five candidates.
    QVERIFY_THROWS_EXCEPTION(Exception, importar());
    QCOMPARE(db->count(QStringLiteral("tb_animais_iatf_generico")), 0);
    semFalha();
    importar();
    QCOMPARE(db->count(QStringLiteral("tb_animais_iatf_generico")), 5);
}

void TestIatfGenerico::gravaNumeradoComProtocoloEFila()
{
    importar();
    // A counter row lost: the new animal still gets -1 and the row is made again.
    db->exec(QStringLiteral("DELETE FROM tb_sequencia_animais"));
    gravarTres();
    QCOMPARE(contador(), -1);
    // Animal 1 takes lot 700's own protocol: date, time, implant, oestrogen dose and luteolysis
    // product. Animal 11 and the new animal take only the merged protocol's date. The new animal
    // gets id -1 and sequence 3.
    QCOMPARE(linhas(QStringLiteral("SELECT id_animal, id_lote, tipo_iatf, sequencia, data_inseminacao, hora_inseminacao, "
                                   "id_implante, dose_estrogeno, produto_luteolise1, dose_luteolise1, es_descarte, ecc, "
                                   "temperatura_retal, escore_cio FROM tb_iatf_generico ORDER BY sequencia")),
             QStringList({"1:700:IATF1:1:2025-05-10:08:30:00:1:2:3:null:0:2.5:0:null",
                          // Lot 701 has no protocol of its own: the merged lot's; a new animal
                          // takes the round of the lot's candidates.
                          "11:701:IATF2:2:2025-05-12:null:null:null:null:null:0:2.5:0:null",
                          "-1:701:IATF2:3:2025-05-12:null:null:null:null:null:0:2.5:0:null"}));
    // Two animals in IATF2 of lot 701 give one queue row, next to lot 700's IATF1 row.
    QCOMPARE(fila(), QStringList({"700:IATF1:1", "701:IATF2:3"}));
    // The next new animal, and the round of a lot without candidates.
    db->exec(QStringLiteral("UPDATE tb_lotes_iatf SET id_lote_mesclado = 50 WHERE id = 702"));
    // Lot 702 is moved into merged lot 50 first. It has no candidates, so its new animal goes to
    // IATF1, with id -2 and sequence 4.
    TAnimalIatfGenerico().Inserir(animal(0, 702, QStringLiteral("C1"), QString()));
    QCOMPARE(linhas(QStringLiteral("SELECT id_animal, tipo_iatf, sequencia FROM tb_iatf_generico WHERE id_lote = 702")),
             QStringList{"-2:IATF1:4"});
    QCOMPARE(contador(), -2);
}

void TestIatfGenerico::insercaoRecusada_data()
{
    QTest::addColumn<qint32>("id");
    QTest::addColumn<qint32>("lote");
    QTest::addColumn<qint32>("mesclado");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<double>("ecc");
    QTest::addColumn<QString>("mensagem");
    // Messages are compared whole. An animal already recorded is refused before the body-condition
    // rule, since 2.3 alone gives the rule's message in the fourth row. For lot 702 of merged lot
    // 51, the broken rule is reported instead of the missing protocol. Round names must match
    // exactly, so lower case is unknown.
    QTest::newRow("already recorded") << 1 << 700 << 50 << "IATF1" << 2.5 << "Este animal já está lançado na IATF.";
    // Named before her rules are read.
    QTest::newRow("already recorded, a rule broken too")
        << 1 << 700 << 50 << "IATF1" << 2.3 << "Este animal já está lançado na IATF.";
    QTest::newRow("no protocol") << 0 << 702 << 51 << "" << 2.5 << "O protocolo do lote não foi localizado.";
    QTest::newRow("no protocol, a rule broken too") << 0 << 702 << 51 << "" << 2.3 << "* O Ecc do animal é inválido.\r";
    QTest::newRow("unknown round") << 0 << 701 << 50 << "IATF9" << 2.5 << "Rodada de IATF desconhecida: \"IATF9\".";
    QTest::newRow("round in lower case") << 0 << 701 << 50 << "iatf2" << 2.5 << "Rodada de IATF desconhecida: \"iatf2\".";
}

void TestIatfGenerico::insercaoRecusada()
{
    QFETCH(qint32, id);
    QFETCH(qint32, lote);
    QFETCH(qint32, mesclado);
    QFETCH(QString, tipo);
    QFETCH(double, ecc);
    QFETCH(QString, mensagem);
    // Animal 1 is recorded first so the "already recorded" rows have something to collide with;
    // the snapshot then includes it.
    TAnimalIatfGenerico().Inserir(animal(1, 700, QStringLiteral("A1"), QStringLiteral("IATF1")));
    const QString antes = membros() + linhas(QStringLiteral("SELECT * FROM tb_iatf_generico")).join(u'|');
    TRecordAnimalIatf r = animal(id, lote, QStringLiteral("X"), tipo);
    r.id_lote_mesclado = mesclado;
    r.ecc = ecc;
    try {
        TAnimalIatfGenerico().Inserir(r);
        QFAIL("saved");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), mensagem);
    }
    // A refusal writes nothing to the member rounds, the queue or the generic table, and it
    // consumes no animal number.
    QCOMPARE(membros() + linhas(QStringLiteral("SELECT * FROM tb_iatf_generico")).join(u'|'), antes);
    QCOMPARE(contador(), 0);
}

void TestIatfGenerico::falhaNaGravacaoNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    QTest::addColumn<bool>("comMemoria");
    // The three failure points are the queue insert, the generic record insert and the update of
    // the window memory; only the last one uses InserirComMemoria.
    QTest::newRow("the queue row") << "BEFORE INSERT ON tb_uploads_iatf" << false;
    QTest::newRow("the record") << "BEFORE INSERT ON tb_iatf_generico" << false;
    QTest::newRow("the entry memory") << "BEFORE UPDATE ON tb_memo_iatf_generico" << true;
}

void TestIatfGenerico::falhaNaGravacaoNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    QFETCH(bool, comMemoria);
    importar();
    falhar(gatilho);
    // The memory record is built from merged lot 50 and a new animal of lot 701 before any save.
    // Each try inserts a fresh animal with id 0, so the retry is a new insert rather than a
    // change.
    TRecordMemoAnimalIatf memoria = MemoriaDoAnimal(50, animal(0, 701, QStringLiteral("N"), QString()));
    auto gravar = [&] {
        TAnimalIatfGenerico a;
        if (comMemoria)
            a.InserirComMemoria(animal(0, 701, QStringLiteral("N"), QString()), memoria);
        else
            a.Inserir(animal(0, 701, QStringLiteral("N"), QString()));
    };
    // After each failure nothing of the save remains: no record, queue row, memory row or consumed
    // number. The retry gives the new animal id -1 in IATF2 and queues "701:IATF2:3".
    QVERIFY_THROWS_EXCEPTION(Exception, gravar());
    QCOMPARE(db->count(QStringLiteral("tb_iatf_generico")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_iatf")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_memo_iatf_generico")), 0);
    QCOMPARE(contador(), 0);
    semFalha();
    gravar();
    QCOMPARE(linhas(QStringLiteral("SELECT id_animal, tipo_iatf FROM tb_iatf_generico")), QStringList{"-1:IATF2"});
    QCOMPARE(fila(), QStringList{"701:IATF2:3"});
}

// The change keeps the lot, the round and what it does not carry; the queue names the
// stored lot and round.
void TestIatfGenerico::alteracaoNaoMoveALinha()
{
    importar();
    gravarTres();
    db->exec(QStringLiteral("DELETE FROM tb_uploads_iatf;"
                            "UPDATE tb_iatf_generico SET suplemento_p4 = 1, alt_raca = 1 WHERE id_animal = 11;"));
    // The queue is emptied, and two columns the record does not change are set directly. The test
    // can then see that Alterar keeps them and writes exactly one new queue row.
    TAnimalIatfGenerico a;
    TRecordAnimalIatf r = a.Carregar(11);
    QCOMPARE(r.tipo_iatf, QStringLiteral("IATF2"));
    r.id_lote = 700;
    r.tipo_iatf = QStringLiteral("IATF5");
    r.ecc = 3.75;
    // The record asks for lot 700 and round IATF5, but the row keeps lot 701, IATF2 and sequence
    // 2. It takes the new body condition 3.75 and keeps suplemento_p4 and alt_raca.
    a.Alterar(r);
    QCOMPARE(linhas(QStringLiteral("SELECT id_lote, tipo_iatf, ecc, suplemento_p4, alt_raca, sequencia FROM "
                                   "tb_iatf_generico WHERE id_animal = 11")),
             QStringList{"701:IATF2:3.75:1:1:2"});
    QCOMPARE(fila(), QStringList{"701:IATF2:3"});
    // A row naming an unknown round is refused whole.
    db->exec(QStringLiteral("UPDATE tb_iatf_generico SET tipo_iatf = 'X' WHERE id_animal = 11"));
    r.ecc = 2;
    QVERIFY_THROWS_EXCEPTION(Exception, a.Alterar(r));
    // A body condition still at 3.75 shows that no part of the refused change was written.
    QCOMPARE(db->scalar(QStringLiteral("SELECT ecc FROM tb_iatf_generico WHERE id_animal = 11")).toDouble(), 3.75);
}

void TestIatfGenerico::exportaParaAsRodadasDosMembros()
{
    importar();
    gravarTres();
    // Animal 12 refused in the generic IATF: a row of the discard window.
    TAnimalDescarteRefugoIatf descarte;
    // The discard is saved through the discard window with the generic round. Type 2 shows up
    // again in the exported IATF3 row.
    descarte.TipoIatf = tiIatfGenerico;
    descarte.Registro = DescarteRefugoIatfVazio;
    descarte.Registro.id_animal = 12;
    descarte.Registro.id_lote = 701;
    descarte.Registro.numero_animal = QStringLiteral("B12");
    descarte.Registro.id_raca = 2;
    descarte.Registro.id_categoria_partos = 3;
    descarte.Registro.tipo_descarte = 2;
    descarte.Gravar();
    // A refused candidate keeps its id and is queued under its own round.
    QCOMPARE(fila(), QStringList({"700:IATF1:1", "701:IATF2:3", "701:IATF3:5"}));
    // The queue is emptied so the export's own queue rows can be counted.
    db->exec(QStringLiteral("DELETE FROM tb_uploads_iatf"));

    exportar();
    // Animal 1 was in its IATF1 already: overwritten, keeping its lot and handling.
    const QString sql = QStringLiteral(
        "SELECT id_animal, id_lote, numero_animal, data_inseminacao, hora_inseminacao, manejo, id_touro, "
        "partida_touro, ecc, suplemento_p4, es_descarte, tipo_descarte, id_programa_fomento, dose_estrogeno, "
        "produto_luteolise1, dose_luteolise1, obs_iatf FROM %1 ORDER BY id_animal");
    // LIMIT 1 on the id order picks animal 1. Its handling 7 from IATF1 survives, while bull,
    // batch and protocol fields come from the generic record. tb_iatf1 still has four rows,
    // because candidate 2 was never recorded in the generic IATF and so is not exported.
    QCOMPARE(linhas(sql.arg(QStringLiteral("tb_iatf1")) + QStringLiteral(" LIMIT 1")),
             QStringList{"1:700:A1:2025-05-10:08:30:00:7:9:P9:2.5:0:0:null:null:2:3:null:null"});
    QCOMPARE(db->count(QStringLiteral("tb_iatf1")), 4);
    // Both lot 701 animals land in IATF2 with the merged protocol's date. The discarded animal 12
    // lands in IATF3 with es_descarte 1, type 2 and the note 'Descarte/Refugo'.
    QCOMPARE(linhas(sql.arg(QStringLiteral("tb_iatf2"))),
             QStringList({"-1:701:NOVO:2025-05-12:null:null:9:P9:2.5:0:0:null:null:null:null:null:null",
                          "11:701:B11:2025-05-12:null:null:9:P9:2.5:0:0:null:null:null:null:null:null"}));
    QCOMPARE(linhas(QStringLiteral("SELECT id_animal, id_lote, es_descarte, tipo_descarte, obs_iatf FROM tb_iatf3")),
             QStringList{"12:701:1:2:Descarte/Refugo"});
    QCOMPARE(db->count(QStringLiteral("tb_iatf4")) + db->count(QStringLiteral("tb_iatf5")), 0);
    // The export queues each member round it wrote once: IATF1 of lot 700, and IATF2 and IATF3 of
    // lot 701.
    QCOMPARE(fila(), QStringList({"700:IATF1:1", "701:IATF2:3", "701:IATF3:5"}));
    // Again: the same rows, brought up to date, and no second queue row.
    db->exec(QStringLiteral("UPDATE tb_iatf_generico SET ecc = 3 WHERE id_animal = 11"));
    exportar();
    QCOMPARE(db->count(QStringLiteral("tb_iatf2")), 2);
    QCOMPARE(db->scalar(QStringLiteral("SELECT ecc FROM tb_iatf2 WHERE id_animal = 11")).toDouble(), 3.0);
    QCOMPARE(fila().size(), 3);
}

void TestIatfGenerico::falhaNaExportacaoDeixaOsMembros_data()
{
    QTest::addColumn<QString>("gatilho");
    QTest::addColumn<QString>("mensagem");
    // The failures hit an update of an existing IATF1 row, the insert of the new animal into
    // IATF2, and the queue insert. The last case uses no trigger but a stored round 'IATF 2',
    // which the exporter refuses by naming the animal and its lot.
    QTest::newRow("update of a round row") << "BEFORE UPDATE ON tb_iatf1" << "falha de teste";
    QTest::newRow("insert into a later round") << "BEFORE INSERT ON tb_iatf2 WHEN NEW.id_animal = -1" << "falha de teste";
    QTest::newRow("the queue row") << "BEFORE INSERT ON tb_uploads_iatf" << "falha de teste";
    QTest::newRow("a row of an unknown round") << ""
                                               << "O animal 11 do lote 701 tem a rodada de IATF desconhecida: \"IATF 2\".";
}

void TestIatfGenerico::falhaNaExportacaoDeixaOsMembros()
{
    QFETCH(QString, gatilho);
    QFETCH(QString, mensagem);
    importar();
    gravarTres();
    db->exec(QStringLiteral("DELETE FROM tb_uploads_iatf"));
    // An empty trigger clause selects the unknown-round case instead of creating a trigger.
    if (gatilho.isEmpty())
        db->exec(QStringLiteral("UPDATE tb_iatf_generico SET tipo_iatf = 'IATF 2' WHERE id_animal = 11"));
    else
        falhar(gatilho);
    // The snapshot is taken after the queue is emptied and the failure is set up, so the export
    // must leave every member round and the queue exactly as they were.
    const QString antes = membros();
    try {
        exportar();
        QFAIL("exported");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(mensagem), qPrintable(e.Message()));
    }
    QCOMPARE(membros(), antes);
}

// From the merged lot's operations window: the import, three animals typed in the
// animal window, and the export when the work window closes.
void TestIatfGenerico::daImportacaoATresAnimaisEAExportacao()
{
    // A stored window memory for lot 50 holds bull 9, batch "P9", inseminator and technician. The
    // exported IATF1 row carries bull 9 and P9, though the script sets only the search text and
    // body condition.
    db->exec(QStringLiteral("INSERT INTO tb_memo_iatf_generico(id_lote, id_touro, partida_touro, id_inseminador, "
                            "id_tecnico, descongelador_semen, tipo_busca_dg) VALUES(50, 9, 'P9', 1, 1, 1, 0)"));
    TdmCombos combos;
    auto operacoes = abrirOperacoes(50);

    DialogScript dialogs;
    // Three Yes answers go to the confirmation of the generic IATF, the inclusion of pregnant
    // animal 11 in IATF2, and the inclusion of the unknown ZZ9 as a new animal. The other dialogs
    // are messages.
    dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes).answer(Dialogs::Yes);
    ModalScript modal;
    QStringList vistos;
    // The control window shows 000 before the animal window opens and 003 after it closes.
    // Returning mrCancel closes the control window, which is when the update notice appears.
    modal.on<TfrmControleIatfGenerico>([&](TfrmControleIatfGenerico *controle) {
        vistos << controle->windowTitle() << controle->lbQtdAnimais->text();
        controle->btnNovoAnimal->click();
        vistos << controle->lbQtdAnimais->text();
        return int(mrCancel);
    });
    modal.on<TfrmAnimaisIatfGenericoCadastro>([&](TfrmAnimaisIatfGenericoCadastro *f) {
        vistos << f->windowTitle();
        // Each search clears the box, types the text and imports the animal. The lot/round/number
        // the window then shows is recorded, and the body condition is set last.
        auto gravar = [&](const QString &busca, const QString &ecc) {
            f->edBuscaAnimal->clear();
            QTest::keyClicks(f->edBuscaAnimal, busca);
            f->btnImportarAnimal->click();
            vistos << QString::number(f->cbListaLotes->KeyValueInt()) + QLatin1Char('/') + f->edOperacao->text() + QLatin1Char('/')
                          + f->edNumeroAnimal->text();
            f->edEcc->SetValue(ecc.toDouble());
        };
        gravar(QStringLiteral("A1"), QStringLiteral("2.5"));
        f->btnGravar->click();
        gravar(QStringLiteral("B11"), QStringLiteral("3"));
        f->btnGravar->click();
        // Not found: a new animal of the member lot chosen here.
        gravar(QStringLiteral("ZZ9"), QStringLiteral("2.75"));
        // For the unknown ZZ9 the lot is 0 and the round empty, and the lot choice is enabled. Lot
        // 701, breed 1 and category 2 are then picked by hand before saving.
        vistos << QString::number(f->gbLoteDestino->isEnabled());
        f->cbListaLotes->SetKeyValue(qint64(701));
        f->cbRacas->SetKeyValue(qint64(1));
        f->cbCategoriasParto->SetKeyValue(qint64(2));
        f->btnGravar->click();
        return int(mrCancel);
    });
    operacoes->btnIatfGenericoClick();

    QCOMPARE(vistos, QStringList({"IATF - Lote Mesclado", "000", "Dados do Animal - IATF - Lote Mesclado", "700/IATF1/A1",
                                  "701/IATF2/B11", "0//ZZ9", "1", "003"}));
    QCOMPARE(dialogs.texts(),
             QStringList({"Confirma a IATF Genérica para os lotes mesclados?", "Registro gravado com sucesso.",
                          "O Animal possui prenhez no DG anterior.\r\rConfirma a inclusão do animal na IATF2?",
                          "Registro gravado com sucesso.",
                          "O Animal: [ ZZ9 ] não foi localizado.\r\rDeseja incluir como novo animal no lote?",
                          "Registro gravado com sucesso.", "É necessário atualizar as IATFs para os lotes."}));
    QVERIFY(modal.unexpected.isEmpty());
    // The member lots as read from the tables: each animal in its lot's round, each round queued once.
    QCOMPARE(linhas(QStringLiteral("SELECT id_animal, id_lote, numero_animal, ecc, id_touro, partida_touro, es_descarte, "
                                   "data_inseminacao FROM tb_iatf1 WHERE id_animal = 1")),
             QStringList{"1:700:A1:2.5:9:P9:0:2025-05-10"});
    // The new animal carries the chosen breed and category and the note the window writes for
    // animals not found. Animal 11 keeps breed 2 and category 3 from its candidate row.
    QCOMPARE(linhas(QStringLiteral("SELECT id_animal, id_lote, numero_animal, ecc, id_raca, id_categoria_partos, "
                                   "es_descarte, obs_iatf FROM tb_iatf2 ORDER BY id_animal")),
             QStringList({"-1:701:ZZ9:2.75:1:2:0:[Novo Animal] - Animal não localizado", "11:701:B11:3:2:3:0:null"}));
    // Two animals in IATF2 of lot 701 still give a single queue row.
    QCOMPARE(fila(), QStringList({"700:IATF1:1", "701:IATF2:3"}));
    // After the session the memory row still holds lot 50, bull 9, batch P9 and search type 0.
    QCOMPARE(linhas(QStringLiteral("SELECT id_lote, id_touro, partida_touro, tipo_busca_dg FROM tb_memo_iatf_generico")),
             QStringList{"50:9:P9:0"});
}

// Deleting an exported record takes its copy out of the member round; a change keeps
// what the window does not show; a failed export on closing is shown and changes nothing.
void TestIatfGenerico::janelaDeTrabalho()
{
    importar();
    gravarTres();
    exportar();
    // The exported state is the starting point. The queue is emptied, and animal 1 gets three
    // columns the window does not show, one of them a 70-character note.
    db->exec(QStringLiteral("DELETE FROM tb_uploads_iatf;"
                            "UPDATE tb_iatf_generico SET suplemento_gordura = 1, id_programa_fomento = 4, obs_iatf = '%1' "
                            "WHERE id_animal = 1;")
                 .arg(QString(70, u'x')));
    TdmCombos combos;
    SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_mesclados_iatf WHERE id_lote = 50"));
    lista.Open();
    TfrmControleIatfGenerico frm;
    frm.IdLoteMesclado = 50;
    frm.CarregarLote(lista.Fields());
    frm.show();
    QCOMPARE(frm.lbQtdAnimais->text(), QStringLiteral("003"));
    // The grid's second column is the member lot.
    QCOMPARE(frm.GridAnimais->Column(1).Title, QStringLiteral("ID Lote"));

    // The button exports on confirmation, with no message after it.
    DialogScript dialogs;
    // The body condition is changed directly in the generic table, so the IATF2 value after the
    // click shows that the export ran.
    db->exec(QStringLiteral("UPDATE tb_iatf_generico SET ecc = 3.5 WHERE id_animal = 11"));
    dialogs.answer(Dialogs::Yes);
    frm.btnAtualizarLotes->click();
    QCOMPARE(dialogs.texts(), QStringList{"Confirma a atualização das IATFs para os lotes?"});
    QCOMPARE(db->scalar(QStringLiteral("SELECT ecc FROM tb_iatf2 WHERE id_animal = 11")).toDouble(), 3.5);
    db->exec(QStringLiteral("DELETE FROM tb_uploads_iatf"));
    ModalScript modal;
    // A change of animal 1: its lot cannot be changed, the hidden columns stay.
    QString destino;
    modal.on<TfrmAnimaisIatfGenericoCadastro>([&](TfrmAnimaisIatfGenericoCadastro *f) {
        // Records the lot, the round, whether the lot group is enabled and whether the number is
        // read-only; "700/IATF1/0/1" means that neither can be edited.
        destino = f->cbListaLotes->KeyValue() + QLatin1Char('/') + f->edOperacao->text() + QLatin1Char('/')
                  + QString::number(f->gbLoteDestino->isEnabled()) + QLatin1Char('/')
                  + QString::number(f->edNumeroAnimal->isReadOnly());
        f->edEcc->SetValue(4);
        f->btnGravar->click();
        return f->ModalResult();
    });
    // Locate moves the list to animal 1, and the double click opens the animal window to change
    // it.
    frm.tbListaAnimais->Locate(QStringLiteral("id_animal"), 1);
    frm.GridAnimaisDblClick();
    QCOMPARE(destino, QStringLiteral("700/IATF1/0/1"));
    // The stored note is longer than the box takes: kept whole.
    QCOMPARE(linhas(QStringLiteral("SELECT ecc, suplemento_gordura, id_programa_fomento, tipo_iatf, length(obs_iatf) "
                                   "FROM tb_iatf_generico WHERE id_animal = 1")),
             QStringList{"4:1:4:IATF1:70"});
    // The change queues only IATF1 of lot 700.
    QCOMPARE(fila(), QStringList{"700:IATF1:1"});

    // Delete animal 11: the generic record alone goes; IATF2 of lot 701 keeps what the
    // export wrote there, and nothing is queued.
    dialogs.answer(Dialogs::Yes);
    // The located row is ticked before the delete button is clicked; the Yes answers the delete
    // confirmation.
    frm.tbListaAnimais->Locate(QStringLiteral("id_animal"), 11);
    frm.GridAnimais->SetTicked(true);
    frm.btnExcluirAnimal->click();
    QCOMPARE(db->count(QStringLiteral("tb_iatf_generico"), QStringLiteral("id_animal = 11")), 0);
    QCOMPARE(linhas(QStringLiteral("SELECT id_animal FROM tb_iatf2 ORDER BY id_animal")), QStringList({"-1", "11"}));
    QCOMPARE(fila(), QStringList{"700:IATF1:1"});
    // The count label drops to 002 after the delete.
    QCOMPARE(frm.lbQtdAnimais->text(), QStringLiteral("002"));
    // Animal 1's IATF1 row of lot 700 stays too.
    dialogs.answer(Dialogs::Yes);
    frm.tbListaAnimais->Locate(QStringLiteral("id_animal"), 1);
    frm.GridAnimais->SetTicked(true);
    frm.btnExcluirAnimal->click();
    QCOMPARE(db->count(QStringLiteral("tb_iatf_generico"), QStringLiteral("id_animal = 1")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"), QStringLiteral("id_animal = 1 AND id_lote = 700")), 1);
    // A delete that fails leaves the record.
    falhar(QStringLiteral("BEFORE DELETE ON tb_iatf_generico"));
    dialogs.answer(Dialogs::Yes);
    frm.tbListaAnimais->Locate(QStringLiteral("id_animal"), -1);
    frm.GridAnimais->SetTicked(true);
    frm.btnExcluirAnimal->click();
    QVERIFY(dialogs.last().text.contains(QStringLiteral("falha de teste")));
    QCOMPARE(db->count(QStringLiteral("tb_iatf_generico"), QStringLiteral("id_animal = -1")), 1);
    semFalha();

    // Closing exports; a failure is shown, the member lots stay as they were, the window closes.
    falhar(QStringLiteral("BEFORE UPDATE ON tb_iatf2"));
    const QString antes = membros();
    dialogs.clear();
    // Setting the modal result closes the window. Exactly two dialogs follow: the update notice,
    // then the error, whose text starts with a fixed prefix and the trigger's refusal.
    frm.SetModalResult(mrCancel);
    QCOMPARE(dialogs.texts().size(), 2);
    QCOMPARE(dialogs.texts().first(), QStringLiteral("É necessário atualizar as IATFs para os lotes."));
    QVERIFY2(dialogs.last().text.startsWith(QStringLiteral("Erro na atualização dos dados\r\r")
                                            + recusaDoGatilho(QStringLiteral("falha de teste"))),
             qPrintable(dialogs.last().text));
    QCOMPARE(membros(), antes);
    QVERIFY(!frm.isVisible());
}

// %, _ and quotes are searched as themselves, over every member of the merged lot only.
void TestIatfGenerico::buscaTomaOTextoComoEle()
{
    importar();
    // Animal 12's number becomes B_1'2 (the quote doubled in SQL), which gives the search an
    // underscore and a quote that could be taken as patterns.
    db->exec(QStringLiteral("UPDATE tb_animais_iatf_generico SET numero_animal = 'B_1''2' WHERE id_animal = 12"));
    TdmCombos combos;
    TfrmControleIatfGenerico controle;
    controle.IdLoteMesclado = 50;
    // The control window is loaded with empty fields; only the merged lot id is set.
    controle.CarregarLote(TFields());
    ModalScript modal;
    QStringList achados;
    modal.on<TfrmAnimaisIatfGenericoCadastro>([&](TfrmAnimaisIatfGenericoCadastro *f) {
        for (const char *literal : {"B", "%", "_", "'", "_1'", "C30"}) {
            const QString texto = QString::fromUtf8(literal);
            // Setting the text runs the search, and the ids found are read from the search dataset
            // row by row.
            f->edBuscaAnimal->setText(texto);
            QStringList ids;
            for (int i = 0; i < f->tbBuscaAnimais->RecordCount(); ++i)
                ids << f->tbBuscaAnimais->FieldAt(i, QStringLiteral("id_animal")).AsString();
            achados << texto + QLatin1Char('=') + ids.join(QLatin1Char(','));
        }
        return int(mrCancel);
    });
    controle.btnNovoAnimal->click();
    // "B" finds 11 and 12 but not 10, which is not a candidate. "%" finds nothing and "_" finds
    // only 12, so both are taken as literal characters. "C30" of merged lot 51 is never found.
    QCOMPARE(achados, QStringList({"B=11,12", "%=", "_=12", "'=12", "_1'=12", "C30="}));
}

// The candidates' grid shows each one's previous diagnosis; the origin is one column.
void TestIatfGenerico::gradeDosCandidatos()
{
    importar();
    // The diagnosis code is set directly, so the grid must show the stored value.
    db->exec(QStringLiteral("UPDATE tb_animais_iatf_generico SET dg_anterior = 'PG' WHERE id_animal = 12"));
    TdmCombos combos;
    TfrmControleIatfGenerico controle;
    controle.IdLoteMesclado = 50;
    controle.CarregarLote(TFields());
    ModalScript modal;
    QString coluna, mostrado;
    int colunaDoNovo = -1;
    modal.on<TfrmAnimaisIatfGenericoCadastro>([&](TfrmAnimaisIatfGenericoCadastro *f) {
        f->edBuscaAnimal->setText(QStringLiteral("B"));
        // The last grid column is checked by title and bound field, and the cell on animal 12's
        // row is read through the grid's model.
        const int ultima = f->GridAnimais->ColumnCount() - 1;
        coluna = f->GridAnimais->Column(ultima).Title + QLatin1Char('=') + f->GridAnimais->Column(ultima).FieldName;
        for (int i = 0; i < f->tbBuscaAnimais->RecordCount(); ++i)
            if (f->tbBuscaAnimais->FieldAt(i, QStringLiteral("id_animal")).AsInteger() == 12)
                mostrado = f->GridAnimais->model()->index(i, ultima).data().toString();
        auto *lay = qobject_cast<QGridLayout *>(f->rgOrigemAnimal->layout());
        int linha = 0, extensao = 0, largura = 0;
        // Reads where option 1 of the origin group sits in its grid layout; column 0 puts it in
        // the same column as the first option.
        lay->getItemPosition(lay->indexOf(f->rgOrigemAnimal->button(1)), &linha, &colunaDoNovo, &extensao, &largura);
        return int(mrCancel);
    });
    controle.btnNovoAnimal->click();
    QCOMPARE(coluna, QStringLiteral("DG=dg_anterior"));
    QCOMPARE(mostrado, QStringLiteral("PG"));
    QCOMPARE(colunaDoNovo, 0);
}

// The demo database: lot 500 put into merged lot 2 with a protocol; its animal 2001
// recorded in the generic IATF, then seen in the lot's own IATF1 window.
void TestIatfGenerico::passeioNoBancoDeDemonstracao()
{
    // Replaces the test database with a filled demo one. Lot 500 is moved into merged lot 2, whose
    // lot count is set to 1, and the merged lot gets a protocol dated 2024-12-02.
    db.reset();
    db = std::make_unique<FreshDatabase>();
    DemoData::Preencher(db->db());
    db->exec(QStringLiteral("UPDATE tb_lotes_iatf SET id_lote_mesclado = 2 WHERE id = 500;"
                            "UPDATE tb_lotes_mesclados_iatf SET qtd_lotes = 1 WHERE id = 2;"
                            "INSERT INTO tb_protocolos_iatf_mesclado(id_lote, data_inseminacao, hora_inseminacao) "
                            "VALUES(2, '2024-12-02', '07:00:00');"));
    TdmCombos combos;
    auto operacoes = abrirOperacoes(2);
    DialogScript dialogs;
    // A single Yes goes to the confirmation of the generic IATF.
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    QStringList vistos;
    modal.on<TfrmControleIatfGenerico>([&](TfrmControleIatfGenerico *controle) {
        controle->btnNovoAnimal->click();
        vistos << QStringLiteral("generic list: ") + controle->lbQtdAnimais->text();
        return int(mrCancel);
    });
    modal.on<TfrmAnimaisIatfGenericoCadastro>([&](TfrmAnimaisIatfGenericoCadastro *f) {
        // Searching "2001" imports the demo animal. Bull 20, batch "NE-2401", inseminator,
        // technician and body condition 3 are chosen before saving.
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("2001"));
        f->btnImportarAnimal->click();
        vistos << QStringLiteral("found: ") + f->edNumeroAnimal->text() + QStringLiteral(" lot ")
                      + f->cbListaLotes->currentText() + QStringLiteral(" ") + f->edOperacao->text();
        f->cbTouros->SetKeyValue(qint64(20));
        f->cbPartidas->SetKeyValue(QStringLiteral("NE-2401"));
        f->cbInseminadores->SetKeyValue(qint64(1));
        f->cbTecnicos->SetKeyValue(qint64(1));
        f->edEcc->SetValue(3);
        f->btnGravar->click();
        return int(mrCancel);
    });
    operacoes->btnIatfGenericoClick();
    QVERIFY(modal.unexpected.isEmpty());

    SqlDataSet lote(QStringLiteral("SELECT * FROM view_lista_lotes_iatf WHERE id_lote = 500"));
    lote.Open();
    // The lot's own IATF1 window is opened afterwards to read the exported row through its list.
    TfrmControleIatf1 iatf1;
    iatf1.IdLote = 500;
    iatf1.CarregarLote(lote.Fields());
    QString linha;
    iatf1.tbListaAnimais->Locate(QStringLiteral("numero_animal"), QStringLiteral("2001"));
    for (const char *c : {"numero_animal", "data_inseminacao", "nome_touro", "partida_touro", "ecc", "es_descarte"})
        linha += QLatin1String(c) + QLatin1Char('=') + iatf1.tbListaAnimais->FieldByName(QLatin1String(c)).AsString()
                 + QLatin1Char(' ');
    vistos << QStringLiteral("IATF1 of lot 500: ") + iatf1.lbQtdAnimais->text() + QStringLiteral(" animals; ") + linha.trimmed();
    vistos << QStringLiteral("queue: ") + fila().join(QStringLiteral(", "));
    // These lines are printed for reading only; the assertions below carry the test.
    for (const QString &v : vistos)
        qInfo().noquote() << v;
    QVERIFY(dialogs.texts().contains(QStringLiteral("Registro gravado com sucesso.")));
    // The exported row is the one with id 9001 in lot 500, with bull 20, the merged protocol's
    // date and no discard.
    QCOMPARE(db->count(QStringLiteral("tb_iatf1"),
                       QStringLiteral("id_animal = 9001 AND id_lote = 500 AND id_touro = 20 AND data_inseminacao = "
                                      "'2024-12-02' AND es_descarte = 0")),
             1);
}

QTEST_MAIN(TestIatfGenerico)
#include "tst_IatfGenerico.moc"
