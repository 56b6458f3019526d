#include "iatf/lots/OperacoesLotesMescladosIatf.h"

#include "core/DataModuleUtils.h"
#include "iatf/diagnosis/AberturaDg.h"
#include "iatf/diagnosis/DgGenericoIatf.h"
#include "iatf/diagnosis/IatfUtils.h"
#include "iatf/lots/ProtocoloIatf.h"
#include "iatf/rounds/ProtocoloIatfCadastro.h"
#include "merged_and_dg_only/RodadasMescladosApenasDg.h"
#include "platform/Controles.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/InputBlocker.h"
#include "platform/SlotGuard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLineEdit *somenteLeitura(QWidget *parent, const char *nome)
{
    auto *ed = CriarControle<QLineEdit>(parent, nome);
    ed->setReadOnly(true);
    return ed;
}

DbGrid *gradeRodadas(QWidget *parent, const char *nome, const QString &rotulo, const QString &rodada, SqlDataSet *ds)
{
    auto *g = CriarControle<DbGrid>(parent, nome);
    g->SetDataSet(ds);
    for (int n = 1; n <= 5; ++n) {
        g->AddColumn(QStringLiteral("Data %1%2").arg(rotulo).arg(n), QStringLiteral("data_%1%2").arg(rodada).arg(n), 84,
                     Qt::AlignCenter);
        g->AddColumn(QStringLiteral("Qtd %1%2").arg(rotulo).arg(n), QStringLiteral("qtd_%1%2").arg(rodada).arg(n), 70,
                     Qt::AlignCenter);
    }
    return g;
}

// Closing is refused from here until the scope ends, however the import ends.
class FechamentoBloqueado
{
public:
    explicit FechamentoBloqueado(bool &podeFechar) : m_podeFechar(podeFechar) { m_podeFechar = false; }
    ~FechamentoBloqueado() { m_podeFechar = true; }
    FechamentoBloqueado(const FechamentoBloqueado &) = delete;
    FechamentoBloqueado &operator=(const FechamentoBloqueado &) = delete;

private:
    bool &m_podeFechar;
};
} // namespace

