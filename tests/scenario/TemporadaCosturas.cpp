#include "Temporada.h"

// What a step is meant to change is accepted, and nothing else: another lot, another
// table of the lot, another kind, or more than the new number stays a change to queue.
void tst_Temporada::aceiteSoDoQueOPassoMuda_data()
{
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<QString>("aceite"); // "table:lot,lot" or "column:from:to"
    QTest::addColumn<QStringList>("falhas");
    const QString outro = QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(52, 'y'); "
                                         "INSERT INTO tb_iatf3(id_animal, id_lote) VALUES(10, 52)");
    QTest::newRow("o lote baixado") << outro << "tb_uploads_iatf:52" << QStringList();
    QTest::newRow("outro lote") << outro << "tb_uploads_iatf:51"
                                << QStringList{"rodada alterada sem fila: tb_iatf3 lote 52 IATF3"};
    QTest::newRow("outra tabela do lote") << outro << "tb_iatf1:52"
                                          << QStringList{"rodada alterada sem fila: tb_iatf3 lote 52 IATF3"};
    QTest::newRow("outro tipo de lote") << outro << "tb_uploads_tetf:52"
                                        << QStringList{"rodada alterada sem fila: tb_iatf3 lote 52 IATF3"};
    QTest::newRow("linha mudada do lote aceito") << "UPDATE tb_iatf3 SET obs_iatf = 'z' WHERE id_lote = 51"
                                                 << "tb_uploads_iatf:51" << QStringList();
    QTest::newRow("número novo do touro") << "UPDATE tb_iatf3 SET id_touro = 90001 WHERE id_touro = -1"
                                          << "id_touro:-1:90001" << QStringList();
    QTest::newRow("número novo e mais") << "UPDATE tb_iatf3 SET id_touro = 90001, obs_iatf = 'z' WHERE id_touro = -1"
                                        << "id_touro:-1:90001"
                                        << QStringList{"rodada alterada sem fila: tb_iatf3 lote 51 IATF3"};
    QTest::newRow("outro número") << "UPDATE tb_iatf3 SET id_touro = 90002 WHERE id_touro = -1"
                                  << "id_touro:-1:90001"
                                  << QStringList{"rodada alterada sem fila: tb_iatf3 lote 51 IATF3"};
}

void tst_Temporada::aceiteSoDoQueOPassoMuda()
{
    QFETCH(QString, mudanca);
    QFETCH(QString, aceite);
    QFETCH(QStringList, falhas);
    // A downloaded lot with this computer's bull in its third round: the reference.
    m_db->exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(51, 'x'); "
                              "INSERT INTO tb_iatf3(id_animal, id_lote, id_touro) VALUES(9, 51, -1)"));
    m_regras->Aceitar(QStringLiteral("tb_uploads_iatf"), {51});
    QCOMPARE(m_regras->Verificar(), QStringList());
    m_db->exec(mudanca);
    const QStringList partes = aceite.split(QLatin1Char(':'));
    if (partes.size() == 3) {
        m_regras->AceitarNumeroNovo(partes[0], partes[1].toLongLong(), partes[2].toLongLong());
    } else {
        QList<qint32> lotes;
        for (const QString &l : partes[1].split(QLatin1Char(',')))
            lotes << l.toInt();
        m_regras->Aceitar(partes[0], lotes);
    }
    QCOMPARE(m_regras->Verificar(), falhas);
}

namespace {
QtMessageHandler g_anterior = nullptr;

// The offscreen platform says of every window shown that it cannot raise it or pass
// size hints on: thousands of lines a run that would bury what a failure says.
void semRuidoDaPlataforma(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (tipo == QtWarningMsg
        && (texto == QLatin1String("This plugin does not support propagateSizeHints()")
            || texto == QLatin1String("This plugin does not support raise()")))
        return;
    g_anterior(tipo, contexto, texto);
}
} // namespace

void tst_Temporada::initTestCase() { g_anterior = qInstallMessageHandler(semRuidoDaPlataforma); }

void tst_Temporada::cleanupTestCase() { qInstallMessageHandler(g_anterior); }
