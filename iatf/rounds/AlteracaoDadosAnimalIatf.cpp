#include "iatf/rounds/AlteracaoDadosAnimalIatf.h"

#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "platform/Exceptions.h"

void TAlteracaoDadosAnimalIatf::Validar(const TRecordAnimalIatf &registro)
{
    QString msg = ValidarIdentificacaoAnimal(IdentificacaoDe(registro));
    if (registro.id_lote == 0)
        msg += QStringLiteral("* É necessário informar o lote do animal.\r");
    if (!msg.isEmpty())
        throw Exception(msg);
}

void TAlteracaoDadosAnimalIatf::Gravar(const TRecordAnimalIatf &registro)
{
    Validar(registro);
    GravarIdentificacaoAnimal(AlteracaoDadosIatf(), Query, IdentificacaoDe(registro), TabelaRodadaIatf(TipoIatf));
}
