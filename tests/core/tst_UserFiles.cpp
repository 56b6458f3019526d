/*
 * Checks that files the program writes for the user (spreadsheets in both formats, an upload
 * document and the demo database) end up with permission bits 0644 under a umask of 022.
 */
#include "reports/OdsWriter.h"
#include "reports/Workbook.h"
#include "reports/XlsxWriter.h"
#include "support/DemoData.h"
#include "sync/UploadWorker.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
// Returns the permission bits, or -1 when stat fails; -1 prints as "-1" in octal and so fails the
// comparison, as a missing file should.
int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}
} // namespace

// What the program writes for the user is readable as the user's other files are
// (umask 022 here: 0644), though written under a temporary name and renamed.
class tst_UserFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fixes the umask so the expected mode does not depend on the shell running the tests.
    void initTestCase() { umask(022); }

    void writtenFilesTakeTheUmask_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("xlsx") << "xlsx";
        QTest::newRow("ods") << "ods";
        QTest::newRow("upload document") << "upload";
        QTest::newRow("demo database") << "demo";
    }
    void writtenFilesTakeTheUmask()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path;
        if (kind == QLatin1String("xlsx") || kind == QLatin1String("ods")) {
            Workbook book;
            book.AddSheet(QStringLiteral("Lote")).WriteText(0, 0, QStringLiteral("Nº Animal"));
            path = dir.filePath(QStringLiteral("lote.") + kind);
            kind == QLatin1String("xlsx") ? WriteXlsx(book, path) : WriteOds(book, path);
        } else if (kind == QLatin1String("upload")) {
            // The uploads subfolder does not exist yet, so writing the document must also create
            // it.
            path = dir.filePath(QStringLiteral("uploads/lote-1-IATF1.json"));
            TUploadWorker::GravarDocumento(nlohmann::ordered_json{{"id_lote", 1}}, path);
        } else {
            DemoData::CriarBanco(dir.path());
            path = dir.filePath(QStringLiteral("database/morvanta.db3"));
        }
        QCOMPARE(QString::number(modeOf(path), 8), QStringLiteral("644"));
    }
};

QTEST_MAIN(tst_UserFiles)
#include "tst_UserFiles.moc"
