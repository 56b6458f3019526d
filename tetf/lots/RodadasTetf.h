#pragma once

#include "platform/DateTime.h"
#include "platform/SqlDataSet.h"

#include <functional>

class QWidget;

// Where the TETF lot windows reach the transfer rounds and their diagnoses, which are
// built on the lots and so cannot be called from them directly. The windows and
// openers of those rounds register themselves here at start-up, before any window
// opens; every entry is filled then.
namespace RodadasTetf {

struct TRodadasTetf
{
    // TfrmControleTetf1..4 owned by dono: IdLote, CarregarLote(DadosLote), shown modally.
    std::function<void(QWidget *dono, int rodada, qint32 IdLote, const TFields &DadosLote)> AbrirControle;
    // TImportadorAnimaisToTeDg1..4: IdLote, DataDg, Executar; failures are raised.
    std::function<void(int rodada, qint32 IdLote, TDateTime DataDg)> ImportarDg;
    // TfrmControleTetfDg1..4 owned by dono: IdLote, CarregarLote(DadosLote), DataDg, IdTecnico, shown modally.
    std::function<void(QWidget *dono, int rodada, qint32 IdLote, const TFields &DadosLote, TDateTime DataDg,
                       qint32 IdTecnico)>
        AbrirControleDg;


    // The generic TETF of a merged lot: TImportadorAnimaisToTetfGenerico (IdLote = the
    // merged lot, Executar; failures are raised), then TfrmControleTetfGenerico owned by
    // dono: IdLote, CarregarLote(DadosLote), shown modally.
    std::function<void(qint32 IdLoteMesclado)> ImportarTetfGenerico;
    std::function<void(QWidget *dono, qint32 IdLoteMesclado, const TFields &DadosLote)> AbrirControleTetfGenerico;

    // The generic diagnosis of a merged lot: TImportadorAnimaisToDgGenericoTetf (IdLote,
    // DataDg, Executar; failures are raised), then TfrmControleDgGenericoTetf owned by
    // dono: IdLote, CarregarLote(DadosLote), DataDg, IdTecnico, shown modally.
    std::function<void(qint32 IdLoteMesclado, TDateTime DataDg)> ImportarDgGenerico;
    std::function<void(QWidget *dono, qint32 IdLoteMesclado, const TFields &DadosLote, TDateTime DataDg,
                       qint32 IdTecnico)>
        AbrirControleDgGenerico;

    // TfrmLocalizarAnimaisFazendaTetf owned by dono: CarregarLote(Lote), shown modally.
    std::function<void(QWidget *dono, const TFields &Lote)> LocalizarAnimaisFazenda;

    // TfrmProtocoloTetfCadastro owned by dono: IdLote, TipoProtocolo (4 a member's generic
    // protocol, 5 the merged lot's), CarregarLote(Dados), shown modally.
    std::function<void(QWidget *dono, qint32 IdLote, int TipoProtocolo, const TFields &Dados)> AbrirProtocolo;
};

TRodadasTetf &Rodadas();

} // namespace RodadasTetf
