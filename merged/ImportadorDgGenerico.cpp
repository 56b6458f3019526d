/*
 * Fills a merged lot's generic diagnosis table from its member lots' round and diagnosis tables.
 * Executar imports each member lot inside one transaction and moves the progress form forward.
 * importarLote walks the stages from newest to oldest through importar and then sets the DataDg
 * date on undiagnosed rows. An animal already in the generic table is never inserted again, so the
 * first stage that holds it wins. Each stage queues its round for upload only when it still has
 * animals to bring in.
 */
#include "merged/ImportadorDgGenerico.h"

#include "core/DataModuleMain.h"
#include "core/Progress.h"
#include "core/SqlLiterals.h"

#include <QCoreApplication>

// The shared progress form lives as long as the importer.
TImportadorDgGenerico::TImportadorDgGenerico(const TipoDgGenerico &tipo) : m_tipo(tipo) { TfrmProgress::ShowShared(); }

TImportadorDgGenerico::~TImportadorDgGenerico() { TfrmProgress::FreeShared(); }

void TImportadorDgGenerico::executar(const QString &sql)
{
    QueryExecucao.SQL = sql;
    QueryExecucao.ExecSQL();
}

void TImportadorDgGenerico::passo(const QString &titulo)
{
    // frmProgress may be null, so every use of it is guarded.
    if (frmProgress) {
        frmProgress->SetSubOperationCaption(titulo);
        frmProgress->StepSubOperation();
    }
    // Lets the event loop run between statements so the progress form repaints.
    QCoreApplication::processEvents();
}

QString TImportadorDgGenerico::naoImportado() const
{
    // a is the alias of the stage table, so this condition keeps only animals that are not yet in
    // the generic table.
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 g WHERE g.id_animal = a.id_animal)")
        .arg(QLatin1String(m_tipo.tabela));
}

void TImportadorDgGenerico::Executar()
{
    QueryConsulta.SQL = QStringLiteral("SELECT id FROM %1 WHERE id_lote_mesclado = %2;")
                            .arg(QLatin1String(m_tipo.tabelaLotes),
                                 QString::number(IdLoteMesclado));
    const ArrIntegers lotes = QueryConsulta.GetArrIntegers(QStringLiteral("id"));
    // The operation count is the number of member lots, and each lot moves the position forward by
    // one.
    if (frmProgress)
        frmProgress->SetOperationMax(int(lotes.size()));
    // The copied animals, the new date, the days and the queue rows of every member
    // stand or fall together: a half import would leave rows undated or never sent.
    TTransaction unidade;
    for (qsizetype i = 0; i < lotes.size(); ++i) {
        importarLote(lotes.at(i));
        if (frmProgress)
            frmProgress->SetOperationPosition(int(i + 1));
        QCoreApplication::processEvents();
    }
    unidade.Commit();
}

void TImportadorDgGenerico::importarLote(qint32 IdLote)
{
    // Read only for the caption. A lot id with no row leaves the previous caption in place.
    QueryConsulta.SQL = QStringLiteral("SELECT id ,nome_lote FROM %1 WHERE id = %2 LIMIT 1;")
                            .arg(QLatin1String(m_tipo.tabelaLotes),
                                 QString::number(IdLote));
    QueryConsulta.Open();
    if (frmProgress && !QueryConsulta.IsEmpty()) {
        frmProgress->SetOperationCaption(QStringLiteral("[ ") + QueryConsulta.FieldByName(QStringLiteral("id")).AsString()
                                         + QStringLiteral(" ] ")
                                         + QueryConsulta.FieldByName(QStringLiteral("nome_lote")).AsString());
    }
    QueryConsulta.Close();
    if (frmProgress) {
        frmProgress->ResetSubOperation();
        // Matches the passo calls. For example, rodadas 3 gives 3 round stages, 2 diagnosis stages
        // and 1 date step, which is 6.
        frmProgress->SetSubOperationMax(2 * m_tipo.rodadas);
    }
    // Newest stage first: an animal enters from the latest stage that holds it.
    for (int n = m_tipo.rodadas; n >= 1; --n) {
        importarRodada(n, IdLote);
        if (n > 1)
            importarDg(n - 1, IdLote);
    }
    // The member's generic rows not yet diagnosed ("SD" is none), those of earlier
    // imports too, take the new date, with whole days as a round's opening counts
    // them; a diagnosed row keeps the date its gestation days count from.
    executar(QStringLiteral("UPDATE %1 SET data_dg = %2, %3 = julianday(%2) - julianday(date(%4)) "
                            "WHERE id_lote = %5 AND COALESCE(dg_prenhez, '') IN ('', 'SD');")
                 .arg(QLatin1String(m_tipo.tabela), SqlDateLiteral(DataDg), QLatin1String(m_tipo.colunaDias),
                      QLatin1String(m_tipo.colunaUltima), QString::number(IdLote)));
    passo(QStringLiteral("Atualizando a data do DG"));
}

