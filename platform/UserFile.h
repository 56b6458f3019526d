#pragma once

#include <QString>

// A file written for the user (a spreadsheet, an upload document, a backup, the demo
// database) gets the permissions the user's other new files get: read and write as
// the umask allows, never the private 0600 a temporary file carries when it is
// renamed into place. Does nothing where the system has no such permissions.
bool GiveUserPermissions(const QString &path);
