/*
 * Qt Test suite for the generic TETF of merged lots, with its fixture described above. It covers
 * four steps: importing candidates from the member lots' rounds and diagnoses into
 * tb_animais_tetf_generico; recording recipients into tb_tetf_generico together with their
 * protocol data, memory row and upload-queue row; exporting those records back into the member
 * rounds tb_tetf1 to tb_tetf4; and the operations, work and animal windows that drive these steps.
 * init builds a fresh database and fixes the clock for every test, and cleanup undoes both. falhar
 * installs an aborting trigger so tests can check that a failed step changes nothing. DialogScript
 * and ModalScript answer message boxes and modal windows so the window flows run unattended.
 */
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "merged/TipoGenerico.h"
#include "platform/Clock.h"
#include "platform/CurrencyEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "support/Teclado.h"
#include "tetf/lots/OperacoesLotesMescladosTetf.h"
#include "tetf/merged/AnimaisTetfGenericoCadastro.h"
#include "tetf/merged/AnimalTetfGenerico.h"
#include "tetf/merged/ControleTetfGenerico.h"
#include "tetf/merged/ExportadorTetfGenerico.h"
#include "tetf/merged/ImportadorAnimaisToTetfGenerico.h"
#include "tetf/Tetf.h"
#include "tetf/merged/TetfGenerico.h"
#include "tetf/rounds/ControleTetfRodada.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>
#include <memory>

// Merged lot 60 joins lot 800 "LOTE A" (made from a pre-lot: recipients 1 and 2 in
// TETF1, 2 also empty in DG1) and lot 801 "LOTE B" (not from a pre-lot: 11 pregnant
// in DG1, 12 empty in DG1 and DG2, 13 in DG3). Lot 802 "LOTE C" belongs to merged
// lot 61 (recipient 30 in TETF1). Lot 800 has its own generic protocol, merged lot 60
// a standard one; 61 has none. Bull 9, donor 5.
class TestTetfGenerico : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    // Creates trigger tr_falha with the given timing, event and optional WHEN clause. Its body
    // raises ABORT with 'falha de teste', so any matching statement fails and callers can look for
    // that text in the error. The trigger name is fixed, so a second call without semFalha makes
    // the CREATE fail. QVERIFY then records a failure and returns from this helper only, and the
    // calling test goes on.
    void falhar(const QString &quando)
    {
        QVERIFY(QSqlQuery(db->db()).exec(
            QStringLiteral("CREATE TRIGGER tr_falha %1 BEGIN SELECT RAISE(ABORT, 'falha de teste'); END").arg(quando)));
    }
    // Drops the trigger again so a test can repeat the failed operation and show that the failure
    // left nothing behind that blocks a retry.
    void semFalha() { db->exec(QStringLiteral("DROP TRIGGER tr_falha")); }

    // Runs the candidate import for one merged lot, 60 by default. importaOsCandidatosDosMembros
    // shows what it fills.
    void importar(qint32 mesclado = 60)
    {
        TImportadorAnimaisToTetfGenerico importador;
        importador.IdLoteMesclado = mesclado;
        importador.Executar();
    }
    // Exports merged lot 60 and returns the importer's Ignorados list: one message per generic
    // record that was left out. An empty list means every record reached its member round.
    QStringList exportar()
    {
        TExportadorTetfGenerico exportador;
        exportador.IdLoteMesclado = 60;
        exportador.Executar();
        return exportador.Ignorados;
    }
    // Builds a complete generic record from AnimalTetfVazio with bull 9, donor 5 and fixed breed,
    // calving category, technician, corpus luteum, embryo class and ECC. Id 0 stands for a
    // recipient not yet known; the expectations show it stored as -1. An empty round means the
    // lot's candidates' round. The merged lot is always 60, so tests that need another one
    // overwrite id_lote_mesclado.
    TRecordAnimalTetf receptora(qint32 id, qint32 lote, const QString &numero, const QString &tipo)
    {
        TRecordAnimalTetf r = AnimalTetfVazio;
        r.id_animal = id;
        r.id_lote = lote;
        r.id_lote_mesclado = 60;
        r.numero_receptora = numero;
        r.tipo_tetf = tipo;
        r.id_touro = 9;
        r.doadora.id = 5;
        r.id_raca = 1;
        r.id_categoria_partos = 2;
        r.id_tecnico = 1;
        r.corpo_luteo = QStringLiteral("D1");
        r.classe_embriao = 1;
        r.ecc = 2.5;
        return r;
    }
    // Recipient 1 (TETF1 of lot 800), 11 (TETF2 of lot 801) and a new one of lot 800.
    void gravarTres()
    {
        // Each Inserir also adds a queue row, so tests that want to see only what the export
        // queues delete tb_uploads_tetf after calling this.
        TAnimalTetfGenerico a;
        a.Inserir(receptora(1, 800, QStringLiteral("A1"), QStringLiteral("TETF1")));
        a.Inserir(receptora(11, 801, QStringLiteral("B11"), QStringLiteral("TETF2")));
        // New recipient of lot 800 with no round given; it resolves to TETF1, the round of lot
        // 800's candidates, and is exported to tb_tetf1 as id -1.
        a.Inserir(receptora(0, 800, QStringLiteral("NOVA"), QString()));
    }
    // As the expected lists show, db->rows returns each row as its fields joined by ':' with NULL
    // written as 'null'.
    QStringList linhas(const QString &sql) { return db->rows(sql); }
    // Queue rows as lot:round:operation id, sorted so one row per lot and round compares in a
    // fixed order, for example "800:TETF1:1".
    QStringList fila()
    {
        return linhas(QStringLiteral("SELECT id_lote, nome_operacao, id_operacao FROM tb_uploads_tetf ORDER BY id_lote, id_operacao"));
    }
    // The candidate columns the import fills, sorted by animal id; a negative id would sort first.
    QStringList candidatos()
    {
        return linhas(QStringLiteral("SELECT id_animal, id_lote, numero_receptora, numero_registro, tipo_tetf, id_raca, "
                                     "dg_anterior, ecc, peso_animal_kg, obs FROM tb_animais_tetf_generico ORDER BY id_animal"));
    }
    // Every row of the member rounds and the queue, to see that a failure left them as they were.
    QString membros()
    {
        QStringList r;
        // The four member rounds a generic record can be exported to; together with the queue they
        // are everything an export may touch.
        for (int n = 1; n <= 4; ++n)
            r << linhas(QStringLiteral("SELECT * FROM tb_tetf%1 ORDER BY id_animal").arg(n));
        r << fila();
        // Joining with '|' turns the whole state into one string, so a single QCOMPARE shows
        // whether anything changed.
        return r.join(QLatin1Char('|'));
    }
    TFields loteMesclado(qint32 id)
    {
        // The windows load a lot from a TFields record, so this reads the merged lot's row from
        // the list view the way the control centre would.
        SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_mesclados_tetf WHERE id_lote = %1").arg(id));
        lista.Open();
        return lista.Fields();
    }

    // The merged lot's operations window, as the TETF control centre opens it.
    std::unique_ptr<TfrmOperacoesLotesMescladosTetf> abrirOperacoes(qint32 id)
    {
        // Returned as a unique_ptr so the window is destroyed when the test function returns,
        // which is before cleanup drops the database.
        auto frm = std::make_unique<TfrmOperacoesLotesMescladosTetf>();
        frm->IdLote = id;
        frm->CarregarLote(loteMesclado(id));
        return frm;
    }
    // The work window of merged lot 60, shown as its opener shows it.
    std::unique_ptr<TfrmControleTetfGenerico> abrirControle()
    {
        auto frm = std::make_unique<TfrmControleTetfGenerico>();
        frm->IdLoteMesclado = 60;
        frm->CarregarLote(loteMesclado(60));
        // Shown so tests can check afterwards that closing really hid it (isVisible).
        frm->show();
        return frm;
    }

