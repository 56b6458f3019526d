/*
 * Builds the TETF diagnosis correction window on the shared data-change form with the TETF
 * data-change kind.
 */
#include "tetf/diagnosis/uAlteracaoDadosAnimalDgTetf.h"

TfrmAlteracaoDadosAnimalDgTetf::TfrmAlteracaoDadosAnimalDgTetf(QWidget *parent)
    : TfrmAlteracaoDadosAnimalDe(AlteracaoDadosTetf(), parent)
{
    setObjectName(QStringLiteral("frmAlteracaoDadosAnimalDgTetf"));
}
