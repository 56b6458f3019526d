#pragma once

#include "diagnosis/AnimalDg.h"

#include <QString>

// One recipient of a TETF diagnosis round, as the diagnosis forms, the correction
// window and the generic diagnosis of merged lots hand it around. Texts are held
// whole, as stored.
struct TRecordAnimalTetfDg
{
    qint32 id_animal = 0;
    qint32 id_lote = 0;
    QString nome_lote; // generic diagnosis only
    QString numero_receptora;
    QString numero_chip;
    QString numero_sisbov;
    QString numero_registro;
    qint32 id_raca = 0;
    QString nome_raca_receptora;
    qint32 id_categoria_partos = 0;
    QString nome_touro;
    qint32 id_raca_touro = 0;
    QString nome_raca_touro;
    TDateTime data_lib_touro;
    QString nome_doadora;
    QString rgd;
    // The donor's breed, the dam of the embryo: the row's when it holds one, else
    // the donor register's.
    qint32 id_raca_doadora = 0;
    TDateTime data_dg;
    QString tipo_dg; // generic diagnosis only
    qint32 dias_transferencia = 0;
    QString dg_prenhez;
    QString nome_prenhez;
    QString dg_prenhez_anterior;
    QString nome_prenhez_anterior;
    QString origem_animal;
    qint32 dias_gestacao = 0;
    QString origem_prenhez;
    QString origem_prenhez_anterior;
    qint32 dias_gestacao_anterior = 0;
    // As stored, the service's letters ("F", "M") as well as 1 and 2; empty: not given (null).
    QString sexo_prenhez;
    double ecc_dg = 0.0;
    TDateTime data_prev_parto;
    double peso_animal_dg = 0.0;
    QString obs;
    TDateTime data_hora_op;
    qint32 id_tecnico_us = 0;

    static constexpr int MaxObs = 60;
};

inline const TRecordAnimalTetfDg RecordAnimalTetfDgVazio{};

using TRecordDgAnteriorTetf = TRecordDgAnterior;

// A transfer pregnancy is 7 days older than the transfer.
constexpr qint32 DiasEmbriaoNaTransferencia = 7;

// The recipient's own columns and the transfer's gestation rule in the shared
// diagnosis record.
struct DgTetf
{
    using Registro = TRecordAnimalTetfDg;
    static const TipoDiagnostico &Tipo();
    static qint32 DiasDaRodada(const Registro &r) { return r.dias_transferencia + DiasEmbriaoNaTransferencia; }
    // The embryo's dam is the donor, not the recipient.
    static qint32 RacaFemea(const Registro &r) { return r.id_raca_doadora; }
    // Fewer than 19 transfer days is a pregnancy under 26 days.
    static bool GestacaoCurta(const Registro &r) { return r.dias_transferencia < 19; }
    static void SemPrenhez(Registro &r) { r.sexo_prenhez.clear(); }
    static QString ColunasExtras();
    static void LerCampos(const TZeosQuery &q, Registro &r);
    static TColunasAnimal ColunasDiagnostico(const Registro &r);
};

extern template class TAnimalDg<DgTetf>;

// Diagnosis record of one round DG1..DG4 of a TETF lot.
class TAnimalTetfDg : public TAnimalDg<DgTetf>
{
public:
    explicit TAnimalTetfDg(int rodada) : TAnimalDg(rodada) {}

protected:
    explicit TAnimalTetfDg(Generico g) : TAnimalDg(g) {}
};

class TAnimalTetfDg1 : public TAnimalTetfDg
{
public:
    TAnimalTetfDg1() : TAnimalTetfDg(1) {}
};
class TAnimalTetfDg2 : public TAnimalTetfDg
{
public:
    TAnimalTetfDg2() : TAnimalTetfDg(2) {}
};
class TAnimalTetfDg3 : public TAnimalTetfDg
{
public:
    TAnimalTetfDg3() : TAnimalTetfDg(3) {}
};
class TAnimalTetfDg4 : public TAnimalTetfDg
{
public:
    TAnimalTetfDg4() : TAnimalTetfDg(4) {}
};
