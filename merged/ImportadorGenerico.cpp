/*
 * Fills the candidates table of a generic round from the member lots of one merged lot. Executar
 * lists the members and opens one transaction. For each member it runs the pre-lot stage when the
 * lot came from one, then the diagnosis stages from the last down to DG1. Each stage is a single
 * INSERT ... SELECT built by the helpers below and run through etapa. Every statement skips
 * animals already present, so the order of the stages decides each animal's round.
 */
#include "merged/ImportadorGenerico.h"

#include "core/DataModuleMain.h"
#include "core/Progress.h"
#include "core/SqlLiterals.h"

#include <QCoreApplication>

namespace {
// Source columns rendered as the literal helpers render a value read from them:
// an id 0 and an empty text become null, a score keeps 0.
QString id(const char *c) { return QStringLiteral("NULLIF(CAST(a.%1 AS INTEGER), 0)").arg(QLatin1String(c)); }
QString texto(const QString &c) { return QStringLiteral("NULLIF(a.%1, '')").arg(c); }
QString escore(const char *c) { return QStringLiteral("ROUND(COALESCE(a.%1, 0), 2)").arg(QLatin1String(c)); }
} // namespace

TImportadorAnimaisGenerico::TImportadorAnimaisGenerico(const TipoGenerico &tipo) : m_tipo(tipo)
{
    TfrmProgress::ShowShared();
}

TImportadorAnimaisGenerico::~TImportadorAnimaisGenerico() { TfrmProgress::FreeShared(); }

// This looks in the candidates table under any lot, so true means the animal was already gathered
// for some member.
bool TImportadorAnimaisGenerico::ExisteAnimal(qint32 IdAnimal)
{
    QueryConsulta.SQL = QStringLiteral("SELECT id_animal FROM %1 WHERE id_animal = %2 LIMIT 1;")
                            .arg(QLatin1String(m_tipo.tabelaCandidatos),
                                 QString::number(IdAnimal));
    return QueryConsulta.Count() > 0;
}

void TImportadorAnimaisGenerico::Executar()
{
    QueryConsulta.SQL = QStringLiteral("SELECT id FROM %1 WHERE id_lote_mesclado = %2;")
                            .arg(QLatin1String(m_tipo.tabelaLotes),
                                 QString::number(IdLoteMesclado));
    const ArrIntegers lotes = QueryConsulta.GetArrIntegers(QStringLiteral("id"));
    // The outer bar counts member lots; the inner bar is reset for each lot below.
    if (frmProgress)
        frmProgress->SetOperationMax(int(lotes.size()));
    // The candidates of every member stand or fall together: a half import would
    // leave a member with only some of its animals to choose from.
    TTransaction unidade;
    for (qsizetype i = 0; i < lotes.size(); ++i) {
        const qint32 idLote = lotes.at(i);
        // Reads the lot's name for the caption and whether it came from a pre-lot; the query is
        // closed before the next lot reuses it.
        QueryConsulta.SQL = QStringLiteral("SELECT id ,nome_lote, origem_pre_lote FROM %1 WHERE id = %2 LIMIT 1;")
                                .arg(QLatin1String(m_tipo.tabelaLotes),
                                     QString::number(idLote));
        QueryConsulta.Open();
        const bool dePreLote = QueryConsulta.FieldByName(QStringLiteral("origem_pre_lote")).AsInteger() == 1;
        if (frmProgress) {
            frmProgress->SetOperationCaption(QStringLiteral("[ %1 ] ").arg(idLote)
                                             + QueryConsulta.FieldByName(QStringLiteral("nome_lote")).AsString());
            frmProgress->SetOperationPosition(int(i + 1));
            frmProgress->ResetSubOperation();
            // One step per stage: at most rodadas, the round-1 stage plus rodadas - 1 diagnoses.
            frmProgress->SetSubOperationMax(m_tipo.rodadas);
        }
        QueryConsulta.Close();
        if (dePreLote)
            ImportarRodada1(idLote);
        // Example with 5 rounds: DG4 gives IATF5 candidates first, then DG3, DG2 and DG1 follow;
        // an animal in both DG4 and DG2 stays an IATF5 candidate.
        for (int m = m_tipo.rodadas - 1; m >= 1; --m)
            ImportarDg(m, idLote);
        QCoreApplication::processEvents();
    }
    // Committed only after every member has run; an exception from any stage never reaches this
    // point.
    unidade.Commit();
}

