#include "iatf/diagnosis/uAlteracaoDadosAnimalDgIatf.h"

#include "iatf/diagnosis/AlteracaoDadosAnimalDgIatf.h"
#include "platform/DbLookupCombo.h"

TfrmAlteracaoDadosAnimalDgIatf::TfrmAlteracaoDadosAnimalDgIatf(QWidget *parent) : TfrmAlteracaoDadosAnimal(parent)
{
    setObjectName(QStringLiteral("frmAlteracaoDadosAnimalDgIatf"));
}

void TfrmAlteracaoDadosAnimalDgIatf::DefinirAnimal(const TRecordAnimalDgIatf &Registro)
{
    m_registro = Registro;
    DefinirIdentificacao(IdentificacaoDe(Registro));
}

void TfrmAlteracaoDadosAnimalDgIatf::GravarIdentificacao(const TIdentificacaoAnimal &id)
{
    TRecordAnimalDgIatf corrigido = m_registro;
    AplicarIdentificacao(corrigido, id);
    TAlteracaoDadosAnimalDgIatf alteracao;
    alteracao.TipoDg = TipoDg;
    alteracao.Gravar(corrigido);
    // The opener shows the breed by name.
    if (corrigido.id_raca != m_registro.id_raca && !cbRacas->DisplayValue().isEmpty())
        corrigido.nome_raca = cbRacas->DisplayValue();
    m_registro = corrigido;
}