private Q_SLOTS:
    void init()
    {
        // A new database for every test function, so triggers, queue rows and candidates never
        // leak from one test into the next.
        db = std::make_unique<FreshDatabase>();
        DemoData::Referencias(db->db());
        // Lot 800's own generic protocol gives transfer date 2025-05-10 and time 08:30. Merged lot
        // 60's protocol gives 2025-05-12 for member lots without one. Merged lot 61 and lot 802
        // have none, which insercaoRecusada relies on.
        db->exec(QStringLiteral(
            "INSERT INTO tb_touros(id, nome_touro, id_raca, ativo) VALUES(9, 'TOURO NOVE', 1, 1);"
            "INSERT INTO tb_doadoras(id, id_raca, nome_doadora, rgd, ativo) VALUES(5, 1, 'ESTRELA', 'R5', 1);"
            "INSERT INTO tb_lotes_mesclados_tetf(id, id_fazenda, id_estacao_monta, nome_lote, qtd_lotes, tipo_operacao) "
            "VALUES(60, 10, 1, 'MESCLADO', 2, 2), (61, 10, 1, 'OUTRO', 1, 2);"
            "INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, origem_pre_lote, id_lote_mesclado) "
            "VALUES(800, 'LOTE A', 10, 1, 1, 60), (801, 'LOTE B', 10, 1, 0, 60), (802, 'LOTE C', 10, 1, 1, 61);"
            "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, numero_chip, numero_registro, id_raca, "
            "id_categoria_partos, ecc, peso_animal_kg, obs_tetf, suplemento_p4) VALUES"
            "(1, 800, 'A1', 'CA1', 'RG1', 1, 2, 2.5, 410, 'obs a1', 1), (2, 800, 'A2', NULL, NULL, 1, 2, NULL, NULL, NULL, NULL),"
            "(30, 802, 'C30', NULL, NULL, 1, 2, NULL, NULL, NULL, NULL);"
            "INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos, dg_prenhez, obs) VALUES"
            "(2, 800, 'A2', 1, 2, 'VA', NULL), (11, 801, 'B11', 2, 3, 'PN', 'prenhe'), (12, 801, 'B12', 2, 3, 'VC', NULL);"
            "INSERT INTO tb_tedg2(id_animal, id_lote, numero_receptora, numero_sisbov, id_raca, id_categoria_partos, "
            "dg_prenhez) VALUES(12, 801, 'B12', 'BR12', 2, 3, 'VI');"
            "INSERT INTO tb_tedg3(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos, dg_prenhez) "
            "VALUES(13, 801, 'B13', 2, 1, 'VA');"
            "INSERT INTO tb_protocolos_tetf_generico(id_lote, data_transferencia, hora_transferencia, data_inicio_protocolo, "
            "id_implante, uso_implante, id_estrogeno, dose_estrogeno, id_produto_luteolise1, dose_luteolise1, "
            "estimulo_folicular_final, id_produto_gnrh, dose_gnrh) "
            "VALUES(800, '2025-05-10', '08:30:00', '2025-05-01', 1, 2, 2, 2.0, 3, 0, 'ECG', 6, 2.5);"
            "INSERT INTO tb_protocolos_tetf_mesclado(id_lote, data_transferencia) VALUES(60, '2025-05-12');"));
        // A fixed clock makes data_hora_op come out as '2025-05-12 09:15:00' in every expected
        // row.
        Clock::setFixed(QDateTime(QDate(2025, 5, 12), QTime(9, 15, 0)));
    }
    void cleanup()
    {
        // Resets the TLeitorBastao singleton's target and the clock before the database goes away,
        // so no state outlives the test.
        TLeitorBastao::GetInstance()->ClearTarget();
        Clock::clearFixed();
        db.reset();
    }

    // For each test with a matching _data function, the _data function supplies the rows that the
    // test reads with QFETCH.
    void importaOsCandidatosDosMembros();
    void falhaNaImportacaoNaoDeixaNada();
    void gravaComProtocoloEFila_data();
    void gravaComProtocoloEFila();
    void insercaoRecusada_data();
    void insercaoRecusada();
    void falhaNaGravacaoNaoDeixaNada_data();
    void falhaNaGravacaoNaoDeixaNada();
    void exportaParaAsRodadasDosMembros();
    void falhaNaExportacaoDeixaOsMembros_data();
    void falhaNaExportacaoDeixaOsMembros();
    void rodadaDesconhecidaFicaDeFora();
    void daAberturaATresReceptorasEAExportacao();
    void janelaDeTrabalho();
    void semFecharDuranteAExportacao();
    void buscaTomaOTextoComoEle();
    void passeioNoBancoDeDemonstracao();
};

