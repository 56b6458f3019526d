#pragma once

#include "iatf/diagnosis/EdicaoDgIatf.h"

// "Dados do Animal - DG Genérico": the diagnosis form of the rounds, on one animal
// of a merged lot's generic diagnosis, with the animal's member lot shown. Its
// round rules come from the row (TAnimalDgGenericoIatf).
class TfrmEdicaoDgGenericoIatf : public TfrmEdicaoDgIatf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDgGenericoIatf(QWidget *parent = nullptr);

protected:
    std::unique_ptr<TAnimalIatfDg> NovoAnimalDg() const override;
};
