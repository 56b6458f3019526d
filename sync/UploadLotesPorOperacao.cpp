/*
 * Sends one lot round per queue row in two steps. GravarRodada reads the queue row, maps its name
 * to one of the kind's operations, reads the lot header and every animal of the round table, runs
 * the kind's checks and writes the document to a file. EnviarArquivo then posts that file and, on
 * success, deletes in one transaction the queue row, the lot once no queue row names it, and the
 * merged lot once no lot names it. Each kind supplies only a TFilaLotesUpload, with PrepararAnimal
 * as the hook a kind may override. One shared Query is reopened at each step.
 */
#include "sync/UploadLotesPorOperacao.h"

#include "core/DataModuleMain.h"
#include "core/Progress.h"
#include "platform/Exceptions.h"

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

TUploadLotesPorOperacao::TUploadLotesPorOperacao(const TTipoUpload &tipo, const TFilaLotesUpload &fila)
    : TUploadWorker(tipo), Fila(fila)
{
}

QString TUploadLotesPorOperacao::NomeOperacao(const QString &nomeFila) const
{
    // Example with the prefix te: " DG2 " becomes dg2, then tedg2, which is known as round 2, so
    // tedg2 is returned. Without a prefix, or when the prefixed name is unknown, the plain name is
    // kept.
    const QString nome = nomeFila.toLower().trimmed().left(10);
    if (Fila.prefixoDiagnostico && nome.startsWith(QLatin1String("dg"))) {
        const QString prefixado = QLatin1String(Fila.prefixoDiagnostico) + nome;
        if (RodadaDiagnostico(prefixado) > 0)
            return prefixado;
    }
    return nome;
}

namespace {
const TOperacaoUpload *procurar(const TFilaLotesUpload &fila, const QString &operacao)
{
    // Linear search by exact name in the kind's table; returns null when the name is not listed.
    for (int i = 0; i < fila.quantidadeOperacoes; ++i)
        if (operacao == QLatin1String(fila.operacoes[i].nome))
            return &fila.operacoes[i];
    return nullptr;
}
} // namespace

QString TUploadLotesPorOperacao::EndpointOperacao(const QString &operacao) const
{
    const TOperacaoUpload *op = procurar(Fila, operacao);
    return op ? QLatin1String(op->endpoint) : QString();
}

int TUploadLotesPorOperacao::RodadaDiagnostico(const QString &operacao) const
{
    const TOperacaoUpload *op = procurar(Fila, operacao);
    return op ? op->rodadaDg : 0;
}

QString TUploadLotesPorOperacao::ValidarAnimal(const QSqlRecord &linha) const
{
    return Fila.regras ? VerificacaoAnimaisUpload::ValidarRodada(*Fila.regras, linha) : QString();
}

QString TUploadLotesPorOperacao::ValidarAnimalDg(const QSqlRecord &linha, const QString &operacao) const
{
    const int rodada = RodadaDiagnostico(operacao);
    // Only diagnosis operations of a kind with rules are checked; any other operation passes with
    // no message.
    if (!Fila.regras || rodada < 1)
        return QString();
    return VerificacaoAnimaisUpload::ValidarDiagnostico(*Fila.regras, linha, rodada, PermitirSemDg);
}

void TUploadLotesPorOperacao::AjustarDiagnosticosSemDg(QSqlRecord &linha, const QString &operacao) const
{
    if (Fila.regras)
        VerificacaoAnimaisUpload::AjustarDiagnostico(*Fila.regras, linha, RodadaDiagnostico(operacao), PermitirSemDg);
}

QString TUploadLotesPorOperacao::PrepararAnimal(QSqlRecord &linha, const QString &operacao)
{
    if (!Fila.regras)
        return QString();
    if (RodadaDiagnostico(operacao) > 0) {
        // The adjustment runs before the check, so a permitted missing diagnosis is already filled
        // in when the round is checked.
        AjustarDiagnosticosSemDg(linha, operacao);
        return ValidarAnimalDg(linha, operacao);
    }
    return ValidarAnimal(linha);
}

