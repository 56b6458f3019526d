#include "iatf/rounds/ConfiguracoesIatf.h"

#include "iatf/rounds/ConfiguracaoIatf.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmConfiguracoesIatf::TfrmConfiguracoesIatf(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmConfiguracoesIatf"));
    setWindowTitle(QStringLiteral("Configurações da Iatf"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    gbCampos = new QGroupBox(QStringLiteral("Habilitar Campos da Iatf:"), this);
    gbCampos->setObjectName(QStringLiteral("gbCampos"));
    auto *grade = new QGridLayout(gbCampos);
    for (int i = 0; i < 16; ++i) {
        auto *chk = new QCheckBox(QString::fromUtf8(OpcoesIatf[i].legenda), gbCampos);
        chk->setObjectName(QLatin1String(OpcoesIatf[i].caixa));
        m_caixas[i] = chk;
        grade->addWidget(chk, i % 8, i / 8);
    }
    QCheckBox **membros[16] = {&chkEcc,           &chkPesoKg,           &chkTipoSaidaBrete,  &chkTemperaturaRetal,
                               &chkEscoreCio,     &chkCiclicidade,      &chkPresencaBezerro, &chkVacinaReprodutiva,
                               &chkDescongeladorSemen, &chkDiametroFolicular, &chkExperimento, &chkTratamento,
                               &chkObservacao,    &chkInseminador,      &chkTecnico,         &chkStatusImplante};
    for (int i = 0; i < 16; ++i)
        *membros[i] = m_caixas[i];

    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnGravar, btnCancelar})
        b->setAutoDefault(false);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbCampos);
    lay->addLayout(botoes);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });
}

void TfrmConfiguracoesIatf::FormShow()
{
    TRecordConfiguracaoIatf registro;
    {
        TConfiguracaoIatf configuracao;
        configuracao.Carregar(registro);
    }
    for (int i = 0; i < 16; ++i)
        caixa(i)->setChecked(registro.*OpcoesIatf[i].campo == 1);
}

void TfrmConfiguracoesIatf::btnGravarClick()
{
    TRecordConfiguracaoIatf registro;
    for (int i = 0; i < 16; ++i)
        registro.*OpcoesIatf[i].campo = caixa(i)->isChecked() ? 1 : 0;
    try {
        TConfiguracaoIatf configuracao;
        configuracao.DefinirFormulario(Formulario);
        configuracao.Gravar(registro);
        configuracao.AplicarOpcoes(registro);
    } catch (const Exception &e) {
        // The ticks stay as typed, so the user can try again or cancel.
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}

void TfrmConfiguracoesIatf::btnCancelarClick() { SetModalResult(mrCancel); }
