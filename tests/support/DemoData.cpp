/*
 * Builds the demo SQLite data for tests and for the demo program folder. Referencias and Lotes run
 * fixed SQL scripts through run, which executes them one statement at a time and raises on the
 * first failure. ListasDaCarga adds the reference lists of the fake service's full load by going
 * through each load definition's own reader. CriarBanco copies the template schema into a new
 * file, fills it in a fixed order (Preencher, ListasDaCarga, LotesTetf) and tears its named
 * connection down before passing on any failure.
 */
#include "support/DemoData.h"

#include "core/ZeosQuery.h"
#include "support/FixturesCarga.h"
#include "sync/CargaTabelas.h"
#include "platform/Exceptions.h"
#include "platform/UserFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <exception>

namespace {
// Runs a script of many statements by splitting it with TZeosQuery::SplitStatements and executing
// each piece with its own QSqlQuery, so every statement reaches the driver separately.
void run(QSqlDatabase db, const char *sql)
{
    // Statements run in script order. No transaction is opened, so after a failure the rows
    // inserted by earlier statements stay in the database and the later statements never run.
    for (const QString &s : TZeosQuery::SplitStatements(QString::fromUtf8(sql))) {
        QSqlQuery q(db);
        // The driver's message is followed by the failing statement itself, so a broken fixture
        // points straight at the insert that failed.
        if (!q.exec(s))
            Raise(q.lastError().text() + QStringLiteral("\n") + s);
    }
}
} // namespace

namespace DemoData {

// The product flags line up with standard protocol 1. Implant 1 has es_implante, estrogen 2 is the
// wave synchroniser, and luteolysis 3, follicular 4 and ovulatory 5 are the products its
// id_produto_* columns name, each with the one phase flag set. Product 6 is flagged GnRH for the
// TETF protocols.
void Referencias(QSqlDatabase db)
{
    run(db, R"(
INSERT INTO tb_pessoas(id, nome_pessoa) VALUES(1, 'JOÃO DA SILVA');
INSERT INTO tb_fazendas(id, id_pessoa, nome_fazenda) VALUES(10, 1, 'FAZENDA BOA VISTA');
INSERT INTO tb_fazendas(id, id_pessoa, nome_fazenda) VALUES(11, 1, 'FAZENDA SANTA RITA');
INSERT INTO tb_fazendas(id, id_pessoa, nome_fazenda) VALUES(12, 1, 'FAZENDA SEM LOTES');
INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, 'ESTAÇÃO 2024/2025');
INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(2, 'ESTAÇÃO 2025/2026');
INSERT INTO tb_racas(id, nome_raca) VALUES(1, 'NELORE');
INSERT INTO tb_racas(id, nome_raca) VALUES(2, 'ANGUS');
INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES(1, 'NULÍPARA', 1);
INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES(2, 'PRIMÍPARA', 2);
INSERT INTO tb_categorias_parto(id, nome_categoria, ordem) VALUES(3, 'MULTÍPARA', 3);
INSERT INTO tb_programas_fomento(id, nome_programa) VALUES(1, 'PROGRAMA ESTADUAL');
INSERT INTO tb_produtos_protocolo(id, nome_produto, es_implante, es_sincronizador_onda, es_fase_luteolise,
    es_fase_desenvolvimento_folicular, es_fase_estimulo_ovulatorio, es_fase_gnrh) VALUES
    (1, 'IMPLANTE P4 1G', 1, 0, 0, 0, 0, 0),
    (2, 'BENZOATO DE ESTRADIOL', 0, 1, 0, 0, 0, 0),
    (3, 'CLOPROSTENOL', 0, 0, 1, 0, 0, 0),
    (4, 'ECG 300UI', 0, 0, 0, 1, 0, 0),
    (5, 'CIPIONATO DE ESTRADIOL', 0, 0, 0, 0, 1, 0),
    (6, 'GNRH', 0, 0, 0, 0, 0, 1);
INSERT INTO tb_protocolos_padrao(id, nome_protocolo, tipo_protocolo, id_implante, id_estrogeno, dias_inicio,
    dias_luteolise1, dias_luteolise2, dias_estimulo_folicular1, dias_estimulo_folicular2, dias_estimulo_ovulatorio,
    dias_retirada_implante, tem_luteolise2, tem_estimulo_folicular2, id_produto_luteolise1, id_produto_luteolise2,
    id_produto_estimulo_folicular1, id_produto_estimulo_folicular2, id_produto_estimulo_ovulatorio, dose_estrogeno,
    dose_luteolise1, dose_luteolise2, dose_estimulo_folicular1, dose_estimulo_folicular2, dose_estimulo_ovulatorio,
    estimulo_folicular_final) VALUES
    (1, 'PROTOCOLO 3 MANEJOS', 1, 1, 2, 11, 2, 0, 2, 0, 2, 2, 0, 0, 3, 0, 4, 0, 5, 2.0, 2.0, 0, 1.5, 0, 0.5, 'ECG');
INSERT INTO tb_tecnicos(id, nome_tecnico, ativo) VALUES(1, 'DRA. ANA PEREIRA', 1);
INSERT INTO tb_inseminadores(id, nome_inseminador, ativo) VALUES(1, 'CARLOS SOUZA', 1);
)");
}

