#pragma once

#include "merged/ExportadorGenerico.h"

// The generic TETF of a merged lot into tb_tetf1..tb_tetf4 of its member lots; a
// row naming no transfer round is left out and listed in Ignorados.
class TExportadorTetfGenerico : public TExportadorGenerico
{
public:
    TExportadorTetfGenerico();
};
