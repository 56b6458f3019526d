/*
 * Qt Test cases cover the window that runs operations on merged TETF lots. init seeds two merged
 * lots with their members, fixes the clock at 15/06/2025 10:30 and builds the combos module. abrir
 * loads the window from its list view row. registrar installs ModalScript handlers that record and
 * cancel each generic round, diagnosis or protocol window, and a progress hook that records when
 * an import starts and whether the window could close at that moment. Given falha, it also adds
 * triggers that abort inserts into both generic animal tables. The tests check the enabled buttons
 * and member grid for each kind, refusals and a failing check, and which windows each button
 * reaches.
 */
#include "core/DataModuleCombos.h"
#include "diagnosis/AberturaDg.h"
#include "platform/Clock.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "support/DialogScript.h"
#include "support/DuranteProgresso.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "tetf/diagnosis/ControleDgGenericoTetf.h"
#include "tetf/lots/OperacoesLotesMescladosTetf.h"
#include "tetf/merged/ControleTetfGenerico.h"
#include "tetf/rounds/ProtocoloTetfCadastro.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
// Dialog texts join their lines with a carriage return, so expected messages are built with it
// too.
const QString CR = QStringLiteral("\r");

// Columns run from desde up to but not including ate, so the range 1 to 6 yields five cells.
QStringList linha(DbGrid *g, int row, int desde, int ate)
{
    QStringList out;
    for (int c = desde; c < ate; ++c)
        out << g->model()->index(row, c).data().toString();
    return out;
}

// An empty date gives a null string; otherwise the date is given as yyyy-MM-dd.
QString iso(TDateTime d) { return d.IsEmpty() ? QString() : d.ToDate().toString(Qt::ISODate); }

// What the generic rounds' real importers and the windows they opened showed.
struct Chamadas
{
    // These are the recorded events, in the order they happened.
    QStringList vistas;
    // This value is overwritten only when an import's progress appears, so without an import it
    // stays true.
    bool podiaFecharDuranteImportacao = true;
};
} // namespace

