/*
 * Gives the column names, captions, widths and edit fields that TETF lot diagnosis lists and forms
 * use.
 */
#include "tetf/diagnosis/LoteDgTetf.h"

const TipoLoteDg kLoteDgTetf = {
    "Tetf",
    "numero_receptora", "Nº Receptora", "Nº Receptora:", "edNumeroReceptora",
    "dias_transferencia", "Dias Transf", 80, "Dias Transf:", "edDiasTransferencia",
    "data_ultima_transferencia", "Ult Transf",
    300,
};
