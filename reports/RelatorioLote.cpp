/*
 * Implements the engine shared by the lot reports: code tables, cell writing, the Relatorio
 * helpers, TRelatorioLotes and the export entry points. A DefinicaoRelatorio drives each report.
 * Executar loops over Lotes, and GerarArquivo counts every stage, creates the sheets by `posicao`,
 * then writes each sheet's titles and header and calls EscreverLinhas once per stage.
 * EscreverLinhas prepares the columns once, locates them in the result, and writes each row at the
 * position its id holds in the id list. It then fills empty rows for ids the statement did not
 * return. Avanco batches progress steps into calls to a MostrarProgresso callback.
 */
#include "reports/RelatorioLote.h"

#include "core/SelecionarExportacaoArquivo.h"
#include "platform/BusyWindow.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Field.h"

#include <QElapsedTimer>
#include <QHash>
#include <QProgressBar>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <numeric>

// ---------------------------------------------------------------------------
// Code tables

namespace Codigos {
namespace {
constexpr CodigoTexto kStatusImplante[] = {
    {0, "Desconhecido"}, {1, "Retirado Normalmente"}, {2, "Perda Antecipada"}, {3, "Não Retirado"}};
constexpr CodigoTexto kCiclicidade[] = {{0, "N/A"}, {1, "S"}, {2, "N"}};
constexpr CodigoTexto kTipoSaidaBrete[] = {{0, "N/A"}, {1, "Andando"}, {2, "Marchando"}, {3, "Correndo"}};
constexpr CodigoTexto kEscoreCio[] = {{0, "N/A"}, {1, "Sem cio"}, {2, "Pouca manifestação"}, {3, "Muita manifestação"}};
constexpr CodigoTexto kSemId[] = {{0, "Sem ID"}};
constexpr CodigoTexto kClasseEmbriao[] = {{1, "1 - Fresco"}, {2, "2 - DT"}, {3, "3 - Vitrificado"}};
constexpr CodigoTexto kEstagioEmbriao[] = {{1, "1 - MO"}, {2, "2 - BI"}, {3, "3 - BL"},
                                           {4, "4 - BX"}, {5, "5 - BN"}, {6, "6 - BE"}};
constexpr CodigoTexto kSexoPrenhez[] = {{0, "N/A"}, {1, "F"}, {2, "M"}};
} // namespace

// The fields fill in declaration order: texts, fallback kind, fallback text, number range, stored
// text and its replacement, condition column.
const TabelaCodigos StatusImplante{kStatusImplante, TabelaCodigos::TextoFixo, "Desconhecido"};
const TabelaCodigos Ciclicidade{kCiclicidade, TabelaCodigos::TextoFixo, "N/A"};
const TabelaCodigos TipoSaidaBrete{kTipoSaidaBrete, TabelaCodigos::TextoFixo, "N/A"};
const TabelaCodigos EscoreCio{kEscoreCio, TabelaCodigos::TextoFixo, "N/A"};
// Code 0 shows "Sem ID". Because numeroDe 1 is above numeroAte 0, the number range is empty, so
// any other code, for example 7, is written as the text "7".
const TabelaCodigos UsoImplanteLote{kSemId, TabelaCodigos::Decimal};
// Code 0 shows "Sem ID", codes 1 to 5 become number cells, and any other code, for example 9,
// shows "Sem ID" again.
const TabelaCodigos UsoImplantePreLote{kSemId, TabelaCodigos::TextoFixo, "Sem ID", 1, 5};
// This table has no code texts. The stored text is shown as it is, except that "N" is shown as
// "Nenhum".
const TabelaCodigos EstimuloFolicularFinal{{}, TabelaCodigos::Guardado, nullptr, 1, 0, "N", "Nenhum"};
// With the defaults, a code outside the table gets the fallback text. Since textoOutro is nullptr,
// that text is empty, so code 4 writes an empty text.
const TabelaCodigos ClasseEmbriao{kClasseEmbriao};
const TabelaCodigos EstagioEmbriao{kEstagioEmbriao};
// The sex is written only when the row's dias_gestacao is above 0. Otherwise the cell stays empty.
const TabelaCodigos SexoPrenhez{kSexoPrenhez, TabelaCodigos::TextoFixo, nullptr, 1, 0, nullptr, nullptr,
                                "dias_gestacao"};
} // namespace Codigos

