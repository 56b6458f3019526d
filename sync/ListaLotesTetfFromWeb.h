#pragma once

#include "sync/ListaLotesFromWeb.h"

// TETF lots ("1 - Tetf") and TETF pre-lots ("2 - Pré-Lote") into tb_downloads_tetf.
class TListaLotesTetfFromWeb : public TListaLotesFromWeb
{
public:
    TListaLotesTetfFromWeb() : TListaLotesFromWeb(ListasWeb::LotesTetf) {}
};
