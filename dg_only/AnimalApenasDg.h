#pragma once

#include "core/ZeosQuery.h"
#include "platform/DateTime.h"
#include "dg_only/ApenasDg.h"
#include "rounds/UploadsPendentes.h"

#include <QString>

// One animal of a diagnosis round of a diagnosis-only lot (a row of tb_ap_dg1 to
// tb_ap_dg4), as its animal forms hold it. Texts are held as stored, whole: only
// the boxes of the forms limit what a user types.
struct TRecordAnimalApenasDg
{
    qint32 id_animal = 0; // 0 for a new animal
    qint32 id_lote = 0;   // a tb_lotes_apenas_dg id
    QString numero_animal;
    QString numero_chip;
    QString numero_sisbov;
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    TDateTime data_dg;
    QString dg_prenhez;
    QString dg_prenhez_anterior; // loaded only, DG2 to DG4
    qint32 dias_gestacao = 0;
    TDateTime data_prev_parto;
    double ecc_dg = 0.0;
    double peso_animal_kg = 0.0;
    qint32 id_experimento = 0;
    qint32 id_tratamento = 0;
    QString obs;
};

inline const TRecordAnimalApenasDg RecordAnimalApenasDgVazio{};

// Animal record of one round DG1..DG4 of a diagnosis-only lot: its local id, its
// rules, its calving date, its row and the round's queue row. One object serves
// one save or one load.
// Not the shared diagnosis record (diagnosis/AnimalDg): no insemination or transfer
// precedes the diagnosis, so the calving date comes from the typed gestation days alone.
struct TRodadaApenasDg;

class TAnimalApenasDg
{
public:
    // Raises for a round outside 1..4 before anything touches the database.
    explicit TAnimalApenasDg(int rodada);
    virtual ~TAnimalApenasDg();
    TAnimalApenasDg(const TAnimalApenasDg &) = delete;
    TAnimalApenasDg &operator=(const TAnimalApenasDg &) = delete;

    int Rodada() const;
    QString Tabela() const;
    QString Operacao() const;

    // Takes the next local id and writes it back to the counter; the caller's
    // unit holds both, so an insert that fails gives the id back.
    qint32 ProximoId();
    void Validar(const TRecordAnimalApenasDg &Registro);
    // A pregnancy (in any case) dates the calving from its days; a code the lists name
    // otherwise has none; another code keeps its days and date as they are.
    void CalcularDataPrevParto(TRecordAnimalApenasDg &Registro);
    void RegistrarUploadPendente(qint32 IdLote);
    // Returns the new id.
    qint32 Inserir(const TRecordAnimalApenasDg &Registro);
    void Alterar(const TRecordAnimalApenasDg &Registro);
    TRecordAnimalApenasDg Carregar(qint32 IdAnimal);
    bool VerificarNumeroDuplicado(const TRecordAnimalApenasDg &Registro);
    bool VerificarChipDuplicado(const TRecordAnimalApenasDg &Registro);

protected:
    TZeosQuery Query;

private:
    bool duplicado(const char *coluna, const QString &valor, const TRecordAnimalApenasDg &r, const QString &pergunta);
    const TRodadaApenasDg *m_rodada;
};

class TAnimalApenasDg1 : public TAnimalApenasDg
{
public:
    TAnimalApenasDg1() : TAnimalApenasDg(1) {}
};
class TAnimalApenasDg2 : public TAnimalApenasDg
{
public:
    TAnimalApenasDg2() : TAnimalApenasDg(2) {}
};
class TAnimalApenasDg3 : public TAnimalApenasDg
{
public:
    TAnimalApenasDg3() : TAnimalApenasDg(3) {}
};
class TAnimalApenasDg4 : public TAnimalApenasDg
{
public:
    TAnimalApenasDg4() : TAnimalApenasDg(4) {}
};

// What the form hands over of the animal for a new inventory animal.
struct TAnimalEntregueInventario;
TAnimalEntregueInventario EntregaInventario(const TRecordAnimalApenasDg &r);
