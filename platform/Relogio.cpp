/*
 * Returns milliseconds from a function installed by tests when one is set. Otherwise it reads a
 * steady timer started on the first call, so the real clock counts from zero.
 */
#include "platform/Relogio.h"

#include <QElapsedTimer>

namespace Relogio {

namespace {
std::function<qint64()> &doTeste()
{
    static std::function<qint64()> relogio;
    return relogio;
}
} // namespace

qint64 AgoraMs()
{
    if (doTeste())
        return doTeste()();
    static QElapsedTimer desde;
    if (!desde.isValid())
        desde.start();
    return desde.elapsed();
}

void Definir(std::function<qint64()> agoraMs) { doTeste() = std::move(agoraMs); }

} // namespace Relogio
