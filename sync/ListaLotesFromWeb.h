#pragma once

#include "core/HttpClient.h"
#include "core/ZeosQuery.h"
#include "sync/DownloadJson.h"

#include <QJsonObject>
#include <QString>

// Asks the service which lots it holds for one farm and season and replaces the
// local list table with the answer. The table changes only when the whole answer
// was read and checked; a failed request or a bad answer keeps the last list.
class TListaLotesFromWeb
{
public:
    explicit TListaLotesFromWeb(const TListaWeb &lista) : Lista(lista) {}
    virtual ~TListaLotesFromWeb() = default;
    TListaLotesFromWeb(const TListaLotesFromWeb &) = delete;
    TListaLotesFromWeb &operator=(const TListaLotesFromWeb &) = delete;

    const TListaWeb &Lista;
    TZeosQuery Query;
    THttpClient Requisicao;
    QString Token; // in memory only
    qint32 IdFazenda = 0;
    qint32 IdEstacao = 0;

    void Executar() { ListasWeb::Executar(Lista, Requisicao, Token, IdFazenda, IdEstacao); }
    void GravarLotes(const QJsonObject &resposta) { ListasWeb::Gravar(Lista, resposta, IdFazenda, IdEstacao); }
};
