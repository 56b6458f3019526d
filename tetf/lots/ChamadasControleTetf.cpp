/*
 * Holds the TETF control centre's callbacks in one function-local static and fills them. They are
 * the pre-lot animal list and a TETF1 export that skips an already exported pre-lot.
 */
#include "tetf/lots/ChamadasControleTetf.h"

#include "tetf/lots/ControlePreLotesTetf.h"
#include "tetf/lots/ExportadorPreLoteTetf1.h"

namespace ChamadasControleTetf {

TChamadas &Chamadas()
{
    static TChamadas chamadas;
    return chamadas;
}

void Registrar()
{
    auto &c = Chamadas();
    c.AbrirAnimaisPreLote = AbrirAnimaisPreLoteTetf;
    c.EnviarPreLoteTetf1 = [](qint32 idPreLote) {
        TExportadorPreLoteTetf1 exportador;
        exportador.IdPreLote = idPreLote;
        if (!exportador.JaExportado())
            exportador.Executar();
    };
}

} // namespace ChamadasControleTetf
