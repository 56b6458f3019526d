/*
 * Walks one demo farm through the inventory screens from start to export, with every modal form
 * driven by a ModalScript handler registered for its type. The handlers must be registered before
 * the click that opens their form. The animal form's first handler is registered inside the
 * animals-window handler, so it only runs for the form opened from that window. A second animal is
 * entered through InventarioAnimal::AbrirComAnimal with an IATF record, and the inventory is then
 * exported to a temporary folder. The export is read back as a spreadsheet, and each observation
 * gathered in `visto` is logged. The stored animals are checked last.
 */
#include "core/SelecionarExportacaoArquivo.h"
#include "iatf/rounds/AnimalIatfRodada.h"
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
#include "platform/RadioGroup.h"
#include "reports/LeituraPlanilha.h"
#include "support/ModalScript.h"

#include "BaseInventario.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Returns false when the window never becomes active. The handlers then cancel instead of sending
// keys to whatever other widget holds focus.
bool ativar(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// Sends the key to the focused widget rather than to a named one, so each step relies on the focus
// the previous Enter left behind.
void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
} // namespace

// The demo farm walked through: a new inventory typed in its register form, one
// animal typed in the inventory's animals, one more entered after an IATF1 save
// (the IATF1 window's call), and the inventory exported.
class TestDemoInventario : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A fixed clock makes the birth-date age stable. From 01/02/2022 to 06/11/2024 is 33 months,
    // which is why both animals end as "25 - 36" in the last check.
    void init() { Clock::setFixed(QDateTime(QDate(2024, 11, 6), QTime(9, 15))); }
    void cleanup() { Clock::clearFixed(); }
    void inventarioDaFazendaBoaVista();
};

