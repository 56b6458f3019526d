// Benchmark of the upload document of one IATF diagnosis round: reading the queue
// row, the lot and its N animals (plus the lot's animals without origin), the checks
// and the ordered JSON file, beside reading the same rows raw and serialising them
// with QJsonDocument into a file, program and raw runs alternating within each round.
// Among a few hundred other lots.
// Usage: bench_upload_documento [animals] (default 5000).
#include "bench/Medidas.h"
#include "core/Utils.h"
#include "support/FreshDatabase.h"
#include "sync/UploadLotesIatf.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <algorithm>

namespace {
using namespace Medidas;

// The measured lot gets id 1000, which is above the other lots' ids 1 to 300, so its id never
// collides with theirs.
constexpr int kLote = 1000;
constexpr int kOutrosLotes = 300;
constexpr int kAnimaisOutrosLotes = 40;

// Any failed statement ends the process through qFatal, so a half-built database is never timed.
void exec(QSqlQuery &q)
{
    if (!q.exec())
        qFatal("bench statement failed: %s", qPrintable(q.lastError().text()));
}

// Builds all the rows inside one transaction. ANALYZE runs after the commit, so the planner's
// statistics cover every inserted row.
void generate(const FreshDatabase &fresh, int animals)
{
    QSqlDatabase db = fresh.db();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, data_inseminacao) "
                             "VALUES(?, ?, 7, 3, '2025-03-10')"));
    // Runs 301 times. The last pass stores id kLote instead of 301, but its name still uses l, so
    // the measured lot is named "Lote São João 301".
    for (int l = 1; l <= kOutrosLotes + 1; ++l) {
        q.addBindValue(l == kOutrosLotes + 1 ? kLote : l);
        q.addBindValue(QStringLiteral("Lote São João %1").arg(l));
        exec(q);
    }
    QSqlQuery d(db);
    d.prepare(QStringLiteral("INSERT INTO tb_dg1(id_animal, id_lote, numero_animal, numero_chip, id_raca, "
                             "id_categoria_partos, id_touro, partida_touro, ecc_iatf, data_ultima_inseminacao, data_dg, "
                             "dias_inseminacao, dg_prenhez, dias_gestacao, data_prev_parto, origem_animal, origem_prenhez, "
                             "ecc_dg, peso_animal_kg, obs, data_hora_op) "
                             "VALUES(?, ?, ?, ?, ?, 2, ?, 'P1', 3.25, '2025-03-10', '2025-04-20', 41, ?, ?, ?, 'IATF1', ?, "
                             "3.5, 412.5, ?, '2025-04-20 10:15:00')"));
    // One counter is shared by all lots. This keeps id_animal and the chip number unique across
    // the 12000 background animals and the measured ones.
    int id = 0;
    // The bind calls must follow the 11 placeholders of the INSERT in order: id_animal, id_lote,
    // numero_animal, numero_chip, id_raca, id_touro, dg_prenhez, dias_gestacao, data_prev_parto,
    // origem_prenhez, obs.
    auto animal = [&](int lote, int n) {
        // Every tenth animal (n = 10, 20, …) is empty: it gets "VC", 0 gestation days and NULL
        // dates. All others get "PN" and 41 days.
        const bool prenhe = n % 10 != 0;
        d.addBindValue(++id);
        d.addBindValue(lote);
        // The number is padded to 5 digits, so n = 42 gives "00042".
        d.addBindValue(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
        // The chip is the fixed prefix plus the id padded to 8 digits. For example, id 3 gives
        // 9820000 followed by 00000003.
        d.addBindValue(QStringLiteral("9820000%1").arg(id, 8, 10, QLatin1Char('0')));
        // The breed cycles through 1 to 20 and the bull through 1 to 100.
        d.addBindValue(n % 20 + 1);
        d.addBindValue(n % 100 + 1);
        d.addBindValue(prenhe ? QStringLiteral("PN") : QStringLiteral("VC"));
        d.addBindValue(prenhe ? 41 : 0);
        // A QVariant holding a null QString type binds SQL NULL rather than an empty text.
        d.addBindValue(prenhe ? QVariant(QStringLiteral("2025-12-20")) : QVariant(QMetaType(QMetaType::QString)));
        d.addBindValue(prenhe ? QVariant(QStringLiteral("IATF1")) : QVariant(QMetaType(QMetaType::QString)));
        // Only every seventh animal (n = 7, 14, …) carries an observation; the rest store NULL.
        d.addBindValue(n % 7 == 0 ? QVariant(QStringLiteral("Vaca mansa: boa mãe")) : QVariant(QMetaType(QMetaType::QString)));
        exec(d);
    };
    for (int l = 1; l <= kOutrosLotes; ++l)
        for (int n = 1; n <= kAnimaisOutrosLotes; ++n)
            animal(l, n);
    for (int n = 1; n <= animals; ++n)
        animal(kLote, n);
    // The 20 animals without origin all belong to the measured lot.
    for (int i = 1; i <= 20; ++i)
        run(db, QStringLiteral("INSERT INTO tb_animais_sem_origem(id, id_lote, data, numero_animal, dg_final, obs) "
                               "VALUES(%1, %2, '2025-04-20', 'S%1', 'PN', 'achada no curral')")
                    .arg(i)
                    .arg(kLote));
    // This is the single queue row, id 1, for operation 2 "DG1" of the measured lot with status 0.
    // main later passes that id 1 to GravarRodada.
    run(db, QStringLiteral("INSERT INTO tb_uploads_iatf(id, id_lote, id_operacao, nome_operacao, status_upload) "
                           "VALUES(1, %1, 2, 'DG1', 0)")
                .arg(kLote));
    db.commit();
    run(db, QStringLiteral("ANALYZE"));
}

