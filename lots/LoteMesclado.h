#pragma once

#include "core/Gerais.h"
#include "lots/TipoLote.h"
#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

#include <QString>

class QWidget;
class TFields;

// How the operations window of a merged lot opens the kind's generic round, generic
// diagnosis and protocol window: the kind's own windows and steps, one row per kind
// (kAberturaMescladoIatf, kAberturaMescladoTetf), filled in the kind's folder.
struct AberturaMesclado
{
    // Gathers the members' candidates into the generic round; failures are raised.
    void (*importarGenerico)(qint32 idLoteMesclado);
    // The generic round's work window on the merged lot, owned by dono, shown modally.
    void (*abrirGenerico)(QWidget *dono, qint32 idLoteMesclado, const TFields &lote);
    // Gathers the members' animals into the generic diagnosis dated dataDg; failures are raised.
    void (*importarDgGenerico)(qint32 idLoteMesclado, TDateTime dataDg);
    // The generic diagnosis' work form on the merged lot, owned by dono, shown modally.
    void (*abrirDgGenerico)(QWidget *dono, qint32 idLoteMesclado, const TFields &lote, TDateTime dataDg,
                            qint32 idTecnico);
    // The protocol window on the protocol of idLote in the table tipoProtocolo names, shown modally.
    void (*abrirProtocolo)(QWidget *dono, qint32 idLote, int tipoProtocolo, const TFields &dados);
};

// What merged IATF and merged TETF lots differ in; one row per kind (kMescladoIatf in
// iatf/lots, kMescladoTetf in tetf/lots).
struct TipoMesclado
{
    const TipoLote *lote; // the members' kind: rounds, summary view, generic tables
    const char *tabelaMesclados; // "tb_lotes_mesclados_iatf"
    const char *tabelaLotes; // the members: "tb_lotes_iatf"
    const char *tabelaProtocolo1; // the round-1 protocol a member made from a pre-lot brings
    const char *tabelaProtocoloGenerico; // one row per member lot
    const char *colunaData; // the protocol's day: "data_inseminacao", "data_transferencia"
    const char *colunaHora;
    bool gnrh; // the protocol has the GnRH stage
    // Put in front of a refused save's message ("" shows the message alone).
    const char *prefixoErroInsercao;
    int protocoloGenerico; // TipoProtocolo of a member's generic protocol
    int protocoloMesclado; // TipoProtocolo of the merged lot's protocol
    const AberturaMesclado *abertura; // the windows and steps the operations window opens
};

// One merged lot (row of the kind's merged-lot table).
struct TRecordLoteMesclado
{
    qint32 Id = 0;
    qint32 IdFazenda = 0;
    qint32 IdEstacaoMonta = 0;
    QString NomeLote;
    qint32 TipoOperacao = 0; // 1 generic diagnosis, 2 generic round
    qint32 QtdLotes = 0;
    TDateTime DataRegistro;

    static constexpr int MaxNomeLote = 100;
};

inline const TRecordLoteMesclado LoteMescladoVazio{};

// Checks the member lots, writes the merged lot, links its members and gives the
// members made from a pre-lot their generic protocol; renames, loads and takes a
// member out again.
class TLoteMesclado
{
public:
    explicit TLoteMesclado(const TipoMesclado &tipo) : m_tipo(tipo) {}
    virtual ~TLoteMesclado() = default;

    // The member lots, set before Inserir.
    TArrInteger Lotes;
    TZeosQuery Query;

    // Largest positive id plus 1, or 1.
    qint32 ProximoId();
    // Raises one exception listing every broken rule, one "* " line each.
    void Validar(const TRecordLoteMesclado &lote);
    // Raises at the first member already merged or waiting for an upload.
    void ValidarLotes();
    bool ExisteProtocoloGenerico(qint32 IdLote);
    // The member's round-1 protocol becomes its generic protocol.
    void CopiarProtocolo(qint32 IdLote);
    // Everything or nothing: the merged lot, the links, its count and the generic
    // protocols. Returns the new id.
    qint32 Inserir(const TRecordLoteMesclado &lote);
    // Validates and renames the merged lot lote.Id; nothing else changes.
    void Alterar(const TRecordLoteMesclado &lote);
    TRecordLoteMesclado Carregar(qint32 Id);
    // The member lot has animals in the generic round, in the generic diagnosis.
    bool PossuiGenerico(qint32 IdLote);
    bool PossuiDgGenerico(qint32 IdLote);
    // The latest date of the merged lot's generic diagnosis, or now when it has none.
    TDateTime UltimaDataDgMesclado(qint32 IdLoteMesclado);
    // Takes a member lot out of its merged lot, all or nothing: the link, its rows
    // of the generic candidates, generic diagnosis and generic protocol (a later
    // merge starts again from the lot's own protocol), and the merged lot's count.
    // Its generic round rows stay.
    void RetirarLote(qint32 IdLote);
    // Deletes a merged lot without members and unlinks any member left, in one unit;
    // the schema's trigger takes its protocol and entry memory.
    void Excluir(qint32 IdLoteMesclado);

protected:
    const TipoMesclado &m_tipo;

private:
    QString sql(const char *texto) const;
    void recontar(qint32 IdLoteMesclado);
    bool possui(const char *tabela, qint32 IdLote);
};
