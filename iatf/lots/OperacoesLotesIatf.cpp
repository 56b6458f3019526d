#include "iatf/lots/OperacoesLotesIatf.h"

#include "iatf/diagnosis/AberturaDg.h"
#include "iatf/diagnosis/ControleIatfDg.h"
#include "iatf/diagnosis/ImportadorAnimaisToDg.h"
#include "iatf/lots/ValidadorOperacoesIatf.h"
#include "iatf/rounds/ControleIatfRodada.h"
#include "platform/Clock.h"
#include "platform/DbEdit.h"
#include "platform/DbGrid.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/DbLookupCombo.h"
#include "platform/DateEdit.h"
#include "platform/SlotGuard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {
QLineEdit *somenteLeitura(const char *nome, QWidget *parent)
{
    auto *ed = new QLineEdit(parent);
    ed->setObjectName(QLatin1String(nome));
    ed->setReadOnly(true);
    return ed;
}

DbGrid *gradeResumo(const char *nome, const QString &rotulo, const QString &rodada, SqlDataSet *ds, QWidget *parent)
{
    auto *g = new DbGrid(parent);
    g->setObjectName(QLatin1String(nome));
    g->SetDataSet(ds);
    for (int n = 1; n <= 5; ++n) {
        // Wide enough for a whole date in the bold focused cell.
        g->AddColumn(QStringLiteral("Data %1%2").arg(rotulo).arg(n), QStringLiteral("data_%1%2").arg(rodada).arg(n), 84,
                     Qt::AlignCenter);
        g->AddColumn(QStringLiteral("Qtd %1%2").arg(rotulo).arg(n), QStringLiteral("qtd_%1%2").arg(rodada).arg(n), 70,
                     Qt::AlignCenter);
    }
    g->setFixedHeight(52);
    return g;
}
} // namespace

