/*
 * Checks that the program's windows fit a 1366x768 screen and stay usable there. todasCabemNaTela
 * builds and shows a long list of windows and collects those larger than kTela. Two tests open
 * each animal window of kFormularios through abrir, after prepararRodadas seeds rows. One records
 * sizes at each user step with Medicao; the other drives the keyboard with Teclas so the focused
 * box never sits under a shown list. resumoDasOperacoesInteiro checks a lot's operations window
 * and its summary grids with gradeLegivel.
 */
#include "app/Main.h"
#include "app/Startup.h"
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
#include "iatf/lots/AnimalPreLoteIatf.h"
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
#include "support/Teclado.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace {
// The smallest screen the program is used on; the title bar and a task bar take about
// 70 pixels of its height.
const QSize kTela(1366, 768 - 70);

// The size a shown window takes on the screen: its frame, and never less than what its
// layout asks once the pending layout requests have run (a layout's minimum is never
// given up).
QSize tamanho(QWidget *w)
{
    // Pending show and resize events run first, and activating the layout applies its constraints
    // now, so the minimum size hint below reflects the laid-out contents.
    QCoreApplication::processEvents();
    if (w->layout())
        w->layout()->activate();
    // Each dimension takes the largest of the three values. A frame of 800x500 with a layout
    // minimum of 820x480 measures 820x500, so a window squeezed below its layout's demand is
    // reported at the size it really needs.
    return w->frameGeometry().size().expandedTo(w->minimumSizeHint()).expandedTo(w->minimumSize());
}

// Both limits are inclusive: 1366x698 fits, while 1366x699 and 1367x698 do not.
bool cabe(const QSize &s) { return s.width() <= kTela.width() && s.height() <= kTela.height(); }

// Formats a size for failure messages, for example "900x480".
QString texto(const QSize &s) { return QStringLiteral("%1x%2").arg(QString::number(s.width()), QString::number(s.height())); }

template <typename T>
T *filho(QWidget *w, const char *nome)
{
    // findChild searches all descendants, not only direct children, and returns null when no
    // object has that name; callers test the pointer where the child may be absent.
    return w->findChild<T *>(QLatin1String(nome));
}

// The animal windows as a user opens them from the round's work window ("Novo", or a
// double click on a recorded animal) or from the pre-lot's animal list.
enum class Abertura { Rodada, RodadaTetf, GenericoIatf, GenericoTetf, PreLoteIatf, PreLoteTetf };

// Every animal window with a candidate list, with a search text that finds candidates
// in the rows prepararRodadas writes.
struct Formulario
{
    // The row name in the test output.
    const char *nome;
    Abertura abertura;
    // The round number for the numbered windows; 0 for the merged and pre-lot windows, which abrir
    // opens without a round.
    int rodada;
    // The class name the modal script waits for.
    const char *classe;
    // The text listaNaoCobreOFoco types expecting candidates: "200" occurs in the IATF numbers
    // 2001 to 2003 that prepararRodadas writes, "210" in the TETF numbers 2101 to 2103, and "9" in
    // 9801 and 9802.
    const char *achado;
};
// Thirteen rows: five IATF rounds, four TETF rounds, two merged windows and two pre-lot windows.
// Each row yields two test rows in animaisComBuscaNaoCrescem and one in listaNaoCobreOFoco.
const Formulario kFormularios[] = {
    {"IATF1", Abertura::Rodada, 1, "TfrmAnimaisIatf1Cadastro", "9"},
    {"IATF2", Abertura::Rodada, 2, "TfrmAnimaisIatf2Cadastro", "200"},
    {"IATF3", Abertura::Rodada, 3, "TfrmAnimaisIatf3Cadastro", "200"},
    {"IATF4", Abertura::Rodada, 4, "TfrmAnimaisIatf4Cadastro", "200"},
    {"IATF5", Abertura::Rodada, 5, "TfrmAnimaisIatf5Cadastro", "200"},
    {"IATF generico", Abertura::GenericoIatf, 0, "TfrmAnimaisIatfGenericoCadastro", "200"},
    {"TETF1", Abertura::RodadaTetf, 1, "TfrmAnimaisTetf1Cadastro", "9"},
    {"TETF2", Abertura::RodadaTetf, 2, "TfrmAnimaisTetf2Cadastro", "210"},
    {"TETF3", Abertura::RodadaTetf, 3, "TfrmAnimaisTetf3Cadastro", "210"},
    {"TETF4", Abertura::RodadaTetf, 4, "TfrmAnimaisTetf4Cadastro", "210"},
    {"TETF generico", Abertura::GenericoTetf, 0, "TfrmAnimaisTetfGenericoCadastro", "210"},
    {"pre-lote IATF", Abertura::PreLoteIatf, 0, "TfrmAnimalPreLoteIatfCadastro", "9"},
    {"pre-lote TETF", Abertura::PreLoteTetf, 0, "TfrmAnimalPreLoteTetfCadastro", "9"},
};
// Found by the donor search under each of its keys (name, RGD, farm).
const char *const kDoadoraAchada = "E";
// Typed where a search must show its list with no rows in it.
const char *const kNadaAchado = "XQ7";
} // namespace

