#pragma once

#include "merged/TipoDgGenerico.h"

// The export of a generic diagnosis work form back into its member lots: on the
// button after a question, and unasked on every close. While it runs the form takes
// no input and does not close. Failures and rows without a round are shown, never
// raised. The work forms of merged IATF and TETF lots hold one each.
class TExportacaoDgGenerico
{
public:
    explicit TExportacaoDgGenerico(const TipoDgGenerico &tipo) : m_tipo(tipo) {}

    bool Exportando() const { return m_exportando; }

    // "Atualizar DG p/ Lotes": asks first.
    void Atualizar(qint32 IdLoteMesclado);
    // FormCloseQuery: false while an export runs; otherwise the notice, the export,
    // and true whatever its outcome.
    bool AoFechar(qint32 IdLoteMesclado);
    void Exportar(qint32 IdLoteMesclado);

private:
    const TipoDgGenerico &m_tipo;
    bool m_exportando = false;
};
