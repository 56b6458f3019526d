#pragma once

#include "platform/SqlDataSet.h"

#include <QList>
#include <QObject>

// The shared lookup lists behind the combos of nearly every window. Every list
// is closed when the module is made; a window opens what it shows with
// Open(this) and closes it with Close(this) (counted per window, see
// SqlDataSet). Each list knows the key and shown fields of its combos
// (DbLookupCombo::SetLookup(list)). dsCombo... names the same list as
// tbCombo..., for code written against the data sources.
//
// Treatments follow the current experiment and semen batches the current bull
// (parameter :id); a combo bound to the master moves it.
class TdmCombos : public QObject
{
    Q_OBJECT
public:
    explicit TdmCombos(QObject *parent = nullptr);
    ~TdmCombos() override;

    SqlDataSet *tbComboFazendas;
    SqlDataSet *tbComboEstacoesMonta;
    SqlDataSet *tbComboEstacoesGeral;
    SqlDataSet *tbComboFazendasIatf;
    SqlDataSet *tbComboFazendasTetf;
    SqlDataSet *tbComboRacas;
    SqlDataSet *tbComboCategoriasParto;
    SqlDataSet *tbComboProgramasFomento;
    SqlDataSet *tbComboProtocolosPadraoIatf;
    SqlDataSet *tbComboProdutosImplante;
    SqlDataSet *tbComboProdutosEstrogenio;
    SqlDataSet *tbComboProdutosLuteolise;
    SqlDataSet *tbComboProdutosFolicular;
    SqlDataSet *tbComboProdutosOvulatorio;
    SqlDataSet *tbComboProdutosGnrh;
    SqlDataSet *tbComboTouros;
    SqlDataSet *tbComboPartidas;
    SqlDataSet *tbComboExperimentos;
    SqlDataSet *tbComboTratamentos;
    SqlDataSet *tbComboCentraisInseminacao;
    SqlDataSet *tbComboAspiradores;
    SqlDataSet *tbComboSelecionadores;
    SqlDataSet *tbComboTecnicos;
    SqlDataSet *tbComboInseminadores;
    SqlDataSet *tbComboPessoas;
    SqlDataSet *tbComboAcasalamentos1;
    SqlDataSet *tbComboAcasalamentos2;
    SqlDataSet *tbComboAcasalamentos3;
    SqlDataSet *tbComboMotivosDescarteIatf;
    SqlDataSet *tbComboMotivosDescarteTetf;

    SqlDataSet *const &dsComboFazendas = tbComboFazendas;
    SqlDataSet *const &dsComboEstacoesMonta = tbComboEstacoesMonta;
    SqlDataSet *const &dsComboEstacoesGeral = tbComboEstacoesGeral;
    SqlDataSet *const &dsComboFazendasIatf = tbComboFazendasIatf;
    SqlDataSet *const &dsComboFazendasTetf = tbComboFazendasTetf;
    SqlDataSet *const &dsComboRacas = tbComboRacas;
    SqlDataSet *const &dsComboCategoriasParto = tbComboCategoriasParto;
    SqlDataSet *const &dsComboProgramasFomento = tbComboProgramasFomento;
    SqlDataSet *const &dsComboProtocolosPadraoIatf = tbComboProtocolosPadraoIatf;
    SqlDataSet *const &dsComboProdutosImplante = tbComboProdutosImplante;
    SqlDataSet *const &dsComboProdutosEstrogenio = tbComboProdutosEstrogenio;
    SqlDataSet *const &dsComboProdutosLuteolise = tbComboProdutosLuteolise;
    SqlDataSet *const &dsComboProdutosFolicular = tbComboProdutosFolicular;
    SqlDataSet *const &dsComboProdutosOvulatorio = tbComboProdutosOvulatorio;
    SqlDataSet *const &dsComboProdutosGnrh = tbComboProdutosGnrh;
    SqlDataSet *const &dsComboTouros = tbComboTouros;
    SqlDataSet *const &dsComboPartidas = tbComboPartidas;
    SqlDataSet *const &dsComboExperimentos = tbComboExperimentos;
    SqlDataSet *const &dsComboTratamentos = tbComboTratamentos;
    SqlDataSet *const &dsComboCentraisInseminacao = tbComboCentraisInseminacao;
    SqlDataSet *const &dsComboAspiradores = tbComboAspiradores;
    SqlDataSet *const &dsComboSelecionadores = tbComboSelecionadores;
    SqlDataSet *const &dsComboTecnicos = tbComboTecnicos;
    SqlDataSet *const &dsComboInseminadores = tbComboInseminadores;
    SqlDataSet *const &dsComboPessoas = tbComboPessoas;
    SqlDataSet *const &dsComboAcasalamentos1 = tbComboAcasalamentos1;
    SqlDataSet *const &dsComboAcasalamentos2 = tbComboAcasalamentos2;
    SqlDataSet *const &dsComboAcasalamentos3 = tbComboAcasalamentos3;
    SqlDataSet *const &dsComboMotivosDescarteIatf = tbComboMotivosDescarteIatf;
    SqlDataSet *const &dsComboMotivosDescarteTetf = tbComboMotivosDescarteTetf;

    // Every list, in the order above.
    QList<SqlDataSet *> DataSets() const { return m_all; }

private:
    SqlDataSet *make(const char *name, const QString &sql, const QString &keyField, const QString &listField,
                     const QString &names = QString());
    QList<SqlDataSet *> m_all;
};

extern TdmCombos *dmCombos;