// ---------------------------------------------------------------------------
// Sheet pieces

namespace {

// A nullptr text becomes a null QString, so the optional fields of TabelaCodigos need no check of
// their own.
QString utf8(const char *text) { return text ? QString::fromUtf8(text) : QString(); }

// A column ready to write: where its value is in the result, its cell format and its
// code texts as strings.
struct ColunaPreparada
{
    const ColunaRelatorio *def = nullptr;
    // This stays -1 for a column without a field (Etapa) or an optional column that the result
    // lacks. escreverLinha then reads a null for it.
    int indice = -1;
    int indiceCondicao = -1;
    // The format index that book.Format registered, reused for every cell of the column.
    int formato = 0;
    QHash<int, QString> textos;
    QString textoOutro;
    QString guardadoDe, guardadoPara;
};

// Excel-style number codes. Every other cell kind gets an empty format.
QString formatoNumerico(TipoCelula tipo)
{
    switch (tipo) {
    case TipoCelula::Data: return QStringLiteral("dd/mm/yyyy");
    case TipoCelula::DataHora: return QStringLiteral("dd/mm/yyyy hh:mm:ss");
    case TipoCelula::Decimal: return QStringLiteral("###,##0.00");
    default: return QString();
    }
}

// Each column's format and code texts are built once per call of EscreverLinhas, not once per
// cell.
std::vector<ColunaPreparada> preparar(Workbook &book, std::span<const ColunaRelatorio> colunas)
{
    std::vector<ColunaPreparada> out(colunas.size());
    for (size_t i = 0; i < colunas.size(); ++i) {
        ColunaPreparada &c = out[i];
        c.def = &colunas[i];
        c.formato =
            book.Format(CellFormat().Align(colunas[i].alinhamento).NumberFormat(formatoNumerico(colunas[i].tipo)));
        if (const TabelaCodigos *t = colunas[i].codigos) {
            for (const CodigoTexto &ct : t->textos)
                c.textos.insert(ct.codigo, utf8(ct.texto));
            c.textoOutro = utf8(t->textoOutro);
            c.guardadoDe = utf8(t->guardadoDe);
            c.guardadoPara = utf8(t->guardadoPara);
        }
    }
    return out;
}

// Finds each column in the result; a missing one fails as a missing field would.
void localizar(std::vector<ColunaPreparada> &colunas, const QSqlRecord &registro)
{
    for (ColunaPreparada &c : colunas) {
        // Both indexes are reset on each call, so a column without a field keeps -1 for both.
        c.indice = c.indiceCondicao = -1;
        if (!c.def->campo)
            continue;
        const QString campo = QString::fromLatin1(c.def->campo);
        c.indice = registro.indexOf(campo);
        // A missing optional column keeps -1 and its cells read as null.
        if (c.indice < 0 && !c.def->opcional)
            Raise(QStringLiteral("%1: Field not found").arg(campo));
        // The condition column is required even when the column itself is optional.
        if (c.def->codigos && c.def->codigos->somenteSe) {
            const QString condicao = QString::fromLatin1(c.def->codigos->somenteSe);
            c.indiceCondicao = registro.indexOf(condicao);
            if (c.indiceCondicao < 0)
                Raise(QStringLiteral("%1: Field not found").arg(condicao));
        }
    }
}

// The steps of a loop over rows, shown when due (see MostrarProgresso).
class Avanco
{
public:
    // Only a reference to `mostrar` is held, so an Avanco must not outlive the callback. The timer
    // starts here, so the first display comes after at least 40 ms.
    explicit Avanco(const Relatorio::MostrarProgresso &mostrar) : m_mostrar(mostrar) { m_relogio.start(); }