// A list laid over a form as the user sees it once events have run: shown, across the
// form's width, its own height, inside the window and over the boxes it covers. Empty
// when it is so.
QStringList listaVista(QWidget *janela, QWidget *lista, const QString &nome)
{
    // Events run first, so a list shown or moved by the latest focus change is seen in its final
    // place.
    QCoreApplication::processEvents();
    if (!lista->isVisible())
        return {nome + QStringLiteral(" não apareceu")};
    const QRect g = lista->geometry();
    const QString onde = QStringLiteral("%1 em %2,%3 %4x%5 (janela %6x%7)")
                             .arg(nome, QString::number(g.x()), QString::number(g.y()), QString::number(g.width()),
                                  QString::number(g.height()), QString::number(janela->width()),
                                  QString::number(janela->height()));
    // A list is too small when narrower than three quarters of the window or under 100 px tall: in
    // a window 900 px wide, a list 650 px wide fails.
    if (g.width() < janela->width() * 3 / 4 || g.height() < 100)
        return {onde + QStringLiteral(": pequena demais para ser vista")};
    // The list's geometry must lie wholly inside the window's rectangle.
    if (!janela->rect().contains(g))
        return {onde + QStringLiteral(": sai da janela")};
    // Three sample points are used: two corners pulled in by 4 px, and the centre. childAt gives
    // the topmost widget at each; anything other than the list or one of its children there means
    // the list is hidden at that point.
    for (const QPoint p : {g.topLeft() + QPoint(4, 4), g.center(), g.bottomRight() - QPoint(4, 4)}) {
        QWidget *visto = janela->childAt(p);
        if (visto != lista && !lista->isAncestorOf(visto))
            return {onde + QStringLiteral(": coberta por ") + (visto ? visto->objectName() : QStringLiteral("nada"))};
    }
    // An empty result adds nothing when appended to a failure list with <<, as the callers do.
    return {};
}

// What of a grid the user cannot read: a title or a cell's text cut short (any cell may
// be the focused one, drawn in bold), the last row under the scroll bar, columns past the
// grid's edge with no scroll bar to reach them. Empty when all of it can be read.
QStringList gradeLegivel(DbGrid *g)
{
    QCoreApplication::processEvents();
    // Every problem found is collected, so one run reports all of them.
    QStringList falhas;
    const QAbstractItemModel *m = g->model();
    QFont fonte = g->font();
    // Measured in bold when the grid highlights the focused cell, the widest way a cell can be
    // drawn, so text that fits only in the regular weight still fails.
    fonte.setBold(g->FocusHighlight());
    // A cell's text has its column less the grid line and a margin on either side.
    const int margens =
        2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + (g->showGrid() ? 1 : 0);
    // The total width of all columns, compared with the viewport below to see whether the columns
    // run past it.
    int largura = 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString titulo = m->headerData(c, Qt::Horizontal).toString();
        const int coluna = g->columnWidth(c);
        largura += coluna;
        // The header's size hint for a section is the width its title needs; a narrower column
        // cuts the title.
        if (g->horizontalHeader()->sectionSizeHint(c) > coluna)
            falhas << QStringLiteral("%1: o título \"%2\" não cabe em %3 px")
                          .arg(g->objectName(), titulo, QString::number(coluna));
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString t = m->index(r, c).data().toString();
            // elidedText returns the text unchanged when it fits the width, so any difference
            // means the cell shows it shortened.
            if (const QString visto = QFontMetrics(fonte).elidedText(t, Qt::ElideRight, coluna - margens); visto != t)
                falhas << QStringLiteral("%1: \"%2\" em \"%3\" aparece como \"%4\"")
                              .arg(g->objectName(), t, titulo, visto);
        }
    }
    // The last row's rectangle is in viewport coordinates; a bottom at or beyond the viewport's
    // height means part of the row is hidden, for example under the horizontal scroll bar.
    if (m->rowCount() > 0 && g->visualRect(m->index(m->rowCount() - 1, 0)).bottom() >= g->viewport()->height())
        falhas << g->objectName() + QStringLiteral(": a última linha fica fora da vista");
    // Scrolled to its end, the scroll bar brings the last column into sight.
    if (const int alem = largura - g->viewport()->width(); alem > 0) {
        QScrollBar *barra = g->horizontalScrollBar();
        const int antes = barra->value();
        barra->setValue(barra->maximum());
        const QHeaderView *h = g->horizontalHeader();
        const int ultima = m->columnCount() - 1;
        // Fully scrolled right, the last section's right edge must fall inside the viewport; a
        // hidden scroll bar fails at once, since the user then has no way to reach those columns.
        if (!barra->isVisible() || h->sectionViewportPosition(ultima) + h->sectionSize(ultima) > g->viewport()->width())
            falhas << QStringLiteral("%1: %2 px de colunas além da borda, fora do alcance")
                          .arg(g->objectName(), QString::number(alem));
        // The earlier scroll position is restored, so the check leaves the grid as it found it.
        barra->setValue(antes);
    }
    return falhas;
}