// Must run after Referencias, since every row here points at its farms, seasons, breeds,
// categories and products. Negative ids are the rows made on this computer and positive ids the
// imported ones.
void Lotes(QSqlDatabase db)
{
    // The dates follow the standard protocol. Lot -1 starts on 2024-10-31, 11 days (dias_inicio)
    // before insemination on 2024-11-11, and its luteolysis falls 2 days before insemination. For
    // lot 500, data_lib_touro 2024-10-08 is the insemination date 2024-10-01 plus dias_lib_touro
    // 7, and its DG on 2024-11-05 is the 35 days stored. tb_sequencia_animais is updated rather
    // than inserted: if row id 1 is absent, the UPDATE changes nothing and raises no error.
    run(db, R"(
-- Bulls and semen batches in use, so an animal of the demo lots can be recorded.
INSERT INTO tb_touros(id, nome_touro, id_raca, ativo) VALUES(20, 'NELORE ELITE FIV', 1, 1),
    (21, 'ANGUS BLACK STAR', 2, 1);
INSERT INTO tb_partidas_touro(id, id_touro, partida) VALUES(20, 20, 'NE-2401'), (21, 20, 'NE-2402'),
    (22, 21, 'AB-0915');

INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, qtd_animais, id_raca, id_categoria_partos,
    data_inseminacao, hora_inseminacao, dias_lib_touro, origem_pre_lote) VALUES
    (-1, 'LOTE 01 - NOVILHAS', 10, 1, 3, 1, 1, '2024-11-11', '08:00:00', 5, 0),
    (-2, 'LOTE 02 - VACAS', 10, 1, 40, 1, 3, '2024-11-20', '07:30:00', 5, 0),
    (-3, 'LOTE 03 - SANTA RITA', 11, 1, 25, 2, 2, '2024-11-15', NULL, 5, 0);
INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, qtd_animais, id_raca, id_categoria_partos,
    data_inseminacao, dias_lib_touro, origem_pre_lote, id_lote_mesclado, data_importacao) VALUES
    (500, 'LOTE 500 - IMPORTADO', 10, 1, 2, 1, 2, '2024-10-01', 7, 1, 1, '2024-09-20');
UPDATE tb_lotes_iatf SET data_lib_touro = '2024-10-08' WHERE id = 500;
INSERT INTO tb_protocolos_iatf1(id_lote, data_inseminacao, hora_inseminacao, data_inicio_protocolo, id_implante,
    uso_implante, id_estrogeno, dose_estrogeno, data_luteolise1, id_produto_luteolise1, dose_luteolise1,
    data_estimulo_folicular1, id_produto_estimulo_folicular1, dose_estimulo_folicular1, estimulo_folicular_final,
    data_estimulo_ovulatorio, id_produto_estimulo_ovulatorio, dose_estimulo_ovulatorio, data_retirada_implante) VALUES
    (-1, '2024-11-11', '08:00:00', '2024-10-31', 1, 1, 2, 2.0, '2024-11-09', 3, 2.0, '2024-11-09', 4, 1.5, 'ECG',
     '2024-11-09', 5, 0.5, '2024-11-09'),
    (-2, '2024-11-20', '07:30:00', '2024-11-09', 1, 0, 2, 2.0, '2024-11-18', 3, 2.0, NULL, NULL, NULL, 'N',
     '2024-11-18', 5, 0.5, '2024-11-18'),
    (-3, '2024-11-15', NULL, '2024-11-04', 1, 2, 2, 2.0, NULL, NULL, NULL, NULL, NULL, NULL, 'N',
     NULL, NULL, NULL, '2024-11-13'),
    (500, '2024-10-01', NULL, '2024-09-20', 1, 1, 2, 2.0, NULL, NULL, NULL, NULL, NULL, NULL, 'RB',
     NULL, NULL, NULL, '2024-09-29');
INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, data_inseminacao, es_descarte,
    sequencia) VALUES
    (-1, -1, '1001', 1, 1, '2024-11-11', 0, 1),
    (-2, -1, '1002', 1, 1, '2024-11-11', 0, 2),
    (-3, -1, '1003', 1, 1, '2024-11-11', 0, 3),
    (9001, 500, '2001', 1, 2, '2024-10-01', 0, 1),
    (9002, 500, '2002', 1, 2, '2024-10-01', 0, 2);
INSERT INTO tb_dg1(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, data_ultima_inseminacao, data_dg,
    dias_inseminacao, dg_prenhez, origem_animal, origem_prenhez) VALUES
    (9001, 500, '2001', 1, 2, '2024-10-01', '2024-11-05', 35, 'PN', 'IATF1', 'IATF1'),
    (9002, 500, '2002', 1, 2, '2024-10-01', '2024-11-05', 35, 'VA', 'IATF1', NULL);
UPDATE tb_sequencia_animais SET id_animal_iatf = -3 WHERE id = 1;
INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) VALUES(-1, 1, 'IATF1', 0);
INSERT INTO tb_lotes_mesclados_iatf(id, id_fazenda, id_estacao_monta, nome_lote, qtd_lotes, data_registro,
    tipo_operacao) VALUES
    (1, 10, 1, 'MESCLA DG NOVEMBRO', 1, '2024-11-06 10:00:00', 1),
    (2, 10, 1, 'MESCLA VAZIA', 0, '2024-11-07 09:00:00', 2);
INSERT INTO tb_pre_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, qtd_animais, id_raca, id_categoria_partos,
    data_inicio_protocolo, data_inseminacao, uso_implante, estimulo_folicular_final, dias_lib_touro) VALUES
    (-1, 'PRÉ-LOTE NOVILHAS 2', 10, 1, 30, 1, 1, '2024-12-01', '2024-12-12', 1, 'ECG', 5),
    (300, 'PRÉ-LOTE VALIDADO', 10, 1, 20, 1, 3, '2024-12-03', '2024-12-14', 2, 'N', 5);
INSERT INTO tb_lotes_apenas_dg(id, nome_lote, id_fazenda, id_estacao_monta, qtd_animais) VALUES
    (-1, 'DG TOUROS REPASSE', 10, 1, 50);
-- A TETF lot made on this computer, with its TETF1 protocol and no round yet.
INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, qtd_animais, id_raca, id_categoria_partos,
    data_transferencia, hora_transferencia, dias_lib_touro, origem_pre_lote) VALUES
    (-1, 'TETF 01 - RECEPTORAS', 10, 1, 20, 1, 3, '2024-11-25', '09:00:00', 5, 0);
INSERT INTO tb_protocolos_tetf1(id_lote, data_transferencia, hora_transferencia, data_inicio_protocolo, id_implante,
    uso_implante, id_estrogeno, dose_estrogeno, estimulo_folicular_final, data_gnrh, id_produto_gnrh, dose_gnrh,
    data_retirada_implante) VALUES
    (-1, '2024-11-25', '09:00:00', '2024-11-08', 1, 1, 2, 2.0, 'N', '2024-11-17', 6, 2.5, '2024-11-16');
)");
}

