#pragma once

#include <QString>

// The search among the animals downloaded for checking, shared by the animal
// windows that import from it. tipoBusca: 0 number, 1 chip, 2 traceability
// number; tipoBase: 0 the farm, 1 the client. The typed text is matched as it
// is, anywhere in the column.
QString SqlBuscaAnimaisConferencia(int tipoBusca, int tipoBase, qint32 idFazenda, qint32 idPessoa,
                                   const QString &texto);