// What hides the focused box from the user: a list laid over the form, shown, that
// neither is nor holds the box and whose area meets the box's. Empty when nothing does.
QString focoCoberto(QWidget *janela)
{
    QWidget *foco = QApplication::focusWidget();
    // Only focus inside this window counts; focus elsewhere, or no focus, reports nothing.
    if (!foco || foco->window() != janela)
        return {};
    // Only these two named lists are checked; overlaps with other widgets are not reported.
    for (const char *nome : {"GridAnimais", "GridDoadoras"}) {
        auto *lista = janela->findChild<QWidget *>(QLatin1String(nome));
        // A list that is or contains the focused box cannot hide it, and an absent or hidden list
        // hides nothing.
        if (!lista || !lista->isVisible() || lista == foco || lista->isAncestorOf(foco))
            continue;
        // Both rectangles are mapped to the window's coordinates, so boxes and lists under
        // different parents compare directly; any overlap, even a partial one, counts.
        const QRect caixa(foco->mapTo(janela, QPoint(0, 0)), foco->size());
        const QRect coberta(lista->mapTo(janela, QPoint(0, 0)), lista->size());
        if (caixa.intersects(coberta))
            return QStringLiteral("%1 sob %2").arg(foco->objectName(), QLatin1String(nome));
    }
    return {};
}

// The keys a user presses in a window, each seen as the user sees it once events have
// run: the box with the focus is never under a shown list.
struct Teclas
{
    // Set by the modal handler once the window opens, and null until then.
    QWidget *janela;
    // Each key paired with the name of the widget holding the focus after it, printed with the
    // failures to show the path taken.
    QStringList caminho;
    // Failures are collected rather than asserted, so one run reports every problem along the
    // path.
    QStringList falhas;

    void ver(const QString &tecla)
    {
        QCoreApplication::processEvents();
        // The number of entries serves as the step number in failure messages.
        caminho << tecla + QLatin1Char('>') + Teclado::Foco();
        if (const QString c = focoCoberto(janela); !c.isEmpty())
            falhas << QStringLiteral("%1 (%2): %3").arg(tecla, QString::number(caminho.size()), c);
    }
    void tecla(Qt::Key k, const QString &nome, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // The key goes to whatever has the focus at that moment, as a real keyboard's would.
        QTest::keyClick(QApplication::focusWidget(), k, m);
        ver(nome);
    }
    // Types over what the box holds.
    void digitar(const QString &texto)
    {
        // Ctrl+A selects the box's current text, so the first typed character replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : texto) {
            // Typed one character at a time and checked after each, since a list can appear or
            // move as each letter changes the search.
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            ver(QString(c));
        }
    }
    // Tab (or Shift+Tab) through the whole form, until the focus is back in ate.
    void percorrer(QWidget *ate, bool paraTras)
    {
        // At most 80 presses, so a tab order that never comes back ends in a failure instead of
        // looping forever.
        for (int i = 0; i < 80; ++i) {
            if (paraTras)
                tecla(Qt::Key_Backtab, QStringLiteral("Shift+Tab"), Qt::ShiftModifier);
            else
                tecla(Qt::Key_Tab, QStringLiteral("Tab"));
            // Checked after each press, so the round trip stops as soon as the focus returns to
            // ate.
            if (QApplication::focusWidget() == ate)
                return;
        }
        falhas << QStringLiteral("%1 não voltou a %2").arg(paraTras ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"),
                                                            ate->objectName());
    }
    void esperar(bool condicao, const QString &o)
    {
        if (!condicao)
            falhas << QStringLiteral("%1 (%2)").arg(o, QString::number(caminho.size()));
    }
};

// Every window of the program fits a 1366x768 screen, so "Gravar" and the function
// buttons are always within reach: measured shown, as a user meets it.
class TestTamanhoJanelas : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Built after the database in init and destroyed before it in cleanup.
    std::unique_ptr<TdmCombos> combos;
    std::unique_ptr<TdmInventario> inventario;
    // Oversized windows, as name and size, gathered by janela and reported together.
    QStringList grandes;

    template <typename T, typename... Args>
    void janela(const char *nome, const Args &...args)
    {
        // Built from the given arguments on the stack and destroyed when the call ends, so each
        // window is measured on its own.
        T w(args...);
        // Shown before measuring, so the size is the one a user meets, frame included.
        w.show();
        const QSize s = tamanho(&w);
        w.hide();
        if (!cabe(s))
            grandes << QStringLiteral("%1 %2").arg(QLatin1String(nome), texto(s));
    }

    // Each step a user takes in the animal window: the size stays the one it opened
    // with, and that one fits the screen.
    struct Medicao
    {
        // The first size measured; a default QSize is empty, so the first call to medir stores it.
        QSize aberta;
        QStringList falhas;
        QStringList passos;
        // The step name is recorded even when nothing fails, so callers can tell that a window was
        // measured at all.
        void medir(QWidget *w, const QString &passo)
        {
            const QSize s = tamanho(w);
            passos << passo;
            // Only the opening size is compared with the screen. Later steps must match it
            // exactly, so growing by a single pixel fails even when the window still fits.
            if (aberta.isEmpty()) {
                aberta = s;
                if (!cabe(s))
                    falhas << QStringLiteral("%1: %2").arg(passo, texto(s));
            } else if (s != aberta) {
                falhas << QStringLiteral("%1: %2 (aberta %3)").arg(passo, texto(s), texto(aberta));
            }
        }
    };
    void percorrer(Form *f, bool novo, ModalScript &modal, Medicao &m);
    void prepararRodadas();
    void abrir(Abertura abertura, int rodada, bool novo);

