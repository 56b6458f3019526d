#pragma once

#include "rounds/ConfiguracaoCampos.h"

// "Configurações da Tetf": which optional inputs the TETF animal forms use.
// Saving applies the choice to the calling form at once.
class TfrmConfiguracoesTetf : public TfrmConfiguracoesCampos
{
    Q_OBJECT
public:
    explicit TfrmConfiguracoesTetf(QWidget *parent = nullptr);

    QCheckBox *chkEcc;
    QCheckBox *chkPesoKg;
    QCheckBox *chkDoppler;
    QCheckBox *chkTemperaturaRetal;
    QCheckBox *chkStatusImplante;
    QCheckBox *chkTecnico;
    QCheckBox *chkNumeroRegistro;
    QCheckBox *chkPresencaBezerro;
    QCheckBox *chkVacinaReprodutiva;
    QCheckBox *chkDescongeladorEmbriao;
    QCheckBox *chkExperimento;
    QCheckBox *chkTratamento;
    QCheckBox *chkObservacao;
};
