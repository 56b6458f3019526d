/*
 * Builds the program's main window and connects each work area to it. The constructor creates one
 * QAction per work area, connects each to code that opens its window modally, and then shows the
 * same actions three ways: tool-bar buttons, pop-up menus for the uploads and downloads buttons,
 * and the menu bar. The first real show defers FormShow, which binds the reader singleton to the
 * two status panels, may offer the reader settings, and starts a timer whose first timeout stops
 * it and launches the update check. The download windows go through a table of opener functions,
 * and each opening is wrapped in opening and closing the farm and season lookups.
 */
#include "app/Main.h"

#include "breeding_stock/ListaDoadoras.h"
#include "breeding_stock/ListaTouros.h"
#include "core/Backup.h"
#include "core/CheckUpdateApp.h"
#include "core/ConfiguracaoLeitor.h"
#include "core/ConfiguracoesSistema.h"
#include "core/ConsultarAtualizacoes.h"
#include "core/DataModuleCombos.h"
#include "core/DataModuleUtils.h"
#include "core/LeitorBastao.h"
#include "iatf/lots/ControleIatf.h"
#include "tetf/lots/ControleTetf.h"
#include "inventory/ListaInventarios.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ImageList.h"
#include "platform/Notifier.h"
#include "platform/SlotGuard.h"
#include "platform/SqlDataSet.h"
#include "sync/CargaSistema.h"
#include "sync/ImportadorAnimaisConferencia.h"
#include "sync/ImportadorLotesIatf.h"
#include "sync/ImportadorLotesTetf.h"
#include "sync/UploadsIatf.h"
#include "sync/UploadsTetf.h"
#include "sync/UploadsTouros.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor only while it still points at that window;
// StopMorvanta deletes through it.
TfrmMain *frmMain = nullptr;

namespace {
// Every action opens its window the same way: modal, owned here, freed on return.
template <typename TForm>
void openModal(QWidget *owner)
{
    // A stack object: ShowModal returns when the window closes, and the window is destroyed at the
    // end of this scope, so nothing of it outlives the call.
    TForm frm(owner);
    frm.ShowModal();
}

// A tool-bar button keeps its own caption and hint: every later change of its
// action (enabled at run time, a new picture) would put the action's text back.
class TActionButton : public QToolButton
{
public:
    // The caption and hint are stored before any action is attached, so applyCaption can put them
    // back after QToolButton copies the action's text and tooltip.
    TActionButton(const QString &caption, const QString &hint, QWidget *parent)
        : QToolButton(parent), m_caption(caption), m_hint(hint)
    {
        applyCaption();
    }

    void applyCaption()
    {
        setText(m_caption);
        setToolTip(m_hint);
    }

protected:
    // Runs the base handler first, since on ActionChanged it copies the action's text and tooltip
    // onto the button; only afterwards are the stored ones written back. For the action being
    // added, addButton restores the caption itself.
    void actionEvent(QActionEvent *event) override
    {
        QToolButton::actionEvent(event);
        if (event->type() == QEvent::ActionChanged)
            applyCaption();
    }

private:
    QString m_caption;
    QString m_hint;
};

// Paints the background: a 1280×800 picture with a vertical gradient from a pale top colour to a
// darker green bottom and the program's name centred in bold 48-point type. Image1 stretches it to
// whatever size the window has.
QPixmap backgroundPicture()
{
    QPixmap pm(1280, 800);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(236, 242, 236));
    g.setColorAt(1, QColor(186, 206, 176));
    p.fillRect(pm.rect(), g);
    QFont f(QStringLiteral("Inconsolata"), 48, QFont::Bold);
    p.setFont(f);
    p.setPen(QColor(90, 120, 80));
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("Morvanta Desktop"));
    return pm;
}
} // namespace

QString TfrmMain::Caption() { return QStringLiteral("Morvanta Desktop - Versão [2.50] - [14/10/2026]"); }

