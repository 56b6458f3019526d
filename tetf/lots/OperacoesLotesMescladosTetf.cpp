#include "tetf/lots/OperacoesLotesMescladosTetf.h"

#include "tetf/lots/LoteMescladoTetf.h"
#include "tetf/lots/RodadasTetf.h"

using RodadasTetf::Rodadas;

TfrmOperacoesLotesMescladosTetf::TfrmOperacoesLotesMescladosTetf(QWidget *parent)
    : TfrmOperacoesLotesMesclados(kMescladoTetf, parent)
{
}

void TfrmOperacoesLotesMescladosTetf::ImportarGenerico() { Rodadas().ImportarTetfGenerico(IdLote); }

void TfrmOperacoesLotesMescladosTetf::AbrirControleGenerico()
{
    Rodadas().AbrirControleTetfGenerico(this, IdLote, DadosLote);
}

void TfrmOperacoesLotesMescladosTetf::ImportarDgGenerico(TDateTime dataDg) { Rodadas().ImportarDgGenerico(IdLote, dataDg); }

void TfrmOperacoesLotesMescladosTetf::AbrirControleDgGenerico(TDateTime dataDg, qint32 idTecnico)
{
    Rodadas().AbrirControleDgGenerico(this, IdLote, DadosLote, dataDg, idTecnico);
}

void TfrmOperacoesLotesMescladosTetf::AbrirProtocolo(qint32 idLote, int tipoProtocolo, const TFields &dados)
{
    Rodadas().AbrirProtocolo(this, idLote, tipoProtocolo, dados);
}
