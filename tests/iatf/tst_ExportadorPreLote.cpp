/*
 * Tests the pre-lot exporter for both kinds, IATF and TETF, running each test once per global row
 * that initTestCase_data adds through TabelaTiposPreLote. The helpers pick the exporter and the
 * table and column names from the row's TipoPreLote. They seed pre-lot 700 into a FreshDatabase
 * and read rows back as single pipe-joined strings. Each test creates an exporter, sets IdPreLote,
 * asks JaExportado and calls Executar. It then compares the lot, protocol and round-1 rows written
 * and whether the pre-lot tables were emptied. DialogScript records every dialog shown, and
 * frmSimpleProgress is the global progress form the exporter drives.
 */
#include "core/SimpleProgress.h"
#include "iatf/lots/ExportadorPreLoteIatf1.h"
#include "support/Falhas.h"
#include "tetf/lots/ExportadorPreLoteTetf1.h"
#include "platform/Exceptions.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/TiposPreLote.h"

#include <QLabel>
#include <QProgressBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {
// The kind of the current global row.
const TipoPreLote &tipo() { return TipoPreLoteDaLinha(); }
// Compares addresses, so the row must hold the kPreLoteTetf object itself, not a copy; every other
// kind counts as IATF.
bool tetf() { return &tipo() == &kPreLoteTetf; }

// Returns the TETF exporter for the TETF row and the IATF exporter for any other row, owned by the
// caller.
std::unique_ptr<TExportadorPreLote> exportador()
{
    if (tetf())
        return std::make_unique<TExportadorPreLoteTetf1>();
    return std::make_unique<TExportadorPreLoteIatf1>();
}

// Validated pre-lot 700 with its protocol, five animals (numbered 101..105) and its
// entry memory; the TETF one with its GnRH stage and registry numbers.
void preLoteComCincoAnimais(const FreshDatabase &db)
{
    // The placeholders are filled from t as follows: %1 pre-lot table, %2 and %3 the date and hour
    // columns (given '2024-12-12' and '08:30:00'), %4 animal table, %5 number column and %6 memo
    // table. The doubled quote in D''ÁGUA stores D'ÁGUA. The "50% " in the name stays literal
    // because arg only replaces a percent sign followed by digits. Animal 9101 fills every column,
    // 9102 holds zeros and empty strings, and 9105 has null ecc and weight.
    const TipoPreLote &t = tipo();
    db.exec(QStringLiteral(R"(
INSERT INTO %1(id, nome_lote, id_fazenda, id_estacao_monta, id_programa_fomento, qtd_animais, id_raca,
    id_categoria_partos, data_media_parto, dias_lib_touro, data_lib_touro, informar_touro, data_importacao,
    hora_importacao, data_inicio_protocolo, id_implante, uso_implante, id_estrogeno, dose_estrogeno, %2,
    %3, data_luteolise1, id_produto_luteolise1, dose_luteolise1, data_luteolise2, id_produto_luteolise2,
    dose_luteolise2, data_estimulo_folicular1, id_produto_estimulo_folicular1, dose_estimulo_folicular1,
    estimulo_folicular_final, data_estimulo_ovulatorio, id_produto_estimulo_ovulatorio, dose_estimulo_ovulatorio,
    data_retirada_implante) VALUES
    (700, 'PRÉ-LOTE 50% D''ÁGUA', 10, 1, 1, 5, 1, 3, '2024-09-01', 7, '2024-12-19', 1, '2024-11-20', '14:05:00',
     '2024-12-01', 1, 2, 2, 1.5, '2024-12-12', '08:30:00', '2024-12-10', 3, 2.0, NULL, NULL, 0, '2024-12-10', 4, 1.25,
     'RB+ECG', '2024-12-11', 5, 0.5, '2024-12-10');
INSERT INTO %4(id_animal, id_lote, %5, numero_chip, numero_sisbov, id_raca,
    id_categoria_partos, ecc, peso_animal_kg, id_touro, presenca_bezerro, suplemento_p4, vacina_reprodutiva,
    suplemento_gordura, suplemento_vitaminico, ciclicidade, uso_implante, id_programa_fomento, id_experimento,
    id_tratamento, obs) VALUES
    (9101, 700, '101', '982000000000101', '', 1, 3, 2.75, 412.5, 4, 1, 1, 2, 1, 2, 1, 3, 1, 6, 7, 'MANCA'),
    (9102, 700, '102', '', NULL, 2, 2, 0, 0, NULL, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, ''),
    (9103, 700, '103', NULL, NULL, 1, 3, 3.0, 380, NULL, 2, 2, 1, 2, 1, 2, NULL, 1, NULL, NULL, NULL),
    (9104, 700, '104', NULL, NULL, 1, 3, 3.25, 390, NULL, 1, 1, 1, 1, 1, 1, NULL, NULL, NULL, NULL, NULL),
    (9105, 700, '105', NULL, NULL, 1, 3, NULL, NULL, NULL, 1, 1, 1, 1, 1, 1, NULL, NULL, NULL, NULL, NULL);
INSERT INTO %6(id_lote, id_raca, suplemento_p4) VALUES(700, 1, 1);
)")
                .arg(t.tabelaPreLotes, t.colunaData, t.colunaHora, t.tabelaAnimais, t.colunaNumero, t.tabelaMemo));
    // TETF only: a GnRH stage with dose 0, which must come out null (checked further down), and
    // registry number 'RG9101' built by SQLite concatenation for animal 9101 alone.
    if (tetf())
        db.exec(QStringLiteral("UPDATE tb_pre_lotes_tetf SET data_gnrh = '2024-12-02', id_produto_gnrh = 8, "
                               "dose_gnrh = 0;"
                               "UPDATE tb_animais_pre_lote_tetf SET numero_registro = 'RG' || id_animal "
                               "WHERE id_animal = 9101;"));
}

