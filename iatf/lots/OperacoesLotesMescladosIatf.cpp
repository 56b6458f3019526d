#include "iatf/lots/OperacoesLotesMescladosIatf.h"

#include "iatf/diagnosis/DgGenericoIatf.h"
#include "iatf/lots/LoteMescladoIatf.h"
#include "iatf/rounds/ProtocoloIatfCadastro.h"
#include "merged/RodadasMescladosApenasDg.h"

TfrmOperacoesLotesMescladosIatf::TfrmOperacoesLotesMescladosIatf(QWidget *parent)
    : TfrmOperacoesLotesMesclados(kMescladoIatf, parent)
{
}

bool TfrmOperacoesLotesMescladosIatf::GenericoDisponivel() const
{
    return RodadasMescladosApenasDg::IatfGenerico().Disponivel();
}

void TfrmOperacoesLotesMescladosIatf::ImportarGenerico() { RodadasMescladosApenasDg::IatfGenerico().Importar(IdLote); }

void TfrmOperacoesLotesMescladosIatf::AbrirControleGenerico()
{
    RodadasMescladosApenasDg::IatfGenerico().AbrirControle(this, IdLote, DadosLote);
}

bool TfrmOperacoesLotesMescladosIatf::DgGenericoDisponivel() const { return DgGenericoIatf::Servicos().Disponivel(); }

void TfrmOperacoesLotesMescladosIatf::ImportarDgGenerico(TDateTime dataDg)
{
    DgGenericoIatf::Servicos().Importar(IdLote, dataDg);
}

void TfrmOperacoesLotesMescladosIatf::AbrirControleDgGenerico(TDateTime dataDg, qint32 idTecnico)
{
    DgGenericoIatf::Servicos().AbrirControle(this, IdLote, DadosLote, dataDg, idTecnico);
}

void TfrmOperacoesLotesMescladosIatf::AbrirProtocolo(qint32 idLote, int tipoProtocolo, const TFields &dados)
{
    TfrmProtocoloIatfCadastro frm(this);
    frm.IdLote = idLote;
    frm.TipoProtocolo = tipoProtocolo;
    frm.CarregarLote(dados);
    frm.ShowModal();
}
