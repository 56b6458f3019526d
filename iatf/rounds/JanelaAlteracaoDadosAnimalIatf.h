#pragma once

#include "iatf/rounds/AlteracaoDadosAnimalIatf.h"
#include "rounds/JanelaAlteracaoDadosAnimal.h"

// The correction opened from an IATF round's animal window. The opener's own
// record is not changed; Animal() is the corrected copy after OK.
class TfrmAlteracaoDadosAnimalIatf : public TfrmAlteracaoDadosAnimalDe<TRecordAnimalIatf, TAlteracaoDadosAnimalIatf>
{
    Q_OBJECT
public:
    explicit TfrmAlteracaoDadosAnimalIatf(QWidget *parent = nullptr);

    UpperEdit *const edNumeroAnimal = edNumero;
    qint32 &TipoIatf = Codigo;
};