// Everything the pre-lot is made of, to see it untouched.
QString estadoDoPreLote(const FreshDatabase &db, int id)
{
    // Counts rows as "pre-lots|animals|memo" for the id. The seeded pre-lot gives "1|5|1", and a
    // completed export leaves "0|0|0".
    const TipoPreLote &t = tipo();
    return QStringLiteral("%1|%2|%3")
        .arg(db.count(QLatin1String(t.tabelaPreLotes), QStringLiteral("id = %1").arg(id)))
        .arg(db.count(QLatin1String(t.tabelaAnimais), QStringLiteral("id_lote = %1").arg(id)))
        .arg(db.count(QLatin1String(t.tabelaMemo), QStringLiteral("id_lote = %1").arg(id)));
}

// The tables the export writes, of the current kind.
QString lotes() { return QLatin1String(tipo().tabelaLotes); }
QString protocolos() { return QLatin1String(tipo().tabelaProtocolo); }
QString rodada1() { return QLatin1String(tipo().tabelaRodada1); }

// Returns the first column of the first row as text. The queries join columns with '|' so one
// comparison covers a whole row. In SQLite, || with a NULL gives NULL, hence COALESCE around
// nullable columns.
QString linha(const FreshDatabase &db, const QString &sql) { return db.scalar(sql).toString(); }
} // namespace

class TestExportadorPreLote : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data();
    void copiaLoteProtocoloEAnimais();
    void falhaNoMeioNaoDeixaNadaEORetornoExporta_data();
    void falhaNoMeioNaoDeixaNadaEORetornoExporta();
    void jaExportadoAvisaENaoGrava();
    void preLoteSemAnimais();
    void preLoteInexistenteNaoCriaLote();
};

// Qt runs every test slot once per row added here, so each test covers both kinds.
void TestExportadorPreLote::initTestCase_data() { TabelaTiposPreLote(); }

