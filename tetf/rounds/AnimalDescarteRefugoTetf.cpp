/*
 * Saves the entry by handing the eight fields of Dados, in declaration order, to the shared round
 * discard save.
 */
#include "tetf/rounds/AnimalDescarteRefugoTetf.h"

void TAnimalDescarteRefugoTetf::Gravar()
{
    const TRecordDescarteRefugoTetf &d = Dados;
    TDescarteRefugoRodada::Gravar({d.IdAnimal, d.IdLote, d.NumeroReceptora, d.IdRaca, d.IdCategoriaPartos,
                                   d.TipoDescarte, d.IdMotivoDescarte, d.ObsDescarte});
}
