/*
 * Exercises DbGrid bound to an SqlDataSet over a five-row animais table, sorted so that rows 0 to
 * 4 hold ids -2, 7, 3, 11 and 5, and grid row r is dataset RecNo r+1. A tick column keyed by
 * id_animal sits at column 0, ahead of the number column and the formatted Ecc column. The tests
 * cover ticks kept by key through sorting, refreshing, deletion and closing; the current row
 * moving both ways between grid and dataset; display text and strike-out; a button column; Enter
 * versus double-click; and the painted colours.
 */
#include "platform/DbGrid.h"
#include "platform/Form.h"
#include "support/FreshDatabase.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

class tst_DbGrid : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<SqlDataSet> ds;
    std::unique_ptr<DbGrid> grid;

    // TickedKeys returns QVector<qint32>; copying it into a QList<int> lets QCOMPARE match it
    // against brace lists.
    static QList<int> list(const QVector<qint32> &v) { return QList<int>(v.begin(), v.end()); }

    // Centre of a cell in viewport coordinates, which is where QTest mouse events sent to
    // grid->viewport() must land.
    QPoint cellCentre(int row, int column) const
    {
        return grid->visualRect(grid->model()->index(row, column)).center();
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(
            "CREATE TABLE animais(id_animal INTEGER PRIMARY KEY, numero_animal TEXT, sequencia INTEGER, ecc REAL, ativo INTEGER);"
            "INSERT INTO animais VALUES(-2, 'A10', 1, 2.5, 1), (7, 'B20', 2, 1234.5, 0), (3, 'C30', 3, NULL, 1),"
            " (11, 'D40', 4, 3, 1), (5, 'E50', 5, 0.75, 1);"));
        // No row has id 0, so with ip_lote set to 0 the filter keeps all five rows.
        ds = std::make_unique<SqlDataSet>(QStringLiteral("SELECT * FROM animais WHERE id_animal <> :ip_lote"));
        ds->SetParam(QStringLiteral("ip_lote"), 0);
        // Sorting by sequencia and then id_animal fixes the row order the assertions rely on.
        ds->SetSortedFields(QStringLiteral("sequencia, id_animal"));
        grid = std::make_unique<DbGrid>();
        grid->SetTickColumn(QStringLiteral("id_animal"));
        grid->AddColumn(QStringLiteral("Nº Animal"), QStringLiteral("numero_animal"), 90);
        // The pattern renders with ',' as the decimal separator and '.' as the group separator:
        // 1234.5 shows as "1.234,50" and NULL as empty text, as displayFormatsAndStrikeOut checks.
        grid->AddColumn(QStringLiteral("Ecc"), QStringLiteral("ecc"), 80, Qt::AlignRight | Qt::AlignVCenter,
                        QStringLiteral("###,##0.00"));
        grid->SetDataSet(ds.get());
        ds->Open();
    }
    void cleanup()
    {
        // The grid was given the dataset by raw pointer, so the grid goes first, then the dataset,
        // then the database under it.
        grid.reset();
        ds.reset();
        db.reset();
    }

    void ticksSurviveRefreshAndSort()
    {
        grid->resize(400, 300);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        QSignalSpy ticks(grid.get(), &DbGrid::TicksChanged);
        QSignalSpy clicks(grid.get(), &DbGrid::CellClick);
        // A click on the tick column ticks that row; a click elsewhere does not.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(3, 0));
        // Rows 3 and 1 tick ids 11 and 7; the click in column 1 only moves the cursor to RecNo 3,
        // yet it still counts as a CellClick.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(ds->RecNo(), 3);
        QCOMPARE(grid->TickedCount(), 2);
        // One TicksChanged per tick, and none for the plain click.
        QCOMPARE(ticks.count(), 2);
        QCOMPARE(list(grid->TickedKeys()), (QList<int>{7, 11}));

        ds->SetSortedFields(QStringLiteral("numero_animal DESC"));
        // Keys follow the current row order: under numero_animal DESC the rows are 5, 11, 3, 7,
        // -2, so 11 comes before 7.
        QCOMPARE(list(grid->TickedKeys()), (QList<int>{11, 7})); // list order
        ds->Refresh();
        QCOMPARE(list(grid->TickedKeys()), (QList<int>{11, 7}));
        // Row 1 now holds id 11, and row 0 holds id 5.
        QVERIFY(grid->IsRowTicked(1));
        QVERIFY(!grid->IsRowTicked(0));

        // A ticked row that disappears loses its tick.
        db->exec(QStringLiteral("DELETE FROM animais WHERE id_animal = 11"));
        ds->Refresh();
        QCOMPARE(list(grid->TickedKeys()), (QList<int>{7}));
        QCOMPARE(grid->TickedCount(), 1);
        // Losing a tick on refresh emits TicksChanged just as a click does, which makes the third
        // signal.
        QCOMPARE(ticks.count(), 3);
        // TickedValues reads another field of the ticked rows: id 7 has sequencia 2.
        QCOMPARE(list(grid->TickedValues(QStringLiteral("sequencia"))), (QList<int>{2}));

        ds->Close();
        // Closing the dataset drops every tick.
        QCOMPARE(grid->TickedCount(), 0);
        QVERIFY(grid->TickedKeys().isEmpty());
    }

    void selectAllAndClear()
    {
        QSignalSpy ticks(grid.get(), &DbGrid::TicksChanged);
        ds->SetRecNo(4);
        // Ticks every row in list order, and, as the final count shows, emits a single
        // TicksChanged for the whole selection.
        grid->SelectAll();
        QCOMPARE(grid->TickedCount(), 5);
        QCOMPARE(list(grid->TickedKeys()), (QList<int>{-2, 7, 3, 11, 5}));
        QCOMPARE(ds->RecNo(), 4); // collecting does not move the cursor
        ds->SetRecNo(1);
        // ToggleTick acts on the current record, RecNo 1, which is id -2.
        grid->ToggleTick();
        QCOMPARE(list(grid->TickedKeys()), (QList<int>{7, 3, 11, 5}));
        grid->ClearTicks();
        QCOMPARE(grid->TickedCount(), 0);
        // Three signals in all: SelectAll, ToggleTick and ClearTicks each emit once.
        QCOMPARE(ticks.count(), 3);
    }

    void currentRowFollowsBothWays()
    {
        grid->resize(400, 300);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        ds->SetRecNo(3);
        // RecNo is 1-based and the grid row is 0-based, so RecNo 3 is row 2.
        QCOMPARE(grid->currentIndex().row(), 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 1));
        QCOMPARE(ds->RecNo(), 2);
        grid->setFocus();
        // Arrow keys move the dataset too: row 2 is RecNo 3, which is id 3.
        QTest::keyClick(grid.get(), Qt::Key_Down);
        QCOMPARE(ds->RecNo(), 3);
        QCOMPARE(ds->FieldByName(QStringLiteral("id_animal")).AsInteger(), 3);
        // Walking with the controls off leaves the grid where it was.
        ds->DisableControls();
        // With the controls disabled, the walk to Eof does not reach the grid; SetRecNo(3) before
        // enabling puts the cursor back on the grid's row, so re-enabling and refreshing both keep
        // row 2.
        for (ds->First(); !ds->Eof(); ds->Next()) {
        }
        QCOMPARE(grid->currentIndex().row(), 2);
        ds->SetRecNo(3);
        ds->EnableControls();
        QCOMPARE(grid->currentIndex().row(), 2);
        ds->Refresh();
        QCOMPARE(grid->currentIndex().row(), 2);
    }

    void displayFormatsAndStrikeOut()
    {
        const QAbstractItemModel *m = grid->model();
        // Column 0 is the tick column, headed "[ ]", so Ecc sits at column 2.
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("[ ]"));
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ecc"));
        QStringList ecc;
        for (int r = 0; r < m->rowCount(); ++r)
            ecc << m->index(r, 2).data().toString();
        QCOMPARE(ecc, (QStringList{"2,50", "1.234,50", "", "3,00", "0,75"}));
        // The GetText callback replaces the text the column displays, here prefixing "#" to A10.
        grid->SetColumnGetText(1, [](const TField &f) { return QStringLiteral("#") + f.AsString(); });
        QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("#A10"));
        grid->SetStrikeOut([](const TFields &row) { return row.FieldByName(QStringLiteral("ativo")).AsInteger() == 0; });
        // Row 1 is id 7, the only row with ativo 0.
        QVERIFY(grid->IsRowStruckOut(1));
        QVERIFY(!grid->IsRowStruckOut(0));
    }

    void buttonColumn()
    {
        QPixmap pm(16, 16);
        pm.fill(Qt::red);
        // AddButtonColumn returns the new column's index, which the clicks below use.
        const int col = grid->AddButtonColumn(QStringLiteral("Protocolo"), QIcon(pm));
        grid->resize(500, 300);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        QVERIFY(!grid->model()->index(0, col).data(Qt::DecorationRole).value<QIcon>().isNull());
        QSignalSpy buttons(grid.get(), &DbGrid::EditButtonClick);
        // A click on the button cell of row 3 emits EditButtonClick and moves the cursor to RecNo
        // 4; the later click on a normal cell adds no button signal and, since the tick column was
        // never clicked, no tick.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(3, col));
        QCOMPARE(buttons.count(), 1);
        QCOMPARE(ds->RecNo(), 4);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
        QCOMPARE(buttons.count(), 1);
        QCOMPARE(grid->TickedCount(), 0);
    }

    void enterAndDoubleClickAreOneSignal()
    {
        Form form;
        auto *layout = new QVBoxLayout(&form);
        // A second grid on the same dataset, placed inside a Form, with a focusable widget after
        // it to receive any focus move.
        auto *g = new DbGrid(&form);
        auto *after = new QWidget(&form);
        after->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(g);
        layout->addWidget(after);
        g->SetDataSet(ds.get());
        g->AddColumn(QStringLiteral("Nº Animal"), QStringLiteral("numero_animal"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QApplication::setActiveWindow(&form);
        g->setFocus();
        QTRY_VERIFY(g->hasFocus());
        // A grid whose rows open nothing lets Enter move on, like any other control.
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(after->hasFocus());
        g->setFocus();
        // Creating the spy connects to DblClick; from then on the same Enter emits DblClick
        // instead of moving the focus.
        QSignalSpy dbl(g, &DbGrid::DblClick);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(dbl.count(), 1);
        QVERIFY(g->hasFocus()); // the form did not take the Enter to move on
        // Double-clicking row 1 also emits DblClick and moves the dataset to RecNo 2.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 0)).center());
        QCOMPARE(dbl.count(), 2);
        QCOMPARE(ds->RecNo(), 2);
    }

    // The picture a user sees: not blank, with the tick, focus and alternate colours.
    void rendersTicksAndFocus()
    {
        grid->resize(360, 220);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        // Ticks RecNo 3 (grid row 2), then makes RecNo 1 current so that row 0 holds the focus.
        ds->SetRecNo(3);
        grid->ToggleTick();
        ds->SetRecNo(1);
        const QImage img = grid->grab().toImage();
        QVERIFY(!img.isNull());
        QHash<QRgb, int> colours;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ++colours[img.pixel(x, y) | 0xff000000];
        QVERIFY2(colours.size() > 10, "the grid picture is blank");
        // Each colour must cover more than 200 pixels, so a few stray pixels cannot pass for a
        // painted area.
        QVERIFY(colours.value(DbGrid::TickColor().rgb()) > 200);
        QVERIFY(colours.value(DbGrid::FocusColor().rgb()) > 200);
        QVERIFY(colours.value(DbGrid::AlternateColor().rgb()) > 200);
        // The ticked row is salmon across its cells, the focused cell blue.
        const auto pixelIn = [&](int row, int column) {
            const QRect r = grid->visualRect(grid->model()->index(row, column));
            // visualRect is in viewport coordinates while the grab covers the whole grid widget,
            // header included, so the point is mapped; sampling 2 px inside the top-left corner
            // keeps it off the grid lines.
            const QPoint p = grid->viewport()->mapTo(grid.get(), r.topLeft() + QPoint(2, 2));
            return QColor(img.pixel(p));
        };
        QCOMPARE(pixelIn(2, 1), DbGrid::TickColor());
        QCOMPARE(pixelIn(2, 2), DbGrid::TickColor());
        QCOMPARE(pixelIn(0, 1), DbGrid::FocusColor());
        QCOMPARE(pixelIn(1, 1), DbGrid::AlternateColor());
    }
};

QTEST_MAIN(tst_DbGrid)
#include "tst_DbGrid.moc"
