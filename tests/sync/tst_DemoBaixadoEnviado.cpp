/*
 * Downloads one lot of the demo service (IATF, diagnosis-only or TETF), queues every round the
 * download stored for it and uploads that queue back to the same service. Data flows from the
 * download class into the round tables, then through `enfileirar`, which queues a round only when
 * its table holds rows of the lot. The queue is read back in `id_operacao` order and handed to the
 * matching upload class. Each request the service received since `antes` becomes an "operacao:
 * numbers" line, compared with the row's `enviados`. The `m_servico` instance is started once and
 * shared by every data row, so its request log keeps growing across rows.
 */
#include "core/Utils.h"
#include "dg_only/AnimalApenasDg.h"
#include "iatf/rounds/AcoesRodadaIatf.h"
#include "rounds/UploadsPendentes.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "support/FixturesCarga.h"
#include "support/FreshDatabase.h"
#include "support/ServicoDemo.h"
#include "sync/DownloadLotesIatf.h"
#include "sync/DownloadLotesTetf.h"
#include "sync/UploadLotesApenasDg.h"
#include "sync/UploadLotesIatf.h"
#include "sync/UploadLotesTetf.h"
#include "tetf/rounds/AcoesRodadaTetf.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
using F = DownloadFixtures;

// The values pick the data row's kind, the download and upload classes and the queue description
// from `filaDe`.
enum Tipo { LoteIatf, LoteApenasDg, LoteTetf };

struct Fila
{
    // Refers to one of the global upload queues, so a `Fila` must not outlive it.
    const TFilaUpload &fila;
    // Header table of the lot kind; after a whole upload the lot's row must be gone from it.
    const char *tabelaLote;
    const char *prefixoRodada; // "tb_iatf": tb_iatf1.. queued as rotulo + n
    const char *rotulo;
    const char *prefixoDg; // queued as "DG" + n
    // Highest round number tried; both the round and the DG table of each number from 1 to this
    // are checked.
    int rodadas;
};

// Any value other than the TETF and diagnosis-only kinds falls to the IATF queue. The
// diagnosis-only entry has no round prefix or label, so only its DG rounds, up to 4, are ever
// queued.
Fila filaDe(int tipo)
{
    switch (tipo) {
    case LoteTetf: return {kFilaTetf, "tb_lotes_tetf", "tb_tetf", "TETF", "tb_tedg", 4};
    case LoteApenasDg: return {kFilaApenasDg, "tb_lotes_apenas_dg", nullptr, nullptr, "tb_ap_dg", 4};
    default: return {kFilaIatf, "tb_lotes_iatf", "tb_iatf", "IATF", "tb_dg", 5};
    }
}

// Turns an `Exception` into its message and a normal return into an empty string, so `QCOMPARE`
// shows the service's error text. Other exception types are not caught.
QString falhaDe(const std::function<void()> &chamada)
{
    try {
        chamada();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}
} // namespace

// A lot of the demo service, downloaded and sent back as it came: every round it
// holds is queued (as any save in the round's window queues it) and the upload takes
// them all, with no check refusing what the service itself handed out.
class tst_DemoBaixadoEnviado : public QObject
{
    Q_OBJECT

    ServicoDemo m_servico;

private Q_SLOTS:
    // Port 0 lets the system choose a free port; `endereco()` later gives the address actually
    // bound.
    void initTestCase() { QVERIFY(m_servico.escutar(0)); }

