/*
 * Lists the animals without origin of a lot or of a merged lot in a grid, with actions to add,
 * open by double-click, delete and search. The base form takes its object name, title, event
 * column width and single-or-merged mode from a TipoListaSemOrigem, and kListaLote is the
 * single-lot kind. CarregarLote opens the query with IdLote, so IdLote must be set first. Each
 * action shows a child form modally and then refreshes the grid and the count.
 */
#include "iatf/diagnosis/ListaAnimaisSemOrigemIatf.h"

#include "core/ZeosQuery.h"
#include "iatf/diagnosis/AnimaisSemOrigemIatfCadastro.h"
#include "iatf/diagnosis/LocalizarAnimaisSemOrigemIatf.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/Dialogs.h"
#include "platform/SlotGuard.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Makes a grey, read-only box that takes no focus, used for the lot header; only CarregarLote
// fills it.
QLineEdit *caixaLote(QWidget *parent, const char *nome)
{
    auto *ed = CriarControle<QLineEdit>(parent, nome);
    ed->setReadOnly(true);
    QPalette pal = ed->palette();
    pal.setColor(QPalette::Base, QColor(192, 192, 192));
    ed->setPalette(pal);
    ed->setFocusPolicy(Qt::NoFocus);
    return ed;
}

// Both variants bind the same :ip_lote parameter and differ only in the filter column.
QString sqlLista(bool mesclado)
{
    return mesclado ? QStringLiteral("SELECT * FROM view_lista_animais_sem_origem\nWHERE id_lote_mesclado = :ip_lote;")
                    : QStringLiteral("SELECT * FROM view_lista_animais_sem_origem\nWHERE id_lote = :ip_lote;");
}
} // namespace

TfrmListaAnimaisSemOrigemBase::TfrmListaAnimaisSemOrigemBase(const TipoListaSemOrigem &tipo, QWidget *parent)
    : Form(parent), m_tipo(tipo)
{
    setObjectName(QLatin1String(tipo.nomeObjeto));
    setWindowTitle(QString::fromUtf8(tipo.titulo));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // The handlers below check Active, because only CarregarLote opens this query.
    tbListaAnimaisSemOrigem = CriarConsulta(this, "tbListaAnimaisSemOrigem", sqlLista(tipo.mesclado));

    gbDadosLote = CriarControle<QGroupBox>(this, "gbDadosLote", QStringLiteral("Lote:"));
    edIdLote = caixaLote(gbDadosLote, "edIdLote");
    edNomeLote = caixaLote(gbDadosLote, "edNomeLote");
    edNomeFazenda = caixaLote(gbDadosLote, "edNomeFazenda");
    edNomeEstacao = caixaLote(gbDadosLote, "edNomeEstacao");
    {
        auto *lay = new QGridLayout(gbDadosLote);
        // Puts label c in grid column 2c and its box in column 2c+1, so Fazenda takes columns 4
        // and 5.
        auto par = [&](int coluna, const QString &rotulo, QWidget *w) {
            lay->addWidget(new QLabel(rotulo, gbDadosLote), 0, coluna * 2);
            lay->addWidget(w, 0, coluna * 2 + 1);
        };
        par(0, QStringLiteral("ID:"), edIdLote);
        par(1, QStringLiteral("Lote:"), edNomeLote);
        par(2, QStringLiteral("Fazenda:"), edNomeFazenda);
        par(3, QStringLiteral("Estação"), edNomeEstacao);
    }

    GridAnimais = CriarControle<DbGrid>(this, "GridAnimais");
    GridAnimais->SetDataSet(tbListaAnimaisSemOrigem);
    GridAnimais->SetRowSelect(true);
    GridAnimais->setAlternatingRowColors(true);
    GridAnimais->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const Qt::Alignment centro = Qt::AlignCenter;
    GridAnimais->AddColumn(QStringLiteral("Nº Animal"), QStringLiteral("numero_animal"), 100, centro);
    GridAnimais->AddColumn(QStringLiteral("Data DG"), QStringLiteral("data"), 80, centro);
    for (int n = 1; n <= 5; ++n)
        GridAnimais->AddColumn(QStringLiteral("Dg%1").arg(n), QStringLiteral("diag_dg%1").arg(n), 40, centro);
    GridAnimais->AddColumn(QStringLiteral("Dias Gest"), QStringLiteral("dias_gestacao"), 65, centro);
    GridAnimais->AddColumn(QStringLiteral("Prev Parto"), QStringLiteral("data_prev_parto"), 80, centro);
    GridAnimais->AddColumn(QStringLiteral("Inseminada"), QStringLiteral("nome_inseminada"), 70, centro);
    // The event column width comes from the kind: 70 for the single-lot list.
    GridAnimais->AddColumn(QStringLiteral("Evento"), QStringLiteral("evento"), tipo.larguraEvento, centro);
    GridAnimais->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 140);
    GridAnimais->AddColumn(QStringLiteral("Categ. Partos"), QStringLiteral("nome_categoria"), 140);

    btnNovoAnimal = CriarBotao(this, "btnNovoAnimal", QStringLiteral("Novo"));
    btnExcluirAnimal = CriarBotao(this, "btnExcluirAnimal", QStringLiteral("Excluir"));
    btnLocalizarAnimal = CriarBotao(this, "btnLocalizarAnimal", QStringLiteral("Localizar - F5"));
    gbQtdAnimais = CriarControle<QGroupBox>(this, "gbQtdAnimais", QStringLiteral("Qtd. Animais:"));
    lbQtdAnimais = CriarControle<QLabel>(gbQtdAnimais, "lbQtdAnimais", QStringLiteral("..."));
    lbQtdAnimais->setAlignment(Qt::AlignCenter);
    (new QHBoxLayout(gbQtdAnimais))->addWidget(lbQtdAnimais);

    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btnNovoAnimal);
    acoes->addWidget(btnExcluirAnimal);
    acoes->addWidget(btnLocalizarAnimal);
    acoes->addStretch(1);
    acoes->addWidget(gbQtdAnimais);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    lay->addWidget(GridAnimais, 1);
    lay->addLayout(acoes);
    resize(1000, 520);

    ConnectGuarded(btnNovoAnimal, &QPushButton::clicked, this, [this](bool) { btnNovoAnimalClick(); });
    ConnectGuarded(btnExcluirAnimal, &QPushButton::clicked, this, [this](bool) { btnExcluirAnimalClick(); });
    ConnectGuarded(btnLocalizarAnimal, &QPushButton::clicked, this, [this](bool) { btnLocalizarAnimalClick(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });
}

