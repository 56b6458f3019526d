#pragma once

#include "iatf/diagnosis/AnimalIatfDg.h"
#include "iatf/rounds/uAlteracaoDadosAnimal.h"

// The correction opened (F2) from a diagnosis form of rounds DG1..DG5 or from the
// generic diagnosis form. It works on a copy of the opener's record; Animal() is
// the corrected copy after OK.
class TfrmAlteracaoDadosAnimalDgIatf : public TfrmAlteracaoDadosAnimal
{
    Q_OBJECT
public:
    explicit TfrmAlteracaoDadosAnimalDgIatf(QWidget *parent = nullptr);

    // Round code of the opener: 7..11 for DG1..DG5, 22 for the generic diagnosis.
    qint32 TipoDg = 0;

    void DefinirAnimal(const TRecordAnimalDgIatf &Registro);
    const TRecordAnimalDgIatf &Animal() const { return m_registro; }

protected:
    void GravarIdentificacao(const TIdentificacaoAnimal &id) override;

private:
    TRecordAnimalDgIatf m_registro;
};
