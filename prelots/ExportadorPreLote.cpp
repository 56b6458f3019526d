/*
 * Moves a pre-lot into its kind's lot tables. It writes the lot row copied from the pre-lot row,
 * one protocol row from m_protocolo, and all round-1 animal rows through a single INSERT ...
 * SELECT, then deletes the pre-lot. TipoPreLote supplies every table name and the kind's own
 * columns. The lot takes the pre-lot's id, which is why JaExportado looks for that id in the lot
 * table. Executar runs the steps in one transaction and deletes last, because the animal insert
 * reads the pre-lot's animal rows.
 */
#include "prelots/ExportadorPreLote.h"

#include "core/DataModuleMain.h"
#include "platform/BusyWindow.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <QStringList>

namespace {
// Copies of a pre-lot animal's columns, rendered as the literal helpers would render
// the value read: a number 0 and an empty text become null, a measure keeps 0.
QString numeroDoAnimal(const char *coluna)
{
    // For example, "id_raca" gives NULLIF(CAST(a.id_raca AS INTEGER), 0), so a 0 is written as
    // null.
    return QStringLiteral("NULLIF(CAST(a.%1 AS INTEGER), 0)").arg(QLatin1String(coluna));
}
// An empty text is written as null.
QString textoDoAnimal(const char *coluna) { return QStringLiteral("NULLIF(a.%1, '')").arg(QLatin1String(coluna)); }
QString medidaDoAnimal(const char *coluna)
{
    // A null measure becomes 0, rounded to two places, so 3.256 gives 3.26.
    return QStringLiteral("ROUND(COALESCE(a.%1, 0), 2)").arg(QLatin1String(coluna));
}

QString lista(const QStringList &l) { return l.join(QStringLiteral(", ")); }
} // namespace

TExportadorPreLote::TExportadorPreLote(const TipoPreLote &tipo) : m_tipo(tipo) {}
TExportadorPreLote::~TExportadorPreLote() = default;

// Any row in the lot table with the pre-lot's id means the pre-lot was exported. The user is
// warned and true is returned.
bool TExportadorPreLote::JaExportado()
{
    QueryConsulta.SQL = QStringLiteral("SELECT * FROM %1 WHERE id = %2 LIMIT 1;")
                            .arg(QLatin1String(m_tipo.tabelaLotes),
                                 QString::number(IdPreLote));
    QueryConsulta.Open();
    const int n = QueryConsulta.RecordCount();
    QueryConsulta.Close();
    if (n > 0) {
        Dialogs::Warning(QStringLiteral("Este Pré-Lote já foi exportado.\rVerifique."));
        return true;
    }
    return false;
}

void TExportadorPreLote::Executar()
{
    // A lot, its protocol, its animals and the removal of the pre-lot stand or fall
    // together: a lot left half-written would be refused by every retry as already exported.
    TTransaction unidade;
    // The protocol is loaded before any insert, and InserirProtocolo and InserirAnimais both use
    // it. An exception from any step skips Commit.
    m_protocolo = CarregarProtocolo();
    InserirLote();
    InserirProtocolo();
    InserirAnimais();
    ExcluirPreLote();
    unidade.Commit();
}

// Leaves QueryConsulta open on the pre-lot row for InserirLote to read.
void TExportadorPreLote::abrirPreLote()
{
    QueryConsulta.SQL = QStringLiteral("SELECT * FROM %1 WHERE id = %2 LIMIT 1;")
                            .arg(QLatin1String(m_tipo.tabelaPreLotes),
                                 QString::number(IdPreLote));
    QueryConsulta.Open();
    // Without its row the lot would be written with id 0 and no data.
    if (QueryConsulta.IsEmpty()) {
        QueryConsulta.Close();
        Raise(QStringLiteral("O pré-lote [ %1 ] não foi encontrado.").arg(IdPreLote));
    }
}

void TExportadorPreLote::InserirLote()
{
    // The id is copied as a plain number, so the lot's id equals the pre-lot's. The kind's date
    // and time columns are read and written under the same names.
    abrirPreLote();
    const TZeosQuery &q = QueryConsulta;
    auto inteiro = [&q](const char *c) { return SqlIntLiteral(q.FieldByName(QLatin1String(c)).AsInteger()); };
    auto data = [&q](const char *c) { return SqlDateLiteral(q.FieldByName(QLatin1String(c)).AsDateTime()); };
    auto hora = [&q](const char *c) { return SqlTimeLiteral(q.FieldByName(QLatin1String(c)).AsDateTime()); };
    const QStringList colunas{
        QStringLiteral("id"), QStringLiteral("nome_lote"), QStringLiteral("id_fazenda"),
        QStringLiteral("id_estacao_monta"), QStringLiteral("id_programa_fomento"), QStringLiteral("qtd_animais"),
        QStringLiteral("data_importacao"), QStringLiteral("hora_importacao"), QStringLiteral("dias_lib_touro"),
        QStringLiteral("data_lib_touro"), QStringLiteral("id_raca"), QStringLiteral("id_categoria_partos"),
        QLatin1String(m_tipo.colunaData), QLatin1String(m_tipo.colunaHora), QStringLiteral("data_media_parto"),
        QStringLiteral("origem_pre_lote"),
    };
    const QStringList valores{
        QString::number(q.FieldByName(QStringLiteral("id")).AsInteger()),
        SqlTextLiteral(q.FieldByName(QStringLiteral("nome_lote")).AsString()),
        inteiro("id_fazenda"),
        inteiro("id_estacao_monta"),
        inteiro("id_programa_fomento"),
        inteiro("qtd_animais"),
        data("data_importacao"),
        hora("hora_importacao"),
        inteiro("dias_lib_touro"),
        data("data_lib_touro"),
        inteiro("id_raca"),
        inteiro("id_categoria_partos"),
        data(m_tipo.colunaData),
        hora(m_tipo.colunaHora),
        data("data_media_parto"),
        QStringLiteral("1"),
    };
    // The pre-lot row is closed once all values are rendered, before the insert runs.
    QueryConsulta.Close();
    QueryExecucao.SQL = QStringLiteral("INSERT INTO %1(%2) VALUES(%3);")
                            .arg(QLatin1String(m_tipo.tabelaLotes), lista(colunas), lista(valores));
    QueryExecucao.ExecSQL();
}