// Runs one stage statement and advances the inner bar; processEvents keeps the window repainting
// between stages.
void TImportadorAnimaisGenerico::etapa(const QString &titulo, const QString &sql)
{
    if (frmProgress)
        frmProgress->SetSubOperationCaption(titulo);
    QueryExecucao.SQL = sql;
    QueryExecucao.ExecSQL();
    if (frmProgress)
        frmProgress->StepSubOperation();
    QCoreApplication::processEvents();
}

namespace {
// What every stage copies, then the round the animal is a candidate of.
QString identificacao(const TipoGenerico &t, int rodada)
{
    // The values must follow the column order colunas writes: animal, lot, each identification
    // number, breed, calving category, then the round literal.
    QStringList v{QStringLiteral("a.id_animal"), QStringLiteral("a.id_lote")};
    // Splits on the exact ", " separator, so numeros must keep that spacing; "numero_animal,
    // numero_chip" yields two NULLIF(a.x, '') values.
    for (const QString &c : QString::fromLatin1(t.numeros).split(QStringLiteral(", ")))
        v << texto(c);
    v << id("id_raca") << id("id_categoria_partos") << SqlQuotedText(t.Rodada(rodada));
    return v.join(QStringLiteral(", "));
}

QString colunas(const TipoGenerico &t, const char *extras)
{
    return QStringLiteral("INSERT INTO %1(id_animal, id_lote, %2, id_raca, id_categoria_partos, %3, %4) SELECT ")
        .arg(QLatin1String(t.tabelaCandidatos), QLatin1String(t.numeros), QLatin1String(t.colunaTipo),
             QLatin1String(extras));
}

QString deOrigem(const TipoGenerico &t, const QString &origem, qint32 idLote)
{
    // The NOT EXISTS searches the candidates table under every lot, and rows are inserted in the
    // source table's rowid order.
    return QStringLiteral(" FROM %1 a WHERE a.id_lote = %2 AND NOT EXISTS (SELECT 1 FROM %3 g "
                          "WHERE g.id_animal = a.id_animal) ORDER BY a.rowid;")
        .arg(origem,
             QString::number(idLote),
             QLatin1String(t.tabelaCandidatos));
}
} // namespace

void TImportadorAnimaisGenerico::ImportarRodada1(qint32 IdLote)
{
    // Reads the member's first round table, prefixoRodada + "1" (for example tb_iatf1), taking the
    // condition score, the weight and the kind's observation column.
    etapa(QStringLiteral("Importando dados do Pré-Lote"),
          colunas(m_tipo, "ecc, peso_animal_kg, obs") + identificacao(m_tipo, 1)
              + QStringLiteral(", %1, %2, %3")
                    .arg(escore("ecc"), escore("peso_animal_kg"), texto(QLatin1String(m_tipo.obsRodada1)))
              + deOrigem(m_tipo, QLatin1String(m_tipo.prefixoRodada) + QLatin1Char('1'), IdLote));
}

void TImportadorAnimaisGenerico::ImportarDg(int m, qint32 IdLote)
{
    // Diagnosis m's table (tb_dg3 for m = 3) gives candidates of round m + 1, and its pregnancy
    // result becomes dg_anterior.
    etapa(QStringLiteral("Importando dados do DG%1").arg(m),
          colunas(m_tipo, "dg_anterior, obs") + identificacao(m_tipo, m + 1)
              + QStringLiteral(", %1, %2").arg(texto(QStringLiteral("dg_prenhez")), texto(QStringLiteral("obs")))
              + deOrigem(m_tipo, QLatin1String(m_tipo.prefixoDg) + QString::number(m), IdLote));
}
