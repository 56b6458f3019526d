#pragma once

#include "core/SimpleProgress.h"
#include "core/ZeosQuery.h"
#include "rounds/UploadsPendentes.h"
#include "platform/Exceptions.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The identification of an animal that the correction windows change: its number,
// chip, breed and calving category, and the keys of its rows in the lot.
struct TIdentificacaoAnimal
{
    qint32 id_animal = 0;
    qint32 id_lote = 0;
    QString numero_animal; // the animal's number, or the recipient's in a TETF lot
    QString numero_chip;
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
};

// The records of both kinds carry these fields by the same names, but for the
// number: a TETF record names it after the recipient.
template <typename R>
auto &NumeroDe(R &registro)
{
    if constexpr (requires { registro.numero_receptora; })
        return registro.numero_receptora;
    else
        return registro.numero_animal;
}

template <typename R>
TIdentificacaoAnimal IdentificacaoDe(const R &registro)
{
    return {registro.id_animal,   registro.id_lote, NumeroDe(registro),
            registro.numero_chip, registro.id_raca, registro.id_categoria_partos};
}

template <typename R>
void AplicarIdentificacao(R &registro, const TIdentificacaoAnimal &id)
{
    NumeroDe(registro) = id.numero_animal;
    registro.numero_chip = id.numero_chip;
    registro.id_raca = id.id_raca;
    registro.id_categoria_partos = id.id_categoria_partos;
}

// The breed's name as the opener shows it, for records that carry one.
template <typename R>
void AplicarNomeRaca(R &registro, const QString &nome)
{
    if constexpr (requires { registro.nome_raca_receptora; })
        registro.nome_raca_receptora = nome;
    else if constexpr (requires { registro.nome_raca; })
        registro.nome_raca = nome;
}

// What a correction differs in per lot kind; one row per kind (IATF in iatf/rounds,
// TETF in tetf/diagnosis).
struct TTipoAlteracaoDados
{
    const TFilaUpload &fila; // the queue of the marked round
    const char *colunaNumero; // "numero_animal", "numero_receptora"
    // Every table of a lot where the animal's identification is stored, in the
    // order they are written, and the caption the progress window shows for each.
    const QStringList &tabelas;
    const QStringList &titulos;
    // Diagnosis code of the opener -> the diagnosis row it marks as corrected.
    QList<QPair<int, const char *>> marcasDg;
    // The window's number box.
    const char *nomeCaixaNumero; // "edNumeroAnimal", "edNumeroReceptora"
    const char *rotuloNumero; // "Nº Animal:"
    bool chipPrimeiro; // the chip box comes first in the window

    // Empty for a code of no diagnosis of the kind: nothing is marked.
    QString TabelaMarcadaDg(qint32 codigo) const;
};

// The failed rules of a correction, each line ended by "\r"; empty when it passes.
QString ValidarIdentificacaoAnimal(const TIdentificacaoAnimal &id);

// Writes the identification into every table of the kind for the animal's lot and
// then marks the row of tabelaMarcada (none when empty) as corrected and queues its
// round, all in one unit: the animal never shows two numbers in its lot. The shared
// progress window follows the tables.
void GravarIdentificacaoAnimal(const TTipoAlteracaoDados &tipo, TZeosQuery &Query, const TIdentificacaoAnimal &id,
                               const QString &tabelaMarcada);

// The correction opened from a diagnosis entry form of the kind; Codigo is the
// opener's diagnosis code (the named classes give it their own name).
template <typename R>
class TAlteracaoDadosAnimalDg
{
public:
    TAlteracaoDadosAnimalDg(const TAlteracaoDadosAnimalDg &) = delete;
    TAlteracaoDadosAnimalDg &operator=(const TAlteracaoDadosAnimalDg &) = delete;

    TSimpleProgressScope Progresso;
    TZeosQuery Query;
    qint32 Codigo = 0;

    void Validar(const R &Registro)
    {
        const QString msg = ValidarIdentificacaoAnimal(IdentificacaoDe(Registro));
        if (!msg.isEmpty())
            Raise(msg);
    }
    // All tables and the mark, or nothing.
    void Gravar(const R &Registro)
    {
        Validar(Registro);
        GravarIdentificacaoAnimal(m_tipo, Query, IdentificacaoDe(Registro), m_tipo.TabelaMarcadaDg(Codigo));
    }

protected:
    explicit TAlteracaoDadosAnimalDg(const TTipoAlteracaoDados &tipo) : m_tipo(tipo) {}

private:
    const TTipoAlteracaoDados &m_tipo;
};
