/*
 * Copies a merged lot's generic round rows into their member lots' round tables. ColunasEtapa
 * gives the column order, and valor renders each generic column by its EscritaEtapa. Executar
 * checks the round names first, and this check may raise before anything is written. It then runs
 * each round's UPDATE and INSERT and the queue insert in one transaction and commits. The
 * constructor and destructor show and free the shared simple progress form around one exporter.
 */
#include "merged/ExportadorGenerico.h"

#include "core/DataModuleMain.h"
#include "core/SimpleProgress.h"
#include "core/SqlLiterals.h"
#include "platform/Exceptions.h"

#include <iterator>

namespace {
// A generic column rendered as the literal helpers render a value read from it.
QString valor(const ColunaEtapa &c)
{
    // For example, Numero turns a null into 0, Id and DecimalN turn 0 into null, and Decimal0
    // rounds 1.236 to 1.24 and turns a null into 0.
    const QLatin1String n(c.nome);
    switch (c.escrita) {
    case EscritaEtapa::Numero:
        return QStringLiteral("COALESCE(CAST(g.%1 AS INTEGER), 0)").arg(n);
    case EscritaEtapa::Id:
        return QStringLiteral("NULLIF(CAST(g.%1 AS INTEGER), 0)").arg(n);
    case EscritaEtapa::Texto:
        return QStringLiteral("NULLIF(g.%1, '')").arg(n);
    case EscritaEtapa::Decimal0:
        return QStringLiteral("ROUND(COALESCE(g.%1, 0), 2)").arg(n);
    case EscritaEtapa::DecimalN:
        return QStringLiteral("NULLIF(ROUND(COALESCE(g.%1, 0), 2), 0)").arg(n);
    case EscritaEtapa::Dia:
        return QStringLiteral("date(g.%1)").arg(n);
    case EscritaEtapa::Hora:
        return QStringLiteral("time(g.%1)").arg(n);
    case EscritaEtapa::DiaHora:
        return QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', g.%1)").arg(n);
    // Nulo leaves the switch, so the column is written as a NULL literal.
    case EscritaEtapa::Nulo:
        break;
    }
    return QStringLiteral("NULL");
}

// Appends names and values in the same order, so the n-th value always fills the n-th name. With
// insercao false, soNaInsercao columns (id_animal and id_lote among the common ones) are skipped,
// so an UPDATE never rewrites a row's animal or lot.
void colunas(const TipoGenerico &t, bool insercao, QStringList &nomes, QStringList &valores)
{
    for (const ColunaEtapa &c : ColunasEtapa(t)) {
        if (c.soNaInsercao && !insercao)
            continue;
        nomes << QLatin1String(c.nome);
        valores << valor(c);
    }
}

using E = EscritaEtapa;
// What the round rows of every kind hold alike.
constexpr ColunaEtapa kColunasComuns[] = {
    {"id_animal", E::Numero, true},
    {"id_lote", E::Numero, true},
    {"numero_chip", E::Texto, false},
    {"numero_sisbov", E::Texto, false},
    {"id_tecnico", E::Id, false},
    {"id_categoria_partos", E::Id, false},
    {"id_raca", E::Id, false},
    {"id_touro", E::Id, false},
    {"ecc", E::Decimal0, false},
    {"status_implante", E::Numero, false},
    {"presenca_bezerro", E::Numero, false},
    {"suplemento_p4", E::Numero, false},
    {"vacina_reprodutiva", E::Numero, false},
    {"suplemento_gordura", E::Numero, false},
    {"suplemento_vitaminico", E::Numero, false},
    {"peso_animal_kg", E::Decimal0, false},
    {"temperatura_retal", E::Decimal0, false},
    {"id_experimento", E::Id, false},
    {"id_tratamento", E::Id, false},
    // 0, as the round records write it: the uploads send it as a number.
    {"es_descarte", E::Numero, false},
    {"tipo_descarte", E::Id, false},
    {"id_motivo_descarte", E::Id, false},
    {"obs_descarte", E::Texto, false},
    {"data_hora_op", E::DiaHora, false},
    {"alt_raca", E::Id, false},
    {"alt_categoria_partos", E::Id, false},
};
// The lot protocol every round row copies; doses as the round records write them
// (null when 0).
constexpr ColunaEtapa kColunasProtocolo[] = {
    {"data_inicio_protocolo", E::Dia, false},
    {"id_implante", E::Id, false},
    {"id_estrogeno", E::Id, false},
    {"dose_estrogeno", E::DecimalN, false},
    {"data_luteolise1", E::Dia, false},
    {"produto_luteolise1", E::Id, false},
    {"dose_luteolise1", E::DecimalN, false},
    {"data_luteolise2", E::Dia, false},
    {"produto_luteolise2", E::Id, false},
    {"dose_luteolise2", E::DecimalN, false},
    {"data_estimulo_folicular1", E::Dia, false},
    {"produto_estimulo_folicular1", E::Id, false},
    {"dose_estimulo_folicular1", E::DecimalN, false},
    {"data_estimulo_folicular2", E::Dia, false},
    {"produto_estimulo_folicular2", E::Id, false},
    {"dose_estimulo_folicular2", E::DecimalN, false},
    {"estimulo_folicular_final", E::Texto, false},
    {"data_estimulo_ovulatorio", E::Dia, false},
    {"produto_estimulo_ovulatorio", E::Id, false},
    {"dose_estimulo_ovulatorio", E::DecimalN, false},
    {"data_retirada_implante", E::Dia, false},
    {"uso_implante", E::Numero, false},
};
// Appended only for kinds whose gnrh flag is set.
constexpr ColunaEtapa kColunasGnrh[] = {
    {"data_gnrh", E::Dia, false},
    {"produto_gnrh", E::Id, false},
    {"dose_gnrh", E::DecimalN, false},
};
} // namespace

