/*
 * Builds the TETF field-settings window on the shared settings form, driven by OpcoesTetf and the
 * tb_configuracoes_tetf table.
 */
#include "tetf/rounds/ConfiguracoesTetf.h"

#include "tetf/rounds/ConfiguracaoTetf.h"

TfrmConfiguracoesTetf::TfrmConfiguracoesTetf(QWidget *parent)
    : TfrmConfiguracoesCampos({"frmConfiguracoesTetf", "Configurações da Tetf", "Habilitar Campos da Tetf:", "GroupBox1",
                               "tb_configuracoes_tetf", 7, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 3}},
                              CamposDasOpcoes(OpcoesTetf), parent)
{
    // Listed in OpcoesTetf's order, so Caixa(i) is the box for option i. A new option needs an
    // entry in both lists, with the 13 raised together.
    QCheckBox **membros[13] = {&chkEcc,           &chkPesoKg,         &chkDoppler,           &chkTemperaturaRetal,
                               &chkStatusImplante, &chkTecnico,       &chkNumeroRegistro,    &chkPresencaBezerro,
                               &chkVacinaReprodutiva, &chkDescongeladorEmbriao, &chkExperimento, &chkTratamento,
                               &chkObservacao};
    for (int i = 0; i < 13; ++i)
        *membros[i] = Caixa(i);
}
