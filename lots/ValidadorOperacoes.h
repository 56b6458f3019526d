#pragma once

#include "core/ZeosQuery.h"
#include "lots/TipoLote.h"
#include "platform/SqlDataSet.h"

#include <QString>

// Decides whether a round or diagnosis may be opened on a lot of one kind now.
// Every rule of the asked operation is evaluated; the failed ones are shown together
// in one "Erro" box and the operation is refused. Lives for one check:
// Init, ResumoLote := the lot's summary row, one Validar..., Done.
class TValidadorOperacoes
{
public:
    explicit TValidadorOperacoes(const TipoLote &tipo) : m_tipo(tipo) {}
    virtual ~TValidadorOperacoes() { Done(); }
    TValidadorOperacoes(const TValidadorOperacoes &) = delete;
    TValidadorOperacoes &operator=(const TValidadorOperacoes &) = delete;

    // The lot's summary row.
    TFields ResumoLote;
    TZeosQuery Query;

    void Init();
    void Done();

    // Round N (1..rodadas) and diagnosis N of the lot; true when allowed.
    bool ValidarRodada(int rodada);
    bool ValidarDg(int rodada);
    // The failed lines of one operation, each ending in "\r" but the first round's
    // imported-lot line; empty when allowed.
    QString RegrasRodada(int rodada);
    QString RegrasDg(int rodada);

    // A queued upload of this lot for another operation than the one named.
    bool PossuiUploadPendente(const QString &NomeOperacao);
    // The lot's animals are in the generic round / generic DG of a merged lot.
    bool PossuiRodadaGenerica();
    bool PossuiDgGenerico();

private:
    const TipoLote &m_tipo;
    int IdLote() const;
    int Inteiro(const QString &coluna) const;
    bool Consulta(const QString &sql);
    bool Concluir(const QString &erros) const;
};
