#include "LeituraPlanilha.h"

#include "support/FreshDatabase.h"

#include "core/Progress.h"
#include "platform/Clock.h"
#include "reports/RelatorioLotesTetf.h"
#include "reports/RelatorioPreLotesTetf.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using leitura::Tabela;

// TETF lot -1 with three recipients in TETF1 and two in DG1; lot 7's row must stay out.
// R11 and R13 hold a value of their own in every column the sheets show (and another in
// the columns beside them that the sheets leave out): three breeds (recipient, donor,
// bull), two people, two weights and scores; R12 holds nulls and codes no table knows.
// The six flags of the three recipients differ column from column.
// Pre-lot -3 with two recipients.
void inserir(const FreshDatabase &db)
{
    db.exec(QStringLiteral(
        "INSERT INTO tb_fazendas(id, nome_fazenda) VALUES (10, 'Fazenda & Filhos');"
        "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES (1, 'Estação 24/25');"
        "INSERT INTO tb_racas(id, nome_raca) VALUES (1, 'Nelore'), (2, 'Angus'), (3, 'Gir');"
        "INSERT INTO tb_categorias_parto(id, nome_categoria) VALUES (1, 'Novilha'), (2, 'Multípara');"
        "INSERT INTO tb_doadoras(id, nome_doadora, rgd, id_raca) VALUES (5, 'DOADORA X', 'RGD9', 3),"
        " (6, 'DOADORA Y', 'RGD8', 1);"
        "INSERT INTO tb_touros(id, nome_touro, id_raca) VALUES (20, 'Touro A', 2), (21, 'Touro B', 3);"
        "INSERT INTO tb_tecnicos(id, nome_tecnico) VALUES (3, 'Ana Técnica'), (5, 'Bia Técnica');"
        "INSERT INTO tb_experimentos(id, nome_experimento) VALUES (1, 'Exp Verão');"
        "INSERT INTO tb_tratamentos(id, id_experimento, nome_tratamento) VALUES (2, 1, 'Trat B');"
        "INSERT INTO tb_produtos_protocolo(id, nome_produto) VALUES (31, 'Implante P4 1g'),"
        " (32, 'Benzoato de Estradiol'), (33, 'Cloprostenol'), (34, 'Dinoprost'), (35, 'eCG 300'), (36, 'FSH'),"
        " (37, 'Cipionato de Estradiol'), (38, 'Gonadorelina');"
        "INSERT INTO tb_dg_prenhez(id, nome_prenhez, sequencia) VALUES ('PN', 'Prenha Normal', 3);"
        "INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES"
        " (-1, 'TE <1>', 10, 1), (7, 'OUTRO', 10, 1);"
        "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, data_transferencia) VALUES"
        " (11, -1, 'R11', '2025-01-10'), (12, -1, 'R12', '2025-01-11'), (13, -1, 'R13', '2025-01-12'),"
        " (70, 7, 'FORA', '2025-01-10');"
        "UPDATE tb_tetf1 SET numero_chip = 'CH11', numero_sisbov = 'SIS11', numero_registro = 'REG11', id_raca = 1,"
        " id_categoria_partos = 2, ecc = 2.75, ecc_pl = 3.5, peso_animal_kg = 390.5, peso_animal_kg_pl = 380,"
        " temperatura_retal = 38.25, id_tecnico = 3, id_doadora = 5, id_touro = 20, status_implante = 1,"
        " presenca_bezerro = 1, descongelador_embriao = 0, suplemento_p4 = 1, vacina_reprodutiva = 1,"
        " suplemento_gordura = 0, suplemento_vitaminico = 0,"
        " data_inicio_protocolo = '2024-12-20', id_implante = 31, id_estrogeno = 32, dose_estrogeno = 2,"
        " data_luteolise1 = '2024-12-27', produto_luteolise1 = 33, dose_luteolise1 = 0.5,"
        " data_luteolise2 = '2024-12-28', produto_luteolise2 = 34, dose_luteolise2 = 0.25,"
        " data_estimulo_folicular1 = '2024-12-29', produto_estimulo_folicular1 = 35, dose_estimulo_folicular1 = 300,"
        " data_estimulo_folicular2 = '2024-12-30', produto_estimulo_folicular2 = 36, dose_estimulo_folicular2 = 200,"
        " estimulo_folicular_final = 'ECG', data_estimulo_ovulatorio = '2024-12-31',"
        " produto_estimulo_ovulatorio = 37, dose_estimulo_ovulatorio = 1,"
        " data_gnrh = '2025-01-01', produto_gnrh = 38, dose_gnrh = 2.5, classe_embriao = 2, estagio_embriao = 6,"
        " qualidade_embriao = 'Q1', data_aspiracao = '2025-01-03', corpo_luteo = 'CL2',"
        " data_retirada_implante = '2024-12-26', uso_implante = 2, id_experimento = 1, id_tratamento = 2,"
        " obs_tetf = 'ok', data_hora_op = '2025-01-10 08:00:00' WHERE id_animal = 11;"
        "UPDATE tb_tetf1 SET numero_chip = 'CH13', numero_sisbov = 'SIS13', numero_registro = 'REG13', id_raca = 2,"
        " id_categoria_partos = 1, ecc = 3.25, ecc_pl = 2.5, peso_animal_kg = 410, peso_animal_kg_pl = 400,"
        " temperatura_retal = 38.75, id_tecnico = 5, id_doadora = 6, id_touro = 21, status_implante = 3,"
        " presenca_bezerro = 1, descongelador_embriao = 1, suplemento_p4 = 0, vacina_reprodutiva = 0,"
        " suplemento_gordura = 1, suplemento_vitaminico = 0,"
        " data_inicio_protocolo = '2024-12-21', id_implante = 31, id_estrogeno = 32, dose_estrogeno = 2,"
        " data_luteolise1 = '2024-12-28', produto_luteolise1 = 33, dose_luteolise1 = 0.5,"
        " data_luteolise2 = '2024-12-29', produto_luteolise2 = 34, dose_luteolise2 = 0.25,"
        " data_estimulo_folicular1 = '2024-12-30', produto_estimulo_folicular1 = 35, dose_estimulo_folicular1 = 300,"
        " data_estimulo_folicular2 = '2024-12-31', produto_estimulo_folicular2 = 36, dose_estimulo_folicular2 = 200,"
        " estimulo_folicular_final = 'N', data_estimulo_ovulatorio = '2025-01-01',"
        " produto_estimulo_ovulatorio = 37, dose_estimulo_ovulatorio = 1,"
        " data_gnrh = '2025-01-02', produto_gnrh = 38, dose_gnrh = 2.5, classe_embriao = 3, estagio_embriao = 4,"
        " qualidade_embriao = 'Q2', data_aspiracao = '2025-01-04', corpo_luteo = 'CL1',"
        " data_retirada_implante = '2024-12-27', uso_implante = 0, id_experimento = 1, id_tratamento = 2,"
        " obs_tetf = 'segunda', data_hora_op = '2025-01-12 09:15:00' WHERE id_animal = 13;"
        // Embryo type 4 and stage 7: codes no table knows; 2 a flag that is not 1.
        "UPDATE tb_tetf1 SET presenca_bezerro = 2, descongelador_embriao = 1, suplemento_p4 = 1,"
        " suplemento_vitaminico = 1, classe_embriao = 4, estagio_embriao = 7, uso_implante = 3 WHERE id_animal = 12;"
        "INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, numero_chip, numero_sisbov, numero_registro,"
        " id_raca, id_categoria_partos, id_touro, id_doadora, id_tecnico, id_tecnico_us, data_dg,"
        " data_ultima_transferencia, dias_transferencia, dg_prenhez, sexo_prenhez, dias_gestacao, data_prev_parto,"
        " origem_animal, origem_prenhez, ecc_te, ecc_dg, peso_animal_te, peso_animal_dg, obs, data_hora_op) VALUES"
        " (11, -1, 'R11', 'CH11', 'SIS11', 'REG11', 1, 2, 20, 5, 3, 5, '2025-02-20', '2025-01-10', 41, 'PN', 1, 48,"
        "  '2025-10-15', 'TETF', 'TETF1', 2.75, 3.5, 390.5, 410.5, 'ok dg', '2025-02-20 10:30:00');"
        // A sex without gestation days is not shown.
        "INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, data_dg, sexo_prenhez, dias_gestacao,"
        " dias_transferencia) VALUES (12, -1, 'R12', '2025-02-20', 1, 0, 0);"
        "INSERT INTO tb_pre_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta) VALUES"
        " (-3, 'PRÉ TE', 10, 1);"
        "INSERT INTO tb_animais_pre_lote_tetf(id_animal, id_lote, numero_receptora, ciclicidade, uso_implante)"
        " VALUES (31, -3, 'P31', 1, 0), (32, -3, 'P32', 3, 4);"));
}

