#pragma once

#include "merged/ExportadorGenerico.h"

// The generic IATF of a merged lot into tb_iatf1..tb_iatf5 of its member lots; a
// row naming no IATF round stops the export before anything is written.
class TExportadorIatfGenerico : public TExportadorGenerico
{
public:
    TExportadorIatfGenerico();
};
