#include "breeding_stock/PartidasTouroCadastro.h"

#include "platform/Controles.h"
#include "platform/DbEdit.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/SqlDataSet.h"
#include "platform/TextEdits.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>


// Dialog for entering or changing one semen batch. Before showing it, the opener sets Modo and
// IdPartida and calls DefinirTouro. FormShow loads the batch in mode 1. Gravar builds Registro
// from the boxes and hands it to TPartidaTouro::Inserir or Alterar. The dialog closes with mrOk
// only when that call returns without an exception; otherwise it shows the message and stays open.
TfrmPartidasTouroCadastro::TfrmPartidasTouroCadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmPartidasTouroCadastro"));
    setWindowTitle(QStringLiteral("Partidas do Touro"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);

    gbTouro = CriarControle<QGroupBox>(this, "gbTouro", QStringLiteral("Touro:"));
    edIdTouro = CriarControle<DbEdit>(gbTouro, "edIdTouro");
    edNomeTouro = CriarControle<DbEdit>(gbTouro, "edNomeTouro");
    {
        auto *l = new QFormLayout(gbTouro);
        l->addRow(QStringLiteral("ID:"), edIdTouro);
        l->addRow(QStringLiteral("Touro:"), edNomeTouro);
    }
    edPartida = CriarControle<UpperEdit>(this, "edPartida");
    edPartida->setMaxLength(TRecordPartidaTouro::MaxPartida);
    edPartida->setAlignment(Qt::AlignCenter);
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    btnCancelar = CriarBotao(this, "btnCancelar", QStringLiteral("Cancelar"));

    auto *dados = new QFormLayout;
    dados->addRow(QStringLiteral("Partida:"), edPartida);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbTouro);
    lay->addLayout(dados);
    lay->addLayout(botoes);
    resize(420, 200);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });
}

// The bull boxes are filled only here. PreencherRegistro later reads the bull id back from
// edIdTouro's text.
void TfrmPartidasTouroCadastro::DefinirTouro(const TFields &touro)
{
    edIdTouro->setText(touro.FindField(QStringLiteral("id")).AsString());
    edNomeTouro->setText(touro.FindField(QStringLiteral("nome_touro")).AsString());
}

void TfrmPartidasTouroCadastro::FormShow()
{
    if (Modo == 1)
        CarregarPartida();
    edPartida->setFocus();
    edPartida->selectAll();
}

void TfrmPartidasTouroCadastro::CarregarPartida()
{
    {
        // The inner block ends the TPartidaTouro as soon as the record is loaded.
        TPartidaTouro partida;
        Registro = partida.Carregar(IdPartida);
    }
    edPartida->setText(Registro.partida);
}

void TfrmPartidasTouroCadastro::PreencherRegistro()
{
    // anterior holds the values last loaded or saved, which are passed to TextoDaCaixa. Registro
    // is then reset, so a new batch keeps id 0.
    const TRecordPartidaTouro anterior = Registro;
    Registro = PartidaTouroVazia;
    if (Modo == 1)
        Registro.id = IdPartida;
    bool ok = false;
    // Empty or non-numeric text fails toInt. For example, "" gives ok false and id_touro 0, which
    // Validar rejects as a missing bull.
    const qint32 idTouro = edIdTouro->text().trimmed().toInt(&ok);
    Registro.id_touro = ok ? idTouro : 0;
    // Commas are removed from the code: "A,12" becomes "A12".
    Registro.partida = TextoDaCaixa(edPartida, anterior.partida).remove(QLatin1Char(','));
}

void TfrmPartidasTouroCadastro::btnGravarClick()
{
    // A Modo other than 0 or 1 makes Gravar do nothing.
    if (Modo == 0)
        Inserir();
    else if (Modo == 1)
        Alterar();
}

void TfrmPartidasTouroCadastro::btnCancelarClick() { SetModalResult(mrCancel); }

void TfrmPartidasTouroCadastro::Inserir()
{
    // PreencherRegistro sits inside the try, so its exceptions also reach the error dialog.
    try {
        PreencherRegistro();
        TPartidaTouro partida;
        partida.Inserir(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}

void TfrmPartidasTouroCadastro::Alterar()
{
    try {
        PreencherRegistro();
        TPartidaTouro partida;
        partida.Alterar(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    SetModalResult(mrOk);
}
