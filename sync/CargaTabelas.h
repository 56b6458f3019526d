#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantList>

#include <vector>

// How one member of a list element becomes the value of its column. Every value
// is bound to the statement: nothing the service sends becomes SQL text.
enum class TValorCarga {
    Inteiro,    // a whole number (a JSON number, or a text of digits); anything else refuses the element
    Texto,      // text trimmed; null stays null
    TextoLimpo, // as Texto, then accents folded and special characters removed
    Numero,     // a number, or null; a text that is no number refuses the element
    FlagS,      // 1 when the member is the text "S", else 0
    Literal,    // the text exactly as sent; null refuses the element
};

// What a load does with the rows already in its table.
enum class TSubstituicaoCarga {
    Tudo,          // the table is replaced by the answer
    SoDoServico,   // the rows of the service (id > 0) are replaced; local rows stay
    InsereOuAtualiza, // the answer's rows are added or brought up to date by id; the rest stays
};

struct TMembroCarga
{
    const char *membro; // member of the element
    const char *coluna; // column it fills
    TValorCarga valor;
};

// One reference table of the full load.
struct TDefinicaoCarga
{
    const char *classe;  // "TCargaTecnicos"
    const char *caminho; // "/store/cargaTecnicos.php"
    const char *tabela;  // "tb_tecnicos"
    const char *legenda; // caption of the progress window
    TSubstituicaoCarga substituicao;
    bool incremental;    // the request carries the table's largest codigo_gen
    std::vector<TMembroCarga> membros;
};

// The 23 loads in the order the full load runs them.
const std::vector<TDefinicaoCarga> &DefinicoesCarga();
const TDefinicaoCarga &DefinicaoCarga(const char *classe);

// Fetches one reference list from the web service and replaces its table as one
// unit: the whole answer is read and checked before the first row is touched, and a
// refused element, a bad answer or a failed statement leaves the table as it was.
class TCargaTabela
{
public:
    explicit TCargaTabela(const TDefinicaoCarga &definicao) : m_definicao(definicao) {}
    virtual ~TCargaTabela() = default;

    QString Token;
    int CodigoGen = 0; // incremental loads: the table's largest codigo_gen

    void Init();
    void Executar();
    void GravarDados(const QJsonObject &resposta);
    void UltimoCodigoGen();
    void Done() {}

    const TDefinicaoCarga &Definicao() const { return m_definicao; }
    QString Caminho() const;

    // The values of one element in the members' order; raises with a clear message
    // when the element lacks a member or a member is not what its column needs.
    QVariantList LerElemento(const QJsonValue &elemento, int numero) const;

private:
    [[noreturn]] void recusar(const QString &motivo) const;
    const TDefinicaoCarga &m_definicao;
};

// The named loaders (callers and tests use these names).
#define MORVANTA_CARGA(Nome)                                                                                 \
    class Nome : public TCargaTabela                                                                         \
    {                                                                                                        \
    public:                                                                                                  \
        Nome() : TCargaTabela(DefinicaoCarga(#Nome)) {}                                                      \
    };
MORVANTA_CARGA(TCargaEstacoesDeMonta)
MORVANTA_CARGA(TCargaCidades)
MORVANTA_CARGA(TCargaPessoas)
MORVANTA_CARGA(TCargaFazendas)
MORVANTA_CARGA(TCargaTecnicos)
MORVANTA_CARGA(TCargaInseminadores)
MORVANTA_CARGA(TCargaProdutosProtocolo)
MORVANTA_CARGA(TCargaProtocolosPadrao)
MORVANTA_CARGA(TCargaProgramasFomento)
MORVANTA_CARGA(TCargaCategoriasParto)
MORVANTA_CARGA(TCargaDgPrenhez)
MORVANTA_CARGA(TCargaRacas)
MORVANTA_CARGA(TCargaCentraisInseminacao)
MORVANTA_CARGA(TCargaTouros)
MORVANTA_CARGA(TCargaPartidasTouro)
MORVANTA_CARGA(TCargaExperimentos)
MORVANTA_CARGA(TCargaTratamentos)
MORVANTA_CARGA(TCargaCruzamentos)
MORVANTA_CARGA(TCargaDoadoras)
MORVANTA_CARGA(TCargaMotivosDescarte)
MORVANTA_CARGA(TCargaInventarioCores)
MORVANTA_CARGA(TCargaInventarioTipoAnimais)
MORVANTA_CARGA(TCargaInventarioCategoriaAnimais)
#undef MORVANTA_CARGA
