#pragma once

#include "core/SimpleProgress.h"
#include "core/ZeosQuery.h"

#include <QString>

class QWidget;
struct TOpcoesExportacao;

// The aspiration report: one oocyte collection as a one-sheet workbook for the
// laboratory (letterhead, the collection's data and means, one row per donor, totals,
// and a footer for the semen sent with a box for remarks).
class TRelatorioProtocolosAspiracao
{
public:
    // Shows the shared one-bar progress window when none is open; the destructor
    // finishes and frees it.
    TRelatorioProtocolosAspiracao();
    ~TRelatorioProtocolosAspiracao();
    TRelatorioProtocolosAspiracao(const TRelatorioProtocolosAspiracao &) = delete;
    TRelatorioProtocolosAspiracao &operator=(const TRelatorioProtocolosAspiracao &) = delete;

    qint32 IdColeta = 0;
    qint16 TipoArquivo = 1; // 1 = .xlsx, any other value = .ods
    TZeosQuery Query;
    QString Pasta;          // ends with "/"

    // Writes the file; returns its path. Database and file
    // errors raise, and leave no file behind.
    QString Executar();

private:
    TSimpleProgressScope m_progress;
};

// What the collection list's "Exportar" runs once the export dialog closed with OK:
// writes the collection's report with the chosen options while the window takes no
// input, then shows "Protocolo exportado com sucesso." or, on any failure,
// "Erro na exportação dos dados.\r\r" followed by its message. True when written.
bool ExportarProtocoloAspiracao(qint32 idColeta, const TOpcoesExportacao &opcoes, QWidget *janela = nullptr);
