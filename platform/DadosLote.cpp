/*
 * Builds and fills the read-only lot header that TDadosLote keeps as named members. CriarDadosLote
 * creates a group box holding four grey read-only boxes, with captions above them.
 * MostrarDadosLote then copies four named fields of a lot row into those boxes. CriarDadosLote
 * must run first, because MostrarDadosLote writes through the member pointers it sets.
 */
#include "platform/DadosLote.h"

#include "platform/Controles.h"
#include "platform/SqlDataSet.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// Gives a read-only box a grey base colour; with semFoco it also takes no focus, so Tab passes it
// by.
QLineEdit *somenteLeitura(QWidget *parent, const char *name, bool semFoco)
{
    auto *ed = CriarControle<QLineEdit>(parent, name);
    ed->setReadOnly(true);
    if (semFoco)
        ed->setFocusPolicy(Qt::NoFocus);
    QPalette pal = ed->palette();
    pal.setColor(QPalette::Base, QColor(192, 192, 192));
    ed->setPalette(pal);
    return ed;
}
} // namespace

QGroupBox *TDadosLote::CriarDadosLote(QWidget *janela, const QString &titulo, const QString &rotuloEstacao,
                                          bool semFoco)
{
    gbDadosLote = CriarControle<QGroupBox>(janela, "gbDadosLote", titulo);
    edIdLote = somenteLeitura(gbDadosLote, "edIdLote", semFoco);
    edNomeLote = somenteLeitura(gbDadosLote, "edNomeLote", semFoco);
    edNomeFazenda = somenteLeitura(gbDadosLote, "edNomeFazenda", semFoco);
    edNomeEstacao = somenteLeitura(gbDadosLote, "edNomeEstacao", semFoco);
    // Row 0 holds the captions and row 1 the boxes, one column per field. The ID column gets
    // stretch 1 and the others 3, so spare width goes mostly to the three name boxes.
    auto *lay = new QGridLayout(gbDadosLote);
    const QList<QPair<QString, QLineEdit *>> campos{{QStringLiteral("ID:"), edIdLote},
                                                     {QStringLiteral("Lote:"), edNomeLote},
                                                     {QStringLiteral("Fazenda:"), edNomeFazenda},
                                                     {rotuloEstacao, edNomeEstacao}};
    for (int i = 0; i < campos.size(); ++i) {
        lay->addWidget(new QLabel(campos[i].first, gbDadosLote), 0, i);
        lay->addWidget(campos[i].second, 1, i);
        lay->setColumnStretch(i, i == 0 ? 1 : 3);
    }
    return gbDadosLote;
}

void TDadosLote::MostrarDadosLote(const TFields &lote)
{
    edIdLote->setText(lote.FindField(QStringLiteral("id_lote")).AsString());
    edNomeLote->setText(lote.FindField(QStringLiteral("nome_lote")).AsString());
    edNomeFazenda->setText(lote.FindField(QStringLiteral("nome_fazenda")).AsString());
    edNomeEstacao->setText(lote.FindField(QStringLiteral("nome_estacao")).AsString());
}