// Farm 10, season 1. Merged lot 7 "MESCLA TETF" (generic TETF) has members 601 (from a
// pre-lot, 2 recipients in TETF1 on 2025-02-20) and 602; merged lot 8 "MESCLA DG"
// (generic diagnosis) has 603 and 604. Technician 4 "ANA".
class TestOperacoesLotesMescladosTetf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;

    // The window is loaded but not shown, because the tests press buttons directly.
    std::unique_ptr<TfrmOperacoesLotesMescladosTetf> abrir(int idMesclado)
    {
        SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_mesclados_tetf WHERE id_lote = :id"));
        lista.SetParam(QStringLiteral("id"), idMesclado);
        lista.Open();
        auto frm = std::make_unique<TfrmOperacoesLotesMescladosTetf>();
        frm->IdLote = idMesclado;
        frm->CarregarLote(lista.Fields());
        return frm;
    }

    // The real generic rounds and protocol window, each window recorded and closed; an
    // import is recorded when its progress shows. A failing import fails on its first statement.
    std::unique_ptr<DuranteProgresso> registrar(Chamadas &c, ModalScript &modal, TfrmOperacoesLotesMescladosTetf *frm,
                                                bool falha)
    {
        // The triggers are TEMP, so they exist only on this connection; RAISE(ABORT) makes the
        // first insert fail with that message.
        if (falha)
            for (const char *tabela : {"tb_animais_tetf_generico", "tb_animais_dg_generico_tetf"})
                criarGatilho(*db, QStringLiteral("CREATE TEMP TRIGGER falha_%1 BEFORE INSERT ON %1 "
                                                 "BEGIN SELECT RAISE(ABORT, 'Sem conexão com o banco.'); END")
                                      .arg(QLatin1String(tabela)));
        // c is captured by reference, so it must outlive the handlers; the last field records 1
        // when the round window's parent is the operations window.
        modal.on<TfrmControleTetfGenerico>([&c, frm](TfrmControleTetfGenerico *f) {
            c.vistas << QStringLiteral("TETF|%1|%2|%3")
                            .arg(QString::number(f->IdLoteMesclado), f->edNomeLote->text(),
                                 QString::number(f->parentWidget() == frm));
            return int(mrCancel);
        });
        modal.on<TfrmControleDgGenericoTetf>([&c](TfrmControleDgGenericoTetf *f) {
            c.vistas << QStringLiteral("DG|%1|%2|%3|%4")
                            .arg(QString::number(f->IdLoteMesclado), f->edNomeLote->text(), iso(f->DataDg),
                                 QString::number(f->IdTecnico));
            return int(mrCancel);
        });
        modal.on<TfrmProtocoloTetfCadastro>([&c](TfrmProtocoloTetfCadastro *f) {
            c.vistas << QStringLiteral("protocolo|%1|%2|%3")
                            .arg(QString::number(f->IdLote), QString::number(f->IndiceTabela), f->edNomeLote->text());
            return int(mrCancel);
        });
        // Each test keeps the returned object in a local for the whole test; the hook records
        // "importa" and asks whether the window could close at that moment.
        return std::make_unique<DuranteProgresso>([&c, frm] {
            c.vistas << QStringLiteral("importa");
            c.podiaFecharDuranteImportacao = frm->PodeFechar();
        });
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        // Only member 601 has a bull release date, a pre-lot origin and TETF1 animals, which gives
        // the "Sim" and the TETF1 date and count seen in its grid row.
        db->exec(QStringLiteral(
            "INSERT INTO tb_fazendas(id, nome_fazenda) VALUES(10, 'FAZENDA BOA VISTA');"
            "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, 'ESTAÇÃO 2024/2025');"
            "INSERT INTO tb_tecnicos(id, nome_tecnico, ativo) VALUES(4, 'ANA', 1);"
            "INSERT INTO tb_lotes_mesclados_tetf(id, id_fazenda, id_estacao_monta, nome_lote, qtd_lotes, "
            "tipo_operacao) VALUES(7, 10, 1, 'MESCLA TETF', 2, 2), (8, 10, 1, 'MESCLA DG', 2, 1);"
            "INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, origem_pre_lote, "
            "id_lote_mesclado, data_lib_touro) VALUES(601, 'TE A', 10, 1, 1, 7, '2025-03-02'),"
            "(602, 'TE B', 10, 1, 0, 7, NULL), (603, 'TE C', 10, 1, 0, 8, NULL), (604, 'TE D', 10, 1, 0, 8, NULL);"
            "INSERT INTO tb_tetf1(id_animal, id_lote, data_transferencia) VALUES(-1, 601, '2025-02-20'),"
            "(-2, 601, '2025-02-20');"));
        // The combos module is built after the seeding, so its lookups see farm 10, the season and
        // technician 4.
        combos = std::make_unique<TdmCombos>();
        // Under the fixed clock, the diagnosis date proposed in the test below is 2025-06-15.
        Clock::setFixed(QDateTime(QDate(2025, 6, 15), QTime(10, 30)));
    }
    void cleanup()
    {
        // Cleanup undoes init in reverse order, and the clock is released before the rest is torn
        // down.
        Clock::clearFixed();
        combos.reset();
        db.reset();
    }

    void membrosEBotoesPeloTipo_data();
    void membrosEBotoesPeloTipo();
    void membroRecusaAOperacao_data();
    void membroRecusaAOperacao();
    void verificacaoQueFalhaPara();
    void operacoesChegamAoRegistro_data();
    void operacoesChegamAoRegistro();
};

void TestOperacoesLotesMescladosTetf::membrosEBotoesPeloTipo_data()
{
    QTest::addColumn<int>("mesclado");
    QTest::addColumn<QList<bool>>("habilitados"); // DG Genérico, TETF Genérico, Protocolo Padrão
    QTest::addColumn<QStringList>("primeiro"); // ID, Data Tetf1, Qtd Tetf1, Data Tetf2, Qtd Tetf2
    QTest::newRow("generic TETF") << 7 << QList<bool>{false, true, true}
                                  << QStringList{"601", "20/02/2025", "2", "-", "-"};
    QTest::newRow("generic diagnosis") << 8 << QList<bool>{true, false, false}
                                       << QStringList{"603", "-", "-", "-", "-"};
}

