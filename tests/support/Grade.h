#pragma once

#include "platform/DbGrid.h"
#include "platform/SqlDataSet.h"

#include <QAbstractItemModel>
#include <QList>
#include <QTest>

// Ticking rows of a list the way the windows of every lot kind are worked.
namespace Grade {

// A click on the tick box of a row, as the user makes it.
inline void ClicarMarca(DbGrid *g, int linha)
{
    const QRect r = g->visualRect(g->model()->index(linha, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

// Ticks the rows whose key column holds each of ids, one locate and one tick each.
inline void MarcarPorId(SqlDataSet *lista, DbGrid *grid, const QList<int> &ids, const char *chave = "id_lote")
{
    for (int id : ids) {
        QVERIFY(lista->Locate(QLatin1String(chave), id));
        grid->SetTicked(true);
    }
}

} // namespace Grade
