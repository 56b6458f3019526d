/*
 * Fetches records of any kind described by a TTipoRegistroDownload and writes them to the local
 * database. executar walks the chosen ids kind by kind: it shows each id's list row, refuses an id
 * whose header already exists and calls baixar, which fetches the answer over HTTP and passes its
 * text to Importar. Importar first checks the whole answer: every list member is present, no
 * animals arrive without a header, and every row's id_lote equals the header id. It then opens one
 * transaction, writes the header and each part in table order through m_gravador, and commits.
 * Query is shared by carregarListado and possui, so these calls run one after the other.
 */
#include "sync/DownloadRegistros.h"

#include "core/DataModuleMain.h"
#include "platform/Exceptions.h"
#include "platform/InputBlocker.h"
#include "sync/Memoria.h"

#include <QJsonDocument>

namespace {
// Linear search comparing only the coluna field. The returned pointer points into the static
// table, and nullptr makes the caller skip its check.
const TColunaDownload *colunaDe(TColunasDownload colunas, const char *nome)
{
    for (const TColunaDownload &c : colunas)
        if (qstrcmp(c.coluna, nome) == 0)
            return &c;
    return nullptr;
}

// A row belongs to the record it came with: one naming another header would be
// written as an orphan (or beside another record's rows), so the answer is refused
// whole before anything is written. Each list is read and let go one at a time.
void exigirLinhasDoRegistro(const TTipoRegistroDownload &tipo, const TObjetoRaso &d)
{
    const TColunaDownload *chave = colunaDe(tipo.colunasCabecalho, "id");
    // A header without an "id" column has nothing to compare against, so no row is checked.
    if (!chave)
        return;
    const TLugar cabecalho{tipo.cabecalho};
    const qint64 id =
        RespostaDownload::Valor(d.Valor(QLatin1String(tipo.cabecalho)).toObject(), *chave, cabecalho).toLongLong();
    for (const TParteDownload &parte : tipo.partes) {
        const TColunaDownload *dono = colunaDe(parte.colunas, "id_lote");
        if (!dono || !d.ListaComElementos(QLatin1String(parte.lista)))
            continue;
        const QJsonArray elementos = d.Valor(QLatin1String(parte.lista)).toArray();
        for (qsizetype i = 0; i < elementos.size(); ++i) {
            const TLugar onde{parte.lista, i};
            const qint64 dele = RespostaDownload::Valor(RespostaDownload::Elemento(elementos, onde), *dono, onde).toLongLong();
            // Example: a header id of 57 and element 3 of "dg2" carrying 58 raise before the
            // transaction opens, so nothing of the record is written.
            if (dele != id)
                Raise(QStringLiteral("O %1 pertence a outro registro: o membro \"%2\" traz %3, mas o %4 é o %5.")
                          .arg(onde.Texto(), QLatin1String(dono->nomeMembro()), QString::number(dele), cabecalho.Texto(),
                               QString::number(id)));
        }
    }
}
} // namespace

TDownloadRegistros::TDownloadRegistros() = default;
TDownloadRegistros::~TDownloadRegistros() = default;

void TDownloadRegistros::executar(const QList<Escolha> &escolhas)
{
    // Input stays blocked for the whole run, across every kind and id.
    const TInputBlocker semEntrada;
    int total = 0;
    for (const Escolha &e : escolhas)
        total += int(e.ids.size());
    if (frmProgress)
        frmProgress->SetOperationMax(total);
    for (const Escolha &e : escolhas)
        for (const qint32 id : e.ids) {
            // The list row is loaded before the imported check so the caption names the record
            // even when it is refused. With no list row, the caption reads just "57 - ".
            const QSqlRecord listado = carregarListado(*e.tipo, id);
            if (frmProgress)
                frmProgress->SetOperationCaption(QString::number(id) + QStringLiteral(" - ")
                                                 + listado.value(QStringLiteral("nome_lote")).toString());
            // Raising here ends the whole run; records downloaded in earlier iterations have
            // already committed and stay.
            if (possui(*e.tipo, id))
                Raise(QString::fromUtf8(e.tipo->recusa) + QString::number(id) + QStringLiteral(" ] já foi importado."));
            baixar(*e.tipo, id);
            if (frmProgress)
                frmProgress->StepOperation();
        }
}

