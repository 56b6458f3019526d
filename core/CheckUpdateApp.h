#pragma once

#include <QString>
#include <QThread>

// The background update check: once per run, a connectivity test on its own
// thread, then the manifest request and the notice on the GUI thread.
// Created by the main window, which connects Notice to its ShowNotifier; the
// thread deletes itself when it ends (see Start).
class TCheckUpdateApp : public QThread
{
    Q_OBJECT
public:
    explicit TCheckUpdateApp(QObject *parent = nullptr);

    QString Message;         // the notice prepared for the main window
    QString Url;             // VersionInfoUrl()
    QString InstalledNumber; // the installed version text, compared by its dot-separated numbers

    // Time-outs of the connectivity test and of the manifest request.
    static constexpr int ConnectTimeoutMs = 3000;
    static constexpr int RequestTimeoutMs = 5000;

    // Marks the thread to delete itself when it ends and starts it.
    void Start();

    bool HasConnection();
    void CheckVersion(); // GUI thread
    void ShowNotice();

Q_SIGNALS:
    // Delivered on the GUI thread; the main window shows it in its notifier.
    void Notice(const QString &text);

protected:
    void run() override; // Execute
};
