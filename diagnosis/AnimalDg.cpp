/*
 * Shared part of every lot kind's diagnosis record: the fixed pregnancy codes and their two text
 * forms, the round check, reads of a round's row, a cross's gestation length, and the update of
 * the animal's row. Table and view names are patterns filled with a round number, so one object
 * serves any round of its kind. All database steps share the one Query member, opened and closed
 * within each method.
 */
#include "diagnosis/AnimalDg.h"

#include <QStringList>

#include <cmath>

// Same order as both text lists: index i of each list describes the same code, e.g. index 0 is PA
// in all three.
const QStringList &CodigosDgPrenhez()
{
    static const QStringList codigos{QStringLiteral("PA"), QStringLiteral("PG"), QStringLiteral("PN"),
                                     QStringLiteral("SD"), QStringLiteral("VA"), QStringLiteral("VC"),
                                     QStringLiteral("VI"), QStringLiteral("VS")};
    return codigos;
}

const QStringList &TextosDgPrenhez()
{
    static const QStringList textos{
        QStringLiteral("R - Prenha Absorvendo"),   QStringLiteral("G - Prenha Gemelar"),
        QStringLiteral("P - Prenha Normal"),       QStringLiteral("0 - Sem Diagnóstico"),
        QStringLiteral("A - Vazia Anestro"),       QStringLiteral("C - Vazia Ciclando"),
        QStringLiteral("I - Vazia Inseminada"),    QStringLiteral("V - Vazia sem Avaliação")};
    return textos;
}

const QStringList &TextosDgPrenhezPorCodigo()
{
    static const QStringList textos{
        QStringLiteral("PA - Prenha Absorvendo"),  QStringLiteral("PG - Prenha Gemelar"),
        QStringLiteral("PN - Prenha Normal"),      QStringLiteral("SD - Sem Diagnóstico"),
        QStringLiteral("VA - Vazia Anestro"),      QStringLiteral("VC - Vazia Ciclando"),
        QStringLiteral("VI - Vazia Inseminada"),   QStringLiteral("VS - Vazia sem Avaliação")};
    return textos;
}

TAnimalDgBase::TAnimalDgBase(const TipoDiagnostico &tipo, int rodada) : m_tipo(tipo), m_rodada(rodada)
{
    // The range comes from the kind: for a kind with 4 rounds, 0 or 5 raises before anything else
    // is done.
    if (rodada < 1 || rodada > tipo.rodadas)
        Raise(QStringLiteral("Rodada de DG inválida: %1.").arg(rodada));
}

TAnimalDgBase::~TAnimalDgBase() = default;

// The absolute difference is truncated, so a time part is dropped: 10.75 days gives 10.
double TAnimalDgBase::diasEntre(TDateTime a, TDateTime b) { return std::trunc(std::fabs(a - b)); }

QString TAnimalDgBase::tabela() const { return tabelaDaRodada(m_rodada); }

// The pattern's %1 takes the round, e.g. "tb_dg%1" with 2 gives "tb_dg2".
QString TAnimalDgBase::tabelaDaRodada(int n) const { return QString::fromLatin1(m_tipo.tabela).arg(n); }
QString TAnimalDgBase::visao() const { return QString::fromLatin1(m_tipo.visao).arg(m_rodada); }

qint32 TAnimalDgBase::DiasGestacaoCruzamento(qint32 IdRacaMacho, qint32 IdRacaFemea)
{
    Query.SQL = QStringLiteral("SELECT dias_gestacao FROM tb_cruzamentos WHERE (id_raca_macho = %1 AND id_raca_femea = %2) "
                               "LIMIT 1;")
                    .arg(QString::number(IdRacaMacho),
                         QString::number(IdRacaFemea));
    Query.Open();
    // A missing cross and a stored 0 or negative value both fall back to the default gestation.
    const qint32 dias = Query.IsEmpty() ? 0 : Query.FieldByName(QStringLiteral("dias_gestacao")).AsInteger();
    Query.Close();
    return dias > 0 ? dias : GestacaoPadrao;
}

qint32 TAnimalDgBase::duracaoGestacao(qint32 racaMacho, qint32 racaFemea)
{
    if (racaMacho > 0 && racaFemea > 0)
        return DiasGestacaoCruzamento(racaMacho, racaFemea);
    return GestacaoPadrao;
}

TRecordDgAnterior TAnimalDgBase::CarregarDgAnterior(qint32 IdAnimal)
{
    // Round 1 has no previous round and gets the empty record, with zero days.
    if (m_rodada < 2)
        return {};
    return carregarDg(m_rodada - 1, IdAnimal);
}

TRecordDgAnterior TAnimalDgBase::carregarDg(int n, qint32 IdAnimal)
{
    TRecordDgAnterior a;
    if (n < 1 || n > m_tipo.rodadas)
        return a;
    Query.SQL = QStringLiteral("SELECT data_dg, origem_animal, origem_prenhez, dias_gestacao FROM %1 "
                               "WHERE id_animal = %2 LIMIT 1;")
                    .arg(tabelaDaRodada(n), QString::number(IdAnimal));
    Query.Open();
    if (!Query.IsEmpty()) {
        a.data_dg = Query.FieldByName(QStringLiteral("data_dg")).AsDateTime().DateOnly();
        a.origem_animal = Query.FieldByName(QStringLiteral("origem_animal")).AsString();
        a.origem_prenhez = Query.FieldByName(QStringLiteral("origem_prenhez")).AsString();
        a.dias_gestacao = Query.FieldByName(QStringLiteral("dias_gestacao")).AsInteger();
    }
    Query.Close();
    return a;
}

bool TAnimalDgBase::vazioSemRodada(int n, const QString &dgAnterior, const QString &origemAnimal) const
{
    // Only from round 2 on and only after an empty previous diagnosis; an origin naming the round
    // itself, e.g. "IATF2" in round 2, means the animal did go through it.
    if (n < 2 || !IsDgVazia(dgAnterior))
        return false;
    if (origemAnimal == QString::fromLatin1(m_tipo.rodada) + QString::number(n))
        return false;
    // The alternative name counts too, except in the last round: with 4 rounds and the alternative
    // "RP", origin "RP3" passes in round 3 but "RP4" in round 4 does not.
    return !(m_tipo.rodadaAlternativa && n < m_tipo.rodadas
             && origemAnimal == QString::fromLatin1(m_tipo.rodadaAlternativa) + QString::number(n));
}

QString TAnimalDgBase::linhaVazio(int n) const
{
    return QStringLiteral("* O Animal está vázio no DG Anterior e não fez a %1%2.\r")
        .arg(QString::fromLatin1(m_tipo.rodada),
             QString::number(n));
}

void TAnimalDgBase::atualizar(const TColunasAnimal &colunas, qint32 idAnimal)
{
    QStringList sets;
    // Each pair is a column name and a value already written as SQL text; the values go in as they
    // are.
    for (const auto &c : colunas)
        sets << QString::fromLatin1(c.first) + QStringLiteral(" = ") + c.second;
    Query.SQL = QStringLiteral("UPDATE %1 SET %2 WHERE id_animal = %3;").arg(tabela(), sets.join(QStringLiteral(", ")),
                                                                             QString::number(idAnimal));
    Query.ExecSQL();
}

void TAnimalDgBase::RegistrarUploadPendente(qint32 IdLote)
{
    ::RegistrarUploadPendente(m_tipo.fila, IdLote, QStringLiteral("DG%1").arg(m_rodada));
}
