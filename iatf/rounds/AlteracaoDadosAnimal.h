#pragma once

#include <QString>
#include <QStringList>

class TZeosQuery;

// The identification of an animal that the correction windows change: its number,
// chip, breed and calving category, and the keys of its rows in the lot.
struct TIdentificacaoAnimal
{
    qint32 id_animal = 0;
    qint32 id_lote = 0;
    QString numero_animal;
    QString numero_chip;
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
};

// Both the round records and the diagnosis record carry these fields by the same names.
template <typename R>
TIdentificacaoAnimal IdentificacaoDe(const R &registro)
{
    return {registro.id_animal,     registro.id_lote, registro.numero_animal,
            registro.numero_chip,   registro.id_raca, registro.id_categoria_partos};
}

template <typename R>
void AplicarIdentificacao(R &registro, const TIdentificacaoAnimal &id)
{
    registro.numero_animal = id.numero_animal;
    registro.numero_chip = id.numero_chip;
    registro.id_raca = id.id_raca;
    registro.id_categoria_partos = id.id_categoria_partos;
}

// Every table of a lot where the animal's identification is stored, in the order
// they are written, with the captions the progress window shows for them.
extern const QStringList TabelasAlteracaoDados;
extern const QStringList TitulosAlteracaoDados;

// The failed rules of a correction, each line ended by "\r"; empty when it passes.
QString ValidarIdentificacaoAnimal(const TIdentificacaoAnimal &id);

// Writes the identification into every table of the lot and then marks the row of
// tabelaMarcada (none when empty) as corrected and queues its round, all in one
// unit: the animal never shows two numbers in its lot. The shared progress window
// follows the tables.
void GravarIdentificacaoAnimal(TZeosQuery &Query, const TIdentificacaoAnimal &id, const QString &tabelaMarcada);
