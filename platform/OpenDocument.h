#pragma once

#include <QString>
#include <functional>

// Opens a written file with the system's default program, without waiting for it.
// `answered` runs once, with whether a program took the file: before this returns where
// the system says so at once, and later, from the event loop, where it answers only once
// its opener has run (xdg-open on Linux). Tests install a hook that records the paths
// instead; a hook returning false is a file no program takes.
void OpenDocument(const QString &filePath, std::function<void(bool opened)> answered);

using OpenDocumentHook = std::function<bool(const QString &)>;
void SetOpenDocumentHook(OpenDocumentHook hook); // an empty hook restores the real opening
