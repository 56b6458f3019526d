#pragma once

#include "core/HttpClient.h"
#include "core/ZeosQuery.h"
#include "sync/RitmoProgresso.h"

#include <nlohmann/json_fwd.hpp>

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

class QSqlField;
class QSqlRecord;

// What one upload kind is made of; the frame below is shared by all of them.
struct TTipoUpload
{
    enum Progresso { DuasBarras, Simples, SemProgresso };

    const char *classe;
    const char *membroTopo;     // "lote", "touro", "doadora", "coleta"
    const char *prefixoArquivo; // "lote-iatf-"
    const char *caminho;        // endpoint; empty for the lot kinds, whose operation chooses it
    bool porOperacao;           // lot kinds: "operacao" first and the operation in the file name
    bool guardaTouros;          // refuses while a local bull is unsent
    bool guardaDoadoras;        // refuses while a local donor is unsent
    bool falhaComLote;          // the refusal reads "Lote: [ id ] " + message
    Progresso progresso;
};

namespace TiposUpload {
extern const TTipoUpload PreLotesIatf;
extern const TTipoUpload PreLotesTetf;
extern const TTipoUpload LotesIatf;
extern const TTipoUpload LotesApenasDg;
extern const TTipoUpload LotesTetf;
extern const TTipoUpload Touros;
extern const TTipoUpload Doadoras;
extern const TTipoUpload ColetaOvulos;
extern const TTipoUpload Inventarios;
} // namespace TiposUpload

// How column values enter an upload document.
namespace DocumentoUpload {
// NULL as null, integers as numbers, floating point as text "0.000", dates as
// "yyyy-mm-dd", times as "hh:mm:ss", dates with time as "yyyy-mm-dd hh:mm:ss",
// every other text through SanitizeWebText with the specials removed.
nlohmann::ordered_json Valor(const QSqlField &campo);
// One member per column, in column order.
nlohmann::ordered_json Linha(const QSqlRecord &linha);
} // namespace DocumentoUpload

// The frame every upload worker shares: the guard on unsent bulls and donors, the
// run over the ids with its progress, the document and its file, the exchange and
// the judgement of the answer. A kind fills in the ids and what one record sends.
class TUploadWorker
{
public:
    explicit TUploadWorker(const TTipoUpload &tipo);
    virtual ~TUploadWorker();
    TUploadWorker(const TUploadWorker &) = delete;
    TUploadWorker &operator=(const TUploadWorker &) = delete;

    const TTipoUpload &Tipo;
    TZeosQuery Query;
    THttpClient Requisicao;
    QString Token; // in memory only; copied into each request

    // Raises "É necessário efetuar o upload dos Touros." (or "... das Doadoras.")
    // while a bull (or donor) created on this computer is still unsent.
    void VerificarCadastrosPendentes();
    // One record after the other; the first failure ends the run, what was
    // accepted before stays done. The window takes no input meanwhile.
    void Executar();

    // The document's root with the top member: "operacao" first when given, then
    // the record's columns.
    nlohmann::ordered_json IniciarDocumento(const QSqlRecord &registro, const QString &operacao = QString()) const;
    // Appends one child row to the array member, created with its first element.
    void AdicionarFilho(nlohmann::ordered_json &documento, const char *membro, const QSqlRecord &linha) const;
    // In UploadsDir: prefix + id without sign + "-" + [operation + "-"] + "ddMMyyyyhhmmsszzz" + ".json".
    QString NomeArquivo(qint64 id, const QString &operacao = QString()) const;
    // Writes the file whole or not at all; the uploads folder is created when missing.
    static void GravarDocumento(const nlohmann::ordered_json &documento, const QString &arquivo);

    using AcaoSucesso = std::function<void(const QJsonObject &resposta)>;
    // Posts the file to the path and judges the answer: only HTTP 200 with a JSON
    // object whose "success" is true runs the success action; everything else
    // raises and leaves the record alone. The file is removed in every case.
    void EnviarArquivo(qint64 idRegistro, const QString &arquivo, const QString &caminho, const AcaoSucesso &sucesso);

protected:
    // The ids of the run, in order.
    virtual ArrIntegers IdsDoEnvio() const = 0;
    // Reads, builds, writes and sends one record, and applies its success action.
    virtual void EnviarRegistro(qint32 id) = 0;

    // A record deleted since its list was read (rotulo: "Lote: [ 3 ]"): nothing
    // is sent for it, the run goes on, and at its end raises naming every such
    // record, so the window never reports a success for what was not sent.
    void RegistroAusente(const QString &rotulo);

    // Lets the progress window repaint (input stays blocked during a run).
    static void Atualizar();
    // The rows of one record on the second bar, drawn at the pace of TRitmoProgresso.
    static TRitmoProgresso RitmoFilhos();

private:
    QString prefixoFalha(qint64 idRegistro) const;
    QStringList m_ausentes;
};
