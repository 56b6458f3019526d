#include "platform/Relogio.h"
#include "platform/DbLookupCombo.h"
#include "platform/EscolhaCodigo.h"
#include "platform/Form.h"
#include "support/EscolhaMostrada.h"
#include "support/FreshDatabase.h"
#include "support/Teclado.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// A stored value no item names is an entry like the listed ones while the user is in the
// box, in the lookup box and in the fixed lists alike: typing (fast, or again after a
// pause), arrows, the list opened, another window come and gone all reach it; it goes
// when the user leaves the box holding another entry.
class tst_ValorRetido : public QObject
{
    Q_OBJECT

    enum Tipo { Busca, Fixa };

    std::unique_ptr<FreshDatabase> db;
    qint64 relogio = 0;

    // The lists the cases run on: the listed names, and the one stored that no item names.
    struct Lista
    {
        QStringList listados;
        QString guardado;
        QList<int> ids; // as a lookup: the keys of the listed ones, then the stored one's
        bool porPosicao = false; // as a fixed list: the items stand for 0, 1, ...
    };
    enum NomeLista { Produtos, Corpo, NaoSim };
    static Lista lista(NomeLista nome)
    {
        switch (nome) {
        case Produtos:
            return {{"CIPIONATO DE ESTRADIOL", "ECG 300UI"}, "CLOPROSTENOL", {5, 4, 3}};
        case Corpo:
            return {{"D1", "D2", "D3"}, "D4", {1, 2, 3, 4}};
        case NaoSim:
            break;
        }
        return {{"0 - Não", "1 - Sim"}, "10", {}, true};
    }

    // The box of the kind on the list, stored value shown, then a line edit; valor reads
    // what the box gives back.
    QComboBox *montar(Form *form, Tipo tipo, const Lista &l, SqlDataSet *itens, std::function<QString()> &valor)
    {
        auto *layout = new QVBoxLayout(form);
        QComboBox *caixa = nullptr;
        if (tipo == Busca) {
            // Ids in the names' order, the stored one after them; the products as the demo has them.
            db->exec(QStringLiteral("CREATE TABLE itens(id INTEGER PRIMARY KEY, nome TEXT, listado INTEGER)"));
            const QStringList nomes = l.listados + QStringList{l.guardado};
            for (int i = 0; i < nomes.size(); ++i)
                db->exec(QStringLiteral("INSERT INTO itens VALUES(%1, '%2', %3)")
                             .arg(QString::number(l.ids[i]), nomes[i],
                                  i < l.listados.size() ? QStringLiteral("1") : QStringLiteral("0")));
            itens->SetShared(true);
            itens->SetLookupFields(QStringLiteral("id"), QStringLiteral("nome"));
            itens->SetLookupNames(QStringLiteral("itens"));
            auto *busca = new DbLookupCombo(form);
            busca->SetLookup(itens);
            busca->SetEmptyValue(QStringLiteral("0"));
            busca->SetKeyValue(QString::number(l.ids.last()));
            itens->Open(form);
            caixa = busca;
            valor = [busca] { return busca->KeyValue(); };
        } else {
            caixa = new QComboBox(form);
            caixa->addItems(l.listados);
            if (!l.porPosicao)
                EscolhaCodigo::CodigosPeloTexto(caixa);
            EscolhaCodigo::MostrarCodigo(caixa, l.porPosicao ? QVariant(l.guardado.toInt()) : QVariant(l.guardado));
            valor = [caixa] { return EscolhaCodigo::CodigoEscolhido(caixa).toString(); };
        }
        layout->addWidget(caixa);
        layout->addWidget(new QLineEdit(form));
        return caixa;
    }

    // The user is back in the window and in the box.
    static bool voltar(QWidget *janela, QWidget *caixa)
    {
        Teclado::Ativar(janela);
        return QTest::qWaitFor([caixa] { return caixa->hasFocus(); });
    }

    // Runs the user's steps on the focused box: text is typed with no time between the
    // keys; "<Pausa>" lets the keyboard's interval pass; arrows; the list opened, a click
    // on one of its entries, or the list closed with Escape; another window taking the
    // keyboard and going (a message box).
    bool passos(QWidget *janela, QComboBox *caixa, const QStringList &passos)
    {
        static const QHash<QString, Qt::Key> setas{{"<Up>", Qt::Key_Up},     {"<Down>", Qt::Key_Down},
                                                    {"<Home>", Qt::Key_Home}, {"<End>", Qt::Key_End},
                                                    {"<PgUp>", Qt::Key_PageUp}, {"<PgDn>", Qt::Key_PageDown}};
        for (const QString &p : passos) {
            QAbstractItemView *vista = caixa->view();
            if (p == QLatin1String("<Pausa>")) {
                relogio += QApplication::keyboardInputInterval();
            } else if (setas.contains(p)) {
                QTest::keyClick(caixa, setas.value(p));
            } else if (p == QLatin1String("<Abrir>")) {
                caixa->showPopup();
                if (!QTest::qWaitFor([vista] { return vista->isVisible(); }))
                    return false;
            } else if (p == QLatin1String("<Fechar>") || p.startsWith(QLatin1String("<Clicar:"))) {
                if (p == QLatin1String("<Fechar>")) {
                    QTest::keyClick(vista, Qt::Key_Escape);
                } else {
                    const int linha = EscolhaMostrada::Entradas(caixa).indexOf(p.mid(8).chopped(1));
                    const QRect r = vista->visualRect(vista->model()->index(linha, 0));
                    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
                }
                if (!QTest::qWaitFor([vista] { return !vista->isVisible(); }) || !voltar(janela, caixa))
                    return false;
            } else if (p == QLatin1String("<OutraJanela>")) {
                if (!Teclado::PerderFoco() || !voltar(janela, caixa))
                    return false;
            } else {
                QTest::keyClicks(caixa, p);
            }
        }
        return true;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        relogio = 1000;
        Relogio::Definir([this] { return relogio; });
    }
    void cleanup()
    {
        Relogio::Definir({});
        db.reset();
    }

