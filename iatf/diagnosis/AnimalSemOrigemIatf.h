#pragma once

#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

#include <QString>

// An animal met at a diagnosis that belongs to no list of the lot
// (tb_animais_sem_origem); it leaves with the uploads of the lot's rounds.
struct TRecordAnimalSemOrigemIatf
{
    qint32 id = 0; // 0 for a new row; rows made here get negative ids
    qint32 id_lote = 0;
    TDateTime data;
    QString numero_animal; // 20
    QString numero_chip;   // 20
    QString numero_sisbov; // 20
    QString dg_anterior;   // 2, only downloaded rows carry it
    QString dg_final;      // 2, likewise
    qint32 dias_gestacao = 0;
    qint32 inseminada = 0; // 0 no, 1 yes
    QString evento;        // 5: "IATF1".."IATF5" or "TOURO"
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    QString diag_dg1; // 2 each: the code found in that round
    QString diag_dg2;
    QString diag_dg3;
    QString diag_dg4;
    QString diag_dg5;
    TDateTime data_prev_parto;
    QString obs; // 60

    static constexpr int MaxNumero = 20;
    static constexpr int MaxDg = 2;
    static constexpr int MaxEvento = 5;
    static constexpr int MaxObs = 60;

    // The round column diag_dg1..diag_dg5 (rodada 1..5); nullptr outside that range.
    QString *DiagDg(int rodada);
    const QString *DiagDg(int rodada) const;
};

inline const TRecordAnimalSemOrigemIatf AnimalSemOrigemIatfVazio{};

class TAnimalSemOrigemIatf
{
public:
    TZeosQuery Query;

    // -1 for the first local row, then one below the lowest local id.
    qint32 ProximoId();
    // Raises one exception listing every broken rule, one "* " line each.
    void Validar(const TRecordAnimalSemOrigemIatf &Registro);
    // Validates and stores a new row (the id taken and the row written as one unit); returns its id.
    qint32 Inserir(const TRecordAnimalSemOrigemIatf &Registro);
    // Validates and rewrites the row named by Registro.id; id_lote never changes.
    void Alterar(const TRecordAnimalSemOrigemIatf &Registro);
    // The empty record when there is no such row.
    TRecordAnimalSemOrigemIatf Carregar(qint32 Id);
};