// Points at farm 10, bull 20, technician 1 and product 6, so Preencher must have run first.
void LotesTetf(QSqlDatabase db)
{
    // Lot 600's data_lib_touro 2024-10-17 is transfer day 2024-10-10 plus 7. The DG on 2024-11-08
    // is 29 days after transfer, so the pregnant recipient's gestation is 29 + 7 = 36. The empty
    // one ('VC') has a NULL gestation.
    run(db, R"(
INSERT INTO tb_pre_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, qtd_animais, id_raca, id_categoria_partos,
    dias_lib_touro, data_importacao, hora_importacao, data_inicio_protocolo, id_implante, uso_implante, id_estrogeno,
    dose_estrogeno, data_transferencia, hora_transferencia, estimulo_folicular_final, data_gnrh, id_produto_gnrh,
    dose_gnrh, data_retirada_implante) VALUES
    (400, 'PRÉ-LOTE RECEPTORAS', 10, 1, 3, 1, 3, 5, '2024-11-25', '10:00:00', '2024-12-01', 1, 1, 2, 2.0,
     '2024-12-18', '08:00:00', 'N', '2024-12-10', 6, 2.5, '2024-12-09');
INSERT INTO tb_animais_pre_lote_tetf(id_animal, id_lote, numero_receptora, numero_registro, id_raca,
    id_categoria_partos, ecc, peso_animal_kg, ciclicidade, uso_implante) VALUES
    (40001, 400, '3001', 'RG 3001', 1, 3, 3.0, 420.0, 1, 1),
    (40002, 400, '3002', NULL, 1, 3, 3.25, 405.5, 1, 1),
    (40003, 400, '3003', NULL, 1, 3, 2.75, 398.0, 2, 1);

INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, qtd_animais, id_raca, id_categoria_partos,
    data_transferencia, hora_transferencia, dias_lib_touro, data_lib_touro, data_importacao, hora_importacao,
    origem_pre_lote, id_lote_mesclado) VALUES
    (600, 'TETF 600 - IMPORTADO', 10, 1, 2, 1, 3, '2024-10-10', '08:00:00', 7, '2024-10-17', '2024-10-01',
     '09:00:00', 0, 1);
INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, id_categoria_partos, id_raca, id_doadora, id_touro,
    data_transferencia, hora_transferencia, id_tecnico, classe_embriao, es_descarte) VALUES
    (60001, 600, '2101', 3, 1, 300, 20, '2024-10-10', '08:00:00', 1, 1, 0),
    (60002, 600, '2102', 3, 1, 300, 20, '2024-10-10', '08:10:00', 1, 1, 0);
-- The gestation of a transfer counts the embryo's 7 days beyond the days since transfer.
INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos, id_touro, id_doadora,
    id_tecnico, data_dg, data_ultima_transferencia, dias_transferencia, dg_prenhez, dias_gestacao, origem_animal,
    origem_prenhez) VALUES
    (60001, 600, '2101', 1, 3, 20, 300, 1, '2024-11-08', '2024-10-10', 29, 'PN', 36, 'TETF1', 'TETF1'),
    (60002, 600, '2102', 1, 3, 20, 300, 1, '2024-11-08', '2024-10-10', 29, 'VC', NULL, 'TETF1', NULL);
INSERT INTO tb_lotes_mesclados_tetf(id, id_fazenda, id_estacao_monta, nome_lote, qtd_lotes, data_registro,
    tipo_operacao) VALUES
    (1, 10, 1, 'MESCLA RECEPTORAS', 1, '2024-11-10 10:00:00', 2);
INSERT INTO tb_protocolos_tetf_mesclado(id_lote, data_transferencia, hora_transferencia, data_inicio_protocolo,
    id_implante, uso_implante, id_estrogeno, dose_estrogeno, estimulo_folicular_final, data_gnrh, id_produto_gnrh,
    dose_gnrh, data_retirada_implante) VALUES
    (1, '2024-11-28', '08:00:00', '2024-11-11', 1, 2, 2, 2.0, 'N', '2024-11-20', 6, 2.5, '2024-11-19');
)");
}

