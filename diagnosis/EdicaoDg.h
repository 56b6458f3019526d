#pragma once

#include "platform/DateTime.h"
#include "platform/Form.h"
#include "platform/TextEdits.h"

#include <QString>
#include <QVariant>

class CurrencyEdit;
class DateEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct TipoLoteDg;

// What a lot kind changes in the diagnosis form besides the names of its number and
// days (TipoLoteDg).
struct TipoEdicaoDg
{
    const TipoLoteDg &lote;
    bool diasGestacaoAnterior; // the previous round's gestation days are shown
    bool sexoPrenhez;          // the foetal sex is entered
    bool codigoAnterior;       // the previous diagnosis reads "code - name", else its name alone
};

// What sets one diagnosis round's form apart.
struct RodadaEdicaoDg
{
    int numero;          // IATF 1..5, TETF 1..4; 0 for the generic diagnosis of a merged lot
    const char *caption; // "Dados do Animal - DG2"
    qint32 tipoDg;       // round code of the correction window and the work form: IATF 7..11, TETF 16..19
    bool dgAnterior;     // the previous round's diagnosis is shown (not in DG1)
};

// What the form shows of a record, whatever its kind.
struct TExibicaoDg
{
    qint32 idAnimal = 0;
    QString numero;
    QString chip;
    qint32 dias = 0; // since the last insemination or transfer
    QString ultimoServico;
    QString nomePrenhez;
    QString nomeRaca;
    TDateTime dataDg;
    TDateTime dataPrevParto;
    TDateTime dataLibTouro;
    QString nomeTouro;
    QString racaTouro;
    double ecc = 0.0;
    double peso = 0.0;
    QVariant sexo; // the foetal sex as stored (a number or a letter); null: not given
    QString obs;
    QString dgPrenhez;
    qint32 diasGestacao = 0;
    QString origemAnterior;
    QString prenhezAnterior;
    qint32 diasGestacaoAnterior = 0;
    qint32 idLote = 0;
    QString nomeLote;
};

// What the user entered, to be copied into the record before a save.
struct TEntradasDg
{
    double ecc = -1.0; // below 0: the record keeps its own
    double peso = -1.0;
    // The foetal sex as the box gives it: the stored value while left alone, else the
    // chosen item's code; null for "0 - Não informado" and where the kind has none.
    QVariant sexo;
    const QLineEdit *caixaObs = nullptr;
    qint32 diasGestacao = 0;
    QString dgPrenhez; // empty: no diagnosis chosen
    TDateTime agora;
    qint32 idTecnico = 0; // 0: the record keeps its technician
};

// The columns every kind's record shares, shown as they are, and those the kind
// names its own way.
template <class R>
TExibicaoDg ExibicaoDg(const R &r, const QString &numero, qint32 dias, const QString &nomeRaca, double peso)
{
    TExibicaoDg e;
    e.idAnimal = r.id_animal;
    e.numero = numero;
    e.dias = dias;
    e.nomeRaca = nomeRaca;
    e.peso = peso;
    e.chip = r.numero_chip;
    e.ultimoServico = r.origem_animal;
    e.nomePrenhez = r.nome_prenhez;
    e.dataDg = r.data_dg;
    e.dataPrevParto = r.data_prev_parto;
    e.dataLibTouro = r.data_lib_touro;
    e.nomeTouro = r.nome_touro;
    e.racaTouro = r.nome_raca_touro;
    e.ecc = r.ecc_dg;
    e.obs = r.obs;
    e.dgPrenhez = r.dg_prenhez;
    e.diasGestacao = r.dias_gestacao;
    e.origemAnterior = r.origem_prenhez_anterior;
    e.diasGestacaoAnterior = r.dias_gestacao_anterior;
    e.idLote = r.id_lote;
    e.nomeLote = r.nome_lote;
    return e;
}

// The entries into the columns every kind's record shares; the weight goes to the
// kind's own column.
template <class R>
void AplicarEntradasDg(const TEntradasDg &e, R &r, double &peso)
{
    if (e.ecc >= 0)
        r.ecc_dg = e.ecc;
    if (e.peso >= 0)
        peso = e.peso;
    r.obs = TextoDaCaixa(e.caixaObs, r.obs);
    r.dias_gestacao = e.diasGestacao;
    if (!(r.data_hora_op.Value > 0))
        r.data_hora_op = e.agora;
    if (e.idTecnico > 0)
        r.id_tecnico_us = e.idTecnico;
    r.dg_prenhez = e.dgPrenhez;
}

