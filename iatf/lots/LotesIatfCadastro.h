#pragma once

#include "iatf/lots/LoteIatf.h"
#include "lots/CadastroLote.h"

// Entry and change of an IATF lot created on this computer, with its IATF1 protocol.
class TfrmLotesIatfCadastro : public TCadastroLote<TRecordLoteIatf, TLoteIatf>
{
    Q_OBJECT
public:
    explicit TfrmLotesIatfCadastro(QWidget *parent = nullptr);

    DateEdit *const edDataInseminacao = edData;
    TimeEdit *const edHoraInseminacao = edHora;
};