void TestOperacoesLotesMescladosTetf::membrosEBotoesPeloTipo()
{
    QFETCH(int, mesclado);
    QFETCH(QList<bool>, habilitados);
    QFETCH(QStringList, primeiro);
    auto frm = abrir(mesclado);
    QCOMPARE(frm->objectName(), QStringLiteral("frmOperacoesLotesMescladosTetf"));
    QCOMPARE(frm->btnTetfGenerico->objectName(), QStringLiteral("btnTetfGenerico"));
    QCOMPARE(frm->btnTetfGenerico->text(), QStringLiteral("TETF Genérico"));
    QCOMPARE(QList<bool>({frm->btnDgGenerico->isEnabled(), frm->btnTetfGenerico->isEnabled(),
                          frm->btnProtocoloPadrao->isEnabled()}),
             habilitados);
    // Each merged lot has two members, and the first row is the lowest member id.
    DbGrid *g = frm->GridResumoLotesMesclados;
    QCOMPARE(g->model()->rowCount(), 2);
    QCOMPARE(linha(g, 0, 1, 6), primeiro);
    // After the rounds and diagnoses: bull release, pre-lot origin, name.
    const int n = g->model()->columnCount();
    QCOMPARE(g->model()->headerData(n - 3, Qt::Horizontal).toString(), QStringLiteral("Lib. Touro"));
    QCOMPARE(linha(g, 0, n - 2, n), QStringList({mesclado == 7 ? "Sim" : "Não", mesclado == 7 ? "TE A" : "TE C"}));
    // This window shows only member lots; it has no rounds grid.
    QVERIFY(!frm->GridResumoRodadas);
}

void TestOperacoesLotesMescladosTetf::membroRecusaAOperacao_data()
{
    QTest::addColumn<int>("mesclado");
    QTest::addColumn<QString>("animal"); // the other generic round's animal of the second member
    QTest::addColumn<QString>("confirmacao");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("TETF refused by a member with generic diagnosis")
        << 7 << "INSERT INTO tb_animais_dg_generico_tetf(id_animal, id_lote, data_dg) VALUES(-9, 602, '2025-05-01')"
        << "Confirma a TETF Genérica para os lotes mesclados?"
        << "O Lote: [ 602 ] já possui DG Genérico." + CR + "Acesso negado";
    QTest::newRow("diagnosis refused by a member with generic TETF")
        << 8 << "INSERT INTO tb_animais_tetf_generico(id_animal, id_lote) VALUES(-9, 604)"
        << "Confirma o DG Genérico para os lotes mesclados?"
        << "O Lote: [ 604 ] já possui TETF Genérica." + CR + "Acesso negado";
}

void TestOperacoesLotesMescladosTetf::membroRecusaAOperacao()
{
    QFETCH(int, mesclado);
    QFETCH(QString, animal);
    QFETCH(QString, confirmacao);
    QFETCH(QString, recusa);
    // The other generic operation's animal is inserted before the window opens, so the member
    // check finds it.
    db->exec(animal);
    auto frm = abrir(mesclado);
    Chamadas c;
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    const auto durante = registrar(c, modal, frm.get(), false);
    (mesclado == 7 ? frm->btnTetfGenerico : frm->btnDgGenerico)->click();
    // The confirmation comes first and the refusal naming the member second, with no window or
    // import opened after them.
    QCOMPARE(dialogs.texts(), QStringList({confirmacao, recusa}));
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QVERIFY(modal.shown.isEmpty());
    QVERIFY(c.vistas.isEmpty());
    // The refused member is the current row.
    QCOMPARE(frm->tbResumoLotesMesclados->FieldByName(QStringLiteral("id_lote")).AsInteger(), mesclado == 7 ? 602 : 604);
}

