// Benchmark of saving a TETF lot created on this computer (TLoteTetf::Inserir: the
// next local id, the lot row and its TETF1 protocol row in one unit) against the
// same work written directly: the id query and the two inserts as statements
// prepared once with bound values, in one transaction per lot. The fixture holds a
// few hundred lots with their protocols. Each side saves a batch of lots; batches
// alternate, and the figures are min and median per lot.
// Usage: bench_lote_tetf [lots per batch] [batches] (default 50 15).
#include "support/FreshDatabase.h"
#include "tetf/lots/LoteTetf.h"

#include "Medidas.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTextStream>

namespace {

// Builds the record from the empty templates, so any field not set here keeps its empty default.
// The name follows n, and the farm cycles through 1..6; for example, n = 7 gives farm 2.
TRecordLoteTetf lote(int n)
{
    TRecordLoteTetf l = LoteTetfVazio;
    l.nome_lote = QStringLiteral("RECEPTORAS %1").arg(n);
    l.id_fazenda = 1 + n % 6;
    l.id_estacao_monta = 1;
    l.qtd_animais = 40;
    l.dias_lib_touro = 5;
    l.id_raca = 1;
    l.id_categoria_partos = 3;
    // A reference, so the protocol fields set below are written into l itself.
    TRecordProtocoloTetf &p = l.protocolo;
    p = ProtocoloTetfVazio;
    p.data_transferencia = TDateTime::EncodeDate(2025, 3, 20);
    p.hora_transferencia = TDateTime::EncodeTime(7, 30, 0);
    p.data_inicio_protocolo = TDateTime::EncodeDate(2025, 3, 9);
    p.id_implante = 1;
    p.id_estrogeno = 2;
    p.dose_estrogeno = 2.0;
    p.uso_implante = 1;
    p.data_luteolise1 = TDateTime::EncodeDate(2025, 3, 18);
    p.id_produto_luteolise1 = 3;
    p.dose_luteolise1 = 2.0;
    p.estimulo_folicular_final = QStringLiteral("ECG");
    p.data_gnrh = TDateTime::EncodeDate(2025, 3, 12);
    p.id_produto_gnrh = 6;
    p.dose_gnrh = 2.5;
    p.data_retirada_implante = TDateTime::EncodeDate(2025, 3, 18);
    return l;
}

// The raw side: the same rows, statements prepared once.
struct Cru
{
    QSqlDatabase db;
    // Members are initialised in declaration order. db is declared first, so these queries are
    // built on the database the constructor assigned.
    QSqlQuery proximo{db}, insereLote{db}, insereProtocolo{db};

