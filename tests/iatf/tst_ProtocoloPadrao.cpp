/*
 * Tests three standard IATF protocol helpers. CarregarProtocoloPadraoIatf reads a row of
 * tb_protocolos_padrao into a record. AplicarProtocoloPadrao lays a standard protocol's day
 * offsets back from an insemination date onto a protocol record. IndiceEstimuloFolicularFinal
 * turns the final follicular stimulus text into a list index. Only the loading tests need a
 * database; the apply tests work on records alone.
 */
#include "iatf/lots/PreLoteIatf.h"
#include "support/FreshDatabase.h"

#include <QTest>

class TestProtocoloPadrao : public QObject
{
    Q_OBJECT
    static TDateTime dia(int d, int m) { return TDateTime::EncodeDate(2025, m, d); }

private Q_SLOTS:
    void carregaCadaColunaPeloNome();
    void idSemLinhaDaRegistroVazio();
    void contaAsDatasParaTrasAPartirDaInseminacao();
    void valoresZeradosNaoMudamNadaAlemDoEstimuloFinal_data();
    void valoresZeradosNaoMudamNadaAlemDoEstimuloFinal();
};

void TestProtocoloPadrao::carregaCadaColunaPeloNome()
{
    FreshDatabase db;
    // Columns listed in another order than the record's, so a copy by position would show.
    db.exec(QStringLiteral(
        "INSERT INTO tb_protocolos_padrao(estimulo_folicular_final, dose_estimulo_ovulatorio, "
        "dose_estimulo_folicular2, dose_estimulo_folicular1, dose_luteolise2, dose_luteolise1, dose_estrogeno, "
        "id_produto_estimulo_ovulatorio, id_produto_estimulo_folicular2, id_produto_estimulo_folicular1, "
        "id_produto_luteolise2, id_produto_luteolise1, tem_estimulo_folicular2, tem_luteolise2, "
        "dias_retirada_implante, dias_estimulo_ovulatorio, dias_estimulo_folicular2, dias_estimulo_folicular1, "
        "dias_luteolise2, dias_luteolise1, dias_inicio, id_estrogeno, id_implante, tipo_protocolo, "
        "nome_protocolo, id) VALUES('RB+ECG', 6.5, 5.25, 4, 3, 2.5, 1.5, 25, 24, 23, 22, 21, 1, 1, 2, 1, 3, 4, 5, "
        "6, 11, 12, 13, 1, 'J-Synch D''Ouro', 7)"));
    // Every column holds a distinct value, so each comparison below proves that the column landed
    // in its own field. The doubled quote in the SQL is a literal apostrophe in the name.
    const TRecordProtocoloPadrao p = CarregarProtocoloPadraoIatf(7);
    QCOMPARE(p.id, 7);
    QCOMPARE(p.nome_protocolo, QStringLiteral("J-Synch D'Ouro"));
    QCOMPARE(p.tipo_protocolo, 1);
    QCOMPARE(p.id_implante, 13);
    QCOMPARE(p.id_estrogeno, 12);
    QCOMPARE(p.dias_inicio, 11);
    QCOMPARE(p.dias_luteolise1, 6);
    QCOMPARE(p.dias_luteolise2, 5);
    QCOMPARE(p.dias_estimulo_folicular1, 4);
    QCOMPARE(p.dias_estimulo_folicular2, 3);
    QCOMPARE(p.dias_estimulo_ovulatorio, 1);
    QCOMPARE(p.dias_retirada_implante, 2);
    QCOMPARE(p.tem_luteolise2, 1);
    QCOMPARE(p.tem_estimulo_folicular2, 1);
    QCOMPARE(p.id_produto_luteolise1, 21);
    QCOMPARE(p.id_produto_luteolise2, 22);
    QCOMPARE(p.id_produto_estimulo_folicular1, 23);
    QCOMPARE(p.id_produto_estimulo_folicular2, 24);
    QCOMPARE(p.id_produto_estimulo_ovulatorio, 25);
    QCOMPARE(p.dose_estrogeno, 1.5);
    QCOMPARE(p.dose_luteolise1, 2.5);
    QCOMPARE(p.dose_luteolise2, 3.0);
    QCOMPARE(p.dose_estimulo_folicular1, 4.0);
    QCOMPARE(p.dose_estimulo_folicular2, 5.25);
    QCOMPARE(p.dose_estimulo_ovulatorio, 6.5);
    QCOMPARE(p.estimulo_folicular_final, QStringLiteral("RB+ECG"));
}