void TestTetfGenerico::importaOsCandidatosDosMembros()
{
    // Recipients 1 and 2 come from lot 800's TETF1. Recipients 11, 12 and 13 get the round after
    // their last diagnosis: DG1 gives TETF2 for 11, DG2 gives TETF3 for 12 and DG3 gives TETF4 for
    // 13. Lot 801 is not from a pre-lot, so its diagnosis values are carried in dg_anterior.
    importar();
    // 2 is a TETF1 candidate of its pre-lot lot despite its diagnosis; 12 and 13 come
    // from their last diagnosis; lot 802 is another merged lot's.
    const QStringList esperados{"1:800:A1:RG1:TETF1:1:null:2.5:410:obs a1", "2:800:A2:null:TETF1:1:null:0:0:null",
                                "11:801:B11:null:TETF2:2:PN:null:null:prenhe", "12:801:B12:null:TETF3:2:VI:null:null:null",
                                "13:801:B13:null:TETF4:2:VA:null:null:null"};
    QCOMPARE(candidatos(), esperados);
    // Again: an edited candidate stays, only a recipient new in its source comes in.
    db->exec(QStringLiteral("UPDATE tb_animais_tetf_generico SET id_raca = 4 WHERE id_animal = 11;"
                            "INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, dg_prenhez) VALUES(14, 801, 'B14', 'VC');"));
    importar();
    // Six rows: the earlier five plus 14, and no duplicates of the earlier five.
    QCOMPARE(candidatos().size(), 6);
    QCOMPARE(candidatos().at(2), QStringLiteral("11:801:B11:null:TETF2:4:PN:null:null:prenhe"));
    // A recipient already a candidate is not taken by another merged lot.
    db->exec(QStringLiteral("INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora) VALUES(1, 802, 'DUP') "
                            "ON CONFLICT(id_animal) DO NOTHING"));
    importar(61);
    QCOMPARE(linhas(QStringLiteral("SELECT id_animal, id_lote FROM tb_animais_tetf_generico WHERE id_lote = 802")),
             QStringList{"30:802"});
}

// The opening is one unit: a failure in the middle of the second member leaves no
// candidate of the first, the operations window shows it and opens no work window,
// and the next opening works.
void TestTetfGenerico::falhaNaImportacaoNaoDeixaNada()
{
    // Aborts only when recipient 12, of the second member lot 801, is inserted. By then recipients
    // 1 and 2 of lot 800 have already been written in the same opening.
    falhar(QStringLiteral("BEFORE INSERT ON tb_animais_tetf_generico WHEN NEW.id_animal = 12"));
    TdmCombos combos;
    auto janelaOperacoes = abrirOperacoes(60);
    TfrmOperacoesLotesMescladosTetf &operacoes = *janelaOperacoes;
    DialogScript dialogs;
    // Yes answers the confirmation of the generic TETF for the merged lot.
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    int abertas = 0;
    // Counts how many times the work window is opened; a failed import must not open it.
    modal.on<TfrmControleTetfGenerico>([&](TfrmControleTetfGenerico *) {
        ++abertas;
        return int(mrCancel);
    });
    operacoes.btnTetfGenericoClick();
    QCOMPARE(abertas, 0);
    // Two messages are expected: the confirmation and the import error, which starts with the
    // refusal text that recusaDoGatilho builds from the trigger's message.
    QCOMPARE(dialogs.texts().size(), 2);
    QVERIFY2(dialogs.last().text.startsWith(QStringLiteral("Erro na importação dos animais\r\r")
                                            + recusaDoGatilho(QStringLiteral("falha de teste"))),
             qPrintable(dialogs.last().text));
    // Zero rows proves that the rows of lot 800 written before the failure were undone with it.
    QCOMPARE(db->count(QStringLiteral("tb_animais_tetf_generico")), 0);
    semFalha();
    // Retries through kAberturaMescladoTetf directly, after the trigger is gone, and gets the
    // usual five candidates.
    kAberturaMescladoTetf.importarGenerico(60);
    QCOMPARE(db->count(QStringLiteral("tb_animais_tetf_generico")), 5);
}

void TestTetfGenerico::gravaComProtocoloEFila_data()
{
    QTest::addColumn<qint32>("id");
    QTest::addColumn<qint32>("lote");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QStringList>("fila");
    // Lot 800's own protocol (doses 0 stay null), with the round given.
    QTest::newRow("candidate of a lot with its protocol")
        << 1 << 800 << "TETF1" << "1:800:TETF1:2025-05-10:08:40:00:2:null:6:2.5:0:2025-05-12 09:15:00"
        << QStringList{"800:TETF1:1"};
    // Lot 801 has none: the merged lot's; a round left empty is the lot's candidates'.
    QTest::newRow("new recipient, the lot's round") << 0 << 801 << ""
                                                    << "-1:801:TETF2:2025-05-12:08:40:00:null:null:null:null:0:2025-05-12 09:15:00"
                                                    << QStringList{"801:TETF2:3"};
}

void TestTetfGenerico::gravaComProtocoloEFila()
{
    QFETCH(qint32, id);
    QFETCH(qint32, lote);
    QFETCH(QString, tipo);
    QFETCH(QString, linha);
    QFETCH(QStringList, fila);
    importar();
    // Removing candidates 12 and 13 leaves lot 801 with TETF2 candidates only, so an empty round
    // has one possible answer.
    db->exec(QStringLiteral("DELETE FROM tb_animais_tetf_generico WHERE id_animal IN (12, 13)"));
    TRecordAnimalTetf r = receptora(id, lote, QStringLiteral("X"), tipo);
    r.hora_transferencia = TDateTime::FromTime(QTime(8, 40));
    TRecordMemoTetf m;
    m.id_lote = 60;
    m.id_touro = 9;
    m.tipo_busca_receptora = 2;
    // InserirComMemoria writes the generic row, its queue row and the memory row; all three are
    // checked below.
    TAnimalTetfGenerico().InserirComMemoria(r, m);
    QCOMPARE(linhas(QStringLiteral("SELECT id_animal, id_lote, tipo_tetf, data_transferencia, hora_transferencia, "
                                   "id_estrogeno, dose_luteolise1, produto_gnrh, dose_gnrh, es_descarte, data_hora_op "
                                   "FROM tb_tetf_generico")),
             QStringList{linha});
    QCOMPARE(this->fila(), fila);
    // The memory keeps the merged lot, bull and search type given in m.
    QCOMPARE(linhas(QStringLiteral("SELECT id_lote, id_touro, tipo_busca_receptora FROM tb_memo_tetf_generico")),
             QStringList{"60:9:2"});
}

