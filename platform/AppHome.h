#pragma once

#include <QString>

// The program folder: the executable's folder, or MORVANTA_HOME when set.
QString AppHome();
// A path under the program folder, built with "/".
QString AppPath(const QString &relative);
