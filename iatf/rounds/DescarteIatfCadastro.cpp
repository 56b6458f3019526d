#include "iatf/rounds/DescarteIatfCadastro.h"

#include "core/DataModuleCombos.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The phase box lists IATF1 to IATF4 and the generic round; IATF5 shows its own name.
int indiceFase(qint32 tipoIatf)
{
    switch (tipoIatf) {
    case tiIatf1: return 0;
    case tiIatf2: return 1;
    case tiIatf3: return 2;
    case tiIatf4: return 3;
    case tiIatfGenerico: return 4;
    case tiIatf5: return 5;
    default: return -1;
    }
}
} // namespace

TfrmDescarteIatfCadastro::TfrmDescarteIatfCadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmDescarteIatfCadastro"));
    setWindowTitle(QStringLiteral("Descarte/Refugo - IATF"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    cbFaseIatf = new QComboBox(this);
    cbFaseIatf->setObjectName(QStringLiteral("cbFaseIatf"));
    cbFaseIatf->addItems({QStringLiteral("IATF1"), QStringLiteral("IATF2"), QStringLiteral("IATF3"),
                          QStringLiteral("IATF4"), QStringLiteral("GENERICO"), QStringLiteral("IATF5")});
    cbFaseIatf->setEnabled(false);
    cbFaseIatf->setFocusPolicy(Qt::NoFocus);
    edNumeroAnimal = new UpperEdit(this);
    edNumeroAnimal->setObjectName(QStringLiteral("edNumeroAnimal"));
    edNumeroAnimal->setReadOnly(true);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItems({QStringLiteral("1 - Descarte"), QStringLiteral("2 - Refugo")});
    cbTipo->setCurrentIndex(-1);
    cbMotivos = new DbLookupCombo(this);
    cbMotivos->setObjectName(QStringLiteral("cbMotivos"));
    cbMotivos->SetEmptyValue(QStringLiteral("0"));
    cbMotivos->SetEmptyText(QStringLiteral("Não Informado"));
    cbMotivos->SetLookup(dmCombos->tbComboMotivosDescarteIatf, QStringLiteral("id"), QStringLiteral("motivo_descarte"));
    edObservacao = new QLineEdit(this);
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    edObservacao->setMaxLength(60);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnGravar, btnCancelar})
        b->setAutoDefault(false);

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Fase:"), cbFaseIatf);
    campos->addRow(QStringLiteral("Nº Animal:"), edNumeroAnimal);
    campos->addRow(QStringLiteral("Tipo:"), cbTipo);
    campos->addRow(QStringLiteral("Motivo:"), cbMotivos);
    campos->addRow(QStringLiteral("Observação:"), edObservacao);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(campos);
    lay->addLayout(botoes);
    setMinimumWidth(420);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](auto &&...) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](auto &&...) { btnCancelarClick(); });
}

TfrmDescarteIatfCadastro::~TfrmDescarteIatfCadastro()
{
    // A window destroyed without closing still gives its list back.
    if (dmCombos)
        dmCombos->tbComboMotivosDescarteIatf->Close(this);
}

void TfrmDescarteIatfCadastro::FormShow()
{
    dmCombos->tbComboMotivosDescarteIatf->Open(this);
    dmCombos->tbComboMotivosDescarteIatf->SetFiltered(false);
    edNumeroAnimal->setText(Registro.numero_animal);
    cbFaseIatf->setCurrentIndex(indiceFase(TipoIatf));
    cbTipo->setFocus();
}

void TfrmDescarteIatfCadastro::FormClose() { dmCombos->tbComboMotivosDescarteIatf->Close(this); }

void TfrmDescarteIatfCadastro::btnGravarClick()
{
    TRecordDescarteRefugoIatf registro = Registro;
    if (cbTipo->currentIndex() >= 0)
        registro.tipo_descarte = cbTipo->currentIndex() + 1;
    if (cbMotivos->KeyValueInt() != 0)
        registro.id_motivo_descarte = cbMotivos->KeyValueInt();
    registro.obs_descarte = edObservacao->text().trimmed().left(60);
    try {
        TAnimalDescarteRefugoIatf descarte;
        descarte.TipoIatf = TipoIatf;
        descarte.Registro = registro;
        descarte.Gravar();
    } catch (const Exception &e) {
        Dialogs::MessageDlg(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message(), QStringLiteral("Erro"),
                            Dialogs::Icon::Error, Dialogs::Ok);
        return;
    }
    Registro = registro;
    Dialogs::MessageDlg(QStringLiteral("Registro gravado com sucesso."), QStringLiteral("Sucesso"),
                        Dialogs::Icon::Information, Dialogs::Ok);
    SetModalResult(mrOk);
}

void TfrmDescarteIatfCadastro::btnCancelarClick() { SetModalResult(mrCancel); }
