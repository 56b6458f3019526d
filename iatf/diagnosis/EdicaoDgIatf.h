#pragma once

#include "iatf/diagnosis/AnimalIatfDg.h"
#include "diagnosis/EdicaoDg.h"

#include <memory>

extern const TipoEdicaoDg kEdicaoDgIatf;
extern const RodadaEdicaoDg kRodadasEdicaoDg[5];

// "Dados do Animal - DGn" of a diagnosis round of an IATF lot. TfrmEdicaoDg1Iatf..5
// are this form; after a save the inventory animal form may follow.
class TfrmEdicaoDgIatf : public TfrmEdicaoDg
{
    Q_OBJECT
public:
    TfrmEdicaoDgIatf(const RodadaEdicaoDg &rodada, QWidget *parent);
    ~TfrmEdicaoDgIatf() override;

    TRecordAnimalDgIatf Registro;
    qint32 InventarioDg = 0; // 1 = the inventory animal form follows each save

    UpperEdit *const edNumeroAnimal = edNumero;
    QLineEdit *const edDiasInseminada = edDias;

    void AbrirInventario();

protected:
    // The record class of the form's kind.
    virtual std::unique_ptr<TAnimalIatfDg> NovoAnimalDg() const;

    void CarregarRegistro(qint32 idAnimal) override;
    TExibicaoDg Exibicao() const override;
    void AplicarEntradas(const TEntradasDg &entradas) override;
    void CalcularEGravar(bool porDiasGestacao) override;
    void AposGravar() override;
    bool CorrigirDados() override;
};

class TfrmEdicaoDg1Iatf : public TfrmEdicaoDgIatf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDg1Iatf(QWidget *parent = nullptr) : TfrmEdicaoDgIatf(kRodadasEdicaoDg[0], parent) {}
};
class TfrmEdicaoDg2Iatf : public TfrmEdicaoDgIatf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDg2Iatf(QWidget *parent = nullptr) : TfrmEdicaoDgIatf(kRodadasEdicaoDg[1], parent) {}
};
class TfrmEdicaoDg3Iatf : public TfrmEdicaoDgIatf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDg3Iatf(QWidget *parent = nullptr) : TfrmEdicaoDgIatf(kRodadasEdicaoDg[2], parent) {}
};
class TfrmEdicaoDg4Iatf : public TfrmEdicaoDgIatf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDg4Iatf(QWidget *parent = nullptr) : TfrmEdicaoDgIatf(kRodadasEdicaoDg[3], parent) {}
};
class TfrmEdicaoDg5Iatf : public TfrmEdicaoDgIatf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDg5Iatf(QWidget *parent = nullptr) : TfrmEdicaoDgIatf(kRodadasEdicaoDg[4], parent) {}
};

// The named form of round 1..5, for openers that hold the round as a number.
std::unique_ptr<TfrmEdicaoDgIatf> CriarEdicaoDgIatf(int rodada, QWidget *parent);
