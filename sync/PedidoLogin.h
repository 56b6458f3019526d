#pragma once

#include <QString>
#include <functional>

class QWidget;

// What a synchronisation window asks of the user before it uses its token: the
// sign-in, and before an upload the backup. The sign-in hands the new token to
// the open windows (JanelasToken).
namespace PedidoLogin {
// A window with an empty token asks for a sign-in over itself (janela); true when it
// then holds one.
bool GarantirToken(const QString &token, QWidget *janela);
// Before an upload: the sign-in when the window holds no token and, once per
// showing of the window, the backup; false when the user gave up the sign-in.
// The backup closes and reopens the connection, so the window's lists are
// reopened through reabrirListas after it. Both windows open over janela.
bool PrepararUpload(const QString &token, bool &backupOferecido, const std::function<void()> &reabrirListas,
                    QWidget *janela);
} // namespace PedidoLogin
