#pragma once

#include "platform/CurrencyEdit.h"
#include "platform/DbLookupCombo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>
#include <functional>

class QCheckBox;
class QGroupBox;
class UpperEdit;

// The animal's inputs every IATF animal window shows, in the order Enter walks
// them, with their names; CriarCamposAnimal makes them and their layout once.
struct TCamposAnimalIatf
{
    UpperEdit *edNumeroAnimal = nullptr;
    UpperEdit *edNumeroChip = nullptr;
    UpperEdit *edNumeroSisbov = nullptr;
    DbLookupCombo *cbRacas = nullptr;
    DbLookupCombo *cbCategoriasParto = nullptr;
    DbLookupCombo *cbTouros = nullptr;
    DbLookupCombo *cbPartidas = nullptr;
    DbLookupCombo *cbTecnicos = nullptr;
    DbLookupCombo *cbInseminadores = nullptr;
    DbLookupCombo *cbExperimentos = nullptr;
    DbLookupCombo *cbTratamentos = nullptr;
    CurrencyEdit *edEcc = nullptr;
    CurrencyEdit *edPesoAnimalKg = nullptr;
    CurrencyEdit *edTemperaturaRetal = nullptr;
    QComboBox *cbEscoreCio = nullptr;
    QComboBox *cbStatusImplante = nullptr;
    QComboBox *cbCiclicidade = nullptr;
    QComboBox *cbTipoSaidaBrete = nullptr;
    QComboBox *cbPresencaBezerro = nullptr;
    QComboBox *cbVacinaReprodutiva = nullptr;
    QComboBox *cbDescongeladorSemen = nullptr;
    QCheckBox *chkDiametroFolicular = nullptr;
    QGroupBox *gbDiametroFolicular = nullptr;
    CurrencyEdit *edFoliculoDireito = nullptr;
    CurrencyEdit *edFoliculoEsquerdo = nullptr;
    QLineEdit *edObservacao = nullptr;

    // Returns the panel holding them, owned by janela.
    QWidget *CriarCamposAnimal(QWidget *janela);
};

// The controls the IATF animal windows share, made the same way in each.
namespace CamposAnimalIatf {

template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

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

inline void limparControleAtivo()
{
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
}

inline double positivo(const CurrencyEdit *ed) { return ed->Value() > 0 ? ed->Value() : 0.0; }

// Status of the implant by item: "1 - ...", "2 - ...", "3 - ...", "0 - Desconhecido".
inline qint32 statusDoItem(int item)
{
    static const qint32 codigos[] = {1, 2, 3, 0};
    return item >= 0 && item < 4 ? codigos[item] : 1;
}
inline int itemDoStatus(qint32 status)
{
    switch (status) {
    case 0:
        return 3;
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 0;
    }
}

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

} // namespace CamposAnimalIatf

class DbGrid;
class QEvent;
class QObject;

// How the animal windows treat their number box, search box and search list: leaving
// the number box (not the window) checks the number once the focus has settled; the
// search list shows only while an animal is being added, Down moves into it, and the
// inputs named here hide it.
struct TBuscaAnimalJanela
{
    QWidget *janela;
    QLineEdit *numero;
    QLineEdit *busca;
    DbGrid *grade;
    QList<QWidget *> escondemGrade;
    bool incluindo;
    std::function<void()> verificarNumero;
};

// True when the event was taken.
bool FiltrarBuscaAnimal(const TBuscaAnimalJanela &b, QObject *watched, QEvent *event);