// Every action is parented to the window, so Qt frees it with the window. The object name is the
// member's name, so findChild<QAction *>("actOpenBackup") reaches it.
QAction *TfrmMain::makeAction(const char *name, const QString &caption)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// Makes a separate action with its own caption and no picture. It forwards its triggered signal to
// the given action and follows that action's enabled state from then on. The starting state is
// copied by hand because enabledChanged fires only on later changes. Icon, text and checked state
// are not connected, so a picture must be copied explicitly, as the downloads submenu does.
QAction *TfrmMain::menuItemFor(QAction *action, const QString &caption)
{
    auto *item = new QAction(caption, this);
    connect(item, &QAction::triggered, action, &QAction::trigger);
    connect(action, &QAction::enabledChanged, item, &QAction::setEnabled);
    item->setEnabled(action->isEnabled());
    return item;
}

// A null action gives a plain button whose clicks the caller connects itself, as with the uploads
// and downloads buttons. With an action, setDefaultAction overwrites the text and tooltip with the
// action's, so the stored caption and hint are put back at once; an omitted hint sets an empty
// tooltip.
QToolButton *TfrmMain::addButton(const char *name, const QString &caption, QAction *action, const QString &hint)
{
    auto *b = new TActionButton(caption, hint, MainToolBar);
    b->setObjectName(QString::fromLatin1(name));
    if (action) {
        b->setDefaultAction(action);
        b->applyCaption();
    }
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumHeight(49);
    MainToolBar->addWidget(b);
    return b;
}

