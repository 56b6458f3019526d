#pragma once

#include "core/SimpleProgress.h"
#include "core/ZeosQuery.h"
#include "rounds/AlteracaoDadosAnimal.h"
#include "iatf/rounds/AnimalIatf1.h"

// IATF: the thirteen tables of a lot in the order they are written and their captions;
// DG1..DG5 are 7..11, the generic diagnosis 22.
const TTipoAlteracaoDados &AlteracaoDadosIatf();
extern const QStringList TabelasAlteracaoDadosIatf;
extern const QStringList NomesTabelasAlteracaoDadosIatf;

// Corrects an animal's number, chip, breed and calving category in every IATF
// table of its lot at once, and marks the round the correction came from.
class TAlteracaoDadosAnimalIatf
{
public:
    TSimpleProgressScope Progresso;
    TZeosQuery Query;
    qint32 Codigo = 0;
    qint32 &TipoIatf = Codigo;

    void Validar(const TRecordAnimalIatf &registro);
    // All tables or none.
    void Gravar(const TRecordAnimalIatf &registro);
};
