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
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id = %2 LIMIT 1;").arg(QLatin1String(Tabelas.tabelaPreLote)).arg(idPreLote);
    Query.Open();
    // Deleted since the list was shown: nothing left to send.
    if (Query.IsEmpty())
        return;
    ordered_json documento = IniciarDocumento(Query.CurrentRecord());
    if (frmProgress) {
        frmProgress->SetOperationCaption(
            QStringLiteral("Pré-Lote: [ %1 ] %2").arg(idPreLote).arg(Query.FieldByName(QStringLiteral("nome_lote")).AsString()));
        frmProgress->ResetSubOperation();
    }

    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2;").arg(QLatin1String(Tabelas.tabelaAnimais)).arg(idPreLote);
    Query.Open();
    if (frmProgress) {
        frmProgress->SetSubOperationMax(Query.RecordCount());
        Atualizar();
    }
    int posicao = 0;
    TRitmoProgresso ritmo = RitmoFilhos();
    for (Query.First(); !Query.Eof(); Query.Next()) {
        AdicionarFilho(documento, "animais", Query.CurrentRecord());
        ritmo.Passo(++posicao);
    }
    if (posicao > 0)
        ritmo.Fim(posicao);
    Query.Close();

    const QString arquivo = NomeArquivo(idPreLote);
    GravarDocumento(documento, arquivo);
    EnviarArquivo(idPreLote, arquivo);
}

void TUploadPreLotes::EnviarArquivo(qint32 idPreLote, const QString &arquivo)
{
    TUploadWorker::EnviarArquivo(idPreLote, arquivo, QLatin1String(Tipo.caminho),
                                 [this, idPreLote](const QJsonObject &) { ExcluirPreLote(idPreLote); });
}

void TUploadPreLotes::ExcluirPreLote(qint32 idPreLote)
{
    Query.SQL = QStringLiteral("DELETE FROM %1 WHERE id = %2;").arg(QLatin1String(Tabelas.tabelaPreLote)).arg(idPreLote);
    Query.ExecSQL();
}
