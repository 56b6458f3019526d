/*
 * Reads and writes the one protocol row a lot has in the kind's protocol table. carregar selects
 * the row and hands the open query to a reader such as LerProtocoloGravado. alterar runs validar,
 * then in one transaction creates the row through InserirVazio when Existe finds none and sets the
 * given columns on it. Every statement gets its table from tabela(), so a TipoProtocolo that names
 * no table raises before any SQL runs. AtribuicoesAnimalProtocolo builds the matching SET list for
 * the animal rows, with the product columns renamed.
 */
#include "rounds/ProtocoloRodada.h"

#include "core/DataModuleMain.h"
#include "platform/Exceptions.h"

void LerProtocoloGravado(const TZeosQuery &q, TRecordProtocoloEtapas &p)
{
    // Each helper looks its field up by name on the query's current row, so the caller must have
    // the row open before this runs.
    auto i = [&q](const char *campo) { return q.FieldByName(QLatin1String(campo)).AsInteger(); };
    auto d = [&q](const char *campo) { return q.FieldByName(QLatin1String(campo)).AsDateTime(); };
    auto f = [&q](const char *campo) { return q.FieldByName(QLatin1String(campo)).AsFloat(); };
    p.id_lote = i("id_lote");
    p.data_inicio_protocolo = d("data_inicio_protocolo");
    p.id_implante = i("id_implante");
    p.id_estrogeno = i("id_estrogeno");
    p.dose_estrogeno = f("dose_estrogeno");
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
    // The final follicular stimulus is kept as text, unlike the other stage fields, which are ids,
    // dates and doses.
    p.estimulo_folicular_final = q.FieldByName(QStringLiteral("estimulo_folicular_final")).AsString();
    p.data_estimulo_ovulatorio = d("data_estimulo_ovulatorio");
    p.id_produto_estimulo_ovulatorio = i("id_produto_estimulo_ovulatorio");
    p.dose_estimulo_ovulatorio = f("dose_estimulo_ovulatorio");
    p.data_retirada_implante = d("data_retirada_implante");
    const TField uso = q.FieldByName(QStringLiteral("uso_implante"));
    // An empty text counts the same as null here, so the record's prior value is kept rather than
    // having an empty field read as an integer.
    if (!uso.IsNull() && !uso.AsString().isEmpty())
        p.uso_implante = uso.AsInteger();
}

QString AtribuicoesAnimalProtocolo(const TColunas &colunas)
{
    static const QString prefixoProtocolo = QStringLiteral("id_produto_");
    QStringList atribuicoes;
    // The element is bound by copy, so renaming coluna below leaves the caller's colunas
    // untouched.
    for (auto [coluna, valor] : colunas) {
        if (coluna.startsWith(prefixoProtocolo))
            coluna = QStringLiteral("produto_") + coluna.mid(prefixoProtocolo.size());
        // The value is joined in as given, so it must already be SQL text such as a literal or an
        // expression.
        atribuicoes << coluna + QStringLiteral(" = ") + valor;
    }
    return atribuicoes.join(QStringLiteral(", "));
}

bool TProtocoloRodada::Existe(qint32 IdLote)
{
    Query.SQL = QStringLiteral("SELECT id_lote FROM %1 WHERE id_lote = %2 LIMIT 1;").arg(tabela(), QString::number(IdLote));
    Query.Open();
    // A lot id of 0 reads as absent even when such a row exists, since the test compares the read
    // id with zero.
    const bool existe = Query.FieldByName(QStringLiteral("id_lote")).AsInteger() != 0;
    Query.Close();
    return existe;
}

void TProtocoloRodada::InserirVazio(qint32 IdLote)
{
    // This gives alterar's UPDATE a row to hit, because the UPDATE on its own changes nothing when
    // no row exists.
    Query.SQL = QStringLiteral("INSERT INTO %1(id_lote) VALUES(%2);").arg(tabela(), QString::number(IdLote));
    Query.ExecSQL();
}

void TProtocoloRodada::validar(TDateTime data, TDateTime hora, const TRecordProtocoloEtapas &p, bool usoImplante) const
{
    QString msg;
    // Broken rules are collected rather than raised one at a time, each ending in '\r', so the
    // user sees all of them in one message.
    auto regra = [&msg](bool quebrada, const char *texto) {
        if (quebrada)
            msg += QString::fromUtf8(texto) + QLatin1Char('\r');
    };
    // A date value of zero or below counts as not informed.
    regra(data.Value <= 0, m_tipo.faltaData);
    // The time rule applies only to kinds that supply a message for it.
    if (m_tipo.faltaHora)
        regra(hora.Value <= 0, m_tipo.faltaHora);
    regra(p.data_inicio_protocolo.Value <= 0, "* É necessário informar a data de início do protocolo.");
    // With the default usoImplante, a uso_implante still at -1 adds the implant line.
    if (usoImplante)
        regra(p.uso_implante < 0, "* É necessário informar o uso do implante.");
    if (!msg.isEmpty())
        Raise(msg);
}

void TProtocoloRodada::alterar(TDateTime data, TDateTime hora, const TRecordProtocoloEtapas &p,
                               const TColunas &colunas)
{
    // The table is looked up first, so a bad TipoProtocolo raises before validation and before any
    // write.
    const QString t = tabela();
    validar(data, hora, p);
    const qint32 IdLote = p.id_lote;
    // The optional insert and the update share this transaction, and it is committed only after
    // both have run.
    TTransaction unidade;
    if (!Existe(IdLote))
        InserirVazio(IdLote);
    // Unlike AtribuicoesAnimalProtocolo, the columns keep their protocol-table names here.
    QStringList atribuicoes;
    for (const auto &[coluna, valor] : colunas)
        atribuicoes << coluna + QStringLiteral(" = ") + valor;
    Query.SQL = QStringLiteral("UPDATE %1 SET %2 WHERE id_lote = %3;")
                    .arg(t, atribuicoes.join(QStringLiteral(", ")), QString::number(IdLote));
    Query.ExecSQL();
    unidade.Commit();
}

void TProtocoloRodada::carregar(qint32 IdLote, const std::function<void(const TZeosQuery &)> &ler)
{
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2 LIMIT 1;").arg(tabela(), QString::number(IdLote));
    Query.Open();
    // No row reads as zeros and empty texts.
    ler(Query);
    // The query is closed as soon as ler returns, so ler must copy out everything it needs.
    Query.Close();
}
