#pragma once

#include "platform/Form.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class QPushButton;

// "Configurações da Iatf": which optional inputs the IATF animal forms use.
// Saving applies the choice to the calling form at once.
class TfrmConfiguracoesIatf : public Form
{
    Q_OBJECT
public:
    explicit TfrmConfiguracoesIatf(QWidget *parent = nullptr);

    // The animal form that opened the window (not owned).
    void DefinirFormulario(QWidget *form) { Formulario = form; }

    QGroupBox *gbCampos;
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
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;

private:
    QCheckBox *caixa(int i) const { return m_caixas[i]; }

    QPointer<QWidget> Formulario;
    QCheckBox *m_caixas[16];
};
