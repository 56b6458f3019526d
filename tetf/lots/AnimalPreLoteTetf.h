#pragma once

#include "iatf/lots/comum/AnimalPreLote.h"

// The entry memory of the TETF entry windows; a pre-lot's (tb_memo_pre_lote_tetf)
// uses these members.
struct TRecordMemoTetf
{
    qint32 id_lote = 0;
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    qint32 id_touro = 0;
    qint32 id_experimento = 0;
    qint32 id_tratamento = 0;
    qint32 presenca_bezerro = 0;
    qint32 vacina_reprodutiva = 0;
    qint32 suplemento_p4 = 0;
    qint32 suplemento_vitaminico = 0;
    qint32 suplemento_gordura = 0;
    qint32 ciclicidade = 0;
    qint32 uso_implante = 0;
    qint32 open_conferencia = 0; // 1: the search among the animals for checking was on
    qint32 conferencia_tipo_busca = 0; // 0 number, 1 chip, 2 traceability code
    qint32 conferencia_tipo_base = 0; // 0 the farm's animals, 1 the client's
};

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
