#pragma once

#include "core/ZeosQuery.h"
#include "lots/ProtocoloLote.h"
#include "rounds/AcoesRodada.h"

#include <functional>

// Reads the stages of the current row as stored (products, dates and doses as they
// are, decimals kept); the implant use only when it is not null, so "Sem ID" (0)
// comes back as chosen and a null keeps the caller's -1.
void LerProtocoloGravado(const TZeosQuery &q, TRecordProtocoloEtapas &p);

// The SET list of the animal rows for protocol columns: the product columns named as
// the round tables name them ("produto_" for "id_produto_").
QString AtribuicoesAnimalProtocolo(const TColunas &colunas);

// Reads and writes the one protocol row a lot has in the kind's protocol table of
// TipoProtocolo. The kind's class says which columns the protocol has.
class TProtocoloRodada
{
public:
    explicit TProtocoloRodada(const TTipoAcoesRodada &tipo) : m_tipo(tipo) {}
    virtual ~TProtocoloRodada() = default;
    TProtocoloRodada(const TProtocoloRodada &) = delete;
    TProtocoloRodada &operator=(const TProtocoloRodada &) = delete;

    TZeosQuery Query;
    int TipoProtocolo = 0; // set by the caller after creation

    // The table of TipoProtocolo, or empty for a code that names none.
    QString NomeTabela() const { return m_tipo.TabelaProtocolo(TipoProtocolo); }
    bool Existe(qint32 IdLote);
    // A row holding only the lot id.
    void InserirVazio(qint32 IdLote);

protected:
    // Raises one exception listing every broken rule, one "* " line each: the date
    // (and time where the kind needs it), the protocol start and, unless told
    // otherwise, the implant use.
    void validar(TDateTime data, TDateTime hora, const TRecordProtocoloEtapas &p, bool usoImplante = true) const;
    // A wrong code and a broken rule are refused before anything is written; then the
    // lot's row is written, created when missing: both or nothing.
    void alterar(TDateTime data, TDateTime hora, const TRecordProtocoloEtapas &p, const TColunas &colunas);
    // The lot's row handed to ler (no row reads as zeros and empty texts).
    void carregar(qint32 IdLote, const std::function<void(const TZeosQuery &)> &ler);
    // The table of TipoProtocolo; raises for a code that names none.
    QString tabela() const { return m_tipo.ExigirTabelaProtocolo(TipoProtocolo); }

    const TTipoAcoesRodada &m_tipo;
};
