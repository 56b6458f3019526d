#include "iatf/lots/ProtocoloIatf.h"

#include "core/DataModuleCombos.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"

#include <QFormLayout>
#include <QVBoxLayout>

int IndiceEstimuloFolicularFinal(const QString &codigo)
{
    for (int i = 0; i < 4; ++i)
        if (codigo == QLatin1String(CodigosEstimuloFolicularFinal[i]))
            return i;
    return -1;
}

QString CodigoEstimuloFolicularFinal(int indice)
{
    if (indice < 0 || indice > 3)
        return QStringLiteral("N");
    return QLatin1String(CodigosEstimuloFolicularFinal[indice]);
}

namespace {
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

DbLookupCombo *produtos(QWidget *parent, const char *name, SqlDataSet *lookup)
{
    auto *cb = named(new DbLookupCombo(parent), name);
    cb->SetLookup(lookup, QStringLiteral("id"), QStringLiteral("nome_produto"));
    cb->SetEmptyValue(QStringLiteral("0"));
    return cb;
}

CurrencyEdit *dose(QWidget *parent, const char *name)
{
    auto *ed = named(new CurrencyEdit(parent), name);
    ed->SetDisplayFormat(QStringLiteral("###,##0.00"));
    ed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ed->SetAllowNegative(false);
    return ed;
}

void lerData(const DateEdit *ed, TDateTime &destino)
{
    const TDateTime d = ed->Date();
    if (!d.IsEmpty())
        destino = d;
}

void lerDose(const CurrencyEdit *ed, double &destino)
{
    if (ed->Value() > 0)
        destino = ed->Value();
}

void mostrarData(DateEdit *ed, TDateTime valor)
{
    if (valor.Value > 0)
        ed->SetDate(valor);
}

void mostrarId(DbLookupCombo *cb, qint32 valor)
{
    if (valor > 0)
        cb->SetKeyValue(qint64(valor));
}

void mostrarDose(CurrencyEdit *ed, double valor)
{
    if (valor > 0)
        ed->SetValue(valor);
}
} // namespace

TPaginasProtocoloIatf::TPaginasProtocoloIatf(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("pcProtocolo"));
    // One page: a date, a product and a dose (and what else the page holds).
    auto pagina = [this](const QString &titulo, DateEdit *&data, const char *dataName, DbLookupCombo *&produto,
                         const char *produtoName, SqlDataSet *lookup, const QString &rotuloProduto,
                         CurrencyEdit *&doseEd, const char *doseName) {
        auto *page = new QWidget;
        auto *form = new QFormLayout(page);
        data = named(new DateEdit(page), dataName);
        produto = produtos(page, produtoName, lookup);
        doseEd = dose(page, doseName);
        form->addRow(QStringLiteral("Data:"), data);
        form->addRow(rotuloProduto, produto);
        form->addRow(QStringLiteral("Dosagem:"), doseEd);
        addTab(page, titulo);
        return form;
    };

    // "Início" has two products.
    {
        auto *page = new QWidget;
        auto *form = new QFormLayout(page);
        edDataInicio = named(new DateEdit(page), "edDataInicio");
        cbProdutosImplante = produtos(page, "cbProdutosImplante", dmCombos->tbComboProdutosImplante);
        cbProdutosEstrogenio = produtos(page, "cbProdutosEstrogenio", dmCombos->tbComboProdutosEstrogenio);
        edDoseEstrogenio = dose(page, "edDoseEstrogenio");
        form->addRow(QStringLiteral("Data:"), edDataInicio);
        form->addRow(QStringLiteral("Implante:"), cbProdutosImplante);
        form->addRow(QStringLiteral("Estrogênio:"), cbProdutosEstrogenio);
        form->addRow(QStringLiteral("Dosagem:"), edDoseEstrogenio);
        addTab(page, QStringLiteral("Início"));
    }
    pagina(QStringLiteral("Luteolíse 1"), edDataLuteolise1, "edDataLuteolise1", cbProdutosLuteolise1,
           "cbProdutosLuteolise1", dmCombos->tbComboProdutosLuteolise, QStringLiteral("Produto:"), edDoseLuteolise1,
           "edDoseLuteolise1");
    pagina(QStringLiteral("Luteolíse 2"), edDataLuteolise2, "edDataLuteolise2", cbProdutosLuteolise2,
           "cbProdutosLuteolise2", dmCombos->tbComboProdutosLuteolise, QStringLiteral("Produto:"), edDoseLuteolise2,
           "edDoseLuteolise2");
    QFormLayout *folicular1 = pagina(QStringLiteral("Estímulo Folicular 1"), edDataFolicular1, "edDataFolicular1",
                                     cbProdutosFolicular1, "cbProdutosFolicular1",
                                     dmCombos->tbComboProdutosFolicular, QStringLiteral("Produto:"), edDoseFolicular1,
                                     "edDoseFolicular1");
    rgEstimuloFolicularFinal = named(
        new RadioGroup(QStringLiteral("Estímulo Final:"),
                       {QStringLiteral("RB"), QStringLiteral("RB + ECG"), QStringLiteral("ECG"), QStringLiteral("Nenhum")},
                       2, folicular1->parentWidget()),
        "rgEstimuloFolicularFinal");
    folicular1->addRow(rgEstimuloFolicularFinal);
    pagina(QStringLiteral("Estímulo Folicular 2"), edDataFolicular2, "edDataFolicular2", cbProdutosFolicular2,
           "cbProdutosFolicular2", dmCombos->tbComboProdutosFolicular, QStringLiteral("Produto:"), edDoseFolicular2,
           "edDoseFolicular2");
    pagina(QStringLiteral("Estímulo Ovulatório"), edDataOvulatorio, "edDataOvulatorio", cbProdutosOvulatorio,
           "cbProdutosOvulatorio", dmCombos->tbComboProdutosOvulatorio, QStringLiteral("Produto:"), edDoseOvulatorio,
           "edDoseOvulatorio");
    {
        auto *page = new QWidget;
        auto *lay = new QVBoxLayout(page);
        rgUsoImplante = named(new RadioGroup(QStringLiteral("Uso do Implante:"),
                                             {QStringLiteral("Sem ID"), QStringLiteral("1"), QStringLiteral("2"),
                                              QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
                                             6, page),
                              "rgUsoImplante");
        edDataRetiradaImplante = named(new DateEdit(page), "edDataRetiradaImplante");
        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("Data retirada do implante:"), edDataRetiradaImplante);
        lay->addWidget(rgUsoImplante);
        lay->addLayout(form);
        lay->addStretch(1);
        addTab(page, QStringLiteral("Uso do Implante"));
    }
}

