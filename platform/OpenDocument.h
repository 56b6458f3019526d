#pragma once

#include <QString>
#include <functional>

// Opens a written file with the system's default program. Tests install a hook
// that records the paths instead.
bool OpenDocument(const QString &filePath);

using OpenDocumentHook = std::function<bool(const QString &)>;
void SetOpenDocumentHook(OpenDocumentHook hook); // an empty hook restores the real opening
