#include "sync/PedidoLogin.h"

#include "core/Backup.h"
#include "sync/LoginUser.h"

namespace PedidoLogin {
bool GarantirToken(const QString &token)
{
    if (token.isEmpty()) {
        TfrmLoginUser login;
        login.ShowModal();
    }
    return !token.isEmpty();
}

bool PrepararUpload(const QString &token, bool &backupOferecido, const std::function<void()> &reabrirListas)
{
    if (!GarantirToken(token))
        return false;
    if (!backupOferecido) {
        {
            TfrmBackup backup;
            backup.ShowModal();
        }
        backupOferecido = true;
        reabrirListas();
    }
    return true;
}
} // namespace PedidoLogin
