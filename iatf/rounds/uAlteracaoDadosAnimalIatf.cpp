#include "iatf/rounds/uAlteracaoDadosAnimalIatf.h"

#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "iatf/rounds/AlteracaoDadosAnimalIatf.h"
#include "platform/Controles.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
void cinza(QWidget *w, bool sim)
{
    QPalette p = QApplication::palette(w);
    if (sim)
        p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    w->setPalette(p);
}
} // namespace

TfrmAlteracaoDadosAnimalIatf::TfrmAlteracaoDadosAnimalIatf(QWidget *parent)
    : Form(parent), Leitor(TLeitorBastao::GetInstance())
{
    setObjectName(QStringLiteral("frmAlteracaoDadosAnimalIatf"));
    setWindowTitle(QStringLiteral("Alteração de Dados do Animal"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    edNumeroAnimal = CriarControle<UpperEdit>(this, "edNumeroAnimal");
    edNumeroAnimal->setMaxLength(TRecordAnimalIatf::MaxNumero);
    edNumeroChip = CriarControle<UpperEdit>(this, "edNumeroChip");
    edNumeroChip->setMaxLength(TRecordAnimalIatf::MaxNumero);
    edNumeroChip->setReadOnly(true);
    edNumeroChip->setFocusPolicy(Qt::NoFocus);
    cinza(edNumeroChip, true);
    cbRacas = CriarLookup(this, "cbRacas", dmCombos->tbComboRacas, QStringLiteral("nome_raca"));
    cbCategoriasParto =
        CriarLookup(this, "cbCategoriasParto", dmCombos->tbComboCategoriasParto, QStringLiteral("nome_categoria"));
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nº Animal:"), edNumeroAnimal);
    campos->addRow(QStringLiteral("Nº Chip:"), edNumeroChip);
    campos->addRow(QStringLiteral("Raça:"), cbRacas);
    campos->addRow(QStringLiteral("Categoria de Partos:"), cbCategoriasParto);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(campos);
    lay->addLayout(botoes);
    setMinimumWidth(400);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](auto &&...) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](auto &&...) { btnCancelarClick(); });
}

TfrmAlteracaoDadosAnimalIatf::~TfrmAlteracaoDadosAnimalIatf()
{
    if (Leitor && Leitor->Target() == edNumeroChip)
        Leitor->ClearTarget();
    if (dmCombos) {
        dmCombos->tbComboRacas->Close(this);
        dmCombos->tbComboCategoriasParto->Close(this);
    }
}

void TfrmAlteracaoDadosAnimalIatf::FormShow()
{
    // Counted per window: lists the opener holds stay open for it.
    dmCombos->tbComboRacas->Open(this);
    dmCombos->tbComboCategoriasParto->Open(this);
    dmCombos->tbComboRacas->SetFiltered(false);
    dmCombos->tbComboCategoriasParto->SetFiltered(false);
    edNumeroAnimal->setText(Registro.numero_animal);
    edNumeroChip->setText(Registro.numero_chip);
    cbRacas->SetKeyValue(qint64(Registro.id_raca));
    cbCategoriasParto->SetKeyValue(qint64(Registro.id_categoria_partos));
    edNumeroAnimal->setFocus();
    if (Leitor->TipoLeitor == tpUsb) {
        edNumeroChip->setReadOnly(false);
        edNumeroChip->setFocusPolicy(Qt::StrongFocus);
        cinza(edNumeroChip, false);
        edNumeroChip->setFocus();
    } else if (Leitor->TipoLeitor == tpSerial && Leitor->Conectado) {
        Leitor->SetTarget(edNumeroChip);
    }
}

void TfrmAlteracaoDadosAnimalIatf::FormClose()
{
    dmCombos->tbComboRacas->SetFiltered(false);
    dmCombos->tbComboCategoriasParto->SetFiltered(false);
    dmCombos->tbComboRacas->Close(this);
    dmCombos->tbComboCategoriasParto->Close(this);
}

void TfrmAlteracaoDadosAnimalIatf::PreencherRegistro()
{
    Registro.numero_chip = edNumeroChip->text().trimmed().left(TRecordAnimalIatf::MaxNumero);
    Registro.numero_animal = edNumeroAnimal->text().trimmed().left(TRecordAnimalIatf::MaxNumero);
    if (cbRacas->KeyValueInt() != 0)
        Registro.id_raca = cbRacas->KeyValueInt();
    if (cbCategoriasParto->KeyValueInt() != 0)
        Registro.id_categoria_partos = cbCategoriasParto->KeyValueInt();
}

void TfrmAlteracaoDadosAnimalIatf::btnGravarClick()
{
    if (QWidget *w = focusWidget())
        w->clearFocus();
    if (!Dialogs::Confirm(QStringLiteral("Confirma alterar os dados do animal?")))
        return;
    const TRecordAnimalIatf antes = Registro;
    PreencherRegistro();
    try {
        TAlteracaoDadosAnimalIatf alteracao;
        alteracao.TipoIatf = TipoIatf;
        alteracao.Gravar(Registro);
    } catch (const Exception &e) {
        Registro = antes;
        Dialogs::MessageDlg(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message(), QStringLiteral("Erro"),
                            Dialogs::Icon::Error, Dialogs::Ok);
        return;
    }
    SetModalResult(mrOk);
}

void TfrmAlteracaoDadosAnimalIatf::btnCancelarClick() { SetModalResult(mrCancel); }
