#pragma once

#include "core/Gerais.h"
#include "iatf/lots/DadosLoteIatf.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DbGrid;
class QComboBox;
class QLabel;
class QPushButton;

// "Animais do Pré-Lote": the animals of one IATF pre-lot with their ticks, the
// animal window for a new or a changed animal, the delete and the bulk change of
// the ticked animals.
class TfrmControlePreLotesIatf : public Form, public TDadosLoteIatf
{
    Q_OBJECT
public:
    explicit TfrmControlePreLotesIatf(QWidget *parent = nullptr);
    ~TfrmControlePreLotesIatf() override;

    // Set by the opener before CarregarPreLote.
    qint32 IdLote = 0;
    TFields PreLote;

    SqlDataSet *tbAnimaisPreLote;
    DbGrid *GridAnimaisPreLote;
    QPushButton *btnSelectAllAnimais;
    QPushButton *btnClearSelectionAnimais;
    QPushButton *btnAlterarSelecionados;
    QPushButton *btnNovoAnimal;
    QPushButton *btnAlterarAnimal;
    QPushButton *btnExcluirAnimal;
    QLabel *lbQtdAnimais;
    QLabel *lbQtdSelecionados;
    QComboBox *cbSequencia;

    void CarregarPreLote(const TFields &Dados);
    // Re-reads the list keeping the current animal (by id) and the ticks.
    void AtualizarGrade();

    void btnSelectAllAnimaisClick();
    void btnClearSelectionAnimaisClick();
    void btnAlterarSelecionadosClick();
    void btnNovoAnimalClick();
    void btnAlterarAnimalClick();
    void btnExcluirAnimalClick();
    void cbSequenciaSelect();

protected:
    void FormClose() override;

private:
    // The ids of the ticked animals in list order; empty after the message.
    TArrInteger ColetarSelecionados();
    void EscreverSelecionados();
    void EscreverQtdAnimais();
    void AbrirAnimal(int operacao, qint32 idAnimal);
};
