/*
 * Checks that text columns already holding more characters than their record's limit survive a
 * load-and-save round trip untouched. For each record kind, the data function supplies a table,
 * its key column, an insert for row -1, the text columns with their limits, and a Regravar action.
 * The action loads row -1 through the record's class, changes one non-text field and saves. The
 * test overwrites each listed column with longo(limit), runs the action and reads the columns
 * back.
 */
#include "iatf/diagnosis/AnimalSemOrigemIatf.h"
#include "iatf/lots/AnimalPreLoteIatf.h"
#include "iatf/rounds/AnimalIatfRodada.h"
#include "inventory/AnimalInventario.h"
#include "inventory/Inventario.h"
#include "support/FreshDatabase.h"

#include <QSqlQuery>
#include <QTest>

#include <functional>

namespace {
// Five characters past the record's box, accents included: a cut loses "FIM".
QString longo(int largura) { return QStringLiteral("ÇÃ") + QString(largura, QLatin1Char('9')) + QStringLiteral("FIM"); }

using Regravar = std::function<void()>;

// Loads round n's animal -1 (or lot -1's entry memory of the round), changes a
// value that holds no text and saves it.
Regravar regravarRodada(int n, bool memoria)
{
    // Captures by value because the action runs later, from the test body, after the data function
    // has returned. n runs from 1 to 5 and picks from kRodadasAnimalIatf by zero-based index, so
    // round 1 is entry 0.
    return [n, memoria] {
        TAnimalIatfRodada animal(kRodadasAnimalIatf[n - 1]);
        if (memoria) {
            // The entry memory is keyed by lot, so -1 here is lot -1.
            TRecordMemoAnimalIatf m = animal.CarregarMemo(-1);
            m.id_raca = 2;
            animal.GravarMemo(m);
        } else {
            TRecordAnimalIatf r = animal.Carregar(-1);
            r.peso_animal_kg = 410;
            animal.Alterar(r);
        }
    };
}
} // namespace

// Registered so the action can be stored in a QTest data column.
Q_DECLARE_METATYPE(Regravar)

// A text longer than the record's box, stored whole (by a download, an export or
// an older version), stays whole when its record is loaded and saved with another
// change: only what a user types is limited to the box.
class TestTextosGuardados : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

