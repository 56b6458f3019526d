#pragma once

#include "core/ConfiguracaoSistema.h"
#include "diagnosis/ContadoresDg.h"
#include "diagnosis/ControleDgAtivo.h"
#include "lots/DadosLote.h"
#include "platform/DateTime.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DbGrid;
class QComboBox;
class QPushButton;

// What one diagnosis round's work form is made of; the rest is shared.
struct RodadaDgIatf
{
    int numero;           // IATF 1..5, TETF 1..4
    int tipoDg;           // round code handed to the search, list and forms: IATF 7..11, TETF 16..19
    const char *lista;    // "view_lista_dg1", "view_lista_tedg1"
    const char *contagem; // "view_count_diag_dg1", "view_count_diag_tedg1"
};
extern const RodadaDgIatf kRodadasDgIatf[5];

class TfrmControleIatfDg;

// The windows a lot kind's diagnosis work form opens.
struct JanelasControleDg
{
    void (*localizarAnimal)(TfrmControleIatfDg &frm);
    void (*abrirDiagnostico)(TfrmControleIatfDg &frm, qint32 idAnimal, TDateTime dataDg);
    void (*localizarAnimaisFazenda)(TfrmControleIatfDg &frm);
    void (*animaisSemOrigem)(TfrmControleIatfDg &frm); // null: no button, no F9
};

// What a lot kind changes in the diagnosis work form; kControleDgIatf here, the
// TETF row lives with the TETF diagnosis.
struct TipoControleDg
{
    const TipoLoteDg &lote;
    bool ordem; // the "Ordem:" box, by number or by diagnosis
    const JanelasControleDg &janelas;
};
extern const TipoControleDg kControleDgIatf;

// The work form of one diagnosis round of a lot: the round's animals with their
// diagnosis, four counters, and the openers of the search, the diagnosis form, the
// farm search and (IATF) the animals without origin. TfrmControleIatfDg1..5 are
// this form for their round, and so are the TETF diagnosis work forms.
class TfrmControleIatfDg : public Form, public TDadosLoteIatf, public TContadoresDgIatf
{
    Q_OBJECT
public:
    TfrmControleIatfDg(const RodadaDgIatf &rodada, QWidget *parent);
    TfrmControleIatfDg(const TipoControleDg &tipo, const RodadaDgIatf &rodada, QWidget *parent);
    ~TfrmControleIatfDg() override;

    const RodadaDgIatf &Rodada() const { return m_rodada; }
    const TipoControleDg &Tipo() const { return m_tipo; }

    // Set by the caller: IdLote before CarregarLote, DataDg and IdTecnico before showing.
    qint32 IdLote = 0;
    TDateTime DataDg;
    qint32 IdTecnico = 0;
    TFields DadosLote;
    TRecordInventarios Inventarios;

    SqlDataSet *tbListaAnimais; // "tbListaAnimaisDgN"
    SqlDataSet *tbResumo;       // "tbResumoDgN"
    DbGrid *GridAnimais;
    QPushButton *btnLocalizarAnimal;
    QComboBox *cbSequencia; // null where the kind has no "Ordem:" box
    QPushButton *btnLocalizarAnimaisFazenda;
    QPushButton *btnAnimaisSemOrigem; // null where the kind has no animals without origin

    void CarregarLote(const TFields &DadosLote);
    // Re-reads the list on the same row number and rewrites the counters.
    void AtualizarGrade();

    void btnLocalizarAnimalClick();
    void btnLocalizarAnimaisFazendaClick();
    void btnAnimaisSemOrigemClick();
    void cbSequenciaSelect();
    void GridAnimaisDblClick();

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    const TipoControleDg &m_tipo;
    const RodadaDgIatf &m_rodada;
    ControleDgAtivo::TRegistro m_registro;
};

class TfrmControleIatfDg1 : public TfrmControleIatfDg
{
    Q_OBJECT
public:
    explicit TfrmControleIatfDg1(QWidget *parent = nullptr) : TfrmControleIatfDg(kRodadasDgIatf[0], parent) {}
};

class TfrmControleIatfDg2 : public TfrmControleIatfDg
{
    Q_OBJECT
public:
    explicit TfrmControleIatfDg2(QWidget *parent = nullptr) : TfrmControleIatfDg(kRodadasDgIatf[1], parent) {}
};

class TfrmControleIatfDg3 : public TfrmControleIatfDg
{
    Q_OBJECT
public:
    explicit TfrmControleIatfDg3(QWidget *parent = nullptr) : TfrmControleIatfDg(kRodadasDgIatf[2], parent) {}
};

class TfrmControleIatfDg4 : public TfrmControleIatfDg
{
    Q_OBJECT
public:
    explicit TfrmControleIatfDg4(QWidget *parent = nullptr) : TfrmControleIatfDg(kRodadasDgIatf[3], parent) {}
};

class TfrmControleIatfDg5 : public TfrmControleIatfDg
{
    Q_OBJECT
public:
    explicit TfrmControleIatfDg5(QWidget *parent = nullptr) : TfrmControleIatfDg(kRodadasDgIatf[4], parent) {}
};
