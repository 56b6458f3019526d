/*
 * Writes a merged lot's generic diagnosis rows back into each member lot's diagnosis tables and
 * queues the rounds for upload. The constructor shows the shared simple progress form and the
 * destructor frees it, so one exporter spans one progress display. Executar runs every round's
 * UPDATE and INSERT and then the queue insert inside one transaction. After the commit it fills
 * SemRodada with a read-only query.
 */
#include "merged/ExportadorDgGenerico.h"

#include "core/DataModuleMain.h"
#include "core/SimpleProgress.h"
#include "core/SqlLiterals.h"


TExportadorDgGenerico::TExportadorDgGenerico(const TipoDgGenerico &tipo) : m_tipo(tipo)
{
    // The title is set only when this exporter created the shared form, so a form that is already
    // showing keeps its own title.
    const bool criou = !frmSimpleProgress;
    TfrmSimpleProgress::ShowShared();
    if (criou && frmSimpleProgress)
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... Atualizando os dados."));
}

TExportadorDgGenerico::~TExportadorDgGenerico() { TfrmSimpleProgress::FreeShared(); }

void TExportadorDgGenerico::executar(const QString &sql)
{
    QueryExecucao.SQL = sql;
    QueryExecucao.ExecSQL();
}

QString TExportadorDgGenerico::dosMembros(const QString &condicao) const
{
    // The merged lot id is written as a number. The caller's condition is ANDed on, so it may name
    // only the g alias.
    return QStringLiteral("SELECT g.id_animal FROM %1 g JOIN %2 l ON l.id = g.id_lote "
                          "WHERE l.id_lote_mesclado = %3 AND %4")
        .arg(QLatin1String(m_tipo.tabela), QLatin1String(m_tipo.tabelaLotes), QString::number(IdLoteMesclado), condicao);
}

QString TExportadorDgGenerico::rodadasValidas() const
{
    QStringList tipos;
    // Each round's TipoDg is quoted. For example, rodadas 2 gives two quoted names joined by ", ",
    // for use inside IN (...).
    for (int n = 1; n <= m_tipo.rodadas; ++n)
        tipos << SqlQuotedText(m_tipo.TipoDg(n));
    return tipos.join(QStringLiteral(", "));
}

void TExportadorDgGenerico::Executar()
{
    // The round rows of every member and their queue rows stand or fall together:
    // a half export would send some lots' diagnoses and lose the others' queue rows.
    TTransaction unidade;
    // PassosSimpleProgress receives the round count, the per-round step and the queue step.
    PassosSimpleProgress(m_tipo.rodadas, [this](int n) { exportarDg(n); }, [this] { registrarUploadPendente(); });
    unidade.Commit();
    // Runs after the commit. It reads only the generic rows, which the export leaves in place.
    listarSemRodada();
}

