#pragma once

#include "iatf/rounds/AcoesRodadaIatf.h"
#include "rounds/DescarteRefugoRodada.h"

#include <QString>

// One animal taken out of an insemination round, as its opener fills it and the
// discard window completes it.
struct TRecordDescarteRefugoIatf
{
    qint32 id_animal = 0; // 0: not stored in the round yet
    qint32 id_lote = 0;   // for the generic round of a merged lot: the member lot
    QString numero_animal; // 20
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    qint32 tipo_descarte = 0; // 1 discard, 2 refuse
    qint32 id_motivo_descarte = 0;
    QString obs_descarte; // 60
};

inline const TRecordDescarteRefugoIatf DescarteRefugoIatfVazio{};

// Round codes shared by the discard, bulk-change and data-correction windows.
enum TTipoIatf : qint32 {
    tiIatf1 = 2,
    tiIatf2 = 3,
    tiIatf3 = 4,
    tiIatf4 = 5,
    tiIatf5 = 6,
    tiIatfGenerico = 20,
};

// The round table of a round code; empty for any other code.
QString TabelaRodadaIatf(qint32 TipoIatf);

// The next local id of an IATF animal, taken from the shared counter.
qint32 ProximoIdAnimalIatf(TZeosQuery &Query);

// The discard of an insemination round.
class TAnimalDescarteRefugoIatf : public TDescarteRefugoRodada
{
public:
    TAnimalDescarteRefugoIatf() : TDescarteRefugoRodada(AcoesRodadaIatf()) {}

    qint32 &TipoIatf = Fase;
    TRecordDescarteRefugoIatf Registro;

    void Gravar();
};
