#pragma once

#include "core/ZeosQuery.h"

// Gathers the candidates of the generic IATF of a merged lot from its member lots:
// a lot made from a pre-lot gives its IATF1 animals as candidates of IATF1, and
// every lot gives the animals of its diagnoses DG4..DG1 as candidates of the round
// after them (IATF5..IATF2) with the diagnosis they got. Stages run IATF1, DG4,
// DG3, DG2, DG1, so the first stage holding an animal decides its round; an animal
// already a candidate (under any lot) is left as it is. The whole import is one
// unit: all of it or nothing.
class TImportadorAnimaisToIatfGenerico
{
public:
    TImportadorAnimaisToIatfGenerico();
    ~TImportadorAnimaisToIatfGenerico();
    TImportadorAnimaisToIatfGenerico(const TImportadorAnimaisToIatfGenerico &) = delete;
    TImportadorAnimaisToIatfGenerico &operator=(const TImportadorAnimaisToIatfGenerico &) = delete;

    qint32 IdLoteMesclado = 0;

    void Executar();
    bool ExisteAnimal(qint32 IdAnimal);

    // The stages of one member lot, each one statement.
    void ImportarIatf1(qint32 IdLote);
    void ImportarDg4(qint32 IdLote) { importarDg(4, IdLote); }
    void ImportarDg3(qint32 IdLote) { importarDg(3, IdLote); }
    void ImportarDg2(qint32 IdLote) { importarDg(2, IdLote); }
    void ImportarDg1(qint32 IdLote) { importarDg(1, IdLote); }

private:
    void importarDg(int m, qint32 IdLote);
    void etapa(const QString &titulo, const QString &sql);

    TZeosQuery QueryConsulta;
    TZeosQuery QueryExecucao;
};
