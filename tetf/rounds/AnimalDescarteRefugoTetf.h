#pragma once

#include "rounds/DescarteRefugoRodada.h"
#include "tetf/rounds/AcoesRodadaTetf.h"

// One recipient taken out of a transfer round, as its entry form fills it and the
// discard window completes it.
struct TRecordDescarteRefugoTetf
{
    qint32 IdAnimal = 0; // 0: not saved in the round yet
    qint32 IdLote = 0;
    QString NumeroReceptora; // 20
    qint32 IdRaca = 0;
    qint32 IdCategoriaPartos = 0;
    qint32 TipoDescarte = 0; // 1 discard, 2 refuse
    qint32 IdMotivoDescarte = 0;
    QString ObsDescarte; // 60
};

inline const TRecordDescarteRefugoTetf DescarteRefugoTetfVazio{};

// The discard of a transfer round (phases 12 to 15, 21 the generic TETF).
class TAnimalDescarteRefugoTetf : public TDescarteRefugoRodada
{
public:
    TAnimalDescarteRefugoTetf() : TDescarteRefugoRodada(AcoesRodadaTetf()) {}

    TRecordDescarteRefugoTetf Dados;

    void Gravar();
    QString TipoTetfDoLote(qint32 IdLote) { return TipoDoLote(IdLote); }
};
