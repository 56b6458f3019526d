#pragma once

#include "core/HttpClient.h"
#include "core/Progress.h"
#include "core/ZeosQuery.h"
#include "sync/DownloadJson.h"

#include <QJsonObject>
#include <QList>
#include <QSqlRecord>
#include <span>

// The service's ids of the ticked list rows of one kind.
using TArrayLotes = QVector<qint32>;

// One array of a downloaded record and the table it goes into.
struct TParteDownload
{
    const char *lista;   // member of "data": "iatf1"
    const char *tabela;  // "tb_iatf1"
    const char *legenda; // sub-operation caption: "Importando IATF1"
    TColunasDownload colunas;
    int rodada;          // picks the columns of a round family
};

// What one kind of downloaded record is made of: where it is fetched, its header
// and its arrays, in the order they are written.
struct TTipoRegistroDownload
{
    const char *caminho;      // "/store/cargaLotesIatf.php?id_lote="
    const char *tabelaLista;  // "tb_downloads_iatf"
    int tipoLista;            // the list row's "tipo"
    const char *tabela;       // the header's table: "tb_lotes_iatf"
    const char *cabecalho;    // member of "data" holding the header: "lote"
    TColunasDownload colunasCabecalho;
    const char *recusa;       // "O Lote: [ "
    std::span<const TParteDownload> partes;
};

// The download of lots and pre-lots, shared by the IATF and TETF classes. Each
// record is one unit of work: a failure leaves nothing of it (so a retry is not
// refused as already imported) and keeps the records written before it. A
// download writes only the rows the service sends: no upload queue, protocol,
// entry memory or animal counter, and it never touches a local (negative) id.
class TDownloadRegistros
{
public:
    TDownloadRegistros();
    virtual ~TDownloadRegistros();
    TDownloadRegistros(const TDownloadRegistros &) = delete;
    TDownloadRegistros &operator=(const TDownloadRegistros &) = delete;

    TZeosQuery Query;
    THttpClient Requisicao;
    QString Token; // in memory only

    // Writes one answer of the kind, as its text, as one unit.
    void Importar(const TTipoRegistroDownload &tipo, QByteArrayView corpo);
    // The same from a parsed answer (tests and the bench).
    void Importar(const TTipoRegistroDownload &tipo, const QJsonObject &resposta);

protected:
    struct Escolha
    {
        const TTipoRegistroDownload *tipo;
        TArrayLotes ids;
    };
    // Every id of every kind, in order; the first failure ends the run.
    void executar(const QList<Escolha> &escolhas);
    // The list row of the id (empty fields when the list no longer holds it).
    QSqlRecord carregarListado(const TTipoRegistroDownload &tipo, qint32 id);
    bool possui(const TTipoRegistroDownload &tipo, qint32 id);
    void baixar(const TTipoRegistroDownload &tipo, qint32 id);

private:
    TTwoBarProgressScope m_progresso;
    TGravadorDownload m_gravador;
};
