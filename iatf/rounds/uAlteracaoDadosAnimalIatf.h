#pragma once

#include "iatf/rounds/AnimalIatf1.h"
#include "iatf/rounds/uAlteracaoDadosAnimal.h"

// The correction opened from an IATF round's animal window. The opener's own
// record is not changed; Animal() is the corrected copy after OK.
class TfrmAlteracaoDadosAnimalIatf : public TfrmAlteracaoDadosAnimal
{
    Q_OBJECT
public:
    explicit TfrmAlteracaoDadosAnimalIatf(QWidget *parent = nullptr);

    qint32 TipoIatf = 0;

    void DefinirAnimal(const TRecordAnimalIatf &registro);
    const TRecordAnimalIatf &Animal() const { return Registro; }

protected:
    void GravarIdentificacao(const TIdentificacaoAnimal &id) override;

private:
    TRecordAnimalIatf Registro;
};
