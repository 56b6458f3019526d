#include "merged_and_dg_only/ExportadorIatfGenerico.h"

#include "core/DataModuleMain.h"
#include "core/SimpleProgress.h"
#include "core/SqlLiterals.h"
#include "iatf/rounds/UploadsPendentes.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>

namespace {
// Generic columns rendered as the literal helpers render a value read from them.
QString numero(const char *c) { return QStringLiteral("COALESCE(CAST(g.%1 AS INTEGER), 0)").arg(QLatin1String(c)); }
QString id(const char *c) { return QStringLiteral("NULLIF(CAST(g.%1 AS INTEGER), 0)").arg(QLatin1String(c)); }
QString texto(const char *c) { return QStringLiteral("NULLIF(g.%1, '')").arg(QLatin1String(c)); }
QString decimal0(const char *c) { return QStringLiteral("ROUND(COALESCE(g.%1, 0), 2)").arg(QLatin1String(c)); }
QString decimalN(const char *c) { return QStringLiteral("NULLIF(ROUND(COALESCE(g.%1, 0), 2), 0)").arg(QLatin1String(c)); }
QString dia(const char *c) { return QStringLiteral("date(g.%1)").arg(QLatin1String(c)); }
QString hora(const char *c) { return QStringLiteral("time(g.%1)").arg(QLatin1String(c)); }
QString diaHora(const char *c) { return QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', g.%1)").arg(QLatin1String(c)); }
QString nulo(const char *) { return QStringLiteral("NULL"); }

struct Coluna
{
    const char *nome;
    QString (*valor)(const char *);
    bool soNaInsercao; // an update keeps the round row's lot and what the generic row has not
};

// The columns of a round row, in statement order.
const Coluna kColunas[] = {
    {"id_animal", numero, true},
    {"id_lote", numero, true},
    {"numero_animal", texto, false},
    {"numero_chip", texto, false},
    {"numero_sisbov", texto, false},
    {"id_tecnico", id, false},
    {"id_inseminador", id, false},
    {"id_categoria_partos", id, false},
    {"id_raca", id, false},
    {"data_inseminacao", dia, false},
    {"hora_inseminacao", hora, false},
    {"manejo", nulo, true},
    {"id_touro", id, false},
    {"partida_touro", texto, false},
    {"ecc", decimal0, false},
    {"escore_cio", id, false},
    {"status_implante", numero, false},
    {"descongelador_semen", numero, false},
    {"presenca_bezerro", numero, false},
    {"suplemento_p4", numero, false},
    {"vacina_reprodutiva", numero, false},
    {"suplemento_gordura", numero, false},
    {"suplemento_vitaminico", numero, false},
    {"ciclicidade", numero, false},
    {"data_inicio_protocolo", dia, false},
    {"id_implante", id, false},
    {"id_estrogeno", id, false},
    {"dose_estrogeno", decimalN, false},
    {"data_luteolise1", dia, false},
    {"produto_luteolise1", id, false},
    {"dose_luteolise1", decimalN, false},
    {"data_luteolise2", dia, false},
    {"produto_luteolise2", id, false},
    {"dose_luteolise2", decimalN, false},
    {"data_estimulo_folicular1", dia, false},
    {"produto_estimulo_folicular1", id, false},
    {"dose_estimulo_folicular1", decimalN, false},
    {"data_estimulo_folicular2", dia, false},
    {"produto_estimulo_folicular2", id, false},
    {"dose_estimulo_folicular2", decimalN, false},
    {"estimulo_folicular_final", texto, false},
    {"data_estimulo_ovulatorio", dia, false},
    {"produto_estimulo_ovulatorio", id, false},
    {"dose_estimulo_ovulatorio", decimalN, false},
    {"data_retirada_implante", dia, false},
    {"uso_implante", numero, false},
    {"tipo_saida_brete", numero, false},
    {"peso_animal_kg", decimal0, false},
    {"temperatura_retal", decimal0, false},
    {"id_programa_fomento", nulo, true},
    {"id_experimento", id, false},
    {"id_tratamento", id, false},
    // 0, as the round records write it: the uploads send it as a number.
    {"es_descarte", numero, false},
    {"tipo_descarte", id, false},
    {"id_motivo_descarte", id, false},
    {"obs_descarte", texto, false},
    {"obs_iatf", texto, false},
    {"data_hora_op", diaHora, false},
    {"alt_raca", id, false},
    {"alt_categoria_partos", id, false},
    {"alt_dados", id, false},
};

void colunas(bool insercao, QStringList &nomes, QStringList &valores)
{
    for (const Coluna &c : kColunas) {
        if (c.soNaInsercao && !insercao)
            continue;
        nomes << QLatin1String(c.nome);
        valores << c.valor(c.nome);
    }
}

const QStringList &rodadas()
{
    static const QStringList r{"IATF1", "IATF2", "IATF3", "IATF4", "IATF5"};
    return r;
}
} // namespace

TExportadorIatfGenerico::TExportadorIatfGenerico()
{
    const bool criou = !frmSimpleProgress;
    TfrmSimpleProgress::ShowShared();
    if (criou && frmSimpleProgress)
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... Atualizando os dados."));
}

TExportadorIatfGenerico::~TExportadorIatfGenerico() { TfrmSimpleProgress::FreeShared(); }

int TExportadorIatfGenerico::IndiceOperacao(const QString &nomeOperacao)
{
    return NumeroOperacaoUpload(TFilaUpload::Iatf, nomeOperacao);
}

QString TExportadorIatfGenerico::TabelaEtapa(const QString &tipoIatf)
{
    const qsizetype i = rodadas().indexOf(tipoIatf);
    return i < 0 ? QString() : QStringLiteral("tb_iatf%1").arg(i + 1);
}

void TExportadorIatfGenerico::executar(const QString &sql)
{
    QueryExecucao.SQL = sql;
    QueryExecucao.ExecSQL();
}

QString TExportadorIatfGenerico::dosMembros(const QString &tipoIatf) const
{
    return QStringLiteral("SELECT g.id_animal FROM tb_iatf_generico g JOIN tb_lotes_iatf l ON l.id = g.id_lote "
                          "WHERE l.id_lote_mesclado = %1 AND g.tipo_iatf = %2")
        .arg(IdLoteMesclado)
        .arg(SqlQuotedText(tipoIatf));
}

// A row whose round names no table would be copied nowhere and never sent.
void TExportadorIatfGenerico::exigirRodadasConhecidas()
{
    QueryConsulta.SQL = QStringLiteral("SELECT g.id_animal, g.id_lote, g.tipo_iatf FROM tb_iatf_generico g "
                                       "JOIN tb_lotes_iatf l ON l.id = g.id_lote WHERE l.id_lote_mesclado = %1 "
                                       "AND COALESCE(g.tipo_iatf, '') NOT IN ('IATF1', 'IATF2', 'IATF3', 'IATF4', "
                                       "'IATF5') LIMIT 1;")
                            .arg(IdLoteMesclado);
    QueryConsulta.Open();
    if (QueryConsulta.IsEmpty()) {
        QueryConsulta.Close();
        return;
    }
    const QString mensagem = QStringLiteral("O animal %1 do lote %2 tem a rodada de IATF desconhecida: \"%3\".")
                                 .arg(QueryConsulta.FieldByName(QStringLiteral("id_animal")).AsString(),
                                      QueryConsulta.FieldByName(QStringLiteral("id_lote")).AsString(),
                                      QueryConsulta.FieldByName(QStringLiteral("tipo_iatf")).AsString());
    QueryConsulta.Close();
    Raise(mensagem);
}

void TExportadorIatfGenerico::Executar()
{
    if (frmSimpleProgress) {
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(6);
    }
    exigirRodadasConhecidas();
    // The round rows of every member and their queue rows stand or fall together:
    // a half export would send some lots' inseminations and lose the others'.
    TTransaction unidade;
    for (int n = 1; n <= 5; ++n) {
        exportarRodada(n);
        if (frmSimpleProgress) {
            frmSimpleProgress->SetSubTitle(QStringLiteral("%1/%2").arg(n).arg(6));
            frmSimpleProgress->SetPosition(n);
        }
        QCoreApplication::processEvents();
    }
    registrarUploadPendente();
    if (frmSimpleProgress)
        frmSimpleProgress->SetPosition(6);
    unidade.Commit();
}

void TExportadorIatfGenerico::exportarRodada(int n)
{
    const QString tabela = TabelaEtapa(QStringLiteral("IATF%1").arg(n));
    const QString membros = dosMembros(QStringLiteral("IATF%1").arg(n));
    QStringList nomes, valores;
    colunas(false, nomes, valores);
    // The round row is found by animal id alone, whatever its lot; its lot stays.
    executar(QStringLiteral("UPDATE %1 SET (%2) = (SELECT %3 FROM tb_iatf_generico g "
                            "WHERE g.id_animal = %1.id_animal) WHERE id_animal IN (%4);")
                 .arg(tabela, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), membros));
    nomes.clear();
    valores.clear();
    colunas(true, nomes, valores);
    executar(QStringLiteral("INSERT INTO %1(%2) SELECT %3 FROM tb_iatf_generico g WHERE g.id_animal IN (%4) "
                            "AND NOT EXISTS (SELECT 1 FROM %1 d WHERE d.id_animal = g.id_animal) ORDER BY g.rowid;")
                 .arg(tabela, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), membros));
}

// One queue row per member lot and round among its generic rows; a row already
// queued is left as it is.
void TExportadorIatfGenerico::registrarUploadPendente()
{
    QStringList casos;
    for (const QString &r : rodadas())
        casos << QStringLiteral("WHEN '%1' THEN %2").arg(r).arg(IndiceOperacao(r));
    executar(QStringLiteral("INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) "
                            "SELECT DISTINCT g.id_lote, CASE g.tipo_iatf %1 END, g.tipo_iatf, 0 "
                            "FROM tb_iatf_generico g JOIN tb_lotes_iatf l ON l.id = g.id_lote "
                            "WHERE l.id_lote_mesclado = %2 AND NOT EXISTS (SELECT 1 FROM tb_uploads_iatf u "
                            "WHERE u.id_lote = g.id_lote AND u.nome_operacao = g.tipo_iatf) ORDER BY g.id_lote, g.tipo_iatf;")
                 .arg(casos.join(QLatin1Char(' ')))
                 .arg(IdLoteMesclado));
}
