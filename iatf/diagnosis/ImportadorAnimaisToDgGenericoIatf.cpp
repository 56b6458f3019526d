#include "iatf/diagnosis/ImportadorAnimaisToDgGenericoIatf.h"

#include "core/DataModuleMain.h"
#include "core/Progress.h"
#include "core/SqlLiterals.h"
#include "iatf/rounds/UploadsPendentes.h"

#include <QCoreApplication>

namespace {
// Source columns rendered as the literal helpers render a value read from them:
// an id 0 and an empty text become null, a score keeps 0, a date keeps its day only.
QString id(const QString &c) { return QStringLiteral("NULLIF(CAST(%1 AS INTEGER), 0)").arg(c); }
QString texto(const QString &c) { return QStringLiteral("NULLIF(%1, '')").arg(c); }
QString escore(const QString &c) { return QStringLiteral("ROUND(COALESCE(%1, 0), 2)").arg(c); }
QString dia(const QString &c) { return QStringLiteral("date(%1)").arg(c); }


QString naoImportado(const QString &alias)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM tb_animais_dg_generico_iatf g WHERE g.id_animal = %1.id_animal)")
        .arg(alias);
}
} // namespace

TImportadorAnimaisToDgGenericoIatf::TImportadorAnimaisToDgGenericoIatf() { TfrmProgress::ShowShared(); }

TImportadorAnimaisToDgGenericoIatf::~TImportadorAnimaisToDgGenericoIatf() { TfrmProgress::FreeShared(); }

int TImportadorAnimaisToDgGenericoIatf::IndiceOperacao(const QString &nomeOperacao)
{
    return NumeroOperacaoUpload(TFilaUpload::Iatf, nomeOperacao);
}

void TImportadorAnimaisToDgGenericoIatf::executar(const QString &sql)
{
    QueryExecucao.SQL = sql;
    QueryExecucao.ExecSQL();
}

void TImportadorAnimaisToDgGenericoIatf::passo(const QString &titulo)
{
    if (frmProgress) {
        frmProgress->SetSubOperationCaption(titulo);
        frmProgress->StepSubOperation();
    }
    QCoreApplication::processEvents();
}

