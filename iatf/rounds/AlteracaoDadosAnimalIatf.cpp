/*
 * Provides the IATF side of the identification correction: its table and caption lists, and a
 * descriptor that adds the upload queue, the number column, the diagnosis table codes and the
 * number editor. A record class validates, then writes. Validar extends the shared rules with the
 * lot rule. Gravar writes only after validation passes, marking the table of the record's IATF
 * round.
 */
#include "iatf/rounds/AlteracaoDadosAnimalIatf.h"

#include "iatf/rounds/AcoesRodadaIatf.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "platform/Exceptions.h"

// Holds the same 13 tables and captions, paired by index; the descriptor below carries both lists.
const QStringList TabelasAlteracaoDadosIatf = {
    QStringLiteral("tb_iatf1"), QStringLiteral("tb_dg1"), QStringLiteral("tb_iatf2"),
    QStringLiteral("tb_dg2"),   QStringLiteral("tb_iatf3"), QStringLiteral("tb_dg3"),
    QStringLiteral("tb_iatf4"), QStringLiteral("tb_dg4"), QStringLiteral("tb_iatf5"),
    QStringLiteral("tb_dg5"),   QStringLiteral("tb_iatf_generico"), QStringLiteral("tb_animais_iatf_generico"),
    QStringLiteral("tb_animais_dg_generico_iatf"),
};

const QStringList NomesTabelasAlteracaoDadosIatf = {
    QStringLiteral("Iatf1"), QStringLiteral("Dg1"), QStringLiteral("Iatf2"), QStringLiteral("Dg2"),
    QStringLiteral("Iatf3"), QStringLiteral("Dg3"), QStringLiteral("Iatf4"), QStringLiteral("Dg4"),
    QStringLiteral("Iatf5"), QStringLiteral("Dg5"), QStringLiteral("Iatf Genérico"),
    QStringLiteral("Animais Iatf Genérico"), QStringLiteral("Dg Genérico"),
};

// Built once on the first call. The number pairs link 7..11 with tb_dg1..tb_dg5 and 22 with the
// generic diagnosis table.
const TTipoAlteracaoDados &AlteracaoDadosIatf()
{
    static const TTipoAlteracaoDados tipo{
        kFilaIatf,
        "numero_animal",
        TabelasAlteracaoDadosIatf,
        NomesTabelasAlteracaoDadosIatf,
        {{7, "tb_dg1"}, {8, "tb_dg2"}, {9, "tb_dg3"}, {10, "tb_dg4"}, {11, "tb_dg5"}, {22, "tb_animais_dg_generico_iatf"}},
        "edNumeroAnimal",
        "Nº Animal:",
        true,
    };
    return tipo;
}

// A record lacking both number and lot raises one exception with two lines, the lot line last.
void TAlteracaoDadosAnimalIatf::Validar(const TRecordAnimalIatf &registro)
{
    QString msg = ValidarIdentificacaoAnimal(IdentificacaoDe(registro));
    if (registro.id_lote == 0)
        msg += QStringLiteral("* É necessário informar o lote do animal.\r");
    if (!msg.isEmpty())
        throw Exception(msg);
}

// Validation throws before any write, so a rejected record changes no table. TipoIatf chooses the
// round table that gets marked.
void TAlteracaoDadosAnimalIatf::Gravar(const TRecordAnimalIatf &registro)
{
    Validar(registro);
    GravarIdentificacaoAnimal(AlteracaoDadosIatf(), Query, IdentificacaoDe(registro), TabelaRodadaIatf(TipoIatf));
}
