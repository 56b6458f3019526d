/*
 * Inserts (Modo 0) or edits (Modo 1) an IATF animal without origin. FormShow opens the shared
 * breed and category lists. For an insert into a merged lot it loads that lot's member lots as
 * destinations; for an edit it loads the stored row through CarregarAnimal. Gravar runs Inserir or
 * Alterar. Each of these builds Registro in LerCampos and hands it to TAnimalSemOrigemIatf. The
 * chosen diagnosis code is written into the DG column of the round taken from TipoDg, or from the
 * lot's current phase. The opener sets Modo, IdAnimal, IdLote, IdLoteMesclado, TipoDg and DataDg
 * before showing the form.
 */
#include "iatf/diagnosis/AnimaisSemOrigemIatfCadastro.h"

#include "core/DataModuleCombos.h"
#include "core/Gerais.h"
#include "core/LeitorBastao.h"
#include "diagnosis/AnimalDg.h"
#include "rounds/CamposAnimal.h"
#include "platform/Controles.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/EscolhaCodigo.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/TextEdits.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using CamposAnimal::somenteLeitura;

namespace {
// Builds each of the three number boxes with the record's maximum length and centred text.
UpperEdit *numero(QWidget *parent, const char *nome)
{
    auto *ed = CriarControle<UpperEdit>(parent, nome);
    ed->setMaxLength(TRecordAnimalSemOrigemIatf::MaxNumero);
    ed->setAlignment(Qt::AlignCenter);
    return ed;
}
} // namespace

