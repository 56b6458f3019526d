/*
 * Maps a lot's protocol between stored rows, record structs and a tabbed set of controls.
 * ColunasEtapas and ColunasGnrh turn a record into column and SQL-literal pairs for writing, and
 * LerEtapas and LerGnrh read a stored row into a record. TPaginasProtocolo builds one tab per step
 * and moves values between its controls and the records. Reading and showing both skip empty
 * values (ids, doses and dates of zero, empty date boxes), so the target keeps what it held.
 * AplicarPadrao reads the screen into a fresh record, applies the standard with the chosen date
 * and shows the result again.
 */
#include "lots/ProtocoloLote.h"

#include "core/DataModuleCombos.h"
#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "lots/ProtocoloPadrao.h"
#include "platform/Controles.h"
#include "platform/CurrencyEdit.h"
#include "platform/DateEdit.h"
#include "platform/DbLookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/RadioGroup.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QTabBar>
#include <QVBoxLayout>

// Returns the step columns as name and literal pairs. The implant use arrives already formatted
// from the caller, so this function does not decide how an unset use is written.
TColunas ColunasEtapas(const TRecordProtocoloEtapas &p, const QString &usoImplante)
{
    return {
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

// The three GnRH columns, in the same name and literal form as ColunasEtapas.
TColunas ColunasGnrh(const TEtapaGnrh &g)
{
    return {
        {QStringLiteral("data_gnrh"), SqlDateLiteral(g.data_gnrh)},
        {QStringLiteral("id_produto_gnrh"), SqlIntLiteral(g.id_produto_gnrh)},
        {QStringLiteral("dose_gnrh"), SqlFloatLiteral(g.dose_gnrh)},
    };
}

namespace {
// What the stored row holds, only where it is above 0 (the field keeps its value otherwise).
struct Leitor
{
    // Holds a reference to the query, so each read takes whatever row the query is on when the
    // call is made.
    const TZeosQuery &q;
    void id(const char *campo, qint32 &destino) const
    {
        // A stored id of 0, or a null one, which reads as 0, leaves destino untouched. For
        // example, an id 5 set earlier stays 5 when the row holds 0.
        const qint32 v = q.FieldByName(QLatin1String(campo)).AsInteger();
        if (v > 0)
            destino = v;
    }
    void data(const char *campo, TDateTime &destino) const
    {
        const TDateTime v = q.FieldByName(QLatin1String(campo)).AsDateTime();
        // A Value of 0 or below counts as no date and keeps the previous one.
        if (v.Value > 0)
            destino = v;
    }
    void dose(const char *campo, double &destino) const
    {
        const double v = q.FieldByName(QLatin1String(campo)).AsFloat();
        if (v > 0)
            destino = v;
    }
};
} // namespace

// Every field except the final stimulus goes through Leitor, so an empty stored value keeps the
// record's prior value. A caller that wants blanks must pass in a cleared record.
void LerEtapas(const TZeosQuery &q, TRecordProtocoloEtapas &p)
{
    const Leitor l{q};
    l.data("data_inicio_protocolo", p.data_inicio_protocolo);
    l.id("id_implante", p.id_implante);
    l.id("id_estrogeno", p.id_estrogeno);
    l.dose("dose_estrogeno", p.dose_estrogeno);
    l.data("data_luteolise1", p.data_luteolise1);
    l.id("id_produto_luteolise1", p.id_produto_luteolise1);
    l.dose("dose_luteolise1", p.dose_luteolise1);
    l.data("data_luteolise2", p.data_luteolise2);
    l.id("id_produto_luteolise2", p.id_produto_luteolise2);
    l.dose("dose_luteolise2", p.dose_luteolise2);
    l.data("data_estimulo_folicular1", p.data_estimulo_folicular1);
    l.id("id_produto_estimulo_folicular1", p.id_produto_estimulo_folicular1);
    l.dose("dose_estimulo_folicular1", p.dose_estimulo_folicular1);
    l.data("data_estimulo_folicular2", p.data_estimulo_folicular2);
    l.id("id_produto_estimulo_folicular2", p.id_produto_estimulo_folicular2);
    l.dose("dose_estimulo_folicular2", p.dose_estimulo_folicular2);
    // The final follicular stimulus is text and is copied exactly as stored, even when empty,
    // unlike the fields around it.
    p.estimulo_folicular_final = q.FieldByName(QStringLiteral("estimulo_folicular_final")).AsString();
    l.data("data_estimulo_ovulatorio", p.data_estimulo_ovulatorio);
    l.id("id_produto_estimulo_ovulatorio", p.id_produto_estimulo_ovulatorio);
    l.dose("dose_estimulo_ovulatorio", p.dose_estimulo_ovulatorio);
    l.data("data_retirada_implante", p.data_retirada_implante);
    // Null ("Sem ID" as stored) reads as 0.
    const qint32 uso = q.FieldByName(QStringLiteral("uso_implante")).AsInteger();
    // Any use from 0 up replaces the record's value. Only a negative reading keeps the caller's
    // value, such as the -1 that PreencherRegistro and AplicarPadrao set first.
    if (uso >= 0)
        p.uso_implante = uso;
}

void LerGnrh(const TZeosQuery &q, TEtapaGnrh &g)
{
    const Leitor l{q};
    l.data("data_gnrh", g.data_gnrh);
    l.id("id_produto_gnrh", g.id_produto_gnrh);
    l.dose("dose_gnrh", g.dose_gnrh);
}

namespace {
// Every product combo shows the nome_produto field of the lookup dataset it is given.
DbLookupCombo *produtos(QWidget *parent, const char *name, SqlDataSet *lookup)
{
    return CriarLookup(parent, name, lookup, QStringLiteral("nome_produto"));
}

CurrencyEdit *dose(QWidget *parent, const char *name)
{
    auto *ed = CriarControle<CurrencyEdit>(parent, name);
    // Doses show two decimals with thousand separators and refuse negative entry, so lerDose only
    // sees values from 0 up.
    ed->SetDisplayFormat(QStringLiteral("###,##0.00"));
    ed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ed->SetAllowNegative(false);
    return ed;
}

// An empty date box leaves destino as it was rather than writing an empty date.
void lerData(const DateEdit *ed, TDateTime &destino)
{
    const TDateTime d = ed->Date();
    if (!d.IsEmpty())
        destino = d;
}

// A dose of 0 counts as not given. Clearing a 2.5 dose to 0 therefore keeps whatever dose the
// record already held, not 0.
void lerDose(const CurrencyEdit *ed, double &destino)
{
    if (ed->Value() > 0)
        destino = ed->Value();
}

// The show helpers never clear a control. A zero or empty value leaves the control as it is, so
// showing a record only overwrites the fields that record sets.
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

TPaginasProtocolo::TPaginasProtocolo(QWidget *parent, bool comGnrh, bool comGrupos) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("pcProtocolo"));
    // Every tab stays in sight: the window grows to hold them rather than hiding
    // the last ones behind scroll arrows.
    tabBar()->setUsesScrollButtons(false);
    tabBar()->setElideMode(Qt::ElideNone);
    // A page's fields, in the group that names the step when the kind draws one.
    auto novaPagina = [comGrupos](const QString &titulo) -> QWidget * {
        auto *page = new QWidget;
        if (!comGrupos)
            return page;
        auto *grupo = new QGroupBox(titulo + QLatin1Char(':'), page);
        auto *lay = new QVBoxLayout(page);
        lay->addWidget(grupo);
        lay->addStretch(1);
        return grupo;
    };
    // Walks back from a group box to its page, so addTab always gets the page whichever widget
    // novaPagina returned.
    auto paginaDe = [](QWidget *w) { return qobject_cast<QGroupBox *>(w) ? w->parentWidget() : w; };
    // One page: a date, a product and a dose (and what else the page holds).
    auto pagina = [this, novaPagina, paginaDe](const QString &titulo, DateEdit *&data, const char *dataName,
                                               DbLookupCombo *&produto, const char *produtoName, SqlDataSet *lookup,
                                               CurrencyEdit *&doseEd, const char *doseName) {
        // Builds the Data, Produto and Dosagem rows and hands the new controls out through the
        // reference parameters. It returns the form so the caller can append more rows.
        QWidget *page = novaPagina(titulo);
        auto *form = new QFormLayout(page);
        data = CriarControle<DateEdit>(page, dataName);
        produto = produtos(page, produtoName, lookup);
        doseEd = dose(page, doseName);
        form->addRow(QStringLiteral("Data:"), data);
        form->addRow(QStringLiteral("Produto:"), produto);
        form->addRow(QStringLiteral("Dosagem:"), doseEd);
        addTab(paginaDe(page), titulo);
        return form;
    };

    // "Início" has two products.
    {
        // Início is built by hand because it has two product combos, implant and estrogen, sharing
        // a single dose.
        QWidget *page = novaPagina(QStringLiteral("Início"));
        auto *form = new QFormLayout(page);
        edDataInicio = CriarControle<DateEdit>(page, "edDataInicio");
        cbProdutosImplante = produtos(page, "cbProdutosImplante", dmCombos->tbComboProdutosImplante);
        cbProdutosEstrogenio = produtos(page, "cbProdutosEstrogenio", dmCombos->tbComboProdutosEstrogenio);
        edDoseEstrogenio = dose(page, "edDoseEstrogenio");
        form->addRow(QStringLiteral("Data:"), edDataInicio);
        form->addRow(QStringLiteral("Implante:"), cbProdutosImplante);
        form->addRow(QStringLiteral("Estrogênio:"), cbProdutosEstrogenio);
        form->addRow(QStringLiteral("Dosagem:"), edDoseEstrogenio);
        addTab(paginaDe(page), QStringLiteral("Início"));
    }
    pagina(QStringLiteral("Luteolíse 1"), edDataLuteolise1, "edDataLuteolise1", cbProdutosLuteolise1,
           "cbProdutosLuteolise1", dmCombos->tbComboProdutosLuteolise, edDoseLuteolise1, "edDoseLuteolise1");
    pagina(QStringLiteral("Luteolíse 2"), edDataLuteolise2, "edDataLuteolise2", cbProdutosLuteolise2,
           "cbProdutosLuteolise2", dmCombos->tbComboProdutosLuteolise, edDoseLuteolise2, "edDoseLuteolise2");
    // The form of Folicular 1 is kept so the final-stimulus group can be appended to it as a last
    // row.
    QFormLayout *folicular1 =
        pagina(QStringLiteral("Estímulo Folicular 1"), edDataFolicular1, "edDataFolicular1", cbProdutosFolicular1,
               "cbProdutosFolicular1", dmCombos->tbComboProdutosFolicular, edDoseFolicular1, "edDoseFolicular1");
    // The group's parent is the form's widget, which is the page or its group box depending on
    // comGrupos.
    rgEstimuloFolicularFinal = CriarControle<RadioGroup>(
        folicular1->parentWidget(), "rgEstimuloFolicularFinal", QStringLiteral("Estímulo Final:"),
        QStringList{QStringLiteral("RB"), QStringLiteral("RB + ECG"), QStringLiteral("ECG"), QStringLiteral("Nenhum")},
        2);
    {
        // The items carry codes from CodigosEstimuloFolicularFinal, so Code and ShowCode exchange
        // the stored text rather than the item index.
        QVariantList codigos;
        for (const char *c : CodigosEstimuloFolicularFinal)
            codigos << QString::fromLatin1(c);
        rgEstimuloFolicularFinal->setCodes(codigos);
    }
    folicular1->addRow(rgEstimuloFolicularFinal);
    pagina(QStringLiteral("Estímulo Folicular 2"), edDataFolicular2, "edDataFolicular2", cbProdutosFolicular2,
           "cbProdutosFolicular2", dmCombos->tbComboProdutosFolicular, edDoseFolicular2, "edDoseFolicular2");
    pagina(QStringLiteral("Estímulo Ovulatório"), edDataOvulatorio, "edDataOvulatorio", cbProdutosOvulatorio,
           "cbProdutosOvulatorio", dmCombos->tbComboProdutosOvulatorio, edDoseOvulatorio, "edDoseOvulatorio");
    // Without the GnRH tab these controls are never created. LerGnrh and MostrarGnrh test
    // edDataGnrh and return early in that case.
    if (comGnrh)
        pagina(QStringLiteral("GNRH"), edDataGnrh, "edDataGnrh", cbProdutosGnrh, "cbProdutosGnrh",
               dmCombos->tbComboProdutosGnrh, edDoseGnrh, "edDoseGnrh");
    {
        // The implant-use tab is built directly on a plain page, so it has no group box even when
        // comGrupos is set.
        auto *page = new QWidget;
        auto *lay = new QVBoxLayout(page);
        rgUsoImplante = CriarControle<RadioGroup>(
            page, "rgUsoImplante", QStringLiteral("Uso do Implante:"),
            QStringList{QStringLiteral("Sem ID"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                        QStringLiteral("4"), QStringLiteral("5")},
            6);
        edDataRetiradaImplante = CriarControle<DateEdit>(page, "edDataRetiradaImplante");
        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("Data retirada do implante:"), edDataRetiradaImplante);
        lay->addWidget(rgUsoImplante);
        lay->addLayout(form);
        lay->addStretch(1);
        addTab(page, QStringLiteral("Uso do Implante"));
    }
}

void TPaginasProtocolo::LerProtocolo(TRecordProtocoloEtapas &p) const
{
    lerData(edDataInicio, p.data_inicio_protocolo);
    // Product ids are always assigned from the combos. Dates and doses, by contrast, only
    // overwrite the record when the control holds a value.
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
    // A stored code no item names ("eCG", a use 7) comes back as stored.
    if (const QVariant uso = rgUsoImplante->Code(); uso.isValid())
        p.uso_implante = uso.toInt();
    // An unchosen group leaves the record's text as it was, for example the "N" that
    // PreencherRegistro puts in first.
    if (const QVariant estimulo = rgEstimuloFolicularFinal->Code(); estimulo.isValid())
        p.estimulo_folicular_final = estimulo.toString();
}

void TPaginasProtocolo::LerGnrh(TEtapaGnrh &g) const
{
    // Kinds built without the GnRH tab have no such controls, and their GnRH fields keep whatever
    // the record held.
    if (!edDataGnrh)
        return;
    lerData(edDataGnrh, g.data_gnrh);
    g.id_produto_gnrh = cbProdutosGnrh->KeyValueInt();
    lerDose(edDoseGnrh, g.dose_gnrh);
}

void TPaginasProtocolo::AtualizarDoPadrao(qint32 idPadrao, DateEdit *edData, const QString &pergunta,
                                          const QString &faltaData, CarregarPadrao carregar)
{
    // Focus is cleared first so that a control being edited gives up focus before the date and the
    // pages are read.
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
    // No standard protocol chosen: the method returns without any message.
    if (idPadrao <= 0)
        return;
    const TDateTime data = edData->Date();
    // AplicarPadrao needs the event date. Without it, the kind's message is shown and focus
    // returns to that date box.
    if (data.IsEmpty()) {
        Dialogs::Error(faltaData);
        edData->setFocus();
        return;
    }
    if (!Dialogs::Confirm(pergunta))
        return;
    // The kind's loader fetches the standard only after the user confirms.
    AplicarPadrao(carregar(idPadrao), data);
}

void TPaginasProtocolo::AplicarPadrao(const TRecordProtocoloPadrao &padrao, TDateTime data)
{
    // The standard is applied to what the pages show now. The -1 keeps the use marked unset when
    // no item is chosen.
    TRecordProtocoloEtapas p;
    p.uso_implante = -1;
    LerProtocolo(p);
    AplicarProtocoloPadrao(padrao, data, p);
    MostrarProtocolo(p);
}

void TPaginasProtocolo::MostrarProtocolo(const TRecordProtocoloEtapas &p)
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
    // A negative use means unset and is passed as an invalid QVariant. Any use from 0 up is passed
    // as its number.
    rgUsoImplante->ShowCode(p.uso_implante >= 0 ? QVariant(p.uso_implante) : QVariant());
    rgEstimuloFolicularFinal->ShowCode(p.estimulo_folicular_final);
}

void TPaginasProtocolo::MostrarGnrh(const TEtapaGnrh &g)
{
    // No GnRH tab on this kind, so there is nothing to show.
    if (!edDataGnrh)
        return;
    mostrarData(edDataGnrh, g.data_gnrh);
    mostrarId(cbProdutosGnrh, g.id_produto_gnrh);
    mostrarDose(edDoseGnrh, g.dose_gnrh);
}
