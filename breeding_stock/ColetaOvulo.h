#pragma once

#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

#include <QString>

// The header of one oocyte collection (row of tb_coleta_ovulos); its means are
// kept by TColetaOvuloAnimal.
struct TRecordColetaOvulo
{
    qint32 id = 0; // always negative: collections are made only here
    qint32 id_fazenda = 0;
    TDateTime data_coleta;
    qint32 id_aspirador = 0;
    qint32 id_selecionador = 0;
    qint32 id_laboratorio = 0;
    QString fornecedor_genetica;
    QString obs;

    static constexpr int MaxFornecedor = 50;
    static constexpr int MaxObs = 100;
};

inline const TRecordColetaOvulo ColetaOvuloVazia{};

class TColetaOvulo
{
public:
    TColetaOvulo() = default;
    virtual ~TColetaOvulo() = default;

    TZeosQuery Query;

    qint32 ProximoId();
    void Validar(const TRecordColetaOvulo &coleta);
    // coleta.id receives the new id.
    void Inserir(TRecordColetaOvulo &coleta);
    // Changes a collection made here (negative id; any other raises); the means are not touched.
    void Alterar(const TRecordColetaOvulo &coleta);
    TRecordColetaOvulo Carregar(qint32 id);
    // Deletes a collection; the schema's trigger deletes its donor rows in the same statement.
    void Excluir(qint32 id);
};
