/*
 * Builds the IATF diagnosis correction window from the IATF correction rules.
 */
#include "iatf/diagnosis/JanelaAlteracaoDadosAnimalDgIatf.h"

TfrmAlteracaoDadosAnimalDgIatf::TfrmAlteracaoDadosAnimalDgIatf(QWidget *parent)
    : TfrmAlteracaoDadosAnimalDe(AlteracaoDadosIatf(), parent)
{
    setObjectName(QStringLiteral("frmAlteracaoDadosAnimalDgIatf"));
}
