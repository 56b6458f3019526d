#include "tetf/rounds/ConfiguracaoTetf.h"

using R = TRecordConfiguracaoTetf;

// The technician is required by the recipient record: switched off it is only greyed.
const OpcaoTetf OpcoesTetf[13] = {
    {"opt_ecc", &R::Ecc, "chkEcc", " Ecc", "edEcc"},
    {"opt_peso_kg", &R::PesoKg, "chkPesoKg", " Peso Kg", "edPesoAnimalKg"},
    {"opt_doppler", &R::Doppler, "chkDoppler", " Doppler", "cbDoppler"},
    {"opt_temperatura_retal", &R::TemperaturaRetal, "chkTemperaturaRetal", "Temperatura Retal", "edTemperaturaRetal"},
    {"opt_status_implante", &R::StatusImplante, "chkStatusImplante", " Status Implante", "cbStatusImplante"},
    {"opt_tecnico", &R::Tecnico, "chkTecnico", " Tecnico", "cbTecnicos", true},
    {"opt_numero_registro", &R::NumeroRegistro, "chkNumeroRegistro", " Numero Registro", "edNumeroRegistro"},
    {"opt_presenca_bezerro", &R::PresencaBezerro, "chkPresencaBezerro", " Presença Bezerro", "cbPresencaBezerro"},
    {"opt_vacina_reprodutiva", &R::VacinaReprodutiva, "chkVacinaReprodutiva", " Vacina Reprodutiva",
     "cbVacinaReprodutiva"},
    {"opt_descongelador_embriao", &R::DescongeladorEmbriao, "chkDescongeladorEmbriao", " Descongelador Embrião",
     "cbDescongeladorEmbriao"},
    {"opt_experimento", &R::Experimento, "chkExperimento", " Experimento", "cbExperimentos"},
    {"opt_tratamento", &R::Tratamento, "chkTratamento", " Tratamento", "cbTratamentos"},
    {"opt_observacao", &R::Observacao, "chkObservacao", " Observação", "edObservacao"},
};

