#pragma once

#include <QString>

class Workbook;

// Writes the workbook as an OpenDocument spreadsheet (.ods), replacing the file.
void WriteOds(const Workbook &book, const QString &path);

// Column widths are in characters of the .xlsx default font (7 pixels a digit at 96
// dpi, plus 5 pixels of margin), so that both files show the same widths.
int ColumnWidthPixels(double characters);
