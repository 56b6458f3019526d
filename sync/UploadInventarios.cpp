#include "sync/UploadInventarios.h"

#include "core/Progress.h"

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

TUploadInventarios::TUploadInventarios() : TUploadWorker(TiposUpload::Inventarios) {}

void TUploadInventarios::EnviarRegistro(qint32 idInventario)
{
    Query.SQL = QStringLiteral("SELECT * FROM view_lista_inventarios WHERE id = %1 LIMIT 1;").arg(idInventario);
    Query.Open();
    // Deleted since the list was shown: nothing left to send.
    if (Query.IsEmpty())
        return;
    ordered_json documento = IniciarDocumento(Query.CurrentRecord());
    if (frmProgress) {
        frmProgress->SetOperationCaption(QStringLiteral("Lote: [ %1 ] %2")
                                             .arg(idInventario)
                                             .arg(Query.FieldByName(QStringLiteral("nome_inventario")).AsString()));
        frmProgress->ResetSubOperation();
    }

    // One read for all the animals, in the order of their ids.
    Query.SQL = QStringLiteral("SELECT * FROM view_lista_inventarios_animais WHERE id_inventario = %1 ORDER BY id;")
                    .arg(idInventario);
    Query.Open();
    if (frmProgress) {
        frmProgress->SetSubOperationMax(Query.RecordCount());
        Atualizar();
    }
    int posicao = 0;
    for (Query.First(); !Query.Eof(); Query.Next()) {
        AdicionarFilho(documento, "animais", Query.CurrentRecord());
        ++posicao;
        if (frmProgress) {
            frmProgress->SetSubOperationPosition(posicao);
            frmProgress->SetSubOperationCaption(Query.FieldByName(QStringLiteral("numero_animal")).AsString());
            Atualizar();
        }
    }
    Query.Close();

    const QString arquivo = NomeArquivo(idInventario);
    GravarDocumento(documento, arquivo);
    EnviarArquivo(idInventario, arquivo);
}

void TUploadInventarios::EnviarArquivo(qint32 idInventario, const QString &arquivo)
{
    TUploadWorker::EnviarArquivo(idInventario, arquivo, QLatin1String(Tipo.caminho),
                                 [this, idInventario](const QJsonObject &) { ExcluirInventario(idInventario); });
}

void TUploadInventarios::ExcluirInventario(qint32 idInventario)
{
    Query.SQL = QStringLiteral("DELETE FROM tb_inventarios WHERE id = %1;").arg(idInventario);
    Query.ExecSQL();
}
