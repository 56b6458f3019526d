#include "core/DataModuleMain.h"
#include "iatf/diagnosis/AlteracaoDadosAnimalDgIatf.h"
#include "iatf/rounds/AlteracaoDadosAnimalIatf.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "iatf/rounds/UpdateProtocoloAnimaisIatf.h"
#include "iatf/rounds/UpdateSelecionadosIatf.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "support/FixturesUpload.h"
#include "support/FreshDatabase.h"

#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <memory>

using Acao = std::function<void()>;
Q_DECLARE_METATYPE(Acao)

// Every change to a round's rows that is not an animal window's save queues that
// round in the same unit. Lot -1 has IATF2 animals -1 and -2 and DG2 animal -1,
// nothing queued; member lot 8 has the generic row -5 of its IATF3.
class TestFilaRodadasIatf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    QString fila() const
    {
        QSqlQuery q(db->db());
        q.exec(QStringLiteral("SELECT nome_operacao || ':' || id_lote || ':' || id_operacao FROM tb_uploads_iatf "
                              "ORDER BY id"));
        QStringList linhas;
        while (q.next())
            linhas << q.value(0).toString();
        return linhas.join(QLatin1Char(' '));
    }

    QString retrato() const
    {
        QString r;
        for (const char *t : {"tb_iatf2", "tb_dg2", "tb_iatf_generico", "tb_uploads_iatf", "tb_sequencia_animais"})
            r += FixturesUpload::Retrato(*db, QLatin1String(t), QStringLiteral("1"));
        return r;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral(R"(
INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(-1, 'L1');
INSERT INTO tb_lotes_mesclados_iatf(id, nome_lote) VALUES(7, 'MESCLADO 7');
INSERT INTO tb_lotes_iatf(id, nome_lote, id_lote_mesclado) VALUES(8, 'MEMBRO 8', 7);
INSERT INTO tb_iatf2(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos) VALUES(-1, -1, 'A1', 1, 1), (-2, -1, 'A2', 1, 1);
INSERT INTO tb_dg2(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos) VALUES(-1, -1, 'A1', 1, 1);
INSERT INTO tb_iatf_generico(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, tipo_iatf) VALUES(-5, 8, 'G5', 1, 1, 'IATF3');
UPDATE tb_sequencia_animais SET id_animal_iatf = -5 WHERE id = 1;
)"));
        Delay::setHook([](int) {});
    }
    void cleanup()
    {
        Delay::setHook({});
        db.reset();
    }

    void mudancaEnfileiraARodada_data();
    void mudancaEnfileiraARodada();
    void filaRecusadaDesfazAMudanca_data() { mudancaEnfileiraARodada_data(); }
    void filaRecusadaDesfazAMudanca();
    void nadaEscritoNadaEnfileirado();
};

