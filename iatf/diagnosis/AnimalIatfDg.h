#pragma once

#include "diagnosis/AnimalDg.h"

#include <QString>
#include <QStringList>

// One animal of a diagnosis round, as the diagnosis forms, the correction window,
// the generic diagnosis and the inventory animal form hand it around. Texts are
// held cut to their column widths (bytes of UTF-8), as they are written and compared.
struct TRecordAnimalDgIatf
{
    qint32 id_animal = 0;
    qint32 id_lote = 0;
    QString nome_lote;
    QString numero_animal;
    QString numero_chip;
    QString numero_sisbov;
    qint32 id_raca = 0;
    QString nome_raca;
    qint32 id_categoria_partos = 0;
    TDateTime data_dg;
    QString tipo_dg;
    QString dg_prenhez;
    QString nome_prenhez;
    QString dg_prenhez_anterior;
    QString nome_prenhez_anterior;
    qint32 dias_inseminacao = 0;
    qint32 id_raca_touro = 0;
    QString nome_touro;
    QString nome_raca_touro;
    TDateTime data_lib_touro;
    QString origem_animal;
    qint32 dias_gestacao = 0;
    QString origem_prenhez;
    QString origem_prenhez_anterior;
    qint32 dias_gestacao_anterior = 0;
    TDateTime data_prev_parto;
    double ecc_dg = 0.0;
    double peso_animal_kg = 0.0;
    QString obs;
    TDateTime data_hora_op;
    qint32 id_tecnico_us = 0;
};

inline const TRecordAnimalDgIatf RecordAnimalDgIatfVazio{};

// The IATF animal's own columns and rules in the shared diagnosis record.
struct DgIatf
{
    using Registro = TRecordAnimalDgIatf;
    static const TipoDiagnostico &Tipo();
    static qint32 DiasDaRodada(const Registro &r) { return r.dias_inseminacao; }
    static qint32 RacaFemea(const Registro &r) { return r.id_raca; }
    static bool GestacaoCurta(const Registro &r) { return r.dias_gestacao < 19; }
    static void SemPrenhez(Registro &) {}
    static QString ColunasExtras() { return {}; }
    static void LerCampos(const TZeosQuery &q, Registro &r);
    static TColunasAnimal ColunasDiagnostico(const Registro &r);
};

extern template class TAnimalDg<DgIatf>;

// Diagnosis record of one round DG1..DG5 of an IATF lot.
class TAnimalIatfDg : public TAnimalDg<DgIatf>
{
public:
    explicit TAnimalIatfDg(int rodada) : TAnimalDg(rodada) {}

protected:
    explicit TAnimalIatfDg(Generico g) : TAnimalDg(g) {}
};

class TAnimalIatfDg1 : public TAnimalIatfDg
{
public:
    TAnimalIatfDg1() : TAnimalIatfDg(1) {}
};
class TAnimalIatfDg2 : public TAnimalIatfDg
{
public:
    TAnimalIatfDg2() : TAnimalIatfDg(2) {}
};
class TAnimalIatfDg3 : public TAnimalIatfDg
{
public:
    TAnimalIatfDg3() : TAnimalIatfDg(3) {}
};
class TAnimalIatfDg4 : public TAnimalIatfDg
{
public:
    TAnimalIatfDg4() : TAnimalIatfDg(4) {}
};
class TAnimalIatfDg5 : public TAnimalIatfDg
{
public:
    TAnimalIatfDg5() : TAnimalIatfDg(5) {}
};