void TestProtocoloPadrao::idSemLinhaDaRegistroVazio()
{
    FreshDatabase db;
    db.exec(QStringLiteral("INSERT INTO tb_protocolos_padrao(id, nome_protocolo, dias_inicio) VALUES(1, 'P1', 10)"));
    // No row has id 2, and the load returns a record with zero numbers and empty texts instead of
    // failing.
    const TRecordProtocoloPadrao p = CarregarProtocoloPadraoIatf(2);
    QCOMPARE(p.id, 0);
    QCOMPARE(p.nome_protocolo, QString());
    QCOMPARE(p.dias_inicio, 0);
    QCOMPARE(p.dose_estrogeno, 0.0);
    QCOMPARE(p.estimulo_folicular_final, QString());
}

void TestProtocoloPadrao::contaAsDatasParaTrasAPartirDaInseminacao()
{
    TRecordProtocoloPadrao p;
    p.dias_inicio = 10;
    p.id_implante = 3;
    p.id_estrogeno = 4;
    p.dose_estrogeno = 2;
    p.dias_luteolise1 = 3; // across the turn of the month
    p.id_produto_luteolise1 = 5;
    p.dose_luteolise1 = 0.5;
    p.dias_luteolise2 = 0; // no second luteolysis: what the lot shows stays
    p.id_produto_luteolise2 = 0;
    p.dias_estimulo_folicular1 = 2;
    p.id_produto_estimulo_folicular1 = 6;
    p.dose_estimulo_folicular1 = 1.25;
    p.dias_estimulo_folicular2 = 1;
    p.estimulo_folicular_final = QStringLiteral("ECG");
    p.dias_estimulo_ovulatorio = 1;
    p.id_produto_estimulo_ovulatorio = 7;
    p.dose_estimulo_ovulatorio = 1;
    p.dias_retirada_implante = 2;

    // The record already holds a second luteolysis and a second follicular product, to see which
    // ones the standard protocol leaves in place.
    TRecordProtocoloIatf r = ProtocoloIatfVazio;
    r.data_luteolise2 = dia(20, 2);
    r.id_produto_luteolise2 = 9;
    r.dose_luteolise2 = 3;
    r.id_produto_estimulo_folicular2 = 8;

    // The time of day of the insemination does not move the stage dates.
    AplicarProtocoloPadrao(p, dia(2, 3) + 0.75, r);

    // Insemination is 2 March 2025 at 18:00 (0.75 of a day), and each stage date is that day minus
    // the stage's offset. February 2025 has 28 days, so: start, 10 back, is 20 Feb; luteolysis 1,
    // 3 back, is 27 Feb; follicular 1 and removal, 2 back, are 28 Feb; follicular 2 and ovulatory,
    // 1 back, are 1 Mar.
    QCOMPARE(r.data_inicio_protocolo.ToDate(), QDate(2025, 2, 20));
    // The start date carries no time of day.
    QCOMPARE(r.data_inicio_protocolo.TimeOnly().Value, 0.0);
    QCOMPARE(r.id_implante, 3);
    QCOMPARE(r.id_estrogeno, 4);
    QCOMPARE(r.dose_estrogeno, 2.0);
    QCOMPARE(r.data_luteolise1.ToDate(), QDate(2025, 2, 27));
    QCOMPARE(r.id_produto_luteolise1, 5);
    QCOMPARE(r.dose_luteolise1, 0.5);
    // Zero days and a zero product for luteolysis 2 in the standard protocol leave the record's
    // date, product 9 and dose 3 as they were.
    QCOMPARE(r.data_luteolise2.ToDate(), QDate(2025, 2, 20));
    QCOMPARE(r.id_produto_luteolise2, 9);
    QCOMPARE(r.dose_luteolise2, 3.0);
    QCOMPARE(r.data_estimulo_folicular1.ToDate(), QDate(2025, 2, 28));
    QCOMPARE(r.id_produto_estimulo_folicular1, 6);
    QCOMPARE(r.dose_estimulo_folicular1, 1.25);
    QCOMPARE(r.data_estimulo_folicular2.ToDate(), QDate(2025, 3, 1));
    // p sets a day for follicular stimulus 2 but no product. The record's product 8 stays, and its
    // dose reads 0.
    QCOMPARE(r.id_produto_estimulo_folicular2, 8);
    QCOMPARE(r.dose_estimulo_folicular2, 0.0);
    QCOMPARE(r.estimulo_folicular_final, QStringLiteral("ECG"));
    QCOMPARE(r.data_estimulo_ovulatorio.ToDate(), QDate(2025, 3, 1));
    QCOMPARE(r.id_produto_estimulo_ovulatorio, 7);
    QCOMPARE(r.dose_estimulo_ovulatorio, 1.0);
    QCOMPARE(r.data_retirada_implante.ToDate(), QDate(2025, 2, 28));
    // Not part of a standard protocol.
    QCOMPARE(r.uso_implante, -1);
    // Applying does not fill the insemination date. Only the stage dates are derived from it.
    QVERIFY(r.data_inseminacao.IsEmpty());
}

