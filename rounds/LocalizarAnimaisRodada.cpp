/*
 * Two search dialogs built from one BuscaAnimaisRodada description. One lists a round lot's
 * animals and opens the chosen one through AbrirAnimal; the other only views a farm and breeding
 * season. Both rebuild their query on each keystroke, matching the typed text anywhere in the
 * column picked by the number/chip/sisbov radio group, and both close the list when the box is
 * empty. LigarLeitorABusca runs on show, and each destructor detaches the reader if it still
 * points at the search box. The description is held by reference, so it must outlive the dialog.
 */
#include "rounds/LocalizarAnimaisRodada.h"

#include "core/LeitorBastao.h"
#include "core/SqlLiterals.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Offers three options with the number first and selected; colunaDoTipo maps the chosen index to a
// column.
RadioGroup *tipoBusca(QWidget *parent)
{
    auto *rg = named(new RadioGroup(QStringLiteral("Tipo da Busca:"),
                                    {QStringLiteral("Nº Animal"), QStringLiteral("Nº Chip"), QStringLiteral("Nº Sisbov")},
                                    3, parent),
                     "rgTipoBusca");
    rg->setItemIndex(0);
    return rg;
}

QLineEdit *caixaBusca(QWidget *parent)
{
    auto *ed = named(new QLineEdit(parent), "edBuscaAnimal");
    ed->setMaxLength(30);
    ed->setAlignment(Qt::AlignCenter);
    return ed;
}

// Adds one grid column per entry, in list order.
void colunas(DbGrid *grade, const QList<ColunaBusca> &lista)
{
    for (const ColunaBusca &c : lista)
        grade->AddColumn(QString::fromUtf8(c.titulo), QLatin1String(c.campo), c.largura, c.alinhamento);
}

// The index is clamped to 0..2: 0 gives the kind's number column, 1 numero_chip and 2
// numero_sisbov. For example, index 4 clamps to 2 and gives numero_sisbov.
QString colunaDoTipo(const RadioGroup *rg, const char *colunaNumero)
{
    static const char *const outras[] = {"numero_chip", "numero_sisbov"};
    const int tipo = qBound(0, rg->ItemIndex(), 2);
    return QLatin1String(tipo == 0 ? colunaNumero : outras[tipo - 1]);
}

// Builds a shaded, unfocusable display box for the farm and season names.
QLineEdit *somenteLeitura(QWidget *parent, const char *name)
{
    auto *ed = named(new QLineEdit(parent), name);
    ed->setReadOnly(true);
    ed->setFocusPolicy(Qt::NoFocus);
    QPalette p = ed->palette();
    p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    ed->setPalette(p);
    return ed;
}
} // namespace

// Without a reader nothing changes. A USB reader only switches the kind to chip. A serial reader
// does so only while connected, and it is aimed at the search box first. A disconnected serial
// reader leaves the kind as it was.
void LigarLeitorABusca(TLeitorBastao *leitor, RadioGroup *tipo, QLineEdit *busca)
{
    if (!leitor)
        return;
    if (leitor->TipoLeitor == tpUsb) {
        tipo->setItemIndex(1);
    } else if (leitor->TipoLeitor == tpSerial && leitor->Conectado) {
        leitor->SetTarget(busca);
        tipo->setItemIndex(1);
    }
}

// ---------------------------------------------------------------- the lot's animals of a round

