#pragma once

#include <QtGlobal>

#include <functional>

// Milliseconds on a clock that never goes back, for the short whiles the windows measure
// (a pause between keys, the time after a window closed). Tests step it.
namespace Relogio {
qint64 AgoraMs();
// An empty one brings back the program's steady clock.
void Definir(std::function<qint64()> agoraMs);
} // namespace Relogio
