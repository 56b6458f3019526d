#pragma once

#include "reports/RelatorioLote.h"

// The IATF/DG summary of a lot: per insemination round the animals counted by bull,
// breed, body condition, calving category and inseminator with the mean body
// condition; per diagnosis round the animals and their share by diagnosis and origin.
class TRelatorioResumoIatfDg : public TRelatorioLotes
{
public:
    TRelatorioResumoIatfDg();

    QString GerarArquivo(qint32 id) override;

private:
    void EscreverAbaIatf(qint32 id, const QString &aba, Worksheet &ws);
    void EscreverAbaDg(qint32 id, const QString &aba, int total, Worksheet &ws);
    // The round's title rows (row 4 "Fase: " and the round in capitals), merged across the sheet.
    void EscreverTitulosRodada(qint32 id, const QString &aba, int ultimaColuna, Worksheet &ws);
    // A row merged across, centred; the block style's fill on its first cell, borders on all.
    void EscreverLinhaBloco(Worksheet &ws, int linha, int ultimaColuna, const QString &texto);
    void EscreverMediaEcc(qint32 id, const QString &aba, int linha, Worksheet &ws);
    void EscreverResumoDiagnosticos(qint32 id, const QString &aba, int total, int &linha, Worksheet &ws);

    Workbook *m_book = nullptr;
};
