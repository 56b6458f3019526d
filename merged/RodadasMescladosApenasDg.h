#pragma once

#include "platform/DateTime.h"
#include "platform/SqlDataSet.h"

#include <functional>

class QWidget;

// Where the operations windows of subsystem 2 reach the rounds of diagnosis-only
// lots and the generic IATF of merged lots. The windows and importers of those
// rounds register themselves here; an entry left empty means the round is not
// part of the program yet, and the operation then shows nothing and changes nothing.
namespace RodadasMescladosApenasDg {

// Diagnosis N (1..4) of a diagnosis-only lot.
struct TRodadasApenasDg
{
    // TImportadorAnimaisToApenasDg2..4: copies the previous diagnosis of the lot into
    // diagnosis N (2..4) dated DataDg and queues it; failures are raised.
    std::function<void(int rodada, qint32 IdLote, TDateTime DataDg)> Importar;
    // TfrmControleApenasDg1..4 owned by dono: IdLote, CarregarLote(DadosLote), DataDg, shown modally.
    std::function<void(QWidget *dono, int rodada, qint32 IdLote, const TFields &DadosLote, TDateTime DataDg)>
        AbrirControle;

    bool Disponivel() const { return bool(Importar) && bool(AbrirControle); }
};

// The generic IATF of a merged lot.
struct TIatfGenerico
{
    // TImportadorAnimaisToIatfGenerico: gathers the members' candidates; failures are raised.
    std::function<void(qint32 IdLoteMesclado)> Importar;
    // TfrmControleIatfGenerico owned by dono: IdLote (the merged lot), CarregarLote(DadosLote), shown modally.
    std::function<void(QWidget *dono, qint32 IdLote, const TFields &DadosLote)> AbrirControle;

    bool Disponivel() const { return bool(Importar) && bool(AbrirControle); }
};

TRodadasApenasDg &ApenasDg();
TIatfGenerico &IatfGenerico();

} // namespace RodadasMescladosApenasDg
