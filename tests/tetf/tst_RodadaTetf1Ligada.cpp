#include "breeding_stock/Doadora.h"
#include "breeding_stock/ListaDoadoras.h"
#include "core/DataModuleCombos.h"
#include "core/LeitorBastao.h"
#include "platform/Clock.h"
#include "platform/DbGrid.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "tetf/lots/OperacoesLotesTetf.h"
#include "tetf/rounds/AnimaisTetf1Cadastro.h"
#include "tetf/rounds/ControleTetfRodada.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {
bool ativar(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

QString focado()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), k, m);
    QCoreApplication::processEvents();
}

void digitar(const QString &texto)
{
    QTest::keyClicks(QApplication::focusWidget(), texto);
    QCoreApplication::processEvents();
}

// Enter until the named control has the focus (at most n steps), typing nothing.
bool ate(const char *nome, int n = 30)
{
    for (int i = 0; i < n && focado() != QLatin1String(nome); ++i)
        tecla(Qt::Key_Return);
    return focado() == QLatin1String(nome);
}

// Rows of a statement, columns joined by '|'.
QStringList linhas(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        return {q.lastError().text()};
    QStringList out;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << q.value(i).toString();
        out << c.join(QLatin1Char('|'));
    }
    return out;
}
} // namespace

// The TETF1 round as the program wires it at start-up, walked on the demo's TETF
// lot -1 (farm 10): the operations window opens the work window, whose buttons
// open the real animal window through the call-site table.
class TestRodadaTetf1Ligada : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        TLeitorBastao::GetInstance()->ClearTarget();
        TLeitorBastao::GetInstance()->TipoLeitor = tpNenhum;
        Clock::clearFixed();
    }
    void passeioPeloProgramaLigado();
};

