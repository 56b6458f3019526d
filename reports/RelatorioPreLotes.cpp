#include "reports/ColunasRelatorio.h"
#include "reports/RelatorioPreLotesIatf.h"
#include "reports/RelatorioPreLotesTetf.h"

// The IATF and TETF pre-lots: one sheet of the animals as they were prepared for the
// protocol, the TETF one naming the recipient where the IATF one names the animal.
namespace {

using namespace ColunasRelatorio;

constexpr ColunaRelatorio kAnimal[] = {{"Nº Animal", 20, C, "numero_animal", Texto, C}};
constexpr ColunaRelatorio kReceptora[] = {{"Nº Receptora", 20, C, "numero_receptora", Texto, C}};
constexpr auto kColunasIatf = Juntar(kAnimal, PreLote);
constexpr auto kColunasTetf = Juntar(kReceptora, PreLote);

const EtapaRelatorio kAnimaisIatf[] = {
    {"Pré-Lote", "tb_animais_pre_lote_iatf", "id_animal", "view_lista_animais_pre_lote_iatf"}};
const EtapaRelatorio kAnimaisTetf[] = {
    {"Pré-Lote", "tb_animais_pre_lote_tetf", "id_animal", "view_lista_animais_pre_lote_tetf"}};

const AbaRelatorio kAbasIatf[] = {{"Pre-Lote", 0, nullptr, kColunasIatf, kAnimaisIatf, true}};
const AbaRelatorio kAbasTetf[] = {{"Pre-Lote", 0, nullptr, kColunasTetf, kAnimaisTetf, true}};

const DefinicaoRelatorio kPreLotesIatf{"tb_pre_lotes_iatf", "pré-lote", "pre-lote-iatf-", "view_lista_pre_lotes_iatf",
                                       "Pré-Lote: ",        true,       false,            kAbasIatf};
const DefinicaoRelatorio kPreLotesTetf{"tb_pre_lotes_tetf", "pré-lote", "pre-lote-tetf-", "view_lista_pre_lotes_tetf",
                                       "Pré-Lote: ",        true,       false,            kAbasTetf};

} // namespace

TRelatorioPreLotesIatf::TRelatorioPreLotesIatf() : TRelatorioLotes(kPreLotesIatf) {}
TRelatorioPreLotesTetf::TRelatorioPreLotesTetf() : TRelatorioLotes(kPreLotesTetf) {}
