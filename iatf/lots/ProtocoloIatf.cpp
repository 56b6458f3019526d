#include "iatf/lots/ProtocoloIatf.h"

#include "core/DataModuleCombos.h"
#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"
#include "iatf/lots/ProtocoloPadrao.h"
#include "platform/Controles.h"
#include "platform/Exceptions.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/RadioGroup.h"

#include <QApplication>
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

QList<QPair<QString, QString>> ColunasProtocoloIatf(const TRecordProtocoloIatf &p, const QString &usoImplante)
{
    return {
        {QStringLiteral("data_inseminacao"), SqlDateLiteral(p.data_inseminacao)},
        {QStringLiteral("hora_inseminacao"), SqlTimeLiteral(p.hora_inseminacao)},
        {QStringLiteral("data_inicio_protocolo"), SqlDateLiteral(p.data_inicio_protocolo)},
        {QStringLiteral("id_implante"), SqlIntLiteral(p.id_implante)},
        {QStringLiteral("id_estrogeno"), SqlIntLiteral(p.id_estrogeno)},
        {QStringLiteral("dose_estrogeno"), SqlFloatLiteral(p.dose_estrogeno)},
        {QStringLiteral("data_luteolise1"), SqlDateLiteral(p.data_luteolise1)},
        {QStringLiteral("id_produto_luteolise1"), SqlIntLiteral(p.id_produto_luteolise1)},
        {QStringLiteral("dose_luteolise1"), SqlFloatLiteral(p.dose_luteolise1)},
        {QStringLiteral("data_luteolise2"), SqlDateLiteral(p.data_luteolise2)},
        {QStringLiteral("id_produto_luteolise2"), SqlIntLiteral(p.id_produto_luteolise2)},
        {QStringLiteral("dose_luteolise2"), SqlFloatLiteral(p.dose_luteolise2)},
        {QStringLiteral("data_estimulo_folicular1"), SqlDateLiteral(p.data_estimulo_folicular1)},
        {QStringLiteral("id_produto_estimulo_folicular1"), SqlIntLiteral(p.id_produto_estimulo_folicular1)},
        {QStringLiteral("dose_estimulo_folicular1"), SqlFloatLiteral(p.dose_estimulo_folicular1)},
        {QStringLiteral("data_estimulo_folicular2"), SqlDateLiteral(p.data_estimulo_folicular2)},
        {QStringLiteral("id_produto_estimulo_folicular2"), SqlIntLiteral(p.id_produto_estimulo_folicular2)},
        {QStringLiteral("dose_estimulo_folicular2"), SqlFloatLiteral(p.dose_estimulo_folicular2)},
        {QStringLiteral("estimulo_folicular_final"), SqlTextLiteral(p.estimulo_folicular_final)},
        {QStringLiteral("data_estimulo_ovulatorio"), SqlDateLiteral(p.data_estimulo_ovulatorio)},
        {QStringLiteral("id_produto_estimulo_ovulatorio"), SqlIntLiteral(p.id_produto_estimulo_ovulatorio)},
        {QStringLiteral("dose_estimulo_ovulatorio"), SqlFloatLiteral(p.dose_estimulo_ovulatorio)},
        {QStringLiteral("data_retirada_implante"), SqlDateLiteral(p.data_retirada_implante)},
        {QStringLiteral("uso_implante"), usoImplante},
    };
}

QString TabelaProtocoloIatf(int TipoProtocolo)
{
    static const char *const tabelas[] = {"tb_protocolos_iatf1", "tb_protocolos_iatf2",        "tb_protocolos_iatf3",
                                          "tb_protocolos_iatf4", "tb_protocolos_iatf5",        "tb_protocolos_iatf_generico",
                                          "tb_protocolos_iatf_mesclado"};
    if (TipoProtocolo < 0 || TipoProtocolo > 6)
        return QString();
    return QLatin1String(tabelas[TipoProtocolo]);
}

QString TProtocoloIatf::tabela() const
{
    const QString t = NomeTabela();
    if (t.isEmpty())
        Raise(QStringLiteral("Tipo de protocolo inválido: %1.").arg(TipoProtocolo));
    return t;
}

bool TProtocoloIatf::Existe(qint32 IdLote)
{
    Query.SQL = QStringLiteral("SELECT id_lote FROM %1 WHERE id_lote = %2 LIMIT 1;").arg(tabela()).arg(IdLote);
    Query.Open();
    const bool existe = Query.FieldByName(QStringLiteral("id_lote")).AsInteger() != 0;
    Query.Close();
    return existe;
}

void TProtocoloIatf::InserirVazio(qint32 IdLote)
{
    Query.SQL = QStringLiteral("INSERT INTO %1(id_lote) VALUES(%2);").arg(tabela()).arg(IdLote);
    Query.ExecSQL();
}

