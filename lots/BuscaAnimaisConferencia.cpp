/*
 * Builds the SQL that searches view_busca_animais_conferencia: a filter by client or by farm, a
 * substring match on the chosen column, and an order by that column and then the animal id.
 */
#include "lots/BuscaAnimaisConferencia.h"

#include "core/SqlLiterals.h"

#include <QtGlobal>

QString SqlBuscaAnimaisConferencia(int tipoBusca, int tipoBase, qint32 idFazenda, qint32 idPessoa,
                                   const QString &texto)
{
    static const char *const colunas[] = {"numero_animal", "numero_chip", "numero_sisbov"};
    // qBound clamps out-of-range choices: -1 searches numero_animal and 5 searches numero_sisbov.
    const QString coluna = QLatin1String(colunas[qBound(0, tipoBusca, 2)]);
    // Only tipoBase 1 filters by client; any other value filters by farm.
    const QString base =
        tipoBase == 1
            ? QStringLiteral("SELECT * FROM view_busca_animais_conferencia WHERE id_pessoa = %1 ").arg(idPessoa)
            : QStringLiteral("SELECT * FROM view_busca_animais_conferencia WHERE id_fazenda = %1 ").arg(idFazenda);
    return base + QStringLiteral("AND ") + SqlContainsText(coluna, texto)
           + QStringLiteral("\rORDER BY %1, id_animal").arg(coluna);
}
