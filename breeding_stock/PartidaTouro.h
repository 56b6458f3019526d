#pragma once

#include "core/ZeosQuery.h"

#include <QString>

// One semen batch of a bull (row of tb_partidas_touro).
struct TRecordPartidaTouro
{
    qint32 id = 0; // negative for batches created on this computer
    qint32 id_touro = 0;
    QString partida;

    static constexpr int MaxPartida = 20;
};

inline const TRecordPartidaTouro PartidaTouroVazia{};

// Validates, writes and reads the semen batches created on this computer.
class TPartidaTouro
{
public:
    TPartidaTouro() = default;
    virtual ~TPartidaTouro() = default;

    TZeosQuery Query;

    qint32 ProximoId();
    void Validar(const TRecordPartidaTouro &partida);
    // partida.id receives the new id.
    void Inserir(TRecordPartidaTouro &partida);
    // Changes the code of a batch created here (negative id; any other raises); the bull never changes.
    void Alterar(const TRecordPartidaTouro &partida);
    TRecordPartidaTouro Carregar(qint32 id);

    // The code as it is stored.
    static QString CodigoGravado(const QString &partida);
};
