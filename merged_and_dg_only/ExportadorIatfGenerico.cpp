/*
 * The IATF exporter is the shared generic exporter, built from the IATF description kGenericoIatf.
 */
#include "merged_and_dg_only/ExportadorIatfGenerico.h"

#include "merged_and_dg_only/IatfGenerico.h"

TExportadorIatfGenerico::TExportadorIatfGenerico() : TExportadorGenerico(kGenericoIatf) {}
