#include "app/Main.h"
#include "breeding_stock/ColetaOvulosAnimaisCadastro.h"
#include "breeding_stock/ColetaOvulosCadastro.h"
#include "breeding_stock/DoadorasCadastro.h"
#include "breeding_stock/ListaColetaOvulos.h"
#include "breeding_stock/ListaColetaOvulosAnimais.h"
#include "breeding_stock/ListaDoadoras.h"
#include "breeding_stock/ListaTouros.h"
#include "breeding_stock/PartidasTouroCadastro.h"
#include "breeding_stock/TourosCadastro.h"
#include "core/Backup.h"
#include "core/ConfiguracaoLeitor.h"
#include "core/ConfiguracoesSistema.h"
#include "core/ConsultarAtualizacoes.h"
#include "core/Progress.h"
#include "core/SelecionarExportacaoArquivo.h"
#include "core/SerialSetupDialog.h"
#include "core/SimpleProgress.h"
#include "diagnosis/AberturaDg.h"
#include "iatf/diagnosis/AnimaisSemOrigemIatfCadastro.h"
#include "iatf/diagnosis/ControleDgGenericoIatf.h"
#include "iatf/diagnosis/ControleIatfDg.h"
#include "iatf/diagnosis/EdicaoDgGenericoIatf.h"
#include "iatf/diagnosis/EdicaoDgIatf.h"
#include "iatf/diagnosis/ListaAnimaisSemOrigemIatf.h"
#include "iatf/diagnosis/ListaAnimaisSemOrigemIatfMesclado.h"
#include "iatf/diagnosis/LocalizarAnimaisDgIatf.h"
#include "iatf/diagnosis/LocalizarAnimaisSemOrigemIatf.h"
#include "iatf/diagnosis/JanelaAlteracaoDadosAnimalDgIatf.h"
#include "prelots/AlterarSelecinadosPreLote.h"
#include "iatf/lots/AnimalPreLoteIatfCadastro.h"
#include "iatf/lots/ControleIatf.h"
#include "iatf/lots/ControlePreLotesIatf.h"
#include "dg_only/LotesApenasDgCadastro.h"
#include "iatf/lots/LotesIatfCadastro.h"
#include "iatf/lots/LotesMescladosIatfCadastro.h"
#include "dg_only/OperacoesLotesApenasDg.h"
#include "iatf/lots/OperacoesLotesIatf.h"
#include "iatf/lots/OperacoesLotesMescladosIatf.h"
#include "iatf/lots/PreLotesIatfCadastro.h"
#include "iatf/rounds/AlterarSelecionadosIatf.h"
#include "iatf/rounds/AnimaisIatf1Cadastro.h"
#include "iatf/rounds/AnimaisIatfRodadaCadastro.h"
#include "iatf/rounds/ConfiguracoesIatf.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "iatf/rounds/DescarteIatfCadastro.h"
#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"
#include "iatf/rounds/LocalizarAnimaisIatf1.h"
#include "iatf/rounds/ProtocoloIatfCadastro.h"
#include "iatf/rounds/ProtocoloIatfSelecionados.h"
#include "iatf/rounds/JanelaAlteracaoDadosAnimalIatf.h"
#include "inventory/AnimaisInventarioCadastro.h"
#include "inventory/CadastrosInventario.h"
#include "inventory/ListaAnimaisInventario.h"
#include "inventory/ListaInventarios.h"
#include "dg_only/AnimaisApenasDgCadastro.h"
#include "iatf/merged/AnimaisIatfGenericoCadastro.h"
#include "dg_only/ControleApenasDg.h"
#include "iatf/merged/ControleIatfGenerico.h"
#include "dg_only/LocalizarAnimaisApenasDg.h"
#include "reports/DiarioIatf.h"
#include "sync/CargaSistema.h"
#include "sync/ImportadorAnimaisConferencia.h"
#include "sync/ImportadorLotesIatf.h"
#include "sync/ImportadorLotesTetf.h"
#include "sync/LoginUser.h"
#include "sync/ProgressCargaSistema.h"
#include "sync/UploadsIatf.h"
#include "sync/UploadsTetf.h"
#include "sync/UploadsTouros.h"
#include "tetf/diagnosis/ControleDgGenericoTetf.h"
#include "tetf/diagnosis/ControleTetfDg.h"
#include "tetf/diagnosis/EdicaoDgTetf.h"
#include "tetf/diagnosis/LocalizarAnimaisDgTetf.h"
#include "tetf/diagnosis/JanelaAlteracaoDadosAnimalDgTetf.h"
#include "tetf/lots/AnimalPreLoteTetfCadastro.h"
#include "tetf/lots/ControlePreLotesTetf.h"
#include "tetf/lots/ControleTetf.h"
#include "tetf/lots/LotesMescladosTetfCadastro.h"
#include "tetf/lots/LotesTetfCadastro.h"
#include "tetf/lots/OperacoesLotesMescladosTetf.h"
#include "tetf/lots/OperacoesLotesTetf.h"
#include "tetf/lots/PreLotesTetfCadastro.h"
#include "tetf/merged/AnimaisTetfGenericoCadastro.h"
#include "tetf/merged/ControleTetfGenerico.h"
#include "tetf/rounds/AlterarSelecionadosTetf.h"
#include "tetf/rounds/AnimaisTetf1Cadastro.h"
#include "tetf/rounds/AnimaisTetfRodadaCadastro.h"
#include "tetf/rounds/ConfiguracoesTetf.h"
#include "tetf/rounds/ControleTetfRodada.h"
#include "tetf/rounds/DescarteTetfCadastro.h"
#include "tetf/rounds/LocalizarAnimaisFazendaTetf.h"
#include "tetf/rounds/LocalizarAnimaisTetf1.h"
#include "tetf/rounds/ProtocoloTetfCadastro.h"
#include "core/DataModuleCombos.h"
#include "core/DataModuleInventario.h"
#include "platform/DbGrid.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace {
// The smallest screen the program is used on; the title bar and a task bar take about
// 70 pixels of its height.
const QSize kTela(1366, 768 - 70);

