#include "platform/OpenDocument.h"

#include "platform/SlotGuard.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace {
OpenDocumentHook &hookRef()
{
    static OpenDocumentHook hook;
    return hook;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// QDesktopServices only says here that xdg-open started; its exit status says whether
// a program took the file. It runs on its own, so the window is never held up.
void openWithXdgOpen(const QString &filePath, std::function<void(bool)> answered)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        answered(false);
        return;
    }
    // A child of the application while it runs, so that it is found and ends with it.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setObjectName(QStringLiteral("xdg-open"));
    process->setProgram(opener);
    process->setArguments({filePath});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Either signal may come first for an opener that could not start.
    auto reported = std::make_shared<bool>(false);
    auto report = [process, answered, reported](bool ok) {
        if (*reported)
            return;
        *reported = true;
        process->deleteLater();
        Guard([&] { answered(ok); });
    };
    QObject::connect(process, &QProcess::finished, process,
                     [report](int code, QProcess::ExitStatus status) { report(status == QProcess::NormalExit && code == 0); });
    QObject::connect(process, &QProcess::errorOccurred, process, [report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            report(false);
    });
    process->start();
}
#endif
} // namespace

void OpenDocument(const QString &filePath, std::function<void(bool opened)> answered)
{
    if (hookRef()) {
        answered(hookRef()(filePath));
        return;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    openWithXdgOpen(filePath, std::move(answered));
#else
    answered(QDesktopServices::openUrl(QUrl::fromLocalFile(filePath)));
#endif
}

void SetOpenDocumentHook(OpenDocumentHook hook) { hookRef() = std::move(hook); }
