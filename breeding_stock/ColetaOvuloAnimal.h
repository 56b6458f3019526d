#pragma once

#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

#include <QString>

// One donor cow aspirated in a collection (row of tb_coleta_ovulos_animais).
struct TRecordColetaOvuloAnimal
{
    qint32 id = 0;
    qint32 id_coleta = 0;
    qint32 id_doadora = 0;
    qint32 id_categoria_partos = 0;
    qint32 id_touro1 = 0;
    qint32 id_touro2 = 0;
    qint32 id_touro3 = 0;
    TDateTime hora_coleta; // time of day
    qint32 g1 = 0;
    qint32 g2 = 0;
    qint32 g3 = 0;
    qint32 qtd_viaveis = 0;
    qint32 qtd_desnudos = 0;
    qint32 qtd_ciex = 0;
    qint32 qtd_total = 0;
    QString dg_prenhez;
    QString obs;
    // Filled by a load, for display.
    QString nome_doadora;
    QString rgd;
    QString nome_raca_doadora;

    static constexpr int MaxDgPrenhez = 2;
    static constexpr int MaxObs = 100;
    static constexpr int MaxNomeDoadora = 30;
    static constexpr int MaxRgd = 20;
    static constexpr int MaxNomeRaca = 50;
};

inline const TRecordColetaOvuloAnimal ColetaOvuloAnimalVazia{};

// Donor rows of a collection. Every save or delete of a row renumbers the
// collection's rows and rewrites its means in the same unit of work, so the
// means always match the rows.
class TColetaOvuloAnimal
{
public:
    TColetaOvuloAnimal() = default;
    virtual ~TColetaOvuloAnimal() = default;

    TZeosQuery Query;

    qint32 ProximoId();
    void Validar(const TRecordColetaOvuloAnimal &animal);
    // animal.id, qtd_viaveis and qtd_total receive what was stored.
    void Inserir(TRecordColetaOvuloAnimal &animal);
    // Changes a row made here (negative id; any other raises); its collection never changes.
    void Alterar(TRecordColetaOvuloAnimal &animal);
    // Deletes one row of the collection.
    void Excluir(qint32 id, qint32 idColeta);
    // Numbers the rows by time (then id) and stores the collection's means.
    void AtualizarSequencia(qint32 idColeta);
    TRecordColetaOvuloAnimal Carregar(qint32 id);

private:
    static void CalcularTotais(TRecordColetaOvuloAnimal &animal);
};