private Q_SLOTS:

    void init()
    {
        // QtTest calls init before each test function, once per data row, so every row starts from
        // a new database holding the demo rows and the TETF lots.
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        DemoData::LotesTetf(db->db());
        combos = std::make_unique<TdmCombos>();
        inventario = std::make_unique<TdmInventario>();
        grandes.clear();
    }
    // Members are released in reverse order of creation, the data modules before the database they
    // use.
    void cleanup()
    {
        inventario.reset();
        combos.reset();
        db.reset();
    }

    void todasCabemNaTela();
    void animaisComBuscaNaoCrescem_data();
    void animaisComBuscaNaoCrescem();
    void listaNaoCobreOFoco_data();
    void listaNaoCobreOFoco();
    void resumoDasOperacoesInteiro_data();
    void resumoDasOperacoesInteiro();
};

void TestTamanhoJanelas::todasCabemNaTela()
{
    // Both scripts stay in scope while each window below is built and shown.
    ModalScript modal;
    DialogScript dialogs;
    janela<TfrmAberturaDg>("TfrmAberturaDg");
    janela<TfrmAlteracaoDadosAnimalDgIatf>("TfrmAlteracaoDadosAnimalDgIatf");
    janela<TfrmAlteracaoDadosAnimalDgTetf>("TfrmAlteracaoDadosAnimalDgTetf");
    janela<TfrmAlteracaoDadosAnimalIatf>("TfrmAlteracaoDadosAnimalIatf");
    janela<TfrmAlterarSelecionadosIatf>("TfrmAlterarSelecionadosIatf");
    janela<TfrmAlterarSelecionadosInventario>("TfrmAlterarSelecionadosInventario");
    // The extra argument reaches the constructor through janela's parameter pack.
    janela<TfrmAlterarSelecionadosPreLote>("TfrmAlterarSelecionadosPreLote", kPreLoteIatf);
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
    // Every oversized window is listed in one failure, instead of the test stopping at the first.
    QVERIFY2(grandes.isEmpty(), qPrintable(grandes.join(QStringLiteral(", "))));
}

// What a user does in an animal window: opens it, ticks the client's base, enters the
// search box (the candidate list appears), searches, leaves it, searches the farm (F7)
// and the donors; a change only opens.
void TestTamanhoJanelas::percorrer(Form *f, bool novo, ModalScript &modal, Medicao &m)
{
    Teclado::Ativar(f);
    // This first measure fixes the size that all later steps are held to.
    m.medir(f, QStringLiteral("aberta"));
    if (!novo)
        return;
    auto *grade = filho<DbGrid>(f, "GridAnimais");
    // Clicked only when the box is present, enabled and unticked; the click lands 8 px from the
    // left edge at mid-height.
    if (auto *chk = filho<QCheckBox>(f, "chkBaseCliente"); chk && chk->isEnabled() && !chk->isChecked()) {
        QTest::mouseClick(chk, Qt::LeftButton, {}, QPoint(8, chk->height() / 2));
        m.medir(f, QStringLiteral("base do cliente"));
    }
    auto *busca = filho<QLineEdit>(f, "edBuscaAnimal");
    if (busca && busca->isEnabled()) {
        busca->setFocus();
        // Giving the search box the focus is the step that brings up the candidate list, which
        // listaVista then checks.
        m.medir(f, QStringLiteral("lista de candidatos"));
        m.falhas << listaVista(f, grade, QStringLiteral("a lista de candidatos"));
        // "2" is the first digit of the IATF and TETF numbers prepararRodadas writes for the later
        // rounds.
        QTest::keyClicks(busca, QStringLiteral("2"));
        m.medir(f, QStringLiteral("busca"));
        m.falhas << listaVista(f, grade, QStringLiteral("a lista de candidatos da busca"));
        // Down moves from the search box into the candidate list, a step that must not resize the
        // window either.
        QTest::keyClick(busca, Qt::Key_Down);
        m.medir(f, QStringLiteral("na lista"));
        // The focus moves to edEcc, leaving the search as a user would.
        filho<QWidget>(f, "edEcc")->setFocus();
        m.medir(f, QStringLiteral("fora da busca"));
    }
    if (auto *f7 = filho<QPushButton>(f, "btnLocalizarAnimaisFazenda"); f7 && f7->isEnabled()) {
        // The farm search window gets its own Medicao, since its size is unrelated to the animal
        // window's.
        Medicao fazenda;
        // The handler is registered before F7 is pressed. The class is chosen by whether the
        // animal window's object name contains "Tetf".
        modal.on(f7->window()->objectName().contains(QLatin1String("Tetf"))
                     ? QString::fromLatin1(TfrmLocalizarAnimaisFazendaTetf::staticMetaObject.className())
                     : QString::fromLatin1(TfrmLocalizarAnimaisFazendaIatf::staticMetaObject.className()),
                 [&](Form *l) {
                     Teclado::Ativar(l);
                     fazenda.medir(l, QStringLiteral("F7 aberta"));
                     if (auto *b = filho<QLineEdit>(l, "edBuscaAnimal")) {
                         QTest::keyClicks(b, QStringLiteral("2"));
                         fazenda.medir(l, QStringLiteral("F7 busca"));
                     }
                     // mrCancel closes the farm search, so control returns to the animal window.
                     return int(mrCancel);
                 });
        Teclado::Tecla(Qt::Key_F7);
        // No recorded step means the handler never ran, so F7 opened no farm search.
        if (fazenda.passos.isEmpty())
            m.falhas << QStringLiteral("F7 não abriu a busca na fazenda");
        m.falhas << fazenda.falhas;
        // The animal window is activated again once the farm search closes, and its size is
        // compared once more with the opening size.
        Teclado::Ativar(f);
        m.medir(f, QStringLiteral("após F7"));
    }
    if (auto *doadora = filho<QLineEdit>(f, "edBuscaDoadora")) {
        doadora->setFocus();
        // One letter is enough to bring up the donor list that listaVista checks next.
        QTest::keyClicks(doadora, QStringLiteral("B"));
        m.medir(f, QStringLiteral("busca da doadora"));
        m.falhas << listaVista(f, filho<QWidget>(f, "GridDoadoras"), QStringLiteral("a lista de doadoras"));
        // The focus leaves the donor search for cbTouros before the final measure.
        filho<QWidget>(f, "cbTouros")->setFocus();
        m.medir(f, QStringLiteral("fora da doadora"));
    }
}