void TestTetfGenerico::insercaoRecusada_data()
{
    QTest::addColumn<qint32>("id");
    QTest::addColumn<qint32>("lote");
    QTest::addColumn<qint32>("mesclado");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("mensagem");
    // Lot 802 has no generic protocol and its merged lot 61 has no standard one, so there is no
    // protocol to copy.
    QTest::newRow("no protocol anywhere") << 30 << 802 << 61 << "TETF1" << "O protocolo do lote não foi localizado.";
    QTest::newRow("already recorded") << 1 << 800 << 60 << "TETF1" << "Este animal já está lançado na TETF.";
    // Named before her rules are read.
    QTest::newRow("already recorded, no lot") << 1 << 0 << 60 << "TETF1" << "Este animal já está lançado na TETF.";
    // TETF5 names no member round table, so the error quotes the round as given.
    QTest::newRow("a round of no table") << 0 << 800 << 60 << "TETF5" << "Rodada de TETF desconhecida: \"TETF5\".";
    QTest::newRow("no lot") << 0 << 0 << 60 << "TETF1" << "* É necessário informar o lote.";
}

void TestTetfGenerico::insercaoRecusada()
{
    QFETCH(qint32, id);
    QFETCH(qint32, lote);
    QFETCH(qint32, mesclado);
    QFETCH(QString, tipo);
    QFETCH(QString, mensagem);
    TAnimalTetfGenerico a;
    // One valid record first, for the duplicate cases. The queue is then cleared so that any queue
    // row a refused insert might write would show.
    a.Inserir(receptora(1, 800, QStringLiteral("A1"), QStringLiteral("TETF1")));
    db->exec(QStringLiteral("DELETE FROM tb_uploads_tetf"));
    TRecordAnimalTetf r = receptora(id, lote, QStringLiteral("N"), tipo);
    r.id_lote_mesclado = mesclado;
    try {
        a.Inserir(r);
        QFAIL("inserted");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(mensagem), qPrintable(e.Message()));
    }
    // Whatever the reason for the refusal, only the first record remains and nothing is queued.
    QCOMPARE(db->count(QStringLiteral("tb_tetf_generico")), 1);
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf")), 0);
}

void TestTetfGenerico::falhaNaGravacaoNaoDeixaNada_data()
{
    QTest::addColumn<QString>("gatilho");
    QTest::addColumn<bool>("alteracao");
    // Each row makes a different write fail: the queue row of a new record, its memory row, or the
    // queue row of a change to an existing record.
    QTest::newRow("queue row of a new recipient") << "BEFORE INSERT ON tb_uploads_tetf" << false;
    QTest::newRow("memory of a new recipient") << "BEFORE INSERT ON tb_memo_tetf_generico" << false;
    QTest::newRow("queue row of a change") << "BEFORE INSERT ON tb_uploads_tetf" << true;
}

void TestTetfGenerico::falhaNaGravacaoNaoDeixaNada()
{
    QFETCH(QString, gatilho);
    QFETCH(bool, alteracao);
    TAnimalTetfGenerico a;
    TRecordAnimalTetf r = receptora(11, 801, QStringLiteral("B11"), QStringLiteral("TETF2"));
    // In the change case the record is stored first and its queue row deleted. ECC 4 then makes
    // the Alterar call below a real change.
    if (alteracao) {
        a.Inserir(r);
        db->exec(QStringLiteral("DELETE FROM tb_uploads_tetf"));
        r.ecc = 4;
    }
    // Snapshot of the generic table, to show that the failed save neither added nor changed a row.
    const QString antes = linhas(QStringLiteral("SELECT * FROM tb_tetf_generico")).join(QLatin1Char('|'));
    falhar(gatilho);
    TRecordMemoTetf m;
    m.id_lote = 60;
    try {
        if (alteracao)
            a.Alterar(r);
        else
            a.InserirComMemoria(r, m);
        QFAIL("saved");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(QStringLiteral("falha de teste")), qPrintable(e.Message()));
    }
    QCOMPARE(linhas(QStringLiteral("SELECT * FROM tb_tetf_generico")).join(QLatin1Char('|')), antes);
    // The sum is zero also in the change case, which shows that Inserir and Alterar write no
    // memory row.
    QCOMPARE(db->count(QStringLiteral("tb_uploads_tetf")) + db->count(QStringLiteral("tb_memo_tetf_generico")), 0);
    semFalha();
    if (alteracao)
        a.Alterar(r);
    else
        a.InserirComMemoria(r, m);
    // After the retry, recipient 11's round of lot 801 is queued exactly once, whether as a new
    // record or a change.
    QCOMPARE(fila(), QStringList{"801:TETF2:3"});
}

