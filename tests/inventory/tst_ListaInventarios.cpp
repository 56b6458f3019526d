/*
 * Tests the inventory list window and its register, animal and bulk-change forms, each against a
 * fresh BaseInventario database. Modal forms are scripted through ModalScript handlers. Message
 * boxes are recorded and answered through b.dialogs, and the upload posts to a FakeWebService
 * whose URL is written into the settings file. The helpers add a third inventory with animals,
 * tick grid rows by id, and list a table's ids in order. The clock is fixed in init, and the
 * open-document hook is cleared in cleanup, so file names stay predictable and no hook carries
 * over into another test.
 */
#include "core/Backup.h"
#include "core/SelecionarExportacaoArquivo.h"
#include "core/Utils.h"
#include "inventory/AnimaisInventarioCadastro.h"
#include "inventory/CadastrosInventario.h"
#include "inventory/ListaAnimaisInventario.h"
#include "inventory/ListaInventarios.h"
#include "platform/Clock.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/DirectoryEdit.h"
#include "platform/IniFile.h"
#include "platform/OpenDocument.h"
#include "platform/RadioGroup.h"
#include "platform/TextEdits.h"
#include "support/EscolhaMostrada.h"
#include "support/FakeWebService.h"
#include "support/ModalScript.h"
#include "support/Teclado.h"
#include "sync/LoginUser.h"

#include "BaseInventario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The path prefix shared by the service URL written to the settings and the upload route the fake
// service answers.
const QString kBase = QStringLiteral("/wsmorvanta/php");

// Inventory 3 on farm 10 besides the two of the base, and animals in 1 and 3.
void maisDados(const FreshDatabase &db)
{
    // Inventory 1 gets five animals with sequences 1 to 5 but numbers 9, 10, 8, 11, 12, so text
    // order and entry order differ. Inventory 3 gets one animal, id 6.
    db.exec(QStringLiteral(
        "INSERT INTO tb_inventarios(id, id_fazenda, id_estacao_monta, nome_inventario) VALUES(3, 10, 2, 'TERCEIRO');"
        "INSERT INTO tb_inventarios_animais(id, id_inventario, numero_animal, sexo, idade_meses, sequencia) VALUES"
        " (1, 1, '9', 1, '+120', 1), (2, 1, '10', 2, '+120', 2), (3, 1, '8', 1, '+120', 3), (4, 1, '11', 1, '+120', 4),"
        " (5, 1, '12', 1, '+120', 5), (6, 3, '1', 1, '+120', 1);"));
}

// Each id is located in the grid's dataset and that current row is ticked, so the ids must exist
// in what the grid shows.
void marcar(DbGrid *g, const QList<qint32> &ids)
{
    SqlDataSet *ds = g->DataSet();
    for (qint32 id : ids) {
        QVERIFY(ds->Locate(QStringLiteral("id"), id));
        g->SetTicked(true);
    }
}

QString ids(const FreshDatabase &db, const QString &tabela)
{
    // Ordering by id in the subquery fixes the order group_concat sees. An empty table yields
    // NULL, which comes back as an empty string.
    return db.scalar(QStringLiteral("SELECT group_concat(id, ',') FROM (SELECT id FROM %1 ORDER BY id)").arg(tabela)).toString();
}
} // namespace

class TestListaInventarios : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The fixed time appears in the exported file names as 21-05-2025-09-08-07.
    void init() { Clock::setFixed(QDateTime(QDate(2025, 5, 21), QTime(9, 8, 7))); }
    void cleanup()
    {
        Clock::clearFixed();
        // Clearing the hook keeps the recording hook that the export test installs from reaching
        // later tests.
        SetOpenDocumentHook({});
    }

    void nadaMarcado_data();
    void nadaMarcado();
    void excluirUmaUnidadePorRegistro();
    void cadastros();
    void retiroGuardaNomeLongo();
    void emojiNoLimiteDoNome_data();
    void emojiNoLimiteDoNome();
    void nomesLongosFicamInteiros();
    void cadastrosPeloTeclado_data();
    void cadastrosPeloTeclado();
    void qtdEstimadaAlemDaColuna();
    void janelasDeTamanhoFixo();
    void exportar();
    void upload();
    void uploadDeInventarioExcluido();
    void animaisDoInventario();
    void alterarSelecionados();
    void papeisGuardadosVoltamComoEstao_data();
    void papeisGuardadosVoltamComoEstao();
};

void TestListaInventarios::nadaMarcado_data()
{
    QTest::addColumn<QString>("botao");
    QTest::addColumn<bool>("vazia");
    // Each button is tried with the base rows present and with its tables emptied, giving two rows
    // per button.
    for (const char *b : {"btnExcluirInventario", "btnExportar", "btnUpload", "btnExcluirRetiro", "btnExcluirPessoa"}) {
        QTest::addRow("%s", b) << QString::fromLatin1(b) << false;
        QTest::addRow("%s, lista vazia", b) << QString::fromLatin1(b) << true;
    }
}

