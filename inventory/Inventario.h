#pragma once

#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

#include <QString>

// One row of tb_inventarios: a count of the animals of a farm in a season.
struct TRecordDadosInventario
{
    qint32 id = 0;
    qint32 id_fazenda = 0;
    qint32 id_estacao_monta = 0;
    QString nome_inventario; // 100
    TDateTime data_inicio;
    TDateTime data_fim;
    qint32 qtd_estimada = 0;
    qint32 qtd_animais = 0; // kept by the schema; read only
    qint32 id_responsavel = 0;
    qint32 id_coletor = 0;
    qint32 id_capataz_geral = 0;
    qint32 id_capataz_retiro = 0;
    qint32 id_gerente_fazenda = 0;
    qint32 id_coordenador_pecuaria = 0;

    static constexpr int MaxNome = 100;
};

// One row of tb_inventarios_pessoas; a flag is 0 or 1 (stored 1 or NULL).
struct TRecordPessoaInventario
{
    qint32 id = 0;
    QString nome_pessoa; // 60
    qint32 es_responsavel = 0;
    qint32 es_coletor = 0;
    qint32 es_capataz_geral = 0;
    qint32 es_capataz_retiro = 0;
    qint32 es_coordenador = 0;
    qint32 es_gerente = 0;

    static constexpr int MaxNome = 60;
};

// One row of tb_inventarios_retiros: a named sub-area of a farm.
struct TRecordRetiroInventario
{
    qint32 id = 0;
    qint32 id_fazenda = 0;
    QString nome_retiro; // 100

    static constexpr int MaxNome = 100;
};

// Fills %1..%N of a statement with literals in one pass: a value holding "%2"
// (a typed name) is never taken for a placeholder, as chained arg() calls would.
QString PreencherSql(const QString &sql, const QStringList &valores);

inline const TRecordDadosInventario DadosInventarioVazio{};
inline const TRecordPessoaInventario PessoaInventarioVazia{};
inline const TRecordRetiroInventario RetiroInventarioVazio{};

// The inventory header. Ids come from the database and are never reused, and
// the schema deletes an inventory's animals with it.
class TInventario
{
public:
    TZeosQuery Query;
    void Validar(const TRecordDadosInventario &r);
    void Inserir(const TRecordDadosInventario &r);
    void Alterar(const TRecordDadosInventario &r);
    TRecordDadosInventario Carregar(qint32 id);
};

// The people who take part in inventories, with their six roles.
class TPessoaInventario
{
public:
    TZeosQuery Query;
    void Validar(const TRecordPessoaInventario &r);
    void Inserir(const TRecordPessoaInventario &r);
    void Alterar(const TRecordPessoaInventario &r);
    TRecordPessoaInventario Carregar(qint32 id);
};

// The retiros of a farm; local only, never uploaded.
class TRetiroInventario
{
public:
    TZeosQuery Query;
    void Validar(const TRecordRetiroInventario &r);
    void Inserir(const TRecordRetiroInventario &r);
    void Alterar(const TRecordRetiroInventario &r);
    TRecordRetiroInventario Carregar(qint32 id);
};