    explicit Cru(QSqlDatabase d) : db(d)
    {
        // Returns the smallest negative id, or 0 when there is none.
        proximo.prepare(QStringLiteral("SELECT COALESCE(MIN(id), 0) FROM tb_lotes_tetf WHERE id < 0"));
        insereLote.prepare(QStringLiteral(
            "INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, id_programa_fomento, qtd_animais, "
            "id_raca, id_categoria_partos, data_media_parto, dias_lib_touro, data_transferencia, hora_transferencia) "
            "VALUES(?, ?, ?, ?, NULL, ?, ?, ?, NULL, ?, ?, ?)"));
        insereProtocolo.prepare(QStringLiteral(
            "INSERT INTO tb_protocolos_tetf1(id_lote, data_transferencia, hora_transferencia, data_inicio_protocolo, "
            "id_implante, id_estrogeno, dose_estrogeno, data_luteolise1, id_produto_luteolise1, dose_luteolise1, "
            "estimulo_folicular_final, data_gnrh, id_produto_gnrh, dose_gnrh, data_retirada_implante, uso_implante) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    }

    void gravar(const TRecordLoteTetf &l)
    {
        const TRecordProtocoloTetf &p = l.protocolo;
        auto data = [](TDateTime d) { return d.ToDate().toString(Qt::ISODate); };
        const QString hora = p.hora_transferencia.ToTime().toString(QStringLiteral("hh:mm:ss"));
        // The transaction opens before the id is read, so the id query and both inserts are one
        // unit.
        if (!db.transaction() || !proximo.exec() || !proximo.next())
            qFatal("bench: raw id");
        const int menor = proximo.value(0).toInt();
        // Releases the SELECT's result before the inserts run in the same transaction.
        proximo.finish();
        // Local ids count down. With no negative id the first is -1; with a minimum of -100 the
        // next is -101.
        const int id = menor < 0 ? menor - 1 : -1;
        // The values are bound in the order of the ? marks: dates as ISO text and the time as
        // hh:mm:ss.
        for (const QVariant &v : {QVariant(id), QVariant(l.nome_lote), QVariant(l.id_fazenda),
                                  QVariant(l.id_estacao_monta), QVariant(l.qtd_animais), QVariant(l.id_raca),
                                  QVariant(l.id_categoria_partos), QVariant(l.dias_lib_touro),
                                  QVariant(data(p.data_transferencia)), QVariant(hora)})
            insereLote.addBindValue(v);
        for (const QVariant &v :
             {QVariant(id), QVariant(data(p.data_transferencia)), QVariant(hora), QVariant(data(p.data_inicio_protocolo)),
              QVariant(p.id_implante), QVariant(p.id_estrogeno), QVariant(p.dose_estrogeno),
              QVariant(data(p.data_luteolise1)), QVariant(p.id_produto_luteolise1), QVariant(p.dose_luteolise1),
              QVariant(p.estimulo_folicular_final), QVariant(data(p.data_gnrh)), QVariant(p.id_produto_gnrh),
              QVariant(p.dose_gnrh), QVariant(data(p.data_retirada_implante)), QVariant(p.uso_implante)})
            insereProtocolo.addBindValue(v);
        // The insert, the protocol insert or the commit failing aborts the run.
        if (!insereLote.exec() || !insereProtocolo.exec() || !db.commit())
            qFatal("bench: raw insert");
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int porLote = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 50;
    const int lotes = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 15;
    QTextStream out(stdout);

    FreshDatabase fresh;
    QSqlDatabase db = fresh.db();
    // A database that looks used: hundreds of downloaded and local lots with their protocols.
    db.transaction();
    Medidas::run(db, QStringLiteral("INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, '2024/2025')"));
    for (int f = 1; f <= 6; ++f)
        Medidas::run(db, QStringLiteral("INSERT INTO tb_fazendas(id, nome_fazenda) VALUES(%1, 'Fazenda %1')").arg(f));
    for (int i = 1; i <= 400; ++i) {
        // i from 301 to 400 gives ids -1..-100, so the first local lot saved by either side gets
        // -101.
        const int id = i <= 300 ? i : 300 - i; // 300 downloaded, 100 local
        Medidas::run(db, QStringLiteral("INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta) "
                                        "VALUES(%1, 'Lote %1', %2, 1)")
                             .arg(id)
                             .arg(1 + i % 6));
        Medidas::run(db, QStringLiteral("INSERT INTO tb_protocolos_tetf1(id_lote, data_transferencia) "
                                        "VALUES(%1, '2025-01-10')")
                             .arg(id));
    }
    db.commit();

    Cru cru(db);
    int n = 0;
    QVector<double> programa, direto;
    // Each batch first times the program side and then the raw side. n keeps rising across both,
    // and both sides draw ids from the same table.
    for (int b = 0; b < lotes; ++b) {
        const auto p = Medidas::repeated(1, [&] {
            // Built inside the timed lambda, so its construction is counted in the program's time.
            TLoteTetf registro;
            for (int i = 0; i < porLote; ++i) {
                TRecordLoteTetf l = lote(++n);
                registro.Inserir(l);
            }
        });
        const auto c = Medidas::repeated(1, [&] {
            for (int i = 0; i < porLote; ++i)
                cru.gravar(lote(++n));
        });
        // The batch's time divided by porLote gives milliseconds per lot.
        programa << p.min / porLote;
        direto << c.min / porLote;
    }
    // After sorting, first() is the minimum and the element at size/2 is the upper median.
    std::sort(programa.begin(), programa.end());
    std::sort(direto.begin(), direto.end());
    const Medidas::Figuras fp{programa.first(), programa[programa.size() / 2]};
    const Medidas::Figuras fc{direto.first(), direto[direto.size() / 2]};
    out << QStringLiteral("TETF lot save (lot + protocol, one unit each), %1 batches of %2 lots, ms per lot:\n")
               .arg(lotes)
               .arg(porLote);
    // Both lines pass the raw figures as their second argument.
    Medidas::linha(out, QStringLiteral("raw prepared"), fc, fc, 14, 3);
    Medidas::linha(out, QStringLiteral("TLoteTetf"), fp, fc, 14, 3);
    out << QStringLiteral("  ratio (min) %1\n").arg(fp.min / fc.min, 0, 'f', 2);
    // The 400 fixture lots, plus each side saving lotes × porLote rows in each table; with the
    // defaults, 400 + 2 × 15 × 50 gives 1900.
    if (fresh.count(QStringLiteral("tb_lotes_tetf")) != 400 + 2 * lotes * porLote ||
        fresh.count(QStringLiteral("tb_protocolos_tetf1")) != 400 + 2 * lotes * porLote)
        qFatal("bench: rows missing");
    return 0;
}