    void Passo(const QVariant &numero)
    {
        ++m_passos;
        m_numero = numero;
        // If rows arrive every 5 ms, each display carries about 8 steps.
        if (m_relogio.elapsed() >= kIntervaloMs)
            Mostrar();
    }

    void Mostrar()
    {
        // This makes the final call after a loop a no-op when the last step was already shown.
        if (m_passos == 0)
            return;
        m_mostrar(TField(QString(), m_numero).AsString(), m_passos);
        m_passos = 0;
        m_relogio.restart();
    }

private:
    static constexpr qint64 kIntervaloMs = 40;
    const Relatorio::MostrarProgresso &m_mostrar;
    QElapsedTimer m_relogio;
    int m_passos = 0;
    QVariant m_numero;
};

const QString &textoFlag(int valor)
{
    static const QString sim = QStringLiteral("S"), nao = QStringLiteral("N");
    // Only exactly 1 reads "S". Any other integer, 2 included, reads "N".
    return valor == 1 ? sim : nao;
}

void escreverCodigo(Worksheet &ws, int linha, int col, const ColunaPreparada &c, const TField &valor)
{
    const TabelaCodigos &t = *c.def->codigos;
    // Stored texts are compared whole. Only an exact match with guardadoDe is replaced.
    if (t.outro == TabelaCodigos::Guardado) {
        const QString texto = valor.AsString();
        ws.WriteText(linha, col, texto == c.guardadoDe ? c.guardadoPara : texto, c.formato);
        return;
    }
    // The order of checks decides the cell: a known text first, then the number range, then the
    // decimal text, then the fixed text. With UsoImplantePreLote, 0 gives "Sem ID", 3 gives the
    // number 3, and 8 gives "Sem ID".
    const int codigo = valor.AsInteger();
    const auto conhecido = c.textos.constFind(codigo);
    if (conhecido != c.textos.constEnd())
        ws.WriteText(linha, col, conhecido.value(), c.formato);
    else if (codigo >= t.numeroDe && codigo <= t.numeroAte)
        ws.WriteNumber(linha, col, codigo, c.formato);
    else if (t.outro == TabelaCodigos::Decimal)
        ws.WriteText(linha, col, QString::number(codigo), c.formato);
    else
        ws.WriteText(linha, col, c.textoOutro, c.formato);
}

// One row; `q` is null for an id the row view did not return (every value null).
void escreverLinha(Worksheet &ws, int linha, const std::vector<ColunaPreparada> &colunas, const QSqlQuery *q,
                   const QString &nomeEtapa)
{
    // A null `q` or a negative index yields a null value, which is how the empty rows of missing
    // ids are written.
    auto valor = [q](int indice) { return TField(QString(), q && indice >= 0 ? q->value(indice) : QVariant()); };
    for (size_t i = 0; i < colunas.size(); ++i) {
        const ColunaPreparada &c = colunas[i];
        const int col = int(i);
        const TField v = valor(c.indice);
        switch (c.def->tipo) {
        case TipoCelula::Data:
        case TipoCelula::DataHora: {
            const TDateTime data = v.AsDateTime();
            // Only dates above 0 are written. Any other value leaves the cell empty rather than
            // writing the zero date.
            if (data.Value > 0)
                ws.WriteDate(linha, col, data, c.formato);
            break;
        }
        case TipoCelula::Decimal: ws.WriteNumber(linha, col, v.AsFloat(), c.formato); break;
        case TipoCelula::Contagem: ws.WriteNumber(linha, col, v.AsInteger(), c.formato); break;
        case TipoCelula::ContagemOuVazio:
            if (!v.IsNull())
                ws.WriteNumber(linha, col, v.AsInteger(), c.formato);
            break;
        case TipoCelula::Texto: ws.WriteText(linha, col, v.AsString(), c.formato); break;
        case TipoCelula::Flag: ws.WriteText(linha, col, textoFlag(v.AsInteger()), c.formato); break;
        case TipoCelula::Codigo:
            // A condition value of 0 or below leaves the cell empty.
            if (c.indiceCondicao < 0 || valor(c.indiceCondicao).AsInteger() > 0)
                escreverCodigo(ws, linha, col, c, v);
            break;
        case TipoCelula::Etapa: ws.WriteText(linha, col, nomeEtapa, c.formato); break;
        }
    }
}

} // namespace

