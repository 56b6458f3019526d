/*
 * Builds the IATF animal-data correction on the AlteracaoDadosIatf description, under its own
 * object name.
 */
#include "iatf/diagnosis/uAlteracaoDadosAnimalDgIatf.h"

TfrmAlteracaoDadosAnimalDgIatf::TfrmAlteracaoDadosAnimalDgIatf(QWidget *parent)
    : TfrmAlteracaoDadosAnimalDe(AlteracaoDadosIatf(), parent)
{
    setObjectName(QStringLiteral("frmAlteracaoDadosAnimalDgIatf"));
}
