#pragma once

#include "core/ZeosQuery.h"

#include <QString>

// One bull (row of tb_touros).
struct TRecordTouro
{
    qint32 id = 0; // negative for bulls created on this computer
    QString nome_touro;
    qint32 id_raca = 0;
    qint32 id_central = 0;
    QString proprietario;
    QString criador;
    qint32 ativo = 0; // 1 active, 0 inactive

    static constexpr int MaxNome = 60;
};

inline const TRecordTouro TouroVazio{};

// Validates, writes and reads the bulls created on this computer.
class TTouro
{
public:
    TTouro() = default;
    virtual ~TTouro() = default;

    TZeosQuery Query;

    qint32 ProximoId();
    // Raises one exception listing every broken rule.
    void Validar(const TRecordTouro &touro);
    // touro.id receives the new id.
    void Inserir(TRecordTouro &touro);
    // Only bulls created here (negative ids) change; any other id raises.
    void Alterar(const TRecordTouro &touro);
    TRecordTouro Carregar(qint32 id);
};
