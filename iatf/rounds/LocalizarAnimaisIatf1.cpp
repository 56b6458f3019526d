#include "iatf/rounds/LocalizarAnimaisIatf1.h"

#include "core/LeitorBastao.h"
#include "core/SqlLiterals.h"
#include "iatf/rounds/AnimaisIatf1Cadastro.h"
#include "platform/Controles.h"
#include "platform/DbGrid.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmLocalizarAnimaisIatf1::TfrmLocalizarAnimaisIatf1(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmLocalizarAnimaisIatf1"));
    setWindowTitle(QStringLiteral("Localizar Animal"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    Leitor = TLeitorBastao::GetInstance();

    tbBuscaAnimaisIatf1 = named(new SqlDataSet(QStringLiteral("SELECT * FROM view_busca_animais_iatf1\n"
                                                              "WHERE id_lote = :ip_lote;"),
                                               this),
                                "tbBuscaAnimaisIatf1");
    rgTipoBusca = named(new RadioGroup(QStringLiteral("Tipo da Busca:"),
                                       {QStringLiteral("Nº Animal"), QStringLiteral("Nº Chip"), QStringLiteral("Nº Sisbov")},
                                       3, this),
                        "rgTipoBusca");
    rgTipoBusca->setItemIndex(0);
    rgTipoBusca->setFocusPolicy(Qt::ClickFocus);
    edBuscaAnimal = named(new QLineEdit(this), "edBuscaAnimal");
    edBuscaAnimal->setMaxLength(30);
    btnIatf = named(new QPushButton(QStringLiteral("IATF"), this), "btnIatf");
    btnIatf->setAutoDefault(false);
    GridAnimais = named(new DbGrid(this), "GridAnimais");
    GridAnimais->SetDataSet(tbBuscaAnimaisIatf1);
    GridAnimais->SetRowSelect(true);
    GridAnimais->AddColumn(QStringLiteral("Nº Animal"), QStringLiteral("numero_animal"), 120);
    GridAnimais->AddColumn(QStringLiteral("Nº Chip"), QStringLiteral("numero_chip"), 160);
    GridAnimais->AddColumn(QStringLiteral("Raça"), QStringLiteral("nome_raca"), 150);
    GridAnimais->AddColumn(QStringLiteral("Categoria Partos"), QStringLiteral("nome_categoria"), 150);

    auto *lay = new QGridLayout(this);
    lay->addWidget(rgTipoBusca, 0, 0, 1, 3);
    lay->addWidget(new QLabel(QStringLiteral("Nº da Busca:"), this), 1, 0);
    lay->addWidget(edBuscaAnimal, 1, 1);
    lay->addWidget(btnIatf, 1, 2);
    lay->addWidget(GridAnimais, 2, 0, 1, 3);
    resize(640, 420);
    setTabOrder(edBuscaAnimal, btnIatf);
    setTabOrder(btnIatf, GridAnimais);

    ConnectGuarded(edBuscaAnimal, &QLineEdit::textChanged, this, [this](const QString &) { edBuscaAnimalChange(); });
    ConnectGuarded(rgTipoBusca, &RadioGroup::SelectionChanged, this, [this](int) { rgTipoBuscaSelectionChanged(); });
    ConnectGuarded(GridAnimais, &DbGrid::DblClick, this, [this] { GridAnimaisDblClick(); });
    ConnectGuarded(btnIatf, &QPushButton::clicked, this, [this](bool) { btnIatfClick(); });
}

TfrmLocalizarAnimaisIatf1::~TfrmLocalizarAnimaisIatf1()
{
    if (Leitor && Leitor->Target() == edBuscaAnimal)
        Leitor->ClearTarget();
}

void TfrmLocalizarAnimaisIatf1::FormShow()
{
    // A reader reads chips. The kind is set before the list opens: setting it
    // searches again, and the empty search box would close the list.
    if (Leitor && Leitor->TipoLeitor == tpUsb)
        rgTipoBusca->setItemIndex(1);
    if (Leitor && Leitor->TipoLeitor == tpSerial && Leitor->Conectado) {
        Leitor->SetTarget(edBuscaAnimal);
        rgTipoBusca->setItemIndex(1);
    }
    tbBuscaAnimaisIatf1->Close();
    tbBuscaAnimaisIatf1->SetSQL(QStringLiteral("SELECT * FROM view_busca_animais_iatf1\nWHERE id_lote = :ip_lote;"));
    tbBuscaAnimaisIatf1->SetParam(QStringLiteral("ip_lote"), IdLote);
    tbBuscaAnimaisIatf1->Open();
    edBuscaAnimal->setFocus();
}

void TfrmLocalizarAnimaisIatf1::FormClose() { tbBuscaAnimaisIatf1->Close(); }

bool TfrmLocalizarAnimaisIatf1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edBuscaAnimal && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        GridAnimais->setFocus();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void TfrmLocalizarAnimaisIatf1::edBuscaAnimalChange()
{
    const QString texto = edBuscaAnimal->text().trimmed();
    if (texto.isEmpty()) {
        tbBuscaAnimaisIatf1->Close();
        return;
    }
    static const char *const colunas[] = {"numero_animal", "numero_chip", "numero_sisbov"};
    const QString coluna = QLatin1String(colunas[qBound(0, rgTipoBusca->ItemIndex(), 2)]);
    // What was typed is matched as it is, wherever it stands in the column.
    tbBuscaAnimaisIatf1->SetSQL(QStringLiteral("SELECT * FROM view_busca_animais_iatf1 WHERE ")
                                + SqlContainsText(coluna, texto)
                                + QStringLiteral("\rAND id_lote = %1\rORDER BY %2").arg(IdLote).arg(coluna));
    tbBuscaAnimaisIatf1->Open();
}

void TfrmLocalizarAnimaisIatf1::rgTipoBuscaSelectionChanged()
{
    tbBuscaAnimaisIatf1->Close();
    edBuscaAnimal->setFocus();
    edBuscaAnimalChange();
}

void TfrmLocalizarAnimaisIatf1::GridAnimaisDblClick()
{
    if (tbBuscaAnimaisIatf1->FieldByName(QStringLiteral("id_animal")).AsInteger() != 0)
        btnIatfClick();
}

void TfrmLocalizarAnimaisIatf1::btnIatfClick()
{
    if (!tbBuscaAnimaisIatf1->Active() || tbBuscaAnimaisIatf1->IsEmpty())
        return;
    {
        TfrmAnimaisIatf1Cadastro frm(this);
        frm.AbrirInventario = AbrirInventario;
        frm.Operacao = 1;
        frm.IdAnimal = tbBuscaAnimaisIatf1->FieldByName(QStringLiteral("id_animal")).AsInteger();
        frm.IdLote = IdLote;
        frm.DefinirLote(DadosLote);
        frm.IdFazenda = IdFazenda;
        frm.IdPessoa = IdPessoa;
        frm.FocarEcc = 1;
        frm.ShowModal();
    }
    edBuscaAnimal->setFocus();
    edBuscaAnimal->clear();
    tbBuscaAnimaisIatf1->Close();
}
