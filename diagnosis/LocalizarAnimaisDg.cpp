/*
 * Searches the animals of one diagnosis round and opens the chosen one's diagnosis form. The
 * constructor builds the controls through CriarControlesBuscaDg and wires them. FormShow lists
 * every animal of IdLote from the kind's view for TipoDg. Each edit of the box, or each change of
 * search kind, closes tbBuscaAnimais and reopens it with the statement from SqlBusca. The open
 * button and a double click hand the current row's animal, lot and date to the kind's abrir
 * function. An empty result may instead go to semOrigem. The opener must set TipoDg and IdLote
 * before the window is shown.
 */
#include "diagnosis/LocalizarAnimaisDg.h"

#include "core/DataModuleUtils.h"
#include "core/LeitorBastao.h"
#include "core/SqlLiterals.h"
#include "diagnosis/ContadoresDg.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"
#include "platform/SqlDataSet.h"
#include "platform/TextEdits.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The merged lot's generic diagnosis runs over the merged lot; a round over its lot.
QString colunaLote(const TipoLocalizarDg &tipo, int codigo)
{
    // When codigo equals the kind's codigoGenerico, rows are filtered by id_lote_mesclado, so
    // IdLote must then hold the merged lot's id. Any other code filters by id_lote.
    return codigo == tipo.codigoGenerico ? QStringLiteral("id_lote_mesclado") : QStringLiteral("id_lote");
}

} // namespace