void TestListaInventarios::nadaMarcado()
{
    QFETCH(QString, botao);
    QFETCH(bool, vazia);
    BaseInventario b;
    if (vazia)
        b.db.exec(QStringLiteral("DELETE FROM tb_inventarios; DELETE FROM tb_inventarios_retiros; "
                                 "DELETE FROM tb_inventarios_pessoas;"));
    ModalScript modals;
    TfrmListaInventarios frm;
    frm.show();
    frm.findChild<QPushButton *>(botao)->click();
    // Only the non-empty list warns. With an empty list the click shows nothing, and neither case
    // opens a form or deletes a row.
    QCOMPARE(b.dialogs.texts(), vazia ? QStringList() : QStringList{QStringLiteral("Nenhum registro foi selecionado.")});
    QCOMPARE(modals.shown, QStringList());
    QCOMPARE(b.db.count(QStringLiteral("tb_inventarios")), vazia ? 0 : 2);
}

// One unit per ticked row: a row that cannot be deleted is named, the ones
// before it stay deleted (an inventory with its animals), the rest stay.
void TestListaInventarios::excluirUmaUnidadePorRegistro()
{
    BaseInventario b;
    maisDados(b.db);
    // The trigger makes deleting inventory 2 fail while 1 and 3 are ticked with it.
    QVERIFY(QSqlQuery(b.db.db()).exec(QStringLiteral("CREATE TRIGGER tg_falha BEFORE DELETE ON tb_inventarios "
                                                     "WHEN OLD.id = 2 BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;")));
    TfrmListaInventarios frm;
    frm.show();
    frm.btnSelectAllInventariosClick();
    // The selection counts are three-digit, zero-padded labels.
    QCOMPARE(frm.lbSelecionadosInventarios->text(), QStringLiteral("003"));
    QCOMPARE(frm.lbSelecionadosRetiros->text(), QStringLiteral("000"));
    // The queued Yes answers the confirmation question, which is checked as the first message.
    b.dialogs.answer(Dialogs::Yes);
    frm.btnExcluirInventarioClick();
    QCOMPARE(b.dialogs.shown.at(0).text, QStringLiteral("Confirma excluir os registros selecionados?"));
    QVERIFY2(b.dialogs.last().text.startsWith(QLatin1String("Registro [ 2 ] ")), qPrintable(b.dialogs.last().text));
    QVERIFY(b.dialogs.last().text.contains(QLatin1String("falha simulada")));
    // Deletion stops at 2: inventory 1 is gone with its five animals, while 3 and its animal 6
    // remain. The ticks are cleared and the grid is re-read.
    QCOMPARE(ids(b.db, QStringLiteral("tb_inventarios")), QStringLiteral("2,3"));
    QCOMPARE(ids(b.db, QStringLiteral("tb_inventarios_animais")), QStringLiteral("6"));
    QCOMPARE(frm.lbSelecionadosInventarios->text(), QStringLiteral("000"));
    QCOMPARE(frm.tbListaInventarios->RecordCount(), 2);

    QVERIFY(QSqlQuery(b.db.db()).exec(QStringLiteral("DROP TRIGGER tg_falha")));
    // With the trigger dropped, ticking 3 alone deletes it and its last animal, leaving only 2.
    marcar(frm.GridInventarios, {3});
    b.dialogs.answer(Dialogs::Yes);
    frm.btnExcluirInventarioClick();
    QCOMPARE(ids(b.db, QStringLiteral("tb_inventarios")), QStringLiteral("2"));
    QCOMPARE(b.db.count(QStringLiteral("tb_inventarios_animais")), 0);
}

