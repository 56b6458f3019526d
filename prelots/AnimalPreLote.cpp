/*
 * Reads and writes the animals of one kind of pre-lot, and the pre-lot's entry memory, in the
 * tables the kind names in m_tipo. Every method shares the one Query: it sets Query.SQL, then runs
 * Open and Close or ExecSQL, so calls must not overlap. The typed wrapper supplies each kind's
 * number columns as TColunas, and colunasAnimal supplies the shared ones. Inserts take the new id
 * and the sequence inside the same transaction. Validation gathers every broken rule into a single
 * exception before anything is written.
 */
#include "prelots/AnimalPreLote.h"

#include "core/Gerais.h"
#include "rounds/AnimalRodada.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <QLocale>
#include <QStringList>

namespace {
QString num(qint32 v) { return QString::number(v); }

// The score as the accepted list writes it: shortest decimal text, a point.
QString textoEcc(double ecc)
{
    // Example: an ecc of 3.25 gives "3.25" and 3.0 gives "3". This text is what validar passes to
    // IsEccValido.
    return QString::number(ecc, 'g', QLocale::FloatingPointShortest).replace(QLatin1Char(','), QLatin1Char('.'));
}

// The columns a save writes besides the pre-lot, the numbers and the entry time.
TColunas colunasAnimal(const TRecordAnimalPreLote &r, bool medidaZeroNula)
{
    // The ecc and weight columns follow the flag: inserir passes the kind's medidaNulaAoInserir
    // and alterar always passes false. Ids go through SqlIntLiteral, as the memo's id columns do.
    // The yes/no and code fields go as plain numbers, so a 0 there is written as 0.
    return {
        {QStringLiteral("numero_chip"), SqlTextLiteral(r.numero_chip)},
        {QStringLiteral("numero_sisbov"), SqlTextLiteral(r.numero_sisbov)},
        {QStringLiteral("id_raca"), SqlIntLiteral(r.id_raca)},
        {QStringLiteral("id_categoria_partos"), SqlIntLiteral(r.id_categoria_partos)},
        {QStringLiteral("ecc"), SqlFloatLiteral(r.ecc, !medidaZeroNula)},
        {QStringLiteral("peso_animal_kg"), SqlFloatLiteral(r.peso_animal_kg, !medidaZeroNula)},
        {QStringLiteral("id_touro"), SqlIntLiteral(r.id_touro)},
        {QStringLiteral("presenca_bezerro"), num(r.presenca_bezerro)},
        {QStringLiteral("suplemento_p4"), num(r.suplemento_p4)},
        {QStringLiteral("vacina_reprodutiva"), num(r.vacina_reprodutiva)},
        {QStringLiteral("suplemento_gordura"), num(r.suplemento_gordura)},
        {QStringLiteral("suplemento_vitaminico"), num(r.suplemento_vitaminico)},
        {QStringLiteral("ciclicidade"), num(r.ciclicidade)},
        {QStringLiteral("uso_implante"), num(r.uso_implante)},
        {QStringLiteral("id_programa_fomento"), SqlIntLiteral(r.id_programa_fomento)},
        {QStringLiteral("id_experimento"), SqlIntLiteral(r.id_experimento)},
        {QStringLiteral("id_tratamento"), SqlIntLiteral(r.id_tratamento)},
        {QStringLiteral("obs"), SqlTextLiteral(r.obs)},
    };
}
} // namespace

qint32 ProximoIdSequenciaAnimais(TZeosQuery &Query, const char *coluna)
{
    // Adapts the kind's counter column, kept as a C string, to the QString-based ProximoIdAnimal.
    return ProximoIdAnimal(Query, QLatin1String(coluna));
}

qint32 TAnimalPreLoteBase::ProximaSequencia(qint32 IdLote)
{
    // COALESCE turns a lot with no animals into 0 rather than a null row value.
    Query.SQL = QStringLiteral("SELECT COALESCE(MAX(sequencia), 0) AS sequencia FROM %1 WHERE id_lote = %2;")
                    .arg(QLatin1String(m_tipo.tabelaAnimais), num(IdLote));
    Query.Open();
    const qint32 maior = Query.FieldByName(QStringLiteral("sequencia")).AsInteger();
    Query.Close();
    // Example: a highest sequence of 7 gives 8. An empty lot (0), or any stored value below 1,
    // gives 1.
    return maior >= 1 ? maior + 1 : 1;
}

