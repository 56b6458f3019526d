/*
 * Fills the diagnosis-only rounds' registry with an import entry and the work-window opener, both
 * taking the round number.
 */
#include "dg_only/RegistroApenasDg.h"

#include "dg_only/ControleApenasDg.h"
#include "dg_only/ImportadorAnimaisToApenasDg.h"
#include "merged/RodadasMescladosApenasDg.h"

namespace RodadasMescladosApenasDg {

void RegistrarApenasDg()
{
    TRodadasApenasDg &rodadas = ApenasDg();
    // Each call builds its own importer for the given round, so nothing is kept from one import to
    // the next.
    rodadas.Importar = [](int rodada, qint32 IdLote, TDateTime DataDg) {
        TImportadorAnimaisToApenasDg importador(rodada);
        importador.IdLote = IdLote;
        importador.DataDg = DataDg;
        importador.Executar();
    };
    rodadas.AbrirControle = &TfrmControleApenasDg::Abrir;
}

} // namespace RodadasMescladosApenasDg