void TestListaInventarios::cadastros()
{
    BaseInventario b;
    ModalScript modals;
    // Starting at -1 shows whether the handler ran before the counts were compared.
    int gerentes = -1, coordenadores = -1;
    modals.on<TfrmInventariosCadastro>([&](TfrmInventariosCadastro *f) {
        gerentes = f->cbGerente->count();
        coordenadores = f->cbCoordenador->count();
        // The first save finds no farm, season or name and lists all three in one message, and the
        // form stays open for the second save.
        f->btnGravarClick(); // nothing filled: the form stays with the message
        f->cbFazendas->SetKeyValue(qint64(11));
        f->cbEstacoesMonta->SetKeyValue(qint64(2));
        // The padded name is stored as "NOVO" and the typed date as 2025-05-01. The untouched
        // estimate stays NULL, which COALESCE prints as "n".
        f->edNomeInventario->setText(QStringLiteral("  NOVO  "));
        f->edDataInicial->setText(QStringLiteral("01/05/2025"));
        f->cbGerente->SetKeyValue(qint64(3));
        f->btnGravarClick();
        return f->ModalResult();
    });
    TfrmListaInventarios frm;
    frm.show();
    frm.btnNovoInventarioClick();
    QCOMPARE(gerentes, 1);
    QCOMPARE(coordenadores, 1);
    QCOMPARE(b.dialogs.texts().value(0),
             QStringLiteral("Erro na inserção dos dados.\r\r* É necessário informar a fazenda.\r* É necessário informar "
                            "a estação de monta.\r* É necessário informar o nome do lote.\r"));
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT nome_inventario || '|' || data_inicio || '|' || id_gerente_fazenda || "
                                        "'|' || COALESCE(qtd_estimada, 'n') FROM tb_inventarios WHERE id_fazenda = 11 "
                                        "AND id_estacao_monta = 2")).toString(),
             QStringLiteral("NOVO|2025-05-01|3|n"));
    QCOMPARE(frm.tbListaInventarios->RecordCount(), 3);

    // A double-click opens the row for change; saving closes and the list shows it.
    modals.on<TfrmInventariosCadastro>([&](TfrmInventariosCadastro *f) {
        // The checks run in an inner lambda because a failing QCOMPARE returns void, which the
        // int-returning handler could not do.
        [&] {
            QCOMPARE(f->Edicao, 1);
            QCOMPARE(f->edNomeInventario->text(), QStringLiteral("CONTAGEM MAIO"));
            QCOMPARE(f->cbResponsavel->KeyValueInt(), 1);
            // Inventory 1 has a NULL estimate (see the estimate test), yet the form shows it as
            // "0".
            QCOMPARE(f->edQtdEstimada->text(), QStringLiteral("0"));
        }();
        f->edNomeInventario->setText(QStringLiteral("CONTAGEM JUNHO"));
        f->btnGravarClick();
        return f->ModalResult();
    });
    QVERIFY(frm.tbListaInventarios->Locate(QStringLiteral("id"), 1));
    emit frm.GridInventarios->DblClick();
    QCOMPARE(frm.tbListaInventarios->FieldByName(QStringLiteral("nome_inventario")).AsString(),
             QStringLiteral("CONTAGEM JUNHO"));
    // Only the name was edited, so the collector id 2 already stored on inventory 1 is written
    // back unchanged.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT id_coletor FROM tb_inventarios WHERE id = 1")).toInt(), 2);

    // People: every flag "0 - Não" lists the person in no role.
    modals.on<TfrmPessoasInventarioCadastro>([&](TfrmPessoasInventarioCadastro *f) {
        f->edNomePessoa->setText(QStringLiteral("BIA"));
        // Index 1 of the collector box is stored as 1, and the responsible role left alone stays
        // NULL, giving "n1".
        f->cbColetor->setCurrentIndex(1);
        f->btnGravarClick();
        return f->ModalResult();
    });
    frm.btnNovaPessoaClick();
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT COALESCE(es_responsavel, 'n') || es_coletor FROM tb_inventarios_pessoas "
                                        "WHERE nome_pessoa = 'BIA'")).toString(),
             QStringLiteral("n1"));
    QCOMPARE(modals.unexpected, QStringList());
}

// The box takes 60 characters; a longer stored name stays whole when not changed.
void TestListaInventarios::retiroGuardaNomeLongo()
{
    BaseInventario b;
    // The stored 80 characters exceed the 60 the box holds, so the box shows a cut copy while the
    // row keeps all 80.
    const QString longo = QString(80, u'R');
    b.db.exec(QStringLiteral("UPDATE tb_inventarios_retiros SET nome_retiro = '%1' WHERE id = 1;").arg(longo));
    TfrmRetirosInventarioCadastro frm;
    frm.Edicao = 1;
    frm.IdRegistro = 1;
    frm.show();
    QCOMPARE(frm.edNomeRetiro->text().size(), 60);
    // Saving without typing keeps the stored 80-character name. Only a typed change replaces it,
    // as the "LESTE" save shows.
    frm.btnGravarClick();
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT nome_retiro FROM tb_inventarios_retiros WHERE id = 1")).toString(), longo);
    frm.edNomeRetiro->setText(QStringLiteral("LESTE"));
    frm.btnGravarClick();
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT nome_retiro FROM tb_inventarios_retiros WHERE id = 1")).toString(),
             QStringLiteral("LESTE"));
}

// An emoji typed or pasted at the limit of "Descrição do Lote" does not fit whole:
// it is refused and the inventory is saved with what fits.
void TestListaInventarios::emojiNoLimiteDoNome_data()
{
    QTest::addColumn<bool>("colado");
    QTest::newRow("typed") << false;
    QTest::newRow("pasted") << true;
}

void TestListaInventarios::emojiNoLimiteDoNome()
{
    QFETCH(bool, colado);
    BaseInventario b;
    // The emoji is one character made of two UTF-16 code units, while only one unit of room is
    // left below the limit.
    const QString e = QStringLiteral("\U0001F600");
    TfrmInventariosCadastro frm;
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    frm.cbFazendas->SetKeyValue(qint64(11));
    frm.cbEstacoesMonta->SetKeyValue(qint64(2));
    frm.edDataInicial->setText(QStringLiteral("01/05/2025"));
    // The limit is read from the widget, so the test follows whatever maxLength the name box has.
    const int limite = frm.edNomeInventario->maxLength();
    const QString cabe(limite - 1, u'N');
    if (colado) {
        // The pasted text carries an X after the emoji. The stored name is still just the N's, so
        // nothing from the emoji on is kept.
        frm.edNomeInventario->insert(cabe + e + u'X');
    } else {
        QTest::keyClicks(frm.edNomeInventario, cabe);
        // A key press with no key code and only text is sent, the way text arrives that has no key
        // of its own.
        QKeyEvent emoji(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, e);
        QApplication::sendEvent(frm.edNomeInventario, &emoji);
    }
    frm.btnGravarClick();
    // No message at all: the save goes through with the shortened name.
    QCOMPARE(b.dialogs.texts(), QStringList());
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT nome_inventario FROM tb_inventarios WHERE id_fazenda = 11 "
                                        "AND id_estacao_monta = 2")).toString(),
             cabe);
}

