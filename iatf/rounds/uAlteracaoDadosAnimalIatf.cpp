#include "iatf/rounds/uAlteracaoDadosAnimalIatf.h"

#include "iatf/rounds/AlteracaoDadosAnimalIatf.h"

TfrmAlteracaoDadosAnimalIatf::TfrmAlteracaoDadosAnimalIatf(QWidget *parent) : TfrmAlteracaoDadosAnimal(parent)
{
    setObjectName(QStringLiteral("frmAlteracaoDadosAnimalIatf"));
}

void TfrmAlteracaoDadosAnimalIatf::DefinirAnimal(const TRecordAnimalIatf &registro)
{
    Registro = registro;
    DefinirIdentificacao(IdentificacaoDe(registro));
}

void TfrmAlteracaoDadosAnimalIatf::GravarIdentificacao(const TIdentificacaoAnimal &id)
{
    TRecordAnimalIatf corrigido = Registro;
    AplicarIdentificacao(corrigido, id);
    TAlteracaoDadosAnimalIatf alteracao;
    alteracao.TipoIatf = TipoIatf;
    alteracao.Gravar(corrigido);
    Registro = corrigido;
}
