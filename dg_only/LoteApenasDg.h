#pragma once

#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

#include <QString>

// One diagnosis-only lot (row of tb_lotes_apenas_dg).
struct TRecordLoteApenasDg
{
    qint32 id = 0; // negative for lots created on this computer
    qint32 id_fazenda = 0;
    qint32 id_estacao_monta = 0;
    QString nome_lote; // the window limits it to 100 characters
    qint32 qtd_animais = 0;
    TDateTime data_ultimo_dg;  // loaded only
    qint32 id_lote_mesclado = 0; // loaded only
    qint32 id_experimento = 0;
    qint32 id_tratamento = 0;

    static constexpr int MaxNomeLote = 100;
};

inline const TRecordLoteApenasDg LoteApenasDgVazio{};

// Validates, writes and reads diagnosis-only lots created on this computer.
class TLotesApenasDg
{
public:
    TLotesApenasDg() = default;
    virtual ~TLotesApenasDg() = default;

    TZeosQuery Query;

    // Next local id: one below the smallest negative id, or -1.
    qint32 ProximoId();
    // Raises one exception listing every broken rule, one "* " line each.
    void Validar(const TRecordLoteApenasDg &lote);
    // lote.id receives the new id.
    void Inserir(TRecordLoteApenasDg &lote);
    void Alterar(const TRecordLoteApenasDg &lote);
    TRecordLoteApenasDg Carregar(qint32 id);
};
