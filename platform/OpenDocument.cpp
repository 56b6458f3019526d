#include "platform/OpenDocument.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
OpenDocumentHook &hookRef()
{
    static OpenDocumentHook hook;
    return hook;
}
} // namespace

bool OpenDocument(const QString &filePath)
{
    if (hookRef())
        return hookRef()(filePath);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}

void SetOpenDocumentHook(OpenDocumentHook hook) { hookRef() = std::move(hook); }
