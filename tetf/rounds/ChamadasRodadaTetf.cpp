/*
 * Fills the TETF round call table, a single shared instance, with openers for the animal, search,
 * discard, bulk-change and protocol windows. Two of these openers are also handed to the lot-level
 * RodadasTetf table. Until Registrar runs every entry is empty, so calls made before it open
 * nothing.
 */
#include "tetf/rounds/ChamadasRodadaTetf.h"

#include "rounds/ControleRodada.h"
#include "tetf/lots/RodadasTetf.h"
#include "platform/Form.h"
#include "tetf/rounds/AlterarSelecionadosTetf.h"
#include "tetf/rounds/AnimaisTetfRodadaCadastro.h"
#include "tetf/rounds/DescarteTetfCadastro.h"
#include "tetf/rounds/LocalizarAnimaisFazendaTetf.h"
#include "tetf/rounds/LocalizarAnimaisTetf1.h"
#include "tetf/rounds/ProtocoloTetfCadastro.h"

namespace ChamadasRodadaTetf {

// The function-local static is built on first use and shared by every caller, so Registrar and the
// work windows see the same entries.
TChamadas &Chamadas()
{
    static TChamadas chamadas;
    return chamadas;
}

namespace {

// A save in an animal window refreshes the work window that opened it.
std::function<void()> atualizarDono(QWidget *dono)
{
    // qobject_cast yields null when dono is not a TfrmControleRodada, so a save from a window
    // owned elsewhere refreshes nothing.
    return [dono] {
        if (auto *controle = qobject_cast<TfrmControleRodada *>(dono))
            controle->AtualizarGrade();
    };
}

} // namespace

void Registrar()
{
    auto &c = Chamadas();
    // a.rodada chooses which round's animal window opens; the refresh callback is bound to the
    // same dono that owns the window.
    c.AbrirAnimal = [](QWidget *dono, const TAberturaAnimalTetf &a) {
        AbrirAnimalTetf(a.rodada, dono, a.Edicao, a.IdLote, a.IdAnimal, a.Lote, atualizarDono(dono));
    };
    c.LocalizarAnimaisFazenda = TfrmLocalizarAnimaisFazendaTetf::Abrir;
    // The control centre's farm search is the same window.
    RodadasTetf::Rodadas().LocalizarAnimaisFazenda = TfrmLocalizarAnimaisFazendaTetf::Abrir;
    c.LocalizarAnimaisLote = [](QWidget *dono, qint32 idLote, const TFields &lote) {
        AbrirLocalizarAnimaisTetf1(dono, idLote, lote, atualizarDono(dono));
    };
    c.AbrirDescarte = [](QWidget *dono, int fase, qint32 idLote, qint32 idAnimal, const QString &numero,
                         qint32 idRaca, qint32 idCategoria) {
        // Only the recipient's identity is filled; TipoDescarte, the motive and the observation
        // stay 0 or empty for the discard window to complete.
        TRecordDescarteRefugoTetf r;
        r.IdAnimal = idAnimal;
        r.IdLote = idLote;
        r.NumeroReceptora = numero;
        r.IdRaca = idRaca;
        r.IdCategoriaPartos = idCategoria;
        // A true result from AbrirDescarteTetf is reported as mrOk, anything else as mrCancel,
        // matching the modal result the entry promises.
        return AbrirDescarteTetf(dono, fase, r) ? int(mrOk) : int(mrCancel);
    };
    c.AlterarSelecionados = [](QWidget *dono, const TArrInteger &animais, int fase) {
        AbrirAlterarSelecionadosTetf(dono, fase, animais);
    };
    c.ProtocoloSelecionados = [](QWidget *dono, qint32 idLote, const TArrInteger &animais, int indice) {
        // The argument order differs from the entry's: the table index comes before the ids here.
        AbrirProtocoloTetfSelecionados(dono, idLote, indice, animais);
    };
    c.ProtocoloLote = AbrirProtocoloTetf;
    // The merged lots' protocols (a member's generic one, the merged lot's own).
    RodadasTetf::Rodadas().AbrirProtocolo = AbrirProtocoloTetf;
}

} // namespace ChamadasRodadaTetf