void TestTetfGenerico::exportaParaAsRodadasDosMembros()
{
    importar();
    gravarTres();
    db->exec(QStringLiteral("DELETE FROM tb_uploads_tetf;"
                            "UPDATE tb_tetf_generico SET alt_raca = 1, id_programa_fomento = 3 WHERE id_animal = 11;"));
    QVERIFY(exportar().isEmpty());
    // Recipient 1 was in lot 800's TETF1 already: brought up to date in its lot.
    const QString sql = QStringLiteral(
        "SELECT id_animal, id_lote, numero_receptora, numero_registro, data_transferencia, id_doadora, id_touro, ecc, "
        "peso_animal_kg, suplemento_p4, dose_estrogeno, dose_luteolise1, produto_gnrh, dose_gnrh, es_descarte, "
        "id_programa_fomento, alt_raca, corpo_luteo, data_hora_op FROM %1 ORDER BY id_animal");
    // -1 (NOVA) is inserted and 1 is updated in lot 800's TETF1 with the donor, bull, protocol
    // products and doses, and the fixed clock. Recipients 2 and 30 were not recorded, so their
    // rows keep the fixture's values.
    QCOMPARE(linhas(sql.arg(QStringLiteral("tb_tetf1"))),
             QStringList({"-1:800:NOVA:null:2025-05-10:5:9:2.5:0:0:2:null:6:2.5:0:null:null:D1:2025-05-12 09:15:00",
                          "1:800:A1:null:2025-05-10:5:9:2.5:0:0:2:null:6:2.5:0:null:null:D1:2025-05-12 09:15:00",
                          "2:800:A2:null:null:null:null:null:null:null:null:null:null:null:0:null:null:null:null",
                          "30:802:C30:null:null:null:null:null:null:null:null:null:null:null:0:null:null:null:null"}));
    // Recipient 11 goes to lot 801's TETF2 with merged lot 60's date and null protocol products,
    // because lot 801 has no protocol of its own.
    QCOMPARE(linhas(sql.arg(QStringLiteral("tb_tetf2"))),
             QStringList{"11:801:B11:null:2025-05-12:5:9:2.5:0:0:null:null:null:null:0:3:1:D1:2025-05-12 09:15:00"});
    // Candidates 12 and 13 were never recorded, so TETF3 and TETF4 stay empty.
    QCOMPARE(db->count(QStringLiteral("tb_tetf3")) + db->count(QStringLiteral("tb_tetf4")), 0);
    QCOMPARE(fila(), QStringList({"800:TETF1:1", "801:TETF2:3"}));
    // Again: the same rows, brought up to date, no second queue row; a stage row keeps its lot.
    db->exec(QStringLiteral("UPDATE tb_tetf_generico SET ecc = 3 WHERE id_animal = 11;"
                            "UPDATE tb_tetf2 SET id_lote = 900 WHERE id_animal = 11;"));
    // The second export updates 11's existing TETF2 row, now ECC 3, without moving it back from
    // lot 900, and adds no second queue row for 801:TETF2.
    exportar();
    QCOMPARE(linhas(QStringLiteral("SELECT id_lote, ecc FROM tb_tetf2")), QStringList{"900:3"});
    QCOMPARE(fila().size(), 2);
}

void TestTetfGenerico::falhaNaExportacaoDeixaOsMembros_data()
{
    QTest::addColumn<QString>("gatilho");
    // The failure hits the update of recipient 1's existing TETF1 row, the insert into TETF2 after
    // TETF1 is done, or lot 801's queue row after lot 800's.
    QTest::newRow("update of a round row") << "BEFORE UPDATE ON tb_tetf1";
    QTest::newRow("insert into a later round") << "BEFORE INSERT ON tb_tetf2";
    QTest::newRow("the queue row") << "BEFORE INSERT ON tb_uploads_tetf WHEN NEW.id_lote = 801";
}

void TestTetfGenerico::falhaNaExportacaoDeixaOsMembros()
{
    QFETCH(QString, gatilho);
    importar();
    gravarTres();
    db->exec(QStringLiteral("DELETE FROM tb_uploads_tetf"));
    falhar(gatilho);
    // The snapshot is taken after the trigger is created; the trigger is not part of the tables
    // that membros reads.
    const QString antes = membros();
    try {
        exportar();
        QFAIL("exported");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(QStringLiteral("falha de teste")), qPrintable(e.Message()));
    }
    // Identical state, even when the failure came after earlier rounds were written, so the whole
    // export is one unit.
    QCOMPARE(membros(), antes);
    semFalha();
    exportar();
    // The retry after the failure queues each member round once.
    QCOMPARE(fila(), QStringList({"800:TETF1:1", "801:TETF2:3"}));
}

// A row naming no transfer round is left out and reported; the others reach their lots.
void TestTetfGenerico::rodadaDesconhecidaFicaDeFora()
{
    importar();
    gravarTres();
    db->exec(QStringLiteral("DELETE FROM tb_uploads_tetf;"
                            "UPDATE tb_tetf_generico SET tipo_tetf = 'TETF 2' WHERE id_animal = 11;"));
    QCOMPARE(exportar(), QStringList{"O animal 11 do lote 801 tem a rodada de TETF desconhecida: \"TETF 2\"."});
    // Recipients 1 and -1 still reach lot 800's TETF1 with donor 5.
    QCOMPARE(db->count(QStringLiteral("tb_tetf1"), QStringLiteral("id_lote = 800 AND id_doadora = 5")), 2);
    QCOMPARE(db->count(QStringLiteral("tb_tetf2")), 0);
    QCOMPARE(fila(), QStringList{"800:TETF1:1"});
    // The work window says so when it closes, and closes.
    TdmCombos combos;
    auto janela = abrirControle();
    TfrmControleTetfGenerico &frm = *janela;
    DialogScript dialogs;
    // Setting the modal result runs the window's closing path, which exports again and reports the
    // same skipped record after its notice.
    frm.SetModalResult(mrCancel);
    QCOMPARE(dialogs.texts(),
             QStringList({"É necessário atualizar as TETFs para os lotes.",
                          "Registros não atualizados:\r\rO animal 11 do lote 801 tem a rodada de TETF desconhecida: "
                          "\"TETF 2\"."}));
    QVERIFY(!frm.isVisible());
}

