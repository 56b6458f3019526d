#pragma once

#include "platform/Controles.h"
#include "platform/CurrencyEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/EscolhaCodigo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>
#include <functional>

class DbGrid;
class QCheckBox;
class QGroupBox;
class QPushButton;
class RadioGroup;
class SqlDataSet;
class TLeitorBastao;
class UpperEdit;

// The controls the animal windows of every kind share (IATF and TETF rounds, pre-lots,
// merged and diagnosis-only lots), made the same way in each.
namespace CamposAnimal {

inline DbLookupCombo *lookup(QWidget *parent, const char *name, SqlDataSet *lista)
{
    auto *cb = named(new DbLookupCombo(parent), name);
    cb->SetLookup(lista);
    cb->SetEmptyValue(QStringLiteral("0"));
    cb->setMaxVisibleItems(12);
    return cb;
}

inline QComboBox *lista(QWidget *parent, const char *name, const QStringList &itens)
{
    auto *cb = named(new QComboBox(parent), name);
    cb->addItems(itens);
    cb->setCurrentIndex(0);
    EscolhaCodigo::PrepararLista(cb);
    return cb;
}

inline CurrencyEdit *decimal(QWidget *parent, const char *name)
{
    auto *ed = named(new CurrencyEdit(parent), name);
    ed->SetDisplayFormat(QStringLiteral("###,##0.00"));
    ed->SetAllowNegative(false);
    return ed;
}

// Read-only boxes are silver and out of the tab order.
inline void somenteLeitura(QWidget *w, bool leitura)
{
    if (auto *ed = qobject_cast<QLineEdit *>(w))
        ed->setReadOnly(leitura);
    else
        w->setEnabled(!leitura);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, leitura ? QColor(192, 192, 192) : QApplication::palette().color(QPalette::Base));
    w->setPalette(pal);
    w->setFocusPolicy(leitura ? Qt::ClickFocus : Qt::StrongFocus);
}

// A remembered or stored id is chosen only when there is one.
inline void escolherSeAcima(DbLookupCombo *cb, qint32 v)
{
    if (v > 0)
        cb->SetKeyValue(qint64(v));
}

// A stored or remembered code shows as the item that stands for it (its position,
// unless the list was given codes) or, when no item does, as an entry of its own that
// is kept until the user chooses an item.
inline void escolherItem(QComboBox *cb, const QVariant &codigo) { EscolhaCodigo::MostrarCodigo(cb, codigo); }

// A column where 0 (or null) means that nothing was chosen.
inline QVariant codigoOuNada(qint32 codigo) { return codigo != 0 ? QVariant(codigo) : QVariant(); }

// A remembered search kind the group does not list leaves the group's choice: a
// search needs one of its kinds.
void escolherBusca(RadioGroup *rg, qint32 tipo);

// The focused control lets go of the focus, as a button's action begins: a number
// box left now or just before owes its check, which comes at once, before the
// action asks anything or opens a window.
void limparControleAtivo();
// Runs the number check the window owes since its number box was left, if any.
void VerificarNumeroPendente(QWidget *janela);

// A list drawn over the window's boxes, from just below abaixoDe across the window:
// showing and hiding it never changes the window's size, so "Gravar" stays on a small
// screen. The list is in no layout; abaixoDe is any control of the same window. The
// boxes under it are out of sight while it shows, so it hides as soon as the focus
// goes, within its window, anywhere but the list and the controls of mantem (and
// what they hold): its search box and what sits beside it. Called again, it anchors
// the list anew and takes the new mantem.
void SobreporLista(QWidget *lista, QWidget *abaixoDe, const QList<QWidget *> &mantem);

inline double positivo(const CurrencyEdit *ed) { return ed->Value() > 0 ? ed->Value() : 0.0; }

inline const QStringList &itensEscoreCio()
{
    static const QStringList l{QStringLiteral("0 - Não Avaliado"), QStringLiteral("1 - Sem Cio"),
                               QStringLiteral("2 - Pouca Manifestação"), QStringLiteral("3 - Muita Manifestação")};
    return l;
}
inline const QStringList &itensCiclicidade()
{
    static const QStringList l{QStringLiteral("0 - Não Avaliado"), QStringLiteral("1 - Sim"), QStringLiteral("2 - Não")};
    return l;
}
inline const QStringList &itensStatusImplante()
{
    static const QStringList l{QStringLiteral("1 - Retirado Normalmente"), QStringLiteral("2 - Perda Antecipada"),
                               QStringLiteral("3 - Não Retirado"), QStringLiteral("0 - Desconhecido")};
    return l;
}
// The implant's status: each item stands for its number, "0 - Desconhecido" last.
inline QComboBox *listaStatusImplante(QWidget *parent, const char *name)
{
    auto *cb = lista(parent, name, itensStatusImplante());
    EscolhaCodigo::DefinirCodigos(cb, {1, 2, 3, 0});
    return cb;
}
inline const QStringList &itensSaidaBrete()
{
    static const QStringList l{QStringLiteral("0 - Não Avaliado"), QStringLiteral("1 - Andando"),
                               QStringLiteral("2 - Marchando"), QStringLiteral("3 - Correndo")};
    return l;
}
inline const QStringList &itensNaoSim()
{
    static const QStringList l{QStringLiteral("0 - Não"), QStringLiteral("1 - Sim")};
    return l;
}

