#pragma once

#include "core/ZeosQuery.h"

#include <QString>

// One donor cow (row of tb_doadoras).
struct TRecordDoadora
{
    qint32 id = 0; // negative for donors created on this computer
    qint32 id_fazenda = 0;
    qint32 id_raca = 0;
    QString nome_doadora;
    QString rgd;
    qint32 ativo = 0; // 1 active, 0 inactive

    static constexpr int MaxNome = 30;
    static constexpr int MaxRgd = 20;
};

inline const TRecordDoadora DoadoraVazia{};

// Validates, writes and reads the donor cows created on this computer.
class TDoadora
{
public:
    TDoadora() = default;
    virtual ~TDoadora() = default;

    TZeosQuery Query;

    qint32 ProximoId();
    void Validar(const TRecordDoadora &doadora);
    // doadora.id receives the new id.
    void Inserir(TRecordDoadora &doadora);
    // Only donors created here (negative ids) change; any other id raises.
    void Alterar(const TRecordDoadora &doadora);
    TRecordDoadora Carregar(qint32 id);
};