// A stored name longer than the box is saved whole when another field changes
// (a 105-character inventory name stayed 105 when only the estimate changed).
void TestListaInventarios::nomesLongosFicamInteiros()
{
    BaseInventario b;
    // 105 and 63 characters, both longer than their boxes hold. The marker at the end shows the
    // tail survived.
    const QString inventario = QString(100, u'I') + QStringLiteral("FIM05");
    const QString pessoa = QString(60, u'P') + QStringLiteral("FIM");
    b.db.exec(QStringLiteral("UPDATE tb_inventarios SET nome_inventario = '%1' WHERE id = 1;"
                             "UPDATE tb_inventarios_pessoas SET nome_pessoa = '%2' WHERE id = 2;")
                  .arg(inventario, pessoa));
    {
        TfrmInventariosCadastro frm;
        frm.Edicao = 1;
        frm.IdRegistro = 1;
        frm.show();
        frm.edQtdEstimada->setText(QStringLiteral("40"));
        frm.btnGravarClick();
        QCOMPARE(frm.ModalResult(), int(mrOk));
    }
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT nome_inventario || '|' || qtd_estimada FROM tb_inventarios WHERE id = 1"))
                 .toString(),
             inventario + QStringLiteral("|40"));
    {
        TfrmPessoasInventarioCadastro frm;
        frm.Edicao = 1;
        frm.IdRegistro = 2;
        frm.show();
        // Index 1 of the manager box is stored as 1, as the "|1" suffix checks.
        frm.cbGerente->setCurrentIndex(1);
        frm.btnGravarClick();
        QCOMPARE(frm.ModalResult(), int(mrOk));
    }
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT nome_pessoa || '|' || es_gerente FROM tb_inventarios_pessoas WHERE id = 2"))
                 .toString(),
             pessoa + QStringLiteral("|1"));
}

// The register forms open on their first field and tab through the fields, then
// "Gravar" and "Cancelar"; Enter at the opening moves on and saves nothing.
void TestListaInventarios::cadastrosPeloTeclado_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("ordem");
    // Every form ends its tab order with save, then cancel.
    const QStringList botoes{"btnGravar", "btnCancelar"};
    QTest::newRow("inventory") << 0
                               << QStringList{"cbFazendas",     "cbEstacoesMonta", "edNomeInventario", "edQtdEstimada",
                                              "edDataInicial",  "edDataFinal",     "cbResponsavel",    "cbColetor",
                                              "cbCapatazGeral", "cbCapatazRetiro", "cbCoordenador",    "cbGerente"}
                                      + botoes;
    QTest::newRow("retiro") << 1 << QStringList{"edNomeRetiro", "cbFazendas"} + botoes;
    QTest::newRow("person") << 2
                            << QStringList{"edNomePessoa",    "cbResponsavel", "cbColetor", "cbCapatazGeral",
                                           "cbCapatazRetiro", "cbCoordenador", "cbGerente"}
                                   + botoes;
}

void TestListaInventarios::cadastrosPeloTeclado()
{
    QFETCH(int, form);
    QFETCH(QStringList, ordem);
    BaseInventario b;
    // The three forms share the TfrmCadastroInventario base, so one body drives whichever the row
    // names.
    std::unique_ptr<TfrmCadastroInventario> frm;
    if (form == 0)
        frm = std::make_unique<TfrmInventariosCadastro>();
    else if (form == 1)
        frm = std::make_unique<TfrmRetirosInventarioCadastro>();
    else
        frm = std::make_unique<TfrmPessoasInventarioCadastro>();
    frm->show();
    QVERIFY(Teclado::Ativar(frm.get()));
    // Teclado::Foco gives the focused widget's name, which is compared with the object names in
    // the data.
    QCOMPARE(Teclado::Foco(), ordem.first());

    // Enter in the first field returns the name of the next focus. No message appears, and the
    // form stays open, so nothing was saved.
    QCOMPARE(Teclado::Tecla(Qt::Key_Return), ordem.at(1));
    QVERIFY(b.dialogs.texts().isEmpty());
    QVERIFY(frm->isVisible());
    QStringList percorrido{ordem.first(), ordem.at(1)};
    // Tab is pressed until as many names are collected as the expected order holds, so an extra or
    // missing stop shows up as a mismatch.
    while (percorrido.size() < ordem.size())
        percorrido << Teclado::Tecla(Qt::Key_Tab);
    QCOMPARE(percorrido, ordem);
    // Enter on "Cancelar" presses it: the form closes and nothing was written.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(frm->ModalResult(), int(mrCancel));
    // The base row counts, 2 inventories, 3 retiros and 3 people, show that neither Enter nor
    // Cancel wrote anything.
    QCOMPARE(b.db.count(QStringLiteral("tb_inventarios")), 2);
    QCOMPARE(b.db.count(QStringLiteral("tb_inventarios_retiros")), 3);
    QCOMPARE(b.db.count(QStringLiteral("tb_inventarios_pessoas")), 3);
}

