#pragma once

#include "core/Gerais.h"
#include "platform/SqlDataSet.h"

#include <functional>

class QWidget;

// Where the TETF round work windows reach the windows the other TETF round parts
// make: the animal windows, the searches, the discard, the bulk change and the protocols. Each
// opener creates its window owned by dono, sets what is given, shows it modally
// and frees it. An entry left empty is a window not part of the program yet: its
// button opens nothing and changes nothing.
namespace ChamadasRodadaTetf {

struct TAberturaAnimalTetf
{
    int rodada = 0;       // 1..4: TfrmAnimaisTetf1Cadastro..TfrmAnimaisTetf4Cadastro
    int Edicao = 0;       // 0 new, 1 change
    qint32 IdLote = 0;
    qint32 IdAnimal = 0;  // change only
    TFields Lote; // the lot's row, as the work window loaded it (its farm and client filter round 1's search)
};

struct TChamadas
{
    std::function<void(QWidget *dono, const TAberturaAnimalTetf &abertura)> AbrirAnimal;
    // TfrmAlterarSelecionadosTetf: Animais (the ticked ids in list order), Fase 12..15.
    std::function<void(QWidget *dono, const TArrInteger &Animais, int Fase)> AlterarSelecionados;
    // TfrmProtocoloTetfSelecionados: the lot, the ticked ids, protocol table index 0..3.
    std::function<void(QWidget *dono, qint32 IdLote, const TArrInteger &Animais, int IndiceTabela)>
        ProtocoloSelecionados;
    // TfrmProtocoloTetfCadastro: the lot, table index 1..3, then CarregarLote(Lote).
    std::function<void(QWidget *dono, qint32 IdLote, int IndiceTabela, const TFields &Lote)> ProtocoloLote;
    // TfrmLocalizarAnimaisFazendaTetf: CarregarLote(Lote).
    std::function<void(QWidget *dono, const TFields &Lote)> LocalizarAnimaisFazenda;
    // TfrmLocalizarAnimaisTetf1: IdLote; the lot row for the animal window it opens.
    std::function<void(QWidget *dono, qint32 IdLote, const TFields &Lote)> LocalizarAnimaisLote;
    // The discard/refuse window of a recipient (phase 12..15 = TETF1..TETF4), filled
    // with the recipient; returns its modal result.
    std::function<int(QWidget *dono, int fase, qint32 idLote, qint32 idAnimal, const QString &numeroReceptora,
                      qint32 idRaca, qint32 idCategoriaPartos)>
        AbrirDescarte;
};

TChamadas &Chamadas();

// Fills the entries with the windows of the transfer rounds; called at start-up.
void Registrar();

} // namespace ChamadasRodadaTetf