void TAnimalPreLoteBase::validar(const TRecordAnimalPreLote &r, const QString &numero)
{
    QString msg;
    // Each rule's line ends with the kind's own ending plus a carriage return, so the lines stack
    // in one message.
    const QString fim = QString::fromUtf8(m_tipo.fimRegra) + QLatin1Char('\r');
    auto regra = [&](bool quebrada, const char *texto) {
        if (quebrada)
            msg += QString::fromUtf8(texto) + fim;
    };
    regra(r.id_lote == 0, "* É necessário informar o lote.");
    regra(numero.isEmpty(), m_tipo.regraNumero);
    regra(r.id_raca == 0, "* É necessário informar a raça do animal.");
    regra(r.id_categoria_partos == 0, "* É necessário informar a categoria de partos do animal.");
    regra(!IsEccValido(textoEcc(r.ecc)), "* O Ecc do animal é inválido.");
    // Example: a record with no lot and no breed raises one exception with two lines. The number,
    // category and ecc rules add lines the same way.
    if (!msg.isEmpty())
        Raise(msg);
}

bool TAnimalPreLoteBase::duplicado(const char *coluna, const QString &valor, const TRecordAnimalPreLote &r,
                                   const char *pergunta)
{
    // The id_animal condition stops an animal from matching its own row when it is edited.
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2 AND id_animal <> %3 AND %4 = %5 LIMIT 1;")
                    .arg(QLatin1String(m_tipo.tabelaAnimais), num(r.id_lote), num(r.id_animal),
                         QLatin1String(coluna), SqlTextLiteral(valor));
    Query.Open();
    // 0 means no other animal uses the value; the caller goes on without asking.
    const qint32 outro = Query.IsEmpty() ? 0 : Query.FieldByName(QStringLiteral("id_animal")).AsInteger();
    Query.Close();
    if (outro == 0)
        return false;
    // True (stop) unless the user answers Yes; No is the default, so pressing Enter also stops.
    return Dialogs::MessageDlg(QString::fromUtf8(pergunta), QStringLiteral("Aviso"), Dialogs::Icon::Warning,
                               Dialogs::Yes | Dialogs::No, Dialogs::No)
           != Dialogs::Yes;
}

qint32 TAnimalPreLoteBase::inserir(const TRecordAnimalPreLote &r, const TColunas &numeros)
{
    // The id taken and the row written go together: a failed insert leaves no gap.
    TTransaction unidade;
    // Taking the id inside the transaction ties the counter update to the insert.
    const qint32 id = ProximoId();
    TColunas c{{QStringLiteral("id_animal"), num(id)}, {QStringLiteral("id_lote"), num(r.id_lote)}};
    c += numeros;
    c += colunasAnimal(r, m_tipo.medidaNulaAoInserir);
    c.append({QStringLiteral("data_hora_op"), SqlDateTimeLiteral(r.data_hora_op)});
    // Only kinds with a sequence get one, computed inside the same transaction as the insert.
    if (m_tipo.sequencia)
        c.append({QStringLiteral("sequencia"), num(ProximaSequencia(r.id_lote))});
    QStringList colunas, valores;
    // Column names and values are split in matching order, so each name keeps its value's
    // position.
    for (const auto &[coluna, valor] : c) {
        colunas << coluna;
        valores << valor;
    }
    Query.SQL = QStringLiteral("INSERT INTO %1(%2) VALUES(%3);")
                    .arg(QLatin1String(m_tipo.tabelaAnimais), colunas.join(QStringLiteral(", ")),
                         valores.join(QStringLiteral(", ")));
    Query.ExecSQL();
    unidade.Commit();
    return id;
}

void TAnimalPreLoteBase::alterar(const TRecordAnimalPreLote &r, const TColunas &numeros)
{
    QStringList atribuicoes;
    // The number columns come first, then the shared ones. The pre-lot, the entry time and the
    // sequence are never in the SET list, so an update keeps them.
    for (const auto &[coluna, valor] : numeros + colunasAnimal(r, false))
        atribuicoes << coluna + QStringLiteral(" = ") + valor;
    Query.SQL = QStringLiteral("UPDATE %1 SET %2 WHERE id_animal = %3;")
                    .arg(QLatin1String(m_tipo.tabelaAnimais), atribuicoes.join(QStringLiteral(", ")),
                         num(r.id_animal));
    // The transaction covers only the write; the SQL is built before it begins.
    TTransaction unidade;
    Query.ExecSQL();
    unidade.Commit();
}

