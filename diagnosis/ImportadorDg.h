#pragma once

#include "core/ZeosQuery.h"
#include "rounds/UploadsPendentes.h"
#include "platform/DateTime.h"

#include <span>

using TArrayAnimais = QVector<qint32>;

// How a column of a diagnosis row is filled by the opening, from the round's row
// (alias a) and from the previous diagnosis' row (alias p).
enum class TFormaColunaDg {
    Igual,    // the source column as it is
    Id,       // an id: 0 gives null
    Texto,    // a text: empty gives null
    Escore,   // a score or weight: two decimals, none gives 0
    Dia,      // a date, its day only
    DataDg,   // the opening's date
    Zero,     // the days, worked out for the whole round afterwards
    Origem,   // the round's name; a carried row keeps its own
    Anterior, // the previous diagnosis' code: looked up by animal, or the carried row's
};

struct TColunaAberturaDg
{
    const char *coluna;
    TFormaColunaDg forma;
    const char *daRodada; // nullptr: not written from the round's row ("" for a value of the opening)
    const char *doAnterior; // nullptr: not written from the previous diagnosis
};

// What the diagnosis openings of one lot kind differ in (kAberturaDgIatf,
// kAberturaDgTetf).
struct TipoAberturaDg
{
    const char *tabelaRodada; // "tb_iatf%1": the round each diagnosis follows
    const char *tabelaDg;     // "tb_dg%1"
    const char *rodada;       // "IATF": the round's name, its rows' origin
    const char *colunaDias;   // "dias_inseminacao": days from the last round to the diagnosis
    const char *colunaUltimaData; // "data_ultima_inseminacao"
    int rodadas;
    const TFilaUpload &fila;
    std::span<const TColunaAberturaDg> colunas; // in the order the statements list them
};

// Opens diagnosis round n of a lot: copies in the animals of the round it follows
// and of the previous diagnosis that the round lacks, moves the lot's rows not yet
// diagnosed to DataDg with their days since the round, and queues the round. The
// opening is one unit: all of it or nothing.
class TImportadorDg
{
public:
    TImportadorDg(const TipoAberturaDg &tipo, int rodada);
    virtual ~TImportadorDg();
    TImportadorDg(const TImportadorDg &) = delete;
    TImportadorDg &operator=(const TImportadorDg &) = delete;

    qint32 IdLote = 0;
    TDateTime DataDg;

    void Executar();

    int Rodada() const { return m_rodada; }

protected:
    // Each copies the animals the round lacks with one statement; an animal
    // already in the round (of any lot) is skipped.
    void ImportarRodada();
    void ImportarDgAnterior();
    void AtualizarDataDg();
    void RegistrarUploadPendente();

    TZeosQuery QueryConsulta;
    TZeosQuery QueryExecucao;

private:
    QString tabelaDg(int n) const;
    QString copiar(bool daRodada) const;
    void executar(const QString &sql);
    void passo();
    const TipoAberturaDg &m_tipo;
    int m_rodada;
};
