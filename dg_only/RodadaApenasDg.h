#pragma once

// What one diagnosis round of a diagnosis-only lot is made of for its windows;
// the rest is shared.
struct RodadaApenasDg
{
    int numero;           // 1..4
    int tipoDg;           // round code of the search: 8..10; 0 = DG1, which has none
    const char *tabela;   // "tb_ap_dg2"
    const char *lista;    // "view_lista_apenas_dg2"
    const char *contagem; // "view_count_diag_apenas_dg2"
    const char *busca;    // "view_busca_apenas_dg2"; null in DG1
};
extern const RodadaApenasDg kRodadasApenasDg[4];
// The round 1..4; raises for any other number before anything is built.
const RodadaApenasDg &RodadaApenasDgNumero(int rodada);
// The key under which the shown work window of a round refreshes after a save.
int ChaveControleApenasDg(const RodadaApenasDg &rodada);
