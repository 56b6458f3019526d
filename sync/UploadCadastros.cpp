#include "sync/UploadCadastros.h"

#include "core/DataModuleMain.h"
#include "platform/Exceptions.h"

#include <nlohmann/json.hpp>

#include <QJsonValue>
#include <limits>

using nlohmann::ordered_json;

namespace {
// A member holding an integer, as a number or as its text; 0 when it holds none.
qint64 inteiro(const QJsonValue &v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        return d == double(qint64(d)) ? qint64(d) : 0;
    }
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}
} // namespace

TUploadCadastros::TUploadCadastros(const TTipoUpload &tipo, const TTabelasCadastro &tabelas)
    : TUploadWorker(tipo), Tabelas(tabelas)
{
}

void TUploadCadastros::EnviarRegistro(qint32 id)
{
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id = %2 LIMIT 1;").arg(QLatin1String(Tabelas.tabela), QString::number(id));
    Query.Open();
    // Deleted since the list was shown: nothing left to send, and the run says so.
    if (Query.IsEmpty()) {
        Query.Close();
        QString membro = QString::fromUtf8(Tipo.membroTopo);
        membro[0] = membro[0].toUpper();
        RegistroAusente(QStringLiteral("%1: [ %2 ]").arg(membro, QString::number(id)));
        return;
    }
    const ordered_json documento = IniciarDocumento(Query.CurrentRecord());
    Query.Close();
    const QString arquivo = NomeArquivo(id);
    GravarDocumento(documento, arquivo);
    EnviarArquivo(id, arquivo);
}

void TUploadCadastros::EnviarArquivo(qint32 idEnviado, const QString &arquivo)
{
    TUploadWorker::EnviarArquivo(idEnviado, arquivo, QLatin1String(Tipo.caminho), [&](const QJsonObject &resposta) {
        Renumerar(inteiro(resposta.value(QStringLiteral("new_number"))),
                  inteiro(resposta.value(QStringLiteral("old_number"))), idEnviado);
    });
}

void TUploadCadastros::Renumerar(qint64 novo, qint64 antigo, qint32 idEnviado)
{
    const QString invalida = QStringLiteral("Resposta inválida do servidor: ");
    // The ids travel as 32-bit integers everywhere else.
    if (novo <= 0 || novo > std::numeric_limits<qint32>::max())
        Raise(invalida + QStringLiteral("o campo \"new_number\" não é um número válido."));
    if (antigo != idEnviado)
        Raise(invalida + QStringLiteral("o campo \"old_number\" (%1) não é o registro enviado (%2).")
                             .arg(QString::number(antigo),
                                  QString::number(idEnviado)));
    const QString tabela = QLatin1String(Tabelas.tabela);
    Query.SQL = QStringLiteral("SELECT id FROM %1 WHERE id = %2 LIMIT 1;").arg(tabela, QString::number(novo));
    if (Query.Count() > 0)
        Raise(invalida + QStringLiteral("o número %1 já está em uso.").arg(novo));

    // The record and every column naming it change together, or nothing changes:
    // the record leaves the unsent ones only with all its references renumbered.
    TTransaction unidade;
    Query.SQL = QStringLiteral("UPDATE %1 SET id = %2 WHERE id = %3;")
            .arg(tabela, QString::number(novo), QString::number(antigo));
    Query.ExecSQL();
    for (int i = 0; i < Tabelas.quantasReferencias; ++i) {
        const TReferenciaCadastro &r = Tabelas.referencias[i];
        Query.SQL = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 = %4;")
                        .arg(QLatin1String(r.tabela), QLatin1String(r.coluna),
                             QString::number(novo),
                             QString::number(antigo));
        Query.ExecSQL();
    }
    unidade.Commit();
}
