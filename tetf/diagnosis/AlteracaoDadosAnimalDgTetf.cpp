/*
 * Supplies the TETF settings for animal data correction: the upload queue, the recipient-number
 * column and field, the ten round and diagnosis tables with their titles, and a map from numeric
 * keys to the diagnosis tables.
 */
#include "tetf/diagnosis/AlteracaoDadosAnimalDgTetf.h"

#include "tetf/rounds/AcoesRodadaTetf.h"

namespace {
// Matched by position with TitulosAlteracaoDadosTetf, so both lists must keep the same order and
// length (ten).
const QStringList TabelasAlteracaoDadosTetf = {
    QStringLiteral("tb_tetf1"), QStringLiteral("tb_tedg1"), QStringLiteral("tb_tetf2"),
    QStringLiteral("tb_tedg2"), QStringLiteral("tb_tetf3"), QStringLiteral("tb_tedg3"),
    QStringLiteral("tb_tetf4"), QStringLiteral("tb_tedg4"), QStringLiteral("tb_tetf_generico"),
    QStringLiteral("tb_animais_dg_generico_tetf"),
};

const QStringList TitulosAlteracaoDadosTetf = {
    QStringLiteral("Tetf1"), QStringLiteral("Dg1"), QStringLiteral("Tetf2"),         QStringLiteral("Dg2"),
    QStringLiteral("Tetf3"), QStringLiteral("Dg3"), QStringLiteral("Tetf4"),         QStringLiteral("Dg4"),
    QStringLiteral("Tetf Genérico"), QStringLiteral("Dg Genérico"),
};
} // namespace

const TTipoAlteracaoDados &AlteracaoDadosTetf()
{
    // Built once on the first call, after kFilaTetf and the two lists have been initialized.
    static const TTipoAlteracaoDados tipo{
        kFilaTetf,
        "numero_receptora",
        TabelasAlteracaoDadosTetf,
        TitulosAlteracaoDadosTetf,
        {{16, "tb_tedg1"}, {17, "tb_tedg2"}, {18, "tb_tedg3"}, {19, "tb_tedg4"}, {23, "tb_animais_dg_generico_tetf"}},
        "edNumeroReceptora",
        "Nº Receptora:",
        false,
    };
    return tipo;
}