TfrmMain::TfrmMain(QWidget *parent) : QMainWindow(parent)
{
    frmMain = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Caption());
    QFont font(QStringLiteral("Inconsolata"));
    setFont(font);
    // The bold variant is shared by the tool bar and the status strip.
    QFont strong(QStringLiteral("Inconsolata"));
    strong.setWeight(QFont::Bold);

    actOpenCargaSistema = makeAction("actOpenCargaSistema", QStringLiteral("Carga Total"));
    actOpenConfiguracaoSistema = makeAction("actOpenConfiguracaoSistema", QStringLiteral("Configurações"));
    actOpenConfiguracaoBastao = makeAction("actOpenConfiguracaoBastao", QStringLiteral("Leitor"));
    actOpenBackup = makeAction("actOpenBackup", QStringLiteral("Backup"));
    actOpenAtualizacoes = makeAction("actOpenAtualizacoes", QStringLiteral("Atualizações"));
    actOpenControleIatf = makeAction("actOpenControleIatf", QStringLiteral("Iatf"));
    actOpenControleTetf = makeAction("actOpenControleTetf", QStringLiteral("Tetf"));
    actOpenListaTouros = makeAction("actOpenListaTouros", QStringLiteral("Touros"));
    actOpenListaDoadoras = makeAction("actOpenListaDoadoras", QStringLiteral("Doadoras"));
    actOpenUploadIatf = makeAction("actOpenUploadIatf", QStringLiteral("IATF"));
    actOpenUploadTetf = makeAction("actOpenUploadTetf", QStringLiteral("TETF"));
    actOpenUploadTouros = makeAction("actOpenUploadTouros", QStringLiteral("Touros"));
    actOpenDownloadsIatf = makeAction("actOpenDownloadsIatf", QStringLiteral("Lotes - IATF"));
    actOpenDownloadsTetf = makeAction("actOpenDownloadsTetf", QStringLiteral("Lotes - TETF"));
    actOpenImportadorAnimaisConferencia =
        makeAction("actOpenImportadorAnimaisConferencia", QStringLiteral("Animais p/ Conferência"));
    actOpenInventarios = makeAction("actOpenInventarios", QStringLiteral("Inventários"));
    actOpenConfiguracoes = makeAction("actOpenConfiguracoes", QStringLiteral("Configurações"));

    // Work areas built so far; the others stay disabled until their windows exist.
    for (QAction *a : {actOpenDownloadsIatf,
                       actOpenDownloadsTetf, actOpenImportadorAnimaisConferencia})
        a->setEnabled(false);
    // The lambdas ignore the signal's arguments (auto &&...). Windows that need steps before or
    // after them go through member functions; the rest use openModal.
    ConnectGuarded(actOpenConfiguracaoBastao, &QAction::triggered, this, [this](auto &&...) { actOpenConfiguracaoBastaoExecute(); });
    ConnectGuarded(actOpenConfiguracaoSistema, &QAction::triggered, this, [this](auto &&...) { openModal<TfrmConfiguracoesSistema>(this); });
    ConnectGuarded(actOpenAtualizacoes, &QAction::triggered, this, [this](auto &&...) { openModal<TfrmConsultarAtualizacoes>(this); });
    ConnectGuarded(actOpenBackup, &QAction::triggered, this, [this](auto &&...) { openModal<TfrmBackup>(this); });
    ConnectGuarded(actOpenCargaSistema, &QAction::triggered, this, [this](auto &&...) { actOpenCargaSistemaExecute(); });
    ConnectGuarded(actOpenControleIatf, &QAction::triggered, this, [this](auto &&...) { openModal<TfrmControleIatf>(this); });
    ConnectGuarded(actOpenControleTetf, &QAction::triggered, this, [this](auto &&...) { openModal<TfrmControleTetf>(this); });
    ConnectGuarded(actOpenListaTouros, &QAction::triggered, this, [this](auto &&...) { openModal<TfrmListaTouros>(this); });
    ConnectGuarded(actOpenListaDoadoras, &QAction::triggered, this, [this](auto &&...) { openModal<TfrmListaDoadoras>(this); });
    ConnectGuarded(actOpenInventarios, &QAction::triggered, this, [this](auto &&...) { openModal<TfrmListaInventarios>(this); });
    ConnectGuarded(actOpenUploadIatf, &QAction::triggered, this, [this](auto &&...) { openModal<TfrmUploadsIatf>(this); });
    ConnectGuarded(actOpenUploadTetf, &QAction::triggered, this, [this](auto &&...) { openModal<TfrmUploadsTetf>(this); });
    ConnectGuarded(actOpenUploadTouros, &QAction::triggered, this, [this](auto &&...) { openModal<TfrmUploadsTouros>(this); });
    ConnectGuarded(actOpenDownloadsIatf, &QAction::triggered, this, [this](auto &&...) { actOpenDownloadsIatfExecute(); });
    ConnectGuarded(actOpenDownloadsTetf, &QAction::triggered, this, [this](auto &&...) { actOpenDownloadsTetfExecute(); });
    ConnectGuarded(actOpenImportadorAnimaisConferencia, &QAction::triggered, this,
                   [this](auto &&...) { actOpenImportadorAnimaisConferenciaExecute(); });
    // Registering an opener enables its action again, because SetDownloadWindow sets the enabled
    // state from whether the function is empty. The three download actions are therefore disabled
    // only between the loop above and here; triggering them reaches openDownload through the
    // Execute wrappers connected above.
    SetDownloadWindow(actOpenDownloadsIatf, [](QWidget *owner) { openModal<TfrmImportadorLotesIatf>(owner); });
    SetDownloadWindow(actOpenDownloadsTetf, [](QWidget *owner) { openModal<TfrmImportadorLotesTetf>(owner); });
    SetDownloadWindow(actOpenImportadorAnimaisConferencia,
                      [](QWidget *owner) { openModal<TfrmImportadorAnimaisConferencia>(owner); });

    // Pictures are set only when the utilities module exists; without it, actions and buttons get
    // no icon and the tool bar keeps its default icon size. The IATF and TETF controls share one
    // picture, as do the three uploads and the three downloads.
    if (dmUtils) {
        const struct
        {
            QAction *action;
            int image;
        } pictures[] = {
            {actOpenCargaSistema, Imagens::Carga},         {actOpenConfiguracaoSistema, Imagens::Configuracoes},
            {actOpenConfiguracaoBastao, Imagens::Leitor},  {actOpenBackup, Imagens::Backup},
            {actOpenAtualizacoes, Imagens::Atualizacoes},  {actOpenControleIatf, Imagens::Rodada},
            {actOpenControleTetf, Imagens::Rodada},        {actOpenListaTouros, Imagens::Touros},
            {actOpenListaDoadoras, Imagens::Animais},      {actOpenInventarios, Imagens::Relatorio},
            {actOpenUploadIatf, Imagens::Upload},          {actOpenUploadTetf, Imagens::Upload},
            {actOpenUploadTouros, Imagens::Upload},        {actOpenDownloadsIatf, Imagens::AtualizarLotes},
            {actOpenDownloadsTetf, Imagens::AtualizarLotes},
            {actOpenImportadorAnimaisConferencia, Imagens::AtualizarLotes},
        };
        for (const auto &p : pictures)
            p.action->setIcon(dmUtils->imgButtons->Icon(p.image));
    }

    // The tool bar is built after the icons are set, so each button's setDefaultAction takes the
    // action's icon from the start.
    MainToolBar = new QToolBar(this);
    MainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    MainToolBar->setMovable(false);
    MainToolBar->setFont(strong);
    MainToolBar->setStyleSheet(QStringLiteral("QToolBar { background: white; }"));
    addToolBar(Qt::TopToolBarArea, MainToolBar);
    btnCargaSistema = addButton("btnCargaSistema", QStringLiteral("Carga"), actOpenCargaSistema,
                                QStringLiteral("Carga Total"));
    btnConfiguracoes = addButton("btnConfiguracoes", QStringLiteral("Configurações"), actOpenConfiguracaoSistema);
    btnConfiguracoesLeitor = addButton("btnConfiguracoesLeitor", QStringLiteral("Leitor"),
                                       actOpenConfiguracaoBastao, QStringLiteral("Configurar Bastão"));
    SpeedButton1 = addButton("SpeedButton1", QStringLiteral("Backup"), actOpenBackup);
    SpeedButton2 = addButton("SpeedButton2", QStringLiteral("Atualizações"), actOpenAtualizacoes);
    MainToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton1"));
    btnOpenIatf = addButton("btnOpenIatf", QStringLiteral("Iatf"), actOpenControleIatf);
    btnOpenTetf = addButton("btnOpenTetf", QStringLiteral("Tetf"), actOpenControleTetf);
    MainToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton2"));
    btnOpenTouros = addButton("btnOpenTouros", QStringLiteral("Touros"), actOpenListaTouros);
    btnOpenDoadoras = addButton("btnOpenDoadoras", QStringLiteral("Doadoras"), actOpenListaDoadoras);
    MainToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton3"));
    // The uploads and downloads buttons carry no action: their clicks pop up UploadsMenu and
    // DownloadsMenu below, and they get their pictures directly.
    btnOpenUploads = addButton("btnOpenUploads", QStringLiteral("Uploads"), nullptr);
    btnOpenDownloads = addButton("btnOpenDownloads", QStringLiteral("Donwloads"), nullptr);
    MainToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton4"));
    btnOpenInventarios = addButton("btnOpenInventarios", QStringLiteral("Inventários"), actOpenInventarios);
    if (dmUtils) {
        btnOpenUploads->setIcon(dmUtils->imgButtons->Icon(Imagens::Upload));
        btnOpenDownloads->setIcon(dmUtils->imgButtons->Icon(Imagens::AtualizarLotes));
        MainToolBar->setIconSize(QSize(32, 32));
    }
    ConnectGuarded(btnOpenUploads, &QToolButton::clicked, this, [this](auto &&...) { btnOpenUploadsClick(); });
    ConnectGuarded(btnOpenDownloads, &QToolButton::clicked, this, [this](auto &&...) { btnOpenDownloadsClick(); });

    // The pop-up menus hold the very same action objects as the menu bar's submenus, so enabling
    // an action shows in both places.
    UploadsMenu = new QMenu(this);
    UploadsMenu->setObjectName(QStringLiteral("UploadsMenu"));
    UploadsMenu->addActions({actOpenUploadIatf, actOpenUploadTetf, actOpenUploadTouros});
    DownloadsMenu = new QMenu(this);
    DownloadsMenu->setObjectName(QStringLiteral("DownloadsMenu"));
    DownloadsMenu->addAction(actOpenDownloadsIatf);
    DownloadsMenu->addAction(actOpenDownloadsTetf);
    DownloadsMenu->addSeparator();
    DownloadsMenu->addAction(actOpenImportadorAnimaisConferencia);

    MainMenu = menuBar();
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    // The Sistema submenu and the uploads and downloads submenus hold the actions themselves,
    // where picture and caption both show.
    QMenu *sistema = MainMenu->addMenu(QStringLiteral("Sistema"));
    sistema->addActions({actOpenCargaSistema, actOpenConfiguracaoSistema, actOpenConfiguracaoBastao, actOpenBackup,
                         actOpenAtualizacoes});
    // A menu bar shows an action's picture in place of its caption: the
    // top-level items are plain items standing for their actions.
    MainMenu->addAction(menuItemFor(actOpenControleIatf, QStringLiteral("Iatf")));
    MainMenu->addAction(menuItemFor(actOpenControleTetf, QStringLiteral("Tetf")));
    MainMenu->addAction(menuItemFor(actOpenListaTouros, QStringLiteral("Touros")));
    MainMenu->addAction(menuItemFor(actOpenListaDoadoras, QStringLiteral("Doadoras")));
    QMenu *uploads = MainMenu->addMenu(QStringLiteral("Uploads"));
    uploads->addActions({actOpenUploadIatf, actOpenUploadTetf, actOpenUploadTouros});
    QMenu *downloads = MainMenu->addMenu(QStringLiteral("Downloads"));
    downloads->addAction(actOpenDownloadsIatf);
    // The main menu's caption differs from the pop-up's by one blank.
    QAction *tetfItem = menuItemFor(actOpenDownloadsTetf, QStringLiteral("Lotes -TETF"));
    // The proxy has no picture of its own, so the action's icon is copied once here; a later icon
    // change on the action does not reach it.
    tetfItem->setIcon(actOpenDownloadsTetf->icon());
    downloads->addAction(tetfItem);
    downloads->addAction(actOpenImportadorAnimaisConferencia);

    // The central area is a vertical stack: the two-panel status strip at the top, and the
    // background picture below it taking all spare space (stretch 1).
    auto *central = new QWidget(this);
    auto *vlay = new QVBoxLayout(central);
    vlay->setContentsMargins(0, 0, 0, 0);
    vlay->setSpacing(0);
    MainStatusBar = new QWidget(central);
    MainStatusBar->setObjectName(QStringLiteral("MainStatusBar"));
    MainStatusBar->setFont(strong);
    auto *slay = new QHBoxLayout(MainStatusBar);
    slay->setContentsMargins(2, 2, 2, 2);
    // Panel 0 shows the reader type and panel 1 the serial reader's status; both read "..." until
    // FormShow fills them.
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = new QLabel(QStringLiteral("..."), MainStatusBar);
        m_panels[i]->setObjectName(QStringLiteral("MainStatusBarPanel%1").arg(i));
        m_panels[i]->setFixedWidth(300);
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        slay->addWidget(m_panels[i]);
    }
    slay->addStretch(1);
    vlay->addWidget(MainStatusBar);
    Image1 = new QLabel(central);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(backgroundPicture());
    Image1->setScaledContents(true);
    // The Ignored size policy keeps the 1280×800 picture from setting the window's minimum size;
    // setScaledContents then stretches it over the label.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    vlay->addWidget(Image1, 1);
    setCentralWidget(central);

    // Created hidden; ShowNotifier fills it in and shows it when the update check sends a notice.
    ppNotifier = new Notifier(this);
    ppNotifier->setObjectName(QStringLiteral("ppNotifier"));
    ppNotifier->hide();

    TimerApp = new QTimer(this);
    TimerApp->setObjectName(QStringLiteral("TimerApp"));
    // An interval of 10000 ms means the update check starts ten seconds after FormShow starts the
    // timer; TimerAppTimer stops it, so it fires once.
    TimerApp->setInterval(10000);
    ConnectGuarded(TimerApp, &QTimer::timeout, this, [this](auto &&...) { TimerAppTimer(); });
}

