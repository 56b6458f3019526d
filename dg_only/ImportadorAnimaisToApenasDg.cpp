#include "dg_only/ImportadorAnimaisToApenasDg.h"

#include "core/DataModuleMain.h"
#include "core/SimpleProgress.h"
#include "core/SqlLiterals.h"
#include "dg_only/AnimalApenasDg.h"
#include "rounds/UploadsPendentes.h"
#include "platform/Exceptions.h"

namespace {
// Round tables by number; table names come only from here.
const char *const kTabelas[] = {nullptr, "tb_ap_dg1", "tb_ap_dg2", "tb_ap_dg3", "tb_ap_dg4"};

QString tabela(int rodada) { return QLatin1String(kTabelas[rodada]); }

// Source columns rendered as the literal helpers render a value read from them:
// an id or a count of 0 and an empty text become null, a date keeps its day only.
QString inteiro(const char *c) { return QStringLiteral("NULLIF(CAST(p.%1 AS INTEGER), 0)").arg(QLatin1String(c)); }
QString texto(const char *c) { return QStringLiteral("NULLIF(p.%1, '')").arg(QLatin1String(c)); }
QString dia(const char *c) { return QStringLiteral("date(p.%1)").arg(QLatin1String(c)); }
} // namespace

TImportadorAnimaisToApenasDg::TImportadorAnimaisToApenasDg(int rodada) : m_rodada(rodada)
{
    if (rodada < 2 || rodada > 4)
        Raise(QStringLiteral("Abertura de DG do lote apenas DG inválida: %1.").arg(rodada));
    TfrmSimpleProgress::ShowShared();
}

TImportadorAnimaisToApenasDg::~TImportadorAnimaisToApenasDg() { TfrmSimpleProgress::FreeShared(); }

void TImportadorAnimaisToApenasDg::executar(const QString &sql)
{
    QueryExecucao.SQL = sql;
    QueryExecucao.ExecSQL();
    if (frmSimpleProgress)
        frmSimpleProgress->StepIt();
}

QString TImportadorAnimaisToApenasDg::sqlCopia(const QString &condicao) const
{
    return QStringLiteral("INSERT INTO %1(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca, "
                          "id_categoria_partos, data_dg, data_dg_anterior, dg_prenhez_anterior, "
                          "dias_gestacao_anterior, data_prev_parto, id_experimento, id_tratamento) "
                          "SELECT p.id_animal, p.id_lote, ")
               .arg(tabela(m_rodada))
           + QStringList{texto("numero_animal"), texto("numero_chip"), texto("numero_sisbov"), inteiro("id_raca"),
                         inteiro("id_categoria_partos"), SqlDateLiteral(DataDg), dia("data_dg"),
                         texto("dg_prenhez"), inteiro("dias_gestacao"), dia("data_prev_parto"),
                         inteiro("id_experimento"), inteiro("id_tratamento")}
                 .join(QStringLiteral(", "))
           + QStringLiteral(" FROM %1 p WHERE %2 AND NOT EXISTS (SELECT 1 FROM %3 d WHERE d.id_animal = p.id_animal) "
                            "ORDER BY p.rowid;")
                 .arg(tabela(m_rodada - 1), condicao, tabela(m_rodada));
}

void TImportadorAnimaisToApenasDg::Executar()
{
    if (frmSimpleProgress) {
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... Importando os animais."));
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(3);
    }
    // The copies, the date, the days and the queue row stand or fall together:
    // a round left half-opened would show animals without date or days and never be sent.
    TTransaction unidade;
    executar(sqlCopia(QStringLiteral("p.id_lote = %1").arg(IdLote)));
    // Only rows still without a diagnosis move to the new date and get their days
    // counted again: a recorded diagnosis keeps the date and days it was made with,
    // or its calving date would disagree with them.
    const QString data = SqlDateLiteral(DataDg);
    executar(QStringLiteral("UPDATE %1 SET data_dg = %2, dias_gestacao = CASE WHEN dias_gestacao_anterior > 0 "
                            "THEN CAST(dias_gestacao_anterior + (julianday(%2) - julianday(data_dg_anterior)) "
                            "AS INTEGER) ELSE dias_gestacao END "
                            "WHERE id_lote = %3 AND COALESCE(dg_prenhez, '') = '';")
                 .arg(tabela(m_rodada), data, QString::number(IdLote)));
    RegistrarUploadPendente();
    unidade.Commit();
}

bool TImportadorAnimaisToApenasDg::ExisteAnimal(qint32 IdAnimal)
{
    QueryConsulta.SQL =
        QStringLiteral("SELECT id_animal FROM %1 WHERE id_animal = %2 LIMIT 1;").arg(tabela(m_rodada), QString::number(IdAnimal));
    return QueryConsulta.Count() > 0;
}

void TImportadorAnimaisToApenasDg::ImportarAnimal(qint32 IdAnimal)
{
    QueryExecucao.SQL = sqlCopia(QStringLiteral("p.id_animal = %1").arg(IdAnimal));
    QueryExecucao.ExecSQL();
}

void TImportadorAnimaisToApenasDg::RegistrarUploadPendente()
{
    ::RegistrarUploadPendente(kFilaApenasDg, IdLote, QStringLiteral("DG%1").arg(m_rodada));
    if (frmSimpleProgress)
        frmSimpleProgress->StepIt();
}
