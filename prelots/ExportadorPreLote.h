#pragma once

#include "core/SimpleProgress.h"
#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "lots/RegistroLote.h"
#include "lots/TipoPreLote.h"

// Turns a validated pre-lot into a lot of its kind: the lot row with the pre-lot's
// id, the lot's first-round protocol, one first-round row per pre-lot animal; the
// pre-lot goes away (the schema takes its animals and entry memory with it).
class TExportadorPreLote
{
public:
    virtual ~TExportadorPreLote();
    TExportadorPreLote(const TExportadorPreLote &) = delete;
    TExportadorPreLote &operator=(const TExportadorPreLote &) = delete;

    TZeosQuery QueryConsulta;
    TZeosQuery QueryExecucao;
    qint32 IdPreLote = 0; // set by the caller before JaExportado and Executar

    // True, after a notice, when a lot with the pre-lot's id already exists.
    bool JaExportado();
    // The whole export is one unit: on any failure nothing of it stays and the
    // pre-lot is as it was, so the next try starts clean.
    void Executar();

protected:
    explicit TExportadorPreLote(const TipoPreLote &tipo);
    // Reads the pre-lot's protocol; returns its columns as the protocol table names them.
    virtual TColunas CarregarProtocolo() = 0;
    // The pre-lot's row, open on QueryConsulta; raises when there is none.
    void abrirPreLote();

private:
    void InserirLote();
    void InserirProtocolo();
    void InserirAnimais();
    void ExcluirPreLote();

    const TipoPreLote &m_tipo;
    TColunas m_protocolo;
    // The shared one-bar window lives as long as the exporter.
    TSimpleProgressScope m_progresso;
};

// The exporter of the pre-lots of record kind R, holding their protocol.
template <class R>
class TExportadorPreLoteDe : public TExportadorPreLote
{
public:
    decltype(R::protocolo) Protocolo;

protected:
    using TExportadorPreLote::TExportadorPreLote;

    TColunas CarregarProtocolo() override
    {
        abrirPreLote();
        auto p = R::Vazio().protocolo;
        LerProtocolo(QueryConsulta, R::Tipo(), p);
        p.uso_implante = QueryConsulta.FieldByName(QStringLiteral("uso_implante")).AsInteger();
        p.dias_lib_touro = QueryConsulta.FieldByName(QStringLiteral("dias_lib_touro")).AsInteger();
        QueryConsulta.Close();
        Protocolo = p;
        return ColunasProtocolo(p, R::Tipo(), SqlIntLiteral(p.uso_implante));
    }
};