// "Qtd. Estimada" takes ten digits, more than its column holds: a number past the
// column is refused where it is typed, never stored wrapped (3000000000 was -1294967296).
void TestListaInventarios::qtdEstimadaAlemDaColuna()
{
    BaseInventario b;
    TfrmInventariosCadastro frm;
    frm.Edicao = 1;
    frm.IdRegistro = 1;
    frm.show();
    QVERIFY(Teclado::Ativar(&frm));
    frm.edQtdEstimada->setFocus();
    frm.edQtdEstimada->selectAll();
    // 3000000000 is above 2147483647, the largest 32-bit signed value. Wrapped into 32 bits it
    // becomes 3000000000 - 4294967296 = -1294967296.
    QTest::keyClicks(frm.edQtdEstimada, QStringLiteral("3000000000"));
    // Focus is moved away before saving to show that the refusal puts focus back on the estimate.
    frm.btnCancelar->setFocus();
    frm.btnGravarClick();
    QCOMPARE(b.dialogs.texts(), QStringList{QStringLiteral("Erro na alteração dos dados.\r\r* O valor de \"Qtd. Estimada\" "
                                                           "é grande demais: o máximo é 2.147.483.647.")});
    QVERIFY(frm.isVisible());
    QCOMPARE(Teclado::Foco(), QStringLiteral("edQtdEstimada"));
    // The refused value leaves the stored estimate NULL.
    QVERIFY(b.db.scalar(QStringLiteral("SELECT qtd_estimada FROM tb_inventarios WHERE id = 1")).isNull());

    // The next typing yields exactly the maximum, so the refused text did not stay in front of it.
    // The maximum is accepted and stored whole.
    QTest::keyClicks(frm.edQtdEstimada, QStringLiteral("2147483647"));
    frm.btnGravarClick();
    QCOMPARE(frm.ModalResult(), int(mrOk));
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT qtd_estimada FROM tb_inventarios WHERE id = 1")).toLongLong(),
             qint64(2147483647));
}

// The six inventory windows keep their size, as every window of the program does.
void TestListaInventarios::janelasDeTamanhoFixo()
{
    BaseInventario b;
    TfrmListaInventarios lista;
    TfrmListaAnimaisInventario animais;
    TfrmAnimaisInventarioCadastro animal;
    TfrmInventariosCadastro inventario;
    TfrmRetirosInventarioCadastro retiro;
    TfrmPessoasInventarioCadastro pessoa;
    // Each window is shown first. Its minimum and maximum size must match, and it must open at
    // that size; a failure names the window.
    for (QWidget *w : std::initializer_list<QWidget *>{&lista, &animais, &animal, &inventario, &retiro, &pessoa}) {
        w->show();
        QVERIFY2(w->minimumSize() == w->maximumSize(), qPrintable(w->objectName()));
        QVERIFY2(w->size() == w->minimumSize(), qPrintable(w->objectName()));
    }
    // The ECC box accepts at most ten characters.
    QCOMPARE(animal.edEcc->maxLength(), 10);
}

void TestListaInventarios::exportar()
{
    BaseInventario b;
    maisDados(b.db);
    QTemporaryDir pasta;
    ModalScript modals;
    QWidget *dono = nullptr;
    modals.on<TfrmSelecionarExportacaoArquivo>([&](TfrmSelecionarExportacaoArquivo *f) {
        // The parent is recorded to check that the export dialog opens over the list.
        dono = f->parentWidget();
        // Item 1 gives .ods files, as the expected names show.
        f->rgTipoArquivo->setItemIndex(1);
        f->edPathFile->SetDirectory(pasta.path());
        f->chkOpenDocumento->setChecked(false);
        return int(mrOk);
    });
    TfrmListaInventarios frm;
    frm.show();
    marcar(frm.GridInventarios, {3, 1});
    frm.btnExportarClick();
    QCOMPARE(b.dialogs.texts(), QStringList{QStringLiteral("Lote(s) exportado(s) com sucesso.")});
    QCOMPARE(dono, &frm);
    // One file per ticked inventory, named by inventory id and the fixed clock. QDir::Name sorts
    // them, so the tick order 3, 1 does not matter.
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("inventario-1-21-05-2025-09-08-07.ods"),
                          QStringLiteral("inventario-3-21-05-2025-09-08-07.ods")}));
    // Exporting leaves both rows ticked, unlike the upload below, which clears them.
    QCOMPARE(frm.GridInventarios->TickedCount(), 2);

    // With "Abrir documento(s) após exportação" the files go to their programs in the order
    // written; those none takes are named in one box after the success.
    QTemporaryDir outra;
    // The open-after-export box is not touched here. Its effect is what the hook records below.
    modals.on<TfrmSelecionarExportacaoArquivo>([&](TfrmSelecionarExportacaoArquivo *f) {
        f->rgTipoArquivo->setItemIndex(1);
        f->edPathFile->SetDirectory(outra.path());
        return int(mrOk);
    });
    QStringList abertos;
    // The hook records each path and returns false, which counts as no program taking the file.
    SetOpenDocumentHook([&](const QString &p) {
        abertos << p;
        return false;
    });
    b.dialogs.clear();
    frm.btnExportarClick();
    const QStringList esperados{outra.filePath(QStringLiteral("inventario-1-21-05-2025-09-08-07.ods")),
                                outra.filePath(QStringLiteral("inventario-3-21-05-2025-09-08-07.ods"))};
    // Both files reach the hook in the order written, 1 then 3.
    QCOMPARE(abertos, esperados);
    // The success message comes first, then one box lists every file nothing opened, separated by
    // carriage returns.
    QCOMPARE(b.dialogs.texts(),
             (QStringList{QStringLiteral("Lote(s) exportado(s) com sucesso."),
                          QStringLiteral("Os documentos foram gravados, mas não há neste computador um programa que "
                                         "os abra:\r\r")
                              + esperados[0] + QLatin1Char('\r') + esperados[1]}));
}