void TAnimalPreLoteBase::carregar(qint32 IdAnimal, TRecordAnimalPreLote &r)
{
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_animal = %2 LIMIT 1;")
                    .arg(QLatin1String(m_tipo.tabelaAnimais), num(IdAnimal));
    Query.Open();
    // With no row, r is left as the caller gave it and the query stays open; the caller checks
    // IsEmpty and closes.
    if (Query.IsEmpty())
        return;
    auto i = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)).AsInteger(); };
    auto t = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)).AsString(); };
    r.id_animal = i("id_animal");
    r.id_lote = i("id_lote");
    r.numero_chip = t("numero_chip");
    r.numero_sisbov = t("numero_sisbov");
    r.id_raca = i("id_raca");
    r.id_categoria_partos = i("id_categoria_partos");
    // The two measures are read as floating values, not through the integer helper.
    r.ecc = Query.FieldByName(QStringLiteral("ecc")).AsFloat();
    r.peso_animal_kg = Query.FieldByName(QStringLiteral("peso_animal_kg")).AsFloat();
    r.id_touro = i("id_touro");
    r.presenca_bezerro = i("presenca_bezerro");
    r.suplemento_p4 = i("suplemento_p4");
    r.vacina_reprodutiva = i("vacina_reprodutiva");
    r.suplemento_gordura = i("suplemento_gordura");
    r.suplemento_vitaminico = i("suplemento_vitaminico");
    r.ciclicidade = i("ciclicidade");
    r.uso_implante = i("uso_implante");
    r.id_programa_fomento = i("id_programa_fomento");
    r.id_experimento = i("id_experimento");
    r.id_tratamento = i("id_tratamento");
    r.obs = t("obs");
}

void TAnimalPreLoteBase::gravarMemo(qint32 IdLote, const std::array<std::pair<const char *, qint32 *>, 15> &campos)
{
    // The key row and its values go together.
    TTransaction unidade;
    const QString tabela = QLatin1String(m_tipo.tabelaMemo);
    Query.SQL = QStringLiteral("SELECT id_lote FROM %1 WHERE id_lote = %2 LIMIT 1;").arg(tabela, num(IdLote));
    // A lot with no memory row gets a key-only row first, so the UPDATE below always has a row to
    // change.
    if (Query.Count() == 0) {
        Query.SQL = QStringLiteral("INSERT INTO %1(id_lote) VALUES(%2);").arg(tabela, num(IdLote));
        Query.ExecSQL();
    }
    QStringList atribuicoes;
    for (std::size_t n = 0; n < campos.size(); ++n) {
        const qint32 v = *campos[n].second;
        // Example: position 2, id_touro, goes through SqlIntLiteral like the other four ids.
        // Position 10, ciclicidade, is written as a plain number.
        atribuicoes << QLatin1String(campos[n].first) + QStringLiteral(" = ") + (n < 5 ? SqlIntLiteral(v) : num(v));
    }
    Query.SQL = QStringLiteral("UPDATE %1 SET %2 WHERE id_lote = %3;")
                    .arg(tabela, atribuicoes.join(QStringLiteral(", ")), num(IdLote));
    Query.ExecSQL();
    unidade.Commit();
}

void TAnimalPreLoteBase::carregarMemo(qint32 IdLote, qint32 &id_lote,
                                      const std::array<std::pair<const char *, qint32 *>, 15> &campos)
{
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2 LIMIT 1;")
                    .arg(QLatin1String(m_tipo.tabelaMemo), num(IdLote));
    Query.Open();
    // With no row, id_lote and every field keep what the caller passed; CarregarMemo passes the
    // empty memo.
    if (!Query.IsEmpty()) {
        id_lote = Query.FieldByName(QStringLiteral("id_lote")).AsInteger();
        for (const auto &[campo, destino] : campos)
            *destino = Query.FieldByName(QLatin1String(campo)).AsInteger();
    }
    // The query is closed whether a row was found or not.
    Query.Close();
}
