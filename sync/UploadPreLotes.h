#pragma once

#include "sync/UploadWorker.h"

// What the uploads of a header with its animals differ in: the IATF and TETF
// pre-lots, the inventories and the oocyte collections.
struct TTabelasPreLote
{
    const char *tabelaCabecalho; // the header, deleted on success: "tb_pre_lotes_iatf", "tb_inventarios"
    const char *tabelaAnimais;   // the animals read: "tb_animais_pre_lote_iatf"
    const char *leituraCabecalho = nullptr; // the header read, when not tabelaCabecalho
    const char *colunaLote = "id_lote";     // the animals' column naming the header
    const char *colunaNome = "nome_lote";   // the header's name in the progress caption; nullptr: none
    const char *rotulo = "Pré-Lote";        // "Pré-Lote: [ id ] name"
    const char *ordemAnimais = "";          // " ORDER BY id"
    const char *colunaLegenda = nullptr;    // the sub-caption shows this column of each animal
};

// One document per header: its row under the kind's top member and its animals. An
// accepted header is deleted, and its animals with it (the schema's delete trigger),
// in one statement.
class TUploadPreLotes : public TUploadWorker
{
public:
    TUploadPreLotes(const TTipoUpload &tipo, const TTabelasPreLote &tabelas);

    const TTabelasPreLote &Tabelas;
    ArrIntegers Lotes; // header ids, sent in this order

    using TUploadWorker::EnviarArquivo;
    void EnviarArquivo(qint32 idPreLote, const QString &arquivo);
    // The success action: the accepted header's row goes.
    void ExcluirCabecalho(qint32 idCabecalho);

protected:
    ArrIntegers IdsDoEnvio() const override { return Lotes; }
    void EnviarRegistro(qint32 idPreLote) override;
};
