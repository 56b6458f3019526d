/*
 * Seeds a connected FreshDatabase with rows of every upload kind and gives the upload tests their
 * shared helpers. Semear writes the starting data: negative ids are rows made on this computer,
 * positive ones rows already sent. EnviarTouroLocal moves the database to the state after the
 * local bull's upload. Retrato turns a table's matching rows into one comparable text, so a test
 * can take it before and after an action. The file helpers find leftovers on disk.
 * ExecutarComoJanela runs a worker with the same guard, run and message-box order that an upload
 * window uses.
 */
#include "support/FixturesUpload.h"

#include "core/Utils.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "support/FreshDatabase.h"
#include "sync/UploadWorker.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlQuery>

namespace FixturesUpload {

// Every queue row starts with status_upload 0. Each queue table numbers its own rows, so ids 1 to
// 3 appear in the IATF, diagnosis-only and TETF queues alike. Texts carry accents and colons so
// that quoting and encoding are exercised.
void Semear(const FreshDatabase &db)
{
    // The whole script goes through FreshDatabase::exec, which splits it into single statements;
    // the first statement that fails ends the test with qFatal, so later inserts never run
    // half-applied.
    db.exec(QStringLiteral(
        "INSERT INTO tb_touros (id, nome_touro) VALUES (-4, 'TOURO LOCAL');"
        "INSERT INTO tb_touros (id, nome_touro) VALUES (12, 'ENVIADO');"

        "INSERT INTO tb_lotes_iatf (id, nome_lote, id_fazenda, data_inseminacao) VALUES (-1, 'Lote Um', 7, '2026-10-01');"
        "INSERT INTO tb_lotes_iatf (id, nome_lote, id_fazenda, id_lote_mesclado) VALUES (-2, 'Lote Dois', 7, 4);"
        "INSERT INTO tb_lotes_mesclados_iatf (id, nome_lote, qtd_lotes) VALUES (4, 'Mesclado', 1);"
        "INSERT INTO tb_uploads_iatf (id, id_lote, id_operacao, nome_operacao, status_upload) VALUES (1, -1, 1, 'IATF1', 0);"
        "INSERT INTO tb_uploads_iatf (id, id_lote, id_operacao, nome_operacao, status_upload) VALUES (2, -1, 2, 'DG1', 0);"
        "INSERT INTO tb_uploads_iatf (id, id_lote, id_operacao, nome_operacao, status_upload) VALUES (3, -2, 1, 'IATF1', 0);"
        "INSERT INTO tb_iatf1 (id_animal, id_lote, numero_animal, id_touro, partida_touro, id_inseminador, id_tecnico, "
        "id_categoria_partos, id_raca, ecc, data_inseminacao, hora_inseminacao) VALUES "
        "(-101, -1, 'A101', -4, 'P1', 3, 2, 1, 5, 3.25, '2026-10-01', '07:45:00'),"
        "(-102, -1, 'A102', 12, 'P2', 3, 2, 1, 5, 2.5, '2026-10-01', '07:50:00'),"
        "(-201, -2, 'B201', 12, 'P2', 3, 2, 1, 5, 3, '2026-10-02', NULL);"
        "INSERT INTO tb_dg1 (id_animal, id_lote, numero_animal, id_touro, data_dg, dias_inseminacao, dg_prenhez, "
        "dias_gestacao, origem_animal, origem_prenhez, obs) VALUES "
        "(-101, -1, 'A101', -4, '2026-11-10', 40, 'PN', 40, 'IATF1', 'IATF1', 'Prenhe: ótima'),"
        "(-102, -1, 'A102', 12, '2026-11-10', 40, 'VC', 0, 'IATF1', NULL, NULL);"
        "INSERT INTO tb_animais_sem_origem (id, id_lote, data, numero_animal, dg_final, obs) VALUES "
        "(1, -1, '2026-11-10', 'SO1', 'PN', 'Sem brinco: achada');"

        "INSERT INTO tb_lotes_apenas_dg (id, nome_lote, id_fazenda) VALUES (-5, 'Apenas Cinco', 7), (-6, 'Apenas Seis', 7);"
        "INSERT INTO tb_uploads_apenas_dg (id, id_lote, id_operacao, nome_operacao, status_upload) VALUES "
        "(1, -5, 1, 'DG1', 0), (2, -5, 2, 'DG2', 0), (3, -6, 1, 'DG1', 0);"
        "INSERT INTO tb_ap_dg1 (id_animal, id_lote, numero_animal, data_dg, dg_prenhez, peso_animal_kg) VALUES "
        "(-501, -5, 'C501', '2026-11-12', NULL, 410.25), (-601, -6, 'C601', '2026-11-12', 'PN', NULL);"
        "INSERT INTO tb_ap_dg2 (id_animal, id_lote, numero_animal, data_dg, dg_prenhez) VALUES "
        "(-501, -5, 'C501', '2026-12-10', 'PN');"

        "INSERT INTO tb_pre_lotes_iatf (id, nome_lote, id_fazenda) VALUES (-8, 'Pré Oito', 7), (-9, 'Pré Nove', 7), "
        "(-10, 'Pré Dez', 7);"
        "INSERT INTO tb_animais_pre_lote_iatf (id_animal, id_lote, numero_animal, ecc, sequencia) VALUES "
        "(-801, -8, 'D801', 3.5, 1), (-802, -8, 'D802', 2.75, 2), (-901, -9, 'D901', NULL, 1);"
        "INSERT INTO tb_pre_lotes_tetf (id, nome_lote, id_fazenda) VALUES (-11, 'Pré Onze', 7), (-12, 'Pré Doze', 7), "
        "(-13, 'Pré Treze', 7);"
        "INSERT INTO tb_animais_pre_lote_tetf (id_animal, id_lote, numero_receptora, id_touro) VALUES "
        "(-1101, -11, 'R1101', -4), (-1201, -12, 'R1201', 12);"

        "INSERT INTO tb_doadoras (id, nome_doadora) VALUES (30, 'DOADORA ENVIADA');"
        "INSERT INTO tb_lotes_tetf (id, nome_lote, id_fazenda, data_transferencia) VALUES (-21, 'Tetf Um', 7, '2026-10-01');"
        "INSERT INTO tb_lotes_tetf (id, nome_lote, id_fazenda, id_lote_mesclado) VALUES (-22, 'Tetf Dois', 7, 6);"
        "INSERT INTO tb_lotes_mesclados_tetf (id, nome_lote, qtd_lotes) VALUES (6, 'Mesclado TE', 1);"
        // Every TETF lot made here is made with its TETF1 protocol.
        "INSERT INTO tb_protocolos_tetf1 (id_lote, data_transferencia, hora_transferencia, data_inicio_protocolo) VALUES "
        "(-21, '2026-10-01', '07:30:00', '2026-09-14'), (-22, '2026-10-02', NULL, '2026-09-15');"
        "INSERT INTO tb_uploads_tetf (id, id_lote, id_operacao, nome_operacao, status_upload) VALUES "
        "(1, -21, 1, 'TETF1', 0), (2, -21, 2, 'DG1', 0), (3, -22, 1, 'TETF1', 0);"
        "INSERT INTO tb_tetf1 (id_animal, id_lote, numero_receptora, id_touro, id_doadora, id_tecnico, id_raca, "
        "id_categoria_partos, classe_embriao, ecc, data_transferencia, hora_transferencia) VALUES "
        "(-2101, -21, 'R2101', 12, 30, 2, 5, 1, 1, 3.25, '2026-10-01', '07:45:00'),"
        "(-2102, -21, 'R2102', 12, 30, 2, 5, 1, 2, 2.5, '2026-10-01', '07:50:00'),"
        "(-2201, -22, 'R2201', 12, 30, 2, 5, 1, 1, 3, '2026-10-02', NULL);"
        "INSERT INTO tb_tedg1 (id_animal, id_lote, numero_receptora, id_touro, id_doadora, data_dg, dias_transferencia, "
        "dg_prenhez, sexo_prenhez, dias_gestacao, origem_animal, origem_prenhez, obs) VALUES "
        "(-2101, -21, 'R2101', 12, 30, '2026-10-31', 30, 'PN', 1, 37, 'TETF1', 'TETF1', 'Prenhe: ótima'),"
        "(-2102, -21, 'R2102', 12, 30, '2026-10-31', 30, 'VC', NULL, 0, 'TETF1', NULL, NULL);"

        "INSERT INTO tb_coleta_ovulos (id, id_fazenda, data_coleta, obs, qtd_media_doadora, perc_viaveis) VALUES "
        "(-31, 7, '2026-11-20', 'Coleta: manhã', 12.5, 40), (-32, 7, '2026-11-21', NULL, 3, 0), "
        "(-33, 7, '2026-11-22', NULL, NULL, NULL);"
        "INSERT INTO tb_coleta_ovulos_animais (id, id_coleta, id_doadora, id_touro1, id_touro2, hora_coleta, g1, "
        "qtd_total, obs, sequencia) VALUES "
        "(1, -31, 30, 12, NULL, '08:10:00', 4, 10, 'Ótima', 1), (2, -31, 30, 12, 12, '08:40:00', 2, 15, NULL, 2), "
        "(3, -32, 30, NULL, NULL, NULL, 0, 3, NULL, 1);"));
}

// Applies the same renumbering to every table where Semear references bull -4: tb_iatf1 and tb_dg1
// for animal -101, and tb_animais_pre_lote_tetf for animal -1101.
void EnviarTouroLocal(const FreshDatabase &db)
{
    // The bull row and its three references change in one script. This leaves no row that still
    // points at -4 once the call returns.
    db.exec(QStringLiteral("UPDATE tb_touros SET id = 104 WHERE id = -4;"
                           "UPDATE tb_iatf1 SET id_touro = 104 WHERE id_touro = -4;"
                           "UPDATE tb_dg1 SET id_touro = 104 WHERE id_touro = -4;"
                           "UPDATE tb_animais_pre_lote_tetf SET id_touro = 104 WHERE id_touro = -4;"));
}

QString Retrato(const FreshDatabase &db, const QString &tabela, const QString &condicao)
{
    QStringList colunas;
    QSqlQuery q(db.db());
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1);").arg(tabela)))
        qFatal("Retrato: %s", qPrintable(tabela));
    while (q.next())
        colunas << QStringLiteral("quote(%1)").arg(q.value(1).toString());
    if (colunas.isEmpty())
        qFatal("Retrato: no table %s", qPrintable(tabela));
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid;")
                    .arg(colunas.join(QStringLiteral(" || '|' || ")), tabela, condicao)))
        qFatal("Retrato: %s", qPrintable(tabela));
    // The result is the table name, a colon, and one line per row ending in a newline. When no row
    // matches, it is just "tabela:" and a newline, which still compares equal only to another
    // empty snapshot of the same table.
    QString out = tabela + QLatin1Char(':');
    while (q.next())
        out += QLatin1Char('\n') + q.value(0).toString();
    return out + QLatin1Char('\n');
}

