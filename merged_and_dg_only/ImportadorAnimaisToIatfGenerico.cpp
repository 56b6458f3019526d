#include "merged_and_dg_only/ImportadorAnimaisToIatfGenerico.h"

#include "core/DataModuleMain.h"
#include "core/Progress.h"
#include "core/SqlLiterals.h"

#include <QCoreApplication>

namespace {
// Source columns rendered as the literal helpers render a value read from them:
// an id 0 and an empty text become null, a score keeps 0.
QString id(const char *c) { return QStringLiteral("NULLIF(CAST(a.%1 AS INTEGER), 0)").arg(QLatin1String(c)); }
QString texto(const char *c) { return QStringLiteral("NULLIF(a.%1, '')").arg(QLatin1String(c)); }
QString escore(const char *c) { return QStringLiteral("ROUND(COALESCE(a.%1, 0), 2)").arg(QLatin1String(c)); }

// What every stage copies, then the round the animal is a candidate of.
QString identificacao(const QString &tipoIatf)
{
    return QStringLiteral("a.id_animal, a.id_lote, %1, %2, %3, %4, %5, %6")
        .arg(texto("numero_animal"), texto("numero_chip"), texto("numero_sisbov"), id("id_raca"),
             id("id_categoria_partos"), SqlQuotedText(tipoIatf));
}

QString deOrigem(const QString &origem, qint32 idLote)
{
    return QStringLiteral(" FROM %1 a WHERE a.id_lote = %2 AND NOT EXISTS (SELECT 1 FROM tb_animais_iatf_generico g "
                          "WHERE g.id_animal = a.id_animal) ORDER BY a.rowid;")
        .arg(origem)
        .arg(idLote);
}
} // namespace

TImportadorAnimaisToIatfGenerico::TImportadorAnimaisToIatfGenerico() { TfrmProgress::ShowShared(); }

TImportadorAnimaisToIatfGenerico::~TImportadorAnimaisToIatfGenerico() { TfrmProgress::FreeShared(); }

bool TImportadorAnimaisToIatfGenerico::ExisteAnimal(qint32 IdAnimal)
{
    QueryConsulta.SQL =
        QStringLiteral("SELECT id_animal FROM tb_animais_iatf_generico WHERE id_animal = %1 LIMIT 1;").arg(IdAnimal);
    return QueryConsulta.Count() > 0;
}

void TImportadorAnimaisToIatfGenerico::Executar()
{
    QueryConsulta.SQL = QStringLiteral("SELECT id FROM tb_lotes_iatf WHERE id_lote_mesclado = %1;").arg(IdLoteMesclado);
    const ArrIntegers lotes = QueryConsulta.GetArrIntegers(QStringLiteral("id"));
    if (frmProgress)
        frmProgress->SetOperationMax(int(lotes.size()));
    // The candidates of every member stand or fall together: a half import would
    // leave a member with only some of its animals to choose from.
    TTransaction unidade;
    for (qsizetype i = 0; i < lotes.size(); ++i) {
        const qint32 idLote = lotes.at(i);
        QueryConsulta.SQL =
            QStringLiteral("SELECT id ,nome_lote, origem_pre_lote FROM tb_lotes_iatf WHERE id = %1 LIMIT 1;").arg(idLote);
        QueryConsulta.Open();
        const bool dePreLote = QueryConsulta.FieldByName(QStringLiteral("origem_pre_lote")).AsInteger() == 1;
        if (frmProgress) {
            frmProgress->SetOperationCaption(QStringLiteral("[ %1 ] ").arg(idLote)
                                             + QueryConsulta.FieldByName(QStringLiteral("nome_lote")).AsString());
            frmProgress->SetOperationPosition(int(i + 1));
            frmProgress->ResetSubOperation();
            frmProgress->SetSubOperationMax(5);
        }
        QueryConsulta.Close();
        if (dePreLote)
            ImportarIatf1(idLote);
        ImportarDg4(idLote);
        ImportarDg3(idLote);
        ImportarDg2(idLote);
        ImportarDg1(idLote);
        QCoreApplication::processEvents();
    }
    unidade.Commit();
}

void TImportadorAnimaisToIatfGenerico::etapa(const QString &titulo, const QString &sql)
{
    if (frmProgress)
        frmProgress->SetSubOperationCaption(titulo);
    QueryExecucao.SQL = sql;
    QueryExecucao.ExecSQL();
    if (frmProgress)
        frmProgress->StepSubOperation();
    QCoreApplication::processEvents();
}

void TImportadorAnimaisToIatfGenerico::ImportarIatf1(qint32 IdLote)
{
    etapa(QStringLiteral("Importando dados do Pré-Lote"),
          QStringLiteral("INSERT INTO tb_animais_iatf_generico(id_animal, id_lote, numero_animal, numero_chip, "
                         "numero_sisbov, id_raca, id_categoria_partos, tipo_iatf, ecc, peso_animal_kg, obs) SELECT ")
              + identificacao(QStringLiteral("IATF1"))
              + QStringLiteral(", %1, %2, %3").arg(escore("ecc"), escore("peso_animal_kg"), texto("obs_iatf"))
              + deOrigem(QStringLiteral("tb_iatf1"), IdLote));
}

// The animals of diagnosis M are candidates of insemination M + 1.
void TImportadorAnimaisToIatfGenerico::importarDg(int m, qint32 IdLote)
{
    etapa(QStringLiteral("Importando dados do DG%1").arg(m),
          QStringLiteral("INSERT INTO tb_animais_iatf_generico(id_animal, id_lote, numero_animal, numero_chip, "
                         "numero_sisbov, id_raca, id_categoria_partos, tipo_iatf, dg_anterior, obs) SELECT ")
              + identificacao(QStringLiteral("IATF%1").arg(m + 1))
              + QStringLiteral(", %1, %2").arg(texto("dg_prenhez"), texto("obs"))
              + deOrigem(QStringLiteral("tb_dg%1").arg(m), IdLote));
}
