#pragma once

#include "rounds/DescarteRodadaCadastro.h"
#include "tetf/rounds/AnimalDescarteRefugoTetf.h"

// "Descarte/Refugo - TETF". The opener sets Fase (12 to 15, 21) and Dados.
class TfrmDescarteTetfCadastro : public TfrmDescarteRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmDescarteTetfCadastro(QWidget *parent = nullptr);

    qint32 Fase = 0;
    TRecordDescarteRefugoTetf Dados;

    QComboBox *&cbFaseTetf = cbFase;
    UpperEdit *&edNumeroReceptora = edNumero;

protected:
    qint32 FaseAtual() const override { return Fase; }
    QString NumeroAtual() const override { return Dados.NumeroReceptora; }
    void Gravar(qint32 tipo, qint32 motivo, const QString &obs) override;
};

// The entry point for the entry forms (F3): the discard of one recipient of the
// round `Fase`, modal over dono; true when it was stored.
bool AbrirDescarteTetf(QWidget *dono, qint32 Fase, const TRecordDescarteRefugoTetf &Dados);
