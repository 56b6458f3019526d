#include "tetf/lots/OperacoesLotesTetf.h"

#include "tetf/lots/RodadasTetf.h"
#include "tetf/lots/ValidadorOperacoesTetf.h"

TfrmOperacoesLotesTetf::TfrmOperacoesLotesTetf(QWidget *parent) : TfrmOperacoesLotes(kTetf, parent) {}

bool TfrmOperacoesLotesTetf::AbrirControleRodada(int rodada)
{
    const auto &abrir = RodadasTetf::Rodadas().AbrirControle;
    if (!abrir)
        return false;
    abrir(this, rodada, IdLote, DadosLote);
    return true;
}

bool TfrmOperacoesLotesTetf::DgDisponivel() const { return RodadasTetf::Rodadas().DgDisponivel(); }

void TfrmOperacoesLotesTetf::ImportarDg(int rodada, TDateTime dataDg)
{
    RodadasTetf::Rodadas().ImportarDg(rodada, IdLote, dataDg);
}

void TfrmOperacoesLotesTetf::MostrarControleDg(int rodada, TDateTime dataDg, qint32 idTecnico)
{
    RodadasTetf::Rodadas().AbrirControleDg(this, rodada, IdLote, DadosLote, dataDg, idTecnico);
}
