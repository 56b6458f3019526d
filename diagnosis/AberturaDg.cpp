/*
 * Modal dialog that asks a diagnosis date and an ultrasound technician, with title and proposed
 * date set by the caller beforehand. Showing it opens the shared technicians list unfiltered, and
 * closing it closes that list again for this window, so each open is paired with one close. Gravar
 * accepts only a valid date and ends with mrOk; Cancelar ends with mrCancel.
 */
#include "diagnosis/AberturaDg.h"

#include "core/DataModuleCombos.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/SlotGuard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAberturaDg::TfrmAberturaDg(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAberturaDg"));
    setWindowTitle(QStringLiteral("Abertura do  Diagnóstico"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    edDataDiagnostico = new DateEdit(this);
    edDataDiagnostico->setObjectName(QStringLiteral("edDataDiagnostico"));
    cbTecnicos = new DbLookupCombo(this);
    cbTecnicos->setObjectName(QStringLiteral("cbTecnicos"));
    // The empty choice of the combo stands for the value "0".
    cbTecnicos->SetEmptyValue(QStringLiteral("0"));
    cbTecnicos->SetLookup(dmCombos->tbComboTecnicos, QStringLiteral("id"), QStringLiteral("nome_tecnico"));
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Neither button becomes the default when it has the focus, so Enter does not click it.
    for (QPushButton *b : {btnGravar, btnCancelar})
        b->setAutoDefault(false);

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Data do Diagnóstico:"), edDataDiagnostico);
    campos->addRow(QStringLiteral("Técnico US:"), cbTecnicos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(campos);
    lay->addLayout(botoes);
    setMinimumWidth(360);

    connect(btnGravar, &QPushButton::clicked, this, [this] { Guard([this] { btnGravarClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { Guard([this] { btnCancelarClick(); }); });
}

TfrmAberturaDg::~TfrmAberturaDg() = default;

void TfrmAberturaDg::FormShow()
{
    // Counted per window: the list stays open for the windows beneath. Every
    // technician is offered, whatever filter another window left on the list.
    dmCombos->tbComboTecnicos->SetFiltered(false);
    dmCombos->tbComboTecnicos->Open(this);
    edDataDiagnostico->setFocus();
}

void TfrmAberturaDg::FormClose() { dmCombos->tbComboTecnicos->Close(this); }

void TfrmAberturaDg::DefinirTitulo(const QString &Titulo) { setWindowTitle(Titulo); }

void TfrmAberturaDg::DefinirDataDiagnostico(TDateTime Data) { edDataDiagnostico->SetDate(Data); }

void TfrmAberturaDg::btnGravarClick()
{
    // The date is the only check here: an invalid one keeps the dialog open with the focus back on
    // the date, and no modal result is set.
    if (!edDataDiagnostico->IsValid()) {
        Dialogs::MessageDlg(QStringLiteral("A data do DG é inválida."), QStringLiteral("Erro"), Dialogs::Icon::Error,
                            Dialogs::Ok);
        edDataDiagnostico->setFocus();
        return;
    }
    // The technician is not checked, so the empty choice is accepted too.
    SetModalResult(mrOk);
}

void TfrmAberturaDg::btnCancelarClick() { SetModalResult(mrCancel); }