namespace Relatorio {

CellFormat EstiloCabecalho() { return CellFormat().Fill(TintColor(0xC0C0C0, 0.3)).Borders(BorderAll); }

void DefinirFontePadrao(Workbook &book) { book.SetDefaultFont(book.DefaultFontName(), 8); }

void EscreverTitulos(Workbook &book, Worksheet &ws, int linha, int ultimaColuna, const QStringList &textos)
{
    // One centred format is registered per call and shared by every title row.
    const int centro = book.Format(CellFormat().Align(HAlign::Center));
    for (const QString &texto : textos) {
        // Each title row is merged on its own, over columns 0 to ultimaColuna.
        ws.Merge(linha, 0, linha, ultimaColuna);
        ws.WriteText(linha, 0, texto, centro);
        ++linha;
    }
}

void EscreverCabecalho(Workbook &book, Worksheet &ws, int linha, std::span<const ColunaRelatorio> colunas,
                       bool comEstilo)
{
    const CellFormat base = comEstilo ? EstiloCabecalho() : CellFormat();
    for (size_t i = 0; i < colunas.size(); ++i) {
        const ColunaRelatorio &c = colunas[i];
        // The header format copies `base`, so every column gets its own alignment on the same
        // style. Column widths are set only here.
        ws.WriteText(linha, int(i), utf8(c.titulo), book.Format(CellFormat(base).Align(c.alinhamentoTitulo)));
        ws.SetColumnWidth(int(i), c.largura);
    }
}

ArrIntegers IdsEtapa(TZeosQuery &query, const EtapaRelatorio &etapa, qint32 idRegistro)
{
    // The statement has no ORDER BY, so the sheet's rows follow whatever order the table returns.
    query.SQL = QStringLiteral("SELECT %1 FROM %2 WHERE id_lote = %3;")
                    .arg(QLatin1String(etapa.chave), QLatin1String(etapa.tabela),
                         QString::number(idRegistro));
    return query.GetArrIntegers(QString::fromLatin1(etapa.chave));
}

int ContarEtapa(TZeosQuery &query, const EtapaRelatorio &etapa, qint32 idRegistro)
{
    // The count serves only the progress total and the choice of whether a sheet gets titles.
    query.SQL = QStringLiteral("SELECT COUNT(*) AS total FROM %1 WHERE id_lote = %2;")
                    .arg(QLatin1String(etapa.tabela), QString::number(idRegistro));
    query.Open();
    const int total = query.FieldByName(QStringLiteral("total")).AsInteger();
    query.Close();
    return total;
}

int EscreverLinhas(Workbook &book, Worksheet &ws, int linha, std::span<const ColunaRelatorio> colunas,
                   TZeosQuery &query, const ArrIntegers &ids, const QString &sqlLinhas, const char *chave,
                   const QString &nomeEtapa, const MostrarProgresso &mostrar)
{
    // With no ids, no statement runs and nothing is written.
    if (ids.isEmpty())
        return linha;
    // Rows land in the order of the ids, whatever order the one read returns them in.
    QHash<qint32, int> posicao;
    posicao.reserve(ids.size());
    // If an id repeats, the map keeps its last index. The earlier position is never matched, so it
    // gets an empty row at the end.
    for (int i = 0; i < ids.size(); ++i)
        posicao.insert(ids[i], i);
    // `escrita` marks the positions already written. A second result row with the same key is
    // ignored.
    std::vector<bool> escrita(size_t(ids.size()), false);
    size_t prontas = 0; // rows from `linha` on that are all written

    std::vector<ColunaPreparada> preparadas = preparar(book, colunas);
    Avanco avanco(mostrar);
    int indiceChave = -1, indiceNumero = -1;
    query.SQL = sqlLinhas;
    query.Percorrer(
        [&](const QSqlRecord &registro) {
            // The first callback gets the result's record and resolves every index that the row
            // callback uses.
            localizar(preparadas, registro);
            indiceChave = registro.indexOf(QString::fromLatin1(chave));
            if (indiceChave < 0)
                Raise(QStringLiteral("%1: Field not found").arg(QLatin1String(chave)));
            indiceNumero = registro.indexOf(QStringLiteral("numero_animal"));
            // A TETF row names its recipient.
            if (indiceNumero < 0)
                indiceNumero = registro.indexOf(QStringLiteral("numero_receptora"));
        },
        [&](const QSqlQuery &q) {
            const auto p = posicao.constFind(q.value(indiceChave).toInt());
            // A key outside `ids`, or one already written, is skipped and takes no progress step.
            if (p == posicao.constEnd() || escrita[size_t(p.value())])
                return;
            escrita[size_t(p.value())] = true;
            escreverLinha(ws, linha + p.value(), preparadas, &q, nomeEtapa);
            // The rows in place so far go to the file: the view returns them in the
            // order of the ids, so the sheet holds about one row at a time.
            while (prontas < escrita.size() && escrita[prontas])
                ++prontas;
            ws.Flush(linha + int(prontas));
            avanco.Passo(indiceNumero >= 0 ? q.value(indiceNumero) : QVariant());
        });
    // Every id the statement missed still gets its row, and the Etapa column still shows the stage
    // name. This makes the steps add up to ids.size().
    for (size_t i = 0; i < escrita.size(); ++i)
        if (!escrita[i]) {
            escreverLinha(ws, linha + int(i), preparadas, nullptr, nomeEtapa);
            avanco.Passo(QVariant());
        }
    // All the rows are in place by now, so everything up to the last one is flushed.
    ws.Flush(linha + int(ids.size()));
    // Shows the steps left since the last throttled display.
    avanco.Mostrar();
    return linha + int(ids.size());
}

} // namespace Relatorio

