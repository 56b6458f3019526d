/*
 * Validates a corrected animal identification and writes it. ValidarIdentificacaoAnimal collects
 * the broken rules as lines. GravarIdentificacaoAnimal updates every table of the kind inside one
 * transaction, then marks the diagnosis row chosen through TabelaMarcadaDg and queues its upload.
 * The shared progress window, when present, follows the loop over the tables.
 */
#include "rounds/AlteracaoDadosAnimal.h"

#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"
#include "platform/Clock.h"

QString TTipoAlteracaoDados::TabelaMarcadaDg(qint32 codigo) const
{
    // The first pair with a matching code wins; no match means no row is marked.
    for (const auto &[c, tabela] : marcasDg)
        if (c == codigo)
            return QLatin1String(tabela);
    return QString();
}

QString ValidarIdentificacaoAnimal(const TIdentificacaoAnimal &id)
{
    QString msg;
    // Each broken rule adds its own line ending in "\r", so a missing breed and calving category
    // give two lines; a number of only spaces counts as missing.
    auto regra = [&msg](bool quebrada, const char *texto) {
        if (quebrada)
            msg += QString::fromUtf8(texto) + QLatin1Char('\r');
    };
    regra(id.numero_animal.trimmed().isEmpty(), "* É necessário informar o número do animal.");
    regra(id.id_raca == 0, "* É necessário informar a raça do animal.");
    regra(id.id_categoria_partos == 0, "* É necessário informar a categoria de partos do animal.");
    return msg;
}

void GravarIdentificacaoAnimal(const TTipoAlteracaoDados &tipo, TZeosQuery &Query, const TIdentificacaoAnimal &id,
                               const QString &tabelaMarcada)
{
    // The mark names a table in SQL text: only one of the kind's own.
    if (!tabelaMarcada.isEmpty() && !tipo.tabelas.contains(tabelaMarcada))
        Raise(QStringLiteral("Tabela inválida: %1.").arg(tabelaMarcada));
    if (frmSimpleProgress) {
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... gravando os dados."));
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(int(tipo.tabelas.size()));
    }
    TTransaction unidade;
    // The SET and WHERE tail is built once and shared by every table, so only the table name
    // changes per UPDATE; each value goes through the literal helpers.
    const QString valores = QStringLiteral(" SET %1 = ").arg(QLatin1String(tipo.colunaNumero)) +
                            SqlTextLiteral(id.numero_animal) + QStringLiteral(", numero_chip = ") +
                            SqlTextLiteral(id.numero_chip) + QStringLiteral(", id_raca = ") +
                            SqlIntLiteral(id.id_raca) + QStringLiteral(", id_categoria_partos = ") +
                            SqlIntLiteral(id.id_categoria_partos) + QStringLiteral(" WHERE(id_animal = ") +
                            SqlIntLiteral(id.id_animal) + QStringLiteral(" AND id_lote = ") +
                            SqlIntLiteral(id.id_lote) + QStringLiteral(");");
    for (int i = 0; i < tipo.tabelas.size(); ++i) {
        Query.SQL = QStringLiteral("UPDATE ") + tipo.tabelas.at(i) + valores;
        Query.ExecSQL();
        if (frmSimpleProgress) {
            frmSimpleProgress->SetSubTitle(tipo.titulos.value(i));
            frmSimpleProgress->SetPosition(i + 1);
        }
        Delay::Wait(300);
    }
    if (!tabelaMarcada.isEmpty()) {
        // The table name enters the SQL text only after the check above confirmed it is one of the
        // kind's tables.
        Query.SQL = QStringLiteral("UPDATE %1 SET alt_dados = 1 WHERE id_animal = %2;")
                        .arg(tabelaMarcada, SqlIntLiteral(id.id_animal));
        Query.ExecSQL();
        // The marked round carries the correction to the service.
        RegistrarUploadAnimal(tipo.fila, tabelaMarcada, id.id_animal);
    }
    // Nothing is committed until every table update and the mark have run.
    unidade.Commit();
}
