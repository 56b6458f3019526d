/*
 * Searches the animals without origin of one lot, or of a merged lot when TipoDg is 22, by animal
 * number, chip or traceability number, and opens the one picked in the animal-without-origin form.
 * On show the grid lists the whole lot. Each edit of the search box swaps in a filtered statement,
 * and an empty box leaves the list closed. A connected serial reader is pointed at the search box
 * on show and after each opened form, and is released in the destructor if it still points there.
 */
#include "iatf/diagnosis/LocalizarAnimaisSemOrigemIatf.h"

#include "core/LeitorBastao.h"
#include "core/SqlLiterals.h"
#include "iatf/diagnosis/AnimaisSemOrigemIatfCadastro.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {
QString sqlLote(bool mesclado)
{
    // The merged list filters on id_lote_mesclado and the plain one on id_lote, both through the
    // ip_lote parameter.
    return mesclado ? QStringLiteral("SELECT * FROM view_busca_animais_sem_origem WHERE id_lote_mesclado = :ip_lote;")
                    : QStringLiteral("SELECT * FROM view_busca_animais_sem_origem\nWHERE id_lote = :ip_lote;");
}
} // namespace

TfrmLocalizarAnimaisSemOrigemIatf::TfrmLocalizarAnimaisSemOrigemIatf(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmLocalizarAnimaisSemOrigemIatf"));
    setWindowTitle(QStringLiteral("Localizar Animal"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    Leitor = TLeitorBastao::GetInstance();

    // Opened only in FormShow, where the statement is chosen again for the lot kind.
    tbBuscaAnimais = CriarConsulta(this, "tbBuscaAnimais", sqlLote(false));
    rgTipoBusca = CriarControle<RadioGroup>(
        this, "rgTipoBusca", QStringLiteral("Tipo da Busca:"),
        QStringList{QStringLiteral("Nº Animal"), QStringLiteral("Nº Chip"), QStringLiteral("Nº Sisbov")}, 3);
    rgTipoBusca->setItemIndex(0);
    rgTipoBusca->setFocusPolicy(Qt::ClickFocus);
    edBusca = CriarControle<QLineEdit>(this, "edBusca");
    edBusca->setMaxLength(30);
    edBusca->setAlignment(Qt::AlignCenter);
    btnOpenDiagnostico = CriarBotao(this, "btnOpenDiagnostico", QString());
    btnOpenDiagnostico->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    btnOpenDiagnostico->setToolTip(QStringLiteral("Abrir"));
    GridAnimais = CriarControle<DbGrid>(this, "GridAnimais");
    GridAnimais->SetDataSet(tbBuscaAnimais);
    GridAnimais->SetRowSelect(true);
    GridAnimais->AddColumn(QStringLiteral("Nº Animal"), QStringLiteral("numero_animal"), 160, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Nº Chip"), QStringLiteral("numero_chip"), 155, Qt::AlignCenter);
    GridAnimais->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 170);
    GridAnimais->AddColumn(QStringLiteral("Categoria Partos"), QStringLiteral("nome_categoria"), 182);

    auto *lay = new QGridLayout(this);
    lay->addWidget(rgTipoBusca, 0, 0, 1, 3);
    lay->addWidget(new QLabel(QStringLiteral("Nº da Busca:"), this), 1, 0);
    lay->addWidget(edBusca, 1, 1);
    lay->addWidget(btnOpenDiagnostico, 1, 2);
    lay->addWidget(GridAnimais, 2, 0, 1, 3);
    resize(720, 420);
    setTabOrder(edBusca, btnOpenDiagnostico);
    setTabOrder(btnOpenDiagnostico, GridAnimais);

    // Each keystroke reruns the search.
    ConnectGuarded(edBusca, &QLineEdit::textChanged, this, [this](const QString &) { edBuscaChange(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });
    ConnectGuarded(btnOpenDiagnostico, &QPushButton::clicked, this, [this](bool) { btnOpenDiagnosticoClick(); });
}

TfrmLocalizarAnimaisSemOrigemIatf::~TfrmLocalizarAnimaisSemOrigemIatf()
{
    // The reader is released only if it still targets this window's box, so a target set by
    // another window survives.
    if (Leitor && Leitor->Target() == edBusca)
        Leitor->ClearTarget();
}

bool TfrmLocalizarAnimaisSemOrigemIatf::LeitorSerialConectado() const
{
    return Leitor && Leitor->TipoLeitor == tpSerial && Leitor->Conectado;
}

QString TfrmLocalizarAnimaisSemOrigemIatf::SqlBusca(int tipoBusca, const QString &texto, qint32 idLote, bool mesclado)
{
    static const char *const colunas[] = {"numero_animal", "numero_chip", "numero_sisbov"};
    // Out-of-range types fall back to the nearest column, so 5 searches numero_sisbov.
    const QString coluna = QLatin1String(colunas[qBound(0, tipoBusca, 2)]);
    // What was typed is matched as it is (% and _ included), anywhere in the column;
    // one pass of arg() never reads the typed text as a place marker.
    return QStringLiteral("SELECT * FROM view_busca_animais_sem_origem WHERE %2\rAND %3 = %4\r"
                          "ORDER BY %1, id;")
        .arg(coluna, SqlContainsText(coluna, texto),
             mesclado ? QStringLiteral("id_lote_mesclado") : QStringLiteral("id_lote"), QString::number(idLote));
}

void TfrmLocalizarAnimaisSemOrigemIatf::FormShow()
{
    // Closed before the statement and parameter change, then reopened with the whole lot listed.
    tbBuscaAnimais->Close();
    tbBuscaAnimais->SetSQL(sqlLote(TipoDg == 22));
    tbBuscaAnimais->SetParam(QStringLiteral("ip_lote"), IdLote);
    tbBuscaAnimais->Open();
    edBusca->setFocus();
    if (LeitorSerialConectado())
        Leitor->SetTarget(edBusca);
}

void TfrmLocalizarAnimaisSemOrigemIatf::FormClose() { tbBuscaAnimais->Close(); }

bool TfrmLocalizarAnimaisSemOrigemIatf::eventFilter(QObject *watched, QEvent *event)
{
    // Down in the search box moves focus to the grid and is consumed; other events go on to Form.
    if (watched == edBusca && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        GridAnimais->setFocus();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void TfrmLocalizarAnimaisSemOrigemIatf::edBuscaChange()
{
    // Surrounding spaces are dropped; with nothing left, the dataset stays closed and the grid
    // stays empty.
    const QString texto = edBusca->text().trimmed();
    tbBuscaAnimais->Close();
    if (texto.isEmpty())
        return;
    tbBuscaAnimais->SetSQL(SqlBusca(rgTipoBusca->ItemIndex(), texto, IdLote, TipoDg == 22));
    tbBuscaAnimais->Open();
}

void TfrmLocalizarAnimaisSemOrigemIatf::GridAnimaisDblClick()
{
    // A row with a nonzero id is required before opening it.
    if (tbBuscaAnimais->Active() && tbBuscaAnimais->FieldByName(QStringLiteral("id")).AsInteger() != 0)
        btnOpenDiagnosticoClick();
}

void TfrmLocalizarAnimaisSemOrigemIatf::btnOpenDiagnosticoClick()
{
    // Does nothing when the list is closed or has no rows.
    if (!tbBuscaAnimais->Active() || tbBuscaAnimais->IsEmpty())
        return;
    {
        // The form opens the current row's animal in mode 1 and is destroyed when its block ends,
        // before the reader is pointed back.
        TfrmAnimaisSemOrigemIatfCadastro frm(this);
        frm.Modo = 1;
        frm.IdAnimal = tbBuscaAnimais->FieldByName(QStringLiteral("id")).AsInteger();
        frm.IdLote = IdLote;
        frm.DataDg = DataDg;
        frm.TipoDg = TipoDg;
        frm.ShowModal();
    }
    if (LeitorSerialConectado())
        Leitor->SetTarget(edBusca);
}
