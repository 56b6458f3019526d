/*
 * Maps a diagnosis code to the table that is marked after an identification correction. It checks
 * the record before writing it.
 */
#include "iatf/diagnosis/AlteracaoDadosAnimalDgIatf.h"

#include "iatf/rounds/AlteracaoDadosAnimal.h"
#include "platform/Exceptions.h"

// Codes 7 to 11 give tb_dg1 to tb_dg5 (for example, 9 gives tb_dg3). Code 22 gives the generic
// table, and any other code gives an empty name.
QString TabelaMarcadaAlteracaoDg(qint32 TipoDg)
{
    if (TipoDg >= 7 && TipoDg <= 11)
        return QStringLiteral("tb_dg%1").arg(TipoDg - 6);
    if (TipoDg == 22)
        return QStringLiteral("tb_animais_dg_generico_iatf");
    return QString();
}

void TAlteracaoDadosAnimalDgIatf::Validar(const TRecordAnimalDgIatf &Registro)
{
    const QString msg = ValidarIdentificacaoAnimal(IdentificacaoDe(Registro));
    if (!msg.isEmpty())
        Raise(msg);
}

void TAlteracaoDadosAnimalDgIatf::Gravar(const TRecordAnimalDgIatf &Registro)
{
    // Validation runs first, so an invalid identification raises before anything is written.
    Validar(Registro);
    GravarIdentificacaoAnimal(Query, IdentificacaoDe(Registro), TabelaMarcadaAlteracaoDg(TipoDg));
}