TfrmOperacoesLotesMescladosIatf::TfrmOperacoesLotesMescladosIatf(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmOperacoesLotesMescladosIatf"));
    setWindowTitle(QStringLiteral("Selecionar Operações"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    tbResumoLotesMesclados = CriarConsulta(this, "tbResumoLotesMesclados",
                                           QStringLiteral("SELECT * FROM view_resumo_lotes_iatf "
                                                          "WHERE id_lote_mesclado = :ip_lote;"));
    for (int n = 1; n <= 5; ++n)
        for (const QString &rodada : {QStringLiteral("iatf%1").arg(n), QStringLiteral("dg%1").arg(n)}) {
            tbResumoLotesMesclados->SetOnGetText(QStringLiteral("qtd_") + rodada,
                                                 &tbResumoLotesMescladosqtd_iatf1GetText);
            tbResumoLotesMesclados->SetOnGetText(QStringLiteral("data_") + rodada,
                                                 &tbResumoLotesMescladosdata_iatf1GetText);
        }
    tbResumoLotesMesclados->SetOnGetText(QStringLiteral("origem_pre_lote"),
                                         &tbResumoLotesMescladosorigem_pre_loteGetText);

    gbDadosLote = CriarControle<QGroupBox>(this, "gbDadosLote", QStringLiteral("Lote:"));
    edIdLote = somenteLeitura(gbDadosLote, "edIdLote");
    edIdLote->setAlignment(Qt::AlignCenter);
    edNomeLote = somenteLeitura(gbDadosLote, "edNomeLote");
    edNomeFazenda = somenteLeitura(gbDadosLote, "edNomeFazenda");
    edNomeEstacao = somenteLeitura(gbDadosLote, "edNomeEstacao");
    {
        auto *g = new QGridLayout(gbDadosLote);
        const QList<QPair<QString, QLineEdit *>> campos{{QStringLiteral("ID:"), edIdLote},
                                                        {QStringLiteral("Lote:"), edNomeLote},
                                                        {QStringLiteral("Fazenda:"), edNomeFazenda},
                                                        {QStringLiteral("Estação"), edNomeEstacao}};
        for (int i = 0; i < campos.size(); ++i) {
            g->addWidget(new QLabel(campos[i].first, gbDadosLote), 0, i);
            g->addWidget(campos[i].second, 1, i);
            g->setColumnStretch(i, i == 0 ? 0 : 2);
        }
    }

    gbResumoLotes = CriarControle<QGroupBox>(this, "gbResumoLotes", QStringLiteral("Resumo dos Lotes:"));
    GridResumoLotesMesclados = CriarControle<DbGrid>(gbResumoLotes, "GridResumoLotesMesclados");
    GridResumoLotesMesclados->SetDataSet(tbResumoLotesMesclados);
    GridResumoLotesMesclados->AddButtonColumn(QStringLiteral("Protocolo"),
                                              dmUtils ? dmUtils->imgMenu->Icon(Imagens::Protocolo) : QIcon(), 70);
    GridResumoLotesMesclados->AddColumn(QStringLiteral("ID"), QStringLiteral("id_lote"), 70, Qt::AlignCenter);
    GridResumoLotesMesclados->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 300);
    GridResumoLotesMesclados->AddColumn(QStringLiteral("Orig. Pré-Lote"), QStringLiteral("origem_pre_lote"), 100,
                                        Qt::AlignCenter);
    GridResumoLotesMesclados->AddColumn(QStringLiteral("Lib. Touro"), QStringLiteral("data_lib_touro"), 100,
                                        Qt::AlignCenter);
    GridResumoLotesMesclados->verticalHeader()->setDefaultSectionSize(25);
    (new QVBoxLayout(gbResumoLotes))->addWidget(GridResumoLotesMesclados);

    gbResumoIatf = CriarControle<QGroupBox>(this, "gbResumoIatf", QStringLiteral("Resumo IATFs:"));
    GridResumoIatf = gradeRodadas(gbResumoIatf, "GridResumoIatf", QStringLiteral("Iatf"), QStringLiteral("iatf"),
                                  tbResumoLotesMesclados);
    (new QVBoxLayout(gbResumoIatf))->addWidget(GridResumoIatf);
    gbResumoDg = CriarControle<QGroupBox>(this, "gbResumoDg", QStringLiteral("Resumo DGs:"));
    GridResumoDg =
        gradeRodadas(gbResumoDg, "GridResumoDg", QStringLiteral("Dg"), QStringLiteral("dg"), tbResumoLotesMesclados);
    (new QVBoxLayout(gbResumoDg))->addWidget(GridResumoDg);

    btnDgGenerico = CriarBotao(this, "btnDgGenerico", QStringLiteral("DG Genérico"));
    btnIatfGenerico = CriarBotao(this, "btnIatfGenerico", QStringLiteral("IATF Genérico"));
    btnProtocoloPadrao = CriarBotao(this, "btnProtocoloPadrao", QStringLiteral("Protocolo Padrão"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnDgGenerico, btnIatfGenerico, btnProtocoloPadrao}) {
        b->setMinimumHeight(36);
        b->setEnabled(false);
        botoes->addWidget(b);
    }

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    lay->addWidget(gbResumoLotes, 2);
    lay->addWidget(gbResumoIatf, 1);
    lay->addWidget(gbResumoDg, 1);
    lay->addLayout(botoes);
    resize(900, 640);

    ConnectGuarded(btnDgGenerico, &QPushButton::clicked, this, [this](bool) { btnDgGenericoClick(); });
    ConnectGuarded(btnIatfGenerico, &QPushButton::clicked, this, [this](bool) { btnIatfGenericoClick(); });
    ConnectGuarded(btnProtocoloPadrao, &QPushButton::clicked, this, [this](bool) { btnProtocoloPadraoClick(); });
    ConnectGuarded(GridResumoLotesMesclados, &DbGrid::EditButtonClick, this,
                   [this](int coluna) { GridResumoLotesMescladosEditButtonClick(coluna); });
}

TfrmOperacoesLotesMescladosIatf::~TfrmOperacoesLotesMescladosIatf() = default;

QString TfrmOperacoesLotesMescladosIatf::tbResumoLotesMescladosqtd_iatf1GetText(const TField &Sender)
{
    return SqlDataSet::CountOrDash(Sender);
}

QString TfrmOperacoesLotesMescladosIatf::tbResumoLotesMescladosdata_iatf1GetText(const TField &Sender)
{
    return SqlDataSet::TextOrDash(Sender);
}

QString TfrmOperacoesLotesMescladosIatf::tbResumoLotesMescladosorigem_pre_loteGetText(const TField &Sender)
{
    return Sender.AsInteger() == 1 ? QStringLiteral("Sim") : QStringLiteral("Não");
}

void TfrmOperacoesLotesMescladosIatf::CarregarLote(const TFields &Dados)
{
    DadosLote = Dados;
    edIdLote->setText(DadosLote.FieldByName(QStringLiteral("id_lote")).AsString());
    edNomeLote->setText(DadosLote.FieldByName(QStringLiteral("nome_lote")).AsString());
    edNomeFazenda->setText(DadosLote.FieldByName(QStringLiteral("nome_fazenda")).AsString());
    edNomeEstacao->setText(DadosLote.FieldByName(QStringLiteral("nome_estacao")).AsString());
    const int tipo = DadosLote.FieldByName(QStringLiteral("tipo_operacao")).AsInteger();
    btnDgGenerico->setEnabled(tipo == 1);
    btnIatfGenerico->setEnabled(tipo == 2);
    btnProtocoloPadrao->setEnabled(tipo == 2);
    tbResumoLotesMesclados->Close();
    tbResumoLotesMesclados->SetParam(QStringLiteral("ip_lote"), IdLote);
    tbResumoLotesMesclados->Open();
}

bool TfrmOperacoesLotesMescladosIatf::FormCloseQuery() { return m_podeFechar; }

void TfrmOperacoesLotesMescladosIatf::FormClose() { tbResumoLotesMesclados->Close(); }

bool TfrmOperacoesLotesMescladosIatf::VerificarMembros(bool dgGenerico, TDateTime *dataProposta)
{
    try {
        TIatfUtils utils;
        if (dataProposta)
            *dataProposta = utils.UltimaDataDgMesclado(IdLote);
        for (int row = 0; row < tbResumoLotesMesclados->RecordCount(); ++row) {
            const qint32 idLote = tbResumoLotesMesclados->FieldAt(row, QStringLiteral("id_lote")).AsInteger();
            if (dgGenerico ? utils.PossuiIatfGenerico(idLote) : utils.PossuiDgGenerico(idLote)) {
                Dialogs::Error(QStringLiteral("O Lote: [ %1 ] %2\rAcesso negado")
                                   .arg(QString::number(idLote), dgGenerico ? QStringLiteral("já possui IATF Genérica.")
                                                                            : QStringLiteral("já possui DG Genérico.")));
                return false;
            }
        }
    } catch (const Exception &e) {
        // A member that could not be checked may not take part either.
        Dialogs::Error(QStringLiteral("Erro na verificação do dados\r\r") + e.Message());
        return false;
    }
    return true;
}

bool TfrmOperacoesLotesMescladosIatf::Importar(const std::function<void()> &importar)
{
    try {
        FechamentoBloqueado bloqueio(m_podeFechar);
        // The import lets the event loop run: a second click must not start another.
        const TInputBlocker semEntrada;
        importar();
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na importação dos animais\r\r") + e.Message());
        return false;
    }
    return true;
}

void TfrmOperacoesLotesMescladosIatf::btnIatfGenericoClick()
{
    const RodadasMescladosApenasDg::TIatfGenerico &generico = RodadasMescladosApenasDg::IatfGenerico();
    if (!generico.Disponivel())
        return;
    if (!Dialogs::Confirm(QStringLiteral("Confirma a IATF Genérica para os lotes mesclados?")))
        return;
    if (!VerificarMembros(false, nullptr))
        return;
    if (!Importar([&] { generico.Importar(IdLote); }))
        return;
    generico.AbrirControle(this, IdLote, DadosLote);
    tbResumoLotesMesclados->Refresh();
}

void TfrmOperacoesLotesMescladosIatf::btnDgGenericoClick()
{
    const DgGenericoIatf::TDgGenerico &generico = DgGenericoIatf::Servicos();
    if (!generico.Disponivel())
        return;
    if (!Dialogs::Confirm(QStringLiteral("Confirma o DG Genérico para os lotes mesclados?")))
        return;
    TDateTime dataProposta;
    if (!VerificarMembros(true, &dataProposta))
        return;
    TDateTime dataDg;
    qint32 idTecnico = 0;
    {
        TfrmAberturaDg frmAberturaDg(this);
        frmAberturaDg.DefinirTitulo(QStringLiteral("Abertura do DG Genérico - Lote Mesclado"));
        frmAberturaDg.DefinirDataDiagnostico(dataProposta);
        if (frmAberturaDg.ShowModal() != mrOk)
            return;
        dataDg = frmAberturaDg.edDataDiagnostico->Date();
        idTecnico = frmAberturaDg.cbTecnicos->KeyValueInt();
    }
    if (!Importar([&] { generico.Importar(IdLote, dataDg); }))
        return;
    generico.AbrirControle(this, IdLote, DadosLote, dataDg, idTecnico);
    tbResumoLotesMesclados->Refresh();
}

void TfrmOperacoesLotesMescladosIatf::AbrirProtocolo(qint32 idLote, int tipoProtocolo, const TFields &dados)
{
    TfrmProtocoloIatfCadastro frm(this);
    frm.IdLote = idLote;
    frm.TipoProtocolo = tipoProtocolo;
    frm.CarregarLote(dados);
    frm.ShowModal();
}

// The protocols belong to IATF merged lots only.
void TfrmOperacoesLotesMescladosIatf::GridResumoLotesMescladosEditButtonClick(int coluna)
{
    if (coluna != 0 || !btnIatfGenerico->isEnabledTo(this))
        return;
    if (!tbResumoLotesMesclados->Active() || tbResumoLotesMesclados->IsEmpty())
        return;
    AbrirProtocolo(tbResumoLotesMesclados->FieldByName(QStringLiteral("id_lote")).AsInteger(), ProtocoloIatfGenerico,
                   tbResumoLotesMesclados->Fields());
}

void TfrmOperacoesLotesMescladosIatf::btnProtocoloPadraoClick()
{
    if (!btnIatfGenerico->isEnabledTo(this))
        return;
    AbrirProtocolo(IdLote, ProtocoloIatfMesclado, DadosLote);
}
