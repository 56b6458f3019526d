/*
 * The generic diagnosis edit form is the IATF round form run with round 0 and code 22, with its
 * rows read as TAnimalDgGenericoIatf.
 */
#include "iatf/diagnosis/EdicaoDgGenericoIatf.h"

#include "iatf/diagnosis/AnimalDgGenericoIatf.h"

namespace {
const RodadaEdicaoDg kDgGenerico{0, "Dados do Animal - DG Genérico", 22, true};
} // namespace

TfrmEdicaoDgGenericoIatf::TfrmEdicaoDgGenericoIatf(QWidget *parent) : TfrmEdicaoDgIatf(kDgGenerico, parent) {}

std::unique_ptr<TAnimalIatfDg> TfrmEdicaoDgGenericoIatf::NovoAnimalDg() const
{
    return std::make_unique<TAnimalDgGenericoIatf>();
}