void TImportadorDgGenerico::registrarUploadPendente(const QString &origem, qint32 IdLote, const QString &tipoDg)
{
    const QString fila = TabelaFilaUpload(m_tipo.fila);
    // Runs before the stage's INSERT. Afterwards its animals would already be imported, and the
    // EXISTS would find none of them.
    executar(QStringLiteral("INSERT INTO %1(id_lote, id_operacao, nome_operacao, status_upload) "
                            "SELECT %2, %3, %4, 0 WHERE EXISTS (SELECT 1 FROM %5 a WHERE a.id_lote = %2 AND %6) "
                            "AND NOT EXISTS (SELECT 1 FROM %1 u WHERE u.id_lote = %2 AND u.nome_operacao = %4);")
                 .arg(fila, QString::number(IdLote), QString::number(NumeroOperacaoUpload(m_tipo.fila, tipoDg)),
                      SqlQuotedText(tipoDg), origem, naoImportado()));
}

void TImportadorDgGenerico::importarRodada(int n, qint32 IdLote) { importar(QString::fromLatin1(m_tipo.tabelaRodada).arg(n), n, false, IdLote); }

// Diagnosis table m counts as a stage of round m + 1, whose TipoDg it takes.
void TImportadorDgGenerico::importarDg(int m, qint32 IdLote) { importar(QString::fromLatin1(m_tipo.tabelaDg).arg(m), m + 1, true, IdLote); }

// One statement per stage: the stage's animals not yet in the generic table, with
// the previous diagnosis joined for a round stage (the round's own row is the
// previous one for a diagnosis stage).
void TImportadorDgGenerico::importar(const QString &origem, int rodada, bool etapaDg, qint32 IdLote)
{
    const QString tipoDg = m_tipo.TipoDg(rodada);
    // Only a round stage after the first has a previous diagnosis to join. The diagnosis stages
    // and round 1 have none.
    const bool anterior = !etapaDg && rodada > 1;
    const QString tabelaDgAnterior = QString::fromLatin1(m_tipo.tabelaDg).arg(rodada - 1);
    registrarUploadPendente(origem, IdLote, tipoDg);
    QStringList colunas{QStringLiteral("id_animal"), QStringLiteral("id_lote"), QStringLiteral("data_dg"),
                        QStringLiteral("tipo_dg"), QLatin1String(m_tipo.colunaDias)};
    QStringList valores{QStringLiteral("a.id_animal"), QStringLiteral("a.id_lote"), SqlDateLiteral(DataDg),
                        SqlQuotedText(tipoDg), QStringLiteral("0")};
    for (const ColunaAberturaDg &c : m_tipo.abertura) {
        // Each opening column takes its source from doDg for a diagnosis stage and from daRodada
        // for a round stage.
        const QString fonte = QLatin1String(etapaDg ? c.doDg : c.daRodada);
        colunas << QLatin1String(c.coluna);
        // An empty source, or a p. source with no join, writes NULL. "{origem}" writes the kind's
        // origin label with the round number.
        if (fonte.isEmpty() || (fonte.startsWith(QLatin1String("p.")) && !anterior))
            valores << QStringLiteral("NULL");
        else if (fonte == QLatin1String("{origem}"))
            valores << SqlQuotedText(QString::fromLatin1(m_tipo.origem).arg(rodada));
        else
            valores << RenderDg(c.render, fonte);
    }
    // The join text ends in a space, so it sits just before WHERE. ORDER BY rowid keeps the
    // stage's order.
    executar(QStringLiteral("INSERT INTO %1(%2) SELECT %3 FROM %4 a %5WHERE a.id_lote = %6 AND %7 ORDER BY a.rowid;")
                 .arg(QLatin1String(m_tipo.tabela), colunas.join(QStringLiteral(", ")),
                      valores.join(QStringLiteral(", ")), origem,
                      anterior ? QStringLiteral("LEFT JOIN %1 p ON p.id_animal = a.id_animal ").arg(tabelaDgAnterior)
                               : QString(),
                      QString::number(IdLote), naoImportado()));
    passo(etapaDg ? QStringLiteral("Importando dados do Dg%1").arg(rodada - 1)
                  : QString::fromLatin1(m_tipo.tituloRodada).arg(rodada));
}