void TestTamanhoJanelas::animaisComBuscaNaoCrescem_data()
{
    QTest::addColumn<int>("abertura");
    QTest::addColumn<int>("rodada");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<bool>("novo");
    // Each form in new and change mode: 13 forms give 26 rows, named like "IATF2 novo".
    for (const Formulario &f : kFormularios)
        for (bool novo : {true, false})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(f.nome), novo ? QStringLiteral("novo") : QStringLiteral("alteracao"))))
                << int(f.abertura) << f.rodada << QString::fromLatin1(f.classe) << novo;
}

// Lot 500 (IATF) and 600 (TETF) reach every later round: its protocol, the previous
// diagnosis and one recorded animal; IATF1 and TETF1 use the local lot -1. The farm's
// animals for checking, two donors and two candidates of each merged lot feed the searches.
void TestTamanhoJanelas::prepararRodadas()
{
    // For rounds 2 to 5, %1 fills both statements: a protocol of lot 500 in tb_protocolos_iatfN,
    // and animal 9002 numbered "2002" in tb_iatfN.
    for (int n = 2; n <= 5; ++n)
        db->exec(QStringLiteral("INSERT INTO tb_protocolos_iatf%1(id_lote, data_inseminacao) VALUES(500, '2025-01-10');"
                                "INSERT INTO tb_iatf%1(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, "
                                "sequencia) VALUES(9002, 500, '2002', 1, 2, 1);")
                     .arg(QString::number(n)));
    // tb_dg2 to tb_dg4 receive copies of every tb_dg1 row.
    for (int n = 2; n <= 4; ++n)
        db->exec(QStringLiteral("INSERT INTO tb_dg%1(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, dg_prenhez) "
                                "SELECT id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, dg_prenhez FROM tb_dg1;").arg(QString::number(n)));
    // TETF rounds 2 to 4: a protocol of lot 600 and receptor 60002 numbered "2102".
    for (int n = 2; n <= 4; ++n)
        db->exec(QStringLiteral("INSERT INTO tb_protocolos_tetf%1(id_lote, data_transferencia) VALUES(600, '2025-01-10');"
                                "INSERT INTO tb_tetf%1(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos) "
                                "VALUES(60002, 600, '2102', 1, 3);")
                     .arg(QString::number(n)));
    // tb_tedg2 and tb_tedg3 receive copies of every tb_tedg1 row.
    for (int n = 2; n <= 3; ++n)
        db->exec(QStringLiteral("INSERT INTO tb_tedg%1(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos, dg_prenhez) "
                                "SELECT id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos, dg_prenhez FROM tb_tedg1;").arg(QString::number(n)));
    // Lot -1 gets animal -50 in tb_iatf1 and -60 in tb_tetf1, which abrir opens in change mode for
    // round 1. The merged tables get 9002 and 60002, and the IATF pre-lot gets -70.
    db->exec(QStringLiteral(
        "INSERT INTO tb_iatf1(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, sequencia) "
        "VALUES(-50, -1, '1050', 1, 1, 4);"
        "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos) VALUES(-60, -1, '3050', 1, 3);"
        "INSERT INTO tb_iatf_generico(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos) "
        "VALUES(9002, 500, '2002', 1, 2);"
        "INSERT INTO tb_tetf_generico(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos) "
        "VALUES(60002, 600, '2102', 1, 3);"
        "INSERT INTO tb_animais_pre_lote_iatf(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos) "
        "VALUES(-70, -1, '7070', 1, 1);"));
    // Adds two animals of farm 10 for checking, and two active donors of that farm whose RGDs both
    // contain "E". Each merged lot gets two candidates carrying an earlier round and diagnosis.
    db->exec(QStringLiteral(
        "INSERT INTO tb_animais_conferencia(id_animal, tipo_lote, id_fazenda, id_pessoa, id_estacao_monta, numero_animal, "
        "numero_chip, numero_sisbov, numero_registro, id_raca, id_categoria_partos) VALUES"
        "(801, 1, 10, 1, 1, '9801', 'C9801', 'BR9801', 'RG 9801', 1, 1),"
        "(802, 1, 10, 1, 1, '9802', NULL, NULL, NULL, 2, 3);"
        "INSERT INTO tb_doadoras(id, id_fazenda, id_raca, nome_doadora, rgd, ativo) VALUES"
        "(300, 10, 1, 'ESTRELA', 'RGD-E300', 1), (301, 10, 2, 'MIMOSA', 'RGD-E301', 1);"
        "INSERT INTO tb_animais_iatf_generico(id_animal, id_lote, numero_animal, id_raca, id_categoria_partos, tipo_iatf, "
        "dg_anterior) VALUES(9001, 500, '2001', 1, 2, 'IATF2', 'PN'), (9003, 500, '2003', 1, 2, 'IATF2', 'VA');"
        "INSERT INTO tb_animais_tetf_generico(id_animal, id_lote, numero_receptora, id_raca, id_categoria_partos, "
        "tipo_tetf, dg_anterior) VALUES(60001, 600, '2101', 1, 3, 'TETF2', 'PN'), (60003, 600, '2103', 1, 3, 'TETF2', 'VC');"));
}

