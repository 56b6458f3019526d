#pragma once

#include "core/SimpleProgress.h"
#include "core/ZeosQuery.h"
#include "iatf/lots/ProtocoloIatf.h"

// Turns a validated pre-lot into an IATF lot: the lot row with the pre-lot's id, its
// IATF1 protocol and one IATF1 row per pre-lot animal; the pre-lot goes away.
class TExportadorPreLoteIatf1
{
public:
    TExportadorPreLoteIatf1();
    virtual ~TExportadorPreLoteIatf1();
    TExportadorPreLoteIatf1(const TExportadorPreLoteIatf1 &) = delete;
    TExportadorPreLoteIatf1 &operator=(const TExportadorPreLoteIatf1 &) = delete;

    TZeosQuery QueryConsulta;
    TZeosQuery QueryExecucao;
    qint32 IdPreLote = 0; // set by the caller before JaExportado and Executar
    TRecordProtocoloIatf Protocolo;

    // True, after a notice, when a lot with the pre-lot's id already exists.
    bool JaExportado();
    // The whole export is one unit: on any failure nothing of it stays and the
    // pre-lot is as it was, so the next try starts clean.
    void Executar();

private:
    void CarregarProtocolo();
    void InserirLote();
    void InserirProtocolo();
    void InserirAnimais();
    void ExcluirPreLote();
    void abrirPreLote();

    // The shared one-bar window lives as long as the exporter.
    TSimpleProgressScope m_progresso;
};
