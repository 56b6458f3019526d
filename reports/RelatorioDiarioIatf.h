#pragma once

#include "core/SimpleProgress.h"
#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

#include <QString>

class Workbook;
class Worksheet;
struct AbaDiario;

// The inseminations and diagnoses a farm recorded in a period, over all its IATF lots
// and rounds: one sheet "Iatf", one "Diagnósticos", rounds one after the other.
class TRelatorioDiarioIatf
{
public:
    // Shows the shared one-bar progress window when none is open; the destructor
    // finishes and frees it.
    TRelatorioDiarioIatf();
    ~TRelatorioDiarioIatf();
    TRelatorioDiarioIatf(const TRelatorioDiarioIatf &) = delete;
    TRelatorioDiarioIatf &operator=(const TRelatorioDiarioIatf &) = delete;

    qint32 IdFazenda = 0;
    TDateTime DataInicial;
    TDateTime DataFinal;    // the whole day is included, whatever time a row's date carries
    qint16 TipoArquivo = 1; // 1 = .xlsx, any other value = .ods
    TZeosQuery Query;
    QString Pasta;          // ends with "/"

    // Writes the file; returns its path. Raises on any failure,
    // leaving no file under the final name.
    QString Executar();

private:
    // What selects a round's rows of the farm in the period.
    QString Filtro(const AbaDiario &aba) const;
    void EscreverCabecalho(Workbook &book, Worksheet &ws, const AbaDiario &aba);

    TSimpleProgressScope m_progresso;
};
