#pragma once

#include "core/Progress.h"
#include "core/ZeosQuery.h"
#include "reports/Workbook.h"

#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <span>

class QWidget;
struct TOpcoesExportacao;

// The ids of the records ticked in a list, in list order.
using TArrLotes = QVector<qint32>;

// The frame every lot report is written on. A report is data: its sheets, their
// columns and the code tables those read; the loop over the records, the workbook
// settings, the cell kinds, the file names and the writing are here, once.

// How a value of the row becomes its cell.
enum class TipoCelula : quint8 {
    Data,            // "dd/mm/yyyy", written only when above 0
    DataHora,        // "dd/mm/yyyy hh:mm:ss", written only when above 0
    Decimal,         // "###,##0.00", a null as 0
    Contagem,        // a whole number without format, a null as 0
    ContagemOuVazio, // as Contagem, but a null leaves the cell empty
    Texto,
    Flag,            // "S" for 1, otherwise "N"
    Codigo,          // the text of the column's code table
    Etapa,           // no column: the stage's name (DG1, IATF2)
};

struct CodigoTexto
{
    int codigo;
    const char *texto;
};

// What a code column shows for each value.
struct TabelaCodigos
{
    enum Outro : quint8 {
        TextoFixo, // `textoOutro`; nullptr: no text, the cell keeps its alignment
        Decimal,   // the value's own decimal text
        Guardado,  // the stored text, `guardadoDe` shown as `guardadoPara`
    };
    std::span<const CodigoTexto> textos;
    Outro outro = TextoFixo;
    const char *textoOutro = nullptr;
    int numeroDe = 1, numeroAte = 0;   // values in this range are number cells
    const char *guardadoDe = nullptr;
    const char *guardadoPara = nullptr;
    const char *somenteSe = nullptr;   // written only when this column of the row is above 0
};

// The shared code tables.
namespace Codigos {
extern const TabelaCodigos StatusImplante, Ciclicidade, TipoSaidaBrete, EscoreCio, UsoImplanteLote,
    UsoImplantePreLote, EstimuloFolicularFinal, ClasseEmbriao, EstagioEmbriao, SexoPrenhez;
}

struct ColunaRelatorio
{
    const char *titulo;
    double largura;       // characters
    HAlign alinhamentoTitulo;
    const char *campo;    // nullptr for TipoCelula::Etapa
    TipoCelula tipo;
    HAlign alinhamento;
    const TabelaCodigos *codigos = nullptr;
    bool opcional = false; // a row view without the column leaves the cell empty
};

// The rows of one stage of a record: its table (which rows, in which order) and the
// view that holds one row per key with the columns the sheet shows.
struct EtapaRelatorio
{
    const char *nome;   // "IATF1": progress captions and the stage column
    const char *tabela; // "tb_iatf1"
    const char *chave;  // "id_animal"
    const char *visao;  // "view_planilha_iatf1"
};

struct AbaRelatorio
{
    const char *nome;   // sheet name
    int posicao;        // place in the workbook; sheets are filled in list order
    const char *fase;   // text of a fourth title row; nullptr: three title rows
    std::span<const ColunaRelatorio> colunas;
    std::span<const EtapaRelatorio> etapas; // blocks, one right after the other
    bool sempreComTitulo; // titles and header also when no stage has rows
};

struct DefinicaoRelatorio
{
    const char *tabelaRegistros; // "tb_lotes_iatf": id and nome_lote for the captions
    const char *rotuloRegistro;  // "Lote": names the record that failed
    const char *prefixo;         // "lote-iatf-"
    const char *visaoLista;      // "view_lista_lotes_iatf": the title rows' values
    const char *rotuloTitulo;    // "Lote: "
    bool cabecalhoComEstilo;     // fill and borders on the header row
    bool legendaComEtapa;        // "IATF1  -  Animal [ 12 ]" rather than "Animal [ 12 ]"
    std::span<const AbaRelatorio> abas;
};