    void entradaRetida_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("nome"); // of the list
        QTest::addColumn<QStringList>("digitado");
        QTest::addColumn<QString>("mostrado"); // before and after the box is left
        QTest::addColumn<QString>("devolvido"); // KeyValue or CodigoEscolhido, likewise
        QTest::addColumn<bool>("fica"); // the stored value's entry stays once the box is left

        // Corpus luteum "D4" among D1..D3, as a fixed list coded by its text and as a lookup.
        QTest::newRow("fixa: D4 digitado") << int(Fixa) << int(Corpo) << QStringList{"D4"} << "D4" << "D4" << true;
        QTest::newRow("fixa: d4 em minúsculas") << int(Fixa) << int(Corpo) << QStringList{"d4"} << "D4" << "D4" << true;
        QTest::newRow("fixa: D1 digitado") << int(Fixa) << int(Corpo) << QStringList{"D1"} << "D1" << "D1" << false;
        QTest::newRow("fixa: D, pausa, D4")
            << int(Fixa) << int(Corpo) << QStringList{"D", "<Pausa>", "D4"} << "D4" << "D4" << true;
        QTest::newRow("fixa: D4, pausa, D") << int(Fixa) << int(Corpo) << QStringList{"D4", "<Pausa>", "D"} << "D1"
                                           << "D1" << false;
        QTest::newRow("fixa: setas, ida e volta")
            << int(Fixa) << int(Corpo) << QStringList{"<Up>", "<Down>"} << "D4" << "D4" << true;
        QTest::newRow("fixa: Home, End") << int(Fixa) << int(Corpo) << QStringList{"<Home>", "<End>"} << "D4" << "D4"
                                         << true;
        QTest::newRow("fixa: PgUp, PgDn")
            << int(Fixa) << int(Corpo) << QStringList{"<PgUp>", "<PgDn>"} << "D4" << "D4" << true;
        QTest::newRow("fixa: lista aberta e fechada")
            << int(Fixa) << int(Corpo) << QStringList{"D2", "<Abrir>", "<Fechar>"} << "D2" << "D2" << false;
        QTest::newRow("fixa: D2, a lista aberta, o guardado")
            << int(Fixa) << int(Corpo) << QStringList{"D2", "<Abrir>", "<Clicar:D4>"} << "D4" << "D4" << true;
        QTest::newRow("fixa: outra janela entre as setas")
            << int(Fixa) << int(Corpo) << QStringList{"<Up>", "<OutraJanela>", "<Down>"} << "D4" << "D4" << true;
        QTest::newRow("busca: D4 digitado") << int(Busca) << int(Corpo) << QStringList{"D4"} << "D4" << "4" << true;
        QTest::newRow("busca: D1 digitado") << int(Busca) << int(Corpo) << QStringList{"D1"} << "D1" << "1" << false;
        // "0 - Não / 1 - Sim" coded by position, holding 10.
        QTest::newRow("fixa: 10 digitado") << int(Fixa) << int(NaoSim) << QStringList{"10"} << "10" << "10" << true;
        QTest::newRow("fixa: 1 digitado") << int(Fixa) << int(NaoSim) << QStringList{"1"} << "1 - Sim" << "1" << false;
        QTest::newRow("fixa: 1, pausa, 0")
            << int(Fixa) << int(NaoSim) << QStringList{"1", "<Pausa>", "0"} << "0 - Não" << "0" << false;
        // A product the stage's list leaves out; a listed name shares its first letter.
        QTest::newRow("busca: CLO digitado")
            << int(Busca) << int(Produtos) << QStringList{"CLO"} << "CLOPROSTENOL" << "3" << true;
        QTest::newRow("busca: C, pausa, CLO")
            << int(Busca) << int(Produtos) << QStringList{"C", "<Pausa>", "CLO"} << "CLOPROSTENOL" << "3" << true;
        QTest::newRow("busca: CI, pausa, CL")
            << int(Busca) << int(Produtos) << QStringList{"CI", "<Pausa>", "CL"} << "CLOPROSTENOL" << "3" << true;
        QTest::newRow("busca: CI digitado")
            << int(Busca) << int(Produtos) << QStringList{"CI"} << "CIPIONATO DE ESTRADIOL" << "5" << false;
        QTest::newRow("busca: com espaço") << int(Busca) << int(Produtos) << QStringList{"ECG 3"} << "ECG 300UI" << "4"
                                           << false;
        QTest::newRow("busca: texto que nada começa")
            << int(Busca) << int(Produtos) << QStringList{"CIX"} << "CIPIONATO DE ESTRADIOL" << "5" << false;
        QTest::newRow("busca: setas, ida e volta")
            << int(Busca) << int(Produtos) << QStringList{"<Up>", "<Down>"} << "CLOPROSTENOL" << "3" << true;
        QTest::newRow("busca: setas, ficou em outro")
            << int(Busca) << int(Produtos) << QStringList{"<Up>"} << "ECG 300UI" << "4" << false;
        QTest::newRow("busca: CI, a lista aberta, o guardado")
            << int(Busca) << int(Produtos) << QStringList{"CI", "<Abrir>", "<Clicar:CLOPROSTENOL>"} << "CLOPROSTENOL"
            << "3" << true;
        QTest::newRow("busca: lista aberta e fechada")
            << int(Busca) << int(Produtos) << QStringList{"<Abrir>", "<Fechar>"} << "CLOPROSTENOL" << "3" << true;
        QTest::newRow("busca: outra janela, depois End")
            << int(Busca) << int(Produtos) << QStringList{"CI", "<OutraJanela>", "<End>"} << "CLOPROSTENOL" << "3"
            << true;
        QTest::newRow("fixa: C, pausa, CLO")
            << int(Fixa) << int(Produtos) << QStringList{"C", "<Pausa>", "CLO"} << "CLOPROSTENOL" << "CLOPROSTENOL" << true;
    }
    void entradaRetida()
    {
        QFETCH(int, tipo);
        QFETCH(int, nome);
        QFETCH(QStringList, digitado);
        QFETCH(QString, mostrado);
        QFETCH(QString, devolvido);
        QFETCH(bool, fica);
        const Lista l = lista(NomeLista(nome));

        Form form;
        SqlDataSet itens(QStringLiteral("SELECT * FROM itens WHERE listado = 1 ORDER BY nome"));
        std::function<QString()> valor;
        QComboBox *caixa = montar(&form, Tipo(tipo), l, &itens, valor);
        auto *proxima = form.findChild<QLineEdit *>();
        const QStringList comGuardado = l.listados + QStringList{l.guardado};
        QCOMPARE(EscolhaMostrada::Entradas(caixa), comGuardado);
        QCOMPARE(caixa->currentText(), l.guardado);

        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        caixa->setFocus();
        QVERIFY(voltar(&form, caixa));
        QVERIFY(passos(&form, caixa, digitado));
        // Typing never opens the list (a space is part of the text searched).
        QVERIFY(!caixa->view()->isVisible());
        QCOMPARE(caixa->currentText(), mostrado);
        QCOMPARE(valor(), devolvido);
        // While the user is in the box the stored value's entry stays.
        QCOMPARE(EscolhaMostrada::Entradas(caixa), comGuardado);

        QTest::keyClick(caixa, Qt::Key_Tab);
        QTRY_VERIFY(proxima->hasFocus());
        QCOMPARE(caixa->currentText(), mostrado);
        QCOMPARE(valor(), devolvido);
        QCOMPARE(EscolhaMostrada::Entradas(caixa), fica ? comGuardado : l.listados);
    }

    void deixadaComOutraJanela_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("devolvido");
        QTest::newRow("fixa") << int(Fixa) << "D3";
        QTest::newRow("busca") << int(Busca) << "3";
    }
    // While another window has the keyboard (a message box), the window's code moves the
    // focus on from the box: back in the window, the user is no longer in the box, and
    // the stored value's entry goes as if they had left it.
    void deixadaComOutraJanela()
    {
        QFETCH(int, tipo);
        QFETCH(QString, devolvido);
        const Lista l = lista(Corpo);
        Form form;
        SqlDataSet itens(QStringLiteral("SELECT * FROM itens WHERE listado = 1 ORDER BY nome"));
        std::function<QString()> valor;
        QComboBox *caixa = montar(&form, Tipo(tipo), l, &itens, valor);
        auto *proxima = form.findChild<QLineEdit *>();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        caixa->setFocus();
        QVERIFY(voltar(&form, caixa));
        QTest::keyClick(caixa, Qt::Key_Up);
        {
            QWidget mensagem(nullptr, Qt::Window);
            mensagem.setWindowModality(Qt::ApplicationModal);
            mensagem.show();
            mensagem.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&mensagem));
            proxima->setFocus();
        }
        Teclado::Ativar(&form);
        QTRY_VERIFY(proxima->hasFocus());
        QCOMPARE(caixa->currentText(), QStringLiteral("D3"));
        QCOMPARE(valor(), devolvido);
        QCOMPARE(EscolhaMostrada::Entradas(caixa), l.listados);
    }
};

QTEST_MAIN(tst_ValorRetido)
#include "tst_ValorRetido.moc"