// The order is the common columns, then the kind's quantidadeColunas columns from t.colunas, then
// the protocol columns, then the GnRH columns.
QList<ColunaEtapa> ColunasEtapa(const TipoGenerico &t)
{
    QList<ColunaEtapa> c(std::begin(kColunasComuns), std::end(kColunasComuns));
    c.append(QList<ColunaEtapa>(t.colunas, t.colunas + t.quantidadeColunas));
    c.append(QList<ColunaEtapa>(std::begin(kColunasProtocolo), std::end(kColunasProtocolo)));
    if (t.gnrh)
        c.append(QList<ColunaEtapa>(std::begin(kColunasGnrh), std::end(kColunasGnrh)));
    return c;
}

TExportadorGenerico::TExportadorGenerico(const TipoGenerico &tipo) : m_tipo(tipo)
{
    // The title is set only when this exporter created the shared form.
    const bool criou = !frmSimpleProgress;
    TfrmSimpleProgress::ShowShared();
    if (criou && frmSimpleProgress)
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... Atualizando os dados."));
}

TExportadorGenerico::~TExportadorGenerico() { TfrmSimpleProgress::FreeShared(); }

int TExportadorGenerico::IndiceOperacao(const QString &nomeOperacao) const
{
    return NumeroOperacaoUpload(m_tipo.fila, nomeOperacao);
}

// NumeroRodada returns 0 for a name that is not a round of this kind, and that gives an empty
// table name. Otherwise the result is prefixoRodada followed by the round number.
QString TExportadorGenerico::TabelaEtapa(const QString &tipo) const
{
    const int n = m_tipo.NumeroRodada(tipo);
    return n == 0 ? QString() : QLatin1String(m_tipo.prefixoRodada) + QString::number(n);
}

void TExportadorGenerico::executar(const QString &sql)
{
    QueryExecucao.SQL = sql;
    QueryExecucao.ExecSQL();
}

QString TExportadorGenerico::dosMembros(const QString &tipo) const
{
    // The round name is quoted. The result is a subquery of animal ids for an IN (...) clause.
    return QStringLiteral("SELECT g.id_animal FROM %1 g JOIN %2 l ON l.id = g.id_lote "
                          "WHERE l.id_lote_mesclado = %3 AND g.%4 = %5")
        .arg(QLatin1String(m_tipo.tabelaGenerico), QLatin1String(m_tipo.tabelaLotes),
             QString::number(IdLoteMesclado),
             QLatin1String(m_tipo.colunaTipo), SqlQuotedText(tipo));
}