// The size a window opens with: the size it sets itself, or what its layout asks (a
// layout's minimum is never given up).
QSize tamanho(QWidget *w)
{
    w->ensurePolished();
    if (w->layout())
        w->layout()->activate();
    const QSize pedido = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
    return pedido.expandedTo(w->minimumSize()).expandedTo(w->minimumSizeHint());
}

bool cabe(const QSize &s) { return s.width() <= kTela.width() && s.height() <= kTela.height(); }
} // namespace

// Every window of the program fits a 1366x768 screen, so "Gravar" and the function
// buttons are always within reach.
class TestTamanhoJanelas : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<TdmCombos> combos;
    std::unique_ptr<TdmInventario> inventario;
    QStringList grandes;

    template <typename T>
    void janela(const char *nome)
    {
        T w;
        const QSize s = tamanho(&w);
        if (!cabe(s))
            grandes << QStringLiteral("%1 %2x%3").arg(QLatin1String(nome), QString::number(s.width()),
                                                      QString::number(s.height()));
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        combos = std::make_unique<TdmCombos>();
        inventario = std::make_unique<TdmInventario>();
        grandes.clear();
    }
    void cleanup()
    {
        inventario.reset();
        combos.reset();
        db.reset();
    }

    void todasCabemNaTela();
    void tetf1NaoCresceComABuscaDaDoadora();
};

