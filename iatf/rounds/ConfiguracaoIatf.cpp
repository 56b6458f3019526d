/*
 * Maps each column of tb_configuracoes_iatf to its TRecordConfiguracaoIatf member, the check box
 * name and caption on the settings form, and the object name of the animal-form control the
 * setting governs, in one table of 16 rows.
 */
#include "iatf/rounds/ConfiguracaoIatf.h"

using R = TRecordConfiguracaoIatf;

// Row order is also the order in which TfrmConfiguracoesIatf binds its check box members by index,
// so rows and that list must move together. The diameter row names the check box
// chkDiametroFolicular as its control, not an input. That row and the inseminator and technician
// rows set trailing fields that the other rows leave at their defaults.
const OpcaoIatf OpcoesIatf[16] = {
    {"opt_ecc", &R::opt_ecc, "chkEcc", " Ecc", "edEcc"},
    {"op_peso_kg", &R::op_peso_kg, "chkPesoKg", " Peso Kg", "edPesoAnimalKg"},
    {"opt_tipo_saida_brete", &R::opt_tipo_saida_brete, "chkTipoSaidaBrete", " Tipo Saída Brete", "cbTipoSaidaBrete"},
    {"opt_temperatura_retal", &R::opt_temperatura_retal, "chkTemperaturaRetal", " Temperatura Retal",
     "edTemperaturaRetal"},
    {"opt_escore_cio", &R::opt_escore_cio, "chkEscoreCio", " Escore de Cio", "cbEscoreCio"},
    {"opt_ciclicidade", &R::opt_ciclicidade, "chkCiclicidade", " Ciclicidade", "cbCiclicidade"},
    {"opt_presenca_bezerro", &R::opt_presenca_bezerro, "chkPresencaBezerro", " Presença Bezerro",
     "cbPresencaBezerro"},
    {"opt_vacina_reprodutiva", &R::opt_vacina_reprodutiva, "chkVacinaReprodutiva", " Vacina Reprodutiva",
     "cbVacinaReprodutiva"},
    {"opt_descongelador_semen", &R::opt_descongelador_semen, "chkDescongeladorSemen", " Descongelador Semen",
     "cbDescongeladorSemen"},
    {"opt_diametro_folicular", &R::opt_diametro_folicular, "chkDiametroFolicular", " Diâmetro Folicular",
     "chkDiametroFolicular", false, 0},
    {"opt_experimento", &R::opt_experimento, "chkExperimento", " Experimento", "cbExperimentos"},
    {"opt_tratamento", &R::opt_tratamento, "chkTratamento", " Tratamento", "cbTratamentos"},
    {"opt_observacao", &R::opt_observacao, "chkObservacao", " Observação", "edObservacao"},
    {"opt_inseminador", &R::opt_inseminador, "chkInseminador", " Inseminador", "cbInseminadores", true},
    {"opt_tecnico", &R::opt_tecnico, "chkTecnico", " Tecnico", "cbTecnicos", true},
    {"opt_status_implante", &R::opt_status_implante, "chkStatusImplante", " Status Implante", "cbStatusImplante"},
};