// The reader is released only if FormShow ran and took it. Close comes before FreeInstance, and
// FLeitor is cleared so the window holds no pointer to the freed singleton.
TfrmMain::~TfrmMain()
{
    // FormDestroy: nothing uses the reader after the main window.
    if (FLeitor) {
        FLeitor->Close();
        TLeitorBastao::FreeInstance();
        FLeitor = nullptr;
    }
    // Another window may have replaced the global; only this window's own entry is cleared.
    if (frmMain == this)
        frmMain = nullptr;
}

// Runs FormShow once: m_shown blocks later shows, and spontaneous shows (sent by the window
// system, as on restoring from minimised) never count. The zero-delay timer queues FormShow,
// inside Guard, after the current event.
void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown && !event->spontaneous()) {
        m_shown = true;
        // Let the window paint before the start-up question.
        QTimer::singleShot(0, this, [this] { Guard([this] { FormShow(); }); });
    }
}

// index must be 0 or 1, the two entries of m_panels.
QString TfrmMain::StatusPanel(int index) const { return m_panels[index]->text(); }

// Connected to the reader's StatusChanged in FormShow, so every status text the reader sends lands
// in panel 1 with this prefix.
void TfrmMain::SetStatusLeitorSerial(const QString &text)
{
    m_panels[1]->setText(QStringLiteral("Status do Leitor: ") + text);
}

