#include "platform/OpenDocument.h"

#include "platform/SlotGuard.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {
OpenDocumentHook &hookRef()
{
    static OpenDocumentHook hook;
    return hook;
}

int &answerLimitRef()
{
    static int milliseconds = kOpenerAnswerLimitMs;
    return milliseconds;
}

// The openers' owner is never destroyed: a QProcess destroyed while its process runs
// kills it, and an opener still waiting for its viewer when the program ends must live on.
QObject &openers()
{
    static QObject *const owner = new QObject;
    return *owner;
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
    auto *process = new QProcess(&openers());
    process->setObjectName(QStringLiteral("xdg-open"));
    process->setProgram(opener);
    process->setArguments({filePath});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The first of the exit, a failed start and the limit answers; an exit after the
    // limit is not heard.
    auto reported = std::make_shared<bool>(false);
    auto report = [answered, reported](bool ok) {
        if (*reported)
            return;
        *reported = true;
        Guard([&] { answered(ok); });
    };
    QObject::connect(process, &QProcess::finished, process, [process, report](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        report(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        report(false);
    });
    auto *limit = new QTimer(process);
    limit->setObjectName(QStringLiteral("limit"));
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, process, [report] { report(true); });
    limit->start(answerLimitRef());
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

void SetOpenerAnswerLimitMs(int milliseconds)
{
    answerLimitRef() = milliseconds > 0 ? milliseconds : kOpenerAnswerLimitMs;
}

int RunningOpeners()
{
    int running = 0;
    for (const QProcess *process : openers().findChildren<QProcess *>(Qt::FindDirectChildrenOnly))
        if (process->state() != QProcess::NotRunning)
            ++running;
    return running;
}

namespace {
// The answer limit of each running opener.
QList<QTimer *> limites()
{
    QList<QTimer *> lista;
    for (const QProcess *process : openers().findChildren<QProcess *>(Qt::FindDirectChildrenOnly))
        if (auto *limit = process->findChild<QTimer *>(QStringLiteral("limit"), Qt::FindDirectChildrenOnly))
            lista << limit;
    return lista;
}
} // namespace

void EndOpenerWaits()
{
    for (QTimer *limit : limites())
        if (limit->isActive()) {
            QTimerEvent expiry(limit->timerId());
            QCoreApplication::sendEvent(limit, &expiry);
        }
}

QList<int> OpenerLimitsMs()
{
    QList<int> ms;
    for (const QTimer *limit : limites())
        ms << limit->interval();
    return ms;
}

void SetOpenDocumentHook(OpenDocumentHook hook) { hookRef() = std::move(hook); }
