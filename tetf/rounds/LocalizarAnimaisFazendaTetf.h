#pragma once

#include "rounds/LocalizarAnimaisRodada.h"

// "Localizar Animais na Fazenda": the recipients of the lot's farm and breeding
// season and the lot each stands in. It only shows.
class TfrmLocalizarAnimaisFazendaTetf : public TfrmLocalizarAnimaisFazenda
{
    Q_OBJECT
public:
    explicit TfrmLocalizarAnimaisFazendaTetf(QWidget *parent = nullptr);

    qint32 &IdEstacao = IdEstacaoMonta;

    // Opens the window for the opener's lot row (a TETF lot or merged-lot row).
    static void Abrir(QWidget *owner, const TFields &Lote);
};