void TestFilaRodadasIatf::mudancaEnfileiraARodada_data()
{
    QTest::addColumn<Acao>("acao");
    QTest::addColumn<QString>("mudanca"); // a condition on the changed row
    QTest::addColumn<QString>("esperada");

    auto alterar = [](qint32 tipo, TArrInteger ids) {
        return Acao([tipo, ids] {
            TUpdateSelecionadosIatf u;
            u.TipoIatf = tipo;
            u.IdsAnimais = ids;
            u.Registro.id_tecnico = 3;
            u.Executar();
        });
    };
    QTest::newRow("bulk change") << alterar(tiIatf2, {-1, -2}) << "tb_iatf2 WHERE id_animal = -2 AND id_tecnico = 3"
                                 << "IATF2:-1:3";
    QTest::newRow("bulk change, generic") << alterar(tiIatfGenerico, {-5})
                                          << "tb_iatf_generico WHERE id_animal = -5 AND id_tecnico = 3" << "IATF3:8:5";

    QTest::newRow("protocol of the ticked") << Acao([] {
        TUpdateProtocoloAnimaisIatf p;
        p.TipoProtocolo = 1;
        p.IdsAnimais = {-1, -2};
        p.Protocolo.data_inseminacao = TDateTime::EncodeDate(2025, 3, 10);
        p.Protocolo.hora_inseminacao = TDateTime::EncodeTime(8, 0, 0);
        p.Protocolo.data_inicio_protocolo = TDateTime::EncodeDate(2025, 3, 1);
        p.Protocolo.uso_implante = 0;
        p.Executar();
    }) << "tb_iatf2 WHERE id_animal = -2 AND data_inseminacao IS NOT NULL"
       << "IATF2:-1:3";

    auto descartar = [](qint32 idAnimal) {
        return Acao([idAnimal] {
            TAnimalDescarteRefugoIatf d;
            d.TipoIatf = tiIatf2;
            d.Registro = {idAnimal, -1, QStringLiteral("A9"), 1, 1, 1, 0, QString()};
            d.Gravar();
        });
    };
    QTest::newRow("discard") << descartar(-2) << "tb_iatf2 WHERE id_animal = -2 AND es_descarte = 1" << "IATF2:-1:3";
    QTest::newRow("discard of a new animal") << descartar(0) << "tb_iatf2 WHERE numero_animal = 'A9'" << "IATF2:-1:3";

    // Animal -1 of lot -1 renumbered "A1X".
    static const auto corrigido = [](auto r) {
        r.id_animal = -1;
        r.id_lote = -1;
        r.numero_animal = QStringLiteral("A1X");
        r.id_raca = 1;
        r.id_categoria_partos = 1;
        return r;
    };
    QTest::newRow("correction") << Acao([] {
        TAlteracaoDadosAnimalIatf c;
        c.TipoIatf = tiIatf2;
        c.Gravar(corrigido(TRecordAnimalIatf{}));
    }) << "tb_dg2 WHERE numero_animal = 'A1X'"
       << "IATF2:-1:3";
    QTest::newRow("correction in a diagnosis") << Acao([] {
        TAlteracaoDadosAnimalDgIatf c;
        c.TipoDg = 8;
        c.Gravar(corrigido(TRecordAnimalDgIatf{}));
    }) << "tb_iatf2 WHERE numero_animal = 'A1X'"
       << "DG2:-1:4";
}

void TestFilaRodadasIatf::mudancaEnfileiraARodada()
{
    QFETCH(Acao, acao);
    QFETCH(QString, mudanca);
    QFETCH(QString, esperada);
    acao();
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + mudanca).toInt(), 1);
    QCOMPARE(fila(), esperada);
    // A round already queued keeps its one row.
    acao();
    QCOMPARE(fila(), esperada);
}

// The queue row is refused: the change it goes with is not stored either, and the
// next try stores both.
void TestFilaRodadasIatf::filaRecusadaDesfazAMudanca()
{
    QFETCH(Acao, acao);
    QFETCH(QString, mudanca);
    QFETCH(QString, esperada);
    QVERIFY(QSqlQuery(db->db()).exec(QStringLiteral(
        "CREATE TEMP TRIGGER falha BEFORE INSERT ON tb_uploads_iatf BEGIN SELECT RAISE(ABORT, 'fila cheia'); END")));
    const QString antes = retrato();
    try {
        acao();
        QFAIL("the failure was not raised");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().contains(QStringLiteral("fila cheia")), qPrintable(e.Message()));
    }
    QCOMPARE(dmMain->TransactionDepth(), 0);
    QCOMPARE(retrato(), antes);
    db->exec(QStringLiteral("DROP TRIGGER falha"));
    acao();
    QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + mudanca).toInt(), 1);
    QCOMPARE(fila(), esperada);
}

// A bulk change with nothing chosen writes no column, so it has nothing to send.
void TestFilaRodadasIatf::nadaEscritoNadaEnfileirado()
{
    TUpdateSelecionadosIatf u;
    u.TipoIatf = tiIatf2;
    u.IdsAnimais = {-1, -2};
    u.Executar();
    QCOMPARE(fila(), QString());
}

QTEST_MAIN(TestFilaRodadasIatf)
#include "tst_FilaRodadasIatf.moc"
