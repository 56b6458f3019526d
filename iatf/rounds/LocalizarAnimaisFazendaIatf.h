#pragma once

#include "rounds/LocalizarAnimaisRodada.h"

// Look-up of the animals of one farm and breeding season by number, chip or
// traceability code. It only shows: nothing is returned and nothing changes.
class TfrmLocalizarAnimaisFazendaIatf : public TfrmLocalizarAnimaisFazenda
{
    Q_OBJECT
public:
    explicit TfrmLocalizarAnimaisFazendaIatf(QWidget *parent = nullptr);

    // Opens the window for the opener's lot row, as every opener does.
    static void Abrir(QWidget *owner, const TFields &Lote);
};