// Reads the column set once, because it is the same for every row. Each row becomes an object
// keyed by column name, and zero rows give an empty array.
QJsonArray cru(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        qFatal("bench raw read: %s", qPrintable(q.lastError().text()));
    QJsonArray out;
    const QSqlRecord r = q.record();
    while (q.next()) {
        QJsonObject o;
        for (int c = 0; c < r.count(); ++c)
            o.insert(r.fieldName(c), QJsonValue::fromVariant(q.value(c)));
        out.append(o);
    }
    return out;
}

// The same rows read with plain statements and written with Qt's JSON.
void baseline(QSqlDatabase db, const QString &arquivo)
{
    // .at(0) relies on generate having stored the lot with id kLote.
    QJsonObject lote = cru(db, QStringLiteral("SELECT * FROM tb_lotes_iatf WHERE id = %1").arg(kLote)).at(0).toObject();
    lote.insert(QStringLiteral("operacao"), QStringLiteral("dg1"));
    lote.insert(QStringLiteral("animais"), cru(db, QStringLiteral("SELECT * FROM tb_dg1 WHERE id_lote = %1").arg(kLote)));
    lote.insert(QStringLiteral("sem_origem"),
                cru(db, QStringLiteral("SELECT * FROM tb_animais_sem_origem WHERE id_lote = %1").arg(kLote)));
    // Written as durably as an upload file is.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("bench: cannot write %s", qPrintable(arquivo));
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("lote"), lote}}).toJson(QJsonDocument::Compact));
    if (!f.commit())
        qFatal("bench: cannot write %s", qPrintable(arquivo));
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets QApplication start without a display. A platform that is already
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A missing, non-numeric or non-positive argument makes animals 0 or less, which falls back to
    // 5000.
    int animals = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    if (animals <= 0)
        animals = 5000;
    QTextStream out(stdout);
    FreshDatabase fresh;
    generate(fresh, animals);
    QDir().mkpath(UploadsDir());

    qint64 bytes = 0;
    // Each round records the file's size for the report and then deletes the file, so every round
    // writes it from scratch.
    auto nosso = [&] {
        TUploadLotesIatf w;
        const auto r = w.GravarRodada(1);
        bytes = QFileInfo(r.arquivo).size();
        QFile::remove(r.arquivo);
    };
    const QString arquivoCru = UploadsDir() + QStringLiteral("cru.json");
    auto base = [&] { baseline(fresh.db(), arquivoCru); };
    const int vezes = 11;
    // Two warm-up rounds run first, and their result is discarded. Only the 11 rounds that follow
    // are measured.
    alternados(2, {[] {}, nosso}, {[] {}, base});
    const Comparacao c = alternados(vezes, {[] {}, nosso}, {[] {}, base});
    out << QStringLiteral("%1 other lots of %2 animals; upload document of DG1 of a lot of %3 animals (%4 KB); "
                          "min / median of %5 rounds, program and raw runs alternating\n")
               .arg(kOutrosLotes)
               .arg(kAnimaisOutrosLotes)
               .arg(animals)
               .arg(bytes / 1024)
               .arg(vezes);
    // The raw run is passed as both the value and the reference of its own line.
    linha(out, QStringLiteral("raw read + QJsonDocument + file:"), c.cru, c.cru, 34, 2);
    linha(out, QStringLiteral("upload document (checks, file):"), c.programa, c.cru, 34, 2);
    out << QStringLiteral("    median of the rounds' ratios %1\n").arg(c.razaoMediana, 0, 'f', 2);
    out.flush();
    // Removes the raw file left by the last baseline round.
    QFile::remove(arquivoCru);
    return 0;
}
