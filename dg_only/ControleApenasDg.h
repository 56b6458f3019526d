#pragma once

#include "core/ConfiguracaoSistema.h"
#include "diagnosis/ContadoresDg.h"
#include "diagnosis/ControleDgAtivo.h"
#include "dg_only/RodadaApenasDg.h"
#include "platform/DadosLote.h"
#include "platform/DateTime.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

#include <memory>

class DbGrid;
class QPushButton;

// The work window of one round of a diagnosis-only lot: the lot's header, four
// counters, the round's animals and the openers of the animal and search windows.
// TfrmControleApenasDg1..4 are this window for their round.
// Not the shared diagnosis work form (diagnosis/ControleDg): no round precedes these
// rounds, so the window adds and deletes the animals, with no farm search or order box.
class TfrmControleApenasDg : public Form, public TDadosLote, public TContadoresDg
{
    Q_OBJECT
public:
    TfrmControleApenasDg(const RodadaApenasDg &rodada, QWidget *parent);
    ~TfrmControleApenasDg() override;

    const RodadaApenasDg &Rodada() const { return m_rodada; }

    // Set by the opener: IdLote before CarregarLote, DataDg before showing.
    qint32 IdLote = 0;
    TDateTime DataDg;
    TRecordInventarios Inventarios;

    SqlDataSet *tbListaAnimais; // "tbListaAnimaisDgN"
    SqlDataSet *tbResumo;       // "tbResumoDgN"
    DbGrid *GridAnimais;
    QPushButton *btnNovoAnimal;
    QPushButton *btnExcluirAnimal;
    QPushButton *btnLocalizarAnimal; // null in DG1

    void CarregarLote(const TFields &DadosLote);
    // Re-reads the list on the same row number and rewrites the counters.
    void AtualizarGrade();

    void btnNovoAnimalClick();
    void btnExcluirAnimalClick();
    void btnLocalizarAnimalClick();
    void GridAnimaisDblClick();

    // The work window of round 1..4 shown modally over dono, as the operations window opens it.
    static void Abrir(QWidget *dono, int rodada, qint32 IdLote, const TFields &DadosLote, TDateTime DataDg);

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void AbrirAnimal(int modo, qint32 idAnimal, TDateTime dataDg);

    const RodadaApenasDg &m_rodada;
    ControleDgAtivo::TRegistro m_registro;
};

class TfrmControleApenasDg1 : public TfrmControleApenasDg
{
    Q_OBJECT
public:
    explicit TfrmControleApenasDg1(QWidget *parent = nullptr) : TfrmControleApenasDg(kRodadasApenasDg[0], parent) {}
};
class TfrmControleApenasDg2 : public TfrmControleApenasDg
{
    Q_OBJECT
public:
    explicit TfrmControleApenasDg2(QWidget *parent = nullptr) : TfrmControleApenasDg(kRodadasApenasDg[1], parent) {}
};
class TfrmControleApenasDg3 : public TfrmControleApenasDg
{
    Q_OBJECT
public:
    explicit TfrmControleApenasDg3(QWidget *parent = nullptr) : TfrmControleApenasDg(kRodadasApenasDg[2], parent) {}
};
class TfrmControleApenasDg4 : public TfrmControleApenasDg
{
    Q_OBJECT
public:
    explicit TfrmControleApenasDg4(QWidget *parent = nullptr) : TfrmControleApenasDg(kRodadasApenasDg[3], parent) {}
};

// The named work window of round 1..4, for openers that hold the round as a number.
std::unique_ptr<TfrmControleApenasDg> CriarControleApenasDg(int rodada, QWidget *parent);
