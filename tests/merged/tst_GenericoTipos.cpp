/*
 * Runs the generic import and export of a merged lot once per lot kind, IATF and TETF, each
 * described by a TipoGenerico that names its tables, columns and rounds. Each test starts from a
 * fresh database with reference data, seeds merged lot 70 through preparar, fills the candidate
 * table through importar and then the generic table through gravar, in that order, and then drives
 * the exporter or the work window. Results are read back as row strings through linhas, and
 * membros snapshots every round table plus the upload queue, so a test can prove an operation left
 * them untouched.
 */
#include "core/DataModuleCombos.h"
#include "core/DataModuleUtils.h"
#include "iatf/merged/ControleIatfGenerico.h"
#include "merged/ExportadorGenerico.h"
#include "iatf/merged/IatfGenerico.h"
#include "merged/ImportadorGenerico.h"
#include "merged/TipoGenerico.h"
#include "platform/DbGrid.h"
#include "platform/Exceptions.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "tetf/merged/ControleTetfGenerico.h"
#include "tetf/merged/TetfGenerico.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QPushButton>
#include <QTest>
#include <memory>

// Registers the pointer type so QTest data rows can carry a lot kind as a column and QFETCH can
// read it back.
Q_DECLARE_METATYPE(const TipoGenerico *)