    void baixadoEEnviadoComoVeio_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("lote");
        QTest::addColumn<QStringList>("enviados"); // operation: the animals' numbers, per document
        QTest::newRow("IATF lot 7001")
            << int(LoteIatf) << F::LoteIatf
            << QStringList{"iatf1: Mimosa dAvila 10 102 103", "dg1: Mimosa dAvila 10 102 103", "iatf2: 103",
                           "dg2: 103",  "iatf3: 103", "dg3: 103", "iatf4: 103", "dg4: 103", "iatf5: 103", "dg5: 103"};
        // This lot stores only a first-round table, so a single document is expected.
        QTest::newRow("IATF lot 7002") << int(LoteIatf) << F::OutroLoteIatf << QStringList{"iatf1: 201 202"};
        QTest::newRow("diagnosis-only lot 7201")
            << int(LoteApenasDg) << F::LoteApenasDg << QStringList{"dg1: Mimosa dAvila 10 A2", "dg2: A2"};
        // One recipient, one number in every round.
        QTest::newRow("TETF lot 8001")
            << int(LoteTetf) << F::LoteTetf
            << QStringList{"tetf1: Mimosa dAvila 10 R2", "tedg1: Mimosa dAvila 10 R2", "tetf2: R2", "tedg2: R2",
                           "tetf3: R2", "tedg3: R2", "tetf4: R2", "tedg4: R2"};
    }
    void baixadoEEnviadoComoVeio()
    {
        QFETCH(int, tipo);
        QFETCH(int, lote);
        QFETCH(QStringList, enviados);
        FreshDatabase db;
        // Settings point every download and upload class at the demo service before any of them
        // runs.
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                                m_servico.endereco() + FixturesCarga::Base);
        const QString token = QString::fromLatin1(FixturesCarga::Token);
        if (tipo == LoteTetf) {
            TDownloadLotesTetf d;
            d.Token = token;
            d.Lotes = {lote};
            QCOMPARE(falhaDe([&] { d.Executar(); }), QString());
        } else {
            TDownloadLotesIatf d;
            d.Token = token;
            (tipo == LoteIatf ? d.Lotes : d.LotesApenasDg) = {lote};
            QCOMPARE(falhaDe([&] { d.Executar(); }), QString());
        }

        // Every round the lot came with goes in the queue, in the queue's own order.
        const Fila f = filaDe(tipo);
        // Queues round `n` under `operacao + n` (for example "IATF2" or "DG2") only if the table
        // `prefixo + n` has a row with this lot id. A null prefix skips the call, which is how
        // diagnosis-only lots skip the round tables.
        const auto enfileirar = [&](const char *prefixo, const QString &operacao, int n) {
            if (prefixo && db.count(QLatin1String(prefixo) + QString::number(n), QStringLiteral("id_lote = %1").arg(lote)) > 0)
                RegistrarUploadPendente(f.fila, lote, operacao + QString::number(n));
        };
        // Round and diagnosis are interleaved: IATF1, DG1, IATF2, DG2, and so on.
        for (int n = 1; n <= f.rodadas; ++n) {
            enfileirar(f.prefixoRodada, QLatin1String(f.rotulo), n);
            enfileirar(f.prefixoDg, QStringLiteral("DG"), n);
        }
        ArrIntegers fila;
        // Ordering by `id_operacao` gives the queue's own sending order. The ids handed to the
        // upload are the queue row ids, not operation numbers.
        for (const QString &id : db.rows(QStringLiteral("SELECT id FROM %1 ORDER BY id_operacao").arg(TabelaFilaUpload(f.fila))))
            fila << id.toInt();
        // Guards the later comparison: one queued row per document expected.
        QCOMPARE(fila.size(), enviados.size());

        // The request log spans all data rows; only entries from this index on belong to this row.
        const int antes = int(m_servico.requests.size());
        // Takes the common base so the three upload kinds share token, records and failure
        // capture.
        const auto enviar = [&](TUploadLotesPorOperacao &w) {
            w.Token = token;
            w.Registros = fila;
            return falhaDe([&] { w.Executar(); });
        };
        QString falha;
        if (tipo == LoteTetf) {
            TUploadLotesTetf w;
            falha = enviar(w);
        } else if (tipo == LoteApenasDg) {
            TUploadLotesApenasDg w;
            falha = enviar(w);
        } else {
            TUploadLotesIatf w;
            falha = enviar(w);
        }
        QCOMPARE(falha, QString());

        QStringList recebidos;
        for (qsizetype i = antes; i < m_servico.requests.size(); ++i) {
            const auto &r = m_servico.requests.at(i);
            // Each request carries exactly one file, the lot document read below.
            QCOMPARE(r.files.size(), 1);
            const QJsonObject doc = QJsonDocument::fromJson(r.files.at(0).content).object().value("lote").toObject();
            QCOMPARE(doc.value("id").toInt(), lote);
            QStringList numeros;
            for (const QJsonValue &a : doc.value("animais").toArray()) {
                const QJsonObject o = a.toObject();
                // TETF animals are numbered by recipient; the other kinds by animal number.
                numeros << o.value(o.contains("numero_receptora") ? "numero_receptora" : "numero_animal").toString();
            }
            // Builds lines such as "iatf2: 103", the same shape as the `enviados` strings.
            recebidos << doc.value("operacao").toString() + QStringLiteral(": ") + numeros.join(QLatin1Char(' '));
        }
        QCOMPARE(recebidos, enviados);
        // Accepted whole: the queue is empty and the lot left with its last round.
        QCOMPARE(db.count(TabelaFilaUpload(f.fila)), 0);
        // The lot header leaves its table only once every queued round of it was accepted.
        QCOMPARE(db.count(QLatin1String(f.tabelaLote), QStringLiteral("id = %1").arg(lote)), 0);
    }
};

QTEST_MAIN(tst_DemoBaixadoEnviado)
#include "tetf/rounds/AcoesRodadaTetf.h"
#include "tst_DemoBaixadoEnviado.moc"