// Each row gives the standard protocol's final stimulus text, what the record must hold after
// applying, and that value's list index.
void TestProtocoloPadrao::valoresZeradosNaoMudamNadaAlemDoEstimuloFinal_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("final");
    QTest::addColumn<int>("indice");
    QTest::newRow("RB") << "RB" << "RB" << 0;
    QTest::newRow("RB+ECG") << "RB+ECG" << "RB+ECG" << 1;
    QTest::newRow("ECG") << "ECG" << "ECG" << 2;
    QTest::newRow("N") << "N" << "N" << 3;
    // An empty text becomes N.
    QTest::newRow("empty") << "" << "N" << 3;
    // Another case names the same stimulus, in the list's spelling.
    QTest::newRow("lower case") << "rb" << "RB" << 0;
    QTest::newRow("service's eCG") << "eCG" << "ECG" << 2;
    // A text that matches no list entry also becomes N, with index 3.
    QTest::newRow("unknown") << "RB+P4" << "N" << 3;
}

void TestProtocoloPadrao::valoresZeradosNaoMudamNadaAlemDoEstimuloFinal()
{
    QFETCH(QString, codigo);
    QFETCH(QString, final);
    QFETCH(int, indice);
    TRecordProtocoloPadrao p;
    // Every other field of the standard protocol keeps its default, so applying should change
    // nothing but the final stimulus.
    p.estimulo_folicular_final = codigo;

    TRecordProtocoloIatf antes = ProtocoloIatfVazio;
    antes.data_inicio_protocolo = dia(1, 3);
    antes.id_implante = 1;
    antes.dose_estrogeno = 1.5;
    antes.data_luteolise1 = dia(5, 3);
    antes.id_produto_estimulo_ovulatorio = 2;
    antes.data_retirada_implante = dia(9, 3);
    antes.estimulo_folicular_final = QStringLiteral("RB");
    // r starts as a copy of antes, so each comparison below checks that one field was left alone.
    TRecordProtocoloIatf r = antes;
    AplicarProtocoloPadrao(p, dia(10, 3), r);

    QCOMPARE(r.estimulo_folicular_final, final);
    QCOMPARE(IndiceEstimuloFolicularFinal(r.estimulo_folicular_final), indice);
    r.estimulo_folicular_final = antes.estimulo_folicular_final;
    QCOMPARE(r.data_inicio_protocolo, antes.data_inicio_protocolo);
    QCOMPARE(r.id_implante, antes.id_implante);
    QCOMPARE(r.dose_estrogeno, antes.dose_estrogeno);
    QCOMPARE(r.data_luteolise1, antes.data_luteolise1);
    QCOMPARE(r.data_luteolise2, antes.data_luteolise2);
    QCOMPARE(r.data_estimulo_folicular1, antes.data_estimulo_folicular1);
    QCOMPARE(r.data_estimulo_folicular2, antes.data_estimulo_folicular2);
    QCOMPARE(r.data_estimulo_ovulatorio, antes.data_estimulo_ovulatorio);
    QCOMPARE(r.id_produto_estimulo_ovulatorio, antes.id_produto_estimulo_ovulatorio);
    QCOMPARE(r.data_retirada_implante, antes.data_retirada_implante);
}

// Runs each private slot as a test, with each _data slot feeding the rows of its test.
QTEST_MAIN(TestProtocoloPadrao)
#include "tst_ProtocoloPadrao.moc"