QSqlRecord TDownloadRegistros::carregarListado(const TTipoRegistroDownload &tipo, qint32 id)
{
    // The tipo condition keeps kinds apart in a list table they may share, as the three IATF kinds
    // do.
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE (id_lote = %2 AND tipo = %3) LIMIT 1;")
                    .arg(QLatin1String(tipo.tabelaLista),
                         QString::number(id),
                         QString::number(tipo.tipoLista));
    Query.Open();
    const QSqlRecord linha = Query.CurrentRecord();
    Query.Close();
    return linha;
}

bool TDownloadRegistros::possui(const TTipoRegistroDownload &tipo, qint32 id)
{
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id = %2 LIMIT 1;").arg(QLatin1String(tipo.tabela), QString::number(id));
    // Only the header table is consulted, so a header row alone marks the id as imported.
    return Query.Count() > 0;
}

void TDownloadRegistros::baixar(const TTipoRegistroDownload &tipo, qint32 id)
{
    // Requisicao is reused for every record; Init comes before Token and Path are set for this id.
    Requisicao.Init();
    Requisicao.Token = Token;
    Requisicao.Path = QLatin1String(tipo.caminho) + QString::number(id);
    const TDevolverMemoriaAoFim devolver;
    const QByteArray corpo = Requisicao.GetBody();
    Importar(tipo, corpo);
}

void TDownloadRegistros::Importar(const TTipoRegistroDownload &tipo, const QJsonObject &resposta)
{
    // The parsed answer is serialised to compact text so it goes through the same text parsing as
    // a downloaded one.
    Importar(tipo, QJsonDocument(resposta).toJson(QJsonDocument::Compact));
}

void TDownloadRegistros::Importar(const TTipoRegistroDownload &tipo, QByteArrayView corpo)
{
    // The answer is read as its text and parsed one list at a time.
    const TObjetoRaso raiz = TObjetoRaso::Ler(corpo);
    const QJsonValue dados = RespostaDownload::Dados(raiz.objeto);
    // An answer with no data writes nothing and raises nothing; executar still steps the progress
    // for it.
    if (dados.isNull())
        return;
    const TObjetoRaso d = TObjetoRaso::Ler(raiz.textos.value(QStringLiteral("data")));
    const TLugar emDados{"data"};

    // Every array is found before anything is written, so an answer missing one
    // is refused whole.
    bool semCabecalho = false;
    RespostaDownload::Objeto(d.objeto, tipo.cabecalho, emDados, &semCabecalho);
    for (const TParteDownload &parte : tipo.partes)
        RespostaDownload::Lista(d.objeto, parte.lista, emDados);
    // Animals whose record has no header row would be orphans, and the next download
    // of the record would fail on their ids.
    if (semCabecalho)
        for (const TParteDownload &parte : tipo.partes)
            if (d.ListaComElementos(QLatin1String(parte.lista)))
                Raise(QStringLiteral("O membro \"%1\" está nulo, mas a lista \"%2\" traz animais: eles ficariam sem o seu registro.")
                          .arg(QLatin1String(tipo.cabecalho), QLatin1String(parte.lista)));
    if (!semCabecalho)
        exigirLinhasDoRegistro(tipo, d);

    // Any Raise from the writer before Commit leaves the transaction uncommitted, so a failed
    // record writes none of its rows.
    TTransaction unidade;
    if (!semCabecalho)
        m_gravador.Inserir(tipo.tabela, tipo.colunasCabecalho, 1, d.Valor(QLatin1String(tipo.cabecalho)).toObject(),
                           TLugar{tipo.cabecalho});
    TRitmoDownload ritmo;
    for (const TParteDownload &parte : tipo.partes) {
        // An empty or absent list does not reset the sub-operation bar, which keeps showing the
        // previous part.
        if (!d.ListaComElementos(QLatin1String(parte.lista)))
            continue;
        const QJsonArray elementos = d.Valor(QLatin1String(parte.lista)).toArray();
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