// A row whose round names no table would be copied nowhere and never sent: the kind
// either stops on it or leaves it out and says so.
void TExportadorGenerico::verificarRodadas()
{
    // Cleared first, so Ignorados is left empty when the check raises.
    Ignorados.clear();
    // A null or empty round column counts as unknown because of COALESCE. Rows are ordered by lot,
    // then animal, so the first line reported is the lowest lot's.
    QueryConsulta.SQL = QStringLiteral("SELECT g.id_animal, g.id_lote, g.%1 AS tipo FROM %2 g "
                                       "JOIN %3 l ON l.id = g.id_lote WHERE l.id_lote_mesclado = %4 "
                                       "AND COALESCE(g.%1, '') NOT IN (%5) ORDER BY g.id_lote, g.id_animal;")
                            .arg(QLatin1String(m_tipo.colunaTipo), QLatin1String(m_tipo.tabelaGenerico),
                                 QLatin1String(m_tipo.tabelaLotes),
                                 QString::number(IdLoteMesclado),
                                 m_tipo.ListaRodadas());
    QueryConsulta.Open();
    QStringList linhas;
    for (QueryConsulta.First(); !QueryConsulta.Eof(); QueryConsulta.Next())
        linhas << QStringLiteral("O animal %1 do lote %2 tem a rodada de %3 desconhecida: \"%4\".")
                      .arg(QueryConsulta.FieldByName(QStringLiteral("id_animal")).AsString(),
                           QueryConsulta.FieldByName(QStringLiteral("id_lote")).AsString(),
                           QLatin1String(m_tipo.sigla), QueryConsulta.FieldByName(QStringLiteral("tipo")).AsString());
    QueryConsulta.Close();
    if (linhas.isEmpty())
        return;
    // Only the first line is raised, and nothing has been written at this point.
    if (!m_tipo.ignoraRodadaDesconhecida)
        Raise(linhas.first());
    Ignorados = linhas;
}

void TExportadorGenerico::Executar()
{
    // The check runs before the transaction starts, so a raise leaves no unit open.
    verificarRodadas();
    // The round rows of every member and their queue rows stand or fall together:
    // a half export would send some lots' rounds and lose the others'.
    TTransaction unidade;
    PassosSimpleProgress(m_tipo.rodadas, [this](int n) { exportarRodada(n); }, [this] { registrarUploadPendente(); });
    unidade.Commit();
}

void TExportadorGenerico::exportarRodada(int n)
{
    // Rows whose round is unknown match no round n, so a kind that ignores them never copies them.
    const QString tabela = TabelaEtapa(m_tipo.Rodada(n));
    const QString membros = dosMembros(m_tipo.Rodada(n));
    const QString generico = QLatin1String(m_tipo.tabelaGenerico);
    QStringList nomes, valores;
    // The update column list leaves out soNaInsercao columns, so a round row found in another lot
    // stays in that lot.
    colunas(m_tipo, false, nomes, valores);
    // The round row is found by animal id alone, whatever its lot; its lot stays.
    executar(QStringLiteral("UPDATE %1 SET (%2) = (SELECT %3 FROM %4 g WHERE g.id_animal = %1.id_animal) "
                            "WHERE id_animal IN (%5);")
                 .arg(tabela, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), generico, membros));
    nomes.clear();
    valores.clear();
    colunas(m_tipo, true, nomes, valores);
    // Only animals with no row in this round table are inserted, with their generic lot. ORDER BY
    // rowid keeps the generic order.
    executar(QStringLiteral("INSERT INTO %1(%2) SELECT %3 FROM %4 g WHERE g.id_animal IN (%5) "
                            "AND NOT EXISTS (SELECT 1 FROM %1 d WHERE d.id_animal = g.id_animal) ORDER BY g.rowid;")
                 .arg(tabela, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), generico, membros));
}

// One queue row per member lot and round among its generic rows; a row already
// queued is left as it is.
void TExportadorGenerico::registrarUploadPendente()
{
    // Maps each round name to its upload operation number inside a CASE on the round column.
    QStringList casos;
    for (int n = 1; n <= m_tipo.rodadas; ++n)
        casos << QStringLiteral("WHEN '%1' THEN %2").arg(m_tipo.Rodada(n), QString::number(IndiceOperacao(m_tipo.Rodada(n))));
    const QString fila = TabelaFilaUpload(m_tipo.fila);
    const QLatin1String tipo(m_tipo.colunaTipo);
    // DISTINCT gives one row per lot and round, inserted with status 0. Rows outside ListaRodadas
    // are excluded, and a lot and round already queued are skipped.
    executar(QStringLiteral("INSERT INTO %1(id_lote, id_operacao, nome_operacao, status_upload) "
                            "SELECT DISTINCT g.id_lote, CASE g.%2 %3 END, g.%2, 0 "
                            "FROM %4 g JOIN %5 l ON l.id = g.id_lote "
                            "WHERE l.id_lote_mesclado = %6 AND g.%2 IN (%7) AND NOT EXISTS (SELECT 1 FROM %1 u "
                            "WHERE u.id_lote = g.id_lote AND u.nome_operacao = g.%2) ORDER BY g.id_lote, g.%2;")
                 .arg(fila, tipo, casos.join(QLatin1Char(' ')), QLatin1String(m_tipo.tabelaGenerico),
                      QLatin1String(m_tipo.tabelaLotes),
                      QString::number(IdLoteMesclado),
                      m_tipo.ListaRodadas()));
}
