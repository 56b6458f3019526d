#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QCheckBox;
class QComboBox;

// Fixed lists whose items stand for stored codes. A control never holds a value it
// does not show, and a save never replaces a stored code the user did not change:
// - a code an item names (the item's own code, the same text in another case, or an
//   alias given for the item) shows as that item, and while the user leaves it there
//   the code comes back as it was stored;
// - a code no item names shows as an entry of its own (the code's text) and comes back
//   as it was until the user chooses an item, when the entry goes;
// - an empty code (a null value or an empty text) shows no item.
// Without DefinirCodigos an item's code is its position (0, 1, ...).
namespace EscolhaCodigo {

// The code of each item, in order.
void DefinirCodigos(QComboBox *cb, const QVariantList &codigos);
// Each item stands for its own text ("G1", " 0 - 4 ").
void CodigosPeloTexto(QComboBox *cb);
// Another spelling that names the item (compared without regard to case).
void DefinirApelido(QComboBox *cb, int item, const QString &apelido);
void MostrarCodigo(QComboBox *cb, const QVariant &codigo);
// The stored code while the user left the box alone, else the chosen item's code;
// a null value when no item is chosen.
QVariant CodigoEscolhido(const QComboBox *cb);
// The same for an integer column: semEscolha when no item is chosen (never the -1 of
// an empty box).
qint32 CodigoInteiro(const QComboBox *cb, qint32 semEscolha = 0);
// The box shows a code no item names.
bool ForaDaLista(const QComboBox *cb);

// A check box for two codes (unticked, ticked; by default 0 and 1). Any other stored
// code shows as a third state with the code beside the caption; a click chooses one of
// the two and the box goes back to two states.
void MostrarCodigo(QCheckBox *chk, const QVariant &codigo, const QVariant &desmarcado = 0,
                   const QVariant &marcado = 1);
// The stored code while the user left the box alone, else the ticked state's code.
QVariant CodigoEscolhido(const QCheckBox *chk, const QVariant &desmarcado = 0, const QVariant &marcado = 1);
bool ForaDaLista(const QCheckBox *chk);

// The rule the lists and the radio group share: a code names an item when it is the
// item's code or one of its spellings, compared as text without regard to case
// (a stored 2 and a stored "2" are the same code).
bool MesmoCodigo(const QVariant &a, const QVariant &b);
// An item with this code and these other spellings names the code.
bool Nomeia(const QVariant &codigoDoItem, const QStringList &apelidos, const QVariant &codigo);
bool CodigoVazio(const QVariant &codigo);
QString TextoDoCodigo(const QVariant &codigo);

} // namespace EscolhaCodigo
