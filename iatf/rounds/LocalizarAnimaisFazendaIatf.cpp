#include "iatf/rounds/LocalizarAnimaisFazendaIatf.h"

#include "core/LeitorBastao.h"
#include "core/SqlLiterals.h"
#include "platform/DbGrid.h"
#include "platform/RadioGroup.h"
#include "platform/SlotGuard.h"
#include "platform/SqlDataSet.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLineEdit *somenteLeitura(QWidget *parent, const char *name)
{
    auto *ed = new QLineEdit(parent);
    ed->setObjectName(QLatin1String(name));
    ed->setReadOnly(true);
    ed->setFocusPolicy(Qt::NoFocus);
    QPalette p = ed->palette();
    p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    ed->setPalette(p);
    return ed;
}

} // namespace

TfrmLocalizarAnimaisFazendaIatf::TfrmLocalizarAnimaisFazendaIatf(QWidget *parent)
    : Form(parent), m_leitor(TLeitorBastao::GetInstance())
{
    setObjectName(QStringLiteral("frmLocalizarAnimaisFazendaIatf"));
    setWindowTitle(QStringLiteral("Localizar Animais na Fazenda"));

    auto *gbDadosLote = new QGroupBox(QStringLiteral("Fazenda/Estação:"), this);
    gbDadosLote->setObjectName(QStringLiteral("gbDadosLote"));
    edNomeFazenda = somenteLeitura(gbDadosLote, "edNomeFazenda");
    edNomeEstacao = somenteLeitura(gbDadosLote, "edNomeEstacao");
    auto *dados = new QFormLayout(gbDadosLote);
    dados->addRow(QStringLiteral("Fazenda:"), edNomeFazenda);
    dados->addRow(QStringLiteral("Estação"), edNomeEstacao);

    rgTipoBusca = new RadioGroup(QStringLiteral("Tipo da Busca:"),
                                 {QStringLiteral("Nº Animal"), QStringLiteral("Nº Chip"), QStringLiteral("Nº Sisbov")},
                                 3, this);
    rgTipoBusca->setObjectName(QStringLiteral("rgTipoBusca"));
    rgTipoBusca->setItemIndex(0);

    edBuscaAnimal = new QLineEdit(this);
    edBuscaAnimal->setObjectName(QStringLiteral("edBuscaAnimal"));
    edBuscaAnimal->setAlignment(Qt::AlignCenter);
    edBuscaAnimal->setMaxLength(30);

    tbBuscaAnimais = new SqlDataSet(QStringLiteral("SELECT * FROM view_busca_animais_fazenda_iatf LIMIT 1;"), this);
    tbBuscaAnimais->setObjectName(QStringLiteral("tbBuscaAnimais"));
    GridAnimais = new DbGrid(this);
    GridAnimais->setObjectName(QStringLiteral("GridAnimais"));
    GridAnimais->SetRowSelect(true);
    GridAnimais->SetDataSet(tbBuscaAnimais);

    auto *busca = new QFormLayout;
    busca->addRow(QStringLiteral("Nº da Busca:"), edBuscaAnimal);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    lay->addWidget(rgTipoBusca);
    lay->addLayout(busca);
    lay->addWidget(GridAnimais, 1);
    resize(760, 480);

    ConnectGuarded(edBuscaAnimal, &QLineEdit::textChanged, this, [this](auto &&...) { edBuscaAnimalChange(); });
    ConnectGuarded(rgTipoBusca, &RadioGroup::SelectionChanged, this, [this](auto &&...) { rgTipoBuscaClick(); });
}

TfrmLocalizarAnimaisFazendaIatf::~TfrmLocalizarAnimaisFazendaIatf()
{
    if (m_leitor && m_leitor->Target() == edBuscaAnimal)
        m_leitor->ClearTarget();
}

void TfrmLocalizarAnimaisFazendaIatf::Abrir(QWidget *owner, const TFields &Lote)
{
    TfrmLocalizarAnimaisFazendaIatf frm(owner);
    frm.CarregarLote(Lote);
    frm.ShowModal();
}

void TfrmLocalizarAnimaisFazendaIatf::CarregarLote(const TFields &Lote)
{
    IdFazenda = Lote.FieldByName(QStringLiteral("id_fazenda")).AsInteger();
    IdEstacaoMonta = Lote.FieldByName(QStringLiteral("id_estacao_monta")).AsInteger();
    edNomeFazenda->setText(Lote.FieldByName(QStringLiteral("nome_fazenda")).AsString());
    edNomeEstacao->setText(Lote.FieldByName(QStringLiteral("nome_estacao")).AsString());
}

void TfrmLocalizarAnimaisFazendaIatf::FormShow()
{
    edBuscaAnimal->setFocus();
    if (m_leitor->TipoLeitor == tpUsb) {
        rgTipoBusca->setItemIndex(1);
    } else if (m_leitor->TipoLeitor == tpSerial && m_leitor->Conectado) {
        m_leitor->SetTarget(edBuscaAnimal);
        rgTipoBusca->setItemIndex(1);
    }
}

void TfrmLocalizarAnimaisFazendaIatf::FormClose() { tbBuscaAnimais->Close(); }

void TfrmLocalizarAnimaisFazendaIatf::edBuscaAnimalChange()
{
    const QString texto = edBuscaAnimal->text().trimmed();
    if (texto.isEmpty()) {
        tbBuscaAnimais->Close();
        return;
    }
    static const char *const colunas[] = {"numero_animal", "numero_chip", "numero_sisbov"};
    const int tipo = qBound(0, rgTipoBusca->ItemIndex(), 2);
    const QString coluna = QLatin1String(colunas[tipo]);
    const QString sql =
        QStringLiteral("SELECT * FROM view_busca_animais_fazenda_iatf WHERE id_fazenda = :ip_fazenda "
                       "AND id_estacao_monta = :ip_estacao AND %2\rORDER BY %1, id_animal")
            .arg(coluna, SqlContainsText(coluna, texto));
    tbBuscaAnimais->SetSQL(sql);
    tbBuscaAnimais->SetParam(QStringLiteral("ip_fazenda"), IdFazenda);
    tbBuscaAnimais->SetParam(QStringLiteral("ip_estacao"), IdEstacaoMonta);
    tbBuscaAnimais->Open();
}

void TfrmLocalizarAnimaisFazendaIatf::rgTipoBuscaClick()
{
    tbBuscaAnimais->Close();
    edBuscaAnimal->setFocus();
    edBuscaAnimalChange();
}

bool TfrmLocalizarAnimaisFazendaIatf::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Down && focusWidget() == edBuscaAnimal) {
        GridAnimais->setFocus();
        return true;
    }
    return Form::FormKeyDown(event);
}
