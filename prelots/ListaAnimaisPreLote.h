#pragma once

#include "core/Gerais.h"
#include "platform/DadosLote.h"
#include "lots/TipoPreLote.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DbGrid;
class QComboBox;
class QLabel;
class QPushButton;

// "Animais do Pré-Lote": the animals of one pre-lot of either kind with their ticks,
// the animal window for a new or a changed animal, the delete and the bulk change
// of the ticked animals.
class TfrmListaAnimaisPreLote : public Form, public TDadosLote
{
    Q_OBJECT
public:
    TfrmListaAnimaisPreLote(const TipoPreLote &tipo, QWidget *parent);
    ~TfrmListaAnimaisPreLote() override;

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
    QComboBox *cbSequencia = nullptr; // kinds that keep the entry order

    // From the opener's pre-lot row (id_lote, nome_lote, nome_fazenda, nome_estacao,
    // id_fazenda, id_pessoa): the header, and the list opened on its first row.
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
    // The kind's animal window owned by this one: Operacao, IdAnimal, IdLote, IdFazenda
    // and IdPessoa set, shown modally.
    virtual void AbrirJanelaAnimal(int operacao, qint32 idAnimal, qint32 idFazenda, qint32 idPessoa) = 0;

    // Shows the animal window of class J as every kind does.
    template <class J>
    void MostrarAnimal(int operacao, qint32 idAnimal, qint32 idFazenda, qint32 idPessoa)
    {
        J frm(this);
        frm.Operacao = operacao;
        if (operacao == 1)
            frm.IdAnimal = idAnimal;
        frm.IdLote = IdLote;
        frm.IdFazenda = idFazenda;
        frm.IdPessoa = idPessoa;
        frm.ShowModal();
    }

private:
    // The ids of the ticked animals in list order; empty after the message.
    TArrInteger ColetarSelecionados();
    void EscreverSelecionados();
    void EscreverQtdAnimais();
    void AbrirAnimal(int operacao, qint32 idAnimal);

    const TipoPreLote &m_tipo;
};
