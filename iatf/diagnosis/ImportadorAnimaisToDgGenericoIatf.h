#pragma once

#include "iatf/rounds/AcoesRodadaIatf.h"
#include "merged/ImportadorDgGenerico.h"

// The generic diagnosis of merged IATF lots in the table of kinds: tb_animais_dg_generico_iatf,
// rounds tb_iatf1..5 and tb_dg1..5.
extern const TipoDgGenerico kDgGenericoIatf;

// The opening of the generic diagnosis of a merged IATF lot.
class TImportadorAnimaisToDgGenericoIatf : public TImportadorDgGenerico
{
public:
    TImportadorAnimaisToDgGenericoIatf() : TImportadorDgGenerico(kDgGenericoIatf) {}

    static int IndiceOperacao(const QString &nomeOperacao) { return NumeroOperacaoUpload(kFilaIatf, nomeOperacao); }

    void ImportarIatf5(qint32 IdLote) { importarRodada(5, IdLote); }
    void ImportarDg4(qint32 IdLote) { importarDg(4, IdLote); }
    void ImportarIatf4(qint32 IdLote) { importarRodada(4, IdLote); }
    void ImportarDg3(qint32 IdLote) { importarDg(3, IdLote); }
    void ImportarIatf3(qint32 IdLote) { importarRodada(3, IdLote); }
    void ImportarDg2(qint32 IdLote) { importarDg(2, IdLote); }
    void ImportarIatf2(qint32 IdLote) { importarRodada(2, IdLote); }
    void ImportarDg1(qint32 IdLote) { importarDg(1, IdLote); }
    void ImportarIatf1(qint32 IdLote) { importarRodada(1, IdLote); }
};