void TestListaInventarios::upload()
{
    BaseInventario b;
    maisDados(b.db);
    FakeWebService servico;
    QVERIFY(servico.start());
    // Writing the fake service URL into the settings makes the list post there.
    IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"), servico.url(kBase));
    servico.setRoute("POST", kBase + QStringLiteral("/uploads/uploadInventarios.php"),
                     FakeWebService::Reply::json(R"({"success":true,"message":"ok"})"));
    ModalScript modals;
    // The sign-in and the backup open over the list.
    QList<QWidget *> donos;
    // Cancelling the sign-in ends the upload. The parent is kept to check that the form opened
    // over the list.
    modals.on<TfrmLoginUser>([&](TfrmLoginUser *f) {
        donos << f->parentWidget();
        return int(mrCancel);
    });
    TfrmListaInventarios frm;
    frm.show();
    marcar(frm.GridInventarios, {1});

    // Sign-in cancelled: nothing sent, no backup offered, no message after the question.
    b.dialogs.answer(Dialogs::Yes);
    frm.btnUploadClick();
    QCOMPARE(b.dialogs.texts(), QStringList{QStringLiteral("Confirma upload dos registros selecionados?")});
    QCOMPARE(modals.shown, QStringList{QStringLiteral("TfrmLoginUser")});
    // BackupOferecido stays false, because the sign-in came before any backup offer.
    QVERIFY(!frm.BackupOferecido);
    QCOMPARE(servico.requests.size(), 0);

    // With a token: the backup is offered once, the accepted inventory goes with its animals.
    frm.Token = QStringLiteral("tok");
    modals.on<TfrmBackup>([&](TfrmBackup *f) {
        donos << f->parentWidget();
        return int(mrCancel);
    });
    b.dialogs.clear();
    b.dialogs.answer(Dialogs::Yes);
    frm.btnUploadClick();
    QCOMPARE(b.dialogs.texts().last(), QStringLiteral("Upload efetuado com sucesso."));
    QCOMPARE(modals.shown.count(QStringLiteral("TfrmBackup")), 1);
    QCOMPARE(donos, (QList<QWidget *>{&frm, &frm}));
    // The accepted inventory 1 is removed locally with its animals, leaving 2 and 3 and only
    // animal 6.
    QCOMPARE(ids(b.db, QStringLiteral("tb_inventarios")), QStringLiteral("2,3"));
    QCOMPARE(ids(b.db, QStringLiteral("tb_inventarios_animais")), QStringLiteral("6"));
    QCOMPARE(frm.tbListaInventarios->RecordCount(), 2);

    // A refusal names the inventory; the second upload offers no backup.
    servico.setRoute("POST", kBase + QStringLiteral("/uploads/uploadInventarios.php"),
                     FakeWebService::Reply::json(R"({"success":false,"message":"fazenda bloqueada"})"));
    marcar(frm.GridInventarios, {3});
    b.dialogs.clear();
    b.dialogs.answer(Dialogs::Yes);
    frm.btnUploadClick();
    // The refusal is shown after the inventory id. Inventory 3 stays stored, the ticks are
    // cleared, and since the backup count stays at 1, no second backup was offered.
    QCOMPARE(b.dialogs.texts().last(), QStringLiteral("Lote: [ 3 ] fazenda bloqueada"));
    QCOMPARE(modals.shown.count(QStringLiteral("TfrmBackup")), 1);
    QCOMPARE(ids(b.db, QStringLiteral("tb_inventarios")), QStringLiteral("2,3"));
    QCOMPARE(frm.GridInventarios->TickedCount(), 0);
}

