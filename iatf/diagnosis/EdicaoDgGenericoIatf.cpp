#include "iatf/diagnosis/EdicaoDgGenericoIatf.h"

#include "iatf/diagnosis/AnimalDgGenericoIatf.h"
#include "platform/Controles.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const RodadaEdicaoDg kDgGenerico{0, "Dados do Animal - DG Genérico", 22, true};
} // namespace

TfrmEdicaoDgGenericoIatf::TfrmEdicaoDgGenericoIatf(QWidget *parent) : TfrmEdicaoDgIatf(kDgGenerico, parent)
{
    setObjectName(QStringLiteral("frmEdicaoDgGenericoIatf"));
    Label20 = CriarControle<QLabel>(this, "Label20", QStringLiteral("Lote:"));
    edNomeLote = CriarControle<QLineEdit>(this, "edNomeLote");
    edNomeLote->setReadOnly(true);
    edNomeLote->setFocusPolicy(Qt::NoFocus);
    QPalette pal = edNomeLote->palette();
    pal.setColor(QPalette::Base, QColor(192, 192, 192));
    edNomeLote->setPalette(pal);
    // The lot box has a row of its own, between the dates and the score.
    auto *caixa = new QVBoxLayout;
    caixa->setSpacing(1);
    caixa->addWidget(Label20);
    caixa->addWidget(edNomeLote);
    auto *linhaLote = new QHBoxLayout;
    linhaLote->addLayout(caixa, 1);
    linhaLote->addStretch(2);
    if (auto *lay = qobject_cast<QBoxLayout *>(layout()))
        lay->insertLayout(1, linhaLote);
    setFixedSize(1170, 325);
}

std::unique_ptr<TAnimalIatfDg> TfrmEdicaoDgGenericoIatf::NovoAnimalDg() const
{
    return std::make_unique<TAnimalDgGenericoIatf>();
}

void TfrmEdicaoDgGenericoIatf::CarregarAnimal()
{
    TfrmEdicaoDgIatf::CarregarAnimal();
    edNomeLote->setText(QString::number(Registro.id_lote) + QStringLiteral(" - ") + Registro.nome_lote);
}
