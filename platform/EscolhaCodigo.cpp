#include "platform/EscolhaCodigo.h"

#include <QCheckBox>
#include <QComboBox>

namespace EscolhaCodigo {

namespace {

constexpr int kPapelCodigo = Qt::UserRole + 40;
constexpr int kPapelApelidos = Qt::UserRole + 41;
constexpr int kPapelRetido = Qt::UserRole + 42;

// The state a control keeps between showing a stored code and giving it back.
constexpr const char *kOriginal = "_escolhaOriginal";
constexpr const char *kIndiceOriginal = "_escolhaIndiceOriginal";
constexpr const char *kMostrando = "_escolhaMostrando";
constexpr const char *kLigado = "_escolhaLigado";
constexpr const char *kLegenda = "_escolhaLegenda";

QVariant codigoDoItem(const QComboBox *cb, int i)
{
    const QVariant c = cb->itemData(i, kPapelCodigo);
    return c.isValid() ? c : QVariant(i);
}

bool itemRetido(const QComboBox *cb, int i) { return cb->itemData(i, kPapelRetido).toBool(); }

bool nomeia(const QComboBox *cb, int i, const QVariant &codigo)
{
    return Nomeia(codigoDoItem(cb, i), cb->itemData(i, kPapelApelidos).toStringList(), codigo);
}

void esquecerOriginal(QObject *o)
{
    o->setProperty(kOriginal, QVariant());
    o->setProperty(kIndiceOriginal, -1);
}

void tirarRetidos(QComboBox *cb, int manter)
{
    for (int i = cb->count() - 1; i >= 0; --i)
        if (i != manter && itemRetido(cb, i))
            cb->removeItem(i);
}

// A choice made by the user or by the window (a new record) ends the stored code.
void ligar(QComboBox *cb)
{
    if (cb->property(kLigado).toBool())
        return;
    cb->setProperty(kLigado, true);
    esquecerOriginal(cb);
    QObject::connect(cb, &QComboBox::currentIndexChanged, cb, [cb](int indice) {
        if (cb->property(kMostrando).toBool())
            return;
        if (indice != cb->property(kIndiceOriginal).toInt())
            esquecerOriginal(cb);
        const bool mostrando = cb->property(kMostrando).toBool();
        cb->setProperty(kMostrando, true);
        tirarRetidos(cb, indice);
        cb->setProperty(kMostrando, mostrando);
    });
}

void ligar(QCheckBox *chk)
{
    if (chk->property(kLigado).toBool())
        return;
    chk->setProperty(kLigado, true);
    chk->setProperty(kLegenda, chk->text());
    QObject::connect(chk, &QCheckBox::stateChanged, chk, [chk](int) {
        if (chk->property(kMostrando).toBool())
            return;
        chk->setProperty(kOriginal, QVariant());
        if (chk->isTristate()) {
            chk->setProperty(kMostrando, true);
            chk->setTristate(false);
            if (chk->checkState() == Qt::PartiallyChecked)
                chk->setCheckState(Qt::Checked);
            chk->setText(chk->property(kLegenda).toString());
            chk->setProperty(kMostrando, false);
        }
    });
}

} // namespace

bool CodigoVazio(const QVariant &codigo) { return !codigo.isValid() || codigo.toString().trimmed().isEmpty(); }

QString TextoDoCodigo(const QVariant &codigo) { return codigo.toString().trimmed(); }

bool MesmoCodigo(const QVariant &a, const QVariant &b)
{
    if (CodigoVazio(a) || CodigoVazio(b))
        return false;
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

void DefinirCodigos(QComboBox *cb, const QVariantList &codigos)
{
    for (int i = 0; i < codigos.size() && i < cb->count(); ++i)
        cb->setItemData(i, codigos[i], kPapelCodigo);
}

void CodigosPeloTexto(QComboBox *cb)
{
    for (int i = 0; i < cb->count(); ++i)
        cb->setItemData(i, cb->itemText(i), kPapelCodigo);
}

void DefinirApelido(QComboBox *cb, int item, const QString &apelido)
{
    QStringList apelidos = cb->itemData(item, kPapelApelidos).toStringList();
    apelidos << apelido;
    cb->setItemData(item, apelidos, kPapelApelidos);
}

void MostrarCodigo(QComboBox *cb, const QVariant &codigo)
{
    ligar(cb);
    cb->setProperty(kMostrando, true);
    tirarRetidos(cb, -1);
    int indice = -1;
    if (!CodigoVazio(codigo)) {
        for (int i = 0; i < cb->count() && indice < 0; ++i)
            if (nomeia(cb, i, codigo))
                indice = i;
        if (indice < 0) {
            cb->addItem(TextoDoCodigo(codigo));
            indice = cb->count() - 1;
            cb->setItemData(indice, codigo, kPapelCodigo);
            cb->setItemData(indice, true, kPapelRetido);
        }
    }
    cb->setCurrentIndex(indice);
    cb->setProperty(kOriginal, indice >= 0 ? codigo : QVariant());
    cb->setProperty(kIndiceOriginal, indice);
    cb->setProperty(kMostrando, false);
}

QVariant CodigoEscolhido(const QComboBox *cb)
{
    const int i = cb->currentIndex();
    if (i < 0)
        return {};
    const QVariant original = cb->property(kOriginal);
    if (original.isValid() && i == cb->property(kIndiceOriginal).toInt())
        return original;
    return codigoDoItem(cb, i);
}

qint32 CodigoInteiro(const QComboBox *cb, qint32 semEscolha)
{
    const QVariant codigo = CodigoEscolhido(cb);
    return codigo.isValid() ? codigo.toInt() : semEscolha;
}

bool ForaDaLista(const QComboBox *cb) { return cb->currentIndex() >= 0 && itemRetido(cb, cb->currentIndex()); }

void MostrarCodigo(QCheckBox *chk, const QVariant &codigo, const QVariant &desmarcado, const QVariant &marcado)
{
    ligar(chk);
    chk->setProperty(kMostrando, true);
    const QString legenda = chk->property(kLegenda).toString();
    if (MesmoCodigo(codigo, marcado) || MesmoCodigo(codigo, desmarcado) || CodigoVazio(codigo)) {
        chk->setTristate(false);
        chk->setText(legenda);
        chk->setChecked(MesmoCodigo(codigo, marcado));
    } else {
        chk->setTristate(true);
        chk->setCheckState(Qt::PartiallyChecked);
        chk->setText(QStringLiteral("%1 (%2)").arg(legenda, TextoDoCodigo(codigo)));
    }
    // An empty code stays empty until the user ticks or unticks the box.
    chk->setProperty(kOriginal, CodigoVazio(codigo) ? QVariant(QString()) : codigo);
    chk->setProperty(kMostrando, false);
}

QVariant CodigoEscolhido(const QCheckBox *chk, const QVariant &desmarcado, const QVariant &marcado)
{
    const QVariant original = chk->property(kOriginal);
    if (original.isValid())
        return CodigoVazio(original) ? QVariant() : original;
    return chk->isChecked() ? marcado : desmarcado;
}

bool ForaDaLista(const QCheckBox *chk) { return chk->isTristate() && chk->checkState() == Qt::PartiallyChecked; }

} // namespace EscolhaCodigo