// The generic round of merged lots, one case per lot kind: merged lot 70 joins lot 900
// (made from a pre-lot: animal 1 in round 1, with no score) and lot 901 (animal 11 in
// DG1, 12 in DG1 and DG2). Lot 900 has its own generic protocol.
class TestGenericoTipos : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    // The kind's names are narrow C strings; this turns each one into a QString so it can feed
    // QString::arg.
    static QString L(const char *c) { return QLatin1String(c); }
    // The expected strings in these tests show the row format: fields joined by ':' and NULL
    // written as null.
    QStringList linhas(const QString &sql) { return db->rows(sql); }
    // Seeds merged lot 70 and its two member lots in the kind's own tables; %4 occurs three times
    // and every occurrence takes the number column.
    void preparar(const TipoGenerico &t)
    {
        const QString sigla = L(t.sigla).toLower();
        // Only the first entry of the comma-and-space list counts: a list "a, b" gives "a".
        const QString numero = L(t.numeros).section(QStringLiteral(", "), 0, 0);
        db->exec(QStringLiteral(
                     "INSERT INTO tb_lotes_mesclados_%1(id, nome_lote, tipo_operacao) VALUES(70, 'M', 2);"
                     "INSERT INTO %2(id, nome_lote, origem_pre_lote, id_lote_mesclado) VALUES(900, 'A', 1, 70), "
                     "(901, 'B', 0, 70);"
                     "INSERT INTO %3(id_animal, id_lote, %4, id_raca, ecc) VALUES(1, 900, 'A1', 1, NULL);"
                     "INSERT INTO %5(id_animal, id_lote, %4, id_raca, dg_prenhez) VALUES(11, 901, 'B11', 2, 'PN'), "
                     "(12, 901, 'B12', 2, 'VC');"
                     "INSERT INTO %6(id_animal, id_lote, %4, id_raca, dg_prenhez) VALUES(12, 901, 'B12', 2, 'VI');")
                     .arg(sigla, L(t.tabelaLotes), L(t.prefixoRodada) + QLatin1Char('1'), numero,
                          L(t.prefixoDg) + QLatin1Char('1'), L(t.prefixoDg) + QLatin1Char('2')));
    }
    void importar(const TipoGenerico &t)
    {
        // The importer works on one merged lot, so its id must be set before Executar runs.
        TImportadorAnimaisGenerico importador(t);
        importador.IdLoteMesclado = 70;
        importador.Executar();
    }
    // Each candidate recorded with doses 0 and 2, not discarded.
    void gravar(const TipoGenerico &t)
    {
        const QString numero = L(t.numeros).section(QStringLiteral(", "), 0, 0);
        // Copies every candidate into the generic table with ecc 2.5, dose_estrogeno 2,
        // dose_luteolise1 0 and es_descarte 0; importaEExporta later expects that 0 dose to read
        // back as null in the round tables.
        db->exec(QStringLiteral("INSERT INTO %1(id_animal, id_lote, %2, %3, id_raca, ecc, dose_estrogeno, dose_luteolise1, "
                                "es_descarte) SELECT id_animal, id_lote, %2, %3, id_raca, 2.5, 2, 0, 0 FROM %4")
                     .arg(L(t.tabelaGenerico), numero, L(t.colunaTipo), L(t.tabelaCandidatos)));
    }
    // Snapshots round tables 1 to t.rodadas, each ordered by animal, then the kind's upload queue,
    // as one '|'-joined string; two equal snapshots mean no row in any of them was added, removed
    // or changed.
    QString membros(const TipoGenerico &t)
    {
        QStringList r;
        for (int n = 1; n <= t.rodadas; ++n)
            r << linhas(QStringLiteral("SELECT * FROM %1%2 ORDER BY id_animal").arg(L(t.prefixoRodada)).arg(n));
        r << linhas(QStringLiteral("SELECT * FROM %1").arg(TabelaFilaUpload(t.fila)));
        return r.join(QLatin1Char('|'));
    }

    // Shared data function: one row per kind, for the tests whose only parameter is the kind.
    static void tipos_data()
    {
        QTest::addColumn<const TipoGenerico *>("tipo");
        QTest::newRow("IATF") << &kGenericoIatf;
        QTest::newRow("TETF") << &kGenericoTetf;
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test runs init before every data row, so rows seeded by one case never reach the
        // next.
        db = std::make_unique<FreshDatabase>();
        DemoData::Referencias(db->db());
    }
    void cleanup() { db.reset(); }

    void importaEExporta_data() { tipos_data(); }
    void importaEExporta()
    {
        QFETCH(const TipoGenerico *, tipo);
        const TipoGenerico &t = *tipo;
        preparar(t);
        // The expected candidates follow from preparar: animal 11, diagnosed only in DG1 as PN,
        // lands in round 2, and animal 12, whose DG2 'VI' supersedes its DG1 'VC', lands in round
        // 3.
        importar(t);
        // A round-1 candidate keeps a score of 0; a diagnosed one comes from its last diagnosis.
        QCOMPARE(linhas(QStringLiteral("SELECT id_animal, id_lote, %1, dg_anterior, ecc FROM %2 ORDER BY id_animal")
                            .arg(L(t.colunaTipo), L(t.tabelaCandidatos))),
                 QStringList({QStringLiteral("1:900:%1:null:0").arg(t.Rodada(1)),
                              QStringLiteral("11:901:%1:PN:null").arg(t.Rodada(2)),
                              QStringLiteral("12:901:%1:VI:null").arg(t.Rodada(3))}));
        // gravar selects from the candidate table, so it must run after the import has filled it.
        gravar(t);
        TExportadorGenerico exportador(t);
        exportador.IdLoteMesclado = 70;
        exportador.Executar();
        // Running the export a second time checks that it repeats cleanly: the single row per
        // round table and the three queue rows below show the second run duplicated nothing.
        exportador.Executar();
        // Ignorados collects the rows the exporter left out; it stays empty here because every
        // record names a known round.
        QVERIFY(exportador.Ignorados.isEmpty());
        // Round 1's row of lot 900 brought up to date; the others inserted in their lot's
        // round; doses 0 null as the round records write them; not discarded is 0.
        const QString sql = QStringLiteral("SELECT id_animal, id_lote, ecc, dose_estrogeno, dose_luteolise1, es_descarte "
                                           "FROM %1%2");
        // Lot 900's round-1 row already existed from preparar with a NULL score, so a single row
        // with 2.5 shows it was updated rather than inserted again.
        QCOMPARE(linhas(sql.arg(L(t.prefixoRodada)).arg(1)), QStringList{"1:900:2.5:2:null:0"});
        QCOMPARE(linhas(sql.arg(L(t.prefixoRodada)).arg(2)), QStringList{"11:901:2.5:2:null:0"});
        QCOMPARE(linhas(sql.arg(L(t.prefixoRodada)).arg(3)), QStringList{"12:901:2.5:2:null:0"});
        // One queue row per lot and round, once.
        QCOMPARE(linhas(QStringLiteral("SELECT id_lote, nome_operacao, id_operacao FROM %1 ORDER BY id_lote, id_operacao")
                            .arg(TabelaFilaUpload(t.fila))),
                 QStringList({QStringLiteral("900:%1:1").arg(t.Rodada(1)), QStringLiteral("901:%1:3").arg(t.Rodada(2)),
                              QStringLiteral("901:%1:5").arg(t.Rodada(3))}));
    }

    // Import and export are each one unit: a failure leaves nothing of them.
    void falhaNaoDeixaNada_data()
    {
        QTest::addColumn<const TipoGenerico *>("tipo");
        QTest::addColumn<bool>("exportacao");
        QTest::newRow("IATF import") << &kGenericoIatf << false;
        QTest::newRow("TETF import") << &kGenericoTetf << false;
        QTest::newRow("IATF export") << &kGenericoIatf << true;
        QTest::newRow("TETF export") << &kGenericoTetf << true;
    }
    void falhaNaoDeixaNada()
    {
        QFETCH(const TipoGenerico *, tipo);
        QFETCH(bool, exportacao);
        const TipoGenerico &t = *tipo;
        preparar(t);
        if (exportacao) {
            importar(t);
            gravar(t);
        }
        // The last statement of each unit fails: the queue of the export, the last
        // diagnosis stage of the import.
        const QString gatilho = exportacao
                                    ? QStringLiteral("BEFORE INSERT ON %1 WHEN NEW.id_lote = 901").arg(TabelaFilaUpload(t.fila))
                                    : QStringLiteral("BEFORE INSERT ON %1 WHEN NEW.id_animal = 11").arg(L(t.tabelaCandidatos));
        // The trigger is made with a plain QSqlQuery so its creation can be verified; RAISE(ABORT)
        // makes the matching insert fail with the given text, which the exception must carry. For
        // the export it fires only on lot 901, after lot 900's rows were written, so an unchanged
        // snapshot proves those earlier writes were undone too.
        QVERIFY(QSqlQuery(db->db()).exec(
            QStringLiteral("CREATE TRIGGER tr_falha %1 BEGIN SELECT RAISE(ABORT, 'falha de teste'); END").arg(gatilho)));
        // The before-snapshot also covers the candidate table, which the import writes.
        const QString antes = membros(t) + linhas(QStringLiteral("SELECT * FROM %1").arg(L(t.tabelaCandidatos))).join(QLatin1Char('|'));
        try {
            if (exportacao) {
                TExportadorGenerico exportador(t);
                exportador.IdLoteMesclado = 70;
                exportador.Executar();
            } else {
                importar(t);
            }
            // Reaching this line means the unit did not fail, which is itself a test failure.
            QFAIL("done");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(QStringLiteral("falha de teste")), qPrintable(e.Message()));
        }
        QCOMPARE(membros(t) + linhas(QStringLiteral("SELECT * FROM %1").arg(L(t.tabelaCandidatos))).join(QLatin1Char('|')),
                 antes);
    }

    // A row naming no round of its kind: the IATF export stops before writing, the
    // TETF export leaves the row out and says so.
    void rodadaDesconhecida_data() { tipos_data(); }
    void rodadaDesconhecida()
    {
        QFETCH(const TipoGenerico *, tipo);
        const TipoGenerico &t = *tipo;
        preparar(t);
        importar(t);
        gravar(t);
        // Gives animal 11 a round value that no kind knows, so each kind's exporter must either
        // abort or skip.
        db->exec(QStringLiteral("UPDATE %1 SET %2 = 'X' WHERE id_animal = 11").arg(L(t.tabelaGenerico), L(t.colunaTipo)));
        const QString mensagem = QStringLiteral("O animal 11 do lote 901 tem a rodada de %1 desconhecida: \"X\".").arg(L(t.sigla));
        TExportadorGenerico exportador(t);
        exportador.IdLoteMesclado = 70;
        // Taken before Executar so the aborting branch can show that nothing was written.
        const QString antes = membros(t);
        try {
            exportador.Executar();
            // Only a kind that skips unknown rounds may get this far without an exception.
            QVERIFY(t.ignoraRodadaDesconhecida);
            QCOMPARE(exportador.Ignorados, QStringList{mensagem});
            // Animal 11 was the only record bound for round 2, so skipping it leaves that table
            // empty while animal 12 still reaches round 3.
            QCOMPARE(db->count(L(t.prefixoRodada) + QLatin1Char('2')), 0);
            QCOMPARE(db->count(L(t.prefixoRodada) + QLatin1Char('3')), 1);
        } catch (const Exception &e) {
            QVERIFY(!t.ignoraRodadaDesconhecida);
            QCOMPARE(e.Message(), mensagem);
            QCOMPARE(membros(t), antes);
        }
    }
    // Deleting a generic record in the work window takes that record alone: the
    // member lot's row of the round, whether it typed it itself or the export
    // copied it, stays as it is, and nothing is queued for the lot.
    void excluirSoOGenerico_data()
    {
        QTest::addColumn<const TipoGenerico *>("tipo");
        QTest::addColumn<int>("rodada");
        QTest::addColumn<bool>("exportado");
        for (const TipoGenerico *t : {&kGenericoIatf, &kGenericoTetf}) {
            // One case per round of the kind in which lot 901 typed animal 11 itself, plus one in
            // which the export put it into round 2.
            for (int n = 1; n <= t->rodadas; ++n)
                QTest::addRow("%s own row", qPrintable(t->Rodada(n))) << t << n << false;
            QTest::addRow("%s exported copy", qPrintable(t->Rodada(2))) << t << 2 << true;
        }
    }
    void excluirSoOGenerico()
    {
        QFETCH(const TipoGenerico *, tipo);
        QFETCH(int, rodada);
        QFETCH(bool, exportado);
        const TipoGenerico &t = *tipo;
        preparar(t);
        importar(t);
        gravar(t);
        const QString numero = L(t.numeros).section(QStringLiteral(", "), 0, 0);
        const QString tabela = L(t.prefixoRodada) + QString::number(rodada);
        // Points animal 11's generic record at the round under test, so the deletion concerns that
        // round's row of lot 901.
        db->exec(QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE id_animal = 11")
                     .arg(L(t.tabelaGenerico), L(t.colunaTipo), t.Rodada(rodada)));
        if (exportado) {
            TExportadorGenerico exportador(t);
            exportador.IdLoteMesclado = 70;
            exportador.Executar();
        } else {
            // Lot 901 recorded animal 11 in its own round before the generic round.
            db->exec(QStringLiteral("INSERT INTO %1(id_animal, id_lote, %2, id_raca, ecc) VALUES(11, 901, 'B11', 2, 3.25)")
                         .arg(tabela, numero));
        }
        // Queue rows left by the export are dropped, so any row that the deletion queued would
        // show up as a difference in membros.
        db->exec(QStringLiteral("DELETE FROM %1").arg(TabelaFilaUpload(t.fila)));
        const QString antes = membros(t);
        // Either branch must leave exactly one row of animal 11 in lot 901's round table; this is
        // the row the deletion must not touch.
        QCOMPARE(db->count(tabela, QStringLiteral("id_animal = 11 AND id_lote = 901")), 1);

        TdmCombos combos;
        TdmUtils utils;
        std::unique_ptr<TfrmControleGenerico> frm;
        // The window class follows the kind, chosen by comparing addresses with the shared kind
        // constants.
        if (&t == &kGenericoIatf)
            frm = std::make_unique<TfrmControleIatfGenerico>();
        else
            frm = std::make_unique<TfrmControleTetfGenerico>();
        // The list view of merged lot 70 supplies the fields that CarregarLote takes; the view
        // name is built from the kind's lowercased code.
        SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_mesclados_%1 WHERE id_lote = 70")
                             .arg(L(t.sigla).toLower()));
        lista.Open();
        frm->IdLoteMesclado = 70;
        frm->CarregarLote(lista.Fields());
        frm->show();
        // "Atualizar IATF/TETF p/ Lotes" carries the program's picture of it.
        const QSize tamanho(24, 24);
        QCOMPARE(frm->btnAtualizarLotes->iconSize(), tamanho);
        // Compares rendered 24x24 images rather than QIcon objects, so the check passes only if
        // the button shows the same picture as the image list entry.
        QCOMPARE(frm->btnAtualizarLotes->icon().pixmap(tamanho).toImage(),
                 dmUtils->imgButtons->Icon(Imagens::AtualizarLotes).pixmap(tamanho).toImage());
        DialogScript dialogs;
        // The scripted Yes answers the delete confirmation; texts() records every dialog shown, so
        // the test can assert that exactly one was asked.
        dialogs.answer(Dialogs::Yes);
        QVERIFY(frm->tbListaAnimais->Locate(QStringLiteral("id_animal"), 11));
        // Ticks the located row of animal 11 so that the delete acts on it as a selected animal.
        frm->GridAnimais->SetTicked(true);
        frm->btnExcluirAnimal->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma excluir os animais selecionados?"});
        QCOMPARE(linhas(QStringLiteral("SELECT id_animal FROM %1 ORDER BY id_animal").arg(L(t.tabelaGenerico))),
                 QStringList({"1", "12"}));
        // Equal snapshots show that no round row was removed and no queue row was added, however
        // the round row got there.
        QCOMPARE(membros(t), antes);
        // The candidate row stays as well: only the generic record goes.
        QCOMPARE(db->count(L(t.tabelaCandidatos), QStringLiteral("id_animal = 11")), 1);
    }
};

QTEST_MAIN(TestGenericoTipos)
#include "tst_GenericoTipos.moc"
