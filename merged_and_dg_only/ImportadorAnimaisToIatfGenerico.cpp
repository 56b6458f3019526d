/*
 * The IATF candidate importer is the shared generic importer, built from the IATF description
 * kGenericoIatf.
 */
#include "merged_and_dg_only/ImportadorAnimaisToIatfGenerico.h"

#include "merged_and_dg_only/IatfGenerico.h"

TImportadorAnimaisToIatfGenerico::TImportadorAnimaisToIatfGenerico() : TImportadorAnimaisGenerico(kGenericoIatf) {}