// A member that could not be checked stops the operation after the message.
void TestOperacoesLotesMescladosTetf::verificacaoQueFalhaPara()
{
    // The window is loaded before the table is dropped, so only the member check meets the missing
    // table.
    auto frm = abrir(8);
    db->exec(QStringLiteral("DROP TABLE tb_animais_tetf_generico"));
    Chamadas c;
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    const auto durante = registrar(c, modal, frm.get(), false);
    frm->btnDgGenericoClick();
    // Exactly two messages appear, the confirmation and the error, and nothing runs after the
    // error.
    QCOMPARE(dialogs.shown.size(), 2);
    QVERIFY2(dialogs.last().text.startsWith(QStringLiteral("Erro na verificação do dados\r\r")),
             qPrintable(dialogs.last().text));
    QVERIFY(modal.shown.isEmpty());
    QVERIFY(c.vistas.isEmpty());
}

void TestOperacoesLotesMescladosTetf::operacoesChegamAoRegistro_data()
{
    QTest::addColumn<QString>("botao");
    QTest::addColumn<bool>("falha");
    QTest::addColumn<QStringList>("vistas");
    // A failed import records its start, but the round window never opens.
    QTest::newRow("generic TETF") << "btnTetfGenerico" << false << QStringList{"importa", "TETF|7|MESCLA TETF|1"};
    QTest::newRow("generic TETF import fails") << "btnTetfGenerico" << true << QStringList{"importa"};
    QTest::newRow("generic diagnosis") << "btnDgGenerico" << false
                                       << QStringList{"importa", "DG|8|MESCLA DG|2025-06-20|4"};
    QTest::newRow("merged lot's protocol") << "btnProtocoloPadrao" << false
                                           << QStringList{"protocolo|7|5|MESCLA TETF"};
}

void TestOperacoesLotesMescladosTetf::operacoesChegamAoRegistro()
{
    QFETCH(QString, botao);
    QFETCH(bool, falha);
    QFETCH(QStringList, vistas);
    // The diagnosis button is used on lot 8, and the other buttons on lot 7.
    auto frm = abrir(botao == QLatin1String("btnDgGenerico") ? 8 : 7);
    Chamadas c;
    DialogScript dialogs;
    dialogs.answer(Dialogs::Yes);
    ModalScript modal;
    const auto durante = registrar(c, modal, frm.get(), falha);
    QString proposto;
    // The handler reads the proposed date, then sets 20/06/2025 and technician 4; these values
    // appear in the recorded DG entry.
    modal.on<TfrmAberturaDg>([&](TfrmAberturaDg *f) {
        proposto = iso(f->edDataDiagnostico->Date());
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(2025, 6, 20));
        f->cbTecnicos->SetKeyValue(qint64(4));
        return int(mrOk);
    });
    // The buttons are found by object name, so the data rows name them as the window does.
    frm->findChild<QPushButton *>(botao)->click();
    QCOMPARE(c.vistas, vistas);
    // Only the two generic operations import, and each import records false, because the window
    // refuses to close while an import is running; the protocol button imports nothing and leaves
    // true.
    QVERIFY(c.podiaFecharDuranteImportacao == (botao == QLatin1String("btnProtocoloPadrao")));
    // Once the operation has ended, with or without a failure, the window can close again.
    QVERIFY(frm->PodeFechar());
    if (botao == QLatin1String("btnDgGenerico"))
        QCOMPARE(proposto, QStringLiteral("2025-06-15"));
    // On failure, the error message carries the trigger's text, and no animal row is kept.
    if (falha) {
        QVERIFY2(dialogs.texts().last().startsWith(QStringLiteral("Erro na importação dos animais\r\r")),
                 qPrintable(dialogs.texts().last()));
        QVERIFY(dialogs.texts().last().contains(QStringLiteral("Sem conexão com o banco.")));
        QCOMPARE(db->count(QStringLiteral("tb_animais_tetf_generico")), 0);
    }
}

QTEST_MAIN(TestOperacoesLotesMescladosTetf)
#include "tst_OperacoesLotesMescladosTetf.moc"
