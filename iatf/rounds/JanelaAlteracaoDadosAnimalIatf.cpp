/*
 * Builds the IATF animal correction window from the shared form and the IATF correction rules.
 */
#include "iatf/rounds/JanelaAlteracaoDadosAnimalIatf.h"

TfrmAlteracaoDadosAnimalIatf::TfrmAlteracaoDadosAnimalIatf(QWidget *parent)
    : TfrmAlteracaoDadosAnimalDe(AlteracaoDadosIatf(), parent)
{
    setObjectName(QStringLiteral("frmAlteracaoDadosAnimalIatf"));
}