void TestExportadorPreLote::copiaLoteProtocoloEAnimais()
{
    FreshDatabase db;
    DialogScript dialogs;
    preLoteComCincoAnimais(db);
    const TipoPreLote &t = tipo();
    {
        // The inner scope destroys the exporter before the check that the progress form is gone.
        auto e = exportador();
        QVERIFY(frmSimpleProgress);
        e->IdPreLote = 700;
        // JaExportado is false before the export and true after it. Only that second call shows
        // the warning recorded in dialogs.
        QVERIFY(!e->JaExportado());
        e->Executar();
        // One progress step per animal: five animals give a maximum of 5 and a subtitle of "5/5".
        QCOMPARE(frmSimpleProgress->lbTitle->text(), QStringLiteral("Aguarde... Enviando os animais."));
        QCOMPARE(frmSimpleProgress->lbSubTitle->text(), QStringLiteral("5/5"));
        QCOMPARE(frmSimpleProgress->pbOperation->maximum(), 5);
        QVERIFY(e->JaExportado());
    }
    QVERIFY(!frmSimpleProgress);
    QCOMPARE(dialogs.texts(), QStringList({QStringLiteral("Este Pré-Lote já foi exportado.\rVerifique.")}));

    // The lot keeps the pre-lot's id 700 and copies its header, including the name with its
    // apostrophe. It is marked origem_pre_lote = 1 and has no merged lot.
    QCOMPARE(linha(db, QStringLiteral(
                           "SELECT nome_lote || '|' || id_fazenda || '|' || id_estacao_monta || '|' || id_programa_fomento "
                           "|| '|' || qtd_animais || '|' || data_importacao || '|' || hora_importacao || '|' || "
                           "dias_lib_touro || '|' || data_lib_touro || '|' || id_raca || '|' || id_categoria_partos || "
                           "'|' || %1 || '|' || %2 || '|' || data_media_parto || '|' || "
                           "origem_pre_lote || '|' || COALESCE(id_lote_mesclado, 'null') FROM %3 WHERE id = 700")
                           .arg(t.colunaData, t.colunaHora, lotes())),
             QStringLiteral("PRÉ-LOTE 50% D'ÁGUA|10|1|1|5|2024-11-20|14:05:00|7|2024-12-19|1|3|2024-12-12|08:30:00|"
                            "2024-09-01|1|null"));
    // dose_luteolise2 was seeded as 0 and comes out "null", the same as the seeded NULL
    // data_luteolise2.
    QCOMPARE(linha(db, QStringLiteral(
                           "SELECT %1 || '|' || %2 || '|' || data_inicio_protocolo || '|' || "
                           "id_implante || '|' || uso_implante || '|' || id_estrogeno || '|' || dose_estrogeno || '|' || "
                           "id_produto_luteolise1 || '|' || dose_luteolise1 || '|' || COALESCE(data_luteolise2, 'null') "
                           "|| '|' || COALESCE(dose_luteolise2, 'null') || '|' || dose_estimulo_folicular1 || '|' || "
                           "estimulo_folicular_final || '|' || data_estimulo_ovulatorio || '|' || "
                           "id_produto_estimulo_ovulatorio || '|' || data_retirada_implante "
                           "FROM %3 WHERE id_lote = 700")
                           .arg(t.colunaData, t.colunaHora, protocolos())),
             QStringLiteral("2024-12-12|08:30:00|2024-12-01|1|2|2|1.5|3|2.0|null|null|1.25|RB+ECG|2024-12-11|5|"
                            "2024-12-10"));
    // The count of 5 shows that every animal's round row carries the GnRH date and product 8.
    if (tetf()) // a zero dose is null in the protocol and in the round
        QCOMPARE(linha(db, QStringLiteral("SELECT p.data_gnrh || '|' || p.id_produto_gnrh || '|' || "
                                          "COALESCE(p.dose_gnrh, 'null') || '|' || COUNT(*) FROM tb_protocolos_tetf1 p "
                                          "JOIN tb_tetf1 t ON t.id_lote = p.id_lote AND t.data_gnrh = p.data_gnrh AND "
                                          "t.produto_gnrh = 8 AND t.dose_gnrh IS NULL")),
                 QStringLiteral("2024-12-02|8|null|5"));

    // The animals: their own columns, the protocol on each, the round's fixed values.
    QCOMPARE(db.count(rodada1(), QStringLiteral("id_lote = 700")), 5);
    // %1 is the number column, %2 the kind's own column, %3 the remark, %4 the round table and %5
    // the animal id. ecc and weight are not wrapped in COALESCE because the export stores 0.0 for
    // both a seeded 0 (9102) and a NULL (9105), each copied into the _pl column too.
    const QString proprias = QStringLiteral(
        "SELECT %1 || '|' || COALESCE(numero_chip, 'null') || '|' || COALESCE(numero_sisbov, 'null') || '|' "
        "|| COALESCE(id_raca, 'null') || '|' || COALESCE(id_categoria_partos, 'null') || '|' || COALESCE(id_touro, "
        "'null') || '|' || ecc || '|' || ecc_pl || '|' || peso_animal_kg || '|' || peso_animal_kg_pl || '|' || "
        "COALESCE(presenca_bezerro, 'null') || '|' || COALESCE(suplemento_p4, 'null') || '|' || "
        "COALESCE(vacina_reprodutiva, 'null') || '|' || COALESCE(suplemento_gordura, 'null') || '|' || "
        "COALESCE(suplemento_vitaminico, 'null') || '|' || COALESCE(%2, 'null') || '|' || "
        "COALESCE(id_programa_fomento, 'null') || '|' || COALESCE(id_experimento, 'null') || '|' || "
        "COALESCE(id_tratamento, 'null') || '|' || COALESCE(%3, 'null') FROM %4 WHERE id_animal = %5");
    // The kind's own columns: the cyclicity (IATF), the registry number (TETF), the remark.
    const QString numero = QLatin1String(t.colunaNumero);
    const QString propria = tetf() ? QStringLiteral("numero_registro") : QStringLiteral("ciclicidade");
    const QString obs = tetf() ? QStringLiteral("obs_tetf") : QStringLiteral("obs_iatf");
    // The four-argument arg fills %1 to %4. The following arg(id) then takes the lowest remaining
    // placeholder, %5.
    auto animal = [&](int id) { return linha(db, proprias.arg(numero, propria, obs, rodada1()).arg(id)); };
    // In 9101, the empty numero_sisbov becomes null. The last-but-four field is ciclicidade 1 for
    // IATF and RG9101 for TETF.
    QCOMPARE(animal(9101), QStringLiteral("101|982000000000101|null|1|3|4|2.75|2.75|412.5|412.5|1|1|2|1|2|%1|1|6|7|MANCA")
                               .arg(tetf() ? "RG9101" : "1"));
    // In 9102, the empty chip, the null bull and the zero option fields all come out as null.
    QCOMPARE(animal(9102),
             QStringLiteral("102|null|null|2|2|null|0.0|0.0|0.0|0.0|null|null|null|null|null|null|null|null|null|null"));
    QCOMPARE(animal(9105), QStringLiteral("105|null|null|1|3|null|0.0|0.0|0.0|0.0|1|1|1|1|1|%1|null|null|null|null")
                               .arg(tetf() ? "null" : "1"));
    // These are round columns the pre-lot has no source for, so every exported row leaves them
    // null.
    const QString fixas = tetf() ? QStringLiteral("id_doadora IS NULL AND temperatura_retal IS NULL AND "
                                                  "descongelador_embriao IS NULL")
                                 : QStringLiteral("id_inseminador IS NULL AND manejo IS NULL AND partida_touro IS NULL "
                                                  "AND descongelador_semen IS NULL AND tipo_saida_brete IS NULL");
    // All five rows must match. uso_implante = 2 comes from the pre-lot header, so 9101's own
    // value 3 is not used here. status_implante is always 1 and no technician is set.
    QCOMPARE(linha(db, QStringLiteral(
                           "SELECT COUNT(*) FROM %1 WHERE id_lote = 700 AND %2 = '2024-12-12' AND "
                           "%3 = '08:30:00' AND data_inicio_protocolo = '2024-12-01' AND id_implante = 1 "
                           "AND id_estrogeno = 2 AND dose_estrogeno = 1.5 AND data_luteolise1 = '2024-12-10' AND "
                           "produto_luteolise1 = 3 AND dose_luteolise1 = 2 AND data_luteolise2 IS NULL AND "
                           "produto_luteolise2 IS NULL AND dose_luteolise2 IS NULL AND "
                           "data_estimulo_folicular1 = '2024-12-10' AND produto_estimulo_folicular1 = 4 AND "
                           "dose_estimulo_folicular1 = 1.25 AND data_estimulo_folicular2 IS NULL AND "
                           "estimulo_folicular_final = 'RB+ECG' AND data_estimulo_ovulatorio = '2024-12-11' AND "
                           "produto_estimulo_ovulatorio = 5 AND dose_estimulo_ovulatorio = 0.5 AND "
                           "data_retirada_implante = '2024-12-10' AND uso_implante = 2 AND status_implante = 1 AND "
                           "id_tecnico IS NULL AND %4")
                           .arg(rodada1(), t.colunaData, t.colunaHora, fixas)),
             QStringLiteral("5"));

    // The pre-lot is gone with its animals and memory; nothing is queued.
    QCOMPARE(estadoDoPreLote(db, 700), QStringLiteral("0|0|0"));
    // The export writes nothing to the kind's upload table.
    QCOMPARE(db.count(tetf() ? QStringLiteral("tb_uploads_tetf") : QStringLiteral("tb_uploads_iatf")), 0);
}

