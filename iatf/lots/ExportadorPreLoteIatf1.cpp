/*
 * Converts one IATF pre-lot into an IATF lot inside a single transaction. JaExportado refuses a
 * pre-lot whose id already exists in tb_lotes_iatf. Executar reads the pre-lot's protocol into
 * Protocolo, inserts the lot row under the pre-lot's own id, inserts the protocol row, copies
 * every pre-lot animal with one INSERT ... SELECT and finally deletes the pre-lot. QueryConsulta
 * does the reading and QueryExecucao does the writing; each step that needs the pre-lot row
 * reopens it through abrirPreLote and closes it before writing. Lot and protocol values enter the
 * SQL as literals from the Sql*Literal helpers, while animal columns are converted inside the
 * SELECT itself.
 */
#include "iatf/lots/ExportadorPreLoteIatf1.h"

#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"
#include "platform/BusyWindow.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <QLatin1String>

namespace {
// These read the named column of the query's current row: campo gives the raw text, and the others
// give an SQL literal ready to splice into a statement.
QString campo(const TZeosQuery &q, const char *nome) { return q.FieldByName(QLatin1String(nome)).AsString(); }
QString inteiro(const TZeosQuery &q, const char *nome)
{
    return SqlIntLiteral(q.FieldByName(QLatin1String(nome)).AsInteger());
}
QString data(const TZeosQuery &q, const char *nome)
{
    return SqlDateLiteral(q.FieldByName(QLatin1String(nome)).AsDateTime());
}
QString hora(const TZeosQuery &q, const char *nome)
{
    return SqlTimeLiteral(q.FieldByName(QLatin1String(nome)).AsDateTime());
}

// Copies of a pre-lot animal's columns, rendered as the literal helpers would render
// the value read: a number 0 and an empty text become null, a measure keeps 0.
QString numeroDoAnimal(const char *coluna)
{
    // For example, id_raca 0 gives NULL and 12 gives 12; the CAST makes the comparison with 0
    // numeric.
    return QStringLiteral("NULLIF(CAST(a.%1 AS INTEGER), 0)").arg(QLatin1String(coluna));
}
QString textoDoAnimal(const char *coluna) { return QStringLiteral("NULLIF(a.%1, '')").arg(QLatin1String(coluna)); }
QString medidaDoAnimal(const char *coluna)
{
    // For example, NULL gives 0 and 3.456 gives 3.46; unlike the other two helpers, this one never
    // yields NULL.
    return QStringLiteral("ROUND(COALESCE(a.%1, 0), 2)").arg(QLatin1String(coluna));
}
} // namespace

TExportadorPreLoteIatf1::TExportadorPreLoteIatf1() = default;
TExportadorPreLoteIatf1::~TExportadorPreLoteIatf1() = default;

// The lot is written under the pre-lot's id, so any tb_lotes_iatf row with that id means this
// pre-lot was already exported. In that case the user is warned and true is returned.
bool TExportadorPreLoteIatf1::JaExportado()
{
    QueryConsulta.SQL = QStringLiteral("SELECT * FROM tb_lotes_iatf WHERE id = %1 LIMIT 1;").arg(IdPreLote);
    QueryConsulta.Open();
    const int n = QueryConsulta.RecordCount();
    QueryConsulta.Close();
    if (n > 0) {
        Dialogs::Warning(QStringLiteral("Este Pré-Lote já foi exportado.\rVerifique."));
        return true;
    }
    return false;
}

// The order matters. Protocolo must be loaded before the protocol and animal inserts read it, and
// the pre-lot is deleted last because every earlier step reads its rows.
void TExportadorPreLoteIatf1::Executar()
{
    // A lot, its protocol, its animals and the removal of the pre-lot stand or fall
    // together: a lot left half-written would be refused by every retry as already exported.
    TTransaction unidade;
    CarregarProtocolo();
    InserirLote();
    InserirProtocolo();
    InserirAnimais();
    ExcluirPreLote();
    unidade.Commit();
}

