/*
 * Defines the IATF diagnosis edit form on top of TfrmEdicaoDg. It loads, recalculates and saves
 * the animal through a record object made by NovoAnimalDg, so a subclass changes the record kind
 * by overriding that one method. After a save, an InventarioDg of 1 opens the inventory animal
 * form with the saved Registro.
 */
#include "iatf/diagnosis/EdicaoDgIatf.h"
#include "iatf/Iatf.h"

#include "core/JanelaDaRodada.h"
#include "iatf/diagnosis/InventarioAnimalDg.h"
#include "iatf/diagnosis/JanelaAlteracaoDadosAnimalDgIatf.h"
#include "iatf/diagnosis/LoteDgIatf.h"

const TipoEdicaoDg kEdicaoDgIatf = {kLoteDgIatf, true, false, true};

// Round n sits at index n-1 with code n+6. Only DG1 has false in the last field.
const RodadaEdicaoDg kRodadasEdicaoDg[5] = {
    {1, "Dados do Animal - DG1", 7, false},  {2, "Dados do Animal - DG2", 8, true},
    {3, "Dados do Animal - DG3", 9, true},   {4, "Dados do Animal - DG4", 10, true},
    {5, "Dados do Animal - DG5", 11, true},
};

TfrmEdicaoDgIatf::TfrmEdicaoDgIatf(const RodadaEdicaoDg &rodada, QWidget *parent)
    : TfrmEdicaoDg(kEdicaoDgIatf, rodada, parent)
{
}

TfrmEdicaoDgIatf::~TfrmEdicaoDgIatf() = default;

std::unique_ptr<TAnimalIatfDg> TfrmEdicaoDgIatf::NovoAnimalDg() const
{
    return std::make_unique<TAnimalIatfDg>(Rodada().numero);
}

// The record object lives only for this call; Registro keeps what Carregar returned.
void TfrmEdicaoDgIatf::CarregarRegistro(qint32 idAnimal) { Registro = NovoAnimalDg()->Carregar(idAnimal); }

TExibicaoDg TfrmEdicaoDgIatf::Exibicao() const
{
    const TRecordAnimalDgIatf &r = Registro;
    TExibicaoDg e = ExibicaoDg(r, r.numero_animal, r.dias_inseminacao, r.nome_raca, r.peso_animal_kg);
    // The previous pregnancy is shown as its code and its name joined by " - ".
    e.prenhezAnterior = r.dg_prenhez_anterior + QStringLiteral(" - ") + r.nome_prenhez_anterior;
    return e;
}

void TfrmEdicaoDgIatf::AplicarEntradas(const TEntradasDg &entradas)
{
    AplicarEntradasDg(entradas, Registro, Registro.peso_animal_kg);
}

void TfrmEdicaoDgIatf::CalcularEGravar(bool porDiasGestacao)
{
    // Calculation uses a new record object of the form's kind, so the generic form applies its own
    // round rules here too.
    auto animal = NovoAnimalDg();
    CalcularEGravarDg(Registro, *animal, porDiasGestacao);
}

void TfrmEdicaoDgIatf::AposGravar()
{
    if (InventarioDg == 1)
        AbrirInventario();
}

void TfrmEdicaoDgIatf::AbrirInventario()
{
    // Whatever the inventory form does, the diagnosis is already saved.
    if (const auto &abrir = InventarioAnimalDg::AbrirAnimalInventario())
        abrir(this, Registro);
}

bool TfrmEdicaoDgIatf::CorrigirDados()
{
    // The form shows, and hands to the inventory form, the animal as corrected.
    return CorrigirDadosDg<TfrmAlteracaoDadosAnimalDgIatf>(this, Registro, Rodada().tipoDg);
}

std::unique_ptr<TfrmEdicaoDgIatf> CriarEdicaoDgIatf(int rodada, QWidget *parent)
{
    return CriarJanelaDaRodada<TfrmEdicaoDgIatf, TfrmEdicaoDg1Iatf, TfrmEdicaoDg2Iatf, TfrmEdicaoDg3Iatf,
                               TfrmEdicaoDg4Iatf, TfrmEdicaoDg5Iatf>(parent, rodada, "Rodada de DG inválida: %1.");
}
