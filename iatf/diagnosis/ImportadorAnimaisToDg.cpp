#include "iatf/diagnosis/ImportadorAnimaisToDg.h"

#include "core/DataModuleMain.h"
#include "core/SimpleProgress.h"
#include "core/SqlLiterals.h"
#include "iatf/rounds/UploadsPendentes.h"
#include "platform/Exceptions.h"

namespace {
// Source columns rendered as the literal helpers render a value read from them:
// an id 0 and an empty text become null, a score keeps 0, a date keeps its day only.
QString id(const QString &c) { return QStringLiteral("NULLIF(CAST(%1 AS INTEGER), 0)").arg(c); }
QString texto(const QString &c) { return QStringLiteral("NULLIF(%1, '')").arg(c); }
QString escore(const QString &c) { return QStringLiteral("ROUND(COALESCE(%1, 0), 2)").arg(c); }
QString dia(const QString &c) { return QStringLiteral("date(%1)").arg(c); }
} // namespace

TImportadorAnimaisToDg::TImportadorAnimaisToDg(int rodada) : m_rodada(rodada)
{
    if (rodada < 1 || rodada > 5)
        Raise(QStringLiteral("Rodada de DG inválida: %1.").arg(rodada));
    TfrmSimpleProgress::ShowShared();
}

TImportadorAnimaisToDg::~TImportadorAnimaisToDg() { TfrmSimpleProgress::FreeShared(); }

void TImportadorAnimaisToDg::executar(const QString &sql)
{
    QueryExecucao.SQL = sql;
    QueryExecucao.ExecSQL();
    if (frmSimpleProgress)
        frmSimpleProgress->StepIt();
}

void TImportadorAnimaisToDg::Executar()
{
    if (frmSimpleProgress) {
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... Importando os animais."));
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(m_rodada > 1 ? 4 : 3);
    }
    // The copies, the date, the days and the queue row stand or fall together:
    // a round left half-opened would show animals without date or days and never be sent.
    TTransaction unidade;
    ImportarIatf();
    if (m_rodada > 1)
        ImportarDgAnterior();
    AtualizarDataDg();
    RegistrarUploadPendente();
    unidade.Commit();
}

// An animal inseminated in this round's IATF comes from its insemination row, so
// it is copied before the previous diagnosis; the round's key is the animal id,
// and an animal already in the round (of any lot) is skipped.
void TImportadorAnimaisToDg::ImportarIatf()
{
    const int n = m_rodada;
    const QString anterior = n > 1 ? QStringLiteral(
                                         "(SELECT NULLIF(p.dg_prenhez, '') FROM tb_dg%1 p WHERE p.id_animal = a.id_animal), ")
                                         .arg(n - 1)
                                   : QString();
    executar(QStringLiteral("INSERT INTO tb_dg%1(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca, "
                            "id_categoria_partos, data_dg, %2dias_inseminacao, id_touro, partida_touro, ecc_iatf, "
                            "data_ultima_inseminacao, origem_animal, id_programa_fomento, obs) "
                            "SELECT a.id_animal, a.id_lote, %3, %4, %5, %6, %7, %8, %9")
                 .arg(n)
                 .arg(n > 1 ? QStringLiteral("dg_prenhez_anterior, ") : QString())
                 .arg(texto(QStringLiteral("a.numero_animal")), texto(QStringLiteral("a.numero_chip")),
                      texto(QStringLiteral("a.numero_sisbov")), id(QStringLiteral("a.id_raca")),
                      id(QStringLiteral("a.id_categoria_partos")), SqlDateLiteral(DataDg))
                 .arg(anterior)
             + QStringLiteral("0, %1, %2, %3, %4, %5, %6, %7 FROM tb_iatf%8 a WHERE a.id_lote = %9 ")
                   .arg(id(QStringLiteral("a.id_touro")), texto(QStringLiteral("a.partida_touro")),
                        escore(QStringLiteral("a.ecc")), dia(QStringLiteral("a.data_inseminacao")),
                        SqlQuotedText(QStringLiteral("IATF%1").arg(n)), id(QStringLiteral("a.id_programa_fomento")),
                        texto(QStringLiteral("a.obs_iatf")))
                   .arg(n)
                   .arg(IdLote)
             + QStringLiteral("AND NOT EXISTS (SELECT 1 FROM tb_dg%1 d WHERE d.id_animal = a.id_animal) "
                              "ORDER BY a.rowid;")
                   .arg(n));
}

// Carries over the animals of the previous diagnosis that the round still lacks,
// with their own origin and last insemination.
void TImportadorAnimaisToDg::ImportarDgAnterior()
{
    const int n = m_rodada;
    executar(QStringLiteral("INSERT INTO tb_dg%1(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca, "
                            "id_categoria_partos, data_dg, dg_prenhez_anterior, dias_inseminacao, id_touro, "
                            "partida_touro, ecc_iatf, data_ultima_inseminacao, origem_animal, id_programa_fomento, obs) "
                            "SELECT p.id_animal, p.id_lote, %2, %3, %4, %5, %6, %7, %8, 0, ")
                 .arg(n)
                 .arg(texto(QStringLiteral("p.numero_animal")), texto(QStringLiteral("p.numero_chip")),
                      texto(QStringLiteral("p.numero_sisbov")), id(QStringLiteral("p.id_raca")),
                      id(QStringLiteral("p.id_categoria_partos")), SqlDateLiteral(DataDg),
                      texto(QStringLiteral("p.dg_prenhez")))
             + QStringLiteral("%1, %2, %3, %4, %5, %6, %7 FROM tb_dg%8 p WHERE p.id_lote = %9 ")
                   .arg(id(QStringLiteral("p.id_touro")), texto(QStringLiteral("p.partida_touro")),
                        escore(QStringLiteral("p.ecc_iatf")), dia(QStringLiteral("p.data_ultima_inseminacao")),
                        texto(QStringLiteral("p.origem_animal")), id(QStringLiteral("p.id_programa_fomento")),
                        texto(QStringLiteral("p.obs")))
                   .arg(n - 1)
                   .arg(IdLote)
             + QStringLiteral("AND NOT EXISTS (SELECT 1 FROM tb_dg%1 d WHERE d.id_animal = p.id_animal) "
                              "ORDER BY p.rowid;")
                   .arg(n));
}

// Moves the rows of the lot's round still without a diagnosis, those of earlier
// openings too, to the new date. A diagnosed row keeps the date and days its
// gestation days were counted from, or the upload finds them divergent.
void TImportadorAnimaisToDg::AtualizarDataDg()
{
    const QString data = SqlDateLiteral(DataDg);
    executar(QStringLiteral("UPDATE tb_dg%1 SET data_dg = %2, "
                            "dias_inseminacao = julianday(%2) - julianday(data_ultima_inseminacao) "
                            "WHERE id_lote = %3 AND COALESCE(dg_prenhez, '') = '';")
                 .arg(m_rodada)
                 .arg(data)
                 .arg(IdLote));
}

void TImportadorAnimaisToDg::RegistrarUploadPendente()
{
    ::RegistrarUploadPendente(TFilaUpload::Iatf, IdLote, QStringLiteral("DG%1").arg(m_rodada));
    if (frmSimpleProgress)
        frmSimpleProgress->StepIt();
}
