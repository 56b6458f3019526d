/*
 * Runs the "Carga Total" window. A click asks for confirmation, signs in with the login boxes,
 * then runs every reference load in DefinicoesCarga order with that token under a progress window.
 * Input is blocked during the sign-in and during the loads, and the error or result boxes appear
 * only after each block ends. The progress window sits in the shared frmProgressCargaSistema
 * pointer, which TCargaTabela reads to report each table, and it is finished and deleted on every
 * way out of the run.
 */
#include "sync/CargaSistema.h"

#include "core/DataModuleUtils.h"
#include "platform/Controles.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/InputBlocker.h"
#include "platform/SlotGuard.h"
#include "platform/WaitCursor.h"
#include "sync/CargaTabelas.h"
#include "sync/Memoria.h"
#include "sync/ProgressCargaSistema.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TfrmCargaSistema> frmCargaSistema;

// With no parent given, the window that is active at construction becomes the owner.
TfrmCargaSistema::TfrmCargaSistema(QWidget *parent) : Form(parent ? parent : QApplication::activeWindow())
{
    setObjectName(QStringLiteral("frmCargaSistema"));
    setWindowTitle(QStringLiteral("Carga Total"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    QGridLayout *campos = CriarCamposLogin(this);
    btnCargaSistema = CriarBotao(this, "btnCargaSistema", QString());
    btnCargaSistema->setToolTip(QStringLiteral("Iniciar carga"));
    if (dmUtils)
        btnCargaSistema->setIcon(dmUtils->imgButtons->Icon(Imagens::Carga));
    btnCargaSistema->setIconSize(QSize(32, 32));

    auto *linha = new QHBoxLayout;
    linha->addLayout(campos, 1);
    linha->addWidget(btnCargaSistema);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(linha);
    setTabOrder(edLogin, edSenha);
    setTabOrder(edSenha, btnCargaSistema);
    // The size is fixed at the layout's hint, grown to at least 340 by 100.
    setFixedSize(sizeHint().expandedTo(QSize(340, 100)));

    ConnectGuarded(btnCargaSistema, &QPushButton::clicked, this, [this](bool) { btnCargaSistemaClick(); });
}

void ExecutarCargasSistema(const QString &token)
{
    const TDevolverMemoriaAoFim devolver;
    // The first load that raises stops the loop: later tables are not fetched, while tables
    // already committed keep their new rows.
    for (const TDefinicaoCarga &definicao : DefinicoesCarga()) {
        TCargaTabela carga(definicao);
        carga.Init();
        carga.Token = token;
        carga.Executar();
        carga.Done();
    }
}

void TfrmCargaSistema::btnCargaSistemaClick()
{
    if (QWidget *w = focusWidget())
        w->clearFocus();
    if (!Dialogs::Confirm(QStringLiteral("Confirma iniciar a rotina da carga total?")))
        return;

    WaitCursor espera;
    QString token;
    QString erro;
    bool falhou = false;
    {
        // A second click during the run would start a load inside the first: no input
        // reaches any window while it runs (the windows still repaint). The boxes
        // come after, so they can be answered.
        const TInputBlocker semEntrada;
        try {
            token = Autenticar();
        } catch (const Exception &e) {
            erro = e.Message();
            falhou = true;
        }
    }
    if (falhou) {
        espera.Restore();
        Dialogs::Error(QStringLiteral("Erro na autenticação do usuário.\r\r") + erro);
        return;
    }

    // Its destructor runs however the block below is left, so the progress window is finished and
    // deleted and the shared pointer cleared even when a load raises.
    struct FimDoProgresso
    {
        ~FimDoProgresso()
        {
            if (TfrmProgressCargaSistema *janela = frmProgressCargaSistema) {
                janela->Finish();
                delete janela;
            }
            frmProgressCargaSistema = nullptr;
        }
    };
    {
        const FimDoProgresso fim;
        {
            const TInputBlocker semEntrada;
            try {
                frmProgressCargaSistema = nullptr;
                frmProgressCargaSistema = new TfrmProgressCargaSistema(this);
                frmProgressCargaSistema->Mostrar();
                // One step per definition; each TCargaTabela advances it once its rows are
                // committed.
                frmProgressCargaSistema->SetOperationMax(int(DefinicoesCarga().size()));
                ExecutarCargasSistema(token);
            } catch (const Exception &e) {
                erro = e.Message();
                falhou = true;
            }
            // The token is dropped as soon as the loads end, whether they succeeded or not.
            token.clear();
        }
        // Shown while the progress window still names the table that failed.
        if (falhou)
            Dialogs::Error(QStringLiteral("Erro na carga do sistema.\r\r") + erro);
    }
    espera.Restore();
    if (falhou)
        return;
    Dialogs::Information(QStringLiteral("Carga efetuada com sucesso."));
    // The window closes as accepted only after every load has run.
    SetModalResult(mrOk);
}
