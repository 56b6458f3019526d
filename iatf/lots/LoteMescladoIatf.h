#pragma once

#include "core/Gerais.h"
#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

#include <QString>

// One merged IATF lot (row of tb_lotes_mesclados_iatf).
struct TRecordLoteMescladoIatf
{
    qint32 Id = 0;
    qint32 IdFazenda = 0;
    qint32 IdEstacaoMonta = 0;
    QString NomeLote;
    qint32 TipoOperacao = 0; // 1 diagnosis, 2 IATF
    qint32 QtdLotes = 0;
    TDateTime DataRegistro;

    static constexpr int MaxNomeLote = 100;
};

inline const TRecordLoteMescladoIatf LoteMescladoIatfVazio{};

// Checks the member lots, writes the merged lot, links its members and gives the
// members made from a pre-lot their generic protocol.
class TLoteMescladoIatf
{
public:
    TLoteMescladoIatf() = default;
    virtual ~TLoteMescladoIatf() = default;

    // The member lots, set before Inserir.
    TArrInteger Lotes;
    TZeosQuery Query;

    // Largest positive id plus 1, or 1.
    qint32 ProximoId();
    // Raises one exception listing every broken rule, one "* " line each.
    void Validar(const TRecordLoteMescladoIatf &lote);
    // Raises at the first member already merged or waiting for an upload.
    void ValidarLotes();
    bool ExisteProtocoloGenerico(qint32 IdLote);
    // The member's IATF1 protocol becomes its generic protocol.
    void CopiarProtocolo(qint32 IdLote);
    // Everything or nothing: the merged lot, the links, its count and the generic
    // protocols. Returns the new id.
    qint32 Inserir(TRecordLoteMescladoIatf lote);
    // Takes a member lot out of its merged lot, all or nothing: the link, its rows
    // of the generic candidates, generic diagnosis and generic protocol (a later
    // merge starts again from the lot's own protocol), and the merged lot's count.
    // Its generic inseminations stay.
    void RetirarLote(qint32 IdLote);
};
