#pragma once

#include "prelots/ListaAnimaisPreLote.h"

// "Animais do Pré-Lote" of a TETF pre-lot: its recipients.
class TfrmControlePreLotesTetf : public TfrmListaAnimaisPreLote
{
    Q_OBJECT
public:
    explicit TfrmControlePreLotesTetf(QWidget *parent = nullptr);

    qint32 &IdPreLote = IdLote;
    void CarregarLote(const TFields &PreLoteLinha) { CarregarPreLote(PreLoteLinha); }

protected:
    void AbrirJanelaAnimal(int operacao, qint32 idAnimal, qint32 idFazenda, qint32 idPessoa) override;
};

// What the TETF control centre runs for its "Animais" button: the list of the pre-lot
// idPreLote owned by dono, filled from the centre's current pre-lot row (id_lote,
// nome_lote, nome_fazenda, nome_estacao, id_fazenda, id_pessoa), shown modally and
// freed; the caller refreshes its own lists afterwards.
void AbrirAnimaisPreLoteTetf(QWidget *dono, qint32 idPreLote, const TFields &linhaPreLote);