// m_leitor is the process-wide stick reader from GetInstance, so other windows share it.
TfrmLocalizarAnimaisDg::TfrmLocalizarAnimaisDg(const TipoLocalizarDg &tipo, QWidget *parent)
    : Form(parent), m_tipo(tipo), m_leitor(TLeitorBastao::GetInstance())
{
    setObjectName(QLatin1String(tipo.objeto));
    setWindowTitle(QStringLiteral("Localizar Animal"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    CriarControlesBuscaDg(this, "edBuscaAnimal", rgTipoBusca, Label1, edBuscaAnimal, btnOpenDiagnostico, tbBuscaAnimais,
                          GridAnimais, tipo.lote.colunaNumero);

    ConnectGuarded(edBuscaAnimal, &QLineEdit::textChanged, this, [this](const QString &) { edBuscaAnimalChange(); });
    ConnectGuarded(rgTipoBusca, &RadioGroup::SelectionChanged, this,
                   [this](int) { rgTipoBuscaSelectionChanged(); });
    ConnectGuarded(btnOpenDiagnostico, &QPushButton::clicked, this, [this](bool) { btnOpenDiagnosticoClick(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });
}

TfrmLocalizarAnimaisDg::~TfrmLocalizarAnimaisDg()
{
    // Clears the reader's target only while it still points at this window's box, so a window that
    // has since taken the reader keeps it.
    if (m_leitor && m_leitor->Target() == edBuscaAnimal)
        m_leitor->ClearTarget();
}

QString TfrmLocalizarAnimaisDg::SqlBusca(const TipoLocalizarDg &tipo, int codigo, int TipoBusca,
                                             const QString &Texto, qint32 IdLote)
{
    // The order here must match the radio items built in CriarControlesBuscaDg: 0 is the kind's
    // number column, 1 is chip, 2 is Sisbov.
    const char *const colunas[] = {tipo.lote.colunaNumero, "numero_chip", "numero_sisbov"};
    // qBound keeps any index in range. For example, -1 searches the number column and 5 searches
    // Sisbov.
    const QString coluna = QLatin1String(colunas[qBound(0, TipoBusca, 2)]);
    // One pass: the pattern holds user text, which a later arg() would read as markers.
    return QStringLiteral("SELECT * FROM %1 WHERE %3\rAND %4 = %5\rORDER BY %2, id_animal")
        .arg(tipo.visao(codigo), coluna, SqlContainsText(coluna, Texto), colunaLote(tipo, codigo),
             QString::number(IdLote));
}

void TfrmLocalizarAnimaisDg::FormShow()
{
    // Before anything is typed the list shows every animal of the round.
    tbBuscaAnimais->Close();
    // The full list binds the lot as a parameter. The search statement in SqlBusca writes it into
    // the text instead.
    tbBuscaAnimais->SetSQL(QStringLiteral("SELECT * FROM %1 WHERE %2 = :ip_lote;")
                               .arg(m_tipo.visao(TipoDg), colunaLote(m_tipo, TipoDg)));
    tbBuscaAnimais->SetParam(QStringLiteral("ip_lote"), IdLote);
    tbBuscaAnimais->Open();
    edBuscaAnimal->setFocus();
    ConfigurarLeitor();
    TConfiguracaoSistema configuracao;
    // The settings are read again on each show, and btnOpenDiagnosticoClick checks
    // AbrirAnimaisSemOrigem from this copy.
    Diagnostico = configuracao.CarregarDiagnostico();
}

void TfrmLocalizarAnimaisDg::FormClose() { tbBuscaAnimais->Close(); }

void TfrmLocalizarAnimaisDg::ConfigurarLeitor()
{
    // Only a connected serial reader is bound to the box. Other readers leave the search kind as
    // the user chose it.
    if (m_leitor->TipoLeitor != tpSerial || !m_leitor->Conectado)
        return;
    m_leitor->SetTarget(edBuscaAnimal);
    // Index 1 is the chip search, so a number read by the stick is matched against numero_chip.
    rgTipoBusca->setItemIndex(1);
}

void TfrmLocalizarAnimaisDg::edBuscaAnimalChange()
{
    const QString texto = edBuscaAnimal->text().trimmed();
    // The list is closed before the empty check. Clearing the box therefore leaves no list, rather
    // than the full round shown on show, and the open button then does nothing.
    tbBuscaAnimais->Close();
    if (texto.isEmpty())
        return;
    tbBuscaAnimais->SetSQL(SqlBusca(m_tipo, TipoDg, rgTipoBusca->ItemIndex(), texto, IdLote));
    tbBuscaAnimais->Open();
}

void TfrmLocalizarAnimaisDg::rgTipoBuscaSelectionChanged()
{
    // Runs the current text again under the newly chosen column.
    tbBuscaAnimais->Close();
    edBuscaAnimal->setFocus();
    edBuscaAnimalChange();
}

bool TfrmLocalizarAnimaisDg::FormKeyDown(QKeyEvent *event)
{
    // Down in the box moves into the list. Returning true consumes the key so the box does not act
    // on it.
    if (event->key() == Qt::Key_Down && focusWidget() == edBuscaAnimal) {
        GridAnimais->setFocus();
        return true;
    }
    return false;
}

void TfrmLocalizarAnimaisDg::GridAnimaisDblClick()
{
    // A closed list, an empty list, or a row whose id_animal reads 0 opens nothing.
    if (!tbBuscaAnimais->Active() || tbBuscaAnimais->IsEmpty())
        return;
    if (tbBuscaAnimais->FieldByName(QStringLiteral("id_animal")).AsInteger() == 0)
        return;
    btnOpenDiagnosticoClick();
}

void TfrmLocalizarAnimaisDg::btnOpenDiagnosticoClick()
{
    if (!tbBuscaAnimais->Active())
        return;
    // With no match, the typed text is offered as an animal without origin only if the kind has
    // semOrigem and the setting is 1. The box and the list are left as they are.
    if (tbBuscaAnimais->IsEmpty()) {
        if (m_tipo.semOrigem && Diagnostico.AbrirAnimaisSemOrigem == 1)
            m_tipo.semOrigem(*this, edBuscaAnimal->text().trimmed());
        return;
    }
    // The row's own lot and date are passed on. For a merged lot's generic diagnosis, the row's
    // lot differs from IdLote, which holds the merged lot.
    const qint32 idAnimal = tbBuscaAnimais->FieldByName(QStringLiteral("id_animal")).AsInteger();
    const qint32 idLoteLinha = tbBuscaAnimais->FieldByName(QStringLiteral("id_lote")).AsInteger();
    const TDateTime dataLinha = tbBuscaAnimais->FieldByName(QStringLiteral("data_dg")).AsDateTime();
    m_tipo.abrir(*this, TipoDg, idLoteLinha, idAnimal, dataLinha);
    // After the form is opened, the reader is bound to the box again, and the box and list are
    // cleared for the next animal.
    ConfigurarLeitor();
    edBuscaAnimal->setFocus();
    edBuscaAnimal->clear();
    tbBuscaAnimais->Close();
}

void CriarControlesBuscaDg(Form *janela, const char *nomeBusca, RadioGroup *&rgTipoBusca, QLabel *&Label1,
                           QLineEdit *&busca, QPushButton *&btnOpenDiagnostico, SqlDataSet *&tbBuscaAnimais,
                           DbGrid *&GridAnimais, const char *colunaNumero)
{
    // Each control is returned through a reference parameter, so the caller's members point at the
    // created controls. The three items start on the number search.
    rgTipoBusca = CriarControle<RadioGroup>(
        janela, "rgTipoBusca", QStringLiteral("Tipo da Busca:"),
        QStringList{QStringLiteral("Nº Animal"), QStringLiteral("Nº Chip"), QStringLiteral("Nº Sisbov")}, 3);
    rgTipoBusca->setItemIndex(0);

    Label1 = CriarControle<QLabel>(janela, "Label1", QStringLiteral("Nº da Busca:"));
    busca = CriarControle<QLineEdit>(janela, nomeBusca);
    busca->setAlignment(Qt::AlignCenter);
    // Searches are limited to 30 characters.
    busca->setMaxLength(30);
    Label1->setBuddy(busca);

    btnOpenDiagnostico = CriarBotao(janela, "btnOpenDiagnostico", QString());
    FiguraBotao(btnOpenDiagnostico, Imagens::Avancar);
    btnOpenDiagnostico->setToolTip(QStringLiteral("Abrir diagnóstico"));

    tbBuscaAnimais = CriarConsulta(janela, "tbBuscaAnimais", QString());
    GridAnimais = CriarControle<DbGrid>(janela, "GridAnimais");
    GridAnimais->SetDataSet(tbBuscaAnimais);
    GridAnimais->SetRowSelect(true);
    // The grid columns are fields of the kind's view. The number column's name comes from the
    // kind, and the default is numero_animal.
    GridAnimais->AddColumn(QStringLiteral("Nº Animal"), QLatin1String(colunaNumero), 160, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Nº Chip"), QStringLiteral("numero_chip"), 155, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 170);
    GridAnimais->AddColumn(QStringLiteral("Categoria Partos"), QStringLiteral("nome_categoria"), 182);

    auto *linha = new QHBoxLayout;
    linha->addWidget(Label1);
    linha->addWidget(busca, 1);
    linha->addWidget(btnOpenDiagnostico);
    auto *lay = new QVBoxLayout(janela);
    lay->addWidget(rgTipoBusca);
    lay->addLayout(linha);
    lay->addWidget(GridAnimais, 1);
    janela->resize(720, 460);

    // Enter in the box moves to the open button, a second Enter opens the animal.
    janela->setTabOrder(busca, btnOpenDiagnostico);
    // Continues the tab chain from the button into the list.
    janela->setTabOrder(btnOpenDiagnostico, GridAnimais);
}
