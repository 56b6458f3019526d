#pragma once

#include <QString>
#include <functional>

class QWidget;

// Where the transfer rounds' windows reach windows built elsewhere. Filled by an
// explicit registration at start-up; an entry left empty means that window is not
// part of the program yet, and its button opens nothing and changes nothing.
namespace ChamadasRodadasTetf {

struct TChamadas
{
    // The discard/refuse window of a recipient (phase 12..15 = TETF1..TETF4), owned by
    // dono, filled with the recipient; returns its modal result.
    std::function<int(QWidget *dono, int fase, qint32 idLote, qint32 idAnimal, const QString &numeroReceptora,
                      qint32 idRaca, qint32 idCategoriaPartos)>
        AbrirDescarte;
};

TChamadas &Chamadas();

} // namespace ChamadasRodadasTetf
