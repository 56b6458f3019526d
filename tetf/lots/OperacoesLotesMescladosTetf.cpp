#include "tetf/lots/OperacoesLotesMescladosTetf.h"

#include "tetf/lots/LoteMescladoTetf.h"
#include "tetf/lots/RodadasTetf.h"

using RodadasTetf::Rodadas;

TfrmOperacoesLotesMescladosTetf::TfrmOperacoesLotesMescladosTetf(QWidget *parent)
    : TfrmOperacoesLotesMesclados(kMescladoTetf, parent)
{
}

bool TfrmOperacoesLotesMescladosTetf::GenericoDisponivel() const { return Rodadas().TetfGenericoDisponivel(); }

void TfrmOperacoesLotesMescladosTetf::ImportarGenerico() { Rodadas().ImportarTetfGenerico(IdLote); }

void TfrmOperacoesLotesMescladosTetf::AbrirControleGenerico()
{
    Rodadas().AbrirControleTetfGenerico(this, IdLote, DadosLote);
}

bool TfrmOperacoesLotesMescladosTetf::DgGenericoDisponivel() const { return Rodadas().DgGenericoDisponivel(); }

void TfrmOperacoesLotesMescladosTetf::ImportarDgGenerico(TDateTime dataDg) { Rodadas().ImportarDgGenerico(IdLote, dataDg); }

void TfrmOperacoesLotesMescladosTetf::AbrirControleDgGenerico(TDateTime dataDg, qint32 idTecnico)
{
    Rodadas().AbrirControleDgGenerico(this, IdLote, DadosLote, dataDg, idTecnico);
}

// Without the protocol window in the program the buttons open nothing.
void TfrmOperacoesLotesMescladosTetf::AbrirProtocolo(qint32 idLote, int tipoProtocolo, const TFields &dados)
{
    if (const auto &abrir = Rodadas().AbrirProtocolo)
        abrir(this, idLote, tipoProtocolo, dados);
}
