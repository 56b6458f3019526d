#pragma once

#include "prelots/AnimalPreLote.h"
#include "iatf/rounds/AnimalIatf1.h"

// One animal of an IATF pre-lot, as the pre-lot animal window passes it.
struct TRecordAnimalPreLoteIatf : TRecordAnimalPreLote
{
    QString numero_animal; // 20

    using Memo = TRecordMemoAnimalIatf;
    static const TipoPreLote &Tipo();
    static const TRecordAnimalPreLoteIatf &Vazio();
    static const Memo &MemoVazio();
};

inline const TRecordAnimalPreLoteIatf AnimalPreLoteIatfVazio{};
inline const TRecordMemoAnimalIatf MemoAnimalPreLoteIatfVazio{};
inline const TRecordAnimalPreLoteIatf &TRecordAnimalPreLoteIatf::Vazio() { return AnimalPreLoteIatfVazio; }
inline const TRecordMemoAnimalIatf &TRecordAnimalPreLoteIatf::MemoVazio() { return MemoAnimalPreLoteIatfVazio; }

extern const TipoPreLote kPreLoteIatf;
inline const TipoPreLote &TRecordAnimalPreLoteIatf::Tipo() { return kPreLoteIatf; }

// The animals of an IATF pre-lot (tb_animais_pre_lote_iatf) and the pre-lot's
// entry memory (tb_memo_pre_lote_iatf).
class TAnimalPreLoteIatf : public TAnimalPreLote<TRecordAnimalPreLoteIatf>
{
};
