/*
 * Builds and sends one JSON document per header id: the header's row, then each animal whose lot
 * column names it, appended under "animais". The header's columns and caption are read from the
 * current row before the animals' SELECT replaces it on the same Query. The document is written to
 * a file named after the id and posted to the kind's endpoint. Only an accepted answer deletes the
 * header row from tabelaCabecalho.
 */
#include "sync/UploadPreLotes.h"

#include "core/Progress.h"

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

TUploadPreLotes::TUploadPreLotes(const TTipoUpload &tipo, const TTabelasPreLote &tabelas)
    : TUploadWorker(tipo), Tabelas(tabelas)
{
}

void TUploadPreLotes::EnviarRegistro(qint32 idPreLote)
{
    // leituraCabecalho lets the header be read from another table or view than the one deleted on
    // success. The id is an integer, so formatting it straight into the SQL keeps the statement
    // well formed.
    const char *cabecalho = Tabelas.leituraCabecalho ? Tabelas.leituraCabecalho : Tabelas.tabelaCabecalho;
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id = %2 LIMIT 1;").arg(QLatin1String(cabecalho), QString::number(idPreLote));
    Query.Open();
    // Deleted since the list was shown: nothing left to send, and the run says so.
    if (Query.IsEmpty()) {
        Query.Close();
        RegistroAusente(QStringLiteral("%1: [ %2 ]").arg(QString::fromUtf8(Tabelas.rotulo), QString::number(idPreLote)));
        return;
    }
    // The document is built now, while the header row is still the current record.
    ordered_json documento = IniciarDocumento(Query.CurrentRecord());
    if (frmProgress) {
        QString legenda = QStringLiteral("%1: [ %2 ]").arg(QString::fromUtf8(Tabelas.rotulo), QString::number(idPreLote));
        // With colunaNome nullptr the caption stays "Pré-Lote: [ 12 ]"; otherwise the header's
        // name follows it.
        if (Tabelas.colunaNome)
            legenda += QLatin1Char(' ') + Query.FieldByName(QLatin1String(Tabelas.colunaNome)).AsString();
        frmProgress->SetOperationCaption(legenda);
        frmProgress->ResetSubOperation();
    }

    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE %2 = %3%4;")
                    .arg(QLatin1String(Tabelas.tabelaAnimais), QLatin1String(Tabelas.colunaLote), QString::number(idPreLote),
                         QLatin1String(Tabelas.ordemAnimais));
    Query.Open();
    if (frmProgress) {
        frmProgress->SetSubOperationMax(Query.RecordCount());
        Atualizar();
    }
    int posicao = 0;
    // Inventories and collections name each row beside the bar, at the same pace.
    QString legenda;
    // Without colunaLegenda the bar alone moves. With it, the lambda also shows legenda, captured
    // by reference, so each step shows the row set just before Passo.
    TRitmoProgresso ritmo = !Tabelas.colunaLegenda ? RitmoFilhos() : TRitmoProgresso([&legenda](int p) {
        if (frmProgress) {
            frmProgress->SetSubOperationPosition(p);
            frmProgress->SetSubOperationCaption(legenda);
            Atualizar();
        }
    });
    for (Query.First(); !Query.Eof(); Query.Next()) {
        AdicionarFilho(documento, "animais", Query.CurrentRecord());
        if (Tabelas.colunaLegenda)
            legenda = Query.FieldByName(QLatin1String(Tabelas.colunaLegenda)).AsString();
        ritmo.Passo(++posicao);
    }
    // With zero animals neither Passo nor Fim runs, and the document goes with no "animais" member
    // at all.
    if (posicao > 0)
        ritmo.Fim(posicao);
    Query.Close();

    const QString arquivo = NomeArquivo(idPreLote);
    GravarDocumento(documento, arquivo);
    EnviarArquivo(idPreLote, arquivo);
}

void TUploadPreLotes::EnviarArquivo(qint32 idPreLote, const QString &arquivo)
{
    // The header is deleted only after EnviarArquivo accepted the answer; the answer's content is
    // not used.
    TUploadWorker::EnviarArquivo(idPreLote, arquivo, QLatin1String(Tipo.caminho),
                                 [this, idPreLote](const QJsonObject &) { ExcluirCabecalho(idPreLote); });
}

void TUploadPreLotes::ExcluirCabecalho(qint32 idCabecalho)
{
    Query.SQL = QStringLiteral("DELETE FROM %1 WHERE id = %2;")
                    .arg(QLatin1String(Tabelas.tabelaCabecalho), QString::number(idCabecalho));
    Query.ExecSQL();
}
