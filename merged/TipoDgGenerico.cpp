/*
 * Builds the SQL rendering of one source expression for each render kind, and maps diagnosis names
 * back to their numbers.
 */
#include "merged/TipoDgGenerico.h"

QString RenderDg(TRenderDg render, const QString &e)
{
    switch (render) {
    case TRenderDg::Texto:
        return QStringLiteral("NULLIF(%1, '')").arg(e);
    case TRenderDg::Id:
        return QStringLiteral("NULLIF(CAST(%1 AS INTEGER), 0)").arg(e);
    case TRenderDg::Escore:
        return QStringLiteral("ROUND(COALESCE(%1, 0), 2)").arg(e);
    case TRenderDg::Dia:
        return QStringLiteral("date(%1)").arg(e);
    case TRenderDg::DiaHora:
        return QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', %1)").arg(e);
    }
    // Reached only for a value outside the enum.
    return QStringLiteral("NULL");
}

int TipoDgGenerico::RodadaDe(const QString &tipoDg) const
{
    // With rodadas 4, "DG3" gives 3 and "DG5" gives 0.
    for (int n = 1; n <= rodadas; ++n)
        if (tipoDg == TipoDg(n))
            return n;
    return 0;
}
