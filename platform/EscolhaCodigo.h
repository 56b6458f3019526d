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
// - a code no item names shows as an entry of its own (the code's text, after the items)
//   and comes back as it was while the list shows it;
// - either is held (ValorRetido) while the user is in the list: typing, arrows and the
//   open list reach it again, and it goes when they leave the list on another item or the
//   window sets the list by code (MostrarCodigo, or a new index while the user is not in it);
// - an empty code (a null value or an empty text) shows no item.
// Without DefinirCodigos an item's code is its position (0, 1, ...).
namespace EscolhaCodigo {

// A fixed list of codes from its making: its type-to-find (one with the lookup box's)
// and the stored code it holds. Every call below on a list prepares it too.
void PrepararLista(QComboBox *cb);
// The code of each item, in order.
void DefinirCodigos(QComboBox *cb, const QVariantList &codigos);
void DefinirCodigos(QComboBox *cb, const QStringList &codigos);
// Each item stands for its own text ("G1", " 0 - 4 ").
void CodigosPeloTexto(QComboBox *cb);
// Another spelling that names the item (compared without regard to case).
void DefinirApelido(QComboBox *cb, int item, const QString &apelido);
void MostrarCodigo(QComboBox *cb, const QVariant &codigo);
// The stored code while the list shows it, else the chosen item's code; a null value
// when no item is chosen.
QVariant CodigoEscolhido(const QComboBox *cb);
// The same for an integer column: semEscolha when no item is chosen (never the -1 of
// an empty box).
qint32 CodigoInteiro(const QComboBox *cb, qint32 semEscolha = 0);
// The box shows a code no item names.
bool ForaDaLista(const QComboBox *cb);

// A check box for two codes (unticked, ticked; by default 0 and 1). Any other stored
// code shows as a third state with the code beside the caption; it is held as a list
// holds one, and the box goes back to two states once the user leaves it ticked or
// unticked.
void MostrarCodigo(QCheckBox *chk, const QVariant &codigo, const QVariant &desmarcado = 0,
                   const QVariant &marcado = 1);
// The stored code while the box shows it, else the ticked state's code.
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
