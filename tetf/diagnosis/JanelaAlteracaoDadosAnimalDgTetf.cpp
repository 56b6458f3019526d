/*
 * Builds the TETF correction window on the shared one, using AlteracaoDadosTetf's table set.
 */
#include "tetf/diagnosis/JanelaAlteracaoDadosAnimalDgTetf.h"

TfrmAlteracaoDadosAnimalDgTetf::TfrmAlteracaoDadosAnimalDgTetf(QWidget *parent)
    : TfrmAlteracaoDadosAnimalDe(AlteracaoDadosTetf(), parent)
{
    setObjectName(QStringLiteral("frmAlteracaoDadosAnimalDgTetf"));
}
