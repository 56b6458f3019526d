#pragma once

#include "iatf/lots/PreLoteIatf.h"
#include "lots/CadastroLote.h"

// Entry and change of an IATF pre-lot with its protocol: the lot register with the bull box.
class TfrmPreLotesIatfCadastro : public TCadastroLote<TRecordPreLoteIatf, TPreLoteIatf>
{
    Q_OBJECT
public:
    explicit TfrmPreLotesIatfCadastro(QWidget *parent = nullptr);

    DateEdit *const edDataInseminacao = edData;
    TimeEdit *const edHoraInseminacao = edHora;
};
