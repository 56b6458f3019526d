#include "diagnosis/ImportadorDg.h"

#include "core/DataModuleMain.h"
#include "core/SimpleProgress.h"
#include "core/SqlLiterals.h"
#include "platform/Exceptions.h"

#include <QProgressBar>
#include <QStringList>

TImportadorDg::TImportadorDg(const TipoAberturaDg &tipo, int rodada) : m_tipo(tipo), m_rodada(rodada)
{
    if (rodada < 1 || rodada > tipo.rodadas)
        Raise(QStringLiteral("Rodada de DG inválida: %1.").arg(rodada));
    TfrmSimpleProgress::ShowShared();
}

TImportadorDg::~TImportadorDg() { TfrmSimpleProgress::FreeShared(); }

QString TImportadorDg::tabelaDg(int n) const { return QString::fromLatin1(m_tipo.tabelaDg).arg(n); }

void TImportadorDg::executar(const QString &sql)
{
    QueryExecucao.SQL = sql;
    QueryExecucao.ExecSQL();
    passo();
}

// The animals are copied by one statement per source, not one by one: the bar and
// its "%d/%d" count the opening's statements.
void TImportadorDg::passo()
{
    if (!frmSimpleProgress)
        return;
    const int feito = frmSimpleProgress->pbOperation->value() + 1;
    frmSimpleProgress->SetSubTitle(QStringLiteral("%1/%2").arg(QString::number(feito), QString::number(frmSimpleProgress->pbOperation->maximum())));
    frmSimpleProgress->StepIt();
}

void TImportadorDg::Executar()
{
    if (frmSimpleProgress) {
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... Importando os animais."));
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(m_rodada > 1 ? 4 : 3);
    }
    // The copies, the date, the days and the queue row stand or fall together:
    // a round left half-opened would show animals without date or days and never be sent.
    TTransaction unidade;
    ImportarRodada();
    if (m_rodada > 1)
        ImportarDgAnterior();
    AtualizarDataDg();
    RegistrarUploadPendente();
    unidade.Commit();
}

// The statement that copies the rows the round lacks from the round's table (a)
// or the previous diagnosis (p). Source columns are rendered as the literal
// helpers render a value read from them: an id 0 and an empty text become null,
// a score keeps 0, a date keeps its day only.
QString TImportadorDg::copiar(bool daRodada) const
{
    const int n = m_rodada;
    const QString alias = daRodada ? QStringLiteral("a") : QStringLiteral("p");
    QStringList colunas, valores;
    for (const TColunaAberturaDg &c : m_tipo.colunas) {
        const char *nome = daRodada ? c.daRodada : c.doAnterior;
        if (!nome)
            continue;
        const QString fonte = alias + QLatin1Char('.') + QString::fromLatin1(nome);
        const QString texto = QStringLiteral("NULLIF(%1, '')").arg(fonte);
        QString valor;
        switch (c.forma) {
        case TFormaColunaDg::Igual:
            valor = fonte;
            break;
        case TFormaColunaDg::Id:
            valor = QStringLiteral("NULLIF(CAST(%1 AS INTEGER), 0)").arg(fonte);
            break;
        case TFormaColunaDg::Texto:
            valor = texto;
            break;
        case TFormaColunaDg::Escore:
            valor = QStringLiteral("ROUND(COALESCE(%1, 0), 2)").arg(fonte);
            break;
        case TFormaColunaDg::Dia:
            valor = QStringLiteral("date(%1)").arg(fonte);
            break;
        case TFormaColunaDg::DataDg:
            valor = SqlDateLiteral(DataDg);
            break;
        case TFormaColunaDg::Zero:
            valor = QStringLiteral("0");
            break;
        case TFormaColunaDg::Origem:
            valor = daRodada ? SqlQuotedText(QString::fromLatin1(m_tipo.rodada) + QString::number(n)) : texto;
            break;
        case TFormaColunaDg::Anterior:
            if (!daRodada)
                valor = texto;
            else if (n > 1)
                valor = QStringLiteral("(SELECT NULLIF(x.%1, '') FROM %2 x WHERE x.id_animal = a.id_animal)")
                            .arg(QString::fromLatin1(nome), tabelaDg(n - 1));
            break;
        }
        if (valor.isEmpty())
            continue;
        colunas << QString::fromLatin1(c.coluna);
        valores << valor;
    }
    const QString origem = daRodada ? QString::fromLatin1(m_tipo.tabelaRodada).arg(n) : tabelaDg(n - 1);
    return QStringLiteral("INSERT INTO %1(%2) SELECT %3 FROM %4 %5 WHERE %5.id_lote = %6 "
                          "AND NOT EXISTS (SELECT 1 FROM %1 d WHERE d.id_animal = %5.id_animal) ORDER BY %5.rowid;")
        .arg(tabelaDg(n), colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), origem, alias,
             QString::number(IdLote));
}

// An animal that went through this round comes from the round's row, so it is
// copied before the previous diagnosis.
void TImportadorDg::ImportarRodada() { executar(copiar(true)); }

// Carries over the animals of the previous diagnosis that the round still lacks,
// with their own origin and last round date.
void TImportadorDg::ImportarDgAnterior() { executar(copiar(false)); }

// Moves the rows of the lot's round still without a diagnosis ("SD" is none), those
// of earlier openings too, to the new date. A diagnosed row keeps the date and days
// its gestation days were counted from, or the upload finds them divergent.
void TImportadorDg::AtualizarDataDg()
{
    const QString data = SqlDateLiteral(DataDg);
    executar(QStringLiteral("UPDATE %1 SET data_dg = %2, %3 = julianday(%2) - julianday(date(%4)) "
                            "WHERE id_lote = %5 AND COALESCE(dg_prenhez, '') IN ('', 'SD');")
                 .arg(tabelaDg(m_rodada), data, QString::fromLatin1(m_tipo.colunaDias),
                      QString::fromLatin1(m_tipo.colunaUltimaData), QString::number(IdLote)));
}

void TImportadorDg::RegistrarUploadPendente()
{
    ::RegistrarUploadPendente(m_tipo.fila, IdLote, QStringLiteral("DG%1").arg(m_rodada));
    passo();
}
