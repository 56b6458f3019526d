#pragma once

#include <QString>

class Workbook;

// Writes the workbook as Office Open XML (.xlsx), replacing the file. Every cell gets
// its format with the font spelled out, since the library's default font is fixed.
void WriteXlsx(const Workbook &book, const QString &path);