void TestExportadorPreLote::falhaNoMeioNaoDeixaNadaEORetornoExporta_data()
{
    // The placeholder names are swapped for the current kind's tables before the trigger is
    // created.
    QTest::addColumn<QString>("gatilho"); // on the kind's RODADA1, PROTOCOLO or PRELOTES table
    // The failure comes after two round rows were inserted, so those rows must be undone.
    QTest::newRow("terceiro animal") << QStringLiteral(
        "CREATE TRIGGER tst_falha BEFORE INSERT ON RODADA1 WHEN NEW.id_animal = 9103 "
        "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    // Makes the protocol insert fail while the lot row may already exist.
    QTest::newRow("protocolo") << QStringLiteral(
        "CREATE TRIGGER tst_falha BEFORE INSERT ON PROTOCOLO BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    // The last step: every row of the lot was written already.
    QTest::newRow("exclusao do pre-lote") << QStringLiteral(
        "CREATE TRIGGER tst_falha BEFORE DELETE ON PRELOTES BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
}

void TestExportadorPreLote::falhaNoMeioNaoDeixaNadaEORetornoExporta()
{
    // replace changes gatilho in place, so the contains check below sees the rewritten text.
    // "BEFORE DELETE" is not affected by it.
    QFETCH(QString, gatilho);
    FreshDatabase db;
    DialogScript dialogs;
    preLoteComCincoAnimais(db);
    const TipoPreLote &t = tipo();
    criarGatilho(db, gatilho.replace(QStringLiteral("RODADA1"), rodada1())
                         .replace(QStringLiteral("PROTOCOLO"), protocolos())
                         .replace(QStringLiteral("PRELOTES"), QLatin1String(t.tabelaPreLotes)));
    {
        auto e = exportador();
        e->IdPreLote = 700;
        QVERIFY(!e->JaExportado());
        // The second argument is true only for the delete trigger, so the expected refusal text
        // depends on the failing step.
        QCOMPARE(erroDe([&] { e->Executar(); }),
                 recusaDoGatilho(QStringLiteral("disco cheio"), gatilho.contains(QStringLiteral("BEFORE DELETE"))));
    }
    // Whichever step failed, no lot, protocol or round row remains and the pre-lot is intact.
    QCOMPARE(db.count(lotes()), 0);
    QCOMPARE(db.count(protocolos()), 0);
    QCOMPARE(db.count(rodada1()), 0);
    QCOMPARE(estadoDoPreLote(db, 700), QStringLiteral("1|5|1"));

    // Mended, the export is not refused as already exported and moves all five.
    db.exec(QStringLiteral("DROP TRIGGER tst_falha"));
    auto e = exportador();
    e->IdPreLote = 700;
    // With no lot 700 left by the failed run, JaExportado is false and shows nothing.
    QVERIFY(!e->JaExportado());
    e->Executar();
    QCOMPARE(db.count(rodada1(), QStringLiteral("id_lote = 700")), 5);
    QCOMPARE(estadoDoPreLote(db, 700), QStringLiteral("0|0|0"));
    // Neither the failed run nor the retry showed any dialog.
    QVERIFY(dialogs.shown.isEmpty());
}

void TestExportadorPreLote::jaExportadoAvisaENaoGrava()
{
    FreshDatabase db;
    DialogScript dialogs;
    preLoteComCincoAnimais(db);
    // Seeds a lot with the pre-lot's id, which is what JaExportado detects.
    db.exec(QStringLiteral("INSERT INTO %1(id, nome_lote) VALUES(700, 'JÁ EXISTE')").arg(lotes()));
    auto e = exportador();
    e->IdPreLote = 700;
    // Returns true and shows exactly one warning, with caption "Aviso" and the Warning icon.
    QVERIFY(e->JaExportado());
    QCOMPARE(dialogs.texts(), QStringList({QStringLiteral("Este Pré-Lote já foi exportado.\rVerifique.")}));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Aviso"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Warning);
    // Run anyway, the existing lot refuses it and the pre-lot stays whole.
    QVERIFY(!erroDe([&] { e->Executar(); }).isEmpty());
    QCOMPARE(linha(db, QStringLiteral("SELECT nome_lote FROM %1 WHERE id = 700").arg(lotes())),
             QStringLiteral("JÁ EXISTE"));
    QCOMPARE(estadoDoPreLote(db, 700), QStringLiteral("1|5|1"));
}

void TestExportadorPreLote::preLoteSemAnimais()
{
    FreshDatabase db;
    preLoteComCincoAnimais(db);
    // Only the animals are removed, so the memo row and the header stay.
    db.exec(QStringLiteral("DELETE FROM %1").arg(tipo().tabelaAnimais));
    auto e = exportador();
    e->IdPreLote = 700;
    e->Executar();
    // With no animals the bar's maximum is 0. The lot and protocol are still written and the
    // pre-lot is deleted.
    QCOMPARE(frmSimpleProgress->pbOperation->maximum(), 0);
    QCOMPARE(db.count(lotes(), QStringLiteral("id = 700 AND origem_pre_lote = 1")), 1);
    QCOMPARE(db.count(protocolos(), QStringLiteral("id_lote = 700")), 1);
    QCOMPARE(db.count(rodada1()), 0);
    QCOMPARE(db.count(QLatin1String(tipo().tabelaPreLotes)), 0);
}

void TestExportadorPreLote::preLoteInexistenteNaoCriaLote()
{
    FreshDatabase db;
    auto e = exportador();
    e->IdPreLote = 701;
    // A missing id raises an error naming it, and no lot or protocol row is created.
    QCOMPARE(erroDe([&] { e->Executar(); }), QStringLiteral("O pré-lote [ 701 ] não foi encontrado."));
    QCOMPARE(db.count(lotes()), 0);
    QCOMPARE(db.count(protocolos()), 0);
}

// Generates main, which runs every slot for each global row. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestExportadorPreLote)
#include "tst_ExportadorPreLote.moc"