// Panel 1 is cleared for a USB reader or no reader. For a serial reader it reads "Desconectado"
// while disconnected and otherwise keeps the last status the reader sent. Panel 0 names the type;
// any value other than tpUsb and tpSerial shows as none.
void TfrmMain::UpdateStatusLeitor()
{
    TLeitorBastao *leitor = TLeitorBastao::GetInstance();
    if (leitor->TipoLeitor != tpSerial)
        m_panels[1]->clear();
    if (leitor->TipoLeitor == tpSerial && !leitor->Conectado)
        SetStatusLeitorSerial(QStringLiteral("Desconectado"));
    switch (leitor->TipoLeitor) {
    case tpUsb: m_panels[0]->setText(QStringLiteral("Tipo do Leitor: Leitor ( via USB/Teclado )")); break;
    case tpSerial: m_panels[0]->setText(QStringLiteral("Tipo do Leitor: Leitor ( via Porta Serial )")); break;
    default: m_panels[0]->setText(QStringLiteral("Tipo do Leitor: Nenhum")); break;
    }
}

// Qt::UniqueConnection keeps a repeated call from connecting StatusChanged twice. Settings are
// loaded before the panels are filled, so they show the stored reader type. The lines after
// UpdateStatusLeitor set panel 1 to "Desconectado" for any serial reader, whether connected or
// not.
void TfrmMain::FormShow()
{
    FLeitor = TLeitorBastao::GetInstance();
    connect(FLeitor, &TLeitorBastao::StatusChanged, this, &TfrmMain::SetStatusLeitorSerial, Qt::UniqueConnection);
    FLeitor->LoadSettings();
    FLeitor->ClearTarget();
    UpdateStatusLeitor();
    if (FLeitor->TipoLeitor == tpSerial)
        SetStatusLeitorSerial(QStringLiteral("Desconectado"));
    else
        m_panels[1]->clear();
    // When ShowOnStart is 1, the window waits through Delay::Wait(500) and then asks whether to
    // open the reader settings, with No as the default answer. Yes opens them and refreshes the
    // panels.
    if (FLeitor->ShowOnStart == 1) {
        Delay::Wait(500);
        if (Dialogs::Confirm(QStringLiteral("Deseja abrir as configurações do leitor?"), QStringLiteral("Confirme"),
                             Dialogs::No))
            actOpenConfiguracaoBastaoExecute();
    }
    // The update check runs once per start, whatever was answered above.
    TimerApp->start();
}

