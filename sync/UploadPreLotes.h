#pragma once

#include "sync/UploadWorker.h"

// What the IATF and TETF pre-lot uploads differ in.
struct TTabelasPreLote
{
    const char *tabelaPreLote; // "tb_pre_lotes_iatf"
    const char *tabelaAnimais; // "tb_animais_pre_lote_iatf"
};

// One document per pre-lot: its row under "lote" and its animals. An accepted pre-lot
// is deleted, and its animals with it (the schema's delete trigger), in one statement.
class TUploadPreLotes : public TUploadWorker
{
public:
    TUploadPreLotes(const TTipoUpload &tipo, const TTabelasPreLote &tabelas);

    const TTabelasPreLote &Tabelas;
    ArrIntegers Lotes; // pre-lot ids, sent in this order

    using TUploadWorker::EnviarArquivo;
    void EnviarArquivo(qint32 idPreLote, const QString &arquivo);
    void ExcluirPreLote(qint32 idPreLote);

protected:
    ArrIntegers IdsDoEnvio() const override { return Lotes; }
    void EnviarRegistro(qint32 idPreLote) override;
};