// The lists an animal window shows, unfiltered and read afresh for it.
void AbrirListas(QObject *janela, const QList<SqlDataSet *> &listas);
// A closing window lets go of the reader (when it points into it) and of its lists.
void SoltarJanela(QWidget *janela, TLeitorBastao *leitor, const QList<SqlDataSet *> &listas);

// The lines that stop a discard before its window opens: the number, breed and category.
QString LinhasDescarte(const QString &numero, const QString &linhaNumero, qint32 raca, qint32 categoria);

} // namespace CamposAnimal

class QEvent;
class QObject;

// How the animal windows treat their number box, search box and search list: leaving
// the number box (not the window) checks the number once the focus has settled, or
// sooner when a button of the window acts (limparControleAtivo); the search list
// shows when the search box gets the focus while an animal is being added, Down moves
// into it, and the focus going elsewhere hides it (SobreporLista).
struct TBuscaAnimalJanela
{
    QWidget *janela;
    QLineEdit *numero;
    QLineEdit *busca;
    DbGrid *grade;
    bool incluindo;
    std::function<void()> verificarNumero;
};

// True when the event was taken.
bool FiltrarBuscaAnimal(const TBuscaAnimalJanela &b, QObject *watched, QEvent *event);

// Where an animal window looks an animal up: among the animals downloaded for
// checking (the farm's or the client's, switched on by chkBaseCliente), or among
// the animals of the lot's previous diagnosis.
enum class OrigemBuscaAnimal { Conferencia, DgAnterior };

// The search controls of an animal window with their names; CriarBusca makes them
// and lays out the group (the window places the check box, the group and the grid).
struct TBuscaAnimal
{
    QCheckBox *chkBaseCliente = nullptr; // checking search only
    QGroupBox *gbLocalizarAnimal = nullptr;
    RadioGroup *rgTipoBusca = nullptr;
    RadioGroup *rgTipoBase = nullptr; // checking search only
    QLineEdit *edBuscaAnimal = nullptr;
    QPushButton *btnImportarAnimal = nullptr;
    DbGrid *GridAnimais = nullptr;
    SqlDataSet *tbBuscaAnimais = nullptr;

    void CriarBusca(QWidget *janela, OrigemBuscaAnimal origem);
    // The found rows' columns: the number under its title, chip, traceability
    // number, breed, category and, from a previous diagnosis, its code (colunaDg).
    void ColunasBusca(const QString &tituloNumero, const char *colunaNumero, const char *colunaDg);
    // Runs the statement made for the trimmed search text; an empty box closes the list.
    void Buscar(const std::function<QString(const QString &)> &sqlDoTexto);
    // The animals for checking of the farm or the client, by the chosen kind and base.
    QString SqlConferencia(qint32 idFazenda, qint32 idPessoa, const QString &texto) const;
    // The list stands on an animal: a double click or Enter takes it.
    bool NumAnimalDaLista() const;
    // chkBaseCliente ticked: the search takes the focus (and the serial reader's
    // chips); unticked: the typed animal does, at numero or, with a keyboard
    // reader, at the chip.
    void AlternarBaseCliente(TLeitorBastao *leitor, QWidget *numero, QLineEdit *chip);
};

// The identification of an animal taken over, whole as it is stored.
struct TIdentificacaoEntregue
{
    QString numero, chip, sisbov;
};

// The boxes that say which animal it is, as an import fills them.
struct TCaixasIdentificacao
{
    QLineEdit *numero = nullptr;
    QLineEdit *chip = nullptr;
    QLineEdit *sisbov = nullptr;
    DbLookupCombo *raca = nullptr;
    DbLookupCombo *categoria = nullptr;
    int maxNumero = 0;
    const char *colunaNumero = "numero_animal"; // the animal's number in a found row

    // Empties the numbers, and breed and category where they come with the animal:
    // nothing of an animal declined or not found stays for the next one.
    void Limpar(bool racaECategoria) const;
    // Empties the numbers and puts breed and category back to where a new animal
    // starts (the lot's memory; nothing when it has none).
    void Restaurar(qint32 racaInicial, qint32 categoriaInicial) const;
    // The found row: the animal number, else the traceability number, else the
    // chip as the number; breed and category when the row has them. The boxes show
    // what their length allows; the returned values are whole, for the record.
    TIdentificacaoEntregue Importar(const SqlDataSet &linha) const;
    // The searched text of an animal not found goes into the box of the search kind
    // (the chip; the traceability number with the number; else the number); returns
    // the box the user goes on in (the number after a chip, else depois).
    QWidget *NaoLocalizado(int tipoBusca, const QString &texto, QWidget *depois) const;
};

// A keyboard reader types the chip itself: the box becomes editable (and, when
// focar, takes the focus); a serial reader, when connected, writes into it.
void LigarLeitorAoChip(TLeitorBastao *leitor, QLineEdit *chip, bool focar = true);