TfrmAnimaisSemOrigemIatfCadastro::TfrmAnimaisSemOrigemIatfCadastro(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAnimaisSemOrigemIatfCadastro"));
    setWindowTitle(QStringLiteral("Animal Sem Origem"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    Leitor = TLeitorBastao::GetInstance();

    // Lists the lots that belong to the merged lot, for choosing where a new animal goes.
    tbLotesDestino = CriarConsulta(this, "tbLotesDestino",
                                   QStringLiteral("SELECT id_lote, nome_lote FROM view_lista_lotes_iatf\n"
                                                  "WHERE id_lote_mesclado = :ip_lote;"));
    // Gives a lot's current diagnosis phase, which FaseDoLote turns into a round number.
    tbFaseLote = CriarConsulta(this, "tbFaseLote",
                               QStringLiteral("SELECT id_lote, tipo_dg \nFROM view_lista_fase_dg_generico_iatf\n"
                                              "WHERE id_lote = :ip_lote LIMIT 1;"));

    gbLoteDestino = CriarControle<QGroupBox>(this, "gbLoteDestino", QStringLiteral("Lote Destino:"));
    cbLoteDestino = CriarLookup(gbLoteDestino, "cbLoteDestino", tbLotesDestino, QStringLiteral("nome_lote"),
                                QStringLiteral("id_lote"));
    (new QHBoxLayout(gbLoteDestino))->addWidget(cbLoteDestino);
    // Stays disabled unless FormShow finds an insert into a merged lot.
    gbLoteDestino->setEnabled(false);

    auto *dados = new QWidget(this);
    edNumeroChip = numero(dados, "edNumeroChip");
    somenteLeitura(edNumeroChip, true);
    edNumeroAnimal = numero(dados, "edNumeroAnimal");
    edDataDg = CriarControle<DateEdit>(dados, "edDataDg");
    somenteLeitura(edDataDg, true);
    // StrongFocus keeps the read-only date box reachable by tab and click.
    edDataDg->setFocusPolicy(Qt::StrongFocus);
    cbRacas = CriarLookup(dados, "cbRacas", dmCombos->tbComboRacas, QStringLiteral("nome_raca"));
    cbCategoriasParto =
        CriarLookup(dados, "cbCategoriasParto", dmCombos->tbComboCategoriasParto, QStringLiteral("nome_categoria"));
    cbDiagnostico = CriarControle<QComboBox>(dados, "cbDiagnostico");
    cbDiagnostico->addItems(TextosDgPrenhezPorCodigo());
    // Pairs each item with its code. An index of -1 means nothing is chosen, and LerCampos saves
    // that as "SD".
    EscolhaCodigo::DefinirCodigos(cbDiagnostico, CodigosDgPrenhez());
    cbDiagnostico->setCurrentIndex(-1);
    edDiasGestacao = CriarControle<DigitsEdit>(dados, "edDiasGestacao");
    edDiasGestacao->setAlignment(Qt::AlignCenter);
    cbInseminada = CriarControle<QComboBox>(dados, "cbInseminada");
    cbInseminada->addItems({QStringLiteral("0 - Não"), QStringLiteral("1 - Sim")});
    cbInseminada->setCurrentIndex(-1);
    cbEvento = CriarControle<QComboBox>(dados, "cbEvento");
    // The event list is editable without inserting typed text as new items, so a value outside the
    // list can sit in the box.
    cbEvento->setEditable(true);
    cbEvento->setInsertPolicy(QComboBox::NoInsert);
    cbEvento->addItems({QStringLiteral("IATF1"), QStringLiteral("IATF2"), QStringLiteral("IATF3"),
                        QStringLiteral("IATF4"), QStringLiteral("IATF5"), QStringLiteral("TOURO")});
    cbEvento->setCurrentIndex(-1);
    edNumeroSisbov = numero(dados, "edNumeroSisbov");
    somenteLeitura(edNumeroSisbov, true);
    edObservacao = CriarControle<QLineEdit>(dados, "edObservacao");
    edObservacao->setMaxLength(TRecordAnimalSemOrigemIatf::MaxObs);
    {
        auto *lay = new QGridLayout(dados);
        int linha = 0;
        // Places a label at column coluna*2 and its control at coluna*2+1. For example, coluna 2
        // puts them in columns 4 and 5, and Observação (coluna 1, largura 3) spans columns 3 to 5.
        auto par = [&](const QString &rotulo, QWidget *w, int coluna, int largura = 1) {
            lay->addWidget(new QLabel(rotulo, dados), linha, coluna * 2);
            lay->addWidget(w, linha, coluna * 2 + 1, 1, largura);
        };
        par(QStringLiteral("Nº Chip:"), edNumeroChip, 0);
        par(QStringLiteral("Nº Animal:"), edNumeroAnimal, 1);
        par(QStringLiteral("Data DG:"), edDataDg, 2);
        ++linha;
        par(QStringLiteral("Raça:"), cbRacas, 0);
        par(QStringLiteral("Categoria de Partos:"), cbCategoriasParto, 1);
        par(QStringLiteral("Diagnóstico:"), cbDiagnostico, 2);
        ++linha;
        par(QStringLiteral("Dias de Gestação:"), edDiasGestacao, 0);
        par(QStringLiteral("Inseminada:"), cbInseminada, 1);
        par(QStringLiteral("Evento:"), cbEvento, 2);
        ++linha;
        par(QStringLiteral("Nº Sisbov:"), edNumeroSisbov, 0);
        par(QStringLiteral("Observação:"), edObservacao, 1, 3);
    }
    btnGravar = CriarBotao(this, "btnGravar", QStringLiteral("Gravar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gbLoteDestino);
    lay->addWidget(dados);
    lay->addLayout(botoes);

    const QList<QWidget *> ordem{cbLoteDestino,  edNumeroChip,   edNumeroAnimal, edDataDg,     cbRacas,
                                 cbCategoriasParto, cbDiagnostico, edDiasGestacao, cbInseminada, cbEvento,
                                 edNumeroSisbov, edObservacao,   btnGravar};
    // Chains tab order in the list's order, from the destination lot to the save button.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    ConnectGuarded(btnGravar, &QPushButton::clicked, this, [this](bool) { btnGravarClick(); });
    ConnectGuarded(edDataDg, &QLineEdit::textChanged, this, [this](const QString &) { edDataDgChange(); });
}

TfrmAnimaisSemOrigemIatfCadastro::~TfrmAnimaisSemOrigemIatfCadastro()
{
    // Releases the reader only if it still points at the chip box.
    if (Leitor && Leitor->Target() == edNumeroChip)
        Leitor->ClearTarget();
    if (!dmCombos)
        return;
    // The shared lists are closed with this window as owner, matching Open(this) in FormShow. They
    // are skipped if the data module or a list is already gone.
    for (SqlDataSet *l : {dmCombos->tbComboRacas, dmCombos->tbComboCategoriasParto})
        if (l)
            l->Close(this);
}

// A USB reader types into whichever box has focus, so LimparCampos focuses the chip box for it.
bool TfrmAnimaisSemOrigemIatfCadastro::LeitorTeclado() const { return Leitor && Leitor->TipoLeitor == tpUsb; }

int TfrmAnimaisSemOrigemIatfCadastro::RodadaDoTipo(const QString &tipoDg)
{
    static const QStringList tipos{QStringLiteral("DG1"), QStringLiteral("DG2"), QStringLiteral("DG3"),
                                   QStringLiteral("DG4"), QStringLiteral("DG5")};
    // "DG1" to "DG5" give rounds 1 to 5. Any other text gives indexOf -1 plus 1, which is 0,
    // meaning no round.
    return int(tipos.indexOf(tipoDg)) + 1;
}

void TfrmAnimaisSemOrigemIatfCadastro::FormShow()
{
    for (SqlDataSet *l : {dmCombos->tbComboRacas, dmCombos->tbComboCategoriasParto}) {
        // The lists are opened unfiltered, so any stored breed or category can be shown.
        l->SetFiltered(false);
        l->Open(this);
    }
    edNumeroAnimal->setFocus();
    if (Modo == 0 && IdLoteMesclado > 0) {
        tbLotesDestino->Close();
        tbLotesDestino->SetParam(QStringLiteral("ip_lote"), IdLoteMesclado);
        tbLotesDestino->Open();
        // The first destination lot is preselected, so the combo starts with a value.
        tbLotesDestino->First();
        gbLoteDestino->setEnabled(true);
        cbLoteDestino->setFocus();
    }
    if (Modo == 1)
        CarregarAnimal();
    // This runs after CarregarAnimal, so a date set by the opener replaces the stored date in an
    // edit.
    if (!DataDg.IsEmpty())
        edDataDg->SetDate(DataDg);
    ConfigurarLeitor();
}

void TfrmAnimaisSemOrigemIatfCadastro::FormClose()
{
    tbLotesDestino->Close();
    tbFaseLote->Close();
}

void TfrmAnimaisSemOrigemIatfCadastro::CarregarAnimal()
{
    {
        // The loader lives only inside this block and is destroyed before the controls are filled.
        TAnimalSemOrigemIatf animal;
        Registro = animal.Carregar(IdAnimal);
    }
    // Keeps the loaded row as the base LerCampos starts from in an edit.
    m_carregado = Registro;
    const TRecordAnimalSemOrigemIatf &r = Registro;
    IdLote = r.id_lote;
    edNumeroChip->setText(r.numero_chip);
    edNumeroAnimal->setText(r.numero_animal);
    edNumeroSisbov->setText(r.numero_sisbov);
    if (!r.data.IsEmpty())
        edDataDg->SetDate(r.data);
    // Zero ids and zero days leave their controls empty instead of selecting or showing 0.
    if (r.id_raca > 0)
        cbRacas->SetKeyValue(qint64(r.id_raca));
    if (r.id_categoria_partos > 0)
        cbCategoriasParto->SetKeyValue(qint64(r.id_categoria_partos));
    if (r.dias_gestacao > 0)
        edDiasGestacao->setText(QString::number(r.dias_gestacao));
    // Each list shows a stored code as its item or as itself, and gives it back as
    // stored until the user chooses another.
    EscolhaCodigo::MostrarCodigo(cbInseminada, r.inseminada);
    cbEvento->setCurrentIndex(cbEvento->findText(r.evento));
    // An event outside the list (a download's) stays in the box, so saving keeps it.
    if (cbEvento->currentIndex() < 0)
        cbEvento->setEditText(r.evento);
    edObservacao->setText(r.obs);
    QString ultimo;
    // Shows the last round that holds a code. For example, DG1 "P", DG2 "V" and DG3 empty show
    // "V".
    for (int rodada = 1; rodada <= 5; ++rodada)
        if (!r.DiagDg(rodada)->isEmpty())
            ultimo = *r.DiagDg(rodada);
    EscolhaCodigo::MostrarCodigo(cbDiagnostico, ultimo);
}

void TfrmAnimaisSemOrigemIatfCadastro::ConfigurarLeitor() { LigarLeitorAoChip(Leitor, edNumeroChip); }

int TfrmAnimaisSemOrigemIatfCadastro::FaseDoLote(qint32 idLote)
{
    tbFaseLote->Close();
    tbFaseLote->SetParam(QStringLiteral("ip_lote"), idLote);
    tbFaseLote->Open();
    // Only the first five characters are matched against DG1 to DG5. An unmatched value gives
    // round 0.
    const QString tipo = tbFaseLote->FieldByName(QStringLiteral("tipo_dg")).AsString().left(5);
    tbFaseLote->Close();
    return RodadaDoTipo(tipo);
}

void TfrmAnimaisSemOrigemIatfCadastro::LerCampos()
{
    using R = TRecordAnimalSemOrigemIatf;
    // An edit starts from the stored row: the previous and final diagnoses and the
    // other rounds' codes (a download's) are not on this form and stay as they are.
    Registro = Modo == 1 ? m_carregado : AnimalSemOrigemIatfVazio;
    R &r = Registro;
    // An insert is sent with id 0.
    r.id = Modo == 1 ? IdAnimal : 0;
    r.id_lote = IdLote;
    r.numero_chip = TextoDaCaixa(edNumeroChip, r.numero_chip);
    r.numero_animal = TextoDaCaixa(edNumeroAnimal, r.numero_animal);
    r.numero_sisbov = TextoDaCaixa(edNumeroSisbov, r.numero_sisbov);
    r.data = edDataDg->Date();
    r.id_raca = cbRacas->KeyValueInt();
    r.id_categoria_partos = cbCategoriasParto->KeyValueInt();
    // An animal without a diagnosis is "SD".
    const QVariant escolhido = EscolhaCodigo::CodigoEscolhido(cbDiagnostico);
    const QString codigo = escolhido.isValid() ? escolhido.toString() : QStringLiteral("SD");
    // TipoDg 9 gives round 3. Code 22 gives 0 here, so a new animal of a merged lot gets its round
    // from the destination lot further down.
    int rodada = TipoDg >= 7 && TipoDg <= 11 ? TipoDg - 6 : 0;
    // In an edit of a merged lot's animal the code goes to the round its own lot is in.
    if (Modo == 1 && TipoDg == 22)
        rodada = FaseDoLote(r.id_lote);
    // The code is written only when the round resolves to a DG column.
    if (QString *coluna = r.DiagDg(rodada))
        *coluna = codigo;
    r.inseminada = EscolhaCodigo::CodigoInteiro(cbInseminada);
    r.dias_gestacao = edDiasGestacao->Inteiro(QStringLiteral("Dias de Gestação"));
    // The event is trimmed and cut to the record's MaxEvento.
    r.evento = cbEvento->currentText().trimmed().left(R::MaxEvento);
    r.obs = TextoDaCaixa(edObservacao, r.obs);
    // Fills the expected calving date from the code, the diagnosis date and the gestation days.
    DatarPartoPrevisto(codigo, r.data, r.dias_gestacao, r.data_prev_parto);
    if (Modo == 0 && IdLoteMesclado > 0) {
        // For a merged lot the destination combo replaces IdLote. If it gives 0 no lot was chosen,
        // and no DG column is written.
        r.id_lote = cbLoteDestino->KeyValueInt();
        if (r.id_lote != 0)
            if (QString *coluna = r.DiagDg(FaseDoLote(r.id_lote)))
                *coluna = codigo;
    }
}

void TfrmAnimaisSemOrigemIatfCadastro::btnGravarClick()
{
    // Any Modo other than 0 or 1 saves nothing.
    if (Modo == 0)
        Inserir();
    else if (Modo == 1)
        Alterar();
}

void TfrmAnimaisSemOrigemIatfCadastro::Inserir()
{
    // An error from reading or writing is shown, and the form stays open with its fields as typed.
    try {
        LerCampos();
        TAnimalSemOrigemIatf animal;
        animal.Inserir(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message());
        return;
    }
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    // Even when closing as Ok, the fields are cleared and AoIncluir is still called.
    if (FecharAoGravar)
        SetModalResult(mrOk);
    LimparCampos();
    if (AoIncluir)
        AoIncluir();
}

void TfrmAnimaisSemOrigemIatfCadastro::Alterar()
{
    try {
        LerCampos();
        TAnimalSemOrigemIatf animal;
        animal.Alterar(Registro);
    } catch (const Exception &e) {
        Dialogs::Error(QStringLiteral("Erro na alteração dos dados.\r\r") + e.Message());
        return;
    }
    Dialogs::Information(QStringLiteral("Registro gravado com sucesso."));
    // An edit always closes the form after saving.
    SetModalResult(mrOk);
}

void TfrmAnimaisSemOrigemIatfCadastro::LimparCampos()
{
    // Date, breed, category, traceability number and destination lot stay for the next animal.
    IdAnimal = 0;
    edNumeroChip->clear();
    edNumeroAnimal->clear();
    edDiasGestacao->clear();
    edObservacao->clear();
    cbDiagnostico->setCurrentIndex(-1);
    cbInseminada->setCurrentIndex(-1);
    cbEvento->setCurrentIndex(-1);
    cbEvento->setEditText(QString());
    // Focus goes where the next animal's first value will arrive: the chip box for a USB reader,
    // otherwise the number box.
    if (LeitorTeclado())
        edNumeroChip->setFocus();
    else
        edNumeroAnimal->setFocus();
}

void TfrmAnimaisSemOrigemIatfCadastro::edDataDgChange()
{
    // The empty mask is no date.
    if (edDataDg->text().trimmed() == QLatin1String("/  /") && !edDataDg->Date().IsEmpty())
        edDataDg->ClearDate();
}
