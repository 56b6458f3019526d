/*
 * Exports through TExportadorGenerico with the TETF description kGenericoTetf.
 */
#include "tetf/merged/ExportadorTetfGenerico.h"

#include "tetf/merged/TetfGenerico.h"

TExportadorTetfGenerico::TExportadorTetfGenerico() : TExportadorGenerico(kGenericoTetf) {}
