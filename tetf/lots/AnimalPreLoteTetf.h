/*
 * Defines the TETF pre-lot recipient record, which adds receptor and registry numbers to the
 * shared pre-lot animal. Static accessors bind it to its kind, empty record and empty memo. The
 * shared pre-lot template is instantiated with this record.
 */
#pragma once

#include "prelots/AnimalPreLote.h"
#include "tetf/lots/MemoTetf.h"

// One recipient cow of a TETF pre-lot (row of tb_animais_pre_lote_tetf).
struct TRecordAnimalPreLoteTetf : TRecordAnimalPreLote
{
    QString numero_receptora; // 20
    QString numero_registro; // 20

    using Memo = TRecordMemoTetf;
    static const TipoPreLote &Tipo();
    static const TRecordAnimalPreLoteTetf &Vazio();
    static const Memo &MemoVazio();
};

// These are inline variables, so one object exists across all translation units and Vazio and
// MemoVazio return the same reference everywhere.
inline const TRecordAnimalPreLoteTetf AnimalPreLoteTetfVazio{};
inline const TRecordMemoTetf MemoTetfVazio{};
inline const TRecordAnimalPreLoteTetf &TRecordAnimalPreLoteTetf::Vazio() { return AnimalPreLoteTetfVazio; }
inline const TRecordMemoTetf &TRecordAnimalPreLoteTetf::MemoVazio() { return MemoTetfVazio; }

extern const TipoPreLote kPreLoteTetf;
inline const TipoPreLote &TRecordAnimalPreLoteTetf::Tipo() { return kPreLoteTetf; }

// The recipients of a TETF pre-lot and the pre-lot's entry memory.
class TAnimalPreLoteTetf : public TAnimalPreLote<TRecordAnimalPreLoteTetf>
{
public:
    bool VerificarNumeroDuplicado(const TRecordAnimalPreLoteTetf &r) { return NumeroDuplicado(r); }
    bool VerificarChipDuplicado(const TRecordAnimalPreLoteTetf &r) { return ChipDuplicado(r); }
};
