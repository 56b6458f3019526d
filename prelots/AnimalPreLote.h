#pragma once

#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "lots/ProtocoloLote.h"
#include "lots/TipoPreLote.h"
#include "platform/DateTime.h"

#include <QString>
#include <array>
#include <utility>

// What an animal of an IATF or TETF pre-lot has besides its numbers; each kind's
// record adds its number columns (numero_animal; numero_receptora and numero_registro).
struct TRecordAnimalPreLote
{
    qint32 id_animal = 0; // negative for animals created here
    qint32 id_lote = 0;
    QString numero_chip; // 20
    QString numero_sisbov; // 20
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    double ecc = 0.0;
    double peso_animal_kg = 0.0;
    qint32 id_touro = 0; // negative for a bull registered here
    qint32 presenca_bezerro = 0;
    qint32 suplemento_p4 = 0;
    qint32 vacina_reprodutiva = 0;
    qint32 suplemento_gordura = 0;
    qint32 suplemento_vitaminico = 0;
    qint32 ciclicidade = 0; // 0 not evaluated, 1 yes, 2 no
    qint32 uso_implante = 0; // 0 no implant id, 1..5 use
    qint32 id_programa_fomento = 0;
    qint32 id_experimento = 0;
    qint32 id_tratamento = 0;
    QString obs; // 60
    TDateTime data_hora_op;

    static constexpr int MaxNumero = 20;
    static constexpr int MaxObs = 60;
};

// The number the pre-lot knows the animal by.
template <class R>
decltype(auto) NumeroAnimal(R &r)
{
    if constexpr (requires { r.numero_receptora; })
        return (r.numero_receptora);
    else
        return (r.numero_animal);
}

// The entry-memory members of a pre-lot, in the order its update writes them; the
// first five are ids (0 is stored as null).
template <class M>
std::array<std::pair<const char *, qint32 *>, 15> CamposMemoPreLote(M &m)
{
    return {{{"id_raca", &m.id_raca},
             {"id_categoria_partos", &m.id_categoria_partos},
             {"id_touro", &m.id_touro},
             {"id_experimento", &m.id_experimento},
             {"id_tratamento", &m.id_tratamento},
             {"presenca_bezerro", &m.presenca_bezerro},
             {"vacina_reprodutiva", &m.vacina_reprodutiva},
             {"suplemento_p4", &m.suplemento_p4},
             {"suplemento_vitaminico", &m.suplemento_vitaminico},
             {"suplemento_gordura", &m.suplemento_gordura},
             {"ciclicidade", &m.ciclicidade},
             {"uso_implante", &m.uso_implante},
             {"open_conferencia", &m.open_conferencia},
             {"conferencia_tipo_busca", &m.conferencia_tipo_busca},
             {"conferencia_tipo_base", &m.conferencia_tipo_base}}};
}

// A new local animal id from the counter column of tb_sequencia_animais: one below a
// negative counter, else -1. The id itself is written back (the row made when it is
// missing), in the caller's unit.
qint32 ProximoIdSequenciaAnimais(TZeosQuery &Query, const char *coluna);

// The animals of one kind of pre-lot and the pre-lot's entry memory; the kind's
// record type supplies the numbers.
class TAnimalPreLoteBase
{
public:
    TZeosQuery Query;

    qint32 ProximoId() { return ProximoIdSequenciaAnimais(Query, m_tipo.colunaContador); }
    // The next entry position in the pre-lot (kinds that keep one).
    qint32 ProximaSequencia(qint32 IdLote);

protected:
    explicit TAnimalPreLoteBase(const TipoPreLote &tipo) : m_tipo(tipo) {}

    void validar(const TRecordAnimalPreLote &r, const QString &numero);
    bool duplicado(const char *coluna, const QString &valor, const TRecordAnimalPreLote &r, const char *pergunta);
    qint32 inserir(const TRecordAnimalPreLote &r, const TColunas &numeros);
    void alterar(const TRecordAnimalPreLote &r, const TColunas &numeros);
    // Opens the animal's row and reads it into r; the caller reads its numbers and closes.
    void carregar(qint32 IdAnimal, TRecordAnimalPreLote &r);
    void gravarMemo(qint32 IdLote, const std::array<std::pair<const char *, qint32 *>, 15> &campos);
    void carregarMemo(qint32 IdLote, qint32 &id_lote, const std::array<std::pair<const char *, qint32 *>, 15> &campos);

    const TipoPreLote &m_tipo;
};

template <class R>
class TAnimalPreLote : public TAnimalPreLoteBase
{
public:
    using Memo = typename R::Memo;

    TAnimalPreLote() : TAnimalPreLoteBase(R::Tipo()) {}

    // Raises one exception listing every broken rule, one "* " line each.
    void Validar(const R &r) { validar(r, NumeroAnimal(r)); }
    // True when the caller is to stop: the number (chip) is used by another
    // animal of the pre-lot and the user declined to go on.
    bool NumeroDuplicado(const R &r)
    {
        return duplicado(m_tipo.colunaNumero, NumeroAnimal(r), r, m_tipo.perguntaNumero);
    }
    bool ChipDuplicado(const R &r)
    {
        return !r.numero_chip.isEmpty() && duplicado("numero_chip", r.numero_chip, r, m_tipo.perguntaChip);
    }
    // Validates and stores a new animal with the id taken in the same unit; returns the id.
    qint32 Inserir(const R &r)
    {
        Validar(r);
        return inserir(r, numeros(r));
    }
    // Validates and updates the animal named by r.id_animal (not its pre-lot nor its entry time).
    void Alterar(const R &r)
    {
        Validar(r);
        alterar(r, numeros(r));
    }
    void GravarMemo(const Memo &m)
    {
        Memo copia = m;
        gravarMemo(m.id_lote, CamposMemoPreLote(copia));
    }
    // What the animal window saves for a new animal: the animal, its id and the
    // pre-lot's entry memory as one unit.
    qint32 InserirComMemoria(const R &r, const Memo &m)
    {
        TTransaction unidade;
        const qint32 id = Inserir(r);
        GravarMemo(m);
        unidade.Commit();
        return id;
    }
    // The stored animal; the empty record when there is none.
    R Carregar(qint32 IdAnimal)
    {
        R r = R::Vazio();
        carregar(IdAnimal, r);
        if (!Query.IsEmpty()) {
            NumeroAnimal(r) = Query.FieldByName(QLatin1String(m_tipo.colunaNumero)).AsString();
            if constexpr (requires { r.numero_registro; })
                r.numero_registro = Query.FieldByName(QStringLiteral("numero_registro")).AsString();
        }
        Query.Close();
        return r;
    }
    Memo CarregarMemo(qint32 IdLote)
    {
        Memo m = R::MemoVazio();
        carregarMemo(IdLote, m.id_lote, CamposMemoPreLote(m));
        return m;
    }

private:
    TColunas numeros(const R &r) const
    {
        TColunas c{{QLatin1String(m_tipo.colunaNumero), SqlTextLiteral(NumeroAnimal(r))}};
        if constexpr (requires { r.numero_registro; })
            c.append({QStringLiteral("numero_registro"), SqlTextLiteral(r.numero_registro)});
        return c;
    }
};
