#pragma once

#include "sync/UploadWorker.h"

// A column that holds the id of a bull or a donor.
struct TReferenciaCadastro
{
    const char *tabela;
    const char *coluna;
};

// What the bull and donor uploads differ in: the table of the records and every
// column of the schema that names one of them.
struct TTabelasCadastro
{
    const char *tabela; // "tb_touros"
    const TReferenciaCadastro *referencias;
    int quantasReferencias;
};

// Sends bulls or donors created here (negative ids), one document each, and gives
// each accepted record the id the service chose, everywhere it is named, in one unit.
class TUploadCadastros : public TUploadWorker
{
public:
    TUploadCadastros(const TTipoUpload &tipo, const TTabelasCadastro &tabelas);

    const TTabelasCadastro &Tabelas;
    ArrIntegers Cadastros; // ids sent, in this order

    using TUploadWorker::EnviarArquivo;
    void EnviarArquivo(qint32 idEnviado, const QString &arquivo);
    // Checks the answer's ids before anything changes: the new one positive and
    // free, the old one the record sent. Raises otherwise, leaving the database as it was.
    void Renumerar(qint64 novo, qint64 antigo, qint32 idEnviado);

protected:
    ArrIntegers IdsDoEnvio() const override { return Cadastros; }
    void EnviarRegistro(qint32 id) override;
};
