#pragma once

#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

#include <QString>
#include <QTabWidget>

// The hormone protocol of one round of a lot (columns of the protocol tables).
struct TRecordProtocoloIatf
{
    qint32 id_lote = 0;
    TDateTime data_inicio_protocolo;
    qint32 id_implante = 0;
    qint32 id_estrogeno = 0;
    double dose_estrogeno = 0.0;
    qint32 uso_implante = 0; // 0 "Sem ID", 1..5 use number, -1 not chosen
    TDateTime data_inseminacao;
    TDateTime hora_inseminacao; // time of day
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

// Every new protocol starts from this: nothing chosen yet.
inline const TRecordProtocoloIatf ProtocoloIatfVazio = [] {
    TRecordProtocoloIatf p;
    p.uso_implante = -1;
    p.estimulo_folicular_final = QStringLiteral("N");
    return p;
}();

// Codes of the final follicular stimulus in the order of the windows' radio items.
inline constexpr const char *CodigosEstimuloFolicularFinal[] = {"RB", "RB+ECG", "ECG", "N"};
// Position of a code in that list, or -1.
int IndiceEstimuloFolicularFinal(const QString &codigo);
// The code at a position ("N" outside the list).
QString CodigoEstimuloFolicularFinal(int indice);

// The protocol columns with their literals, in the order the protocol tables'
// insert and update statements list them; the caller renders the implant use.
QList<QPair<QString, QString>> ColunasProtocoloIatf(const TRecordProtocoloIatf &p, const QString &usoImplante);

// ---------------------------------------------------------------- protocol of a round

// Which protocol table a protocol is kept in: 0..4 the rounds IATF1..IATF5, 5 the
// generic IATF of a merged lot's member, 6 the merged lot itself. The same 0..5
// select the animal tables when a protocol is written onto selected animals.
enum : int {
    ProtocoloIatf1 = 0,
    ProtocoloIatf2 = 1,
    ProtocoloIatf3 = 2,
    ProtocoloIatf4 = 3,
    ProtocoloIatf5 = 4,
    ProtocoloIatfGenerico = 5,
    ProtocoloIatfMesclado = 6,
};
// The table of a code, or empty for any other code.
QString TabelaProtocoloIatf(int TipoProtocolo);

// Reads and writes the one protocol row a lot has in the table of TipoProtocolo.
class TProtocoloIatf
{
public:
    TProtocoloIatf() = default;
    virtual ~TProtocoloIatf() = default;

    TZeosQuery Query;
    int TipoProtocolo = 0; // set by the caller after creation

    QString NomeTabela() const { return TabelaProtocoloIatf(TipoProtocolo); }
    bool Existe(qint32 IdLote);
    // A row holding only the lot id.
    void InserirVazio(qint32 IdLote);
    // Raises one exception listing every broken rule, one "* " line each.
    void Validar(const TRecordProtocoloIatf &protocolo);
    // Validates, then writes the lot's row, creating it when missing: both or nothing.
    void Alterar(const TRecordProtocoloIatf &protocolo);
    // The lot's row; without one, the empty protocol with no final stimulus.
    TRecordProtocoloIatf Carregar(qint32 IdLote);

private:
    // The table of TipoProtocolo; raises for a code that names none.
    QString tabela() const;
};

// ---------------------------------------------------------------- the protocol pages

class CurrencyEdit;
class DateEdit;
class DbLookupCombo;
class RadioGroup;
struct TRecordProtocoloPadrao;

// The protocol pages of the lot and pre-lot windows ("pcProtocolo"): start, two
// luteolyses, two follicular stimuli, the ovulatory stimulus and the implant use,
// each control named as the windows name it. The product lists are the shared
// lookups of dmCombos, opened by the IATF control centre.
class TPaginasProtocoloIatf : public QTabWidget
{
    Q_OBJECT
public:
    explicit TPaginasProtocoloIatf(QWidget *parent = nullptr);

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
    RadioGroup *rgUsoImplante;
    DateEdit *edDataRetiradaImplante;

    // Controls -> protocol: each date when its box holds one, each product from
    // its combo, each dose above 0, the implant use and final stimulus when chosen;
    // what the controls leave empty keeps the value p had.
    void LerProtocolo(TRecordProtocoloIatf &p) const;
    // Protocol -> controls: dates, products and doses only when above 0 (the
    // others keep what they showed); implant use and final stimulus always
    // (none chosen when the value is not one of the items).
    void MostrarProtocolo(const TRecordProtocoloIatf &p);
    // Counts a standard protocol back from the insemination date into the pages;
    // what the standard leaves at 0 keeps what the pages showed.
    // The windows' "Atualizar": asks, then fills the pages from the standard protocol
    // counted back from the insemination date; nothing without a standard or a date.
    void AtualizarDoPadrao(qint32 idPadrao, DateEdit *edDataInseminacao, const QString &pergunta);
    void AplicarPadrao(const TRecordProtocoloPadrao &padrao, TDateTime dataInseminacao);
};
