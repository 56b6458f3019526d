/*
 * Line edits that rewrite what is typed: one upper-cases it, one keeps only its digits.
 * TextoDaCaixa compares what a box shows with the stored text, allowing for the box's length cut,
 * a split character and its validator, and returns the stored text whole when they match.
 * DigitsEdit reads its digits back as a number, and Inteiro refuses any above the 32-bit maximum.
 */
#include "platform/TextEdits.h"

#include "platform/Caracteres.h"

#include "platform/Exceptions.h"

#include <QLocale>
#include <QValidator>
#include <limits>

namespace {
class UpperValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

class DigitsValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        QString digits;
        // Each removed character before the cursor pulls it back one place: "1a2" with pos 3
        // becomes "12" with pos 2.
        int newPos = pos;
        for (int i = 0; i < input.size(); ++i) {
            if (input[i] >= QLatin1Char('0') && input[i] <= QLatin1Char('9'))
                digits += input[i];
            else if (i < pos)
                --newPos;
        }
        input = digits;
        pos = std::max(0, newPos);
        return Acceptable;
    }
};
} // namespace

QString LeftChars(const QString &text, int maxChars)
{
    if (text.size() <= maxChars)
        return text;
    QString out = text.left(maxChars);
    // A cut between the halves of a surrogate pair leaves a lone high half, which is dropped.
    if (!out.isEmpty() && out.back().isHighSurrogate())
        out.chop(1);
    return out;
}

QString TextoDaCaixa(const QLineEdit *caixa, const QString &guardado)
{
    const int limite = caixa->maxLength();
    // A box cuts what it is given between the halves of a character; the half is no text.
    const QString mostrado = SemMeiosCaracteres(caixa->text());
    // A box also shows what it is given as its validator makes it ("Mimosa" in an
    // upper-case box shows "MIMOSA"): still the stored text, not a typed one.
    QString comoMostra = guardado.left(limite);
    if (const QValidator *v = caixa->validator()) {
        int posicao = 0;
        // Run on a copy so comoMostra matches what this box would show for the stored text.
        v->validate(comoMostra, posicao);
    }
    // An empty stored text never wins, so the box's own trimmed text is returned.
    if (!guardado.isEmpty()
        && (mostrado == LeftChars(guardado, limite) || caixa->text() == guardado.left(limite)
            || caixa->text() == comoMostra))
        return guardado;
    return LeftChars(mostrado.trimmed(), limite);
}

UpperEdit::UpperEdit(QWidget *parent) : QLineEdit(parent) { setValidator(new UpperValidator(this)); }

DigitsEdit::DigitsEdit(QWidget *parent) : QLineEdit(parent) { setValidator(new DigitsValidator(this)); }

qint64 DigitsEdit::Value() const
{
    bool ok = false;
    const qint64 v = text().toLongLong(&ok);
    return ok ? v : 0;
}

qint32 DigitsEdit::Inteiro(const QString &rotulo)
{
    constexpr qint64 maximo = std::numeric_limits<qint32>::max();
    const QString digitos = text().trimmed();
    bool ok = false;
    const qint64 v = digitos.toLongLong(&ok);
    if (digitos.isEmpty())
        return 0;
    // More than 19 digits, or a value past qint64, makes ok false and leads to the error as well.
    if (ok && v <= maximo)
        return qint32(v);
    setFocus();
    selectAll();
    Raise(QStringLiteral("* O valor de \"%1\" é grande demais: o máximo é %2.")
              .arg(rotulo, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(maximo)));
}