void TProtocoloIatf::Validar(const TRecordProtocoloIatf &protocolo)
{
    QString msg;
    auto regra = [&msg](bool quebrada, const char *texto) {
        if (quebrada)
            msg += QString::fromUtf8(texto) + QLatin1Char('\r');
    };
    regra(protocolo.data_inseminacao.Value <= 0, "* É necessário informar a data da inseminação. ");
    regra(protocolo.hora_inseminacao.Value <= 0, "* É necessário informar a hora da inseminação. ");
    regra(protocolo.data_inicio_protocolo.Value <= 0, "* É necessário informar a data de início do protocolo.");
    regra(protocolo.uso_implante < 0, "* É necessário informar o uso do implante.");
    if (!msg.isEmpty())
        Raise(msg);
}

void TProtocoloIatf::Alterar(const TRecordProtocoloIatf &protocolo)
{
    // Refused before anything is written: a row holding only the lot id would count
    // as a protocol for the round's rules.
    Validar(protocolo);
    const QString t = tabela();
    TTransaction unidade;
    if (!Existe(protocolo.id_lote))
        InserirVazio(protocolo.id_lote);
    QStringList atribuicoes;
    for (const auto &[coluna, valor] : ColunasProtocoloIatf(protocolo, QString::number(protocolo.uso_implante)))
        atribuicoes << coluna + QStringLiteral(" = ") + valor;
    Query.SQL = QStringLiteral("UPDATE %1 SET %2 WHERE id_lote = %3;")
                    .arg(t, atribuicoes.join(QStringLiteral(", ")), QString::number(protocolo.id_lote));
    Query.ExecSQL();
    unidade.Commit();
}

TRecordProtocoloIatf TProtocoloIatf::Carregar(qint32 IdLote)
{
    TRecordProtocoloIatf p = ProtocoloIatfVazio;
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2 LIMIT 1;").arg(tabela()).arg(IdLote);
    Query.Open();
    auto i = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)).AsInteger(); };
    auto d = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)).AsDateTime(); };
    auto f = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)).AsFloat(); };
    p.id_lote = i("id_lote");
    p.data_inseminacao = d("data_inseminacao");
    p.hora_inseminacao = d("hora_inseminacao");
    p.data_inicio_protocolo = d("data_inicio_protocolo");
    p.id_implante = i("id_implante");
    p.id_estrogeno = i("id_estrogeno");
    p.dose_estrogeno = f("dose_estrogeno");
    p.data_luteolise1 = d("data_luteolise1");
    p.id_produto_luteolise1 = i("id_produto_luteolise1");
    p.dose_luteolise1 = f("dose_luteolise1");
    p.data_luteolise2 = d("data_luteolise2");
    p.id_produto_luteolise2 = i("id_produto_luteolise2");
    p.dose_luteolise2 = f("dose_luteolise2");
    p.data_estimulo_folicular1 = d("data_estimulo_folicular1");
    p.id_produto_estimulo_folicular1 = i("id_produto_estimulo_folicular1");
    p.dose_estimulo_folicular1 = f("dose_estimulo_folicular1");
    p.data_estimulo_folicular2 = d("data_estimulo_folicular2");
    p.id_produto_estimulo_folicular2 = i("id_produto_estimulo_folicular2");
    p.dose_estimulo_folicular2 = f("dose_estimulo_folicular2");
    p.estimulo_folicular_final = Query.FieldByName(QStringLiteral("estimulo_folicular_final")).AsString();
    p.data_estimulo_ovulatorio = d("data_estimulo_ovulatorio");
    p.id_produto_estimulo_ovulatorio = i("id_produto_estimulo_ovulatorio");
    p.dose_estimulo_ovulatorio = f("dose_estimulo_ovulatorio");
    p.data_retirada_implante = d("data_retirada_implante");
    const TField uso = Query.FieldByName(QStringLiteral("uso_implante"));
    if (!uso.IsNull() && !uso.AsString().isEmpty())
        p.uso_implante = uso.AsInteger();
    Query.Close();
    return p;
}

namespace {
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

void TPaginasProtocoloIatf::AtualizarDoPadrao(qint32 idPadrao, DateEdit *edDataInseminacao, const QString &pergunta)
{
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
    if (idPadrao == 0)
        return;
    const TDateTime dataInseminacao = edDataInseminacao->Date();
    if (dataInseminacao.IsEmpty()) {
        Dialogs::Error(QStringLiteral("É necessário informar a data da inseminação."));
        edDataInseminacao->setFocus();
        return;
    }
    if (!Dialogs::Confirm(pergunta))
        return;
    AplicarPadrao(CarregarProtocoloPadraoIatf(idPadrao), dataInseminacao);
}

void TPaginasProtocoloIatf::AplicarPadrao(const TRecordProtocoloPadrao &padrao, TDateTime dataInseminacao)
{
    TRecordProtocoloIatf p = ProtocoloIatfVazio;
    LerProtocolo(p);
    AplicarProtocoloPadrao(padrao, dataInseminacao, p);
    MostrarProtocolo(p);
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
