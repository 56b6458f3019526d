#pragma once

#include "sync/ListaLotesFromWeb.h"

// IATF lots ("1 - Iatf"), IATF pre-lots ("2 - Pré-Lote") and diagnosis-only lots
// ("3 - Apenas Dg") into tb_downloads_iatf.
class TListaLotesIatfFromWeb : public TListaLotesFromWeb
{
public:
    TListaLotesIatfFromWeb() : TListaLotesFromWeb(ListasWeb::LotesIatf) {}
};
