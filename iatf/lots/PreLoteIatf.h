#pragma once

#include "core/ZeosQuery.h"
#include "iatf/lots/ProtocoloIatf.h"

#include <QString>

// One IATF pre-lot (row of tb_pre_lotes_iatf): the plan of a lot with its protocol.
struct TRecordPreLoteIatf
{
    qint32 id = 0; // negative for pre-lots created on this computer
    QString nome_lote;
    qint32 id_fazenda = 0;
    qint32 id_estacao_monta = 0;
    qint32 id_programa_fomento = 0;
    qint32 qtd_animais = 0;
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    TDateTime data_media_parto;
    qint32 informar_touro = 0; // 1 when the bull is given per animal
    TRecordProtocoloIatf protocolo; // its dias_lib_touro is the pre-lot's
};

// Every field zero or empty, the protocol's too (there uso_implante is 0).
inline const TRecordPreLoteIatf PreLoteIatfVazio{};

// Validates, writes and reads IATF pre-lots: one row each, the protocol included.
class TPreLoteIatf
{
public:
    TPreLoteIatf() = default;
    virtual ~TPreLoteIatf() = default;

    TZeosQuery Query;

    // Next local id: one below the smallest negative id, or -1.
    qint32 ProximoId();
    // Raises one exception listing every broken rule, one "* " line each.
    void Validar(const TRecordPreLoteIatf &preLote);
    // preLote.id receives the new id.
    void Inserir(TRecordPreLoteIatf &preLote);
    void Alterar(const TRecordPreLoteIatf &preLote);
    TRecordPreLoteIatf Carregar(qint32 id);
};
