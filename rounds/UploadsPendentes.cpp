#include "rounds/UploadsPendentes.h"

#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "platform/Exceptions.h"


QString TabelaFilaUpload(const TFilaUpload &fila) { return QLatin1String(fila.tabela); }

const QStringList &OperacoesFilaUpload(const TFilaUpload &fila) { return fila.operacoes; }

int NumeroOperacaoUpload(const TFilaUpload &fila, const QString &nomeOperacao)
{
    return int(OperacoesFilaUpload(fila).indexOf(nomeOperacao.trimmed())) + 1;
}

void RegistrarUploadPendente(const TFilaUpload &fila, qint32 idLote, const QString &nomeOperacao)
{
    const QString nome = nomeOperacao.trimmed();
    const int numero = NumeroOperacaoUpload(fila, nome);
    // A row numbered 0 would never be sent in its place: refuse it here.
    if (numero == 0)
        Raise(QStringLiteral("Operação de upload desconhecida: %1").arg(nome));
    const QString tabela = TabelaFilaUpload(fila);
    TZeosQuery query;
    query.SQL = QStringLiteral("SELECT * FROM %1\tWHERE (id_lote = %2 AND nome_operacao = %3);")
                    .arg(tabela, QString::number(idLote), SqlTextLiteral(nome));
    if (query.Count() > 0)
        return;
    query.SQL = QStringLiteral("INSERT INTO %1(id_lote, id_operacao, nome_operacao, status_upload) VALUES(%2, %3, %4, %5);")
                    .arg(tabela, QString::number(idLote), QString::number(numero), SqlTextLiteral(nome),
                         QStringLiteral("0"));
    query.ExecSQL();
}

namespace {
// The operation a round table of the kind queues: its prefix's name and the one digit
// after it ("tb_iatf3" -> "IATF3"); empty for any other table.
QString operacaoDaTabela(const TFilaUpload &fila, const QString &tabela)
{
    for (const auto &[prefixo, nome] : fila.rodadas) {
        const QLatin1String p(prefixo);
        if (tabela.size() == p.size() + 1 && tabela.startsWith(p) && tabela.back().isDigit())
            return QLatin1String(nome) + tabela.back();
    }
    return QString();
}

bool ehTabela(const QString &tabela, const char *nome) { return nome && tabela == QLatin1String(nome); }
} // namespace

void RegistrarUploadAnimal(const TFilaUpload &fila, const QString &tabela, qint32 idAnimal)
{
    QString operacao = operacaoDaTabela(fila, tabela);
    // The generic tables hold rows of every round of their member lots: the row says which.
    QString colunaRodada, prefixo;
    if (!operacao.isEmpty()) {
        // A table numbered past the kind's rounds is no round that is sent.
        if (NumeroOperacaoUpload(fila, operacao) == 0)
            return;
    } else if (ehTabela(tabela, fila.generico)) {
        colunaRodada = QLatin1String(fila.colunaGenerico);
        prefixo = QLatin1String(fila.prefixoGenerico);
    } else if (ehTabela(tabela, fila.dgGenerico)) {
        colunaRodada = QStringLiteral("tipo_dg");
        prefixo = QStringLiteral("DG");
    } else {
        return;
    }
    TZeosQuery query;
    query.SQL = QStringLiteral("SELECT id_lote%1 FROM %2 WHERE id_animal = %3 LIMIT 1;")
                    .arg(colunaRodada.isEmpty() ? QString() : QStringLiteral(", ") + colunaRodada, tabela,
                         QString::number(idAnimal));
    query.Open();
    if (query.IsEmpty())
        return;
    const qint32 idLote = query.FieldByName(QStringLiteral("id_lote")).AsInteger();
    if (!colunaRodada.isEmpty()) {
        operacao = query.FieldByName(colunaRodada).AsString().trimmed();
        // A row that names no round of its kind has no round to send.
        if (!operacao.startsWith(prefixo) || NumeroOperacaoUpload(fila, operacao) == 0)
            return;
    }
    query.Close();
    RegistrarUploadPendente(fila, idLote, operacao);
}
