#pragma once

#include "core/ZeosQuery.h"
#include "iatf/rounds/AnimalIatf1.h"
#include "platform/DateTime.h"

#include <QString>

// One animal of an IATF pre-lot, as the pre-lot animal window passes it.
struct TRecordAnimalPreLoteIatf
{
    qint32 id_animal = 0; // negative for animals created here
    qint32 id_lote = 0;
    QString numero_animal; // 20
    QString numero_chip;   // 20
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
    qint32 ciclicidade = 0;  // 0 not evaluated, 1 yes, 2 no
    qint32 uso_implante = 0; // 0 no implant id, 1..5 use
    qint32 id_programa_fomento = 0;
    qint32 id_experimento = 0;
    qint32 id_tratamento = 0;
    QString obs; // 60
    TDateTime data_hora_op;

    static constexpr int MaxNumero = 20;
    static constexpr int MaxObs = 60;
};

inline const TRecordAnimalPreLoteIatf AnimalPreLoteIatfVazio{};
inline const TRecordMemoAnimalIatf MemoAnimalPreLoteIatfVazio{};

// The animals of an IATF pre-lot (tb_animais_pre_lote_iatf) and the pre-lot's
// entry memory (tb_memo_pre_lote_iatf).
class TAnimalPreLoteIatf
{
public:
    TZeosQuery Query;

    qint32 ProximoId();
    qint32 ProximaSequencia(qint32 IdLote);
    // Raises one exception listing every broken rule, one "* " line each.
    void Validar(const TRecordAnimalPreLoteIatf &Registro);
    // True when the caller is to stop: the number (chip) is used by another
    // animal of the pre-lot and the user declined to go on.
    bool NumeroDuplicado(const TRecordAnimalPreLoteIatf &Registro);
    bool ChipDuplicado(const TRecordAnimalPreLoteIatf &Registro);
    // Validates and stores a new animal; returns its id.
    qint32 Inserir(const TRecordAnimalPreLoteIatf &Registro);
    // Validates and updates the animal named by Registro.id_animal.
    void Alterar(const TRecordAnimalPreLoteIatf &Registro);
    void GravarMemo(const TRecordMemoAnimalIatf &Memoria);
    // What the animal window saves for a new animal: the animal, its id and the
    // pre-lot's entry memory as one unit.
    qint32 InserirComMemoria(const TRecordAnimalPreLoteIatf &Registro, const TRecordMemoAnimalIatf &Memoria);
    TRecordAnimalPreLoteIatf Carregar(qint32 IdAnimal);
    TRecordMemoAnimalIatf CarregarMemo(qint32 IdLote);

private:
    bool Duplicado(const QString &coluna, const QString &valor, const TRecordAnimalPreLoteIatf &r,
                   const QString &pergunta);
};