// From the merged lot's operations window: the opening, three recipients typed in
// the animal window, and the export when the work window closes.
void TestTetfGenerico::daAberturaATresReceptorasEAExportacao()
{
    // Pre-stored memory for merged lot 60. Its bull 9 reaches tb_tetf1 although the script never
    // picks a bull.
    db->exec(QStringLiteral("INSERT INTO tb_memo_tetf_generico(id_lote, id_touro, id_tecnico, classe_embriao) "
                            "VALUES(60, 9, 1, 1)"));
    TdmCombos combos;
    auto janelaOperacoes = abrirOperacoes(60);
    TfrmOperacoesLotesMescladosTetf &operacoes = *janelaOperacoes;

    DialogScript dialogs;
    // Three Yes answers, in order: the confirmation of the generic TETF, the inclusion of B11, who
    // is pregnant in her previous diagnosis, and the inclusion of ZZ9 as a new animal.
    dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes).answer(Dialogs::Yes);
    ModalScript modal;
    QStringList vistos;
    modal.on<TfrmControleTetfGenerico>([&](TfrmControleTetfGenerico *controle) {
        // Before the new-animal button is clicked the count is "000". It is read again after the
        // animal window closes and is then "003".
        vistos << controle->windowTitle() << controle->lbQtdAnimais->text();
        controle->btnNovoAnimal->click();
        vistos << controle->lbQtdAnimais->text();
        return int(mrCancel);
    });
    modal.on<TfrmAnimaisTetfGenericoCadastro>([&](TfrmAnimaisTetfGenericoCadastro *f) {
        vistos << f->windowTitle();
        // Types the search text, imports the match, and records the lot, round and number the form
        // filled in. Corpus luteum index 1 is stored as D2, as the tb_tetf1 expectation shows.
        auto tomar = [&](const QString &busca, const QString &ecc) {
            f->edBuscaAnimal->clear();
            QTest::keyClicks(f->edBuscaAnimal, busca);
            f->btnImportarAnimal->click();
            vistos << QString::number(f->cbListaLotes->KeyValueInt()) + QLatin1Char('/') + f->edOperacao->text()
                          + QLatin1Char('/') + f->edNumeroReceptora->text();
            f->edEcc->SetValue(ecc.toDouble());
            f->cbCorpoLuteo->setCurrentIndex(1);
            f->cbTipoEmbriao->setCurrentIndex(0);
            f->IdDoadora = 5;
        };
        tomar(QStringLiteral("A1"), QStringLiteral("2.5"));
        f->btnGravar->click();
        tomar(QStringLiteral("B11"), QStringLiteral("3"));
        f->btnGravar->click();
        // Not found: a new recipient of the member lot chosen here.
        tomar(QStringLiteral("ZZ9"), QStringLiteral("2.75"));
        // For an unknown animal the lot is 0 and the round is empty, and the destination-lot group
        // is enabled so the member lot can be chosen.
        vistos << QString::number(f->gbLoteDestino->isEnabled());
        f->cbListaLotes->SetKeyValue(qint64(801));
        f->cbRacas->SetKeyValue(qint64(1));
        f->cbCategoriasParto->SetKeyValue(qint64(2));
        f->btnGravar->click();
        return int(mrCancel);
    });
    // Everything runs inside this call: each modal window is answered by its handler above before
    // the call returns.
    operacoes.btnTetfGenericoClick();

    // No modal window opened without a handler.
    QVERIFY(modal.unexpected.isEmpty());
    QCOMPARE(vistos, QStringList({"TETF - Lote Mesclado", "000", "Dados do Animal - TETF - Lote Mesclado",
                                  "800/TETF1/A1", "801/TETF2/B11", "0//ZZ9", "1", "003"}));
    // The last message comes from closing the work window. The export then runs with no further
    // question, as the tables below show.
    QCOMPARE(dialogs.texts(),
             QStringList({"Confirma a TETF Genérica para os lotes mesclados?", "Registro gravado com sucesso.",
                          "O Animal possui prenhez no DG anterior.\r\rConfirma a inclusão do animal na TETF2?",
                          "Registro gravado com sucesso.",
                          "O Animal: [ ZZ9 ] não foi localizado.\r\rDeseja incluir como novo animal no lote?",
                          "Registro gravado com sucesso.", "É necessário atualizar as TETFs para os lotes."}));
    // The member lots as read from the tables: each recipient in her lot's round, each round queued once.
    QCOMPARE(linhas(QStringLiteral("SELECT id_animal, id_lote, numero_receptora, ecc, id_doadora, id_touro, corpo_luteo, "
                                   "es_descarte, data_transferencia FROM tb_tetf1 WHERE id_lote = 800 ORDER BY id_animal")),
             QStringList({"1:800:A1:2.5:5:9:D2:0:2025-05-10", "2:800:A2:null:null:null:null:0:null"}));
    // ZZ9 is stored as -1 in lot 801's TETF2, the round of that lot's candidates, with the breed
    // and category chosen in the form.
    QCOMPARE(linhas(QStringLiteral("SELECT id_animal, id_lote, numero_receptora, ecc, id_raca, id_categoria_partos, "
                                   "es_descarte, data_transferencia, obs_tetf FROM tb_tetf2 ORDER BY id_animal")),
             QStringList({"-1:801:ZZ9:2.75:1:2:0:2025-05-12:[Novo Animal] - Animal não localizado",
                          "11:801:B11:3:2:3:0:2025-05-12:null"}));
    QCOMPARE(fila(), QStringList({"800:TETF1:1", "801:TETF2:3"}));
}

