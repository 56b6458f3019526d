/*
 * Implements the fixed-list and check-box code rules. Each prepared combo box gets one ListaFixa
 * as a direct child, found again with findChild. ListaFixa routes keys to BuscaDigitada for
 * type-to-find and owns a ValorRetido for the stored code being shown. Codes and aliases live in
 * item data under two private roles. MostrarCodigo finds a naming item or appends one, then asks
 * ValorRetido to hold the code, and CodigoEscolhido returns the held code while it is shown, else
 * the item's code. Check boxes follow the same pattern with their own ValorRetido child and a
 * third state.
 */
#include "platform/EscolhaCodigo.h"

#include "platform/BuscaDigitada.h"
#include "platform/ValorRetido.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>

namespace EscolhaCodigo {

namespace {

// These are the item-data roles for an item's code and for its alias list.
constexpr int kPapelCodigo = Qt::UserRole + 40;
constexpr int kPapelApelidos = Qt::UserRole + 41;

QVariant codigoDoItem(const QComboBox *cb, int i)
{
    const QVariant c = cb->itemData(i, kPapelCodigo);
    // Without the code role, the code is the item's position, so item 2 has code 2.
    return c.isValid() ? c : QVariant(i);
}

bool nomeia(const QComboBox *cb, int i, const QVariant &codigo)
{
    return Nomeia(codigoDoItem(cb, i), cb->itemData(i, kPapelApelidos).toStringList(), codigo);
}

} // namespace

// What a fixed list keeps besides its items: the stored code it shows, and its type-to-find.
class ListaFixa : public QObject
{
    Q_OBJECT
public:
    explicit ListaFixa(QComboBox *cb)
        : QObject(cb), m_cb(cb),
          retido(new ValorRetido(
              cb, [cb](int entrada) { return cb->currentIndex() == entrada; },
              // Held entries sit after the listed ones: taking one away moves no other.
              [cb](const QVariant &codigo, int entrada) {
                  // The entry is removed only while its text is still the code's text, so an item
                  // that now sits at that index is kept.
                  if (cb->itemText(entrada) == TextoDoCodigo(codigo))
                      cb->removeItem(entrada);
              }))
    {
        // Filtering the box's own events lets type-to-find consume keys before QComboBox handles
        // them.
        cb->installEventFilter(this);
        // Every index change, whether by the user or by code, is reported to the held value.
        connect(cb, &QComboBox::currentIndexChanged, this, [this] { retido->Mudou(); });
    }

