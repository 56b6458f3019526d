#pragma once

#include "core/ZeosQuery.h"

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

// Writes the animal's row of the round as discarded or refused (updated when the
// round has the animal, inserted otherwise) with the round's queue row, in one unit.
class TAnimalDescarteRefugoIatf
{
public:
    TAnimalDescarteRefugoIatf() = default;

    TZeosQuery Query;
    qint32 TipoIatf = 0;
    TRecordDescarteRefugoIatf Registro;

    void Gravar();

    qint32 ProximoId();
    QString NomeTabela() const;
    bool Existe(qint32 IdAnimal);
    QString LerTipoIatfGenerico(qint32 IdLote);
    void Inserir();
    void InserirGenerico();
    void Alterar();

private:
    void ExigirLoteMembro(qint32 IdLote);
    // The row the last save wrote: the opener's animal, or the id a new row took.
    qint32 m_idGravado = 0;
};
