#include "iatf/rounds/AnimalDescarteRefugoIatf.h"

#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"
#include "iatf/rounds/UploadsPendentes.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"

namespace {
QString num(qint32 v) { return QString::number(v); }
const QString kObsDescarte = QStringLiteral("Descarte/Refugo");
} // namespace

QString TabelaRodadaIatf(qint32 TipoIatf)
{
    switch (TipoIatf) {
    case tiIatf1: return QStringLiteral("tb_iatf1");
    case tiIatf2: return QStringLiteral("tb_iatf2");
    case tiIatf3: return QStringLiteral("tb_iatf3");
    case tiIatf4: return QStringLiteral("tb_iatf4");
    case tiIatf5: return QStringLiteral("tb_iatf5");
    case tiIatfGenerico: return QStringLiteral("tb_iatf_generico");
    default: return QString();
    }
}

qint32 ProximoIdAnimalIatf(TZeosQuery &Query)
{
    Query.SQL =
        QStringLiteral("SELECT COALESCE(id_animal_iatf, 0) AS id_animal FROM tb_sequencia_animais WHERE id = 1 LIMIT 1;");
    Query.Open();
    const qint32 atual = Query.IsEmpty() ? 0 : Query.FieldByName(QStringLiteral("id_animal")).AsInteger();
    Query.Close();
    const qint32 novo = atual < 0 ? atual - 1 : -1;
    // The id handed out is written back, and the row made when it is missing: an
    // update of a missing row would hand out -1 again and again.
    Query.SQL = QStringLiteral("INSERT INTO tb_sequencia_animais(id, id_animal_iatf) VALUES(1, %1) "
                               "ON CONFLICT(id) DO UPDATE SET id_animal_iatf = %1;")
                    .arg(novo);
    Query.ExecSQL();
    return novo;
}

qint32 TAnimalDescarteRefugoIatf::ProximoId() { return ProximoIdAnimalIatf(Query); }

QString TAnimalDescarteRefugoIatf::NomeTabela() const { return TabelaRodadaIatf(TipoIatf); }

bool TAnimalDescarteRefugoIatf::Existe(qint32 IdAnimal)
{
    Query.SQL = QStringLiteral("SELECT id_animal FROM %1 WHERE id_animal = %2 LIMIT 1;").arg(NomeTabela(), num(IdAnimal));
    return Query.Count() > 0;
}

QString TAnimalDescarteRefugoIatf::LerTipoIatfGenerico(qint32 IdLote)
{
    Query.SQL =
        QStringLiteral("SELECT tipo_iatf FROM tb_animais_iatf_generico WHERE id_lote = %1 LIMIT 1;").arg(num(IdLote));
    Query.Open();
    const QString tipo = Query.IsEmpty() ? QString() : Query.FieldByName(QStringLiteral("tipo_iatf")).AsString();
    Query.Close();
    return tipo;
}

void TAnimalDescarteRefugoIatf::ExigirLoteMembro(qint32 IdLote)
{
    Query.SQL = QStringLiteral("SELECT id FROM tb_lotes_iatf WHERE id = %1 AND COALESCE(id_lote_mesclado, 0) <> 0 LIMIT 1;")
                    .arg(num(IdLote));
    if (Query.Count() == 0)
        throw Exception(QStringLiteral("O lote %1 não faz parte de um lote mesclado.").arg(IdLote));
}

void TAnimalDescarteRefugoIatf::Gravar()
{
    // The id taken from the counter, the row it names and the round's queue row
    // belong together.
    TTransaction unidade;
    const bool generico = TipoIatf == tiIatfGenerico;
    m_idGravado = Registro.id_animal;
    if (Registro.id_animal != 0 && Existe(Registro.id_animal)) {
        Alterar();
    } else {
        // The generic round keeps each animal under its member lot; a merged
        // lot's id there would be taken for an unrelated lot with that id.
        if (generico)
            ExigirLoteMembro(Registro.id_lote);
        // A candidate keeps its own id; the generic row must still name its round.
        if (generico)
            InserirGenerico();
        else
            Inserir();
    }
    RegistrarUploadAnimalIatf(NomeTabela(), m_idGravado);
    unidade.Commit();
}