// Opens the animal window of the form as the user does; the modal script acts on it.
void TestTamanhoJanelas::abrir(Abertura abertura, int rodada, bool novo)
{
    // Loads the lot's row from the given view, hands its fields to the control window and shows
    // it. New mode then clicks Novo; change mode locates the animal and emits the grid's double
    // click. The control window is destroyed when the lambda returns, so the modal handler's work
    // must happen within that click.
    const auto abrirRodada = [&](std::unique_ptr<TfrmControleRodada> frm, const QString &view, qint32 lote,
                                 qint32 animal) {
        SqlDataSet lista(QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2").arg(view, QString::number(lote)));
        lista.Open();
        frm->IdLote = lote;
        frm->CarregarLote(lista.Fields());
        frm->show();
        if (novo) {
            frm->btnNovoAnimal->click();
        } else {
            // QVERIFY inside the lambda returns from the lambda only, with the failure recorded,
            // so no double click is sent for a missing animal.
            QVERIFY(frm->tbListaAnimais->Locate(QStringLiteral("id_animal"), animal));
            Q_EMIT frm->GridAnimais->DblClick();
        }
    };
    const QString loteIatf = QStringLiteral("view_lista_lotes_iatf"), loteTetf = QStringLiteral("view_lista_lotes_tetf");
    switch (abertura) {
    case Abertura::Rodada: {
        std::unique_ptr<TfrmControleRodada> frm;
        switch (rodada) {
        case 1: frm = std::make_unique<TfrmControleIatf1>(); break;
        case 2: frm = std::make_unique<TfrmControleIatf2>(); break;
        case 3: frm = std::make_unique<TfrmControleIatf3>(); break;
        case 4: frm = std::make_unique<TfrmControleIatf4>(); break;
        default: frm = std::make_unique<TfrmControleIatf5>(); break;
        }
        // Round 1 uses the local lot -1 and animal -50; later rounds use lot 500 and animal 9002.
        abrirRodada(std::move(frm), loteIatf, rodada == 1 ? -1 : 500, rodada == 1 ? -50 : 9002);
        break;
    }
    case Abertura::RodadaTetf: {
        std::unique_ptr<TfrmControleRodada> frm;
        switch (rodada) {
        case 1: frm = std::make_unique<TfrmControleTetf1>(); break;
        case 2: frm = std::make_unique<TfrmControleTetf2>(); break;
        case 3: frm = std::make_unique<TfrmControleTetf3>(); break;
        default: frm = std::make_unique<TfrmControleTetf4>(); break;
        }
        abrirRodada(std::move(frm), loteTetf, rodada == 1 ? -1 : 600, rodada == 1 ? -60 : 60002);
        break;
    }
    case Abertura::GenericoIatf:
        // The merged windows read lot 1 of the merged-lots view and, in change mode, open the
        // animal placed in the merged table.
        abrirRodada(std::make_unique<TfrmControleIatfGenerico>(), QStringLiteral("view_lista_lotes_mesclados_iatf"), 1,
                    9002);
        break;
    case Abertura::GenericoTetf:
        abrirRodada(std::make_unique<TfrmControleTetfGenerico>(), QStringLiteral("view_lista_lotes_mesclados_tetf"), 1,
                    60002);
        break;
    case Abertura::PreLoteIatf:
    case Abertura::PreLoteTetf: {
        const bool iatf = abertura == Abertura::PreLoteIatf;
        std::unique_ptr<Form> frm;
        if (iatf)
            frm = std::make_unique<TfrmAnimalPreLoteIatfCadastro>();
        else
            frm = std::make_unique<TfrmAnimalPreLoteTetfCadastro>();
        // Both pre-lot windows derive from TfrmCadastroAnimalPreLote, whose fields say what to
        // open; QVERIFY ends abrir if the cast fails.
        auto *cad = dynamic_cast<TfrmCadastroAnimalPreLote *>(frm.get());
        QVERIFY(cad);
        // Operacao 0 with IdAnimal 0 opens a new animal; 1 opens an existing one, -70 for IATF and
        // 40001 for TETF.
        cad->Operacao = novo ? 0 : 1;
        cad->IdAnimal = novo ? 0 : (iatf ? -70 : 40001);
        cad->IdLote = iatf ? -1 : 400;
        cad->IdFazenda = DemoData::Fazenda;
        // Opened directly as a modal window, with no control window in front of it.
        frm->ShowModal();
        break;
    }
    }
}

// The round animal windows open in new mode with the focus in the search box, where the
// candidate list appears: they keep the size they open with through every search, and
// that size fits the screen, in new mode and in change mode.
void TestTamanhoJanelas::animaisComBuscaNaoCrescem()
{
    QFETCH(int, abertura);
    QFETCH(int, rodada);
    QFETCH(QString, classe);
    QFETCH(bool, novo);
    prepararRodadas();
    DialogScript dialogs;
    ModalScript modal;
    Medicao m;
    // Set by the handler, so an animal window that never opened fails instead of passing with no
    // measurements.
    bool aberta = false;
    // The handler runs while the animal window is open; mrCancel then closes it without saving.
    modal.on(classe, [&](Form *f) {
        aberta = true;
        percorrer(f, novo, modal, m);
        return int(mrCancel);
    });
    abrir(Abertura(abertura), rodada, novo);
    QVERIFY2(aberta, qPrintable(classe));
    QVERIFY2(m.falhas.isEmpty(), qPrintable(m.falhas.join(QStringLiteral("; "))));
}

void TestTamanhoJanelas::listaNaoCobreOFoco_data()
{
    QTest::addColumn<int>("abertura");
    QTest::addColumn<int>("rodada");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("achado");
    // One row per form; this test uses new mode only.
    for (const Formulario &f : kFormularios)
        QTest::newRow(f.nome) << int(f.abertura) << f.rodada << QString::fromLatin1(f.classe)
                              << QString::fromLatin1(f.achado);
}

// A new animal at the chute, by keyboard: a search that finds candidates and one that
// finds none, each followed by Tab through the whole form and Shift+Tab back; Down,
// Down and Return in the list; the same in the donor search. After every key the box
// with the focus is one the user sees, and a list shows again when its search box gets
// the focus back.
void TestTamanhoJanelas::listaNaoCobreOFoco()
{
    QFETCH(int, abertura);
    QFETCH(int, rodada);
    QFETCH(QString, classe);
    QFETCH(QString, achado);
    prepararRodadas();
    DialogScript dialogs;
    ModalScript modal;
    // janela stays null until the handler runs, which the check after abrir relies on.
    Teclas t{nullptr, {}, {}};
    modal.on(classe, [&](Form *f) {
        t.janela = f;
        Teclado::Ativar(f);
        t.ver(QStringLiteral("aberta"));
        if (auto *chk = filho<QCheckBox>(f, "chkBaseCliente")) {
            QTest::mouseClick(chk, Qt::LeftButton, {}, QPoint(8, chk->height() / 2));
            t.ver(QStringLiteral("base do cliente"));
        }
        auto *busca = filho<QLineEdit>(f, "edBuscaAnimal");
        auto *grade = filho<DbGrid>(f, "GridAnimais");
        // The search box is expected to hold the focus as soon as the window opens.
        t.esperar(QApplication::focusWidget() == busca, QStringLiteral("a busca sem o foco"));
        // One search round: type the text; the list must show, and have rows exactly when acha is
        // true. Then Tab round the form and Shift+Tab back, with the list showing again each time
        // its box regains the focus.
        const auto buscar = [&](QLineEdit *caixa, DbGrid *lista, const QString &texto, bool acha) {
            t.digitar(texto);
            t.esperar(lista->isVisible(), texto + QStringLiteral(": a lista não apareceu"));
            // Both directions fail: rows where none were expected, and none where some were.
            t.esperar((lista->model()->rowCount() > 0) == acha,
                      texto + (acha ? QStringLiteral(": nada achado") : QStringLiteral(": algo achado")));
            t.percorrer(caixa, false);
            t.esperar(lista->isVisible(), texto + QStringLiteral(": a lista não voltou com Tab"));
            t.percorrer(caixa, true);
            t.esperar(lista->isVisible(), texto + QStringLiteral(": a lista não voltou com Shift+Tab"));
        };
        buscar(busca, grade, achado, true);
        // The same box then searches for text that finds nothing, and the list must still show,
        // empty.
        buscar(busca, grade, QLatin1String(kNadaAchado), false);
        if (auto *doadora = filho<QLineEdit>(f, "edBuscaDoadora")) {
            auto *doadoras = filho<DbGrid>(f, "GridDoadoras");
            // Tab from the animal search must reach the donor search before the donor rounds run.
            t.percorrer(doadora, false);
            buscar(doadora, doadoras, QLatin1String(kDoadoraAchada), true);
            buscar(doadora, doadoras, QLatin1String(kNadaAchado), false);
            // A donor is chosen by keyboard: Down into the list, Return to pick it, and the focus
            // is then expected on cbTouros.
            t.digitar(QLatin1String(kDoadoraAchada));
            t.tecla(Qt::Key_Down, QStringLiteral("Down"));
            t.tecla(Qt::Key_Return, QStringLiteral("Return"));
            t.esperar(Teclado::Foco() == QLatin1String("cbTouros"), QStringLiteral("a doadora não foi escolhida"));
            t.percorrer(busca, false);
        }
        // Finally an animal: Down must move the focus into the visible candidate list, a second
        // Down moves within it, Return picks, and Tab leaves.
        t.digitar(achado);
        t.tecla(Qt::Key_Down, QStringLiteral("Down"));
        t.esperar(grade->isVisible() && QApplication::focusWidget() == grade,
                  QStringLiteral("Down não levou o foco à lista de candidatos"));
        t.tecla(Qt::Key_Down, QStringLiteral("Down"));
        t.tecla(Qt::Key_Return, QStringLiteral("Return"));
        t.tecla(Qt::Key_Tab, QStringLiteral("Tab"));
        return int(mrCancel);
    });
    // New mode only: the keyboard run starts from an empty animal.
    abrir(Abertura(abertura), rodada, true);
    QVERIFY2(t.janela, qPrintable(classe));
    // The key path is printed with the failures, so the step that went wrong can be replayed.
    QVERIFY2(t.falhas.isEmpty(),
             qPrintable(t.falhas.join(QStringLiteral("; ")) + QStringLiteral("\n") + t.caminho.join(QLatin1Char(' '))));
}

void TestTamanhoJanelas::resumoDasOperacoesInteiro_data()
{
    QTest::addColumn<bool>("tetf");
    // The TETF row uses the demo's imported lot; the IATF row uses lot 500.
    QTest::newRow("TETF, lote 600") << true;
    QTest::newRow("IATF, lote 500") << false;
}

// "Operações do Lote" from the control centre on the demo's imported lot: the window fits
// the screen, and its summary shows every title and every date whole, with a scroll bar
// where its columns do not fit the window. The test runs again on a 1024-pixel screen
// (tests/app/tela-1024x768.json), narrower than the TETF lot's summary.
void TestTamanhoJanelas::resumoDasOperacoesInteiro()
{
    QFETCH(bool, tetf);
    DialogScript dialogs;
    ModalScript modal;
    std::unique_ptr<TfrmControleLotes> centro;
    if (tetf)
        centro = std::make_unique<TfrmControleTetf>();
    else
        centro = std::make_unique<TfrmControleIatf>();
    centro->show();
    // Farm and station are set before listing so the demo lot appears among the listed lots, where
    // Locate must find it.
    centro->cbFazendas->SetKeyValue(qint64(DemoData::Fazenda));
    centro->cbEstacoes->SetKeyValue(qint64(DemoData::Estacao));
    centro->btnListarLotes->click();
    QVERIFY(centro->tbListaLotes->Locate(QStringLiteral("id_lote"), tetf ? DemoData::LoteTetfImportado : 500));
    QStringList falhas;
    int grades = 0;
    // The handler is registered by class name before the button is clicked, and does every check
    // while the window is open.
    modal.on(QString::fromLatin1(tetf ? TfrmOperacoesLotesTetf::staticMetaObject.className()
                                      : TfrmOperacoesLotesIatf::staticMetaObject.className()),
             [&](Form *f) {
                 Teclado::Ativar(f);
                 // Checked against kTela, as every other window is.
                 if (const QSize s = tamanho(f); !cabe(s))
                     falhas << QStringLiteral("a janela ") + texto(s);
                 // Never wider than the screen it opens on: a narrower one than the summary
                 // asks for caps it, and the summary scrolls.
                 if (const int tela = f->screen()->availableGeometry().width(); f->width() > tela)
                     falhas << QStringLiteral("a janela com %1 pixels numa tela de %2")
                                   .arg(QString::number(f->width()), QString::number(tela));
                 // Every summary grid is counted and checked; the count is compared once the
                 // window has closed.
                 for (DbGrid *g : static_cast<TfrmOperacoesLotes *>(f)->GridsResumo) {
                     ++grades;
                     falhas << gradeLegivel(g);
                 }
                 return int(mrCancel);
             });
    centro->btnOperacoesLote->click();
    // Exactly one modal window opened: the operations window.
    QCOMPARE(modal.shown.size(), 1);
    // The TETF summary has one grid and the IATF summary has two.
    QCOMPARE(grades, tetf ? 1 : 2);
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestTamanhoJanelas)
#include "tst_TamanhoJanelas.moc"