void TImportadorAnimaisToDgGenericoIatf::Executar()
{
    QueryConsulta.SQL = QStringLiteral("SELECT id FROM tb_lotes_iatf WHERE id_lote_mesclado = %1;").arg(IdLoteMesclado);
    const ArrIntegers lotes = QueryConsulta.GetArrIntegers(QStringLiteral("id"));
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

void TImportadorAnimaisToDgGenericoIatf::importarLote(qint32 IdLote)
{
    QueryConsulta.SQL = QStringLiteral("SELECT id ,nome_lote FROM tb_lotes_iatf WHERE id = %1 LIMIT 1;").arg(IdLote);
    QueryConsulta.Open();
    if (frmProgress && !QueryConsulta.IsEmpty()) {
        frmProgress->SetOperationCaption(QStringLiteral("[ ") + QueryConsulta.FieldByName(QStringLiteral("id")).AsString()
                                         + QStringLiteral(" ] ")
                                         + QueryConsulta.FieldByName(QStringLiteral("nome_lote")).AsString());
    }
    QueryConsulta.Close();
    if (frmProgress) {
        frmProgress->ResetSubOperation();
        frmProgress->SetSubOperationMax(10);
    }
    // Newest round first: an animal enters from the latest stage that holds it.
    ImportarIatf5(IdLote);
    ImportarDg4(IdLote);
    ImportarIatf4(IdLote);
    ImportarDg3(IdLote);
    ImportarIatf3(IdLote);
    ImportarDg2(IdLote);
    ImportarIatf2(IdLote);
    ImportarDg1(IdLote);
    ImportarIatf1(IdLote);
    // The member's generic rows not yet diagnosed, those of earlier imports too,
    // take the new date; a diagnosed row keeps the date its gestation days count from.
    executar(QStringLiteral("UPDATE tb_animais_dg_generico_iatf SET data_dg = %1, dias_inseminacao = julianday(%1) - "
                            "julianday(data_ultima_inseminacao) WHERE id_lote = %2 AND COALESCE(dg_prenhez, '') = '';")
                 .arg(SqlDateLiteral(DataDg), QString::number(IdLote)));
    passo(QStringLiteral("Atualizando a data do DG"));
}

void TImportadorAnimaisToDgGenericoIatf::registrarUploadPendente(const QString &origem, qint32 IdLote,
                                                                 const QString &tipoDg)
{
    executar(QStringLiteral("INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) "
                            "SELECT %1, %2, %3, 0 WHERE EXISTS (SELECT 1 FROM %4 a WHERE a.id_lote = %1 AND %5) "
                            "AND NOT EXISTS (SELECT 1 FROM tb_uploads_iatf u WHERE u.id_lote = %1 AND u.nome_operacao = %3);")
                 .arg(IdLote)
                 .arg(IndiceOperacao(tipoDg))
                 .arg(SqlQuotedText(tipoDg), origem, naoImportado(QStringLiteral("a"))));
}

// An animal inseminated in round N is diagnosed in round N; its previous diagnosis
// is its row of DG(N-1), if any.
void TImportadorAnimaisToDgGenericoIatf::importarIatf(int n, qint32 IdLote)
{
    const QString origem = QStringLiteral("tb_iatf%1").arg(n);
    const QString tipoDg = QStringLiteral("DG%1").arg(n);
    registrarUploadPendente(origem, IdLote, tipoDg);
    const bool anterior = n > 1;
    executar(QStringLiteral("INSERT INTO tb_animais_dg_generico_iatf(id_animal, id_lote, numero_animal, numero_chip, "
                            "numero_sisbov, id_raca, id_categoria_partos, data_dg, data_dg_anterior, tipo_dg, "
                            "dg_prenhez_anterior, dias_inseminacao, id_touro, partida_touro, data_ultima_inseminacao, "
                            "origem_animal, origem_prenhez_anterior, dias_gestacao_anterior, ecc_iatf, obs) "
                            "SELECT a.id_animal, a.id_lote, %1, %2, %3, %4, %5, %6, ")
                 .arg(texto(QStringLiteral("a.numero_animal")), texto(QStringLiteral("a.numero_chip")),
                      texto(QStringLiteral("a.numero_sisbov")), id(QStringLiteral("a.id_raca")),
                      id(QStringLiteral("a.id_categoria_partos")), SqlDateLiteral(DataDg))
             + QStringLiteral("%1, %2, %3, 0, %4, %5, %6, %7, %8, %9, ")
                   .arg(anterior ? dia(QStringLiteral("p.data_dg")) : QStringLiteral("NULL"), SqlQuotedText(tipoDg),
                        anterior ? texto(QStringLiteral("p.dg_prenhez")) : QStringLiteral("NULL"),
                        id(QStringLiteral("a.id_touro")), texto(QStringLiteral("a.partida_touro")),
                        dia(QStringLiteral("a.data_inseminacao")), SqlQuotedText(QStringLiteral("IATF%1").arg(n)),
                        anterior ? texto(QStringLiteral("p.origem_prenhez")) : QStringLiteral("NULL"),
                        anterior ? id(QStringLiteral("p.dias_gestacao")) : QStringLiteral("NULL"))
             + QStringLiteral("%1, %2 FROM %3 a ").arg(escore(QStringLiteral("a.ecc")), texto(QStringLiteral("a.obs_iatf")), origem)
             + (anterior ? QStringLiteral("LEFT JOIN tb_dg%1 p ON p.id_animal = a.id_animal ").arg(n - 1) : QString())
             + QStringLiteral("WHERE a.id_lote = %1 AND %2 ORDER BY a.rowid;").arg(IdLote).arg(naoImportado(QStringLiteral("a"))));
    passo(QStringLiteral("Importando dados da Iatf%1").arg(n));
}

// An animal whose last step was diagnosis M, without a later insemination, is
// diagnosed again in round M + 1, with that diagnosis as its previous one.
void TImportadorAnimaisToDgGenericoIatf::importarDg(int m, qint32 IdLote)
{
    const QString origem = QStringLiteral("tb_dg%1").arg(m);
    const QString tipoDg = QStringLiteral("DG%1").arg(m + 1);
    registrarUploadPendente(origem, IdLote, tipoDg);
    executar(QStringLiteral("INSERT INTO tb_animais_dg_generico_iatf(id_animal, id_lote, numero_animal, numero_chip, "
                            "numero_sisbov, id_raca, id_categoria_partos, data_dg, data_dg_anterior, tipo_dg, "
                            "dg_prenhez_anterior, dias_inseminacao, id_touro, partida_touro, data_ultima_inseminacao, "
                            "origem_animal, origem_prenhez_anterior, dias_gestacao_anterior, ecc_iatf, obs) "
                            "SELECT a.id_animal, a.id_lote, %1, %2, %3, %4, %5, %6, ")
                 .arg(texto(QStringLiteral("a.numero_animal")), texto(QStringLiteral("a.numero_chip")),
                      texto(QStringLiteral("a.numero_sisbov")), id(QStringLiteral("a.id_raca")),
                      id(QStringLiteral("a.id_categoria_partos")), SqlDateLiteral(DataDg))
             + QStringLiteral("%1, %2, %3, 0, %4, %5, %6, %7, %8, %9, ")
                   .arg(dia(QStringLiteral("a.data_dg")), SqlQuotedText(tipoDg), texto(QStringLiteral("a.dg_prenhez")),
                        id(QStringLiteral("a.id_touro")), texto(QStringLiteral("a.partida_touro")),
                        dia(QStringLiteral("a.data_ultima_inseminacao")), texto(QStringLiteral("a.origem_animal")),
                        texto(QStringLiteral("a.origem_prenhez")), id(QStringLiteral("a.dias_gestacao")))
             + QStringLiteral("%1, %2 FROM %3 a WHERE a.id_lote = %4 AND %5 ORDER BY a.rowid;")
                   .arg(escore(QStringLiteral("a.ecc_iatf")), texto(QStringLiteral("a.obs")), origem)
                   .arg(IdLote)
                   .arg(naoImportado(QStringLiteral("a"))));
    passo(QStringLiteral("Importando dados do Dg%1").arg(m));
}