TfrmListaAnimaisSemOrigemBase::~TfrmListaAnimaisSemOrigemBase() = default;

void TfrmListaAnimaisSemOrigemBase::EscreverQtdAnimais()
{
    // A closed query counts as zero animals.
    const int qtd = tbListaAnimaisSemOrigem->Active() ? tbListaAnimaisSemOrigem->RecordCount() : 0;
    // Pads to three digits, so 7 shows as 007 and 1234 stays 1234.
    lbQtdAnimais->setText(QString::asprintf("%.3d", qtd));
}

void TfrmListaAnimaisSemOrigemBase::CarregarLote(const TFields &DadosLote)
{
    auto texto = [&DadosLote](const char *campo) { return DadosLote.FindField(QLatin1String(campo)).AsString(); };
    edIdLote->setText(texto("id_lote"));
    edNomeLote->setText(texto("nome_lote"));
    edNomeFazenda->setText(texto("nome_fazenda"));
    edNomeEstacao->setText(texto("nome_estacao"));
    // Closing first lets a second call reload the list with the current IdLote.
    tbListaAnimaisSemOrigem->Close();
    // Binds the IdLote member, not DadosLote's id_lote, so the caller must set IdLote beforehand.
    tbListaAnimaisSemOrigem->SetParam(QStringLiteral("ip_lote"), IdLote);
    tbListaAnimaisSemOrigem->Open();
    EscreverQtdAnimais();
}

void TfrmListaAnimaisSemOrigemBase::AtualizarGrade()
{
    // Does nothing until CarregarLote has opened the list.
    if (!tbListaAnimaisSemOrigem->Active())
        return;
    tbListaAnimaisSemOrigem->Refresh();
    EscreverQtdAnimais();
}

