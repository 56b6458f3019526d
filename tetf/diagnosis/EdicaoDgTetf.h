#pragma once

#include "diagnosis/EdicaoDg.h"
#include "tetf/diagnosis/AnimalTetfDg.h"

#include <memory>

extern const TipoEdicaoDg kEdicaoDgTetf;
extern const RodadaEdicaoDg kRodadasEdicaoDgTetf[4];
extern const RodadaEdicaoDg kEdicaoDgGenericoTetf;

// "Dados do Animal - DGn" of a TETF diagnosis round: the shared diagnosis form over
// the recipient's record, with the foetal sex entered. TfrmEdicaoDg1Tetf..4 and the
// generic diagnosis' form are this form.
class TfrmEdicaoDgTetf : public TfrmEdicaoDg
{
    Q_OBJECT
public:
    TfrmEdicaoDgTetf(const RodadaEdicaoDg &rodada, QWidget *parent);
    ~TfrmEdicaoDgTetf() override;

    TRecordAnimalTetfDg Registro;
    TDateTime &DataDiagnostico = DataDg;

    UpperEdit *const edNumeroReceptora = edNumero;
    QLineEdit *const edDiasTransferencia = edDias;

    void PreencherRegistro() { LerCampos(); }

protected:
    // The record class of the form's round.
    virtual std::unique_ptr<TAnimalTetfDg> NovoAnimalDg() const;

    void CarregarRegistro(qint32 idAnimal) override;
    TExibicaoDg Exibicao() const override;
    void AplicarEntradas(const TEntradasDg &entradas) override;
    void CalcularEGravar(bool porDiasGestacao) override;
    bool CorrigirDados() override;
};

class TfrmEdicaoDg1Tetf : public TfrmEdicaoDgTetf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDg1Tetf(QWidget *parent = nullptr) : TfrmEdicaoDgTetf(kRodadasEdicaoDgTetf[0], parent) {}
};
class TfrmEdicaoDg2Tetf : public TfrmEdicaoDgTetf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDg2Tetf(QWidget *parent = nullptr) : TfrmEdicaoDgTetf(kRodadasEdicaoDgTetf[1], parent) {}
};
class TfrmEdicaoDg3Tetf : public TfrmEdicaoDgTetf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDg3Tetf(QWidget *parent = nullptr) : TfrmEdicaoDgTetf(kRodadasEdicaoDgTetf[2], parent) {}
};
class TfrmEdicaoDg4Tetf : public TfrmEdicaoDgTetf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDg4Tetf(QWidget *parent = nullptr) : TfrmEdicaoDgTetf(kRodadasEdicaoDgTetf[3], parent) {}
};

// "Dados do Animal - DG Genérico": one recipient of a merged lot's generic diagnosis,
// with her member lot shown; saved by the generic diagnosis record.
class TfrmEdicaoDgGenericoTetf : public TfrmEdicaoDgTetf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDgGenericoTetf(QWidget *parent = nullptr) : TfrmEdicaoDgTetf(kEdicaoDgGenericoTetf, parent) {}

protected:
    std::unique_ptr<TAnimalTetfDg> NovoAnimalDg() const override;
};

// The named form of round 1..4, or the generic one for 0.
std::unique_ptr<TfrmEdicaoDgTetf> CriarEdicaoDgTetf(int rodada, QWidget *parent);
// Creates that form owned by dono, hands it the animal and shows it modally.
void AbrirEdicaoDgTetf(int rodada, QWidget *dono, qint32 IdLote, qint32 IdAnimal, TDateTime DataDiagnostico,
                       qint32 IdTecnico);
