#include "iatf/merged/ImportadorAnimaisToIatfGenerico.h"

#include "iatf/merged/IatfGenerico.h"

TImportadorAnimaisToIatfGenerico::TImportadorAnimaisToIatfGenerico() : TImportadorAnimaisGenerico(kGenericoIatf) {}