// ---------------------------------------------------------------------------
// The report over a list of records

TRelatorioLotes::TRelatorioLotes(const DefinicaoRelatorio &definicao) : m_definicao(definicao) {}

TRelatorioLotes::~TRelatorioLotes() { Query.Done(); }

QStringList TRelatorioLotes::Executar()
{
    QStringList gravados;
    // A failure raises before return, so only the list form keeps the files already done.
    Executar(gravados);
    return gravados;
}

void TRelatorioLotes::Executar(QStringList &gravados)
{
    // The first bar counts records. The second bar is reset for each record in GerarArquivo.
    if (frmProgress) {
        frmProgress->SetOperationMax(int(Lotes.size()));
        frmProgress->ResetSubOperation();
    }
    for (int i = 0; i < Lotes.size(); ++i) {
        const qint32 id = Lotes[i];
        QString nome;
        try {
            // The name is read before the file is built, so a failure message can name the lot.
            Query.SQL = QStringLiteral("SELECT id ,nome_lote FROM %1 WHERE id = %2 LIMIT 1;")
                            .arg(QLatin1String(m_definicao.tabelaRegistros),
                                 QString::number(id));
            Query.Open();
            nome = Query.FieldByName(QStringLiteral("nome_lote")).AsString();
            if (frmProgress)
                frmProgress->SetOperationCaption(QStringLiteral("[ ")
                                                 + Query.FieldByName(QStringLiteral("id")).AsString()
                                                 + QStringLiteral(" ] ") + nome);
            gravados << GerarArquivo(id);
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            // Any other failure is raised again with the record's label, id and name, plus the
            // original message. `nome` is empty if the failure came before it was read. Files
            // already added to `gravados` stay.
            Raise(QStringLiteral("Falha no %1 [ %2 ] %3:\r%4")
                      .arg(QString::fromUtf8(m_definicao.rotuloRegistro),
                           QString::number(id),
                           nome, e.Message()));
        }
        // The position is set only after a record succeeds.
        if (frmProgress)
            frmProgress->SetOperationPosition(i + 1);
    }
}

