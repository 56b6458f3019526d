/*
 * Declares the inventory lookup module: eleven SqlDataSet pointers filled by the constructor, a ds
 * alias for each one, and the list of all of them.
 */
#pragma once

#include "platform/SqlDataSet.h"

#include <QList>
#include <QObject>

// The lookup lists of the herd inventory, shared and counted per window like
// those of dmCombos. tbComboRetiros and tbComboInventarios list one farm: the
// caller sets ip_fazenda before opening them.
class TdmInventario : public QObject
{
    Q_OBJECT
public:
    explicit TdmInventario(QObject *parent = nullptr);
    ~TdmInventario() override;

    SqlDataSet *tbComboResponsavel;
    SqlDataSet *tbComboColetor;
    SqlDataSet *tbComboCapatazGeral;
    SqlDataSet *tbComboCapatazRetiro;
    SqlDataSet *tbComboCoordenador;
    SqlDataSet *tbComboGerente;
    SqlDataSet *tbComboCategoriaAnimal;
    SqlDataSet *tbComboTipoAnimal;
    SqlDataSet *tbComboCores;
    SqlDataSet *tbComboRetiros;
    SqlDataSet *tbComboInventarios;

    // Each ds alias is a reference bound to the matching tb pointer member. It therefore always
    // reads whatever that member holds, including the value the constructor stores after the
    // references are bound.
    SqlDataSet *const &dsComboResponsavel = tbComboResponsavel;
    SqlDataSet *const &dsComboColetor = tbComboColetor;
    SqlDataSet *const &dsComboCapatazGeral = tbComboCapatazGeral;
    SqlDataSet *const &dsComboCapatazRetiro = tbComboCapatazRetiro;
    SqlDataSet *const &dsComboCoordenador = tbComboCoordenador;
    SqlDataSet *const &dsComboGerente = tbComboGerente;
    SqlDataSet *const &dsComboCategoriaAnimal = tbComboCategoriaAnimal;
    SqlDataSet *const &dsComboTipoAnimal = tbComboTipoAnimal;
    SqlDataSet *const &dsComboCores = tbComboCores;
    SqlDataSet *const &dsComboRetiros = tbComboRetiros;
    SqlDataSet *const &dsComboInventarios = tbComboInventarios;

    // Returns a copy of m_all, in the order the constructor created the lists.
    QList<SqlDataSet *> DataSets() const { return m_all; }

private:
    SqlDataSet *make(const char *name, const QString &sql, const QString &listField, const QString &names = QString());
    QList<SqlDataSet *> m_all;
};

// Null until a module is constructed, and null again after it is destroyed.
extern TdmInventario *dmInventario;