Tabela titulos(const QString &fase)
{
    return {{"Fazenda: Fazenda & Filhos"}, {"Lote: TE <1>"}, {"Estação: Estação 24/25"}, {fase}};
}

QString ext(int tipo) { return tipo == 1 ? QStringLiteral(".xlsx") : QStringLiteral(".ods"); }

PastaLida gerar(TRelatorioLotes &relatorio, qint32 id, int tipo, const QTemporaryDir &dir, const QString &prefixo)
{
    relatorio.Lotes = {id};
    relatorio.TipoArquivo = qint16(tipo);
    relatorio.Pasta = dir.path() + u'/';
    relatorio.Executar();
    const QString nome = prefixo + QString::number(id) + QStringLiteral("-01-02-2025-09-30-00") + ext(tipo);
    return leitura::ler(dir.filePath(nome));
}

} // namespace

class tst_RelatoriosTetf : public QObject
{
    Q_OBJECT

private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2025, 2, 1), QTime(9, 30, 0))); }
    void cleanup() { Clock::clearFixed(); }
    void tipos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("xlsx") << 1;
        QTest::newRow("ods") << 2;
    }
    void loteTetf_data() { tipos_data(); }
    void loteTetf();
    void preLoteTetf_data() { tipos_data(); }
    void preLoteTetf();
};

