#include "rounds/UploadsPendentes.h"

#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "platform/Exceptions.h"

#include <QRegularExpression>

QString TabelaFilaUpload(TFilaUpload fila)
{
    switch (fila) {
    case TFilaUpload::Tetf:
        return QStringLiteral("tb_uploads_tetf");
    case TFilaUpload::ApenasDg:
        return QStringLiteral("tb_uploads_apenas_dg");
    case TFilaUpload::Iatf:
        break;
    }
    return QStringLiteral("tb_uploads_iatf");
}

const QStringList &OperacoesFilaUpload(TFilaUpload fila)
{
    static const QStringList iatf{"IATF1", "DG1", "IATF2", "DG2", "IATF3", "DG3", "IATF4", "DG4", "IATF5", "DG5"};
    static const QStringList tetf{"TETF1", "DG1", "TETF2", "DG2", "TETF3", "DG3", "TETF4", "DG4"};
    static const QStringList apenasDg{"DG1", "DG2", "DG3", "DG4"};
    switch (fila) {
    case TFilaUpload::Tetf:
        return tetf;
    case TFilaUpload::ApenasDg:
        return apenasDg;
    case TFilaUpload::Iatf:
        break;
    }
    return iatf;
}

int NumeroOperacaoUpload(TFilaUpload fila, const QString &nomeOperacao)
{
    return int(OperacoesFilaUpload(fila).indexOf(nomeOperacao.trimmed())) + 1;
}

void RegistrarUploadPendente(TFilaUpload fila, qint32 idLote, const QString &nomeOperacao)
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

void RegistrarUploadAnimal(TFilaUpload fila, const QString &tabela, qint32 idAnimal)
{
    // Per kind: the round and diagnosis tables, and the two generic tables of a merged lot.
    struct Tabelas
    {
        QRegularExpression rodadas; // tb_<round|dg><n>, captured as name and number
        const char *generico;
        const char *dgGenerico;
        const char *colunaGenerico;
        const char *prefixo;
    };
    static const Tabelas iatf{QRegularExpression(QStringLiteral("^tb_(iatf|dg)([1-5])$")), "tb_iatf_generico",
                              "tb_animais_dg_generico_iatf", "tipo_iatf", "IATF"};
    static const Tabelas tetf{QRegularExpression(QStringLiteral("^tb_(tetf|tedg)([1-4])$")), "tb_tetf_generico",
                              "tb_animais_dg_generico_tetf", "tipo_tetf", "TETF"};
    if (fila == TFilaUpload::ApenasDg)
        return;
    const Tabelas &t = fila == TFilaUpload::Tetf ? tetf : iatf;
    QString operacao;
    // The generic tables hold rows of every round of their member lots: the row says which.
    QString colunaRodada, prefixo;
    if (const auto m = t.rodadas.match(tabela); m.hasMatch()) {
        const QString nome = m.captured(1).toUpper();
        operacao = (nome == QLatin1String("TEDG") ? QStringLiteral("DG") : nome) + m.captured(2);
    } else if (tabela == QLatin1String(t.generico)) {
        colunaRodada = QLatin1String(t.colunaGenerico);
        prefixo = QLatin1String(t.prefixo);
    } else if (tabela == QLatin1String(t.dgGenerico)) {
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
