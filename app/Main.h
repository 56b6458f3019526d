/*
 * Declares the main window. Its widgets and actions are public members, filled by the constructor,
 * so other code and tests reach them directly. The reader pointer, status panels, first-show flag,
 * update-check counter and hook, and the download-opener table are private. frmMain is the global
 * handle that the constructor sets.
 */
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class QTranslator;
class Notifier;
class TLeitorBastao;

// The main window: tool bar, menus and actions that open every work area, the
// reader status panels, the update notifier and the start-up timer.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // Static, so the title text is available without a window.
    static QString Caption();

    QToolBar *MainToolBar;
    QToolButton *btnCargaSistema;
    QToolButton *btnConfiguracoes;
    QToolButton *btnConfiguracoesLeitor;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QToolButton *btnOpenIatf;
    QToolButton *btnOpenTetf;
    QToolButton *btnOpenTouros;
    QToolButton *btnOpenDoadoras;
    QToolButton *btnOpenUploads;
    QToolButton *btnOpenDownloads;
    QToolButton *btnOpenInventarios;
    QWidget *MainStatusBar;
    QLabel *Image1;
    QMenuBar *MainMenu;
    QMenu *UploadsMenu;
    QMenu *DownloadsMenu;
    Notifier *ppNotifier;
    QTimer *TimerApp;

    QAction *actOpenCargaSistema;
    QAction *actOpenConfiguracaoSistema;
    QAction *actOpenConfiguracaoBastao;
    QAction *actOpenBackup;
    QAction *actOpenAtualizacoes;
    QAction *actOpenControleIatf;
    QAction *actOpenControleTetf;
    QAction *actOpenListaTouros;
    QAction *actOpenListaDoadoras;
    QAction *actOpenUploadIatf;
    QAction *actOpenUploadTetf;
    QAction *actOpenUploadTouros;
    QAction *actOpenDownloadsIatf;
    QAction *actOpenDownloadsTetf;
    QAction *actOpenImportadorAnimaisConferencia;
    QAction *actOpenInventarios;
    QAction *actOpenConfiguracoes;

    QString StatusPanel(int index) const;
    void SetStatusLeitorSerial(const QString &text);
    void UpdateStatusLeitor();
    void ShowNotifier(const QString &text);
    void StartCheckUpdateApp();
    // Counts StartCheckUpdateApp calls, including those the hook handled.
    int UpdateChecksStarted() const { return m_updateChecks; }
    // Tests replace the update-check thread.
    void setUpdateCheckHook(std::function<void()> hook) { m_updateCheckHook = std::move(hook); }
    void OpenCombosFazendasEstacoes();
    void CloseCombosFazendasEstacoes();

    // The download windows (lots of IATF, of TETF, animals for checking) open
    // through here, between the farm and season lookups; an action without its
    // window stays disabled.
    using OpenWindow = std::function<void(QWidget *owner)>;
    void SetDownloadWindow(QAction *action, OpenWindow open);

    void FormShow();
    void TimerAppTimer();
    void btnOpenUploadsClick();
    void btnOpenDownloadsClick();

    void actOpenConfiguracaoBastaoExecute();
    void actOpenCargaSistemaExecute();
    // Each wrapper only passes its action to openDownload, which looks up the registered opener.
    void actOpenDownloadsIatfExecute() { openDownload(actOpenDownloadsIatf); }
    void actOpenDownloadsTetfExecute() { openDownload(actOpenDownloadsTetf); }
    void actOpenImportadorAnimaisConferenciaExecute() { openDownload(actOpenImportadorAnimaisConferencia); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QToolButton *addButton(const char *name, const QString &caption, QAction *action, const QString &hint = {});
    QAction *makeAction(const char *name, const QString &caption);
    QAction *menuItemFor(QAction *action, const QString &caption);
    void openDownload(QAction *action);

    // Set by FormShow to the reader singleton and released in the destructor; null until the first
    // show.
    TLeitorBastao *FLeitor = nullptr;
    // Panel 0 holds the reader type, panel 1 the serial status.
    QLabel *m_panels[2];
    // Lets showEvent run FormShow only once.
    bool m_shown = false;
    int m_updateChecks = 0;
    // When set, StartCheckUpdateApp calls it instead of starting the thread.
    std::function<void()> m_updateCheckHook;
    // Keyed by action; filled by SetDownloadWindow and read by openDownload.
    QHash<QAction *, OpenWindow> m_downloadWindows;
};

extern TfrmMain *frmMain;