// For each fixture table, this finds the load definition whose caminho matches and prepares one
// INSERT whose columns follow the definition's members. It then feeds every JSON element through
// TCargaTabela::LerElemento and executes the insert once per element.
void ListasDaCarga(QSqlDatabase db)
{
    for (const FixturesCarga::Tabela &t : FixturesCarga::Tabelas()) {
        const auto &cargas = DefinicoesCarga();
        const auto definicao = std::find_if(cargas.begin(), cargas.end(), [&](const TDefinicaoCarga &d) {
            return t.caminho == QLatin1String(d.caminho);
        });
        // A fixture with no matching definition stops the whole fill instead of being skipped.
        if (definicao == cargas.end())
            Raise(QStringLiteral("Lista sem carga: ") + t.caminho);
        // Columns and placeholders grow together, one pair per member. Three members, for example,
        // give "(a, b, c) VALUES(?, ?, ?)".
        QStringList colunas, lugares;
        for (const TMembroCarga &m : definicao->membros) {
            colunas << QString::fromLatin1(m.coluna);
            lugares << QStringLiteral("?");
        }
        QSqlQuery q(db);
        // OR IGNORE skips any element whose key already exists, so rows written earlier by
        // Preencher win over the service's list.
        if (!q.prepare(QStringLiteral("INSERT OR IGNORE INTO %1(%2) VALUES(%3)")
                           .arg(QLatin1String(definicao->tabela), colunas.join(QStringLiteral(", ")),
                                lugares.join(QStringLiteral(", ")))))
            Raise(q.lastError().text());
        const TCargaTabela carga(*definicao);
        // If dados is not a JSON array, fromJson(...).array() is empty and the table gets no rows,
        // without an error.
        const QJsonArray elementos = QJsonDocument::fromJson(t.dados).array();
        for (int i = 0; i < elementos.size(); ++i) {
            // i + 1 gives the element's position counted from 1.
            const QVariantList valores = carga.LerElemento(elementos.at(i), i + 1);
            // Values are bound by position, so the c-th value goes to the c-th member's column.
            // The one prepared query is reused for every element.
            for (int c = 0; c < valores.size(); ++c)
                q.bindValue(c, valores.at(c));
            // The error names the fixture table, not the target table.
            if (!q.exec())
                Raise(q.lastError().text() + QStringLiteral("\n") + t.tabela);
        }
    }
}

void CriarBanco(const QString &home)
{
    // mkpath's result is not checked. A folder that cannot be made shows up as a failed copy just
    // below.
    QDir(home).mkpath(QStringLiteral("database"));
    const QString path = QDir(home).filePath(QStringLiteral("database/morvanta.db3"));
    // QFile::copy does not overwrite an existing file, so any earlier database is removed first. A
    // missing file makes this a harmless no-op.
    QFile::remove(path);
    // MORVANTA_TEMPLATE_DB is a path fixed at build time. Without a copy there is nothing to fill,
    // so this raises at once.
    if (!QFile::copy(QStringLiteral(MORVANTA_TEMPLATE_DB), path))
        Raise(QStringLiteral("Não foi possível copiar ") + QStringLiteral(MORVANTA_TEMPLATE_DB));
    // A copy keeps the template's permissions (read-only where it is installed): the
    // demo database gets the user's own, like any file they make.
    GiveUserPermissions(path);
    // A named connection keeps the process's default connection untouched.
    const QString nome = QStringLiteral("demo_data");
    // The failure is held instead of thrown straight out, so the QSqlDatabase handle leaves its
    // scope before removeDatabase runs. Removing a connection while a handle to it still exists
    // makes Qt warn that it is still in use.
    std::exception_ptr falha;
    {
        // addDatabase with a name already registered replaces that connection, which can only
        // happen if a previous call failed to remove it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(path);
        try {
            if (!db.open())
                Raise(db.lastError().text());
            // Order matters. Preencher comes before ListasDaCarga, so that list's OR IGNORE keeps
            // the demo rows, and LotesTetf needs the bulls, technicians and product 6 inserted
            // earlier.
            Preencher(db);
            ListasDaCarga(db);
            LotesTetf(db);
        } catch (...) {
            // Any exception is caught, including a failed open, so cleanup always runs.
            falha = std::current_exception();
        }
        // Closed on success and on failure alike, before the handle goes out of scope.
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    // The original exception is rethrown unchanged once the connection is gone. A half-filled file
    // stays at path.
    if (falha)
        std::rethrow_exception(falha);
}

} // namespace DemoData
