/*
 * Builds and drives the destination boxes of a generic round's animal window: a lookup over the
 * merged lot's member lots, fed by a query with a bound merged-lot parameter, and a read-only
 * round field. CriarDestino must run first, since every other method uses the widgets it creates.
 * AbrirDestino reloads the list for a merged lot, and ExibirDestino or DestinoGravado then fill
 * both boxes. LoteDestino reads the chosen lot back.
 */
#include "merged/DestinoGenerico.h"

#include "rounds/CamposAnimal.h"
#include "platform/Controles.h"
#include "platform/DbLookupCombo.h"
#include "platform/SqlDataSet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

QHBoxLayout *TDestinoGenerico::CriarDestino(QWidget *form, const char *tabelaLotes)
{
    // The table name is written into the text. Only the merged lot id is a parameter, and
    // AbrirDestino sets it on each opening.
    tbListaLotes = CriarConsulta(form, "tbListaLotes",
                                 QStringLiteral("SELECT id, nome_lote FROM %1\n"
                                                "WHERE id_lote_mesclado = :ip_lote_mesclado;")
                                     .arg(QLatin1String(tabelaLotes)));
    gbLoteDestino = CriarControle<QGroupBox>(form, "gbLoteDestino", QStringLiteral("Lote Destino:"));
    cbListaLotes = CriarLookup(gbLoteDestino, "cbListaLotes", tbListaLotes, QStringLiteral("nome_lote"));
    cbListaLotes->setFocusPolicy(Qt::ClickFocus);
    (new QHBoxLayout(gbLoteDestino))->addWidget(cbListaLotes);
    gbOperacao = CriarControle<QGroupBox>(form, "gbOperacao", QStringLiteral("Operação:"));
    edOperacao = CriarControle<QLineEdit>(gbOperacao, "edOperacao");
    edOperacao->setAlignment(Qt::AlignCenter);
    CamposAnimal::somenteLeitura(edOperacao, true);
    edOperacao->setFocusPolicy(Qt::NoFocus);
    (new QHBoxLayout(gbOperacao))->addWidget(edOperacao);

    // The row has no parent, so the caller must place it. The lot box takes three parts of its
    // width for every one part of the round box.
    auto *destino = new QHBoxLayout;
    destino->addWidget(gbLoteDestino, 3);
    destino->addWidget(gbOperacao, 1);
    return destino;
}

void TDestinoGenerico::AbrirDestino(qint32 idLoteMesclado)
{
    // The lot box stays disabled until ExibirDestino enables it for a new animal with no
    // candidate.
    gbLoteDestino->setEnabled(false);
    // The query is closed before the parameter changes, so reopening lists only the new merged
    // lot's members.
    tbListaLotes->Close();
    tbListaLotes->SetParam(QStringLiteral("ip_lote_mesclado"), idLoteMesclado);
    tbListaLotes->Open();
    cbListaLotes->ClearValue();
}

void TDestinoGenerico::FecharDestino() { tbListaLotes->Close(); }

void TDestinoGenerico::DestinoGravado(qint32 idLote, const QString &tipo)
{
    cbListaLotes->SetKeyValue(qint64(idLote));
    edOperacao->setText(tipo);
}

void TDestinoGenerico::ExibirDestino(const SqlDataSet *candidato, const char *colunaTipo, bool novo, bool manterLote)
{
    // With no candidate the round field is emptied. With a candidate it shows the row's
    // colunaTipo, and the row's id_lote chooses the lot.
    edOperacao->setText(candidato ? candidato->FieldByName(QLatin1String(colunaTipo)).AsString() : QString());
    if (candidato)
        cbListaLotes->SetKeyValue(qint64(candidato->FieldByName(QStringLiteral("id_lote")).AsInteger()));
    else if (!manterLote)
        cbListaLotes->ClearValue();
    // Enabled only for novo with no candidate. For example, a new animal that matched nothing can
    // pick a lot, while a found candidate's lot stays fixed.
    gbLoteDestino->setEnabled(!candidato && novo);
}

qint32 TDestinoGenerico::LoteDestino() const { return cbListaLotes->KeyValueInt(); }
