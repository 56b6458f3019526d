#pragma once

#include "iatf/diagnosis/AlteracaoDadosAnimalDgIatf.h"
#include "rounds/JanelaAlteracaoDadosAnimal.h"

// The correction opened (F2) from a diagnosis form of rounds DG1..DG5 or from the
// generic diagnosis form.
class TfrmAlteracaoDadosAnimalDgIatf
    : public TfrmAlteracaoDadosAnimalDe<TRecordAnimalDgIatf, TAlteracaoDadosAnimalDgIatf>
{
    Q_OBJECT
public:
    explicit TfrmAlteracaoDadosAnimalDgIatf(QWidget *parent = nullptr);

    UpperEdit *const edNumeroAnimal = edNumero;
    // Round code of the opener: 7..11 for DG1..DG5, 22 for the generic diagnosis.
    qint32 &TipoDg = Codigo;
};