// Deleting an exported record takes its copy out of the member round and queues it;
// a change keeps its lot and round; a failed export on closing changes nothing.
void TestTetfGenerico::janelaDeTrabalho()
{
    importar();
    gravarTres();
    exportar();
    db->exec(QStringLiteral("DELETE FROM tb_uploads_tetf"));
    TdmCombos combos;
    auto janela = abrirControle();
    TfrmControleTetfGenerico &frm = *janela;
    // Three records are listed. Column 1 and the update button show the merged-lot texts.
    QCOMPARE(frm.lbQtdAnimais->text(), QStringLiteral("003"));
    QCOMPARE(frm.GridAnimais->Column(1).Title, QStringLiteral("ID Lote"));
    QCOMPARE(frm.btnAtualizarLotes->text(), QStringLiteral("Atualizar TETF p/ Lotes"));

    DialogScript dialogs;
    ModalScript modal;
    QString destino;
    modal.on<TfrmAnimaisTetfGenericoCadastro>([&](TfrmAnimaisTetfGenericoCadastro *f) {
        // Records the lot, the round and whether the destination-lot group is enabled. Then it
        // changes ECC to 4 and saves.
        destino = f->cbListaLotes->KeyValue() + QLatin1Char('/') + f->edOperacao->text() + QLatin1Char('/')
                  + QString::number(f->gbLoteDestino->isEnabled());
        f->edEcc->SetValue(4);
        f->btnGravar->click();
        return f->ModalResult();
    });
    frm.tbListaAnimais->Locate(QStringLiteral("id_animal"), 11);
    frm.GridAnimais->SetTicked(true);
    frm.GridAnimaisDblClick();
    // An existing record opens on its own lot and round, and its lot cannot be changed ("0").
    QCOMPARE(destino, QStringLiteral("801/TETF2/0"));
    // The double click cleared the ticks first.
    QCOMPARE(frm.lbQtdSelecionados->text(), QStringLiteral("000"));
    QCOMPARE(linhas(QStringLiteral("SELECT id_lote, tipo_tetf, ecc FROM tb_tetf_generico WHERE id_animal = 11")),
             QStringList{"801:TETF2:4"});
    // Saving the change queues lot 801's TETF2 round.
    QCOMPARE(fila(), QStringList{"801:TETF2:3"});
    db->exec(QStringLiteral("DELETE FROM tb_uploads_tetf"));

    // Delete 11: the generic record alone goes; TETF2 of lot 801 keeps what the export
    // wrote there, and nothing is queued.
    dialogs.answer(Dialogs::Yes);
    frm.tbListaAnimais->Locate(QStringLiteral("id_animal"), 11);
    frm.GridAnimais->SetTicked(true);
    frm.btnExcluirAnimal->click();
    QCOMPARE(db->count(QStringLiteral("tb_tetf_generico"), QStringLiteral("id_animal = 11")), 0);
    QCOMPARE(db->count(QStringLiteral("tb_tetf2"), QStringLiteral("id_animal = 11 AND id_lote = 801")), 1);
    QCOMPARE(fila(), QStringList{});
    // Recipient 1's TETF1 row of lot 800 stays too.
    dialogs.answer(Dialogs::Yes);
    frm.tbListaAnimais->Locate(QStringLiteral("id_animal"), 1);
    frm.GridAnimais->SetTicked(true);
    frm.btnExcluirAnimal->click();
    QCOMPARE(db->count(QStringLiteral("tb_tetf1"), QStringLiteral("id_animal = 1 AND id_lote = 800")), 1);
    // A delete that fails leaves the record.
    falhar(QStringLiteral("BEFORE DELETE ON tb_tetf_generico"));
    dialogs.answer(Dialogs::Yes);
    frm.tbListaAnimais->Locate(QStringLiteral("id_animal"), -1);
    frm.GridAnimais->SetTicked(true);
    frm.btnExcluirAnimal->click();
    QVERIFY(dialogs.last().text.contains(QStringLiteral("falha de teste")));
    QCOMPARE(db->count(QStringLiteral("tb_tetf_generico"), QStringLiteral("id_animal = -1")), 1);
    semFalha();

    // Esc closes through the same path: the notice, one export; a failure is shown, the
    // member lots stay as they were, the window closes.
    falhar(QStringLiteral("BEFORE UPDATE ON tb_tetf1"));
    const QString antes = membros();
    dialogs.clear();
    QWidget *foco = QApplication::focusWidget();
    // Escape goes to the focused widget if it belongs to this window, otherwise to the window
    // itself, so the key reaches the window's close handling either way.
    QTest::keyClick(foco && foco->window() == &frm ? foco : static_cast<QWidget *>(&frm), Qt::Key_Escape);
    // Only two messages: the update notice and the export error. The close asks no confirmation.
    QCOMPARE(dialogs.texts().size(), 2);
    QCOMPARE(dialogs.texts().first(), QStringLiteral("É necessário atualizar as TETFs para os lotes."));
    QVERIFY2(dialogs.last().text.startsWith(QStringLiteral("Erro na atualização dos dados\r\r")
                                            + recusaDoGatilho(QStringLiteral("falha de teste"))),
             qPrintable(dialogs.last().text));
    // The failed export on closing left every member round and the queue as they were, and the
    // window still closed.
    QCOMPARE(membros(), antes);
    QVERIFY(!frm.isVisible());
}

// A close that reaches the window while its export runs is refused: the export
// ends, the window stays open, and no second export starts.
void TestTetfGenerico::semFecharDuranteAExportacao()
{
    importar();
    gravarTres();
    TdmCombos combos;
    auto janela = abrirControle();
    TfrmControleTetfGenerico &frm = *janela;
    DialogScript dialogs;
    // Yes confirms the update the button asks for.
    dialogs.answer(Dialogs::Yes);
    // Delivered by the event loop the export runs between its rounds.
    bool tentou = false;
    // A zero-delay timer fires at the first event-loop pass, which happens while the export
    // started by the click below is still running.
    QTimer::singleShot(0, &frm, [&] {
        tentou = true;
        frm.close();
    });
    frm.btnAtualizarLotes->click();
    QVERIFY(tentou);
    // Only the confirmation appears; the refused close shows no update notice.
    QCOMPARE(dialogs.texts(), QStringList{"Confirma a atualização das TETFs para os lotes?"});
    QVERIFY(frm.isVisible());
    QVERIFY(frm.isEnabled());
    // The single export finished: both rounds are queued and TETF2 holds recipient 11.
    QCOMPARE(fila(), QStringList({"800:TETF1:1", "801:TETF2:3"}));
    QCOMPARE(db->count(QStringLiteral("tb_tetf2")), 1);
}