void TestDemoInventario::inventarioDaFazendaBoaVista()
{
    BaseInventario b;
    DemoData::Lotes(b.db.db());
    // Emptying the inventory tables leaves the inventory typed below as the only row, which the
    // RecordCount of 1 after the create relies on.
    b.db.exec(QStringLiteral("DELETE FROM tb_inventarios; DELETE FROM tb_memo_inventarios;"));
    QTemporaryDir pasta;
    ModalScript modal;
    QStringList visto;

    // Each field after the name is reached by Enter, so "120" lands in whichever field Enter moves
    // to from the name.
    modal.on<TfrmInventariosCadastro>([&](TfrmInventariosCadastro *f) {
        if (!ativar(f))
            return int(mrCancel);
        f->cbFazendas->SetKeyValue(qint64(DemoData::Fazenda));
        f->cbEstacoesMonta->SetKeyValue(qint64(DemoData::Estacao));
        f->edNomeInventario->setFocus();
        QTest::keyClicks(f->edNomeInventario, QStringLiteral("contagem novembro"));
        tecla(Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("120"));
        f->cbResponsavel->SetKeyValue(qint64(1));
        f->cbColetor->SetKeyValue(qint64(2));
        f->btnGravar->setFocus();
        tecla(Qt::Key_Return);
        // The form's own ModalResult is returned, so whether the save succeeded decides how the
        // list sees the form closing.
        return f->ModalResult();
    });
    modal.on<TfrmListaAnimaisInventario>([&](TfrmListaAnimaisInventario *f) {
        modal.on<TfrmAnimaisInventarioCadastro>([&](TfrmAnimaisInventarioCadastro *a) {
            if (!ativar(a))
                return int(mrCancel);
            // Records the inventory and responsible person the form comes preset with, and whether
            // it opened with focus on the animal number.
            visto << QStringLiteral("form: inventory %1, responsible %2, focus on number %3")
                         .arg(a->cbInventario->DisplayValue(), a->cbResponsavel->DisplayValue())
                         .arg(QApplication::focusWidget() == a->edNumeroAnimal);
            QTest::keyClicks(a->edNumeroAnimal, QStringLiteral("7001"));
            tecla(Qt::Key_Return);
            // The value uses a comma as its decimal separator and goes into whatever field focus
            // moved to after the number.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3,25"));
            tecla(Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("380"));
            a->cbSexo->setCurrentIndex(0);
            a->cbRacas->SetKeyValue(qint64(1));
            a->cbRetiros->SetKeyValue(qint64(1));
            a->edDataNascimento->setFocus();
            QTest::keyClicks(a->edDataNascimento, QStringLiteral("01022022"));
            tecla(Qt::Key_Return);
            // The age combo is read after the birth date is confirmed with Enter, to show the age
            // bucket the form derived from that date.
            visto << QStringLiteral("age from the birth date: ") + a->cbIdadeMeses->currentText();
            a->btnGravar->setFocus();
            tecla(Qt::Key_Return);
            // Escape after the save closes whatever remains open, and the handler reports a cancel
            // whatever the save did.
            tecla(Qt::Key_Escape);
            return int(mrCancel);
        });
        f->btnNovoAnimal->click();
        // The count label is read after the animal form has closed, so it shows the count after
        // the typed animal was saved.
        visto << QStringLiteral("animals window: %1 animal(s)").arg(f->lbQtdAnimais->text());
        return int(mrCancel);
    });

    TfrmListaInventarios lista;
    lista.show();
    lista.btnNovoInventario->click();
    QCOMPARE(lista.tbListaInventarios->RecordCount(), 1);
    lista.btnAnimais->click();

    // After an IATF1 save on lot -1 of the same farm, with "InventarioIatf" on.
    modal.on<TfrmAnimaisInventarioCadastro>([&](TfrmAnimaisInventarioCadastro *a) {
        visto << QStringLiteral("from IATF1: number %1, chip %2, ecc %3, inventory %4 (choosable %5), retiro %6")
                     .arg(a->edNumeroAnimal->text(), a->edNumeroChip->text(), a->edEcc->text(),
                          a->cbInventario->DisplayValue())
                     .arg(a->cbInventario->isEnabled())
                     .arg(a->cbRetiros->DisplayValue());
        // Index 5 is the bucket that the final check expects for animal 2001, "25 - 36".
        a->cbIdadeMeses->setCurrentIndex(5);
        a->btnGravarClick();
        return int(mrCancel);
    });
    // Starts from the empty record so that only the fields set below carry values. The lot id -1
    // is the lot this walk-through feeds.
    TRecordAnimalIatf iatf = AnimalIatfVazio;
    iatf.id_lote = -1;
    iatf.numero_animal = QStringLiteral("2001");
    iatf.numero_chip = QStringLiteral("982000000002001");
    iatf.ecc = 2.5;
    iatf.id_raca = 1;
    iatf.id_categoria_partos = 2;
    iatf.presenca_bezerro = 1;
    QWidget formIatf1;
    // The bare widget is only the owner passed to the call. The form fills itself from the record
    // handed over.
    InventarioAnimal::AbrirComAnimal(&formIatf1, EntregaInventario(iatf));

    // Refresh re-reads the list so that qtd_animais counts both the typed animal and the IATF one.
    lista.tbListaInventarios->Refresh();
    visto << QStringLiteral("list: %1 animal(s)").arg(lista.tbListaInventarios->FieldByName(QStringLiteral("qtd_animais")).AsString());
    modal.on<TfrmSelecionarExportacaoArquivo>([&](TfrmSelecionarExportacaoArquivo *f) {
        // Item 0 of the file type is chosen, with the temporary folder as target and opening
        // turned off, so nothing is launched after writing.
        f->rgTipoArquivo->setItemIndex(0);
        f->edPathFile->SetDirectory(pasta.path());
        f->chkOpenDocumento->setChecked(false);
        return int(mrOk);
    });
    lista.btnSelectAllInventariosClick();
    lista.btnExportarClick();
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files);
    // Exactly one file is expected, since the list holds only the one inventory.
    QCOMPARE(arquivos.size(), 1);
    const PastaLida lida = leitura::ler(QDir(pasta.path()).filePath(arquivos.at(0)));
    QVERIFY2(lida.erro.isEmpty(), qPrintable(lida.erro));
    const AbaLida &a = lida.abas.at(0);
    // Rows 5 and 6 are read for the two animals. Each cell is printed as a number when its type is
    // "numero", and as its text otherwise.
    for (const char *linha : {"5", "6"}) {
        QStringList celulas;
        for (const char *col : {"A", "B", "C", "D", "F", "G", "H", "I", "J", "L", "R", "S", "T"})
            celulas << (a.celula(QLatin1String(col) + QLatin1String(linha)).tipo == QLatin1String("numero")
                            ? QString::number(a.celula(QLatin1String(col) + QLatin1String(linha)).numero)
                            : a.celula(QLatin1String(col) + QLatin1String(linha)).texto);
        visto << QStringLiteral("row %1: ").arg(QLatin1String(linha)) + celulas.join(u'|');
    }
    // The messages shown during the whole walk are joined into one line next to the exported file
    // name.
    visto << QStringLiteral("file %1; messages: %2").arg(arquivos.at(0), b.dialogs.texts().join(QStringLiteral(" / ")));
    for (const QString &v : visto)
        qInfo().noquote() << v;
    // An empty list means every modal form that opened had a handler.
    QCOMPARE(modal.unexpected, QStringList());
    QCOMPARE(b.db.count(QStringLiteral("tb_inventarios_animais")), 2);
    // The numbers, sequences 1 and 2, and age buckets show both entry paths wrote to the same
    // inventory in the order entered.
    QCOMPARE(b.db.scalar(QStringLiteral("SELECT group_concat(numero_animal || ':' || sequencia || ':' || idade_meses, ',') "
                                        "FROM tb_inventarios_animais")).toString(),
             QStringLiteral("7001:1:25 - 36,2001:2:25 - 36"));
}

QTEST_MAIN(TestDemoInventario)
#include "tst_DemoInventario.moc"
