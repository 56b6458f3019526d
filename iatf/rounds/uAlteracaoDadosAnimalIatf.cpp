/*
 * Constructs the IATF animal-data correction window, passing AlteracaoDadosIatf() to its base and
 * setting its object name.
 */
#include "iatf/rounds/uAlteracaoDadosAnimalIatf.h"

TfrmAlteracaoDadosAnimalIatf::TfrmAlteracaoDadosAnimalIatf(QWidget *parent)
    : TfrmAlteracaoDadosAnimalDe(AlteracaoDadosIatf(), parent)
{
    setObjectName(QStringLiteral("frmAlteracaoDadosAnimalIatf"));
}
