/*
 * Imports candidates through TImportadorAnimaisGenerico with the TETF description kGenericoTetf.
 */
#include "tetf/merged/ImportadorAnimaisToTetfGenerico.h"

#include "tetf/merged/TetfGenerico.h"

TImportadorAnimaisToTetfGenerico::TImportadorAnimaisToTetfGenerico() : TImportadorAnimaisGenerico(kGenericoTetf) {}
