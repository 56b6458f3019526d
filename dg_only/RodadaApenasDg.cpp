/*
 * Holds the table, list, count and search names of the four diagnosis-only rounds, finds one by
 * its number after a range check, and gives each round its refresh key.
 */
#include "dg_only/RodadaApenasDg.h"

#include "platform/Exceptions.h"

const RodadaApenasDg kRodadasApenasDg[4] = {
    {1, 0, "tb_ap_dg1", "view_lista_apenas_dg1", "view_count_diag_apenas_dg1", nullptr},
    {2, 8, "tb_ap_dg2", "view_lista_apenas_dg2", "view_count_diag_apenas_dg2", "view_busca_apenas_dg2"},
    {3, 9, "tb_ap_dg3", "view_lista_apenas_dg3", "view_count_diag_apenas_dg3", "view_busca_apenas_dg3"},
    {4, 10, "tb_ap_dg4", "view_lista_apenas_dg4", "view_count_diag_apenas_dg4", "view_busca_apenas_dg4"},
};

const RodadaApenasDg &RodadaApenasDgNumero(int rodada)
{
    // Checked before indexing: round 0 or 5 would fall outside the four entries; round 3 reads
    // index 2.
    if (rodada < 1 || rodada > 4)
        Raise(QStringLiteral("Rodada de DG do lote apenas DG inválida: %1.").arg(rodada));
    return kRodadasApenasDg[rodada - 1];
}

// Apart from the IATF rounds' codes (7..11, 22): both kinds of work window may be
// registered at once.
int ChaveControleApenasDg(const RodadaApenasDg &rodada) { return 100 + rodada.numero; }