// Walks the folder and all its subfolders, including hidden and system files, and searches the raw
// bytes. The text must therefore be given in the encoding the file uses. A file that cannot be
// opened is skipped rather than reported.
QStringList ArquivosComTexto(const QString &pasta, const QByteArray &texto)
{
    QStringList achados;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // Each file is read whole into memory before the search.
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(texto))
            achados << f.fileName();
    }
    // Entries are the paths produced by the iterator, which include the folder given.
    return achados;
}

// Returns only the names of plain files at the top of the uploads folder, without their paths;
// folders are not listed.
QStringList ArquivosDeUpload() { return QDir(UploadsDir()).entryList(QDir::Files | QDir::Hidden); }

// The check of pending registrations runs first. If it throws, Executar is never called.
void ExecutarComoJanela(TUploadWorker &worker)
{
    // Only Exception is caught. Any other thrown type leaves this function without showing a
    // dialog.
    try {
        worker.VerificarCadastrosPendentes();
        worker.Executar();
    } catch (const Exception &e) {
        // Exactly one dialog is shown per call: this error box, or the success box below, never
        // both.
        Dialogs::Error(e.Message());
        return;
    }
    Dialogs::Information(QStringLiteral("Upload efetuado com sucesso."));
}

} // namespace FixturesUpload
