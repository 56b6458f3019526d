#include "core/DataModuleCombos.h"
#include "iatf/lots/LotesIatfCadastro.h"
#include "iatf/lots/PreLotesIatfCadastro.h"
#include "platform/TextEdits.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "tetf/lots/LotesTetfCadastro.h"
#include "tetf/lots/PreLotesTetfCadastro.h"

#include <QTabBar>
#include <QTest>
#include <memory>

// The one register of lots and pre-lots, IATF and TETF: what the four share.
namespace {
struct Tipo
{
    const char *tabela;
    std::function<TfrmCadastroLote *()> criar;
};

const QMap<QString, Tipo> &tipos()
{
    static const QMap<QString, Tipo> t{
        {"lote IATF", {"tb_lotes_iatf", [] { return new TfrmLotesIatfCadastro; }}},
        {"pre-lote IATF", {"tb_pre_lotes_iatf", [] { return new TfrmPreLotesIatfCadastro; }}},
        {"lote TETF", {"tb_lotes_tetf", [] { return new TfrmLotesTetfCadastro; }}},
        {"pre-lote TETF", {"tb_pre_lotes_tetf", [] { return new TfrmPreLotesTetfCadastro; }}},
    };
    return t;
}

struct Ambiente
{
    FreshDatabase db;
    TdmCombos combos;
    DialogScript dialogs;
    QObject usuario;

    Ambiente()
    {
        DemoData::Preencher(db.db());
        // A downloaded TETF pre-lot, as the IATF demo has pre-lot 300.
        db.exec(QStringLiteral("INSERT INTO tb_pre_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, "
                               "qtd_animais, id_raca, id_categoria_partos, data_inicio_protocolo, data_transferencia, "
                               "uso_implante) VALUES(400, 'PRÉ-LOTE TETF VALIDADO', 10, 1, 20, 1, 3, '2025-01-01', "
                               "'2025-01-20', 1)"));
        for (SqlDataSet *l : combos.DataSets())
            l->Open(&usuario);
    }
    ~Ambiente()
    {
        for (SqlDataSet *l : combos.DataSets())
            l->Close(&usuario);
    }
};
} // namespace

class TestCadastroLote : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void todasAsAbasAVista_data();
    void todasAsAbasAVista();
    void descricaoGuardadaMaisLonga_data();
    void descricaoGuardadaMaisLonga();
};

void TestCadastroLote::todasAsAbasAVista_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("abas");
    QTest::newRow("lote IATF") << "lote IATF" << 7;
    QTest::newRow("pre-lote IATF") << "pre-lote IATF" << 7;
    QTest::newRow("lote TETF") << "lote TETF" << 8;
    QTest::newRow("pre-lote TETF") << "pre-lote TETF" << 8;
}

// The last page, "Uso do Implante", holds a required choice: no tab may hide behind scroll arrows.
void TestCadastroLote::todasAsAbasAVista()
{
    QFETCH(QString, tipo);
    QFETCH(int, abas);
    Ambiente a;
    std::unique_ptr<TfrmCadastroLote> frm(tipos()[tipo].criar());
    frm->show();
    QCoreApplication::processEvents();
    QTabBar *barra = frm->pcProtocolo->tabBar();
    QCOMPARE(barra->count(), abas);
    QCOMPARE(barra->tabText(abas - 1), QStringLiteral("Uso do Implante"));
    for (int i = 0; i < abas; ++i) {
        const QRect aba = barra->tabRect(i);
        QVERIFY2(barra->rect().contains(aba), qPrintable(barra->tabText(i)));
        QVERIFY2(aba.right() < frm->pcProtocolo->width(), qPrintable(barra->tabText(i)));
    }
}

void TestCadastroLote::descricaoGuardadaMaisLonga_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("erro"); // empty: saved with the description whole
    const QString recusa = QStringLiteral("Erro na alteração dos dados.\r\r"
                                          "* A descrição do lote deve ter no máximo 100 caracteres.\r");
    QTest::newRow("lote IATF recusa") << "lote IATF" << -1 << recusa;
    QTest::newRow("lote TETF recusa") << "lote TETF" << -1 << recusa;
    QTest::newRow("pre-lote IATF baixado guarda inteira") << "pre-lote IATF" << 300 << QString();
    QTest::newRow("pre-lote TETF baixado guarda inteira") << "pre-lote TETF" << 400 << QString();
}

// A downloaded description of 130 characters: a change of another field never cuts it
// unseen. Pre-lots keep it whole; lots refuse it with a message and keep the row.
void TestCadastroLote::descricaoGuardadaMaisLonga()
{
    QFETCH(QString, tipo);
    QFETCH(int, id);
    QFETCH(QString, erro);
    Ambiente a;
    const QString tabela = QLatin1String(tipos()[tipo].tabela);
    const QString longa = QString(129, QLatin1Char('A')) + QStringLiteral("Z");
    a.db.exec(QStringLiteral("UPDATE %1 SET nome_lote = '%2', qtd_animais = 20 WHERE id = %3")
                  .arg(tabela, longa, QString::number(id)));
    std::unique_ptr<TfrmCadastroLote> frm(tipos()[tipo].criar());
    frm->Operacao = 1;
    frm->IdLote = id;
    frm->show();
    QCOMPARE(frm->edNomeLote->text(), longa);

    frm->edQtdAnimais->setText(QStringLiteral("21"));
    frm->btnGravarClick();

    const QString guardado =
        QStringLiteral("SELECT nome_lote || '|' || qtd_animais FROM %1 WHERE id = %2").arg(tabela).arg(id);
    if (erro.isEmpty()) {
        QCOMPARE(a.dialogs.texts(), QStringList());
        QCOMPARE(frm->ModalResult(), int(mrOk));
        QCOMPARE(a.db.scalar(guardado).toString(), longa + QStringLiteral("|21"));
    } else {
        QCOMPARE(a.dialogs.texts(), QStringList({erro}));
        QCOMPARE(a.db.scalar(guardado).toString(), longa + QStringLiteral("|20"));
    }
}

QTEST_MAIN(TestCadastroLote)
#include "tst_CadastroLote.moc"