void TfrmMain::TimerAppTimer()
{
    // Stopping the timer first makes the check a one-off per start.
    TimerApp->stop();
    StartCheckUpdateApp();
}

// The counter grows on every call, whether or not the hook handles it, which is what
// UpdateChecksStarted reports.
void TfrmMain::StartCheckUpdateApp()
{
    ++m_updateChecks;
    if (m_updateCheckHook) {
        m_updateCheckHook();
        return;
    }
    // The thread frees itself when it ends; its notice comes back on this thread.
    auto *check = new TCheckUpdateApp();
    // 4194304 is 4 × 1024 × 1024.
    check->setStackSize(4194304);
    connect(check, &TCheckUpdateApp::Notice, this, &TfrmMain::ShowNotifier);
    check->Start();
}

void TfrmMain::ShowNotifier(const QString &text)
{
    ppNotifier->setTitle(QStringLiteral("Aviso"));
    ppNotifier->setText(text);
    ppNotifier->ShowAtPos(50, 200);
}

// Both lookups are opened with this window as the owner argument; openDownload pairs each call
// with CloseCombosFazendasEstacoes.
void TfrmMain::OpenCombosFazendasEstacoes()
{
    dmCombos->tbComboFazendas->Open(this);
    dmCombos->tbComboEstacoesMonta->Open(this);
}