namespace {
using Colunas = QList<QPair<QString, QString>>;

// Values are spliced once, so a typed "%1" stays text.
QString insercao(const QString &tabela, const Colunas &colunas)
{
    QStringList nomes, valores;
    for (const auto &[nome, valor] : colunas) {
        nomes << nome;
        valores << valor;
    }
    return QStringLiteral("INSERT INTO ") + tabela + QLatin1Char('(') + nomes.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES(") + valores.join(QStringLiteral(", ")) + QLatin1Char(')');
}
} // namespace

void TAnimalDescarteRefugoIatf::Inserir()
{
    const qint32 id = Registro.id_animal != 0 ? Registro.id_animal : ProximoId();
    m_idGravado = id;
    Query.SQL = insercao(NomeTabela(), {{QStringLiteral("id_animal"), num(id)},
                                        {QStringLiteral("id_lote"), num(Registro.id_lote)},
                                        {QStringLiteral("numero_animal"), SqlTextLiteral(Registro.numero_animal)},
                                        {QStringLiteral("id_categoria_partos"), SqlIntLiteral(Registro.id_categoria_partos)},
                                        {QStringLiteral("id_raca"), SqlIntLiteral(Registro.id_raca)},
                                        {QStringLiteral("es_descarte"), num(1)},
                                        {QStringLiteral("tipo_descarte"), SqlIntLiteral(Registro.tipo_descarte)},
                                        {QStringLiteral("id_motivo_descarte"), SqlIntLiteral(Registro.id_motivo_descarte)},
                                        {QStringLiteral("obs_descarte"), SqlTextLiteral(Registro.obs_descarte)},
                                        {QStringLiteral("obs_iatf"), SqlTextLiteral(kObsDescarte)},
                                        {QStringLiteral("data_hora_op"), SqlDateTimeLiteral(Clock::NowDT())}});
    Query.ExecSQL();
}

void TAnimalDescarteRefugoIatf::InserirGenerico()
{
    const qint32 id = Registro.id_animal != 0 ? Registro.id_animal : ProximoId();
    m_idGravado = id;
    // The candidate's own round, else the member lot's, else the first: a row
    // naming no round could never be queued nor copied into its lot.
    QString tipoIatf;
    if (Registro.id_animal != 0) {
        Query.SQL = QStringLiteral("SELECT tipo_iatf FROM tb_animais_iatf_generico WHERE id_animal = %1 LIMIT 1;")
                        .arg(num(Registro.id_animal));
        Query.Open();
        if (!Query.IsEmpty())
            tipoIatf = Query.FieldByName(QStringLiteral("tipo_iatf")).AsString();
        Query.Close();
    }
    if (tipoIatf.isEmpty())
        tipoIatf = LerTipoIatfGenerico(Registro.id_lote);
    if (tipoIatf.isEmpty())
        tipoIatf = QStringLiteral("IATF1");
    Query.SQL = insercao(NomeTabela(), {{QStringLiteral("id_animal"), num(id)},
                                        {QStringLiteral("id_lote"), num(Registro.id_lote)},
                                        {QStringLiteral("numero_animal"), SqlTextLiteral(Registro.numero_animal)},
                                        {QStringLiteral("tipo_iatf"), SqlTextLiteral(tipoIatf)},
                                        {QStringLiteral("id_categoria_partos"), SqlIntLiteral(Registro.id_categoria_partos)},
                                        {QStringLiteral("id_raca"), SqlIntLiteral(Registro.id_raca)},
                                        {QStringLiteral("es_descarte"), num(1)},
                                        {QStringLiteral("tipo_descarte"), SqlIntLiteral(Registro.tipo_descarte)},
                                        {QStringLiteral("id_motivo_descarte"), SqlIntLiteral(Registro.id_motivo_descarte)},
                                        {QStringLiteral("obs_descarte"), SqlTextLiteral(Registro.obs_descarte)},
                                        {QStringLiteral("obs_iatf"), SqlTextLiteral(kObsDescarte)},
                                        {QStringLiteral("data_hora_op"), SqlDateTimeLiteral(Clock::NowDT())}});
    Query.ExecSQL();
}

void TAnimalDescarteRefugoIatf::Alterar()
{
    // Number and every other column of the row stay as they were.
    Query.SQL = QStringLiteral("UPDATE ") + NomeTabela() + QStringLiteral(" SET id_categoria_partos = ") +
                SqlIntLiteral(Registro.id_categoria_partos) + QStringLiteral(", id_raca = ") +
                SqlIntLiteral(Registro.id_raca) + QStringLiteral(", es_descarte = 1, tipo_descarte = ") +
                SqlIntLiteral(Registro.tipo_descarte) + QStringLiteral(", id_motivo_descarte = ") +
                SqlIntLiteral(Registro.id_motivo_descarte) + QStringLiteral(", obs_descarte = ") +
                SqlTextLiteral(Registro.obs_descarte) + QStringLiteral(", obs_iatf = ") + SqlTextLiteral(kObsDescarte) +
                QStringLiteral(", data_hora_op = ") + SqlDateTimeLiteral(Clock::NowDT()) +
                QStringLiteral(" WHERE id_animal = ") + num(Registro.id_animal) + QLatin1Char(';');
    Query.ExecSQL();
}
