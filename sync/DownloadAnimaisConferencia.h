#pragma once

#include "core/HttpClient.h"
#include "core/Progress.h"
#include "core/ZeosQuery.h"
#include "sync/DownloadJson.h"
#include "sync/DownloadRegistros.h"

#include <QJsonObject>
#include <QString>

struct TTipoConferencia;

// Loads the animals that the service knows for the chosen lots into
// tb_animais_conferencia, where the animal searches of the chute forms find them.
// Each lot is one unit: its animals replace those of the same id and kind of lot,
// and then the farm's animals of any other breeding season are dropped. A failure
// leaves that lot's animals as they were and keeps the lots done before it.
class TDownloadAnimaisConferencia
{
public:
    TDownloadAnimaisConferencia();
    ~TDownloadAnimaisConferencia();
    TDownloadAnimaisConferencia(const TDownloadAnimaisConferencia &) = delete;
    TDownloadAnimaisConferencia &operator=(const TDownloadAnimaisConferencia &) = delete;

    TZeosQuery Query;
    THttpClient Requisicao;
    QString Token; // in memory only
    TArrayLotes LotesIatf;
    TArrayLotes LotesTetf;

    void Executar();

    // One lot fetched and written; the farm and season are those of its list row.
    void BaixarAnimaisIatf(qint32 idLote, qint32 idFazenda, qint32 idEstacao);
    void BaixarAnimaisTetf(qint32 idLote, qint32 idFazenda, qint32 idEstacao);
    // The lot's animals and the closing delete of the farm's other seasons, as one unit.
    void ImportarAnimaisIatf(const QJsonObject &resposta, qint32 idFazenda, qint32 idEstacao);
    void ImportarAnimaisTetf(const QJsonObject &resposta, qint32 idFazenda, qint32 idEstacao);

private:
    void executar(const TTipoConferencia &tipo, const TArrayLotes &lotes);
    void baixar(const TTipoConferencia &tipo, qint32 idLote, qint32 idFazenda, qint32 idEstacao);
    void importar(const TTipoConferencia &tipo, const QJsonObject &resposta, qint32 idFazenda, qint32 idEstacao);

    TTwoBarProgressScope m_progresso;
    TGravadorDownload m_gravador;
};