namespace Relatorio {

// The header style: silver lightened by the tint 0.3, thin borders all round.
CellFormat EstiloCabecalho();
// A new workbook with the reports' default font: its own font name at 8 points.
void DefinirFontePadrao(Workbook &book);
// Title rows from `linha` on, each merged across columns 0..ultimaColuna and centred.
void EscreverTitulos(Workbook &book, Worksheet &ws, int linha, int ultimaColuna, const QStringList &textos);
// The header row: text, alignment and width per column, then the header style when asked.
void EscreverCabecalho(Workbook &book, Worksheet &ws, int linha, std::span<const ColunaRelatorio> colunas, bool comEstilo);

// The ids a stage's table holds for a record, in the order it returns them.
ArrIntegers IdsEtapa(TZeosQuery &query, const EtapaRelatorio &etapa, qint32 idRegistro);
// How many rows a stage's table holds for a record.
int ContarEtapa(TZeosQuery &query, const EtapaRelatorio &etapa, qint32 idRegistro);

// Brings a progress window up to date with a loop over rows: `mostrar` gets the last
// row's numero_animal and the steps taken since its previous call. It is called, and
// the event loop run, at most every few hundredths of a second and at the end, so that
// repainting never costs more than the rows themselves.
using MostrarProgresso = std::function<void(const QString &numeroAnimal, int passos)>;

// Writes one row per id from `linha` on, in the order of `ids`, reading their values
// with one statement (`sqlLinhas`, which selects the key column `chave`); an id the
// statement does not return still gets its row, of empty values. Rows in place are
// flushed as they come (see Worksheet::Flush). Returns the row after the last.
int EscreverLinhas(Workbook &book, Worksheet &ws, int linha, std::span<const ColunaRelatorio> colunas,
                   TZeosQuery &query, const ArrIntegers &ids, const QString &sqlLinhas, const char *chave,
                   const QString &nomeEtapa, const MostrarProgresso &mostrar);

} // namespace Relatorio

// A report over a list of records: one workbook per id of Lotes.
class TRelatorioLotes
{
public:
    // Shows the shared two-bar progress window when none is open; the destructor
    // finishes and frees it.
    explicit TRelatorioLotes(const DefinicaoRelatorio &definicao);
    virtual ~TRelatorioLotes();
    TRelatorioLotes(const TRelatorioLotes &) = delete;
    TRelatorioLotes &operator=(const TRelatorioLotes &) = delete;

    TArrLotes Lotes;
    qint16 TipoArquivo = 1; // 1 = .xlsx, any other value = .ods
    TZeosQuery Query;
    QString Pasta;          // ends with "/"

    // One file per id, in order, each added to `gravados` once complete. A failure stops
    // at that record, whose file is not written (the files of earlier records stay), and
    // raises naming it.
    void Executar(QStringList &gravados);
    // The same, returning the files.
    QStringList Executar();
    // Builds and writes the workbook of one record; returns its file.
    virtual QString GerarArquivo(qint32 id);

    const DefinicaoRelatorio &Definicao() const { return m_definicao; }

protected:
    // The record's file: folder, prefix, id, date and time, extension.
    QString NomeArquivo(qint32 id) const;
    // The three title texts of a record from its list view.
    QStringList Titulos(qint32 id);

private:
    const DefinicaoRelatorio &m_definicao;
    TTwoBarProgressScope m_progresso;
};

// Shows the export dialog and, on OK, runs `executar` with the choices through
// ExecutarExportacao: `executar` adds each file it completes to its list.
void ExportarComDialogo(QWidget *janela, const QString &sucesso,
                        const std::function<void(const TOpcoesExportacao &, QStringList &gravados)> &executar);

// What an export button runs for the ticked records of its list: asks `pergunta`,
// shows the export dialog, runs the report while `janela` takes no input (so a second
// click starts nothing), then shows `sucesso` or "Erro na exportação dos dados.\r\r"
// and the reason. An empty list shows "Nenhum registro foi selecionado.".
void ExportarRelatorio(const TArrLotes &ids, const QString &pergunta, const QString &sucesso,
                       const std::function<std::unique_ptr<TRelatorioLotes>()> &criar, QWidget *janela);
