#pragma once

#include "rounds/ConfiguracaoCampos.h"

// "Configurações da Iatf": which optional inputs the IATF animal forms use.
// Saving applies the choice to the calling form at once.
class TfrmConfiguracoesIatf : public TfrmConfiguracoesCampos
{
    Q_OBJECT
public:
    explicit TfrmConfiguracoesIatf(QWidget *parent = nullptr);

    QCheckBox *chkEcc;
    QCheckBox *chkPesoKg;
    QCheckBox *chkTipoSaidaBrete;
    QCheckBox *chkTemperaturaRetal;
    QCheckBox *chkEscoreCio;
    QCheckBox *chkCiclicidade;
    QCheckBox *chkPresencaBezerro;
    QCheckBox *chkVacinaReprodutiva;
    QCheckBox *chkDescongeladorSemen;
    QCheckBox *chkDiametroFolicular;
    QCheckBox *chkExperimento;
    QCheckBox *chkTratamento;
    QCheckBox *chkObservacao;
    QCheckBox *chkInseminador;
    QCheckBox *chkTecnico;
    QCheckBox *chkStatusImplante;
};