void TfrmMain::CloseCombosFazendasEstacoes()
{
    dmCombos->tbComboFazendas->Close(this);
    dmCombos->tbComboEstacoesMonta->Close(this);
}

// An empty function disables the action and is still stored, so openDownload then returns at once.
// A second call for the same action replaces its opener, because QHash::insert overwrites.
void TfrmMain::SetDownloadWindow(QAction *action, OpenWindow open)
{
    action->setEnabled(bool(open));
    m_downloadWindows.insert(action, std::move(open));
}

// An action without an entry gets an empty function from value(), so nothing opens and the lookups
// are not touched. Otherwise the lookups are opened before the window, which gets this window as
// its owner.
void TfrmMain::openDownload(QAction *action)
{
    const OpenWindow open = m_downloadWindows.value(action);
    if (!open)
        return;
    OpenCombosFazendasEstacoes();
    // The lookups are given back however the window ends.
    struct Close
    {
        TfrmMain *frm;
        ~Close() { frm->CloseCombosFazendasEstacoes(); }
    } close{this};
    open(this);
}

// Pops the menu up at the button's bottom-left corner, mapped to screen coordinates. popup returns
// at once, so the chosen action runs later through its own connection.
void TfrmMain::btnOpenUploadsClick()
{
    const QPoint at = btnOpenUploads->mapToGlobal(QPoint(0, btnOpenUploads->height()));
    UploadsMenu->popup(at);
}

void TfrmMain::btnOpenDownloadsClick()
{
    const QPoint at = btnOpenDownloads->mapToGlobal(QPoint(0, btnOpenDownloads->height()));
    DownloadsMenu->popup(at);
}

// The inner scope destroys the settings window before the panels are refreshed, so they show the
// reader as that window left it.
void TfrmMain::actOpenConfiguracaoBastaoExecute()
{
    {
        TfrmConfiguracaoLeitor frm(this);
        frm.ShowModal();
    }
    UpdateStatusLeitor();
}

// The global frmCargaSistema points at the window only while it is modal. The Liberar guard
// deletes the window and resets the global on every way out, including an exception from
// ShowModal.
void TfrmMain::actOpenCargaSistemaExecute()
{
    frmCargaSistema = new TfrmCargaSistema(this);
    struct Liberar
    {
        ~Liberar()
        {
            delete frmCargaSistema.data();
            frmCargaSistema = nullptr;
        }
    } liberar;
    frmCargaSistema->ShowModal();
}
