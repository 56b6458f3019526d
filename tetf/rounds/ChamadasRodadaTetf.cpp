#include "tetf/rounds/ChamadasRodadaTetf.h"

#include "iatf/rounds/ControleIatfRodada.h"
#include "tetf/lots/RodadasTetf.h"
#include "tetf/rounds/AnimaisTetfRodadaCadastro.h"
#include "tetf/rounds/LocalizarAnimaisFazendaTetf.h"
#include "tetf/rounds/LocalizarAnimaisTetf1.h"

namespace ChamadasRodadaTetf {

TChamadas &Chamadas()
{
    static TChamadas chamadas;
    return chamadas;
}

namespace {

// A save in an animal window refreshes the work window that opened it.
std::function<void()> atualizarDono(QWidget *dono)
{
    return [dono] {
        if (auto *controle = qobject_cast<TfrmControleIatfRodada *>(dono))
            controle->AtualizarGrade();
    };
}

} // namespace

void Registrar()
{
    auto &c = Chamadas();
    c.AbrirAnimal = [](QWidget *dono, const TAberturaAnimalTetf &a) {
        AbrirAnimalTetf(a.rodada, dono, a.Edicao, a.IdLote, a.IdAnimal, a.Lote, atualizarDono(dono));
    };
    c.LocalizarAnimaisFazenda = TfrmLocalizarAnimaisFazendaTetf::Abrir;
    // The control centre's farm search is the same window.
    RodadasTetf::Rodadas().LocalizarAnimaisFazenda = TfrmLocalizarAnimaisFazendaTetf::Abrir;
    c.LocalizarAnimaisLote = [](QWidget *dono, qint32 idLote, const TFields &lote) {
        AbrirLocalizarAnimaisTetf1(dono, idLote, lote, atualizarDono(dono));
    };
}

} // namespace ChamadasRodadaTetf
