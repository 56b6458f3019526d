/*
 * Opens the sign-in window and, once per showing, the backup window over the calling window before
 * a synchronisation uses its token.
 */
#include "sync/PedidoLogin.h"

#include "core/Backup.h"
#include "sync/LoginUser.h"

namespace PedidoLogin {
bool GarantirToken(const QString &token, QWidget *janela)
{
    if (token.isEmpty()) {
        TfrmLoginUser login(janela);
        login.ShowModal();
    }
    // token is a reference, so it is read again after the sign-in window closes.
    return !token.isEmpty();
}

bool PrepararUpload(const QString &token, bool &backupOferecido, const std::function<void()> &reabrirListas,
                    QWidget *janela)
{
    if (!GarantirToken(token, janela))
        return false;
    if (!backupOferecido) {
        {
            TfrmBackup backup(janela);
            backup.ShowModal();
        }
        backupOferecido = true;
        reabrirListas();
    }
    return true;
}
} // namespace PedidoLogin
