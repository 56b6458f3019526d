/*
 * Builds the eleven shared lookup data sets of dmInventario and publishes the module through the
 * global dmInventario pointer. Every list passes through make, which always uses id as the key
 * field, marks the list shared, adds the shown field and the optional table name, and appends the
 * list to m_all in creation order. Six of the lists are role filters over the same people table.
 * The retiro and inventory lists are limited to one farm through the :ip_fazenda parameter.
 */
#include "core/DataModuleInventario.h"

TdmInventario *dmInventario = nullptr;

namespace {
// pessoas("es_gerente") yields a query ending in "WHERE es_gerente = 1;", which selects only id
// and nome_pessoa for the people flagged with that role.
QString pessoas(const char *role)
{
    return QStringLiteral("SELECT  id, nome_pessoa FROM tb_inventarios_pessoas\nWHERE %1 = 1;").arg(QLatin1String(role));
}
} // namespace

SqlDataSet *TdmInventario::make(const char *name, const QString &sql, const QString &listField, const QString &names)
{
    auto *ds = new SqlDataSet(sql, this);
    ds->setObjectName(QLatin1String(name));
    ds->SetShared(true);
    ds->SetLookupFields(QStringLiteral("id"), listField);
    ds->SetLookupNames(names);
    m_all.append(ds);
    return ds;
}

TdmInventario::TdmInventario(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmInventario"));
    const QString pessoa = QStringLiteral("nome_pessoa");
    // A person stored in a role the load no longer gives them is named from the table.
    const QString nomePessoa = QStringLiteral("tb_inventarios_pessoas");
    tbComboResponsavel = make("tbComboResponsavel", pessoas("es_responsavel"), pessoa, nomePessoa);
    tbComboColetor = make("tbComboColetor", pessoas("es_coletor"), pessoa, nomePessoa);
    tbComboCapatazGeral = make("tbComboCapatazGeral", pessoas("es_capataz_geral"), pessoa, nomePessoa);
    tbComboCapatazRetiro = make("tbComboCapatazRetiro", pessoas("es_capataz_retiro"), pessoa, nomePessoa);
    tbComboCoordenador = make("tbComboCoordenador", pessoas("es_coordenador"), pessoa, nomePessoa);
    tbComboGerente = make("tbComboGerente", pessoas("es_gerente"), pessoa, nomePessoa);
    // Sorting by name and then by id keeps rows with equal names in a fixed order. This list and
    // the next two pass no table name, so make stores an empty one.
    tbComboCategoriaAnimal = make("tbComboCategoriaAnimal",
                                  QStringLiteral("SELECT * FROM tb_inventarios_categoria_animais\n"
                                                 "ORDER BY nome_categoria_animal, id;"),
                                  QStringLiteral("nome_categoria_animal"));
    tbComboTipoAnimal = make("tbComboTipoAnimal",
                             QStringLiteral("SELECT * FROM tb_inventarios_tipo_animais\nORDER BY nome_tipo_animal, id;"),
                             QStringLiteral("nome_tipo_animal"));
    tbComboCores = make("tbComboCores", QStringLiteral("SELECT * FROM tb_inventarios_cores\nORDER BY nome_cor;"),
                        QStringLiteral("nome_cor"));
    tbComboRetiros = make("tbComboRetiros",
                          QStringLiteral("SELECT  * FROM tb_inventarios_retiros\nWHERE id_fazenda = :ip_fazenda\n"
                                         "ORDER BY nome_retiro;"),
                          QStringLiteral("nome_retiro"),
                          QStringLiteral("tb_inventarios_retiros"));
    tbComboInventarios = make("tbComboInventarios",
                              QStringLiteral("SELECT id, nome_inventario FROM tb_inventarios\n"
                                             "WHERE id_fazenda = :ip_fazenda\nORDER BY nome_inventario;"),
                              QStringLiteral("nome_inventario"),
                              QStringLiteral("tb_inventarios"));
    dmInventario = this;
}

// As in dmCombos, only the instance the global still points to clears it.
TdmInventario::~TdmInventario()
{
    if (dmInventario == this)
        dmInventario = nullptr;
}
