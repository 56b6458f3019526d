/*
 * Builds the TETF diagnosis entry form on the shared TfrmEdicaoDg. It loads the recipient's record
 * through a record object chosen by NovoAnimalDg and maps it to the shared display. It takes the
 * entries back, the foetal sex among them, and saves through a fresh record object. Rounds 1..4
 * and the generic diagnosis (round 0, code 23) share this code. They differ only in their
 * RodadaEdicaoDg and, for the generic form, in the record class.
 */
#include "tetf/diagnosis/EdicaoDgTetf.h"
#include "tetf/Tetf.h"

#include "core/JanelaDaRodada.h"
#include "diagnosis/ContadoresDg.h"
#include "platform/EscolhaCodigo.h"
#include "tetf/diagnosis/AnimalDgGenericoTetf.h"
#include "tetf/diagnosis/JanelaAlteracaoDadosAnimalDgTetf.h"
#include "tetf/diagnosis/LoteDgTetf.h"

const TipoEdicaoDg kEdicaoDgTetf = {kLoteDgTetf, false, true, false};

// Round number, title and round code; the last flag is false only for DG1.
const RodadaEdicaoDg kRodadasEdicaoDgTetf[4] = {
    {1, "Dados do Animal - DG1", 16, false},
    {2, "Dados do Animal - DG2", 17, true},
    {3, "Dados do Animal - DG3", 18, true},
    {4, "Dados do Animal - DG4", 19, true},
};

// Round 0 is the number CriarEdicaoDgTetf sends to the generic form.
const RodadaEdicaoDg kEdicaoDgGenericoTetf{0, "Dados do Animal - DG Genérico", 23, true};

TfrmEdicaoDgTetf::TfrmEdicaoDgTetf(const RodadaEdicaoDg &rodada, QWidget *parent)
    : TfrmEdicaoDg(kEdicaoDgTetf, rodada, parent)
{
}

TfrmEdicaoDgTetf::~TfrmEdicaoDgTetf() = default;

std::unique_ptr<TAnimalTetfDg> TfrmEdicaoDgTetf::NovoAnimalDg() const
{
    return std::make_unique<TAnimalTetfDg>(Rodada().numero);
}

std::unique_ptr<TAnimalTetfDg> TfrmEdicaoDgGenericoTetf::NovoAnimalDg() const
{
    return std::make_unique<TAnimalDgGenericoTetf>();
}

// A temporary record object loads the animal; only the loaded record is kept in Registro.
void TfrmEdicaoDgTetf::CarregarRegistro(qint32 idAnimal) { Registro = NovoAnimalDg()->Carregar(idAnimal); }

TExibicaoDg TfrmEdicaoDgTetf::Exibicao() const
{
    const TRecordAnimalTetfDg &r = Registro;
    TExibicaoDg e = ExibicaoDg(r, r.numero_receptora, r.dias_transferencia, r.nome_raca_receptora, r.peso_animal_dg);
    // An empty sex reaches the display as a null value rather than an empty string.
    e.sexo = r.sexo_prenhez.isEmpty() ? QVariant() : QVariant(r.sexo_prenhez);
    e.prenhezAnterior = r.nome_prenhez_anterior;
    return e;
}

void TfrmEdicaoDgTetf::AplicarEntradas(const TEntradasDg &entradas)
{
    // The shared entries are applied first; the sex is then set from the chosen code.
    AplicarEntradasDg(entradas, Registro, Registro.peso_animal_dg);
    // "0 - Não informado" is a choice like the others: it stores no sex, so a sex
    // entered by mistake can be taken back.
    Registro.sexo_prenhez = EscolhaCodigo::TextoDoCodigo(entradas.sexo);
}

void TfrmEdicaoDgTetf::CalcularEGravar(bool porDiasGestacao)
{
    // NovoAnimalDg is virtual, so the generic form calculates and saves through
    // TAnimalDgGenericoTetf.
    const auto a = NovoAnimalDg();
    CalcularEGravarDg(Registro, *a, porDiasGestacao);
}

bool TfrmEdicaoDgTetf::CorrigirDados()
{
    // The correction window gets the round code, 16..19, or 23 for the generic form.
    return CorrigirDadosDg<TfrmAlteracaoDadosAnimalDgTetf>(this, Registro, Rodada().tipoDg);
}

std::unique_ptr<TfrmEdicaoDgTetf> CriarEdicaoDgTetf(int rodada, QWidget *parent)
{
    // 0 is the generic diagnosis of a merged lot's members, beside the numbered rounds.
    if (rodada == 0)
        return std::make_unique<TfrmEdicaoDgGenericoTetf>(parent);
    // Rounds 1..4 give TfrmEdicaoDg1Tetf..4; any other number goes to CriarJanelaDaRodada with the
    // invalid-round message.
    return CriarJanelaDaRodada<TfrmEdicaoDgTetf, TfrmEdicaoDg1Tetf, TfrmEdicaoDg2Tetf, TfrmEdicaoDg3Tetf,
                               TfrmEdicaoDg4Tetf>(parent, rodada, "Rodada de DG inválida: %1.");
}

void AbrirEdicaoDgTetf(int rodada, QWidget *dono, qint32 IdLote, qint32 IdAnimal, TDateTime DataDiagnostico,
                       qint32 IdTecnico)
{
    // Held by unique_ptr, so the form is destroyed when this function returns after the modal
    // dialog closes.
    const auto frm = CriarEdicaoDgTetf(rodada, dono);
    frm->IdAnimal = IdAnimal;
    frm->IdLote = IdLote;
    frm->DataDiagnostico = DataDiagnostico;
    frm->IdTecnico = IdTecnico;
    frm->ShowModal();
}