void TPaginasProtocoloIatf::LerProtocolo(TRecordProtocoloIatf &p) const
{
    lerData(edDataInicio, p.data_inicio_protocolo);
    p.id_implante = cbProdutosImplante->KeyValueInt();
    p.id_estrogeno = cbProdutosEstrogenio->KeyValueInt();
    lerDose(edDoseEstrogenio, p.dose_estrogeno);
    lerData(edDataLuteolise1, p.data_luteolise1);
    p.id_produto_luteolise1 = cbProdutosLuteolise1->KeyValueInt();
    lerDose(edDoseLuteolise1, p.dose_luteolise1);
    lerData(edDataLuteolise2, p.data_luteolise2);
    p.id_produto_luteolise2 = cbProdutosLuteolise2->KeyValueInt();
    lerDose(edDoseLuteolise2, p.dose_luteolise2);
    lerData(edDataFolicular1, p.data_estimulo_folicular1);
    p.id_produto_estimulo_folicular1 = cbProdutosFolicular1->KeyValueInt();
    lerDose(edDoseFolicular1, p.dose_estimulo_folicular1);
    lerData(edDataFolicular2, p.data_estimulo_folicular2);
    p.id_produto_estimulo_folicular2 = cbProdutosFolicular2->KeyValueInt();
    lerDose(edDoseFolicular2, p.dose_estimulo_folicular2);
    lerData(edDataOvulatorio, p.data_estimulo_ovulatorio);
    p.id_produto_estimulo_ovulatorio = cbProdutosOvulatorio->KeyValueInt();
    lerDose(edDoseOvulatorio, p.dose_estimulo_ovulatorio);
    lerData(edDataRetiradaImplante, p.data_retirada_implante);
    if (rgUsoImplante->ItemIndex() >= 0)
        p.uso_implante = rgUsoImplante->ItemIndex();
    if (rgEstimuloFolicularFinal->ItemIndex() >= 0)
        p.estimulo_folicular_final = CodigoEstimuloFolicularFinal(rgEstimuloFolicularFinal->ItemIndex());
}

void TPaginasProtocoloIatf::MostrarProtocolo(const TRecordProtocoloIatf &p)
{
    mostrarData(edDataInicio, p.data_inicio_protocolo);
    mostrarId(cbProdutosImplante, p.id_implante);
    mostrarId(cbProdutosEstrogenio, p.id_estrogeno);
    mostrarDose(edDoseEstrogenio, p.dose_estrogeno);
    mostrarData(edDataLuteolise1, p.data_luteolise1);
    mostrarId(cbProdutosLuteolise1, p.id_produto_luteolise1);
    mostrarDose(edDoseLuteolise1, p.dose_luteolise1);
    mostrarData(edDataLuteolise2, p.data_luteolise2);
    mostrarId(cbProdutosLuteolise2, p.id_produto_luteolise2);
    mostrarDose(edDoseLuteolise2, p.dose_luteolise2);
    mostrarData(edDataFolicular1, p.data_estimulo_folicular1);
    mostrarId(cbProdutosFolicular1, p.id_produto_estimulo_folicular1);
    mostrarDose(edDoseFolicular1, p.dose_estimulo_folicular1);
    mostrarData(edDataFolicular2, p.data_estimulo_folicular2);
    mostrarId(cbProdutosFolicular2, p.id_produto_estimulo_folicular2);
    mostrarDose(edDoseFolicular2, p.dose_estimulo_folicular2);
    mostrarData(edDataOvulatorio, p.data_estimulo_ovulatorio);
    mostrarId(cbProdutosOvulatorio, p.id_produto_estimulo_ovulatorio);
    mostrarDose(edDoseOvulatorio, p.dose_estimulo_ovulatorio);
    mostrarData(edDataRetiradaImplante, p.data_retirada_implante);
    rgUsoImplante->setItemIndex(p.uso_implante >= 0 && p.uso_implante <= 5 ? p.uso_implante : -1);
    rgEstimuloFolicularFinal->setItemIndex(IndiceEstimuloFolicularFinal(p.estimulo_folicular_final));
}