// On success the query is left open on the pre-lot row for the caller to read and close. On an
// empty result it is closed before Raise is called.
void TExportadorPreLoteIatf1::abrirPreLote()
{
    QueryConsulta.SQL = QStringLiteral("SELECT * FROM tb_pre_lotes_iatf WHERE id = %1 LIMIT 1;").arg(IdPreLote);
    QueryConsulta.Open();
    // Without its row the lot would be written with id 0 and no data.
    if (QueryConsulta.IsEmpty()) {
        QueryConsulta.Close();
        Raise(QStringLiteral("O pré-lote [ %1 ] não foi encontrado.").arg(IdPreLote));
    }
}

void TExportadorPreLoteIatf1::CarregarProtocolo()
{
    abrirPreLote();
    const TZeosQuery &q = QueryConsulta;
    auto i = [&q](const char *c) { return q.FieldByName(QLatin1String(c)).AsInteger(); };
    auto d = [&q](const char *c) { return q.FieldByName(QLatin1String(c)).AsDateTime(); };
    auto f = [&q](const char *c) { return q.FieldByName(QLatin1String(c)).AsFloat(); };
    // Starting from ProtocoloIatfVazio keeps every field not read here at its empty value. id_lote
    // takes the pre-lot id because the lot is inserted under that same id.
    TRecordProtocoloIatf p = ProtocoloIatfVazio;
    p.id_lote = IdPreLote;
    p.data_inicio_protocolo = d("data_inicio_protocolo");
    p.id_implante = i("id_implante");
    p.id_estrogeno = i("id_estrogeno");
    p.dose_estrogeno = f("dose_estrogeno");
    p.uso_implante = i("uso_implante");
    p.data_inseminacao = d("data_inseminacao");
    p.hora_inseminacao = d("hora_inseminacao");
    p.data_luteolise1 = d("data_luteolise1");
    p.id_produto_luteolise1 = i("id_produto_luteolise1");
    p.dose_luteolise1 = f("dose_luteolise1");
    p.data_luteolise2 = d("data_luteolise2");
    p.id_produto_luteolise2 = i("id_produto_luteolise2");
    p.dose_luteolise2 = f("dose_luteolise2");
    p.data_estimulo_folicular1 = d("data_estimulo_folicular1");
    p.id_produto_estimulo_folicular1 = i("id_produto_estimulo_folicular1");
    p.dose_estimulo_folicular1 = f("dose_estimulo_folicular1");
    p.data_estimulo_folicular2 = d("data_estimulo_folicular2");
    p.id_produto_estimulo_folicular2 = i("id_produto_estimulo_folicular2");
    p.dose_estimulo_folicular2 = f("dose_estimulo_folicular2");
    p.estimulo_folicular_final = campo(q, "estimulo_folicular_final");
    p.data_estimulo_ovulatorio = d("data_estimulo_ovulatorio");
    p.id_produto_estimulo_ovulatorio = i("id_produto_estimulo_ovulatorio");
    p.dose_estimulo_ovulatorio = f("dose_estimulo_ovulatorio");
    p.data_retirada_implante = d("data_retirada_implante");
    p.dias_lib_touro = i("dias_lib_touro");
    QueryConsulta.Close();
    Protocolo = p;
}

void TExportadorPreLoteIatf1::InserirLote()
{
    // Reopens the pre-lot row, which CarregarProtocolo closed, so this step reads it afresh.
    abrirPreLote();
    const TZeosQuery &q = QueryConsulta;
    // The 16 values line up one to one with the 16 columns of the INSERT below, so a new column
    // needs a value at the same position. id uses QString::number rather than the integer helper,
    // so a 0 is not turned into null. origem_pre_lote is always 1 here.
    const QStringList valores{
        QString::number(q.FieldByName(QStringLiteral("id")).AsInteger()),
        SqlTextLiteral(campo(q, "nome_lote")),
        inteiro(q, "id_fazenda"),
        inteiro(q, "id_estacao_monta"),
        inteiro(q, "id_programa_fomento"),
        inteiro(q, "qtd_animais"),
        data(q, "data_importacao"),
        hora(q, "hora_importacao"),
        inteiro(q, "dias_lib_touro"),
        data(q, "data_lib_touro"),
        inteiro(q, "id_raca"),
        inteiro(q, "id_categoria_partos"),
        data(q, "data_inseminacao"),
        hora(q, "hora_inseminacao"),
        data(q, "data_media_parto"),
        QStringLiteral("1"),
    };
    // All values are already strings, so the read query can be closed before the insert runs.
    QueryConsulta.Close();
    QueryExecucao.SQL =
        QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, id_programa_fomento, "
                       "qtd_animais, data_importacao, hora_importacao, dias_lib_touro, data_lib_touro, id_raca, "
                       "id_categoria_partos, data_inseminacao, hora_inseminacao, data_media_parto, origem_pre_lote) "
                       "VALUES(%1);")
            .arg(valores.join(QStringLiteral(", ")));
    QueryExecucao.ExecSQL();
}

