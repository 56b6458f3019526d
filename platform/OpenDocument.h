#pragma once

#include <QList>
#include <QString>

#include <functional>

// Opens a written file with the system's default program, without waiting for it.
// `answered` runs once, with whether a program took the file: before this returns where
// the system says so at once, and later, from the event loop, where it answers only once
// its opener has run (xdg-open on Linux). Tests install a hook that records the paths
// instead; a hook returning false is a file no program takes.
void OpenDocument(const QString &filePath, std::function<void(bool opened)> answered);

// Some openers wait for the viewer they start and say nothing until it closes. One that
// has not answered within this time counts as having taken its file; it is left running.
inline constexpr int kOpenerAnswerLimitMs = 5000;
// Tests change the limit; 0 or less restores kOpenerAnswerLimitMs.
void SetOpenerAnswerLimitMs(int milliseconds);
// Openers started and still running, also those past the limit.
int RunningOpeners();
// Every opener that has not answered reaches its limit now, as its timer would (tests,
// which never wait it out).
void EndOpenerWaits();
// The limit each running opener was given, in milliseconds (tests).
QList<int> OpenerLimitsMs();

using OpenDocumentHook = std::function<bool(const QString &)>;
void SetOpenDocumentHook(OpenDocumentHook hook); // an empty hook restores the real opening