TfrmOperacoesLotesIatf::TfrmOperacoesLotesIatf(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmOperacoesLotesIatf"));
    setWindowTitle(QStringLiteral("Selecionar Operações"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    tbResumoLote = new SqlDataSet(QStringLiteral("SELECT * FROM view_resumo_lotes_iatf "
                                                 "WHERE id_lote = :ip_lote LIMIT 1;"),
                                  this);
    tbResumoLote->setObjectName(QStringLiteral("tbResumoLote"));
    for (int n = 1; n <= 5; ++n)
        for (const QString &rodada : {QStringLiteral("iatf%1").arg(n), QStringLiteral("dg%1").arg(n)}) {
            tbResumoLote->SetOnGetText(QStringLiteral("qtd_") + rodada, &tbResumoLoteqtd_iatf1GetText);
            tbResumoLote->SetOnGetText(QStringLiteral("data_") + rodada, &tbResumoLotedata_iatf1GetText);
        }
    tbResumoLote->SetOnGetText(QStringLiteral("data_lib_touro"), &tbResumoLotedata_iatf1GetText);
    tbResumoUploads = new SqlDataSet(QStringLiteral("SELECT * FROM view_lista_uploads_iatf "
                                                    "WHERE id_lote = :ip_lote "
                                                    "ORDER BY id_operacao, id;"),
                                     this);
    tbResumoUploads->setObjectName(QStringLiteral("tbResumoUploads"));

    gbDadosLote = new QGroupBox(QStringLiteral("Lote:"), this);
    gbDadosLote->setObjectName(QStringLiteral("gbDadosLote"));
    edIdLote = somenteLeitura("edIdLote", gbDadosLote);
    edNomeLote = somenteLeitura("edNomeLote", gbDadosLote);
    edNomeFazenda = somenteLeitura("edNomeFazenda", gbDadosLote);
    edNomeEstacao = somenteLeitura("edNomeEstacao", gbDadosLote);
    edDataLibTouro = new DbEdit(gbDadosLote);
    edDataLibTouro->setObjectName(QStringLiteral("edDataLibTouro"));
    edDataLibTouro->SetDataField(tbResumoLote, QStringLiteral("data_lib_touro"));
    edIdLote->setAlignment(Qt::AlignCenter);
    edDataLibTouro->setAlignment(Qt::AlignCenter);
    auto *dados = new QGridLayout(gbDadosLote);
    dados->addWidget(new QLabel(QStringLiteral("ID:"), gbDadosLote), 0, 0);
    dados->addWidget(edIdLote, 1, 0);
    dados->addWidget(new QLabel(QStringLiteral("Lote:"), gbDadosLote), 0, 1);
    dados->addWidget(edNomeLote, 1, 1);
    dados->addWidget(new QLabel(QStringLiteral("Fazenda:"), gbDadosLote), 0, 2);
    dados->addWidget(edNomeFazenda, 1, 2);
    dados->addWidget(new QLabel(QStringLiteral("Estação"), gbDadosLote), 0, 3);
    dados->addWidget(edNomeEstacao, 1, 3);
    dados->addWidget(new QLabel(QStringLiteral("Data Lib. Touro"), gbDadosLote), 0, 4);
    dados->addWidget(edDataLibTouro, 1, 4);
    dados->setColumnStretch(1, 2);
    dados->setColumnStretch(2, 2);
    dados->setColumnStretch(3, 2);

    gbResumoIatf = new QGroupBox(QStringLiteral("Resumo IATFs:"), this);
    gbResumoIatf->setObjectName(QStringLiteral("gbResumoIatf"));
    GridResumoIatf = gradeResumo("GridResumoIatf", QStringLiteral("Iatf"), QStringLiteral("iatf"), tbResumoLote,
                                 gbResumoIatf);
    (new QVBoxLayout(gbResumoIatf))->addWidget(GridResumoIatf);
    gbResumoDg = new QGroupBox(QStringLiteral("Resumo DGs:"), this);
    gbResumoDg->setObjectName(QStringLiteral("gbResumoDg"));
    GridResumoDg = gradeResumo("GridResumoDg", QStringLiteral("Dg"), QStringLiteral("dg"), tbResumoLote, gbResumoDg);
    (new QVBoxLayout(gbResumoDg))->addWidget(GridResumoDg);

    gbUploadsPendentes = new QGroupBox(QStringLiteral("Uploads Pendentes:"), this);
    gbUploadsPendentes->setObjectName(QStringLiteral("gbUploadsPendentes"));
    GridUploadsPendentes = new DbGrid(gbUploadsPendentes);
    GridUploadsPendentes->setObjectName(QStringLiteral("GridUploadsPendentes"));
    GridUploadsPendentes->SetDataSet(tbResumoUploads);
    GridUploadsPendentes->AddColumn(QStringLiteral("Id Lote"), QStringLiteral("id_lote"), 70, Qt::AlignCenter);
    GridUploadsPendentes->AddColumn(QStringLiteral("Lote"), QStringLiteral("nome_lote"), 250);
    GridUploadsPendentes->AddColumn(QStringLiteral("Estação"), QStringLiteral("nome_estacao"), 200);
    GridUploadsPendentes->AddColumn(QStringLiteral("Operação"), QStringLiteral("nome_operacao"), 90, Qt::AlignCenter);
    (new QVBoxLayout(gbUploadsPendentes))->addWidget(GridUploadsPendentes);

    auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        b->setMinimumHeight(36);
        return b;
    };
    btnIatf1 = botao("btnIatf1", QStringLiteral("Iatf1"));
    btnIatf2 = botao("btnIatf2", QStringLiteral("Iatf2"));
    btnIatf3 = botao("btnIatf3", QStringLiteral("Iatf3"));
    btnIatf4 = botao("btnIatf4", QStringLiteral("Iatf4"));
    btnIatf5 = botao("btnIatf5", QStringLiteral("Iatf5"));
    btnDg1 = botao("btnDg1", QStringLiteral("Dg1"));
    btnDg2 = botao("btnDg2", QStringLiteral("Dg2"));
    btnDg3 = botao("btnDg3", QStringLiteral("Dg3"));
    btnDg4 = botao("btnDg4", QStringLiteral("Dg4"));
    btnDg5 = botao("btnDg5", QStringLiteral("Dg5"));
    const QList<QPushButton *> iatf{btnIatf1, btnIatf2, btnIatf3, btnIatf4, btnIatf5};
    const QList<QPushButton *> dg{btnDg1, btnDg2, btnDg3, btnDg4, btnDg5};
    auto *botoes = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        botoes->addWidget(iatf[i], 0, i);
        botoes->addWidget(dg[i], 1, i);
        connect(iatf[i], &QPushButton::clicked, this, [this, i] { Guard([this, i] { AbrirIatf(i + 1); }); });
        connect(dg[i], &QPushButton::clicked, this, [this, i] { Guard([this, i] { AbrirDg(i + 1); }); });
    }

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbDadosLote);
    lay->addWidget(gbResumoIatf);
    lay->addWidget(gbResumoDg);
    lay->addLayout(botoes);
    lay->addWidget(gbUploadsPendentes, 1);
    resize(840, 560);

    // The pending uploads first, then the rounds, then the read-only header and summaries.
    QList<QWidget *> ordem{GridUploadsPendentes};
    ordem << QList<QWidget *>(iatf.begin(), iatf.end()) << QList<QWidget *>(dg.begin(), dg.end());
    ordem << edIdLote << edNomeLote << edNomeFazenda << edNomeEstacao << edDataLibTouro << GridResumoIatf
          << GridResumoDg;
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}

