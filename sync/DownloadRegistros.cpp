#include "sync/DownloadRegistros.h"

#include "core/DataModuleMain.h"
#include "platform/Exceptions.h"
#include "platform/InputBlocker.h"

TDownloadRegistros::TDownloadRegistros() = default;
TDownloadRegistros::~TDownloadRegistros() = default;

void TDownloadRegistros::executar(const QList<Escolha> &escolhas)
{
    const TInputBlocker semEntrada;
    int total = 0;
    for (const Escolha &e : escolhas)
        total += int(e.ids.size());
    if (frmProgress)
        frmProgress->SetOperationMax(total);
    for (const Escolha &e : escolhas)
        for (const qint32 id : e.ids) {
            const QSqlRecord listado = carregarListado(*e.tipo, id);
            if (frmProgress)
                frmProgress->SetOperationCaption(QString::number(id) + QStringLiteral(" - ")
                                                 + listado.value(QStringLiteral("nome_lote")).toString());
            if (possui(*e.tipo, id))
                Raise(QString::fromUtf8(e.tipo->recusa) + QString::number(id) + QStringLiteral(" ] já foi importado."));
            baixar(*e.tipo, id);
            if (frmProgress)
                frmProgress->StepOperation();
        }
}

QSqlRecord TDownloadRegistros::carregarListado(const TTipoRegistroDownload &tipo, qint32 id)
{
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE (id_lote = %2 AND tipo = %3) LIMIT 1;")
                    .arg(QLatin1String(tipo.tabelaLista))
                    .arg(id)
                    .arg(tipo.tipoLista);
    Query.Open();
    const QSqlRecord linha = Query.CurrentRecord();
    Query.Close();
    return linha;
}

bool TDownloadRegistros::possui(const TTipoRegistroDownload &tipo, qint32 id)
{
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id = %2 LIMIT 1;").arg(QLatin1String(tipo.tabela)).arg(id);
    return Query.Count() > 0;
}

void TDownloadRegistros::baixar(const TTipoRegistroDownload &tipo, qint32 id)
{
    Requisicao.Init();
    Requisicao.Token = Token;
    Requisicao.Path = QLatin1String(tipo.caminho) + QString::number(id);
    const QJsonObject resposta = Requisicao.Get();
    Importar(tipo, resposta);
}

void TDownloadRegistros::Importar(const TTipoRegistroDownload &tipo, const QJsonObject &resposta)
{
    const QJsonValue dados = RespostaDownload::Dados(resposta);
    if (dados.isNull())
        return;
    const QJsonObject d = dados.toObject();
    const TLugar emDados{"data"};

    // Every array is found before anything is written, so an answer missing one
    // is refused whole.
    bool semCabecalho = false;
    const QJsonObject cabecalho = RespostaDownload::Objeto(d, tipo.cabecalho, emDados, &semCabecalho);
    QList<QJsonArray> listas;
    for (const TParteDownload &parte : tipo.partes)
        listas << RespostaDownload::Lista(d, parte.lista, emDados);

    TTransaction unidade;
    if (!semCabecalho)
        m_gravador.Inserir(tipo.tabela, tipo.colunasCabecalho, 1, cabecalho,
                           TLugar{tipo.cabecalho});
    TRitmoDownload ritmo;
    for (qsizetype p = 0; p < listas.size(); ++p) {
        const TParteDownload &parte = tipo.partes[std::size_t(p)];
        const QJsonArray &elementos = listas.at(p);
        if (elementos.isEmpty())
            continue;
        if (frmProgress) {
            frmProgress->ResetSubOperation();
            frmProgress->SetSubOperationCaption(QString::fromUtf8(parte.legenda));
            frmProgress->SetSubOperationMax(int(elementos.size()));
        }
        for (qsizetype i = 0; i < elementos.size(); ++i) {
            const TLugar onde{parte.lista, i};
            m_gravador.Inserir(parte.tabela, parte.colunas, parte.rodada, RespostaDownload::Elemento(elementos, onde), onde);
            ritmo.Passo(int(i + 1));
        }
        ritmo.Fim(int(elementos.size()));
    }
    unidade.Commit();
}
