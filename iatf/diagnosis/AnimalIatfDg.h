#pragma once

#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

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

// What the previous round says of the animal.
struct TRecordDgAnterior
{
    QString origem_prenhez;
    QString origem_animal;
    qint32 dias_gestacao = 0;
    TDateTime data_dg;
};

// The codes in the order the diagnosis combo shows them, and their texts.
const QStringList &CodigosDgPrenhez();
const QStringList &TextosDgPrenhez();

// Diagnosis record of one round DG1..DG5 of an IATF lot: load an animal, work out
// its gestation, calving date and pregnancy origin, check and save it with the
// round's queue row. One object serves one call.
class TAnimalIatfDg
{
public:
    explicit TAnimalIatfDg(int rodada);
    virtual ~TAnimalIatfDg();
    TAnimalIatfDg(const TAnimalIatfDg &) = delete;
    TAnimalIatfDg &operator=(const TAnimalIatfDg &) = delete;

    int Rodada() const { return m_rodada; }

    TRecordAnimalDgIatf Carregar(qint32 IdAnimal);
    void CalcularPorDiagnostico(TRecordAnimalDgIatf &Registro);
    void CalcularPorDiasGestacao(TRecordAnimalDgIatf &Registro);
    void Gravar(const TRecordAnimalDgIatf &Registro);
    void Validar(const TRecordAnimalDgIatf &Registro);
    qint32 DiasGestacaoCruzamento(qint32 IdRacaMacho, qint32 IdRacaFemea);
    // Not for DG1, which has no previous round.
    TRecordDgAnterior CarregarDgAnterior(qint32 IdAnimal);
    void RegistrarUploadPendente(qint32 IdLote);

protected:
    // For the generic diagnosis, whose round comes from each row (rodada 0).
    struct Generico {};
    explicit TAnimalIatfDg(Generico) : m_rodada(0) {}

    // The round whose rules apply to the record (0: none of a round's rules).
    virtual int rodadaDoRegistro(const TRecordAnimalDgIatf &) const { return m_rodada; }
    virtual QString tabela() const;
    virtual QString visao() const;
    // Reads the columns only the generic list has.
    virtual void lerCamposProprios(const TZeosQuery &, TRecordAnimalDgIatf &) {}
    virtual void registrarFila(const TRecordAnimalDgIatf &r) { RegistrarUploadPendente(r.id_lote); }
    // The row of the animal in tb_dgN.
    TRecordDgAnterior carregarDg(int n, qint32 IdAnimal);

    TZeosQuery Query;

private:
    qint32 duracaoGestacao(const TRecordAnimalDgIatf &r);
    // The animal was empty at the previous round and not inseminated in this one.
    bool vazioSemInseminar(const TRecordAnimalDgIatf &r) const;
    int m_rodada;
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
