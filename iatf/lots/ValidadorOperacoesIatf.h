#pragma once

#include "core/ZeosQuery.h"
#include "platform/SqlDataSet.h"

#include <QString>

// Decides whether a round may be opened on an IATF lot now. Every rule of the
// asked operation is evaluated; the failed ones are shown together in one
// "Erro" box and the operation is refused. Lives for one check:
// Init, ResumoLote := the lot's summary row, one Validar..., Done.
class TValidadorOperacoesIatf
{
public:
    TValidadorOperacoesIatf() = default;
    ~TValidadorOperacoesIatf() { Done(); }
    TValidadorOperacoesIatf(const TValidadorOperacoesIatf &) = delete;
    TValidadorOperacoesIatf &operator=(const TValidadorOperacoesIatf &) = delete;

    // The lot's row of view_resumo_lotes_iatf.
    TFields ResumoLote;
    TZeosQuery Query;

    void Init();
    void Done();

    bool ValidarIatf1();
    bool ValidarIatf2();
    bool ValidarIatf3();
    bool ValidarIatf4();
    bool ValidarIatf5();
    bool ValidarDg1();
    bool ValidarDg2();
    bool ValidarDg3();
    bool ValidarDg4();
    bool ValidarDg5();

    // A queued upload of this lot for another operation than the one named.
    bool PossuiUploadPendente(const QString &NomeOperacao);
    // The lot's animals are in the generic IATF / generic DG of a merged lot.
    bool PossuiIatfGenerico();
    bool PossuiDgGenerico();

private:
    int IdLote() const;
    int Inteiro(const QString &coluna) const;
    bool Consulta(const QString &sql);
    QString RegrasIatf(int rodada);
    QString RegrasDg(int rodada);
    bool Concluir(const QString &erros) const;
};
