#pragma once

#include "core/Progress.h"
#include "core/ZeosQuery.h"

#include <QString>

class Workbook;
class Worksheet;

// The inventory report: one workbook per inventory, a sheet "Animais" with one
// row per animal and a sheet "Resumo" with head counts per retiro, breed, age,
// calving category, animal category and animal type.
class TRelatorioInventarios
{
public:
    // Shows the shared two-bar progress window when none is open; the destructor
    // finishes and frees it.
    TRelatorioInventarios() = default;
    TRelatorioInventarios(const TRelatorioInventarios &) = delete;
    TRelatorioInventarios &operator=(const TRelatorioInventarios &) = delete;

    ArrIntegers Lotes;      // inventory ids, in the caller's order
    qint16 TipoArquivo = 1; // 1 = .xlsx, any other value = .ods
    TZeosQuery Query;
    QString Pasta;          // ends with "/"

    // One file per id, each added to `gravados` once complete; the files of the ids
    // before a failure stay written.
    void Executar(QStringList &gravados);
    // The same, returning the files.
    QStringList Executar();
    // Writes the workbook of one inventory; returns its file.
    QString GerarArquivo(qint32 idInventario);

    // The two sheets of one inventory, filled into the workbook.
    void EscreverAnimais(Workbook &book, Worksheet &ws, qint32 idInventario, int primeiraLinha);
    void EscreverAbaResumo(Workbook &book, qint32 idInventario);

private:
    TTwoBarProgressScope m_progress;
};
