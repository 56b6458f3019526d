#pragma once

#include "sync/ListaLotesFromWeb.h"

// The IATF and TETF lots whose animals can be loaded for checking, into
// tb_downloads_conferencia.
class TListaLotesConferenciaFromWeb : public TListaLotesFromWeb
{
public:
    TListaLotesConferenciaFromWeb() : TListaLotesFromWeb(ListasWeb::LotesConferencia) {}
};