// One calculation, chosen by the button, then the record class's save. Worked on a
// copy: a failed save leaves the loaded values for the next try.
template <class R, class A>
void CalcularEGravarDg(R &registro, A &animal, bool porDiasGestacao)
{
    R calculado = registro;
    if (porDiasGestacao)
        animal.CalcularPorDiasGestacao(calculado);
    else
        animal.CalcularPorDiagnostico(calculado);
    animal.Gravar(calculado);
    registro = calculado;
}

// F2: the kind's correction window J over a copy of the record, with the opener's
// code. After OK the record is the corrected copy (its identification changed, the
// rest, the entries included, as it was); true then.
template <class J, class R>
bool CorrigirDadosDg(QWidget *dono, R &registro, qint32 codigo)
{
    int resultado;
    R corrigido;
    {
        J frm(dono);
        frm.DefinirAnimal(registro);
        frm.Codigo = codigo;
        resultado = frm.ShowModal();
        corrigido = frm.Animal();
    }
    if (resultado != mrOk)
        return false;
    registro = corrigido;
    return true;
}

// "Dados do Animal - DGn": one animal of a diagnosis round and its pregnancy
// diagnosis, saved either by a diagnosis code or by the gestation days measured. A
// save closes the form with OK; a failed one leaves it open with the user's entries.
// The kinds (IATF, TETF) give the record: its load, its save, its correction.
class TfrmEdicaoDg : public Form
{
    Q_OBJECT
public:
    TfrmEdicaoDg(const TipoEdicaoDg &tipo, const RodadaEdicaoDg &rodada, QWidget *parent);
    ~TfrmEdicaoDg() override;

    const RodadaEdicaoDg &Rodada() const { return m_rodada; }

    // Set by the opener before ShowModal.
    qint32 IdAnimal = 0;
    qint32 IdLote = 0;    // not used by the form
    TDateTime DataDg;     // not used by the form: it shows the row's own date
    qint32 IdTecnico = 0; // 0 = the row keeps its technician

    UpperEdit *edNumeroChip;
    UpperEdit *edNumero; // named after the kind: edNumeroAnimal, edNumeroReceptora
    QLineEdit *edDias;   // edDiasInseminada, edDiasTransferencia
    QLineEdit *edUltimoServico;
    QLineEdit *edNomePrenhez;
    QLineEdit *edNomeRaca;
    DateEdit *edDataDg;
    DateEdit *edDataPrevisaoParto;
    DateEdit *edDataLibTouro;
    QLineEdit *edNomeTouro;
    QLineEdit *edRacaTouro;
    QLabel *Label20;       // the generic diagnosis only
    QLineEdit *edNomeLote; // the generic diagnosis only: the animal's member lot
    CurrencyEdit *edEcc;
    CurrencyEdit *edPesoAnimalKg;
    QLineEdit *edObservacao;
    QComboBox *cbSexoPrenhez; // null where the kind has no foetal sex
    QGroupBox *gbDgAnterior;  // null in DG1
    QLineEdit *edOrigemPrenhezAnterior;
    QLineEdit *edPrenhezAnterior;
    QLineEdit *edDiasGestacaoAnterior; // null where the kind does not show it
    QGroupBox *gbDiasGestacao;
    DigitsEdit *edDiasGestacao;
    QPushButton *btnGravarDiasGestacao;
    QGroupBox *gbDiagnostico;
    QComboBox *cbDiagnostico;
    QPushButton *btnGravarDiagnostico;
    QPushButton *btnAlterarDados;

    // Save modes.
    enum { PorDiasGestacao = 1, PorDiagnostico = 2 };

    void CarregarAnimal();
    void LerCampos();
    void Gravar(int modo);

    void btnGravarDiasGestacaoClick();
    void btnGravarDiagnosticoClick();
    void btnAlterarDadosClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *event) override;

    // The kind's record: loaded, shown, filled from the entries, saved.
    virtual void CarregarRegistro(qint32 idAnimal) = 0;
    virtual TExibicaoDg Exibicao() const = 0;
    virtual void AplicarEntradas(const TEntradasDg &entradas) = 0;
    // One calculation and the save; raises on failure.
    virtual void CalcularEGravar(bool porDiasGestacao) = 0;
    // After the success message, before the work form's refresh.
    virtual void AposGravar() {}
    // The correction of the animal's data: true after OK, the record then holding
    // the corrected animal.
    virtual bool CorrigirDados() = 0;

private:
    void Mostrar(const TExibicaoDg &e);

    const TipoEdicaoDg &m_tipo;
    const RodadaEdicaoDg &m_rodada;
};