void TestTamanhoJanelas::todasCabemNaTela()
{
    DialogScript dialogs;
    janela<TfrmAberturaDg>("TfrmAberturaDg");
    janela<TfrmAlteracaoDadosAnimalDgIatf>("TfrmAlteracaoDadosAnimalDgIatf");
    janela<TfrmAlteracaoDadosAnimalDgTetf>("TfrmAlteracaoDadosAnimalDgTetf");
    janela<TfrmAlteracaoDadosAnimalIatf>("TfrmAlteracaoDadosAnimalIatf");
    janela<TfrmAlterarSelecionadosIatf>("TfrmAlterarSelecionadosIatf");
    janela<TfrmAlterarSelecionadosInventario>("TfrmAlterarSelecionadosInventario");
    janela<TfrmAlterarSelecionadosPreLote>("TfrmAlterarSelecionadosPreLote");
    janela<TfrmAlterarSelecionadosTetf>("TfrmAlterarSelecionadosTetf");
    janela<TfrmAnimaisApenasDg1Cadastro>("TfrmAnimaisApenasDg1Cadastro");
    janela<TfrmAnimaisApenasDg2Cadastro>("TfrmAnimaisApenasDg2Cadastro");
    janela<TfrmAnimaisApenasDg3Cadastro>("TfrmAnimaisApenasDg3Cadastro");
    janela<TfrmAnimaisApenasDg4Cadastro>("TfrmAnimaisApenasDg4Cadastro");
    janela<TfrmAnimaisIatf1Cadastro>("TfrmAnimaisIatf1Cadastro");
    janela<TfrmAnimaisIatf2Cadastro>("TfrmAnimaisIatf2Cadastro");
    janela<TfrmAnimaisIatf3Cadastro>("TfrmAnimaisIatf3Cadastro");
    janela<TfrmAnimaisIatf4Cadastro>("TfrmAnimaisIatf4Cadastro");
    janela<TfrmAnimaisIatf5Cadastro>("TfrmAnimaisIatf5Cadastro");
    janela<TfrmAnimaisIatfGenericoCadastro>("TfrmAnimaisIatfGenericoCadastro");
    janela<TfrmAnimaisInventarioCadastro>("TfrmAnimaisInventarioCadastro");
    janela<TfrmAnimaisSemOrigemIatfCadastro>("TfrmAnimaisSemOrigemIatfCadastro");
    janela<TfrmAnimaisTetf1Cadastro>("TfrmAnimaisTetf1Cadastro");
    janela<TfrmAnimaisTetf2Cadastro>("TfrmAnimaisTetf2Cadastro");
    janela<TfrmAnimaisTetf3Cadastro>("TfrmAnimaisTetf3Cadastro");
    janela<TfrmAnimaisTetf4Cadastro>("TfrmAnimaisTetf4Cadastro");
    janela<TfrmAnimaisTetfGenericoCadastro>("TfrmAnimaisTetfGenericoCadastro");
    janela<TfrmAnimalPreLoteIatfCadastro>("TfrmAnimalPreLoteIatfCadastro");
    janela<TfrmAnimalPreLoteTetfCadastro>("TfrmAnimalPreLoteTetfCadastro");
    janela<TfrmBackup>("TfrmBackup");
    janela<TfrmCargaSistema>("TfrmCargaSistema");
    janela<TfrmColetaOvulosAnimaisCadastro>("TfrmColetaOvulosAnimaisCadastro");
    janela<TfrmColetaOvulosCadastro>("TfrmColetaOvulosCadastro");
    janela<TfrmConfiguracaoLeitor>("TfrmConfiguracaoLeitor");
    janela<TfrmConfiguracoesIatf>("TfrmConfiguracoesIatf");
    janela<TfrmConfiguracoesSistema>("TfrmConfiguracoesSistema");
    janela<TfrmConfiguracoesTetf>("TfrmConfiguracoesTetf");
    janela<TfrmConsultarAtualizacoes>("TfrmConsultarAtualizacoes");
    janela<TfrmControleApenasDg1>("TfrmControleApenasDg1");
    janela<TfrmControleApenasDg2>("TfrmControleApenasDg2");
    janela<TfrmControleApenasDg3>("TfrmControleApenasDg3");
    janela<TfrmControleApenasDg4>("TfrmControleApenasDg4");
    janela<TfrmControleDgGenericoIatf>("TfrmControleDgGenericoIatf");
    janela<TfrmControleDgGenericoTetf>("TfrmControleDgGenericoTetf");
    janela<TfrmControleIatf>("TfrmControleIatf");
    janela<TfrmControleIatf1>("TfrmControleIatf1");
    janela<TfrmControleIatf2>("TfrmControleIatf2");
    janela<TfrmControleIatf3>("TfrmControleIatf3");
    janela<TfrmControleIatf4>("TfrmControleIatf4");
    janela<TfrmControleIatf5>("TfrmControleIatf5");
    janela<TfrmControleIatfDg1>("TfrmControleIatfDg1");
    janela<TfrmControleIatfDg2>("TfrmControleIatfDg2");
    janela<TfrmControleIatfDg3>("TfrmControleIatfDg3");
    janela<TfrmControleIatfDg4>("TfrmControleIatfDg4");
    janela<TfrmControleIatfDg5>("TfrmControleIatfDg5");
    janela<TfrmControleIatfGenerico>("TfrmControleIatfGenerico");
    janela<TfrmControlePreLotesIatf>("TfrmControlePreLotesIatf");
    janela<TfrmControlePreLotesTetf>("TfrmControlePreLotesTetf");
    janela<TfrmControleTetf>("TfrmControleTetf");
    janela<TfrmControleTetf1>("TfrmControleTetf1");
    janela<TfrmControleTetf2>("TfrmControleTetf2");
    janela<TfrmControleTetf3>("TfrmControleTetf3");
    janela<TfrmControleTetf4>("TfrmControleTetf4");
    janela<TfrmControleTetfDg1>("TfrmControleTetfDg1");
    janela<TfrmControleTetfDg2>("TfrmControleTetfDg2");
    janela<TfrmControleTetfDg3>("TfrmControleTetfDg3");
    janela<TfrmControleTetfDg4>("TfrmControleTetfDg4");
    janela<TfrmControleTetfGenerico>("TfrmControleTetfGenerico");
    janela<TfrmDescarteIatfCadastro>("TfrmDescarteIatfCadastro");
    janela<TfrmDescarteTetfCadastro>("TfrmDescarteTetfCadastro");
    janela<TfrmDiarioIatf>("TfrmDiarioIatf");
    janela<TfrmDoadorasCadastro>("TfrmDoadorasCadastro");
    janela<TfrmEdicaoDg1Iatf>("TfrmEdicaoDg1Iatf");
    janela<TfrmEdicaoDg1Tetf>("TfrmEdicaoDg1Tetf");
    janela<TfrmEdicaoDg2Iatf>("TfrmEdicaoDg2Iatf");
    janela<TfrmEdicaoDg2Tetf>("TfrmEdicaoDg2Tetf");
    janela<TfrmEdicaoDg3Iatf>("TfrmEdicaoDg3Iatf");
    janela<TfrmEdicaoDg3Tetf>("TfrmEdicaoDg3Tetf");
    janela<TfrmEdicaoDg4Iatf>("TfrmEdicaoDg4Iatf");
    janela<TfrmEdicaoDg4Tetf>("TfrmEdicaoDg4Tetf");
    janela<TfrmEdicaoDg5Iatf>("TfrmEdicaoDg5Iatf");
    janela<TfrmEdicaoDgGenericoIatf>("TfrmEdicaoDgGenericoIatf");
    janela<TfrmEdicaoDgGenericoTetf>("TfrmEdicaoDgGenericoTetf");
    janela<TfrmImportadorAnimaisConferencia>("TfrmImportadorAnimaisConferencia");
    janela<TfrmImportadorLotesIatf>("TfrmImportadorLotesIatf");
    janela<TfrmImportadorLotesTetf>("TfrmImportadorLotesTetf");
    janela<TfrmInventariosCadastro>("TfrmInventariosCadastro");
    janela<TfrmListaAnimaisInventario>("TfrmListaAnimaisInventario");
    janela<TfrmListaAnimaisSemOrigemIatf>("TfrmListaAnimaisSemOrigemIatf");
    janela<TfrmListaAnimaisSemOrigemIatfMesclado>("TfrmListaAnimaisSemOrigemIatfMesclado");
    janela<TfrmListaColetaOvulos>("TfrmListaColetaOvulos");
    janela<TfrmListaColetaOvulosAnimais>("TfrmListaColetaOvulosAnimais");
    janela<TfrmListaDoadoras>("TfrmListaDoadoras");
    janela<TfrmListaInventarios>("TfrmListaInventarios");
    janela<TfrmListaTouros>("TfrmListaTouros");
    janela<TfrmLocalizarAnimaisApenasDg>("TfrmLocalizarAnimaisApenasDg");
    janela<TfrmLocalizarAnimaisDgIatf>("TfrmLocalizarAnimaisDgIatf");
    janela<TfrmLocalizarAnimaisDgTetf>("TfrmLocalizarAnimaisDgTetf");
    janela<TfrmLocalizarAnimaisFazendaIatf>("TfrmLocalizarAnimaisFazendaIatf");
    janela<TfrmLocalizarAnimaisFazendaTetf>("TfrmLocalizarAnimaisFazendaTetf");
    janela<TfrmLocalizarAnimaisIatf1>("TfrmLocalizarAnimaisIatf1");
    janela<TfrmLocalizarAnimaisSemOrigemIatf>("TfrmLocalizarAnimaisSemOrigemIatf");
    janela<TfrmLocalizarAnimaisTetf1>("TfrmLocalizarAnimaisTetf1");
    janela<TfrmLoginUser>("TfrmLoginUser");
    janela<TfrmLotesApenasDgCadastro>("TfrmLotesApenasDgCadastro");
    janela<TfrmLotesIatfCadastro>("TfrmLotesIatfCadastro");
    janela<TfrmLotesMescladosIatfCadastro>("TfrmLotesMescladosIatfCadastro");
    janela<TfrmLotesMescladosTetfCadastro>("TfrmLotesMescladosTetfCadastro");
    janela<TfrmLotesTetfCadastro>("TfrmLotesTetfCadastro");
    janela<TfrmMain>("TfrmMain");
    janela<TfrmOperacoesLotesApenasDg>("TfrmOperacoesLotesApenasDg");
    janela<TfrmOperacoesLotesIatf>("TfrmOperacoesLotesIatf");
    janela<TfrmOperacoesLotesMescladosIatf>("TfrmOperacoesLotesMescladosIatf");
    janela<TfrmOperacoesLotesMescladosTetf>("TfrmOperacoesLotesMescladosTetf");
    janela<TfrmOperacoesLotesTetf>("TfrmOperacoesLotesTetf");
    janela<TfrmPartidasTouroCadastro>("TfrmPartidasTouroCadastro");
    janela<TfrmPessoasInventarioCadastro>("TfrmPessoasInventarioCadastro");
    janela<TfrmPreLotesIatfCadastro>("TfrmPreLotesIatfCadastro");
    janela<TfrmPreLotesTetfCadastro>("TfrmPreLotesTetfCadastro");
    janela<TfrmProgress>("TfrmProgress");
    janela<TfrmProgressCargaSistema>("TfrmProgressCargaSistema");
    janela<TfrmProtocoloIatfCadastro>("TfrmProtocoloIatfCadastro");
    janela<TfrmProtocoloIatfSelecionados>("TfrmProtocoloIatfSelecionados");
    janela<TfrmProtocoloTetfCadastro>("TfrmProtocoloTetfCadastro");
    janela<TfrmProtocoloTetfSelecionados>("TfrmProtocoloTetfSelecionados");
    janela<TfrmRetirosInventarioCadastro>("TfrmRetirosInventarioCadastro");
    janela<TfrmSelecionarExportacaoArquivo>("TfrmSelecionarExportacaoArquivo");
    janela<TfrmSerialSetup>("TfrmSerialSetup");
    janela<TfrmSimpleProgress>("TfrmSimpleProgress");
    janela<TfrmTourosCadastro>("TfrmTourosCadastro");
    janela<TfrmUploadsIatf>("TfrmUploadsIatf");
    janela<TfrmUploadsTetf>("TfrmUploadsTetf");
    janela<TfrmUploadsTouros>("TfrmUploadsTouros");
    QVERIFY2(grandes.isEmpty(), qPrintable(grandes.join(QStringLiteral(", "))));
}

