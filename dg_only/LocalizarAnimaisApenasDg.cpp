/*
 * Searches the animals of one diagnosis round of a lot. On show it lists every animal of the round
 * for IdLote, and each change of the typed text reruns a search on the chosen column, built by
 * SqlBusca. The round's view is found through the search code TipoDg, so TipoDg and IdLote must be
 * set before the form is shown. Opening an animal, by button or double click, shows that round's
 * animal window modally, then empties the text and closes the list for the next reading. A
 * connected serial stick reader types into edBusca, and the destructor unbinds it only while it
 * still points there.
 */
#include "dg_only/LocalizarAnimaisApenasDg.h"

#include "core/LeitorBastao.h"
#include "core/SqlLiterals.h"
#include "diagnosis/LocalizarAnimaisDg.h"
#include "dg_only/AnimaisApenasDgCadastro.h"
#include "dg_only/RodadaApenasDg.h"
#include "platform/DbGrid.h"
#include "platform/Exceptions.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"
#include "platform/SqlDataSet.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {
// The round of a search code; its view comes only from the round table.
const RodadaApenasDg &rodadaDoTipo(int tipoDg)
{
    // Entries without a search view are skipped, so a code that matches only such an entry raises
    // as unknown; the first matching entry wins.
    for (const RodadaApenasDg &r : kRodadasApenasDg)
        if (r.busca && r.tipoDg == tipoDg)
            return r;
    Raise(QStringLiteral("Tipo de DG desconhecido: %1.").arg(tipoDg));
}

// Indexed by the radio group's item: 0 number, 1 chip, 2 traceability number.
const char *const kColunasBusca[] = {"numero_animal", "numero_chip", "numero_sisbov"};
} // namespace

TfrmLocalizarAnimaisApenasDg::TfrmLocalizarAnimaisApenasDg(QWidget *parent)
    : Form(parent), m_leitor(TLeitorBastao::GetInstance())
{
    setObjectName(QStringLiteral("frmLocalizarAnimaisApenasDg"));
    setWindowTitle(QStringLiteral("Localizar Animal"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    CriarControlesBuscaDg(this, "edBusca", rgTipoBusca, Label1, edBusca, btnOpenDiagnostico, tbBuscaAnimais,
                          GridAnimais);

    ConnectGuarded(edBusca, &QLineEdit::textChanged, this, [this](const QString &) { edBuscaChange(); });
    ConnectGuarded(btnOpenDiagnostico, &QPushButton::clicked, this, [this](bool) { btnOpenDiagnosticoClick(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });
}

TfrmLocalizarAnimaisApenasDg::~TfrmLocalizarAnimaisApenasDg()
{
    if (m_leitor && m_leitor->Target() == edBusca)
        m_leitor->ClearTarget();
}

QString TfrmLocalizarAnimaisApenasDg::SqlBusca(int TipoDg, int TipoBusca, const QString &Texto, qint32 IdLote)
{
    const QString visao = QLatin1String(rodadaDoTipo(TipoDg).busca);
    // qBound keeps any index inside the table: -1 (nothing chosen) searches by number and 3 or
    // more by traceability number.
    const QString coluna = QLatin1String(kColunasBusca[qBound(0, TipoBusca, 2)]);
    // One pass: the condition holds user text, which a later arg() would read as markers.
    return QStringLiteral("SELECT * FROM %1 WHERE %3\rAND id_lote = %4\rORDER BY %2, id_animal")
        .arg(visao, coluna, SqlContainsText(coluna, Texto), QString::number(IdLote));
}

void TfrmLocalizarAnimaisApenasDg::FormShow()
{
    // Before anything is typed the list shows every animal of the round.
    tbBuscaAnimais->Close();
    // Only the view name, taken from the round table, is pasted into the text; the lot goes in as
    // a parameter.
    tbBuscaAnimais->SetSQL(QStringLiteral("SELECT * FROM %1 WHERE id_lote = :ip_lote;")
                               .arg(QLatin1String(rodadaDoTipo(TipoDg).busca)));
    tbBuscaAnimais->SetParam(QStringLiteral("ip_lote"), IdLote);
    tbBuscaAnimais->Open();
    edBusca->setFocus();
    VincularLeitor();
}

void TfrmLocalizarAnimaisApenasDg::FormClose() { tbBuscaAnimais->Close(); }

void TfrmLocalizarAnimaisApenasDg::VincularLeitor()
{
    // Any other reader, or one not connected, is left alone, and typing is then the only input.
    if (m_leitor && m_leitor->TipoLeitor == tpSerial && m_leitor->Conectado)
        m_leitor->SetTarget(edBusca);
}

// The kind of search chosen applies from the next change of the text.
void TfrmLocalizarAnimaisApenasDg::edBuscaChange()
{
    const QString texto = edBusca->text().trimmed();
    // Closing first means blank text, or spaces only, leaves the list empty rather than going back
    // to every animal as on show.
    tbBuscaAnimais->Close();
    if (texto.isEmpty())
        return;
    tbBuscaAnimais->SetSQL(SqlBusca(TipoDg, rgTipoBusca->ItemIndex(), texto, IdLote));
    tbBuscaAnimais->Open();
}

bool TfrmLocalizarAnimaisApenasDg::FormKeyDown(QKeyEvent *event)
{
    // Returning true consumes the key, so the down arrow does not also move inside the edit.
    if (event->key() == Qt::Key_Down && focusWidget() == edBusca) {
        GridAnimais->setFocus();
        return true;
    }
    return false;
}

void TfrmLocalizarAnimaisApenasDg::GridAnimaisDblClick()
{
    if (!tbBuscaAnimais->Active() || tbBuscaAnimais->IsEmpty())
        return;
    // A row whose id_animal reads 0 is not opened by double click.
    if (tbBuscaAnimais->FieldByName(QStringLiteral("id_animal")).AsInteger() == 0)
        return;
    btnOpenDiagnosticoClick();
}

void TfrmLocalizarAnimaisApenasDg::btnOpenDiagnosticoClick()
{
    if (!tbBuscaAnimais->Active() || tbBuscaAnimais->IsEmpty())
        return;
    const qint32 idAnimal = tbBuscaAnimais->FieldByName(QStringLiteral("id_animal")).AsInteger();
    // The row's own diagnosis date is handed on, so the animal window opens at the date recorded
    // for that animal.
    const TDateTime dataLinha = tbBuscaAnimais->FieldByName(QStringLiteral("data_dg")).AsDateTime();
    AbrirAnimal(rodadaDoTipo(TipoDg).numero, idAnimal, dataLinha);
    // Ready for the next animal at once.
    edBusca->setFocus();
    edBusca->clear();
    tbBuscaAnimais->Close();
    VincularLeitor();
}

void TfrmLocalizarAnimaisApenasDg::AbrirAnimal(int rodada, qint32 IdAnimal, TDateTime DataDgLinha)
{
    // The unique_ptr frees the window as soon as ShowModal returns and this method ends.
    const std::unique_ptr<TfrmAnimaisApenasDgCadastro> frm = CriarAnimaisApenasDgCadastro(rodada, this);
    frm->InventarioDg = InventarioDg;
    frm->Modo = 1;
    frm->IdAnimal = IdAnimal;
    frm->IdLote = IdLote;
    frm->DataDg = DataDgLinha;
    frm->ShowModal();
}