void TUploadLotesPorOperacao::EnviarRegistro(qint32 idFila)
{
    const TRodadaGravada r = GravarRodada(idFila);
    // An empty file name means the queue row had gone, so nothing is posted.
    if (!r.arquivo.isEmpty())
        EnviarArquivo(r.idLote, idFila, r.operacao, r.arquivo, r.idLoteMesclado);
}

TUploadLotesPorOperacao::TRodadaGravada TUploadLotesPorOperacao::GravarRodada(qint32 idFila)
{
    TRodadaGravada r;
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id = %2 LIMIT 1;")
            .arg(QLatin1String(Fila.tabelaFila), QString::number(idFila));
    Query.Open();
    // Taken off the queue since the list was shown: nothing left to send.
    if (Query.IsEmpty())
        return r;
    // The lot id and the operation are taken before the next statement replaces the result.
    const qint32 idLote = Query.FieldByName(QStringLiteral("id_lote")).AsInteger();
    const QString operacao = NomeOperacao(Query.FieldByName(QStringLiteral("nome_operacao")).AsString());

    // The operation names a table and an address: only the kind's own list is used,
    // so a stray name reads no table and posts nowhere.
    const QString endpoint = EndpointOperacao(operacao);
    if (endpoint.isEmpty())
        Raise(QStringLiteral("Lote: [ %1 ] Operação de upload desconhecida: \"%2\".").arg(QString::number(idLote), operacao));

    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id = %2 LIMIT 1;")
            .arg(QLatin1String(Fila.tabelaLote), QString::number(idLote));
    Query.Open();
    if (Query.IsEmpty())
        Raise(QStringLiteral("Lote: [ %1 ] O lote não foi encontrado no banco de dados.").arg(idLote));
    const QString nomeLote = Query.FieldByName(QStringLiteral("nome_lote")).AsString();
    // Lot tables without id_lote_mesclado give 0, which later skips the merged-lot clean-up.
    const qint32 idLoteMesclado =
        Query.HasField(QStringLiteral("id_lote_mesclado")) ? Query.FieldByName(QStringLiteral("id_lote_mesclado")).AsInteger() : 0;
    ordered_json documento = IniciarDocumento(Query.CurrentRecord(), operacao);

    // frmProgress may be null, so every window update is guarded.
    if (frmProgress) {
        frmProgress->SetOperationCaption(QStringLiteral("Lote: [ %1 ] %2").arg(QString::number(idLote), nomeLote));
        frmProgress->ResetSubOperation();
        frmProgress->SetSubOperationCaption(operacao.toUpper());
    }

    // All rows of the round in one read: the same rows, in the order the lot's
    // index gives them, as reading each id would.
    Query.SQL = QStringLiteral("SELECT * FROM %1%2 WHERE id_lote = %3;")
                    .arg(QLatin1String(Fila.prefixoRodada), operacao,
                         QString::number(idLote));
    Query.Open();
    const int total = Query.RecordCount();
    if (frmProgress) {
        // The maximum is set before the loop, so each step shows its share of the round's rows.
        frmProgress->SetSubOperationMax(total);
        Atualizar();
    }
    QString mensagens;
    int posicao = 0;
    TRitmoProgresso ritmo = RitmoFilhos();
    for (Query.First(); !Query.Eof(); Query.Next()) {
        QSqlRecord linha = Query.CurrentRecord();
        // Messages from every animal are gathered before raising, so all failing animals are
        // reported together. The document is built meanwhile, but no file is written when any
        // check fails.
        mensagens += PrepararAnimal(linha, operacao);
        AdicionarFilho(documento, "animais", linha);
        ritmo.Passo(++posicao);
    }
    // An empty round draws nothing. Otherwise the last position is always drawn, since Passo may
    // have skipped it.
    if (posicao > 0)
        ritmo.Fim(posicao);
    if (!mensagens.isEmpty())
        Raise(QStringLiteral("Lote: %1 - %2\r").arg(QString::number(idLote), nomeLote) + mensagens);

    if (Fila.semOrigemNosDiagnosticos && RodadaDiagnostico(operacao) > 0) {
        Query.SQL = QStringLiteral("SELECT * FROM tb_animais_sem_origem WHERE id_lote = %1 ORDER BY id;").arg(idLote);
        Query.Open();
        for (Query.First(); !Query.Eof(); Query.Next())
            AdicionarFilho(documento, "sem_origem", Query.CurrentRecord());
    }
    Query.Close();

    r.idLote = idLote;
    r.idLoteMesclado = idLoteMesclado;
    r.operacao = operacao;
    r.arquivo = NomeArquivo(idLote, operacao);
    // The file is written only after every check has passed, and r carries what EnviarArquivo
    // needs.
    GravarDocumento(documento, r.arquivo);
    return r;
}

