#include "platform/Contadores.h"

#include "platform/Controles.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

// Builds a titled box holding one centred counter label, and formats counter numbers.
QGroupBox *CriarContador(QWidget *parent, const char *groupName, const QString &caption, const char *labelName,
                         QLabel *&label, const QString &inicial, bool destaque)
{
    auto *g = new QGroupBox(caption, parent);
    if (groupName)
        g->setObjectName(QLatin1String(groupName));
    label = CriarControle<QLabel>(g, labelName, inicial);
    label->setAlignment(Qt::AlignCenter);
    if (destaque) {
        QFont f = label->font();
        f.setBold(true);
        // The highlighted counter is 4 points larger than the label's font.
        f.setPointSize(f.pointSize() + 4);
        label->setFont(f);
    }
    (new QHBoxLayout(g))->addWidget(label);
    return g;
}

// "%.3d" pads to at least three digits: 7 gives "007", 1234 stays "1234", -7 gives "-007".
QString TresDigitos(int n) { return QString::asprintf("%.3d", n); }
