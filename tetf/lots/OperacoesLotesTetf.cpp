#include "tetf/lots/OperacoesLotesTetf.h"

#include "tetf/lots/RodadasTetf.h"
#include "tetf/lots/ValidadorOperacoesTetf.h"

TfrmOperacoesLotesTetf::TfrmOperacoesLotesTetf(QWidget *parent) : TfrmOperacoesLotes(kTetf, parent) {}

bool TfrmOperacoesLotesTetf::AbrirControleRodada(int rodada)
{
    RodadasTetf::Rodadas().AbrirControle(this, rodada, IdLote, DadosLote);
    return true;
}

void TfrmOperacoesLotesTetf::ImportarDg(int rodada, TDateTime dataDg)
{
    RodadasTetf::Rodadas().ImportarDg(rodada, IdLote, dataDg);
}

void TfrmOperacoesLotesTetf::MostrarControleDg(int rodada, TDateTime dataDg, qint32 idTecnico)
{
    RodadasTetf::Rodadas().AbrirControleDg(this, rodada, IdLote, DadosLote, dataDg, idTecnico);
}