// Three recipients by keyboard (the third with a donor registered in the donor
// list, F9), the counters after each save, a change opened from the list, a
// delete; the queue row, taken away as a finished send would, comes back with
// each change of the round.
void TestRodadaTetf1Ligada::passeioPeloProgramaLigado()
{
    Clock::setFixed(QDateTime(QDate(2024, 11, 25), QTime(8, 40, 0)));
    FreshDatabase db;
    DemoData::Preencher(db.db());
    db.exec(QStringLiteral("INSERT INTO tb_doadoras(id, id_fazenda, id_raca, nome_doadora, rgd, ativo) "
                           "VALUES(70, 10, 1, 'BONECA DA BOA VISTA', 'RGD-7010', 1)"));
    TdmCombos combos;

    SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_tetf WHERE id_lote = -1"));
    lista.Open();
    TfrmOperacoesLotesTetf ops;
    ops.IdLote = -1;
    ops.CarregarLote(lista.Fields());

    const QString fila = QStringLiteral(
        "SELECT id_lote, id_operacao, nome_operacao, status_upload FROM tb_uploads_tetf WHERE nome_operacao = 'TETF1'");
    const QString linhasTetf1 = QStringLiteral(
        "SELECT t.id_animal, numero_receptora, ecc, corpo_luteo, t.id_raca, id_categoria_partos, id_tecnico, d.rgd, "
        "id_touro, classe_embriao, data_transferencia, IFNULL(obs_tetf, '') FROM tb_tetf1 t "
        "LEFT JOIN tb_doadoras d ON d.id = t.id_doadora WHERE t.id_lote = -1 ORDER BY t.id_animal DESC");

    DialogScript dialogs;
    ModalScript modal;
    QStringList visto, perdidos;
    TfrmControleTetf1 *controle = nullptr;
    auto contadores = [&] {
        return QStringLiteral("animais %1 sem Tetf %2 selecionados %3")
            .arg(controle->lbQtdAnimais->text(), controle->lbAnimaisSemTetf->text(),
                 controle->lbQtdSelecionados->text());
    };
    auto numerosNaLista = [&] {
        QStringList n;
        for (int r = 0; r < controle->tbListaAnimais->RecordCount(); ++r)
            n << controle->tbListaAnimais->FieldAt(r, QStringLiteral("numero_receptora")).AsString();
        n.sort();
        return n;
    };
    auto perdeu = [&](const QString &esperado) {
        perdidos << esperado + QStringLiteral(" <- ") + focado();
        return int(mrCancel);
    };
    // Enter on the save button, then what the work window shows.
    auto gravar = [&] {
        if (!ate("btnGravar"))
            return false;
        tecla(Qt::Key_Return);
        visto << contadores();
        return true;
    };

    modal.on<TfrmListaDoadoras>([&](TfrmListaDoadoras *) {
        TRecordDoadora d = DoadoraVazia;
        d.id_fazenda = 10;
        d.id_raca = 2;
        d.nome_doadora = QStringLiteral("ESTRELA NOVA");
        d.rgd = QStringLiteral("RGD-9001");
        d.ativo = 1;
        TDoadora().Inserir(d);
        return int(mrCancel);
    });
    // Each opening of the animal window takes one entry of the script: new, then change.
    auto animal = [&](TfrmAnimaisTetf1Cadastro *f) {
        if (!ativar(f))
            return perdeu(QStringLiteral("ativar"));
        visto << f->windowTitle();
        if (f->Edicao == 1) {
            // The change: her score and a remark; the save closes the window.
            visto << f->edNumeroReceptora->text() + QLatin1Char('|') + f->edNomeDoadora->text();
            tecla(Qt::Key_Return);
            tecla(Qt::Key_A, Qt::ControlModifier);
            digitar(QStringLiteral("3.25"));
            if (!ate("edObservacao"))
                return perdeu(QStringLiteral("edObservacao"));
            digitar(QStringLiteral("REVISADA"));
            if (!gravar())
                return perdeu(QStringLiteral("btnGravar"));
            return f->ModalResult();
        }
        // 1: everything the record needs, typed.
        digitar(QStringLiteral("R-101"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("2.5"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("412"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("D2"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("2"));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("NEL"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("MUL"));
        tecla(Qt::Key_Return);
        if (!ate("cbTecnicos"))
            return perdeu(QStringLiteral("cbTecnicos"));
        digitar(QStringLiteral("DRA"));
        if (!ate("edBuscaDoadora"))
            return perdeu(QStringLiteral("edBuscaDoadora"));
        digitar(QStringLiteral("7010"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("NELORE E"));
        tecla(Qt::Key_Return);
        digitar(QStringLiteral("1"));
        if (!gravar())
            return perdeu(QStringLiteral("btnGravar"));
        // 2: her number only; the rest stays from the first.
        digitar(QStringLiteral("R-102"));
        if (!gravar())
            return perdeu(QStringLiteral("btnGravar"));
        // 3: a donor registered in the donor list (F9), then found by her RGD.
        digitar(QStringLiteral("R-103"));
        tecla(Qt::Key_F9);
        ativar(f);
        visto << focado();
        digitar(QStringLiteral("9001"));
        tecla(Qt::Key_Return);
        visto << f->edNomeDoadora->text();
        if (!gravar())
            return perdeu(QStringLiteral("btnGravar"));
        tecla(Qt::Key_Escape);
        return f->ModalResult();
    };
    modal.on<TfrmAnimaisTetf1Cadastro>(animal);
    modal.on<TfrmAnimaisTetf1Cadastro>(animal);
    modal.on<TfrmControleTetf1>([&](TfrmControleTetf1 *frm) {
        controle = frm;
        frm->show();
        visto << frm->windowTitle() + QLatin1Char(' ') + frm->edNomeLote->text() + QLatin1Char(' ') + contadores();
        frm->btnNovoAnimal->click();
        visto << QStringLiteral("lista ") + numerosNaLista().join(QLatin1Char(' '));
        // What a finished send leaves: no queue row.
        db.exec(QStringLiteral("DELETE FROM tb_uploads_tetf"));

        // The change, opened with Enter on her row.
        if (!controle->tbListaAnimais->Locate(QStringLiteral("numero_receptora"), QStringLiteral("R-101")))
            return perdeu(QStringLiteral("R-101"));
        ativar(frm);
        frm->GridAnimais->setFocus();
        tecla(Qt::Key_Return);
        visto << QStringLiteral("fila %1").arg(linhas(db.db(), fila).join(QLatin1Char(',')));
        db.exec(QStringLiteral("DELETE FROM tb_uploads_tetf"));

        // The delete of R-102: ticked, Excluir, Yes.
        if (!controle->tbListaAnimais->Locate(QStringLiteral("numero_receptora"), QStringLiteral("R-102")))
            return perdeu(QStringLiteral("R-102"));
        ativar(frm);
        frm->GridAnimais->setFocus();
        tecla(Qt::Key_Space);
        visto << contadores();
        dialogs.answer(Dialogs::Yes);
        frm->btnExcluirAnimal->click();
        visto << contadores() + QStringLiteral(" lista ") + numerosNaLista().join(QLatin1Char(' '));
        return int(mrCancel);
    });

    ops.btnTetf1->click();
    for (const QString &v : visto)
        qInfo().noquote() << v;
    QCOMPARE(perdidos, QStringList());
    QCOMPARE(modal.shown, QStringList({"TfrmControleTetf1", "TfrmAnimaisTetf1Cadastro", "TfrmListaDoadoras",
                                       "TfrmAnimaisTetf1Cadastro"}));
    QCOMPARE(visto, QStringList({
                        "TETF1 TETF 01 - RECEPTORAS animais 000 sem Tetf 000 selecionados 000",
                        "Dados do Animal - TETF1",
                        "animais 001 sem Tetf 000 selecionados 000",
                        "animais 002 sem Tetf 000 selecionados 000",
                        "edBuscaDoadora",
                        "ESTRELA NOVA",
                        "animais 003 sem Tetf 000 selecionados 000",
                        "lista R-101 R-102 R-103",
                        "Dados do Animal - TETF1",
                        "R-101|BONECA DA BOA VISTA",
                        "animais 003 sem Tetf 000 selecionados 000",
                        "fila -1|1|TETF1|0",
                        "animais 003 sem Tetf 000 selecionados 001",
                        "animais 002 sem Tetf 000 selecionados 000 lista R-101 R-103",
                    }));
    QCOMPARE(modal.unexpected, QStringList());
    QStringList mensagens(4, QStringLiteral("Registro gravado com sucesso."));
    mensagens << QStringLiteral("Confirma excluir os animais selecionados?");
    QCOMPARE(dialogs.texts(), mensagens);
    QCOMPARE(linhas(db.db(), linhasTetf1),
             QStringList({"-1|R-101|3.25|D2|1|3|1|RGD-7010|20|1|2024-11-25|REVISADA",
                          "-3|R-103|0|D2|1|3|1|RGD-9001|20|1|2024-11-25|"}));
    // The delete queued the round again: one row, waiting.
    QCOMPARE(linhas(db.db(), fila), QStringList{"-1|1|TETF1|0"});
    QCOMPARE(db.count(QStringLiteral("tb_memo_tetf1"), QStringLiteral("id_lote = -1 AND id_touro = 20")), 1);
}

QTEST_MAIN(TestRodadaTetf1Ligada)
#include "tst_RodadaTetf1Ligada.moc"
