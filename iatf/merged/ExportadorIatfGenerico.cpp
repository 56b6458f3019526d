/*
 * Sets up the generic IATF exporter by giving the shared generic exporter the IATF kind
 * descriptor.
 */
#include "iatf/merged/ExportadorIatfGenerico.h"

#include "iatf/merged/IatfGenerico.h"

TExportadorIatfGenerico::TExportadorIatfGenerico() : TExportadorGenerico(kGenericoIatf) {}