void TExportadorPreLoteIatf1::InserirProtocolo()
{
    QStringList colunas{QStringLiteral("id_lote")};
    QStringList valores{QString::number(IdPreLote)};
    // Columns and values are appended pairwise from one sequence, so the two lists stay aligned
    // behind the leading id_lote.
    for (const auto &[coluna, valor] : ColunasProtocoloIatf(Protocolo, SqlIntLiteral(Protocolo.uso_implante))) {
        colunas << coluna;
        valores << valor;
    }
    QueryExecucao.SQL = QStringLiteral("INSERT INTO tb_protocolos_iatf1(%1) VALUES(%2);")
                            .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    QueryExecucao.ExecSQL();
}

void TExportadorPreLoteIatf1::InserirAnimais()
{
    QueryConsulta.SQL =
        QStringLiteral("SELECT id_animal FROM tb_animais_pre_lote_iatf WHERE id_lote = %1;").arg(IdPreLote);
    // The count only sizes the progress bar; the animals themselves are copied by the single
    // statement below.
    const int total = QueryConsulta.GetArrIntegers(QStringLiteral("id_animal")).size();
    // frmSimpleProgress may be null, and the export then runs without progress feedback.
    if (frmSimpleProgress) {
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... Enviando os animais."));
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(total);
    }

    // Protocol values become literals that are identical on every row, while the a.* expressions
    // are evaluated per pre-lot animal. ecc and peso_animal_kg each fill two columns, and obs goes
    // into obs_iatf.
    const TRecordProtocoloIatf &p = Protocolo;
    // Every animal of the pre-lot in one statement, the protocol copied onto each.
    const QList<QPair<const char *, QString>> colunas{
        {"id_animal", QStringLiteral("a.id_animal")},
        {"id_lote", QStringLiteral("a.id_lote")},
        {"numero_animal", textoDoAnimal("numero_animal")},
        {"numero_chip", textoDoAnimal("numero_chip")},
        {"numero_sisbov", textoDoAnimal("numero_sisbov")},
        {"id_tecnico", QStringLiteral("null")},
        {"id_inseminador", QStringLiteral("null")},
        {"id_categoria_partos", numeroDoAnimal("id_categoria_partos")},
        {"id_raca", numeroDoAnimal("id_raca")},
        {"data_inseminacao", SqlDateLiteral(p.data_inseminacao)},
        {"hora_inseminacao", SqlTimeLiteral(p.hora_inseminacao)},
        {"manejo", QStringLiteral("null")},
        {"id_touro", numeroDoAnimal("id_touro")},
        {"partida_touro", QStringLiteral("null")},
        {"ecc", medidaDoAnimal("ecc")},
        {"ecc_pl", medidaDoAnimal("ecc")},
        {"status_implante", QStringLiteral("1")},
        {"descongelador_semen", QStringLiteral("null")},
        {"presenca_bezerro", numeroDoAnimal("presenca_bezerro")},
        {"suplemento_p4", numeroDoAnimal("suplemento_p4")},
        {"vacina_reprodutiva", numeroDoAnimal("vacina_reprodutiva")},
        {"suplemento_gordura", numeroDoAnimal("suplemento_gordura")},
        {"suplemento_vitaminico", numeroDoAnimal("suplemento_vitaminico")},
        {"ciclicidade", numeroDoAnimal("ciclicidade")},
        {"data_inicio_protocolo", SqlDateLiteral(p.data_inicio_protocolo)},
        {"id_implante", SqlIntLiteral(p.id_implante)},
        {"id_estrogeno", SqlIntLiteral(p.id_estrogeno)},
        {"dose_estrogeno", SqlFloatLiteral(p.dose_estrogeno)},
        {"data_luteolise1", SqlDateLiteral(p.data_luteolise1)},
        {"produto_luteolise1", SqlIntLiteral(p.id_produto_luteolise1)},
        {"dose_luteolise1", SqlFloatLiteral(p.dose_luteolise1)},
        {"data_luteolise2", SqlDateLiteral(p.data_luteolise2)},
        {"produto_luteolise2", SqlIntLiteral(p.id_produto_luteolise2)},
        {"dose_luteolise2", SqlFloatLiteral(p.dose_luteolise2)},
        {"data_estimulo_folicular1", SqlDateLiteral(p.data_estimulo_folicular1)},
        {"produto_estimulo_folicular1", SqlIntLiteral(p.id_produto_estimulo_folicular1)},
        {"dose_estimulo_folicular1", SqlFloatLiteral(p.dose_estimulo_folicular1)},
        {"data_estimulo_folicular2", SqlDateLiteral(p.data_estimulo_folicular2)},
        {"produto_estimulo_folicular2", SqlIntLiteral(p.id_produto_estimulo_folicular2)},
        {"dose_estimulo_folicular2", SqlFloatLiteral(p.dose_estimulo_folicular2)},
        {"estimulo_folicular_final", SqlTextLiteral(p.estimulo_folicular_final)},
        {"data_estimulo_ovulatorio", SqlDateLiteral(p.data_estimulo_ovulatorio)},
        {"produto_estimulo_ovulatorio", SqlIntLiteral(p.id_produto_estimulo_ovulatorio)},
        {"dose_estimulo_ovulatorio", SqlFloatLiteral(p.dose_estimulo_ovulatorio)},
        {"data_retirada_implante", SqlDateLiteral(p.data_retirada_implante)},
        {"uso_implante", SqlIntLiteral(p.uso_implante)},
        {"tipo_saida_brete", QStringLiteral("null")},
        {"peso_animal_kg", medidaDoAnimal("peso_animal_kg")},
        {"peso_animal_kg_pl", medidaDoAnimal("peso_animal_kg")},
        {"id_programa_fomento", numeroDoAnimal("id_programa_fomento")},
        {"id_experimento", numeroDoAnimal("id_experimento")},
        {"id_tratamento", numeroDoAnimal("id_tratamento")},
        {"obs_iatf", textoDoAnimal("obs")},
    };
    // This loop splits the pairs into a name list and a value list in the same order, which keeps
    // each column matched to its expression.
    QStringList nomes, valores;
    for (const auto &[nome, valor] : colunas) {
        nomes << QLatin1String(nome);
        valores << valor;
    }
    // id_lote is copied from a.id_lote, which the WHERE fixes to the pre-lot id, the same id the
    // lot was inserted under.
    QueryExecucao.SQL = QStringLiteral("INSERT INTO tb_iatf1(%1) SELECT %2 FROM tb_animais_pre_lote_iatf a "
                                       "WHERE a.id_lote = %3;")
                            .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")),
                                 QString::number(IdPreLote));
    QueryExecucao.ExecSQL();

    // Because all rows go in one statement, the bar jumps straight to the end; for 40 animals it
    // goes from 0 to 40 and shows 40/40. ProcessMessages lets the window repaint before the delete
    // runs.
    if (frmSimpleProgress) {
        frmSimpleProgress->SetPosition(total);
        frmSimpleProgress->SetSubTitle(QStringLiteral("%1/%2").arg(total).arg(total));
        ProcessMessages();
    }
}

void TExportadorPreLoteIatf1::ExcluirPreLote()
{
    // The schema's delete trigger takes the pre-lot's animals and entry memory with it.
    QueryExecucao.SQL = QStringLiteral("DELETE FROM tb_pre_lotes_iatf WHERE id = %1;").arg(IdPreLote);
    QueryExecucao.ExecSQL();
}