void TUploadLotesPorOperacao::EnviarArquivo(qint32 idLote, qint32 idFila, const QString &operacao,
                                            const QString &arquivo, qint32 idLoteMesclado)
{
    const QString endpoint = EndpointOperacao(operacao);
    // Example: dg1 of the IATF kind posts to /uploads/iatf/uploadDg1.php; an unknown name gives an
    // empty path.
    const QString caminho = endpoint.isEmpty() ? QString() : QStringLiteral("/uploads/") + endpoint;
    TUploadWorker::EnviarArquivo(idLote, arquivo, caminho, [&](const QJsonObject &) {
        TTransaction unidade;
        // The queue row goes first so the next check can find the lot without pending rows. The
        // lot goes before the merged-lot check so it no longer counts as a member.
        ExcluirPendencia(idFila);
        ExcluirLoteSemPendencias(idLote);
        if (idLoteMesclado > 0 && Fila.tabelaMesclado)
            ExcluirLoteMescladoVazio(idLoteMesclado);
        unidade.Commit();
    });
}

void TUploadLotesPorOperacao::ExcluirPendencia(qint32 idFila)
{
    Query.SQL = QStringLiteral("DELETE FROM %1 WHERE id = %2;").arg(QLatin1String(Fila.tabelaFila), QString::number(idFila));
    Query.ExecSQL();
}

void TUploadLotesPorOperacao::ExcluirLoteSemPendencias(qint32 idLote)
{
    Query.SQL = QStringLiteral("SELECT id FROM %1 WHERE id_lote = %2 LIMIT 1;")
            .arg(QLatin1String(Fila.tabelaFila), QString::number(idLote));
    // Any other queue row for the same lot keeps the lot: with dg2 still queued, the lot stays
    // after dg1 is sent.
    if (Query.Count() > 0)
        return;
    Query.SQL = QStringLiteral("DELETE FROM %1 WHERE id = %2;").arg(QLatin1String(Fila.tabelaLote), QString::number(idLote));
    Query.ExecSQL();
}

void TUploadLotesPorOperacao::ExcluirLoteMescladoVazio(qint32 idLoteMesclado)
{
    // Kinds without merged lots return here even on a direct call.
    if (!Fila.tabelaMesclado)
        return;
    Query.SQL = QStringLiteral("SELECT id FROM %1 WHERE id_lote_mesclado = %2 LIMIT 1;")
                    .arg(QLatin1String(Fila.tabelaLote),
                         QString::number(idLoteMesclado));
    // Any lot still naming the merged lot keeps it.
    if (Query.Count() > 0)
        return;
    Query.SQL = QStringLiteral("DELETE FROM %1 WHERE id = %2;")
            .arg(QLatin1String(Fila.tabelaMesclado), QString::number(idLoteMesclado));
    Query.ExecSQL();
}