TfrmLocalizarAnimaisRodada::TfrmLocalizarAnimaisRodada(const BuscaAnimaisRodada &busca, QWidget *parent)
    : Form(parent), m_busca(busca)
{
    setObjectName(QLatin1String(busca.nome));
    setWindowTitle(QStringLiteral("Localizar Animal"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    Leitor = TLeitorBastao::GetInstance();

    // The initial query lists the lot's animals through :ip_lote. FormShow sets this query again
    // because each search replaces it.
    tbBusca = named(new SqlDataSet(QStringLiteral("SELECT * FROM %1\nWHERE id_lote = :ip_lote;").arg(QLatin1String(busca.view)),
                                   this),
                    busca.consulta);
    rgTipoBusca = tipoBusca(this);
    // Click focus keeps the radio group out of the Tab chain.
    rgTipoBusca->setFocusPolicy(Qt::ClickFocus);
    edBuscaAnimal = caixaBusca(this);
    btnRodada = named(new QPushButton(QLatin1String(busca.legendaBotao), this), busca.botao);
    // Not auto-default, so the button does not become the default for the Enter key when it is
    // focused.
    btnRodada->setAutoDefault(false);
    GridAnimais = named(new DbGrid(this), "GridAnimais");
    GridAnimais->SetDataSet(tbBusca);
    GridAnimais->SetRowSelect(true);
    colunas(GridAnimais, busca.colunas);

    auto *lay = new QGridLayout(this);
    lay->addWidget(rgTipoBusca, 0, 0, 1, 3);
    lay->addWidget(new QLabel(QStringLiteral("Nº da Busca:"), this), 1, 0);
    lay->addWidget(edBuscaAnimal, 1, 1);
    lay->addWidget(btnRodada, 1, 2);
    lay->addWidget(GridAnimais, 2, 0, 1, 3);
    resize(700, 420);
    setTabOrder(edBuscaAnimal, btnRodada);
    setTabOrder(btnRodada, GridAnimais);

    ConnectGuarded(edBuscaAnimal, &QLineEdit::textChanged, this, [this](const QString &) { edBuscaAnimalChange(); });
    ConnectGuarded(rgTipoBusca, &RadioGroup::SelectionChanged, this, [this](int) { rgTipoBuscaSelectionChanged(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });
    ConnectGuarded(btnRodada, &QPushButton::clicked, this, [this](bool) { btnRodadaClick(); });
}

TfrmLocalizarAnimaisRodada::~TfrmLocalizarAnimaisRodada()
{
    if (Leitor && Leitor->Target() == edBuscaAnimal)
        Leitor->ClearTarget();
}

QString TfrmLocalizarAnimaisRodada::Coluna() const { return colunaDoTipo(rgTipoBusca, m_busca.colunaNumero); }

void TfrmLocalizarAnimaisRodada::FormShow()
{
    // The kind is set before the list opens: setting it searches again, and the
    // empty search box would close the list.
    LigarLeitorABusca(Leitor, rgTipoBusca, edBuscaAnimal);
    // Searches replace the query text, so the lot query is restored and bound to IdLote before the
    // list opens with every animal of the lot.
    tbBusca->Close();
    tbBusca->SetSQL(QStringLiteral("SELECT * FROM %1\nWHERE id_lote = :ip_lote;").arg(QLatin1String(m_busca.view)));
    tbBusca->SetParam(QStringLiteral("ip_lote"), IdLote);
    tbBusca->Open();
    edBuscaAnimal->setFocus();
}

void TfrmLocalizarAnimaisRodada::FormClose() { tbBusca->Close(); }

bool TfrmLocalizarAnimaisRodada::eventFilter(QObject *watched, QEvent *event)
{
    // The Down arrow in the search box moves the focus to the grid and is consumed there.
    if (watched == edBuscaAnimal && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        GridAnimais->setFocus();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void TfrmLocalizarAnimaisRodada::edBuscaAnimalChange()
{
    const QString texto = edBuscaAnimal->text().trimmed();
    // An empty box closes the list instead of listing every animal.
    if (texto.isEmpty()) {
        tbBusca->Close();
        return;
    }
    const QString coluna = Coluna();
    // What was typed is matched as it is, wherever it stands in the column.
    tbBusca->SetSQL(QStringLiteral("SELECT * FROM %1 WHERE ").arg(QLatin1String(m_busca.view))
                    + SqlContainsText(coluna, texto)
                    + QStringLiteral("\rAND id_lote = %1\rORDER BY %2").arg(QString::number(IdLote), coluna));
    tbBusca->Open();
}

void TfrmLocalizarAnimaisRodada::rgTipoBuscaSelectionChanged()
{
    tbBusca->Close();
    // The list is closed first, and the search then runs again on the new column.
    edBuscaAnimal->setFocus();
    edBuscaAnimalChange();
}

void TfrmLocalizarAnimaisRodada::GridAnimaisDblClick()
{
    // Only a row with a nonzero id_animal opens the animal.
    if (tbBusca->FieldByName(QStringLiteral("id_animal")).AsInteger() != 0)
        btnRodadaClick();
}

void TfrmLocalizarAnimaisRodada::btnRodadaClick()
{
    // A closed or empty list gives no animal to open.
    if (!tbBusca->Active() || tbBusca->IsEmpty())
        return;
    AbrirAnimal(tbBusca->FieldByName(QStringLiteral("id_animal")).AsInteger());
    edBuscaAnimal->setFocus();
    // After AbrirAnimal the box is cleared and the list closed, so the next search starts empty.
    edBuscaAnimal->clear();
    tbBusca->Close();
}

// ---------------------------------------------------------------- the farm's animals

TfrmLocalizarAnimaisFazenda::TfrmLocalizarAnimaisFazenda(const BuscaAnimaisRodada &busca, QWidget *parent)
    : Form(parent), m_leitor(TLeitorBastao::GetInstance()), m_busca(busca)
{
    setObjectName(QLatin1String(busca.nome));
    setWindowTitle(QStringLiteral("Localizar Animais na Fazenda"));

    auto *gbDadosLote = named(new QGroupBox(QStringLiteral("Fazenda/Estação:"), this), "gbDadosLote");
    edNomeFazenda = somenteLeitura(gbDadosLote, "edNomeFazenda");
    edNomeEstacao = somenteLeitura(gbDadosLote, "edNomeEstacao");
    auto *dados = new QFormLayout(gbDadosLote);
    dados->addRow(QStringLiteral("Fazenda:"), edNomeFazenda);
    dados->addRow(QStringLiteral("Estação"), edNomeEstacao);

    rgTipoBusca = tipoBusca(this);
    edBuscaAnimal = caixaBusca(this);
    // A one-row placeholder query that is not opened here. edBuscaAnimalChange replaces it before
    // the list ever opens.
    tbBuscaAnimais = named(new SqlDataSet(QStringLiteral("SELECT * FROM %1 LIMIT 1;").arg(QLatin1String(busca.view)), this),
                           busca.consulta);
    GridAnimais = named(new DbGrid(this), "GridAnimais");
    GridAnimais->SetRowSelect(true);
    GridAnimais->SetDataSet(tbBuscaAnimais);
    colunas(GridAnimais, busca.colunas);

    auto *linhaBusca = new QFormLayout;
    linhaBusca->addRow(QStringLiteral("Nº da Busca:"), edBuscaAnimal);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    lay->addWidget(rgTipoBusca);
    lay->addLayout(linhaBusca);
    lay->addWidget(GridAnimais, 1);
    resize(930, 480);

    ConnectGuarded(edBuscaAnimal, &QLineEdit::textChanged, this, [this](auto &&...) { edBuscaAnimalChange(); });
    ConnectGuarded(rgTipoBusca, &RadioGroup::SelectionChanged, this, [this](auto &&...) { rgTipoBuscaClick(); });
}

TfrmLocalizarAnimaisFazenda::~TfrmLocalizarAnimaisFazenda()
{
    if (m_leitor && m_leitor->Target() == edBuscaAnimal)
        m_leitor->ClearTarget();
}

void TfrmLocalizarAnimaisFazenda::CarregarLote(const TFields &Lote)
{
    // The search filters on these two ids, so this must run before any search.
    IdFazenda = Lote.FieldByName(QStringLiteral("id_fazenda")).AsInteger();
    IdEstacaoMonta = Lote.FieldByName(QStringLiteral("id_estacao_monta")).AsInteger();
    edNomeFazenda->setText(Lote.FieldByName(QStringLiteral("nome_fazenda")).AsString());
    edNomeEstacao->setText(Lote.FieldByName(QStringLiteral("nome_estacao")).AsString());
}

void TfrmLocalizarAnimaisFazenda::FormShow()
{
    // The focus is placed before the reader is wired, and wiring the reader may switch the kind to
    // chip.
    edBuscaAnimal->setFocus();
    LigarLeitorABusca(m_leitor, rgTipoBusca, edBuscaAnimal);
}

void TfrmLocalizarAnimaisFazenda::FormClose() { tbBuscaAnimais->Close(); }

void TfrmLocalizarAnimaisFazenda::edBuscaAnimalChange()
{
    const QString texto = edBuscaAnimal->text().trimmed();
    if (texto.isEmpty()) {
        tbBuscaAnimais->Close();
        return;
    }
    const QString coluna = colunaDoTipo(rgTipoBusca, m_busca.colunaNumero);
    // QString::arg with several arguments fills %1, %2 and %3 by number in a single pass, so %3
    // may stand before %2, and a % inside the contains clause is not substituted again. For
    // example, the chip kind gives "... AND <contains on numero_chip> ORDER BY numero_chip,
    // id_animal".
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE id_fazenda = :ip_fazenda "
                                       "AND id_estacao_monta = :ip_estacao AND %3\rORDER BY %2, id_animal")
                            .arg(QLatin1String(m_busca.view), coluna, SqlContainsText(coluna, texto));
    tbBuscaAnimais->SetSQL(sql);
    // Farm and season are bound as parameters, so CarregarLote must have set them first.
    tbBuscaAnimais->SetParam(QStringLiteral("ip_fazenda"), IdFazenda);
    tbBuscaAnimais->SetParam(QStringLiteral("ip_estacao"), IdEstacaoMonta);
    tbBuscaAnimais->Open();
}

void TfrmLocalizarAnimaisFazenda::rgTipoBuscaClick()
{
    // The list is closed, the focus returns to the box, and the search runs again on the new
    // column.
    tbBuscaAnimais->Close();
    edBuscaAnimal->setFocus();
    edBuscaAnimalChange();
}

bool TfrmLocalizarAnimaisFazenda::FormKeyDown(QKeyEvent *event)
{
    // Gives the same Down-arrow jump as the round search, here through the form's key handler.
    if (event->key() == Qt::Key_Down && focusWidget() == edBuscaAnimal) {
        GridAnimais->setFocus();
        return true;
    }
    return Form::FormKeyDown(event);
}
