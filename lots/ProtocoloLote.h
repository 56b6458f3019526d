#pragma once

#include "platform/DateTime.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTabWidget>

class TZeosQuery;

// The stages of a hormone protocol, the same in IATF and TETF lots, pre-lots and
// rounds; each kind adds the date and time the protocol leads up to.
struct TRecordProtocoloEtapas
{
    qint32 id_lote = 0;
    TDateTime data_inicio_protocolo;
    qint32 id_implante = 0;
    qint32 id_estrogeno = 0;
    double dose_estrogeno = 0.0;
    qint32 uso_implante = 0; // 0 "Sem ID", 1..5 use number, -1 not chosen
    TDateTime data_luteolise1;
    qint32 id_produto_luteolise1 = 0;
    double dose_luteolise1 = 0.0;
    TDateTime data_luteolise2;
    qint32 id_produto_luteolise2 = 0;
    double dose_luteolise2 = 0.0;
    TDateTime data_estimulo_folicular1;
    qint32 id_produto_estimulo_folicular1 = 0;
    double dose_estimulo_folicular1 = 0.0;
    TDateTime data_estimulo_folicular2;
    qint32 id_produto_estimulo_folicular2 = 0;
    double dose_estimulo_folicular2 = 0.0;
    QString estimulo_folicular_final; // "RB", "RB+ECG", "ECG" or "N"
    TDateTime data_estimulo_ovulatorio;
    qint32 id_produto_estimulo_ovulatorio = 0;
    double dose_estimulo_ovulatorio = 0.0;
    TDateTime data_retirada_implante;
    qint32 dias_lib_touro = 0; // pre-lots only; a lot keeps its own
};

// The GnRH stage, which only TETF protocols have.
struct TEtapaGnrh
{
    TDateTime data_gnrh;
    qint32 id_produto_gnrh = 0;
    double dose_gnrh = 0.0;
};

using TColunas = QList<QPair<QString, QString>>;

// The stage columns with their literals, in the order the protocol tables' insert
// and update statements list them; the caller renders the implant use.
TColunas ColunasEtapas(const TRecordProtocoloEtapas &p, const QString &usoImplante);
TColunas ColunasGnrh(const TEtapaGnrh &g);

// Reads the stages of the current row as stored: dates, products and doses only when
// above 0, the implant use when 0 or more (null reads 0), the final stimulus always.
void LerEtapas(const TZeosQuery &q, TRecordProtocoloEtapas &p);
void LerGnrh(const TZeosQuery &q, TEtapaGnrh &g);

// ---------------------------------------------------------------- the protocol pages

class CurrencyEdit;
class DateEdit;
class DbLookupCombo;
class RadioGroup;
struct TRecordProtocoloPadrao;

// The protocol pages of the lot, pre-lot and round protocol windows ("pcProtocolo"):
// start, two luteolyses, two follicular stimuli, the ovulatory stimulus, GnRH when
// the kind has it, and the implant use, each control named as the windows name it.
// Every tab is shown whole (no scroll arrows): the last one holds a required field.
// The product lists are the shared lookups of dmCombos, opened by the control centre.
class TPaginasProtocolo : public QTabWidget
{
    Q_OBJECT
public:
    // comGrupos: the step's fields sit in a group named after it ("Luteolíse 1:").
    explicit TPaginasProtocolo(QWidget *parent = nullptr, bool comGnrh = false, bool comGrupos = false);

    DateEdit *edDataInicio;
    DbLookupCombo *cbProdutosImplante;
    DbLookupCombo *cbProdutosEstrogenio;
    CurrencyEdit *edDoseEstrogenio;
    DateEdit *edDataLuteolise1;
    DbLookupCombo *cbProdutosLuteolise1;
    CurrencyEdit *edDoseLuteolise1;
    DateEdit *edDataLuteolise2;
    DbLookupCombo *cbProdutosLuteolise2;
    CurrencyEdit *edDoseLuteolise2;
    DateEdit *edDataFolicular1;
    DbLookupCombo *cbProdutosFolicular1;
    CurrencyEdit *edDoseFolicular1;
    RadioGroup *rgEstimuloFolicularFinal;
    DateEdit *edDataFolicular2;
    DbLookupCombo *cbProdutosFolicular2;
    CurrencyEdit *edDoseFolicular2;
    DateEdit *edDataOvulatorio;
    DbLookupCombo *cbProdutosOvulatorio;
    CurrencyEdit *edDoseOvulatorio;
    DateEdit *edDataGnrh = nullptr; // only with GnRH
    DbLookupCombo *cbProdutosGnrh = nullptr;
    CurrencyEdit *edDoseGnrh = nullptr;
    RadioGroup *rgUsoImplante;
    DateEdit *edDataRetiradaImplante;

    // Controls -> protocol: each date when its box holds one, each product from
    // its combo, each dose above 0, the implant use and final stimulus when chosen;
    // what the controls leave empty keeps the value p had.
    void LerProtocolo(TRecordProtocoloEtapas &p) const;
    void LerGnrh(TEtapaGnrh &g) const;
    // Protocol -> controls: dates, products and doses only when above 0 (the
    // others keep what they showed); implant use and final stimulus always
    // (none chosen when the value is not one of the items).
    void MostrarProtocolo(const TRecordProtocoloEtapas &p);
    void MostrarGnrh(const TEtapaGnrh &g);
    // The windows' "Atualizar": asks, then fills the pages from the standard protocol
    // counted back from the date in edData (insemination or transfer); without a date
    // it shows faltaData; nothing without a standard. carregar is the kind's loader
    // of the standard.
    using CarregarPadrao = TRecordProtocoloPadrao (*)(qint32);
    void AtualizarDoPadrao(qint32 idPadrao, DateEdit *edData, const QString &pergunta, const QString &faltaData,
                           CarregarPadrao carregar);
    // Counts a standard protocol back from the date into the pages; what the standard
    // leaves at 0 keeps what the pages showed. GnRH is not part of a standard.
    void AplicarPadrao(const TRecordProtocoloPadrao &padrao, TDateTime data);
};
