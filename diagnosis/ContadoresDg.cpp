/*
 * Builds and fills what every diagnosis work form shares: four counter boxes read from a summary
 * row, the list grid's columns, the order box and its sort keys, and the form's function keys. A
 * form creates the counters first, opens its list and summary on a lot through AbrirListaDg and
 * calls AtualizarListaDg to re-read them; both end by rewriting the counters from the summary.
 */
#include "diagnosis/ContadoresDg.h"

#include "platform/Contadores.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/SqlDataSet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

QHBoxLayout *TContadoresDg::CriarContadoresDg(QWidget *janela, bool destaque)
{
    // The counters show "..." until the first summary is written.
    const QString inicial = QStringLiteral("...");
    gbQtdAnimais = CriarContador(janela, "gbQtdAnimais", QStringLiteral("Qtd. Animais:"), "lbQtdAnimais", lbQtdAnimais,
                                 inicial, destaque);
    gbAnimaisSemDg = CriarContador(janela, "gbAnimaisSemDg", QStringLiteral("Animais sem DG:"), "lbQtdSemDg",
                                   lbQtdSemDg, inicial, destaque);
    gbPrenhas =
        CriarContador(janela, "gbPrenhas", QStringLiteral("Prenhas:"), "lbQtdPrenhas", lbQtdPrenhas, inicial, destaque);
    gbVazias =
        CriarContador(janela, "gbVazias", QStringLiteral("Vazias:"), "lbQtdVazias", lbQtdVazias, inicial, destaque);
    auto *linha = new QHBoxLayout;
    for (QGroupBox *g : {gbQtdAnimais, gbAnimaisSemDg, gbPrenhas, gbVazias})
        linha->addWidget(g);
    return linha;
}

void TContadoresDg::EscreverContadoresDg(const SqlDataSet *resumo)
{
    // A summary not yet open, or open with no row, writes zeros instead of reading a field that is
    // not there.
    const bool aberto = resumo->Active() && !resumo->IsEmpty();
    auto escrever = [&](QLabel *label, const char *campo) {
        label->setText(TresDigitos(aberto ? resumo->FieldByName(QLatin1String(campo)).AsInteger() : 0));
    };
    escrever(lbQtdAnimais, "qtd_animais");
    escrever(lbQtdSemDg, "qtd_sem_dg");
    escrever(lbQtdPrenhas, "qtd_prenhas");
    escrever(lbQtdVazias, "qtd_vazias");
}

void TContadoresDg::AbrirListaDg(SqlDataSet *lista, SqlDataSet *resumo, qint32 idLote)
{
    // Both sets take the same lot parameter and are reopened, list first, before the counters are
    // read.
    for (SqlDataSet *q : {lista, resumo}) {
        q->Close();
        q->SetParam(QStringLiteral("ip_lote"), idLote);
        q->Open();
    }
    EscreverContadoresDg(resumo);
}

void TContadoresDg::AtualizarListaDg(SqlDataSet *lista, SqlDataSet *resumo)
{
    // A list never opened has nothing to refresh, and the summary and counters are left as they
    // are too.
    if (!lista->Active())
        return;
    // The row number is kept across the refresh, so the list returns to the same position rather
    // than to the same animal.
    const int recNo = lista->RecNo();
    lista->Refresh();
    lista->SetRecNo(recNo);
    resumo->Refresh();
    EscreverContadoresDg(resumo);
}

void AdicionarColunasDg(DbGrid *grade, bool comIdLote, bool comAnterior, const TipoLoteDg &tipo)
{
    const Qt::Alignment centro = Qt::AlignCenter;
    auto texto = [](const char *t) { return QString::fromUtf8(t); };
    if (comIdLote)
        grade->AddColumn(QStringLiteral("ID Lote"), QStringLiteral("id_lote"), 80, centro);
    // The number column's caption and field come from the kind, e.g. "Nº Animal" over
    // numero_animal.
    grade->AddColumn(texto(tipo.tituloNumero), texto(tipo.colunaNumero), 130, centro);
    if (comAnterior)
        grade->AddColumn(QStringLiteral("DG Ant"), QStringLiteral("dg_prenhez_anterior"), 65, centro);
    grade->AddColumn(QStringLiteral("Data DG"), QStringLiteral("data_dg"), 90, centro);
    grade->AddColumn(QStringLiteral("DG Prenhez"), QStringLiteral("nome_prenhez"), 150);
    grade->AddColumn(texto(tipo.tituloDias), texto(tipo.colunaDias), tipo.larguraDias, centro);
    grade->AddColumn(texto(tipo.tituloUltimo), texto(tipo.colunaUltimo), 90, centro);
    grade->AddColumn(QStringLiteral("Orig Prenhez"), QStringLiteral("origem_prenhez"), 90, centro);
    grade->AddColumn(QStringLiteral("Dias Gest"), QStringLiteral("dias_gestacao"), 85, centro);
    grade->AddColumn(comAnterior ? QStringLiteral("Prev. Parto") : QStringLiteral("Prev Parto"),
                     QStringLiteral("data_prev_parto"), 90, centro);
    grade->AddColumn(QStringLiteral("Observação"), QStringLiteral("obs"),
                     comAnterior ? tipo.larguraObs : tipo.larguraObs + 65);
}

QComboBox *CriarOrdemDg(QWidget *janela)
{
    auto *cb = CriarControle<QComboBox>(janela, "cbSequencia");
    cb->addItems({QStringLiteral("Nº Animal"), QStringLiteral("Diagnóstico")});
    cb->setCurrentIndex(0);
    cb->setFocusPolicy(Qt::ClickFocus);
    return cb;
}

QString OrdemListaDg(int item)
{
    // Item 1 sorts by diagnosis name; any other item, including -1 when nothing is chosen, sorts
    // by animal number; id_animal breaks ties.
    return item == 1 ? QStringLiteral("nome_prenhez, id_animal") : QStringLiteral("numero_animal, id_animal");
}

bool TeclaControleDg(const QKeyEvent *event, QPushButton *localizar, QPushButton *localizarFazenda,
                     QPushButton *semOrigem)
{
    // The keys are taken here: once a child window has closed, the focus may be
    // nowhere and the same key would reach the form a second time.
    switch (event->key()) {
    case Qt::Key_F5:
        localizar->click();
        return true;
    case Qt::Key_F7:
        localizarFazenda->click();
        return true;
    case Qt::Key_F9:
        // A kind without the button does not take F9, which then goes on to the form.
        if (semOrigem)
            semOrigem->click();
        return semOrigem != nullptr;
    case Qt::Key_Escape:
        // Esc is taken and dropped only when pressed alone; with Shift or Ctrl it passes on.
        return event->modifiers() == Qt::NoModifier;
    default:
        return false;
    }
}
