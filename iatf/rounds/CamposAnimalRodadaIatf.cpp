/*
 * Builds the input panel of the IATF round animal window. Each control is created on one child
 * panel of the window and given an object name, the limits taken from TRecordAnimalIatf, and its
 * list or lookup source; only after that is it placed on a grid. The pointers land in the
 * TCamposAnimal members, and the window reads and writes the animal through them. Calling this
 * again would make a second panel and overwrite those pointers.
 */
#include "iatf/rounds/CamposAnimalRodadaIatf.h"

#include "core/DataModuleCombos.h"
#include "iatf/rounds/AnimalIatf1.h"
#include "platform/TextEdits.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

using namespace CamposAnimal;

QWidget *TCamposAnimal::CriarCamposAnimal(QWidget *janela)
{
    // Every control below is parented to this panel, so the panel and all of them are owned by
    // janela and go away with it.
    auto *dados = new QWidget(janela);
    edNumeroAnimal = named(new UpperEdit(dados), "edNumeroAnimal");
    // The three number boxes share MaxNumero (20), the width of numero_animal, numero_chip and
    // numero_sisbov in the record.
    edNumeroAnimal->setMaxLength(TRecordAnimalIatf::MaxNumero);
    edNumeroChip = named(new UpperEdit(dados), "edNumeroChip");
    edNumeroChip->setMaxLength(TRecordAnimalIatf::MaxNumero);
    // Chip and Sisbov start read-only, so only the animal number is open for typing when the panel
    // is made.
    somenteLeitura(edNumeroChip, true);
    edNumeroSisbov = named(new UpperEdit(dados), "edNumeroSisbov");
    edNumeroSisbov->setMaxLength(TRecordAnimalIatf::MaxNumero);
    somenteLeitura(edNumeroSisbov, true);
    cbRacas = lookup(dados, "cbRacas", dmCombos->tbComboRacas);
    cbCategoriasParto = lookup(dados, "cbCategoriasParto", dmCombos->tbComboCategoriasParto);
    cbTouros = lookup(dados, "cbTouros", dmCombos->tbComboTouros);
    // The batch combo is set up by hand rather than through lookup. It passes the partida column
    // for both extra lookup arguments, which fits partida_touro being text. It also gets neither
    // lookup's empty value "0" nor its 12-row drop-down.
    cbPartidas = named(new DbLookupCombo(dados), "cbPartidas");
    cbPartidas->SetLookup(dmCombos->tbComboPartidas, QStringLiteral("partida"), QStringLiteral("partida"));
    edEcc = decimal(dados, "edEcc");
    // Only Ecc caps its text, at 10 characters; weight and temperature keep the editor's own
    // limit.
    edEcc->setMaxLength(10);
    edPesoAnimalKg = decimal(dados, "edPesoAnimalKg");
    edTemperaturaRetal = decimal(dados, "edTemperaturaRetal");
    cbEscoreCio = lista(dados, "cbEscoreCio", itensEscoreCio());
    cbCiclicidade = lista(dados, "cbCiclicidade", itensCiclicidade());
    // Unlike the lists around it, the implant status list comes from its own helper rather than
    // from lista.
    cbStatusImplante = listaStatusImplante(dados, "cbStatusImplante");
    cbTipoSaidaBrete = lista(dados, "cbTipoSaidaBrete", itensSaidaBrete());
    cbPresencaBezerro = lista(dados, "cbPresencaBezerro", itensNaoSim());
    cbVacinaReprodutiva = lista(dados, "cbVacinaReprodutiva", itensNaoSim());
    cbDescongeladorSemen = lista(dados, "cbDescongeladorSemen", itensNaoSim());
    cbInseminadores = lookup(dados, "cbInseminadores", dmCombos->tbComboInseminadores);
    cbTecnicos = lookup(dados, "cbTecnicos", dmCombos->tbComboTecnicos);
    cbExperimentos = lookup(dados, "cbExperimentos", dmCombos->tbComboExperimentos);
    cbTratamentos = lookup(dados, "cbTratamentos", dmCombos->tbComboTratamentos);
    chkDiametroFolicular = named(new QCheckBox(QStringLiteral("Diâmetro Folicular:"), dados), "chkDiametroFolicular");
    // Click focus keeps the check box out of the keyboard walk through the inputs.
    chkDiametroFolicular->setFocusPolicy(Qt::ClickFocus);
    gbDiametroFolicular = named(new QGroupBox(dados), "gbDiametroFolicular");
    edFoliculoDireito = decimal(gbDiametroFolicular, "edFoliculoDireito");
    edFoliculoEsquerdo = decimal(gbDiametroFolicular, "edFoliculoEsquerdo");
    // Disabling the group also disables both diameter edits inside it.
    gbDiametroFolicular->setEnabled(false);
    {
        // The group gets its own row layout first, so the grid later places the whole group as a
        // single cell.
        auto *lay = new QHBoxLayout(gbDiametroFolicular);
        lay->addWidget(new QLabel(QStringLiteral("Direito:"), gbDiametroFolicular));
        lay->addWidget(edFoliculoDireito);
        lay->addWidget(new QLabel(QStringLiteral("Esquerdo:"), gbDiametroFolicular));
        lay->addWidget(edFoliculoEsquerdo);
    }
    edObservacao = named(new QLineEdit(dados), "edObservacao");
    // MaxObs (60) is the width of obs_iatf in the record.
    edObservacao->setMaxLength(TRecordAnimalIatf::MaxObs);
    {
        auto *lay = new QGridLayout(dados);
        int linha = 0;
        // Puts the label in grid column coluna*2 and the control in coluna*2+1, on the row linha
        // holds at the call. Because linha is captured by reference, each ++linha moves later
        // pairs down. For example, coluna 2 uses grid columns 4 and 5, so three pairs fill columns
        // 0 to 5.
        auto par = [&](const QString &rotulo, QWidget *w, int coluna, int largura = 1) {
            lay->addWidget(new QLabel(rotulo, dados), linha, coluna * 2);
            lay->addWidget(w, linha, coluna * 2 + 1, 1, largura);
        };
        par(QStringLiteral("Nº Animal:"), edNumeroAnimal, 0);
        par(QStringLiteral("Nº Chip:"), edNumeroChip, 1);
        par(QStringLiteral("Nº Sisbov:"), edNumeroSisbov, 2);
        ++linha;
        par(QStringLiteral("Raça:"), cbRacas, 0);
        par(QStringLiteral("Categoria de Partos:"), cbCategoriasParto, 1);
        ++linha;
        par(QStringLiteral("Touro:"), cbTouros, 0);
        par(QStringLiteral("Partida:"), cbPartidas, 1);
        ++linha;
        par(QStringLiteral("Ecc:"), edEcc, 0);
        par(QStringLiteral("Peso Kg:"), edPesoAnimalKg, 1);
        par(QStringLiteral("Temperatura Retal:"), edTemperaturaRetal, 2);
        ++linha;
        par(QStringLiteral("Escore de Cio:"), cbEscoreCio, 0);
        par(QStringLiteral("Ciclicidade:"), cbCiclicidade, 1);
        par(QStringLiteral("Status do Implante:"), cbStatusImplante, 2);
        ++linha;
        par(QStringLiteral("Tipo Saída Brete:"), cbTipoSaidaBrete, 0);
        par(QStringLiteral("Presença Bezerro:"), cbPresencaBezerro, 1);
        par(QStringLiteral("Vacina Reprodutiva:"), cbVacinaReprodutiva, 2);
        ++linha;
        par(QStringLiteral("Descongelador:"), cbDescongeladorSemen, 0);
        par(QStringLiteral("Inseminador:"), cbInseminadores, 1);
        par(QStringLiteral("Técnico:"), cbTecnicos, 2);
        ++linha;
        par(QStringLiteral("Experimento:"), cbExperimentos, 0);
        par(QStringLiteral("Tratamento:"), cbTratamentos, 1);
        ++linha;
        // The check box spans columns 0 to 1 and the group spans columns 2 to 5, the same six
        // columns as a full row of pairs.
        lay->addWidget(chkDiametroFolicular, linha, 0, 1, 2);
        lay->addWidget(gbDiametroFolicular, linha, 2, 1, 4);
        ++linha;
        // With largura 5 the observation box runs from column 1 through column 5, after its label
        // in column 0.
        par(QStringLiteral("Observação:"), edObservacao, 0, 5);
    }
    return dados;
}
