#pragma once

#include <QString>

// One animal of a diagnosis round of a diagnosis-only lot (a row of tb_ap_dg1 to
// tb_ap_dg4), as its animal forms hold it. Only what other windows read of it so
// far; the rounds themselves add the rest.
struct TRecordAnimalApenasDg
{
    qint32 id_animal = 0;
    qint32 id_lote = 0; // a tb_lotes_apenas_dg id
    QString numero_animal; // 20
    QString numero_chip;   // 20
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    double ecc_dg = 0.0;
    double peso_animal_kg = 0.0;
};
