#pragma once

#include "iatf/diagnosis/ListaAnimaisSemOrigemIatf.h"

// "Animais Sem Origem - Lote Mesclado": those of every member lot of a merged
// lot; IdLote holds the merged lot.
class TfrmListaAnimaisSemOrigemIatfMesclado : public TfrmListaAnimaisSemOrigemBase
{
    Q_OBJECT
public:
    explicit TfrmListaAnimaisSemOrigemIatfMesclado(QWidget *parent = nullptr);
};