QString TRelatorioLotes::NomeArquivo(qint32 id) const
{
    return CaminhoArquivoRelatorio(Pasta, QString::fromLatin1(m_definicao.prefixo), id, TipoArquivo);
}

QStringList TRelatorioLotes::Titulos(qint32 id)
{
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2 LIMIT 1;")
                    .arg(QLatin1String(m_definicao.visaoLista),
                         QString::number(id));
    Query.Open();
    const QStringList textos{
        QStringLiteral("Fazenda: ") + Query.FieldByName(QStringLiteral("nome_fazenda")).AsString(),
        QString::fromUtf8(m_definicao.rotuloTitulo) + Query.FieldByName(QStringLiteral("nome_lote")).AsString(),
        QStringLiteral("Estação: ") + Query.FieldByName(QStringLiteral("nome_estacao")).AsString(),
    };
    Query.Close();
    return textos;
}

QString TRelatorioLotes::GerarArquivo(qint32 id)
{
    // `abas` indexes stay in definition order throughout. Only the sheet creation order follows
    // `posicao`.
    const std::span<const AbaRelatorio> abas = m_definicao.abas;

    // Every stage counted first: the second bar runs over all of them. The ids are read
    // a stage at a time, as it is written, so the lot's rows are never held together.
    std::vector<std::vector<int>> contagens(abas.size());
    int total = 0;
    for (size_t a = 0; a < abas.size(); ++a)
        for (const EtapaRelatorio &etapa : abas[a].etapas) {
            contagens[a].push_back(Relatorio::ContarEtapa(Query, etapa, id));
            total += contagens[a].back();
        }
    if (frmProgress) {
        frmProgress->ResetSubOperation();
        frmProgress->SetSubOperationMax(total);
    }

    Workbook book;
    Relatorio::DefinirFontePadrao(book);
    // stable_sort keeps definition order among sheets with equal `posicao`. `folhas` is indexed by
    // definition position, so the later loop fills the sheets in definition order.
    std::vector<size_t> ordem(abas.size());
    std::iota(ordem.begin(), ordem.end(), size_t(0));
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](size_t a, size_t b) { return abas[a].posicao < abas[b].posicao; });
    std::vector<Worksheet *> folhas(abas.size());
    for (size_t a : ordem)
        folhas[a] = &book.AddSheet(QString::fromUtf8(abas[a].nome));
    // Written as it is filled; the file takes its name, with the time it was done, at the end.
    book.Open(NomeArquivo(id), TipoArquivo);

    QStringList titulos;
    for (size_t a = 0; a < abas.size(); ++a) {
        const AbaRelatorio &aba = abas[a];
        // A sheet is skipped only when every stage count is zero and the sheet does not ask for
        // titles anyway.
        const bool temLinhas = std::any_of(contagens[a].begin(), contagens[a].end(), [](int n) { return n > 0; });
        if (!temLinhas && !aba.sempreComTitulo)
            continue;
        // The title texts are read once per file, and only if some sheet needs them.
        if (titulos.isEmpty())
            titulos = Titulos(id);
        Worksheet &ws = *folhas[a];
        QStringList textos = titulos;
        if (aba.fase)
            textos << QString::fromUtf8(aba.fase);
        Relatorio::EscreverTitulos(book, ws, 0, int(aba.colunas.size()) - 1, textos);
        // The header goes right below the titles. With three titles, the header is row 3 and data
        // starts at row 4; with `fase`, the header is row 4 and data starts at row 5.
        Relatorio::EscreverCabecalho(book, ws, int(textos.size()), aba.colunas, m_definicao.cabecalhoComEstilo);
        int linha = int(textos.size()) + 1;
        for (size_t e = 0; e < aba.etapas.size(); ++e) {
            const EtapaRelatorio &etapa = aba.etapas[e];
            const QString nomeEtapa = QString::fromUtf8(etapa.nome);
            const QString prefixoLegenda =
                m_definicao.legendaComEtapa ? nomeEtapa + QStringLiteral("  -  ") : QString();
            // IdsEtapa runs to completion as an argument before EscreverLinhas reuses Query for
            // the row statement.
            linha = Relatorio::EscreverLinhas(
                book, ws, linha, aba.colunas, Query, Relatorio::IdsEtapa(Query, etapa, id),
                // Driven by the stage table read as the ids were, so the rows come in the
                // ids' order and go to the file one by one.
                QStringLiteral("SELECT v.* FROM %1 AS t CROSS JOIN %2 AS v ON v.%3 = t.%3 WHERE t.id_lote = %4;")
                    .arg(QLatin1String(etapa.tabela), QLatin1String(etapa.visao), QLatin1String(etapa.chave),
                         QString::number(id)),
                etapa.chave, nomeEtapa, [&prefixoLegenda](const QString &numero, int passos) {
                    if (frmProgress) {
                        frmProgress->SetSubOperationCaption(prefixoLegenda + QStringLiteral("Animal [ ") + numero
                                                            + QStringLiteral(" ]"));
                        // `passos` counts the rows since the last call, so the second bar ends on
                        // the stage total counted earlier.
                        frmProgress->SetSubOperationPosition(frmProgress->pbSubOperation->value() + passos);
                    }
                    ProcessMessages();
                });
        }
    }
    // The path is recomputed here, so the file's final name carries the time the workbook was
    // finished.
    const QString arquivo = NomeArquivo(id);
    book.Close(arquivo);
    return arquivo;
}

