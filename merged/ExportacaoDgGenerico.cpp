/*
 * Runs the generic diagnosis export of a merged lot under a busy flag, either after a confirmation
 * or, on close, after a notice. Exportar builds a TExportadorDgGenerico and shows any Exception as
 * an error. When the run succeeds, it lists in a warning the animals that have no valid round.
 */
#include "merged/ExportacaoDgGenerico.h"

#include "merged/ExportadorDgGenerico.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

void TExportacaoDgGenerico::Atualizar(qint32 IdLoteMesclado)
{
    // A second click while an export runs is ignored and asks nothing.
    if (m_exportando)
        return;
    if (!Dialogs::Confirm(QStringLiteral("Confirma a atualização dos diagnósticos para os lotes?")))
        return;
    Exportar(IdLoteMesclado);
}

bool TExportacaoDgGenerico::AoFechar(qint32 IdLoteMesclado)
{
    // The export lets the event loop run; a close asked meanwhile would free the
    // form under it.
    if (m_exportando)
        return false;
    Dialogs::MessageDlg(QStringLiteral("É necessário atualizar os dignósticos para os lotes."), QStringLiteral("Aviso"),
                        Dialogs::Icon::Information, Dialogs::Ok);
    Exportar(IdLoteMesclado);
    return true;
}

void TExportacaoDgGenerico::Exportar(qint32 IdLoteMesclado)
{
    if (m_exportando)
        return;
    // Set before the exporter is built. The flag is cleared on both the failure path and the
    // success path before any message is shown.
    m_exportando = true;
    QStringList semRodada;
    try {
        TExportadorDgGenerico exportador(m_tipo);
        exportador.IdLoteMesclado = IdLoteMesclado;
        exportador.Executar();
        semRodada = exportador.SemRodada;
    } catch (const Exception &e) {
        m_exportando = false;
        Dialogs::Error(QStringLiteral("Erro na atualização dos dados\r\r") + e.Message());
        return;
    }
    m_exportando = false;
    // The list is read only after a successful run, because a failed run already returned.
    if (!semRodada.isEmpty())
        Dialogs::Warning(QStringLiteral("Os animais abaixo não têm rodada de DG válida e não foram atualizados:\r")
                         + semRodada.join(QStringLiteral(", ")));
}
