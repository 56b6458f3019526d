#pragma once

#include "rounds/JanelaAlteracaoDadosAnimal.h"
#include "tetf/diagnosis/AlteracaoDadosAnimalDgTetf.h"

// The correction opened (F2) from the TETF diagnosis entry forms of DG1..DG4 and
// of the generic diagnosis of a merged lot.
class TfrmAlteracaoDadosAnimalDgTetf
    : public TfrmAlteracaoDadosAnimalDe<TRecordAnimalTetfDg, TAlteracaoDadosAnimalDgTetf>
{
    Q_OBJECT
public:
    explicit TfrmAlteracaoDadosAnimalDgTetf(QWidget *parent = nullptr);

    UpperEdit *const edNumeroReceptora = edNumero;
    // Phase code of the opener: 16..19 for DG1..DG4, 23 for the generic diagnosis.
    qint32 &Operacao = Codigo;
    qint32 &Fase = Codigo;

    void CarregarAnimal(const TRecordAnimalTetfDg &registro) { DefinirAnimal(registro); }
};
