/*
 * Builds the IATF settings form on the shared settings form, giving it its names, title, caption
 * and table and the fields listed in OpcoesIatf. It then points its named check box members at the
 * boxes the base form made.
 */
#include "iatf/rounds/ConfiguracoesIatf.h"

#include "iatf/rounds/ConfiguracaoIatf.h"

TfrmConfiguracoesIatf::TfrmConfiguracoesIatf(QWidget *parent)
    : TfrmConfiguracoesCampos({"frmConfiguracoesIatf", "Configurações da Iatf", "Habilitar Campos da Iatf:", "gbCampos",
                               "tb_configuracoes_iatf", 8, {}},
                              CamposDasOpcoes(OpcoesIatf), parent)
{
    // Same order as the OpcoesIatf rows: Caixa(i) is the box made for row i.
    QCheckBox **membros[16] = {&chkEcc,           &chkPesoKg,           &chkTipoSaidaBrete,  &chkTemperaturaRetal,
                               &chkEscoreCio,     &chkCiclicidade,      &chkPresencaBezerro, &chkVacinaReprodutiva,
                               &chkDescongeladorSemen, &chkDiametroFolicular, &chkExperimento, &chkTratamento,
                               &chkObservacao,    &chkInseminador,      &chkTecnico,         &chkStatusImplante};
    for (int i = 0; i < 16; ++i)
        *membros[i] = Caixa(i);
}