void tst_RelatoriosTetf::loteTetf()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    inserir(db);
    QTemporaryDir dir;
    PastaLida pasta;
    {
        TRelatorioLotesTetf relatorio;
        pasta = gerar(relatorio, -1, tipo, dir, QStringLiteral("lote-tetf-"));
        QCOMPARE(frmProgress->pbSubOperation->maximum(), 5);
        QCOMPARE(frmProgress->lbSubOperation->text(), QStringLiteral("DG1  -  Animal [ R12 ]"));
    }
    const Tabela tetf1 = titulos(QStringLiteral("Fase: TETF1")) + Tabela{
        {"Data Transf.", "Nº Receptora", "Nº Chip", "Raça", "Categ. Partos", "Ecc", "Peso Kg", "Temp. Retal",
         "Técnico", "Doadora", "RGD", "Raça Doadora", "Touro", "Raça Touro", "Status Implante", "P. Bezerro",
         "Descongelador", "Sup. P4", "Vacina Rep.", "Sup. Gordura", "Sup. Vitaminico",
         "Inicio Prot.", "Implante", "Estrogênio", "Dose Estrogênio", "Data Lut1", "Produto Lut1", "Dose Lut1",
         "Data Lut2", "Produto Lut2", "Dose Lut2", "Data Est. Folicular1", "Produto Est. Folicular1",
         "Dose Est. Folicular1", "Data Est. Folicular2", "Produto Est. Folicular2", "Dose Est. Folicular2",
         "Estimulo Folicular Final", "Data Est. Ovulatorio", "Produto Est. Ovulatorio", "Dose Est. Ovulatorio",
         "Data GNRH", "Produto GNRH", "Dose GNRH", "Tipo Embrião", "Estágio Embrião", "Qualidade Embrião",
         "Data Aspiração", "Corpo Lúteo", "Data Ret. Implante", "Uso Implante", "Experimento", "Tratamento",
         "Observação", "Data/Hora Op."},
        {"@10/01/2025", "R11", "CH11", "Nelore", "Multípara", "#2.75", "#390.5", "#38.25", "Ana Técnica",
         "DOADORA X", "RGD9", "Gir", "Touro A", "Angus", "Retirado Normalmente", "S", "N", "S", "S", "N", "N",
         "@20/12/2024", "Implante P4 1g", "Benzoato de Estradiol", "#2", "@27/12/2024", "Cloprostenol", "#0.5",
         "@28/12/2024", "Dinoprost", "#0.25", "@29/12/2024", "eCG 300", "#300", "@30/12/2024", "FSH", "#200",
         "ECG", "@31/12/2024", "Cipionato de Estradiol", "#1",
         "@01/01/2025", "Gonadorelina", "#2.5", "2 - DT", "6 - BE", "Q1", "@03/01/2025", "CL2", "@26/12/2024", "2",
         "Exp Verão", "Trat B", "ok", "@10/01/2025 08:00:00"},
        {"@11/01/2025", "R12", "", "", "", "#0", "#0", "#0", "", "", "", "", "", "", "Desconhecido",
         "N", "S", "S", "N", "N", "S",
         "", "", "", "#0", "", "", "#0", "", "", "#0", "", "", "#0", "", "", "#0", "", "", "", "#0",
         "", "", "#0", "", "", "", "", "", "", "3", "", "", "", ""},
        {"@12/01/2025", "R13", "CH13", "Angus", "Novilha", "#3.25", "#410", "#38.75", "Bia Técnica",
         "DOADORA Y", "RGD8", "Nelore", "Touro B", "Gir", "Não Retirado", "S", "S", "N", "N", "S", "N",
         "@21/12/2024", "Implante P4 1g", "Benzoato de Estradiol", "#2", "@28/12/2024", "Cloprostenol", "#0.5",
         "@29/12/2024", "Dinoprost", "#0.25", "@30/12/2024", "eCG 300", "#300", "@31/12/2024", "FSH", "#200",
         "Nenhum", "@01/01/2025", "Cipionato de Estradiol", "#1",
         "@02/01/2025", "Gonadorelina", "#2.5", "3 - Vitrificado", "4 - BX", "Q2", "@04/01/2025", "CL1",
         "@27/12/2024", "Sem ID", "Exp Verão", "Trat B", "segunda", "@12/01/2025 09:15:00"},
    };
    // DG1 has no previous diagnosis; the counts are numbers also when 0.
    const Tabela dg1 = titulos(QStringLiteral("Fase: DG1")) + Tabela{
        {"Data DG", "Nº Receptora", "Nº Chip", "Diagnóstico Anterior", "Diagnóstico", "Sexo Prenhez", "Dias Transf.",
         "Data Ult. Transf.", "Origem Animal", "Dias Gestação", "Origem Prenhez", "Data Prev. Parto", "Peso Kg",
         "Ecc Dg", "Touro", "Doadora", "RGD", "Observação", "Data/Hora Op."},
        {"@20/02/2025", "R11", "CH11", "", "Prenha Normal", "F", "#41", "@10/01/2025", "TETF", "#48", "TETF1",
         "@15/10/2025", "#410.5", "#3.5", "Touro A", "DOADORA X", "RGD9", "ok dg", "@20/02/2025 10:30:00"},
        {"@20/02/2025", "R12", "", "", "", "", "#0", "", "", "#0", "", "", "#0", "#0", "", "", "", "", ""},
    };
    const QString diferencas = leitura::diferencas(
        pasta, {{"Tetf1", tetf1}, {"Dg1", dg1}, {"Tetf2", {}}, {"Dg2", {}}, {"Tetf3", {}}, {"Dg3", {}},
                {"Tetf4", {}}, {"Dg4", {}}});
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));
    QCOMPARE(pasta.abas[0].mesclas, (QStringList{"A1:BC1", "A2:BC2", "A3:BC3", "A4:BC4"}));
    QCOMPARE(pasta.abas[1].mesclas, (QStringList{"A1:S1", "A2:S2", "A3:S3", "A4:S4"}));
    QCOMPARE(pasta.abas[1].celula(QStringLiteral("P6")).estilo.horizontal, QString());
}