    static ListaFixa *De(const QComboBox *cb) { return cb->findChild<ListaFixa *>(QString(), Qt::FindDirectChildrenOnly); }
    static ListaFixa *Preparada(QComboBox *cb)
    {
        ListaFixa *l = De(cb);
        // Repeated preparation reuses the one helper, which is why every public call can prepare
        // the list.
        return l ? l : new ListaFixa(cb);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Editable boxes keep their own typing, and events of other objects pass through.
        if (watched != m_cb || m_cb->isEditable())
            return false;
        if (event->type() == QEvent::FocusOut) {
            // Leaving the box ends the typed search, so the next keys start a new one.
            m_busca.Encerrar();
        } else if (event->type() == QEvent::KeyPress) {
            int entrada = -1;
            // Keys the search does not use reach the box unchanged.
            if (!m_busca.Tecla(m_cb, static_cast<QKeyEvent *>(event), entrada))
                return false;
            // A match on the current item does nothing. Otherwise activated and textActivated are
            // emitted as for a user's choice, because setCurrentIndex emits only
            // currentIndexChanged.
            if (entrada >= 0 && entrada != m_cb->currentIndex()) {
                m_cb->setCurrentIndex(entrada);
                Q_EMIT m_cb->activated(entrada);
                Q_EMIT m_cb->textActivated(m_cb->itemText(entrada));
            }
            // A key the search used is consumed even when nothing matched.
            return true;
        }
        return false;
    }

private:
    QComboBox *m_cb;
    BuscaDigitada m_busca;

public:
    ValorRetido *const retido;
};

namespace {

QString sufixo(const QVariant &codigo) { return QStringLiteral(" (%1)").arg(TextoDoCodigo(codigo)); }

// The caption without the held code beside it.
QString legenda(const QCheckBox *chk, const QVariant &codigo)
{
    const QString s = sufixo(codigo);
    // Removes " (code)" only when the caption ends with it: "Ativo (7)" with code 7 gives "Ativo".
    return chk->text().endsWith(s) ? chk->text().chopped(s.size()) : chk->text();
}

// A check box holds its stored code on the state it shows as; a code neither state names
// is a third state of its own, with the code beside the caption while it is chosen.
ValorRetido *retidoDaCaixa(QCheckBox *chk)
{
    // Each box gets one ValorRetido, made on first use and reused after that.
    if (auto *r = chk->findChild<ValorRetido *>(QString(), Qt::FindDirectChildrenOnly))
        return r;
    auto *r = new ValorRetido(
        chk, [chk](int estado) { return chk->checkState() == estado; },
        [chk](const QVariant &codigo, int) {
            chk->setTristate(false);
            chk->setText(legenda(chk, codigo));
        });
    QObject::connect(chk, &QCheckBox::stateChanged, r, [chk, r](int estado) {
        r->Mudou();
        if (r->Propria())
            chk->setText(legenda(chk, r->Valor()) + (estado == Qt::PartiallyChecked ? sufixo(r->Valor()) : QString()));
    });
    return r;
}

} // namespace

// Null, invalid, empty and whitespace-only values are empty, but 0 is not.
bool CodigoVazio(const QVariant &codigo) { return !codigo.isValid() || codigo.toString().trimmed().isEmpty(); }

QString TextoDoCodigo(const QVariant &codigo) { return codigo.toString().trimmed(); }

bool MesmoCodigo(const QVariant &a, const QVariant &b)
{
    // Empty codes never match anything, not even each other.
    if (CodigoVazio(a) || CodigoVazio(b))
        return false;
    // The comparison ignores case and surrounding spaces: 2 matches " 2", and "g1" matches "G1".
    return TextoDoCodigo(a).compare(TextoDoCodigo(b), Qt::CaseInsensitive) == 0;
}

bool Nomeia(const QVariant &codigoDoItem, const QStringList &apelidos, const QVariant &codigo)
{
    if (MesmoCodigo(codigoDoItem, codigo))
        return true;
    for (const QString &a : apelidos)
        if (MesmoCodigo(a, codigo))
            return true;
    return false;
}

void PrepararLista(QComboBox *cb) { ListaFixa::Preparada(cb); }

void DefinirCodigos(QComboBox *cb, const QVariantList &codigos)
{
    ListaFixa::Preparada(cb);
    // Codes past the item count are ignored. Items past the end of the code list keep their
    // earlier code, or their position.
    for (int i = 0; i < codigos.size() && i < cb->count(); ++i)
        cb->setItemData(i, codigos[i], kPapelCodigo);
}

void DefinirCodigos(QComboBox *cb, const QStringList &codigos) { DefinirCodigos(cb, QVariantList(codigos.cbegin(), codigos.cend())); }

void CodigosPeloTexto(QComboBox *cb)
{
    ListaFixa::Preparada(cb);
    for (int i = 0; i < cb->count(); ++i)
        cb->setItemData(i, cb->itemText(i), kPapelCodigo);
}

void DefinirApelido(QComboBox *cb, int item, const QString &apelido)
{
    ListaFixa::Preparada(cb);
    QStringList apelidos = cb->itemData(item, kPapelApelidos).toStringList();
    // Aliases accumulate, so each call adds one and none replaces another.
    apelidos << apelido;
    cb->setItemData(item, apelidos, kPapelApelidos);
}

void MostrarCodigo(QComboBox *cb, const QVariant &codigo)
{
    ValorRetido *retido = ListaFixa::Preparada(cb)->retido;
    retido->Soltar();
    int indice = -1;
    bool propria = false;
    if (!CodigoVazio(codigo)) {
        // Items are searched in order, and the first one that names the code wins, whether by its
        // own code or by an alias.
        for (int i = 0; i < cb->count() && indice < 0; ++i)
            if (nomeia(cb, i, codigo))
                indice = i;
        if (indice < 0) {
            // A code no item names is appended as its own entry, and that entry carries the code
            // exactly as stored.
            cb->addItem(TextoDoCodigo(codigo));
            indice = cb->count() - 1;
            cb->setItemData(indice, codigo, kPapelCodigo);
            propria = true;
        }
    }
    // An empty code sets index -1, so no item is shown and nothing is held.
    cb->setCurrentIndex(indice);
    if (indice >= 0)
        retido->Reter(codigo, indice, propria);
}

QVariant CodigoEscolhido(const QComboBox *cb)
{
    const int i = cb->currentIndex();
    if (i < 0)
        return {};
    const ListaFixa *l = ListaFixa::De(cb);
    // While the held code is still shown, it comes back as stored: "g1" shown on item "G1" returns
    // "g1".
    return l && l->retido->Mostrando() ? l->retido->Valor() : codigoDoItem(cb, i);
}

qint32 CodigoInteiro(const QComboBox *cb, qint32 semEscolha)
{
    const QVariant codigo = CodigoEscolhido(cb);
    // A non-numeric code converts to 0, not to semEscolha.
    return codigo.isValid() ? codigo.toInt() : semEscolha;
}

bool ForaDaLista(const QComboBox *cb)
{
    const ListaFixa *l = ListaFixa::De(cb);
    return l && l->retido->Mostrando() && l->retido->Propria();
}

void MostrarCodigo(QCheckBox *chk, const QVariant &codigo, const QVariant &desmarcado, const QVariant &marcado)
{
    ValorRetido *retido = retidoDaCaixa(chk);
    retido->Soltar();
    // The third state is used only for a non-empty code that is neither the ticked nor the
    // unticked code. With 0 and 1, a stored 2 shows partially checked with "(2)" after the
    // caption.
    const bool terceiro = !CodigoVazio(codigo) && !MesmoCodigo(codigo, marcado) && !MesmoCodigo(codigo, desmarcado);
    if (terceiro) {
        chk->setTristate(true);
        chk->setCheckState(Qt::PartiallyChecked);
        chk->setText(chk->text() + sufixo(codigo));
    } else {
        chk->setTristate(false);
        // An empty code shows unticked.
        chk->setChecked(MesmoCodigo(codigo, marcado));
    }
    // An empty code stays empty while the box shows it unticked.
    retido->Reter(CodigoVazio(codigo) ? QVariant(QString()) : codigo, chk->checkState(), terceiro);
}

QVariant CodigoEscolhido(const QCheckBox *chk, const QVariant &desmarcado, const QVariant &marcado)
{
    const auto *retido = chk->findChild<ValorRetido *>(QString(), Qt::FindDirectChildrenOnly);
    if (retido && retido->Mostrando())
        return CodigoVazio(retido->Valor()) ? QVariant() : retido->Valor();
    // Once the held value is no longer shown, the tick state chooses between the two given codes.
    return chk->isChecked() ? marcado : desmarcado;
}

bool ForaDaLista(const QCheckBox *chk) { return chk->isTristate() && chk->checkState() == Qt::PartiallyChecked; }

} // namespace EscolhaCodigo

#include "EscolhaCodigo.moc"