void TExportadorDgGenerico::exportarDg(int n)
{
    // tabelaDg is a pattern whose %1 takes the round number.
    const QString tabela = QString::fromLatin1(m_tipo.tabelaDg).arg(n);
    const QString tabelaGenerica = QLatin1String(m_tipo.tabela);
    const QString membros = dosMembros(QStringLiteral("g.tipo_dg = %1").arg(SqlQuotedText(m_tipo.TipoDg(n))));
    QStringList alterados, valoresAlterados, nomes, valores;
    for (const ColunaExportacaoDg &c : m_tipo.exportacao) {
        // Columns marked desdeDg2 have no place in round 1's table, so they are left out of both
        // statements.
        if (c.desdeDg2 && n == 1)
            continue;
        const QString nome = QLatin1String(c.coluna);
        const QString valor = RenderDg(c.render, QStringLiteral("g.") + nome);
        nomes << nome;
        valores << valor;
        // soNaInclusao columns go into the INSERT only, so an existing round row keeps its values
        // for them.
        if (!c.soNaInclusao) {
            alterados << nome;
            valoresAlterados << valor;
        }
    }
    // A round row already there is found by animal id alone, whatever its lot; its
    // lot and the columns only its own round fills stay. A recorded diagnosis there
    // stays too while the generic row has none.
    executar(QStringLiteral("UPDATE %1 SET (%2) = (SELECT %3 FROM %4 g WHERE g.id_animal = %1.id_animal) "
                            "WHERE id_animal IN (%5) AND NOT (COALESCE(dg_prenhez, '') <> '' AND EXISTS "
                            "(SELECT 1 FROM %4 g WHERE g.id_animal = %1.id_animal AND COALESCE(g.dg_prenhez, '') = ''));")
                 .arg(tabela, alterados.join(QStringLiteral(", ")), valoresAlterados.join(QStringLiteral(", ")),
                      tabelaGenerica, membros));
    // id_lote comes from the generic row, and only animals with no row in this round table are
    // inserted. ORDER BY rowid keeps the generic order.
    executar(QStringLiteral("INSERT INTO %1(id_animal, id_lote, %2) SELECT g.id_animal, g.id_lote, %3 "
                            "FROM %4 g WHERE g.id_animal IN (%5) "
                            "AND NOT EXISTS (SELECT 1 FROM %1 d WHERE d.id_animal = g.id_animal) ORDER BY g.rowid;")
                 .arg(tabela, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), tabelaGenerica,
                      membros));
}

// One queue row per member lot and round that occurs among its generic rows; a
// row already queued is left as it is.
void TExportadorDgGenerico::registrarUploadPendente()
{
    // Each WHEN maps one round's quoted TipoDg to its upload operation number. Rows whose tipo_dg
    // names no round match nothing and are also excluded by the IN list.
    QStringList casos;
    for (int n = 1; n <= m_tipo.rodadas; ++n)
        casos << QStringLiteral("WHEN %1 THEN %2")
                     .arg(SqlQuotedText(m_tipo.TipoDg(n)),
                          QString::number(NumeroOperacaoUpload(m_tipo.fila, m_tipo.TipoDg(n))));
    executar(QStringLiteral("INSERT INTO %1(id_lote, id_operacao, nome_operacao, status_upload) "
                            "SELECT DISTINCT g.id_lote, CASE g.tipo_dg %2 END, g.tipo_dg, 0 "
                            "FROM %3 g JOIN %4 l ON l.id = g.id_lote "
                            "WHERE l.id_lote_mesclado = %5 AND g.tipo_dg IN (%6) "
                            "AND NOT EXISTS (SELECT 1 FROM %1 u WHERE u.id_lote = g.id_lote "
                            "AND u.nome_operacao = g.tipo_dg) ORDER BY g.id_lote, g.tipo_dg;")
                 .arg(TabelaFilaUpload(m_tipo.fila), casos.join(QLatin1Char(' ')), QLatin1String(m_tipo.tabela),
                      QLatin1String(m_tipo.tabelaLotes), QString::number(IdLoteMesclado), rodadasValidas()));
}

void TExportadorDgGenerico::listarSemRodada()
{
    // An empty or null number falls back to the animal id. COALESCE counts a null tipo_dg as an
    // empty name, so such a row is listed too.
    QueryConsulta.SQL = QStringLiteral("SELECT COALESCE(NULLIF(g.%1, ''), g.id_animal) AS numero FROM %2 g "
                                       "JOIN %3 l ON l.id = g.id_lote WHERE l.id_lote_mesclado = %4 "
                                       "AND COALESCE(g.tipo_dg, '') NOT IN (%5) ORDER BY g.%1, g.id_animal;")
                            .arg(QLatin1String(m_tipo.colunaNumero), QLatin1String(m_tipo.tabela),
                                 QLatin1String(m_tipo.tabelaLotes), QString::number(IdLoteMesclado), rodadasValidas());
    SemRodada.clear();
    QueryConsulta.Open();
    while (!QueryConsulta.Eof()) {
        SemRodada << QueryConsulta.FieldByName(QStringLiteral("numero")).AsString();
        QueryConsulta.Next();
    }
    QueryConsulta.Close();
}
