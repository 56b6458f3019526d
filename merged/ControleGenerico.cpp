/*
 * Turns a kind's round work window into the window for a merged lot's generic round. It renames
 * the window and its list, retitles the lot box and adds a button that writes the rows back into
 * the member lots. Both that button and closing the window run Exportar, which runs a
 * TExportadorGenerico on IdLoteMesclado. m_exportando stops a second export or a close from
 * starting while one is running.
 */
#include "merged/ControleGenerico.h"

#include "core/DataModuleUtils.h"
#include "merged/ExportadorGenerico.h"
#include "merged/TipoGenerico.h"
#include "platform/BusyWindow.h"
#include "platform/Controles.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TfrmControleGenerico::TfrmControleGenerico(const TipoGenerico &generico, const TipoControleRodada &tipo,
                                           const RodadaControle &rodada, QWidget *parent)
    : TfrmControleRodada(tipo, rodada, parent), m_generico(generico)
{
    const QString rotulo = QLatin1String(tipo.sigla);
    // The object names become frmControle<sigla>Generico and tbListaAnimais<sigla>Generico.
    setObjectName(QStringLiteral("frmControle%1Generico").arg(rotulo));
    setWindowTitle(QLatin1String(generico.sigla) + QStringLiteral(" - Lote Mesclado"));
    tbListaAnimais->setObjectName(QStringLiteral("tbListaAnimais%1Generico").arg(rotulo));
    gbDadosLote->setTitle(QStringLiteral("Lote Mesclado:"));

    btnAtualizarLotes = CriarBotao(this, "btnAtualizarLotes",
                                   QStringLiteral("Atualizar %1 p/ Lotes").arg(QLatin1String(generico.sigla)));
    FiguraBotao(btnAtualizarLotes, Imagens::AtualizarLotes, 24);
    // The button is placed only when the base window's layout is a QVBoxLayout.
    if (auto *lay = qobject_cast<QVBoxLayout *>(layout()))
        lay->addWidget(btnAtualizarLotes, 0, Qt::AlignRight);
    ConnectGuarded(btnAtualizarLotes, &QPushButton::clicked, this, [this](bool) { btnAtualizarLotesClick(); });
    resize(1280, 405);
}

void TfrmControleGenerico::btnAtualizarLotesClick()
{
    // Ignored while an export runs; otherwise asks the kind's question first.
    if (m_exportando || !Dialogs::Confirm(QString::fromUtf8(m_generico.perguntaExportar)))
        return;
    Exportar();
}

bool TfrmControleGenerico::FormCloseQuery()
{
    // A close during an export is refused. Any other close warns, exports and closes even when the
    // export reported an error.
    if (m_exportando)
        return false;
    Dialogs::MessageDlg(QString::fromUtf8(m_generico.avisoFechar), QStringLiteral("Aviso"), Dialogs::Icon::Information,
                        Dialogs::Ok);
    Exportar();
    return true;
}

void TfrmControleGenerico::Exportar()
{
    // The window takes no input while the rows are written, and a close that still
    // reaches it waits for the end.
    const TBusyWindow ocupada(this);
    m_exportando = true;
    QStringList ignorados;
    try {
        TExportadorGenerico exportador(m_generico);
        exportador.IdLoteMesclado = IdLoteMesclado;
        exportador.Executar();
        ignorados = exportador.Ignorados;
    } catch (const Exception &e) {
        // The flag is cleared before the error box, so the window can export or close again
        // afterwards.
        m_exportando = false;
        Dialogs::Error(QStringLiteral("Erro na atualização dos dados\r\r") + e.Message());
        return;
    }
    m_exportando = false;
    // After a successful run, any records the exporter skipped are listed one per line.
    if (!ignorados.isEmpty())
        Dialogs::MessageDlg(QStringLiteral("Registros não atualizados:\r\r") + ignorados.join(QLatin1Char('\r')),
                            QStringLiteral("Aviso"), Dialogs::Icon::Warning, Dialogs::Ok);
}
