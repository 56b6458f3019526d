#pragma once

#include "core/ConfiguracaoSistema.h"
#include "diagnosis/ContadoresDg.h"
#include "diagnosis/ControleDgAtivo.h"
#include "platform/DadosLote.h"
#include "platform/DateTime.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DbGrid;
class QComboBox;
class QPushButton;

// What one diagnosis round's work form is made of, a row of a kind's table
// (kRodadasDgIatf, kRodadasDgTetf); the rest is shared.
struct RodadaDg
{
    int numero;           // IATF 1..5, TETF 1..4
    int tipoDg;           // round code handed to the search, list and forms: IATF 7..11, TETF 16..19
    const char *lista;    // "view_lista_dg1", "view_lista_tedg1"
    const char *contagem; // "view_count_diag_dg1", "view_count_diag_tedg1"
};

class TfrmControleDg;

// The windows a lot kind's diagnosis work form opens.
struct JanelasControleDg
{
    void (*localizarAnimal)(TfrmControleDg &frm);
    void (*abrirDiagnostico)(TfrmControleDg &frm, qint32 idAnimal, TDateTime dataDg);
    void (*localizarAnimaisFazenda)(TfrmControleDg &frm);
    void (*animaisSemOrigem)(TfrmControleDg &frm); // null: no button, no F9
};

// What a lot kind changes in the diagnosis work form. Each kind's row lives with its
// diagnosis (kControleDgIatf in iatf/diagnosis, the TETF row in tetf/diagnosis).
struct TipoControleDg
{
    const TipoLoteDg &lote;
    bool ordem; // the "Ordem:" box, by number or by diagnosis
    const JanelasControleDg &janelas;
};

// The work form of one diagnosis round of a lot: the round's animals with their
// diagnosis, four counters, and the openers of the search, the diagnosis form, the
// farm search and (IATF) the animals without origin. TfrmControleIatfDg1..5 are
// this form for their round, and so are the TETF diagnosis work forms.
class TfrmControleDg : public Form, public TDadosLote, public TContadoresDg
{
    Q_OBJECT
public:
    TfrmControleDg(const TipoControleDg &tipo, const RodadaDg &rodada, QWidget *parent);
    ~TfrmControleDg() override;

    const RodadaDg &Rodada() const { return m_rodada; }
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
    const RodadaDg &m_rodada;
    ControleDgAtivo::TRegistro m_registro;
};
