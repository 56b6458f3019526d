/*
 * Names the IATF animal-number and days-since-insemination columns, captions, boxes and widths for
 * diagnosis lists.
 */
#include "iatf/diagnosis/LoteDgIatf.h"
#include "iatf/Iatf.h"

const TipoLoteDg kLoteDgIatf = {
    "Iatf",
    "numero_animal", "Nº Animal", "Nº Animal:", "edNumeroAnimal",
    "dias_inseminacao", "Dias Ins", 65, "Dias Ins:", "edDiasInseminada",
    "data_ultima_inseminacao", "Ult Ins",
    315,
};
