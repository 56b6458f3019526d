#pragma once

#include "core/ZeosQuery.h"

// Writes the generic diagnosis of a merged lot back into the diagnosis round of each
// member lot that its rows stand for (tb_dg1..tb_dg5 by tipo_dg): an animal's round
// row is updated when it exists (by animal id, keeping its lot and programme) and
// inserted otherwise, and each member lot's round is queued. The whole export is one
// unit. The generic rows stay, so every export writes all of them again.
class TExportadorDgGenericoIatf
{
public:
    TExportadorDgGenericoIatf();
    ~TExportadorDgGenericoIatf();
    TExportadorDgGenericoIatf(const TExportadorDgGenericoIatf &) = delete;
    TExportadorDgGenericoIatf &operator=(const TExportadorDgGenericoIatf &) = delete;

    qint32 IdLoteMesclado = 0;

    void Executar();

    static int IndiceOperacao(const QString &nomeOperacao);

    // The rows of the merged lot that stand for round N, each with one statement.
    void GravarDg1() { gravarDg(1); }
    void GravarDg2() { gravarDg(2); }
    void GravarDg3() { gravarDg(3); }
    void GravarDg4() { gravarDg(4); }
    void GravarDg5() { gravarDg(5); }

private:
    void gravarDg(int n);
    void registrarUploadPendente();
    void executar(const QString &sql);
    // The generic rows of the merged lot's member lots (alias g) of round tipoDg.
    QString dosMembros(const QString &tipoDg) const;

    TZeosQuery QueryConsulta;
    TZeosQuery QueryExecucao;
    bool m_criouProgresso = false;
};