void tst_RelatoriosTetf::preLoteTetf()
{
    QFETCH(int, tipo);
    FreshDatabase db;
    inserir(db);
    QTemporaryDir dir;
    PastaLida pasta;
    {
        TRelatorioPreLotesTetf relatorio;
        pasta = gerar(relatorio, -3, tipo, dir, QStringLiteral("pre-lote-tetf-"));
    }
    QVERIFY2(pasta.erro.isEmpty(), qPrintable(pasta.erro));
    QCOMPARE(pasta.abas.size(), 1);
    const AbaLida &aba = pasta.abas[0];
    QCOMPARE(aba.nome, QStringLiteral("Pre-Lote"));
    QCOMPARE(aba.mesclas, (QStringList{"A1:R1", "A2:R2", "A3:R3"}));
    QCOMPARE(aba.celula(QStringLiteral("A2")).texto, QStringLiteral("Pré-Lote: PRÉ TE"));
    QCOMPARE(aba.celula(QStringLiteral("A4")).texto, QStringLiteral("Nº Receptora"));
    QCOMPARE(aba.celula(QStringLiteral("R4")).texto, QStringLiteral("Observação"));
    QCOMPARE(aba.celula(QStringLiteral("A5")).texto, QStringLiteral("P31"));
    QCOMPARE(aba.celula(QStringLiteral("K5")).texto, QStringLiteral("S"));
    QCOMPARE(aba.celula(QStringLiteral("M5")).texto, QStringLiteral("Sem ID"));
    QCOMPARE(aba.celula(QStringLiteral("K6")).texto, QStringLiteral("N/A"));
    QCOMPARE(aba.celula(QStringLiteral("M6")).numero, 4.0);
}

QTEST_MAIN(tst_RelatoriosTetf)
#include "tst_RelatoriosTetf.moc"