// The donor list is drawn over the embryo box: the form keeps its size.
void TestTamanhoJanelas::tetf1NaoCresceComABuscaDaDoadora()
{
    db->exec(QStringLiteral("INSERT INTO tb_doadoras(id, id_fazenda, id_raca, nome_doadora, rgd, ativo) VALUES"
                            "(70, 10, 1, 'BONECA DA BOA VISTA', 'RGD-7010', 1), (71, 10, 2, 'BELA', 'RGD-7011', 1);"));
    SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_tetf WHERE id_lote = -1"));
    lista.Open();
    ModalScript modal;
    DialogScript dialogs;
    QSize antes, depois;
    bool gradeVisivel = false;
    modal.on<TfrmAnimaisTetf1Cadastro>([&](TfrmAnimaisTetf1Cadastro *f) {
        QCoreApplication::processEvents();
        antes = f->size();
        f->edBuscaDoadora->setFocus();
        QTest::keyClicks(f->edBuscaDoadora, QStringLiteral("B"));
        QCoreApplication::processEvents();
        gradeVisivel = f->GridDoadoras->isVisible();
        depois = f->size();
        if (f->layout())
            f->layout()->activate();
        depois = depois.expandedTo(f->minimumSizeHint());
        return int(mrCancel);
    });
    AbrirAnimalTetf(1, nullptr, 0, -1, 0, lista.Fields(), [] {});
    QVERIFY(gradeVisivel);
    QVERIFY2(cabe(antes), qPrintable(QStringLiteral("%1x%2").arg(QString::number(antes.width()), QString::number(antes.height()))));
    QCOMPARE(depois, antes);
}

QTEST_MAIN(TestTamanhoJanelas)
#include "tst_TamanhoJanelas.moc"
