#pragma once

#include "rounds/CamposAnimal.h"

class QCheckBox;
class QGroupBox;
class UpperEdit;

// The animal's inputs the IATF round animal window shows, in the order Enter walks
// them, with their names; CriarCamposAnimal makes them and their layout once.
struct TCamposAnimal
{
    UpperEdit *edNumeroAnimal = nullptr;
    UpperEdit *edNumeroChip = nullptr;
    UpperEdit *edNumeroSisbov = nullptr;
    DbLookupCombo *cbRacas = nullptr;
    DbLookupCombo *cbCategoriasParto = nullptr;
    DbLookupCombo *cbTouros = nullptr;
    DbLookupCombo *cbPartidas = nullptr;
    DbLookupCombo *cbTecnicos = nullptr;
    DbLookupCombo *cbInseminadores = nullptr;
    DbLookupCombo *cbExperimentos = nullptr;
    DbLookupCombo *cbTratamentos = nullptr;
    CurrencyEdit *edEcc = nullptr;
    CurrencyEdit *edPesoAnimalKg = nullptr;
    CurrencyEdit *edTemperaturaRetal = nullptr;
    QComboBox *cbEscoreCio = nullptr;
    QComboBox *cbStatusImplante = nullptr;
    QComboBox *cbCiclicidade = nullptr;
    QComboBox *cbTipoSaidaBrete = nullptr;
    QComboBox *cbPresencaBezerro = nullptr;
    QComboBox *cbVacinaReprodutiva = nullptr;
    QComboBox *cbDescongeladorSemen = nullptr;
    QCheckBox *chkDiametroFolicular = nullptr;
    QGroupBox *gbDiametroFolicular = nullptr;
    CurrencyEdit *edFoliculoDireito = nullptr;
    CurrencyEdit *edFoliculoEsquerdo = nullptr;
    QLineEdit *edObservacao = nullptr;

    // Returns the panel holding them, owned by janela.
    QWidget *CriarCamposAnimal(QWidget *janela);
};