void TfrmListaAnimaisSemOrigemBase::btnNovoAnimalClick()
{
    {
        // The inner scope destroys the form before the refresh below.
        TfrmAnimaisSemOrigemIatfCadastro frm(this);
        // Modo 0 is used for a new animal; the double-click handler uses Modo 1 for an existing
        // one.
        frm.Modo = 0;
        // A merged lot's new animal asks its destination lot. The single lot's list
        // shows each new animal at once, the merged lot's after the form.
        if (m_tipo.mesclado) {
            frm.IdLoteMesclado = IdLote;
        } else {
            frm.IdLote = IdLote;
            frm.AoIncluir = [this] { AtualizarGrade(); };
        }
        frm.DataDg = DataDg;
        frm.TipoDg = TipoDg;
        frm.ShowModal();
    }
    // Runs after the form closes in both modes. For a single lot it comes after the refreshes made
    // per insert.
    AtualizarGrade();
}

void TfrmListaAnimaisSemOrigemBase::GridAnimaisDblClick()
{
    if (!tbListaAnimaisSemOrigem->Active())
        return;
    const qint32 id = tbListaAnimaisSemOrigem->FieldByName(QStringLiteral("id")).AsInteger();
    // An id of 0 opens nothing.
    if (id == 0)
        return;
    {
        TfrmAnimaisSemOrigemIatfCadastro frm(this);
        frm.Modo = 1;
        frm.IdAnimal = id;
        // Each row in a merged list carries its own member lot, and the form gets that lot instead
        // of the merged id.
        frm.IdLote = m_tipo.mesclado ? tbListaAnimaisSemOrigem->FieldByName(QStringLiteral("id_lote")).AsInteger()
                                     : IdLote;
        frm.DataDg = DataDg;
        frm.TipoDg = TipoDg;
        frm.ShowModal();
    }
    AtualizarGrade();
}

void TfrmListaAnimaisSemOrigemBase::btnExcluirAnimalClick()
{
    if (!tbListaAnimaisSemOrigem->Active())
        return;
    const qint32 id = tbListaAnimaisSemOrigem->FieldByName(QStringLiteral("id")).AsInteger();
    if (id == 0)
        return;
    const QString numero = tbListaAnimaisSemOrigem->FieldByName(QStringLiteral("numero_animal")).AsString();
    if (QWidget *foco = focusWidget())
        foco->clearFocus();
    if (!Dialogs::Confirm(QStringLiteral("Confirma excluir o animal selecionado?\r\rID: %1  Nº %2")
                              .arg(QString::number(id), numero)))
        return;
    TSqlRunnable sql;
    // The id is an integer, so the statement text holds only digits in that place.
    sql.Run(QStringLiteral("DELETE FROM tb_animais_sem_origem WHERE id = %1;").arg(id));
    AtualizarGrade();
}

void TfrmListaAnimaisSemOrigemBase::btnLocalizarAnimalClick()
{
    {
        TfrmLocalizarAnimaisSemOrigemIatf frm(this);
        // The search form gets IdLote as it stands, which is the merged id in a merged list.
        frm.IdLote = IdLote;
        frm.TipoDg = TipoDg;
        frm.DataDg = DataDg;
        frm.ShowModal();
    }
    AtualizarGrade();
}

bool TfrmListaAnimaisSemOrigemBase::FormKeyDown(QKeyEvent *event)
{
    // Only plain F5 runs the search, as the button does; any other key, including F5 with a
    // modifier, goes to Form's handling.
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        Guard([this] { btnLocalizarAnimalClick(); });
        return true;
    }
    return Form::FormKeyDown(event);
}

// After the form closes, AtualizarGrade and the row actions do nothing until CarregarLote reopens
// the query.
void TfrmListaAnimaisSemOrigemBase::FormClose() { tbListaAnimaisSemOrigem->Close(); }

namespace {
// The single-lot kind filters on id_lote and gives the event column a width of 70.
const TipoListaSemOrigem kListaLote{false, "frmListaAnimaisSemOrigemIatf", "Animais Sem Origem", 70};
} // namespace

TfrmListaAnimaisSemOrigemIatf::TfrmListaAnimaisSemOrigemIatf(QWidget *parent)
    : TfrmListaAnimaisSemOrigemBase(kListaLote, parent)
{
}
