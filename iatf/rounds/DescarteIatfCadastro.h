/*
 * Declares the IATF discard window: the shared discard form reports TipoIatf as its phase and
 * Registro's animal number as its number, and saves through Gravar.
 */
#pragma once

#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "rounds/DescarteRodadaCadastro.h"

// "Descarte/Refugo - IATF". The opener sets TipoIatf and Registro.
class TfrmDescarteIatfCadastro : public TfrmDescarteRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmDescarteIatfCadastro(QWidget *parent = nullptr);

    qint32 TipoIatf = 0;
    TRecordDescarteRefugoIatf Registro;

    // References to the base's pointers, so they follow whatever the base stores there.
    QComboBox *&cbFaseIatf = cbFase;
    UpperEdit *&edNumeroAnimal = edNumero;

protected:
    qint32 FaseAtual() const override { return TipoIatf; }
    QString NumeroAtual() const override { return Registro.numero_animal; }
    void Gravar(qint32 tipo, qint32 motivo, const QString &obs) override;
};
