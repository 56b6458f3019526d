#pragma once

#include "core/ZeosQuery.h"
#include "iatf/lots/ProtocoloIatf.h"

#include <QString>

// One IATF lot (row of tb_lotes_iatf) with its IATF1 protocol.
struct TRecordLoteIatf
{
    qint32 id = 0; // negative for lots created on this computer
    QString nome_lote; // at most 100 characters
    qint32 id_fazenda = 0;
    qint32 id_estacao_monta = 0;
    qint32 id_programa_fomento = 0;
    qint32 qtd_animais = 0;
    qint32 dias_lib_touro = 0;
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    TDateTime data_media_parto;
    qint32 origem_pre_lote = 0;
    TRecordProtocoloIatf protocolo;

    static constexpr int MaxNomeLote = 100;
};

inline const TRecordLoteIatf LoteIatfVazio{};

// Validates, writes and reads IATF lots created on this computer.
class TLoteIatf
{
public:
    TLoteIatf() = default;
    virtual ~TLoteIatf() = default;

    TZeosQuery Query;

    // Next local id: one below the smallest negative id, or -1.
    qint32 ProximoId();
    // Raises one exception listing every broken rule, one "* " line each.
    void Validar(const TRecordLoteIatf &lote);
    // Writes the lot and its IATF1 protocol together; lote.id receives the new id.
    void Inserir(TRecordLoteIatf &lote);
    void Alterar(const TRecordLoteIatf &lote);
    TRecordLoteIatf Carregar(qint32 id);
};
