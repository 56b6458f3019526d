#pragma once

#include "sync/UploadWorker.h"
#include "sync/VerificacaoAnimaisUpload.h"

#include <QSqlRecord>
#include <QString>

// One operation a lot kind knows: its name as queued (lower case) and its endpoint
// under "/uploads/".
struct TOperacaoUpload
{
    const char *nome;     // "dg1"
    const char *endpoint; // "iatf/uploadDg1.php"
    int rodadaDg;         // the diagnosis round it sends; 0 for an insemination or transfer round
};

// What the lot kinds sent from an upload queue differ in.
struct TFilaLotesUpload
{
    const char *tabelaFila;        // "tb_uploads_iatf"
    const char *tabelaLote;        // "tb_lotes_iatf"
    const char *prefixoRodada;     // round table = prefix + operation: "tb_" + "dg1"
    const char *tabelaMesclado;    // merged lots emptied by the upload; nullptr when not looked at
    const TOperacaoUpload *operacoes;
    int quantidadeOperacoes;
    const TRegrasAnimaisUpload *regras = nullptr; // per-animal checks; none: sent as recorded
    const char *prefixoDiagnostico = nullptr;     // "te": a queued "DG2" is the operation "tedg2"
    bool semOrigemNosDiagnosticos = false;        // diagnosis rounds carry the animals without origin
};

// The lot kinds: one document per queue row with the lot's header, "operacao" first,
// and the animal rows of that operation's round. The success action of one queue row
// is one unit: the queue row, the lot once no queue row is left, and the merged lot
// once no member lot is left go together or not at all.
class TUploadLotesPorOperacao : public TUploadWorker
{
public:
    TUploadLotesPorOperacao(const TTipoUpload &tipo, const TFilaLotesUpload &fila);

    const TFilaLotesUpload &Fila;
    ArrIntegers Registros; // ids of queue rows, sent in this order
    // The user's permission to send diagnosis rounds with animals without diagnosis.
    bool PermitirSemDg = false;

    // The queued name in lower case, trimmed, at most 10 characters; a diagnosis
    // name then takes the kind's prefix.
    QString NomeOperacao(const QString &nomeFila) const;
    // The endpoint after "/uploads/"; empty for an operation the kind does not know.
    QString EndpointOperacao(const QString &operacao) const;
    // The diagnosis round an operation sends; 0 for any other operation.
    int RodadaDiagnostico(const QString &operacao) const;

    // The kind's checks (empty without checks), each line ending in "\r".
    QString ValidarAnimal(const QSqlRecord &linha) const;
    QString ValidarAnimalDg(const QSqlRecord &linha, const QString &operacao) const;
    // With the permission: the round's own animals go with "SD" where no diagnosis
    // was recorded, animals carried over from earlier rounds without a diagnosis.
    void AjustarDiagnosticosSemDg(QSqlRecord &linha, const QString &operacao) const;

    // What the exchange of one written round needs.
    struct TRodadaGravada
    {
        qint32 idLote = 0;
        qint32 idLoteMesclado = 0;
        QString operacao;
        QString arquivo; // empty when the queue row is gone: nothing to send
    };
    // Reads the queue row, its lot and round, runs the checks and writes the upload
    // file; the caller sends it (and so removes it).
    TRodadaGravada GravarRodada(qint32 idFila);

    using TUploadWorker::EnviarArquivo;
    // The exchange of one round and, on success, its unit of deletions.
    void EnviarArquivo(qint32 idLote, qint32 idFila, const QString &operacao, const QString &arquivo,
                       qint32 idLoteMesclado = 0);

    // Each runs inside the success unit (alone it commits by itself).
    void ExcluirPendencia(qint32 idFila);
    void ExcluirLoteSemPendencias(qint32 idLote);
    void ExcluirLoteMescladoVazio(qint32 idLoteMesclado);

protected:
    ArrIntegers IdsDoEnvio() const override { return Registros; }
    void EnviarRegistro(qint32 idFila) override;

    // Per-kind work on one animal row as it goes into the document: adjust the values
    // sent (the stored row is not changed) and return its check messages, each line
    // ending in "\r"; empty when the animal passes.
    virtual QString PrepararAnimal(QSqlRecord &linha, const QString &operacao);
};
