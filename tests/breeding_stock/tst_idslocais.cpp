#include "breeding_stock/ColetaOvulo.h"
#include "breeding_stock/ColetaOvuloAnimal.h"
#include "breeding_stock/Doadora.h"
#include "breeding_stock/PartidaTouro.h"
#include "breeding_stock/Touro.h"
#include "support/DemoData.h"
#include "support/FreshDatabase.h"

#include <QTest>
#include <functional>

namespace {
// The five registers whose records made here carry negative ids.
struct Registro
{
    const char *tabela;
    std::function<qint32()> proximoId;
    // Saves a change of the record with this id, valid in every rule.
    std::function<void(qint32)> alterar;
};

Registro registro(const QString &nome)
{
    if (nome == QLatin1String("touro"))
        return {"tb_touros", [] { return TTouro().ProximoId(); },
                [](qint32 id) {
                    TRecordTouro r = TouroVazio;
                    r.id = id;
                    r.nome_touro = QStringLiteral("MUDADO");
                    r.id_raca = 1;
                    r.ativo = 1;
                    TTouro().Alterar(r);
                }};
    if (nome == QLatin1String("partida"))
        return {"tb_partidas_touro", [] { return TPartidaTouro().ProximoId(); },
                [](qint32 id) {
                    TRecordPartidaTouro r = PartidaTouroVazia;
                    r.id = id;
                    r.id_touro = 1;
                    r.partida = QStringLiteral("MUDADO");
                    TPartidaTouro().Alterar(r);
                }};
    if (nome == QLatin1String("doadora"))
        return {"tb_doadoras", [] { return TDoadora().ProximoId(); },
                [](qint32 id) {
                    TRecordDoadora r = DoadoraVazia;
                    r.id = id;
                    r.nome_doadora = QStringLiteral("MUDADO");
                    r.id_fazenda = DemoData::Fazenda;
                    r.id_raca = 1;
                    TDoadora().Alterar(r);
                }};
    if (nome == QLatin1String("coleta"))
        return {"tb_coleta_ovulos", [] { return TColetaOvulo().ProximoId(); },
                [](qint32 id) {
                    TRecordColetaOvulo r = ColetaOvuloVazia;
                    r.id = id;
                    r.id_fazenda = DemoData::Fazenda;
                    r.data_coleta = TDateTime::EncodeDate(2025, 1, 2);
                    r.obs = QStringLiteral("MUDADO");
                    TColetaOvulo().Alterar(r);
                }};
    return {"tb_coleta_ovulos_animais", [] { return TColetaOvuloAnimal().ProximoId(); }, [](qint32 id) {
                TRecordColetaOvuloAnimal r = ColetaOvuloAnimalVazia;
                r.id = id;
                r.id_coleta = -1;
                r.id_doadora = 1;
                r.id_categoria_partos = 1;
                r.hora_coleta = TDateTime::EncodeTime(9, 0, 0);
                r.obs = QStringLiteral("MUDADO");
                TColetaOvuloAnimal().Alterar(r);
            }};
}

void registros()
{
    QTest::addColumn<QString>("registro");
    for (const char *r : {"touro", "partida", "doadora", "coleta", "coletaAnimal"})
        QTest::newRow(r) << QString::fromLatin1(r);
}
} // namespace

class TestIdsLocais : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void proximoId_data() { registros(); }
    void proximoId();
    void alteracaoSoDeRegistroLocal_data() { registros(); }
    void alteracaoSoDeRegistroLocal();
};

void TestIdsLocais::proximoId()
{
    QFETCH(QString, registro);
    FreshDatabase db;
    const Registro r = ::registro(registro);
    const QString tabela = QLatin1String(r.tabela);
    QCOMPARE(r.proximoId(), -1);
    // Ids from the service never move the local counter.
    db.exec(QStringLiteral("INSERT INTO %1(id) VALUES(7), (900)").arg(tabela));
    QCOMPARE(r.proximoId(), -1);
    db.exec(QStringLiteral("INSERT INTO %1(id) VALUES(-1), (-4)").arg(tabela));
    QCOMPARE(r.proximoId(), -5);
}

void TestIdsLocais::alteracaoSoDeRegistroLocal()
{
    QFETCH(QString, registro);
    FreshDatabase db;
    const Registro r = ::registro(registro);
    const QString tabela = QLatin1String(r.tabela);
    const QString coluna = registro == QLatin1String("touro")     ? QStringLiteral("nome_touro")
                           : registro == QLatin1String("partida") ? QStringLiteral("partida")
                           : registro == QLatin1String("doadora") ? QStringLiteral("nome_doadora")
                                                                  : QStringLiteral("obs");
    db.exec(QStringLiteral("INSERT INTO %1(id, %2) VALUES(50, 'DO SERVIDOR'), (-3, 'LOCAL')").arg(tabela, coluna));
    if (registro == QLatin1String("coletaAnimal"))
        db.exec(QStringLiteral("INSERT INTO tb_coleta_ovulos(id) VALUES(-1)"));

    r.alterar(50);
    r.alterar(-3);

    QCOMPARE(db.scalar(QStringLiteral("SELECT %2 FROM %1 WHERE id = 50").arg(tabela, coluna)).toString(),
             QStringLiteral("DO SERVIDOR"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT %2 FROM %1 WHERE id = -3").arg(tabela, coluna)).toString(),
             QStringLiteral("MUDADO"));
}

QTEST_MAIN(TestIdsLocais)
#include "tst_idslocais.moc"