void TExportadorPreLote::InserirProtocolo()
{
    // id_lote is the pre-lot's id, which is also the new lot's id. The m_protocolo values are
    // already SQL text and are added in order.
    QStringList colunas{QStringLiteral("id_lote")};
    QStringList valores{QString::number(IdPreLote)};
    for (const auto &[coluna, valor] : m_protocolo) {
        colunas << coluna;
        valores << valor;
    }
    QueryExecucao.SQL = QStringLiteral("INSERT INTO %1(%2) VALUES(%3);")
                            .arg(QLatin1String(m_tipo.tabelaProtocolo), lista(colunas), lista(valores));
    QueryExecucao.ExecSQL();
}

void TExportadorPreLote::InserirAnimais()
{
    QueryConsulta.SQL = QStringLiteral("SELECT id_animal FROM %1 WHERE id_lote = %2;")
                            .arg(QLatin1String(m_tipo.tabelaAnimais),
                                 QString::number(IdPreLote));
    // The ids are counted only for the progress maximum; the insert below is one statement, not a
    // loop.
    const int total = QueryConsulta.GetArrIntegers(QStringLiteral("id_animal")).size();
    if (frmSimpleProgress) {
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... Enviando os animais."));
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(total);
    }

    // Every animal of the pre-lot in one statement: its own columns, the kind's, and
    // the protocol copied onto each (the round names the products without "id_").
    QStringList nomes, valores;
    auto coluna = [&](const QString &nome, const QString &valor) {
        nomes << nome;
        valores << valor;
    };
    coluna(QStringLiteral("id_animal"), QStringLiteral("a.id_animal"));
    coluna(QStringLiteral("id_lote"), QStringLiteral("a.id_lote"));
    for (const char *c : {"numero_chip", "numero_sisbov"})
        coluna(QLatin1String(c), textoDoAnimal(c));
    for (const char *c : {"id_categoria_partos", "id_raca", "id_touro", "presenca_bezerro", "suplemento_p4",
                          "vacina_reprodutiva", "suplemento_gordura", "suplemento_vitaminico", "id_programa_fomento",
                          "id_experimento", "id_tratamento"})
        coluna(QLatin1String(c), numeroDoAnimal(c));
    coluna(QStringLiteral("ecc"), medidaDoAnimal("ecc"));
    coluna(QStringLiteral("ecc_pl"), medidaDoAnimal("ecc"));
    coluna(QStringLiteral("peso_animal_kg"), medidaDoAnimal("peso_animal_kg"));
    coluna(QStringLiteral("peso_animal_kg_pl"), medidaDoAnimal("peso_animal_kg"));
    coluna(QStringLiteral("id_tecnico"), QStringLiteral("null"));
    coluna(QStringLiteral("status_implante"), QStringLiteral("1"));
    // The kind's round-1 columns become null when they have no origin. Otherwise they copy the
    // origin column as text or as a number.
    for (const ColunaRodada1PreLote &c : m_tipo.colunasRodada1)
        coluna(QLatin1String(c.coluna), !c.origem ? QStringLiteral("null")
                                        : c.texto ? textoDoAnimal(c.origem)
                                                  : numeroDoAnimal(c.origem));
    for (const auto &[nome, valor] : m_protocolo)
        coluna(QString(nome).replace(QStringLiteral("id_produto_"), QStringLiteral("produto_")), valor);
    // The helpers' "a." prefix relies on the animal table's alias a.
    QueryExecucao.SQL = QStringLiteral("INSERT INTO %1(%2) SELECT %3 FROM %4 a WHERE a.id_lote = %5;")
                            .arg(QLatin1String(m_tipo.tabelaRodada1), lista(nomes), lista(valores),
                                 QLatin1String(m_tipo.tabelaAnimais), QString::number(IdPreLote));
    QueryExecucao.ExecSQL();

    if (frmSimpleProgress) {
        // Progress jumps straight to the end, for example "40/40" for 40 animals.
        frmSimpleProgress->SetPosition(total);
        frmSimpleProgress->SetSubTitle(QStringLiteral("%1/%2").arg(QString::number(total), QString::number(total)));
        ProcessMessages();
    }
}

void TExportadorPreLote::ExcluirPreLote()
{
    // The schema's delete trigger takes the pre-lot's animals and entry memory with it.
    QueryExecucao.SQL = QStringLiteral("DELETE FROM %1 WHERE id = %2;")
                            .arg(QLatin1String(m_tipo.tabelaPreLotes),
                                 QString::number(IdPreLote));
    QueryExecucao.ExecSQL();
}