// ---------------------------------------------------------------------------
// The export buttons

void ExportarComDialogo(QWidget *janela, const QString &sucesso,
                        const std::function<void(const TOpcoesExportacao &, QStringList &)> &executar)
{
    TOpcoesExportacao opcoes;
    // If the dialog is cancelled, nothing runs.
    if (!SelecionarExportacaoArquivo(opcoes, janela))
        return;
    ExecutarExportacao(janela, opcoes, sucesso, [&](QStringList &gravados) { executar(opcoes, gravados); });
}

void ExportarRelatorio(const TArrLotes &ids, const QString &pergunta, const QString &sucesso,
                       const std::function<std::unique_ptr<TRelatorioLotes>()> &criar, QWidget *janela)
{
    // An empty list stops before the confirmation and the dialog.
    if (ids.isEmpty()) {
        Dialogs::Error(QStringLiteral("Nenhum registro foi selecionado."));
        return;
    }
    if (!Dialogs::Confirm(pergunta))
        return;
    ExportarComDialogo(janela, sucesso, [&](const TOpcoesExportacao &opcoes, QStringList &gravados) {
        // A new report is built for each export and filled with the dialog's choices. It is freed
        // when the lambda returns, which also finishes its progress window.
        const std::unique_ptr<TRelatorioLotes> relatorio = criar();
        relatorio->Lotes = ids;
        relatorio->TipoArquivo = opcoes.TipoArquivo;
        relatorio->Pasta = opcoes.Pasta;
        relatorio->Executar(gravados);
    });
}
