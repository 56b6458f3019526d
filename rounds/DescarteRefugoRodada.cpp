/*
 * Records one animal as discarded or refused in the round table that Fase selects for a kind
 * described by TTipoAcoesRodada. Gravar picks the table and opens a transaction. It updates the
 * row when the animal already exists there; otherwise it checks the member lot (generic phase
 * only), takes an id from the kind's counter when none was given, and inserts. It then queues the
 * animal for upload and commits. Every statement runs through the shared Query member, so Fase
 * must be set before Gravar.
 */
#include "rounds/DescarteRefugoRodada.h"

#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"
#include "rounds/AnimalRodada.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"

namespace {
QString num(qint32 v) { return QString::number(v); }
// Written to the kind's observation column on both insert and update.
const QString kObsDescarte = QStringLiteral("Descarte/Refugo");
using Colunas = QList<QPair<QString, QString>>;

// Values are spliced once, so a typed "%1" stays text.
QString insercao(const QString &tabela, const Colunas &colunas)
{
    // Names and values are split in the same order so each name lines up with its value:
    // {{"id_animal","5"},{"id_lote","3"}} on "tb_x" gives "INSERT INTO tb_x(id_animal, id_lote)
    // VALUES(5, 3)".
    QStringList nomes, valores;
    for (const auto &[nome, valor] : colunas) {
        nomes << nome;
        valores << valor;
    }
    return QStringLiteral("INSERT INTO ") + tabela + QLatin1Char('(') + nomes.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES(") + valores.join(QStringLiteral(", ")) + QLatin1Char(')');
}
} // namespace

qint32 ProximoIdAnimalRodada(TZeosQuery &Query, const char *contador)
{
    return ProximoIdAnimal(Query, QLatin1String(contador));
}

qint32 TDescarteRefugoRodada::ProximoId() { return ProximoIdAnimalRodada(Query, m_tipo.contador); }

bool TDescarteRefugoRodada::ExisteAnimal(qint32 IdAnimal)
{
    // The animal counts as present when the phase's table has at least one row with its id.
    Query.SQL = QStringLiteral("SELECT id_animal FROM %1 WHERE id_animal = %2 LIMIT 1;")
                    .arg(m_tipo.ExigirTabelaFase(Fase), num(IdAnimal));
    return Query.Count() > 0;
}

QString TDescarteRefugoRodada::TipoDoLote(qint32 IdLote, qint32 IdAnimal)
{
    const QString coluna = QLatin1String(m_tipo.colunaTipoGenerico);
    // Each lookup reads one row of the kind's generic animals table and returns its trimmed type,
    // or an empty string when no row matches.
    auto ler = [&](const char *chave, qint32 valor) {
        Query.SQL = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4 LIMIT 1;")
                        .arg(coluna, QLatin1String(m_tipo.tabelaAnimaisGenerico), QLatin1String(chave), num(valor));
        Query.Open();
        const QString lido = Query.IsEmpty() ? QString() : Query.FieldByName(coluna).AsString();
        Query.Close();
        return lido.trimmed();
    };
    // An animal id of 0 skips the animal lookup and goes straight to the lot's first row.
    QString tipo = IdAnimal != 0 ? ler("id_animal", IdAnimal) : QString();
    if (tipo.isEmpty())
        tipo = ler("id_lote", IdLote);
    // A generic row without its member round could never be exported or sent.
    if (tipo.trimmed().isEmpty())
        tipo = QLatin1String(m_tipo.tipoGenericoPadrao);
    return tipo;
}

void TDescarteRefugoRodada::ExigirLoteMembro(qint32 IdLote)
{
    // COALESCE makes a null id_lote_mesclado count as 0, so only a lot that is part of a merged
    // lot passes. Any other lot id raises an error, and Gravar stops before the commit.
    Query.SQL = QStringLiteral("SELECT id FROM %1 WHERE id = %2 AND COALESCE(id_lote_mesclado, 0) <> 0 LIMIT 1;")
                    .arg(QLatin1String(m_tipo.tabelaLotes), num(IdLote));
    if (Query.Count() == 0)
        Raise(QStringLiteral("O lote %1 não faz parte de um lote mesclado.").arg(IdLote));
}

void TDescarteRefugoRodada::Gravar(const TDadosDescarteRodada &dados)
{
    // The table is fixed first because Inserir, Alterar and the upload queue row all use m_tabela.
    m_tabela = m_tipo.ExigirTabelaFase(Fase);
    // The id taken from the counter, the row it names and the round's queue row
    // belong together.
    TTransaction unidade;
    const bool generico = Fase == m_tipo.faseGenerica;
    TDadosDescarteRodada d = dados;
    // A nonzero id already in the table is updated. An id of 0, or one the table lacks, is
    // inserted.
    if (d.id_animal != 0 && ExisteAnimal(d.id_animal)) {
        Alterar(d);
    } else {
        // The generic round keeps each animal under its member lot; a merged
        // lot's id there would be taken for an unrelated lot with that id.
        if (generico)
            ExigirLoteMembro(d.id_lote);
        if (d.id_animal == 0)
            d.id_animal = ProximoId();
        // A candidate keeps its own id; the generic row must still name its round.
        Inserir(d, generico);
    }
    RegistrarUploadAnimal(m_tipo.fila, m_tabela, d.id_animal);
    unidade.Commit();
}

void TDescarteRefugoRodada::Inserir(const TDadosDescarteRodada &d, bool generico)
{
    // The generic type column, when present, comes right after the number; es_descarte is always
    // written as 1.
    Colunas c{{QStringLiteral("id_animal"), num(d.id_animal)},
              {QStringLiteral("id_lote"), num(d.id_lote)},
              {QLatin1String(m_tipo.colunaNumero), SqlTextLiteral(d.numero)}};
    if (generico)
        c.append({QLatin1String(m_tipo.colunaTipoGenerico), SqlTextLiteral(TipoDoLote(d.id_lote, d.id_animal))});
    c += Colunas{{QStringLiteral("id_categoria_partos"), SqlIntLiteral(d.id_categoria_partos)},
                 {QStringLiteral("id_raca"), SqlIntLiteral(d.id_raca)},
                 {QStringLiteral("es_descarte"), num(1)},
                 {QStringLiteral("tipo_descarte"), SqlIntLiteral(d.tipo_descarte)},
                 {QStringLiteral("id_motivo_descarte"), SqlIntLiteral(d.id_motivo_descarte)},
                 {QStringLiteral("obs_descarte"), SqlTextLiteral(d.obs_descarte)},
                 {QLatin1String(m_tipo.colunaObs), SqlTextLiteral(kObsDescarte)},
                 {QStringLiteral("data_hora_op"), SqlDateTimeLiteral(Clock::NowDT())}};
    Query.SQL = insercao(m_tabela, c);
    Query.ExecSQL();
}

void TDescarteRefugoRodada::Alterar(const TDadosDescarteRodada &d)
{
    // Number and every other column of the row stay as they were.
    Query.SQL = QStringLiteral("UPDATE ") + m_tabela + QStringLiteral(" SET id_categoria_partos = ") +
                SqlIntLiteral(d.id_categoria_partos) + QStringLiteral(", id_raca = ") + SqlIntLiteral(d.id_raca) +
                QStringLiteral(", es_descarte = 1, tipo_descarte = ") + SqlIntLiteral(d.tipo_descarte) +
                QStringLiteral(", id_motivo_descarte = ") + SqlIntLiteral(d.id_motivo_descarte) +
                QStringLiteral(", obs_descarte = ") + SqlTextLiteral(d.obs_descarte) + QStringLiteral(", ") +
                QLatin1String(m_tipo.colunaObs) + QStringLiteral(" = ") + SqlTextLiteral(kObsDescarte) +
                QStringLiteral(", data_hora_op = ") + SqlDateTimeLiteral(Clock::NowDT()) +
                QStringLiteral(" WHERE id_animal = ") + num(d.id_animal) + QLatin1Char(';');
    Query.ExecSQL();
}