// An inventory deleted after the list was read is not sent, and the upload says
// so instead of "Upload efetuado com sucesso."; the others go as before.
void TestListaInventarios::uploadDeInventarioExcluido()
{
    BaseInventario b;
    maisDados(b.db);
    FakeWebService servico;
    QVERIFY(servico.start());
    IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"), servico.url(kBase));
    servico.setRoute("POST", kBase + QStringLiteral("/uploads/uploadInventarios.php"),
                     FakeWebService::Reply::json(R"({"success":true,"message":"ok"})"));
    ModalScript modals;
    modals.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });
    TfrmListaInventarios frm;
    frm.show();
    frm.Token = QStringLiteral("tok");
    marcar(frm.GridInventarios, {1, 3});
    // Inventory 3 is deleted after the grid was read and ticked, so the list still holds it when
    // the upload starts.
    b.db.exec(QStringLiteral("DELETE FROM tb_inventarios WHERE id = 3;"));
    b.dialogs.answer(Dialogs::Yes);
    frm.btnUploadClick();
    QCOMPARE(b.dialogs.texts().last(),
             QStringLiteral("Não enviado(s), pois não existe(m) mais (excluído(s) depois que a lista foi lida):\r"
                            "Lote: [ 3 ]"));
    QVERIFY(!b.dialogs.texts().contains(QStringLiteral("Upload efetuado com sucesso.")));
    // Only inventory 1 is posted. Once accepted it is removed, and with 3 already gone only 2
    // remains.
    QCOMPARE(servico.requests.size(), 1);
    QCOMPARE(ids(b.db, QStringLiteral("tb_inventarios")), QStringLiteral("2"));
}

void TestListaInventarios::animaisDoInventario()
{
    BaseInventario b;
    maisDados(b.db);
    TfrmListaAnimaisInventario frm;
    // The inventory's row from view_lista_inventarios is loaded and passed in before show,
    // together with its id.
    SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_inventarios WHERE id = 1;"));
    lista.Open();
    frm.IdInventario = 1;
    frm.CarregarInventario(lista.Fields());
    frm.show();
    QCOMPARE(frm.edNomeLote->text(), QStringLiteral("CONTAGEM MAIO"));
    QCOMPARE(frm.lbQtdAnimais->text(), QStringLiteral("005"));

    // Text order puts "10" before "9"; the order of entry comes back.
    frm.cbSequencia->setCurrentIndex(1);
    frm.cbSequenciaChange();
    QStringList ordem;
    for (int r = 0; r < frm.tbListaAnimais->RecordCount(); ++r)
        ordem << frm.tbListaAnimais->FieldAt(r, QStringLiteral("numero_animal")).AsString();
    QCOMPARE(ordem, (QStringList{"10", "11", "12", "8", "9"}));
    frm.cbSequencia->setCurrentIndex(0);
    frm.cbSequenciaChange();
    QCOMPARE(frm.tbListaAnimais->FieldByName(QStringLiteral("numero_animal")).AsString(), QStringLiteral("9"));

    // Deleting the 2nd and 3rd leaves the gaps; the next animal is the 6th.
    marcar(frm.GridAnimais, {2, 3});
    QCOMPARE(frm.lbSelecionados->text(), QStringLiteral("002"));
    b.dialogs.answer(Dialogs::Yes);
    frm.btnExcluirAnimalClick();
    QCOMPARE(b.dialogs.texts(), QStringList{QStringLiteral("Confirma excluir os animais selecionados?")});
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT group_concat(sequencia, ',') FROM (SELECT sequencia FROM "
                                        "tb_inventarios_animais WHERE id_inventario = 1 ORDER BY sequencia)")).toString(),
             QStringLiteral("1,4,5"));
    QCOMPARE(frm.lbQtdAnimais->text(), QStringLiteral("003"));
    ModalScript modals;
    modals.on<TfrmAnimaisInventarioCadastro>([](TfrmAnimaisInventarioCadastro *f) {
        f->edNumeroAnimal->setText(QStringLiteral("13"));
        f->cbSexo->setCurrentIndex(0);
        f->cbIdadeMeses->setCurrentIndex(0);
        f->btnGravarClick();
        return int(mrCancel);
    });
    frm.btnNovoAnimalClick();
    // The new animal gets 6, one past the highest remaining sequence 5, and not 4, one past the
    // count of 3.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT sequencia FROM tb_inventarios_animais WHERE numero_animal = '13'")).toInt(), 6);
    QCOMPARE(frm.lbQtdAnimais->text(), QStringLiteral("004"));
}