TfrmOperacoesLotesIatf::~TfrmOperacoesLotesIatf() = default;

void TfrmOperacoesLotesIatf::FormShow() { GridUploadsPendentes->setFocus(); }

QString TfrmOperacoesLotesIatf::tbResumoLoteqtd_iatf1GetText(const TField &Sender)
{
    return SqlDataSet::CountOrDash(Sender);
}

QString TfrmOperacoesLotesIatf::tbResumoLotedata_iatf1GetText(const TField &Sender)
{
    return SqlDataSet::TextOrDash(Sender);
}

void TfrmOperacoesLotesIatf::CarregarLote(const TFields &Dados)
{
    DadosLote = Dados;
    edIdLote->setText(DadosLote.FieldByName(QStringLiteral("id_lote")).AsString());
    edNomeLote->setText(DadosLote.FieldByName(QStringLiteral("nome_lote")).AsString());
    edNomeFazenda->setText(DadosLote.FieldByName(QStringLiteral("nome_fazenda")).AsString());
    edNomeEstacao->setText(DadosLote.FieldByName(QStringLiteral("nome_estacao")).AsString());
    tbResumoLote->Close();
    tbResumoLote->SetParam(QStringLiteral("ip_lote"), IdLote);
    tbResumoLote->Open();
    tbResumoUploads->Close();
    tbResumoUploads->SetParam(QStringLiteral("ip_lote"), IdLote);
    tbResumoUploads->Open();
}

void TfrmOperacoesLotesIatf::AtualizarResumo()
{
    tbResumoLote->Refresh();
    tbResumoUploads->Refresh();
}

// The rules always read this window's own summary, refreshed after every operation.
bool TfrmOperacoesLotesIatf::Permitido(bool iatf, int rodada)
{
    using Check = bool (TValidadorOperacoesIatf::*)();
    static const Check iatfs[] = {&TValidadorOperacoesIatf::ValidarIatf1, &TValidadorOperacoesIatf::ValidarIatf2,
                                  &TValidadorOperacoesIatf::ValidarIatf3, &TValidadorOperacoesIatf::ValidarIatf4,
                                  &TValidadorOperacoesIatf::ValidarIatf5};
    static const Check dgs[] = {&TValidadorOperacoesIatf::ValidarDg1, &TValidadorOperacoesIatf::ValidarDg2,
                                &TValidadorOperacoesIatf::ValidarDg3, &TValidadorOperacoesIatf::ValidarDg4,
                                &TValidadorOperacoesIatf::ValidarDg5};
    TValidadorOperacoesIatf validador; // Done also runs when a check raises
    validador.Init();
    validador.ResumoLote = tbResumoLote->Fields();
    const bool ok = (validador.*(iatf ? iatfs : dgs)[rodada - 1])();
    validador.Done();
    return ok;
}

