#pragma once

#include "merged/ImportadorDgGenerico.h"
#include "tetf/rounds/AcoesRodadaTetf.h"

// The generic diagnosis of merged TETF lots in the table of kinds: tb_animais_dg_generico_tetf,
// rounds tb_tetf1..4 and tb_tedg1..4, the recipients' donor and transfer columns.
extern const TipoDgGenerico kDgGenericoTetf;

// The opening of the generic diagnosis of a merged TETF lot.
class TImportadorAnimaisToDgGenericoTetf : public TImportadorDgGenerico
{
public:
    TImportadorAnimaisToDgGenericoTetf() : TImportadorDgGenerico(kDgGenericoTetf) {}

    static int IndiceOperacao(const QString &nomeOperacao) { return NumeroOperacaoUpload(kFilaTetf, nomeOperacao); }

    void ImportarTetf4(qint32 IdLote) { importarRodada(4, IdLote); }
    void ImportarDg3(qint32 IdLote) { importarDg(3, IdLote); }
    void ImportarTetf3(qint32 IdLote) { importarRodada(3, IdLote); }
    void ImportarDg2(qint32 IdLote) { importarDg(2, IdLote); }
    void ImportarTetf2(qint32 IdLote) { importarRodada(2, IdLote); }
    void ImportarDg1(qint32 IdLote) { importarDg(1, IdLote); }
    void ImportarTetf1(qint32 IdLote) { importarRodada(1, IdLote); }
};