// The bulk change writes the chosen fields into each ticked animal, one unit per
// animal; a failing animal is named and the ones before it keep the change.
void TestListaInventarios::alterarSelecionados()
{
    BaseInventario b;
    maisDados(b.db);
    // The trigger fails the update of animal 4, the third of the four ticked animals 1, 2, 4 and
    // 5.
    QVERIFY(QSqlQuery(b.db.db()).exec(QStringLiteral("CREATE TRIGGER tg_falha BEFORE UPDATE ON tb_inventarios_animais "
                                                     "WHEN OLD.id = 4 BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;")));
    TfrmListaAnimaisInventario lista;
    SqlDataSet inv(QStringLiteral("SELECT * FROM view_lista_inventarios WHERE id = 1;"));
    inv.Open();
    lista.IdInventario = 1;
    lista.CarregarInventario(inv.Fields());
    lista.show();
    QVERIFY(lista.btnAlterarSelecionados->isEnabled());
    marcar(lista.GridAnimais, {1, 2, 4, 5});
    ModalScript modals;
    modals.on<TfrmAlterarSelecionadosInventario>([&](TfrmAlterarSelecionadosInventario *f) {
        // The breed box must be disabled before its checkbox is ticked. If it is not, the handler
        // returns mrAbort instead of the form's result.
        const bool desligada = !f->cbRacas->isEnabled();
        f->chkRaca->setChecked(true);
        f->cbRacas->SetKeyValue(qint64(2));
        f->chkCategoriaPartos->setChecked(true);
        f->cbCategoriasParto->SetKeyValue(qint64(3));
        f->btnGravarClick();
        return desligada ? f->ModalResult() : int(mrAbort);
    });
    lista.btnAlterarSelecionadosClick();
    QVERIFY2(b.dialogs.last().text.startsWith(QStringLiteral("Erro na alteração dos dados.\r\rAnimal [ 4 ] ")),
             qPrintable(b.dialogs.last().text));
    // Animal 1 gets both fields. Animal 2 gets the breed but keeps a NULL calving category. From
    // animal 4 on, nothing changes, and the unticked 3 stays as it was.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT group_concat(id || ':' || COALESCE(id_raca, 'n') || ':' || "
                                        "COALESCE(id_categoria_partos, 'n'), ',') FROM (SELECT * FROM "
                                        "tb_inventarios_animais WHERE id_inventario = 1 ORDER BY id)")).toString(),
             QStringLiteral("1:2:3,2:2:n,3:n:n,4:n:n,5:n:n"));
    // The ticks stay after the failure.
    QCOMPARE(lista.GridAnimais->TickedCount(), 4);
}

// The six roles of a stored person: a code other than 0 and 1 shows as itself and is
// saved as stored when left alone; "0 - Não" or "1 - Sim" typed replaces it.
void TestListaInventarios::papeisGuardadosVoltamComoEstao_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<int>("guardado");
    QTest::addColumn<QString>("digitado"); // none: left alone
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("gravado");
    // A stored 2 or -1 shows as itself and is saved back unchanged. Typing "1" stores 1, and
    // typing "0" stores NULL.
    QTest::newRow("responsible 2") << "cbResponsavel" << "es_responsavel" << 2 << "" << "2" << "2";
    QTest::newRow("collector 2") << "cbColetor" << "es_coletor" << 2 << "" << "2" << "2";
    QTest::newRow("head foreman -1") << "cbCapatazGeral" << "es_capataz_geral" << -1 << "" << "-1" << "-1";
    QTest::newRow("retiro foreman 2") << "cbCapatazRetiro" << "es_capataz_retiro" << 2 << "" << "2" << "2";
    QTest::newRow("coordinator 2") << "cbCoordenador" << "es_coordenador" << 2 << "" << "2" << "2";
    // The entry of its own comes after "0 - Não" and "1 - Sim": what is stored is the
    // code it shows, not its place in the list.
    QTest::newRow("coordinator -1") << "cbCoordenador" << "es_coordenador" << -1 << "" << "-1" << "-1";
    QTest::newRow("manager 2") << "cbGerente" << "es_gerente" << 2 << "" << "2" << "2";
    QTest::newRow("manager 2, yes typed") << "cbGerente" << "es_gerente" << 2 << "1" << "1 - Sim" << "1";
    QTest::newRow("collector 2, no typed") << "cbColetor" << "es_coletor" << 2 << "0" << "0 - Não" << "null";
}

void TestListaInventarios::papeisGuardadosVoltamComoEstao()
{
    QFETCH(QString, caixa);
    QFETCH(QString, coluna);
    QFETCH(int, guardado);
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    QFETCH(QString, gravado);
    BaseInventario b;
    // The stored code is written straight into the column the row names, on person 2.
    b.db.exec(QStringLiteral("UPDATE tb_inventarios_pessoas SET %1 = %2 WHERE id = 2;").arg(coluna, QString::number(guardado)));
    TfrmPessoasInventarioCadastro frm;
    frm.Edicao = 1;
    frm.IdRegistro = 2;
    frm.show();
    QVERIFY(Teclado::Ativar(&frm));
    // The box is found by the object name from the data row.
    auto *cb = frm.findChild<QComboBox *>(caixa);
    // An empty "digitado" leaves the box as it opened, and otherwise the typed choice is picked.
    if (!digitado.isEmpty())
        EscolhaMostrada::Escolher(cb, digitado);
    QCOMPARE(EscolhaMostrada::Texto(cb), mostrado);
    // A real mouse click on the save button, rather than a call to the click handler.
    QTest::mouseClick(frm.btnGravar, Qt::LeftButton);
    QCOMPARE(frm.ModalResult(), int(mrOk));
    // COALESCE turns NULL into "null", so the row for "0" typed can check that nothing was stored.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT COALESCE(%1, 'null') FROM tb_inventarios_pessoas WHERE id = 2").arg(coluna))
                 .toString(),
             gravado);
}

QTEST_MAIN(TestListaInventarios)
#include "tst_ListaInventarios.moc"