void TfrmOperacoesLotesIatf::AbrirIatf(int rodada)
{
    if (!Permitido(true, rodada))
        return;
    if (AbrirControleIatf(rodada))
        AtualizarResumo();
}

void TfrmOperacoesLotesIatf::AbrirDg(int rodada)
{
    if (!Permitido(false, rodada))
        return;
    TDateTime dataDg;
    qint32 idTecnico = 0;
    {
        TfrmAberturaDg frmAberturaDg(nullptr);
        frmAberturaDg.DefinirTitulo(QStringLiteral("Abertura do DG%1").arg(rodada));
        const TField data = tbResumoLote->FieldByName(QStringLiteral("data_dg%1").arg(rodada));
        frmAberturaDg.DefinirDataDiagnostico(data.AsString().trimmed().isEmpty() ? Clock::NowDT()
                                                                                  : data.AsDateTime());
        if (frmAberturaDg.ShowModal() != mrOk)
            return;
        dataDg = frmAberturaDg.edDataDiagnostico->Date();
        idTecnico = frmAberturaDg.cbTecnicos->KeyValueInt();
    }
    if (AbrirControleDg(rodada, dataDg, idTecnico))
        AtualizarResumo();
}

bool TfrmOperacoesLotesIatf::AbrirControleIatf(int rodada)
{
    std::unique_ptr<TfrmControleIatfRodada> frm;
    switch (rodada) {
    case 1:
        frm = std::make_unique<TfrmControleIatf1>(this);
        break;
    case 2:
        frm = std::make_unique<TfrmControleIatf2>(this);
        break;
    case 3:
        frm = std::make_unique<TfrmControleIatf3>(this);
        break;
    case 4:
        frm = std::make_unique<TfrmControleIatf4>(this);
        break;
    case 5:
        frm = std::make_unique<TfrmControleIatf5>(this);
        break;
    default:
        return false;
    }
    frm->IdLote = IdLote;
    frm->CarregarLote(DadosLote);
    frm->ShowModal();
    return true;
}

// Opens the round (copies, date, days and queue row as one unit), then its work form.
// A failed opening leaves the round as it was and opens no work form.
bool TfrmOperacoesLotesIatf::AbrirControleDg(int rodada, TDateTime dataDg, qint32 idTecnico)
{
    try {
        TImportadorAnimaisToDg importador(rodada);
        importador.IdLote = IdLote;
        importador.DataDg = dataDg;
        importador.Executar();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        Dialogs::MessageDlg(e.Message(), QStringLiteral("Erro"), Dialogs::Icon::Error, Dialogs::Ok);
        return false;
    }
    MostrarControleDg(rodada, dataDg, idTecnico);
    return true;
}

void TfrmOperacoesLotesIatf::MostrarControleDg(int rodada, TDateTime dataDg, qint32 idTecnico)
{
    std::unique_ptr<TfrmControleIatfDg> frm;
    switch (rodada) {
    case 1:
        frm = std::make_unique<TfrmControleIatfDg1>(this);
        break;
    case 2:
        frm = std::make_unique<TfrmControleIatfDg2>(this);
        break;
    case 3:
        frm = std::make_unique<TfrmControleIatfDg3>(this);
        break;
    case 4:
        frm = std::make_unique<TfrmControleIatfDg4>(this);
        break;
    case 5:
        frm = std::make_unique<TfrmControleIatfDg5>(this);
        break;
    default:
        return;
    }
    frm->IdLote = IdLote;
    frm->CarregarLote(DadosLote);
    frm->DataDg = dataDg;
    frm->IdTecnico = idTecnico;
    frm->ShowModal();
}
