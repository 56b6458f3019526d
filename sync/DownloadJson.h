#pragma once

#include "sync/RitmoProgresso.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>
#include <span>

class TComandoPreparado;
class THttpClient;

// How one member of a downloaded element becomes a column value. Every value is
// bound to its statement, never spliced into the SQL text.
enum class TRender {
    Id,             // an integer above 0 within 32 bits: the service's ids (a local record's id is negative)
    Inteiro,        // an integer within 32 bits
    Texto,          // the text trimmed
    TextoLimpo,     // the text trimmed, accents folded and special characters removed
    Valor,          // numbers as numbers; a text is left to the column's type; an "id_" column within 32 bits
    StatusImplante, // "R" 1, "P" 2, "N" 3, anything else 0
    Ciclicidade,    // "S" 1, "N" 2, anything else 0
    FlagSim,        // "S" 1, anything else 0
    Manejo,         // "M" 1, "T" 2, anything else 1
};

// One column of a downloaded table and the member it is read from.
struct TColunaDownload
{
    const char *coluna;
    TRender render;
    const char *membro = nullptr; // when it differs from the column's name
    int desdeRodada = 1;          // rounds of a family that have the column
    int ateRodada = 99;

    const char *nomeMembro() const { return membro ? membro : coluna; }
    bool naRodada(int rodada) const { return rodada >= desdeRodada && rodada <= ateRodada; }
};
using TColunasDownload = std::span<const TColunaDownload>;

// Where a member is read, for the messages; the text is made only when one is raised.
struct TLugar
{
    const char *nome;        // "data", "lote", "iatf1"
    qsizetype elemento = -1; // from 0 in the list so named; -1: the member itself
    // Without its article: 'membro "data"', 'elemento 2 de "iatf1"'.
    QString Texto() const;
};

// Every id and integer the service sends is read afterwards as 32 bits: one out of
// that range would become another record's id, so it is refused where it is read.
enum class TInteiroJson { Ok, NaoInteiro, Fora32Bits };
// A JSON number that is whole, or a text of digits with blanks around it.
TInteiroJson LerInteiro32(const QJsonValue &valor, qint32 *saida);

// An object of an answer's text with its large members left as text: each object
// or array member stands in the object as an empty one of its kind, and its text is
// kept aside to be parsed when it is used. A download of tens of megabytes is then
// held as its text and one list at a time, never as a whole tree (which takes about
// three times the text).
struct TObjetoRaso
{
    QJsonObject objeto;
    QHash<QString, QByteArrayView> textos; // views into the text the object was read from

    static TObjetoRaso Ler(QByteArrayView texto);
    // The member's value parsed whole: from its text when it was kept aside.
    QJsonValue Valor(const QString &nome) const;
    // The member is an array holding at least one element.
    bool ListaComElementos(const QString &nome) const;
};

// Reading the service's answers: a member the program reads and that is missing,
// or that has the wrong shape, refuses the answer with a message naming it.
namespace RespostaDownload {
// The answer's "data": an object, or null.
QJsonValue Dados(const QJsonObject &resposta);
// A member that must be present.
QJsonValue Membro(const QJsonObject &objeto, const char *nome, const TLugar &onde);
// A member that must be an object or null (the null as an empty object, with nulo set).
QJsonObject Objeto(const QJsonObject &objeto, const char *nome, const TLugar &onde, bool *nulo);
// A member that must be an array; null counts as empty.
QJsonArray Lista(const QJsonObject &objeto, const char *nome, const TLugar &onde);
// The element of an array that the place names, which must be an object.
QJsonObject Elemento(const QJsonArray &lista, const TLugar &onde);

// One member turned into its bound value; raises with the member's name and place.
QVariant Valor(const QJsonObject &objeto, const TColunaDownload &coluna, const TLugar &onde);
// The code-letter columns: null stays null, a text is compared exactly.
QVariant Codigo(TRender render, const QJsonValue &valor);
} // namespace RespostaDownload

// Writes downloaded elements into their tables through one prepared INSERT per
// table and column set. It commits nothing: the caller's unit of work does.
class TGravadorDownload
{
public:
    TGravadorDownload();
    ~TGravadorDownload();
    TGravadorDownload(const TGravadorDownload &) = delete;
    TGravadorDownload &operator=(const TGravadorDownload &) = delete;

    using Fixos = QList<QPair<const char *, QVariant>>;

    // The element's values in column order, every member read and checked.
    static QVariantList Valores(const QJsonObject &elemento, TColunasDownload colunas, int rodada, const TLugar &onde);
    // One row: the columns of the round, then the fixed columns.
    void Inserir(const char *tabela, TColunasDownload colunas, int rodada, const QJsonObject &elemento,
                 const TLugar &onde, const Fixos &fixos = {});
    // The same with the values already read.
    void InserirValores(const char *tabela, TColunasDownload colunas, int rodada, QVariantList valores,
                        const Fixos &fixos = {});

private:
    TComandoPreparado &comando(const char *tabela, TColunasDownload colunas, int rodada, const Fixos &fixos);
    struct Chave
    {
        const char *tabela;
        const TColunaDownload *colunas;
        int rodada;
        bool operator==(const Chave &) const = default;
    };
    friend size_t qHash(const Chave &c, size_t seed) { return qHashMulti(seed, c.tabela, c.colunas, c.rodada); }
    QHash<Chave, std::shared_ptr<TComandoPreparado>> m_comandos;
};

// A long list's progress on the shared progress window's second bar, drawn at the
// pace of TRitmoProgresso.
class TRitmoDownload : public TRitmoProgresso
{
public:
    TRitmoDownload();
};

// A list of lots on offer: one GET, then the list table replaced whole in one
// unit, only after every element of the answer was read and checked.
struct TTipoListaWeb
{
    const char *lista;      // member of "data": "iatf"
    int tipo;               // 1, 2, 3
    const char *nomeTipo;   // "1 - Iatf"
    const char *membroId;   // "id"
    const char *membroData; // the date of the operation; nullptr: none
    bool comRaca;           // reads "nome_raca"
};

struct TListaWeb
{
    const char *caminho;    // "/store/listaLotesIatf.php"
    const char *tabela;     // "tb_downloads_iatf"
    bool colunaRaca;        // the table has "nome_raca"
    std::span<const TTipoListaWeb> tipos;
};

namespace ListasWeb {
extern const TListaWeb LotesIatf;
extern const TListaWeb LotesTetf;
extern const TListaWeb LotesConferencia;

// The request's path: the list's path with the farm and season.
QString Caminho(const TListaWeb &lista, int idFazenda, int idEstacao);
// Checks every element first; then deletes the old rows and writes the new ones as one unit.
void Gravar(const TListaWeb &lista, const QJsonObject &resposta, int idFazenda, int idEstacao);
// GET with the token, then Gravar.
void Executar(const TListaWeb &lista, THttpClient &requisicao, const QString &token, int idFazenda, int idEstacao);
} // namespace ListasWeb