private Q_SLOTS:
    void init()
    {
        // Lot -1 and pre-lot -1 exist for the rows that the data function inserts.
        db = std::make_unique<FreshDatabase>();
        db->exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(-1, 'LOTE A');"
                                "INSERT INTO tb_pre_lotes_iatf(id, nome_lote) VALUES(-1, 'PRE-LOTE A');"));
    }
    void cleanup() { db.reset(); }

    void registroGuardaOTextoInteiro_data()
    {
        // tabela and chave name row -1, and linha inserts it. colunas and larguras pair up index
        // by index, and regravar does the load and save.
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QList<int>>("larguras");
        QTest::addColumn<Regravar>("regravar");
        // %1 takes the round table, so one insert serves all five.
        const QString rodadaValida = QStringLiteral("INSERT INTO %1(id_animal, id_lote, numero_animal, id_touro, "
                                                    "partida_touro, id_raca, id_categoria_partos, id_inseminador, "
                                                    "id_tecnico, ecc) VALUES(-1, -1, 'N', -3, 'P', 1, 2, 1, 1, 2.5)");
        const QStringList textosRodada{"numero_animal", "numero_chip", "numero_sisbov", "partida_touro", "obs_iatf"};
        // One limit per entry of textosRodada, in the same order.
        const QList<int> largurasRodada{TRecordAnimalIatf::MaxNumero, TRecordAnimalIatf::MaxNumero,
                                        TRecordAnimalIatf::MaxNumero, TRecordAnimalIatf::MaxPartida,
                                        TRecordAnimalIatf::MaxObs};
        // Each round adds two rows. One is the animal table keyed by id_animal with five text
        // columns; the other is the entry memory keyed by id_lote with only partida_touro.
        for (int n = 1; n <= 5; ++n) {
            const QString tabela = QStringLiteral("tb_iatf%1").arg(n);
            QTest::addRow("IATF%d animal", n) << tabela << QStringLiteral("id_animal") << rodadaValida.arg(tabela)
                                              << textosRodada << largurasRodada << regravarRodada(n, false);
            const QString memoria = QStringLiteral("tb_memo_iatf%1").arg(n);
            QTest::addRow("IATF%d entry memory", n)
                << memoria << QStringLiteral("id_lote")
                << QStringLiteral("INSERT INTO %1(id_lote, id_raca) VALUES(-1, 1)").arg(memoria)
                << QStringList{"partida_touro"} << QList<int>{TRecordAnimalIatf::MaxPartida} << regravarRodada(n, true);
        }
        QTest::newRow("pre-lot animal")
            << QStringLiteral("tb_animais_pre_lote_iatf") << QStringLiteral("id_animal")
            << QStringLiteral("INSERT INTO tb_animais_pre_lote_iatf(id_animal, id_lote, numero_animal, id_raca, "
                              "id_categoria_partos, ecc) VALUES(-1, -1, 'N', 1, 2, 2.5)")
            << QStringList{"numero_animal", "numero_chip", "numero_sisbov", "obs"}
            << QList<int>{TRecordAnimalPreLoteIatf::MaxNumero, TRecordAnimalPreLoteIatf::MaxNumero,
                          TRecordAnimalPreLoteIatf::MaxNumero, TRecordAnimalPreLoteIatf::MaxObs}
            << Regravar([] {
                   TAnimalPreLoteIatf animal;
                   TRecordAnimalPreLoteIatf r = animal.Carregar(-1);
                   r.peso_animal_kg = 410;
                   animal.Alterar(r);
               });
        QTest::newRow("animal without origin")
            << QStringLiteral("tb_animais_sem_origem") << QStringLiteral("id")
            << QStringLiteral("INSERT INTO tb_animais_sem_origem(id, id_lote, numero_animal, id_raca, "
                              "id_categoria_partos) VALUES(-1, -1, 'N', 1, 2)")
            << QStringList{"numero_animal", "numero_chip", "numero_sisbov", "evento", "obs"}
            << QList<int>{TRecordAnimalSemOrigemIatf::MaxNumero, TRecordAnimalSemOrigemIatf::MaxNumero,
                          TRecordAnimalSemOrigemIatf::MaxNumero, TRecordAnimalSemOrigemIatf::MaxEvento,
                          TRecordAnimalSemOrigemIatf::MaxObs}
            << Regravar([] {
                   TAnimalSemOrigemIatf animal;
                   TRecordAnimalSemOrigemIatf r = animal.Carregar(-1);
                   r.id_raca = 2;
                   animal.Alterar(r);
               });
        // Shared by the inventory row and the inventory animal row, where it creates the parent
        // inventory -1.
        const QString inventario = QStringLiteral("INSERT INTO tb_inventarios(id, id_fazenda, id_estacao_monta, "
                                                  "nome_inventario) VALUES(-1, 1, 1, 'N')");
        QTest::newRow("inventory") << QStringLiteral("tb_inventarios") << QStringLiteral("id") << inventario
                                   << QStringList{"nome_inventario"} << QList<int>{TRecordDadosInventario::MaxNome}
                                   << Regravar([] {
                                          TInventario i;
                                          TRecordDadosInventario r = i.Carregar(-1);
                                          r.qtd_estimada = 40;
                                          i.Alterar(r);
                                      });
        QTest::newRow("inventory person")
            << QStringLiteral("tb_inventarios_pessoas") << QStringLiteral("id")
            << QStringLiteral("INSERT INTO tb_inventarios_pessoas(id, nome_pessoa) VALUES(-1, 'N')")
            << QStringList{"nome_pessoa"} << QList<int>{TRecordPessoaInventario::MaxNome} << Regravar([] {
                   TPessoaInventario p;
                   TRecordPessoaInventario r = p.Carregar(-1);
                   r.es_coletor = 1;
                   p.Alterar(r);
               });
        QTest::newRow("inventory retiro")
            << QStringLiteral("tb_inventarios_retiros") << QStringLiteral("id")
            << QStringLiteral("INSERT INTO tb_inventarios_retiros(id, id_fazenda, nome_retiro) VALUES(-1, 1, 'N')")
            << QStringList{"nome_retiro"} << QList<int>{TRecordRetiroInventario::MaxNome} << Regravar([] {
                   TRetiroInventario t;
                   TRecordRetiroInventario r = t.Carregar(-1);
                   r.id_fazenda = 2;
                   t.Alterar(r);
               });
        // Two statements in one string: the inventory first, then the animal that points at it.
        QTest::newRow("inventory animal")
            << QStringLiteral("tb_inventarios_animais") << QStringLiteral("id")
            << inventario + QStringLiteral("; INSERT INTO tb_inventarios_animais(id, id_inventario, numero_animal, sexo, "
                                           "idade_meses, sequencia) VALUES(-1, -1, 'N', 1, '+120', 1)")
            << QStringList{"numero_animal", "numero_chip", "numero_sisbov", "idade_meses", "obs"}
            << QList<int>{TRecordAnimalInventario::MaxNumero, TRecordAnimalInventario::MaxNumero,
                          TRecordAnimalInventario::MaxNumero, TRecordAnimalInventario::MaxIdade,
                          TRecordAnimalInventario::MaxObs}
            << Regravar([] {
                   TAnimalInventario animal;
                   TRecordAnimalInventario r = animal.Carregar(-1);
                   r.peso_animal_kg = 410;
                   animal.Alterar(r);
               });
    }
    void registroGuardaOTextoInteiro()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, chave);
        QFETCH(QString, linha);
        QFETCH(QStringList, colunas);
        QFETCH(QList<int>, larguras);
        QFETCH(Regravar, regravar);
        // Inserts row -1 with short texts.
        db->exec(linha);
        for (int i = 0; i < colunas.size(); ++i) {
            QSqlQuery q(db->db());
            // The text is bound rather than spliced in, so the accented text goes in as given. In
            // the statement, %1, %2 and %3 are the table, the column and the key.
            q.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = -1").arg(tabela, colunas[i], chave));
            q.addBindValue(longo(larguras[i]));
            // The write itself is checked, since the read-back below only means something if the
            // long text was stored.
            QVERIFY(q.exec());
        }

        // Loads row -1 through its record class, changes one non-text field and saves.
        regravar();

        // Every long text must read back in full. For example, with a limit of 3 that is the eight
        // characters ÇÃ999FIM, with FIM lost if it were cut.
        for (int i = 0; i < colunas.size(); ++i)
            QCOMPARE(db->scalar(QStringLiteral("SELECT %2 FROM %1 WHERE %3 = -1").arg(tabela, colunas[i], chave))
                         .toString(),
                     longo(larguras[i]));
    }
};

// Runs each private slot as a test, with init and cleanup around each one.
QTEST_MAIN(TestTextosGuardados)
#include "tst_TextosGuardados.moc"