// %, _ and quotes are searched as themselves, over the members of the merged lot only.
void TestTetfGenerico::buscaTomaOTextoComoEle()
{
    importar();
    // Importing lot 61 too puts C30 among the candidates but outside merged lot 60, so the search
    // must not find her.
    importar(61);
    // The doubled quote is SQL escaping, so the stored number is B_1'2.
    db->exec(QStringLiteral("UPDATE tb_animais_tetf_generico SET numero_receptora = 'B_1''2' WHERE id_animal = 12"));
    TdmCombos combos;
    TfrmControleTetfGenerico controle;
    controle.IdLoteMesclado = 60;
    controle.CarregarLote(TFields());
    ModalScript modal;
    QStringList achados;
    modal.on<TfrmAnimaisTetfGenericoCadastro>([&](TfrmAnimaisTetfGenericoCadastro *f) {
        // Setting the text is enough to refresh tbBuscaAnimais. If % or _ acted as wildcards, they
        // would match every candidate instead of nothing or just 12.
        for (const char *literal : {"B", "%", "_", "'", "_1'", "C30"}) {
            const QString texto = QString::fromUtf8(literal);
            f->edBuscaAnimal->setText(texto);
            QStringList ids;
            for (int i = 0; i < f->tbBuscaAnimais->RecordCount(); ++i)
                ids << f->tbBuscaAnimais->FieldAt(i, QStringLiteral("id_animal")).AsString();
            achados << texto + QLatin1Char('=') + ids.join(QLatin1Char(','));
        }
        // Typing the weight puts the candidate list away.
        Teclado::Ativar(f);
        // Moving focus from the search field to the weight field must hide the candidate grid.
        f->edBuscaAnimal->setFocus();
        f->edPesoAnimalKg->setFocus();
        achados << QStringLiteral("lista oculta=%1").arg(f->GridAnimais->isHidden());
        // A pregnant candidate declined: nothing of her stays.
        DialogScript dialogs;
        // No declines the pregnant B11, and the form must then be left with lot 0, an empty round
        // and number, and IdAnimal 0.
        dialogs.answer(Dialogs::No);
        f->edBuscaAnimal->setText(QStringLiteral("B11"));
        f->btnImportarAnimalClick();
        achados << dialogs.texts().join(QLatin1Char('|'))
                << QString::number(f->cbListaLotes->KeyValueInt()) + QLatin1Char('/') + f->edOperacao->text() + QLatin1Char('/')
                       + f->edNumeroReceptora->text() + QLatin1Char('/') + QString::number(f->IdAnimal);
        return int(mrCancel);
    });
    controle.btnNovoAnimal->click();
    // "B" lists 11, 13, 12 in the search's own order, not by id. "'" and "_1'" find 12 by her
    // stored quote.
    QCOMPARE(achados,
             QStringList({"B=11,13,12", "%=", "_=12", "'=12", "_1'=12", "C30=", "lista oculta=1",
                          "O Animal possui prenhez no DG anterior.\r\rConfirma a inclusão do animal na TETF2?",
                          "0///0"}));
}

// The demo database with a small merged TETF lot on it: member lot 850 made from a
// pre-lot, recipient 3001 in its TETF1. She is recorded in the generic TETF, the work
// window closes, and lot 850's own TETF1 window shows her transfer.
void TestTetfGenerico::passeioNoBancoDeDemonstracao()
{
    // Drops the init fixture and builds the demo data instead. The clock fixed in init still
    // applies.
    db.reset();
    db = std::make_unique<FreshDatabase>();
    DemoData::Preencher(db->db());
    db->exec(QStringLiteral(
        "INSERT INTO tb_lotes_mesclados_tetf(id, id_fazenda, id_estacao_monta, nome_lote, qtd_lotes, tipo_operacao) "
        "VALUES(3, 10, 1, 'MESCLA TETF', 1, 2);"
        "INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, qtd_animais, origem_pre_lote, "
        "id_lote_mesclado) VALUES(850, 'TETF DEMO MESCLADO', 10, 1, 1, 1, 3);"
        "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos) "
        "VALUES(3001, 850, 'R3001', 1, 2);"
        "INSERT INTO tb_protocolos_tetf_generico(id_lote, data_transferencia, hora_transferencia) "
        "VALUES(850, '2024-11-28', '09:00:00');"
        "INSERT INTO tb_doadoras(id, id_raca, nome_doadora, rgd, ativo) VALUES(77, 1, 'DOADORA DEMO', 'RGD-77', 1);"
        "INSERT INTO tb_touros(id, nome_touro, id_raca, ativo) VALUES(99, 'TOURO DEMO', 1, 1);"));
    const qint32 touro = 99;
    // The lowest technician id in the demo data, so the form gets a technician that exists.
    const qint32 tecnico = db->scalar(QStringLiteral("SELECT MIN(id) FROM tb_tecnicos")).toInt();
    TdmCombos combos;
    auto janelaOperacoes = abrirOperacoes(3);
    TfrmOperacoesLotesMescladosTetf &operacoes = *janelaOperacoes;
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    modal.on<TfrmControleTetfGenerico>([&](TfrmControleTetfGenerico *controle) {
        controle->btnNovoAnimal->click();
        return int(mrCancel);
    });
    modal.on<TfrmAnimaisTetfGenericoCadastro>([&](TfrmAnimaisTetfGenericoCadastro *f) {
        QTest::keyClicks(f->edBuscaAnimal, QStringLiteral("R3001"));
        f->btnImportarAnimalClick();
        f->edEcc->SetValue(3);
        f->cbCorpoLuteo->setCurrentIndex(0);
        f->cbTipoEmbriao->setCurrentIndex(0);
        // Memory for merged lot 3 does not exist, so the bull and technician are chosen here.
        f->cbTouros->SetKeyValue(qint64(touro));
        f->cbTecnicos->SetKeyValue(qint64(tecnico));
        f->IdDoadora = 77;
        f->btnGravar->click();
        return int(mrCancel);
    });
    operacoes.btnTetfGenericoClick();
    QVERIFY(modal.unexpected.isEmpty());
    QCOMPARE(dialogs.texts(),
             QStringList({"Confirma a TETF Genérica para os lotes mesclados?", "Registro gravado com sucesso.",
                          "É necessário atualizar as TETFs para os lotes."}));

    // Lot 850's own TETF1 window, as its operations window opens it.
    SqlDataSet lote(QStringLiteral("SELECT * FROM view_resumo_lotes_tetf WHERE id_lote = 850"));
    lote.Open();
    TfrmControleTetf1 tetf1;
    tetf1.IdLote = 850;
    tetf1.CarregarLote(lote.Fields());
    // "001" recipients and "000" without a transfer after the export that ran when the work window
    // closed.
    QStringList vistos{tetf1.lbQtdAnimais->text(), tetf1.lbAnimaisSemTetf->text()};
    for (int i = 0; i < tetf1.tbListaAnimais->RecordCount(); ++i)
        vistos << tetf1.tbListaAnimais->FieldAt(i, QStringLiteral("numero_receptora")).AsString() + QLatin1Char('/')
                      + tetf1.tbListaAnimais->FieldAt(i, QStringLiteral("nome_doadora")).AsString() + QLatin1Char('/')
                      + tetf1.tbListaAnimais->FieldAt(i, QStringLiteral("data_transferencia")).AsString();
    // Only the queue row of lot 850; the demo data may queue other lots.
    vistos << fila().filter(QStringLiteral("850:"));
    qInfo() << "demo walk:" << vistos;
    QCOMPARE(vistos, QStringList({"001", "000", "R3001/DOADORA DEMO/2024-11-28", "850:TETF1:1"}));
}

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTetfGenerico)
#include "tst_TetfGenerico.moc"
