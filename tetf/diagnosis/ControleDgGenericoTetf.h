#pragma once

#include "iatf/diagnosis/ContadoresDgIatf.h"
#include "iatf/diagnosis/ExportacaoDgGenerico.h"
#include "iatf/lots/DadosLoteIatf.h"
#include "platform/DateTime.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DbGrid;
class QPushButton;

// Work form of the generic diagnosis of a merged TETF lot: every recipient of its
// member lots with the four counters summed over them; opens the diagnosis form of a
// row with the row's member lot, and writes the diagnoses back into the member lots
// on demand and always on close.
class TfrmControleDgGenericoTetf : public Form, public TDadosLoteIatf, public TContadoresDgIatf
{
    Q_OBJECT
public:
    explicit TfrmControleDgGenericoTetf(QWidget *parent = nullptr);

    // Set by the caller; IdLote (the merged lot) before CarregarLote.
    qint32 IdLote = 0;
    TDateTime DataDiagnostico;
    qint32 IdTecnico = 0;
    TFields Lote;

    SqlDataSet *tbListaAnimaisDgGenerico;
    SqlDataSet *tbResumoDg;
    DbGrid *GridAnimais;
    QPushButton *btnLocalizarAnimal;
    QPushButton *btnLocalizarAnimaisFazenda;
    QPushButton *btnAtualizarLotes;

    void CarregarLote(const TFields &Dados);
    void AtualizarGrade();

    void btnLocalizarAnimalClick();
    void btnLocalizarAnimaisFazendaClick();
    void btnAtualizarLotesClick();
    void GridAnimaisDblClick();

protected:
    bool FormCloseQuery() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    TExportacaoDgGenerico m_exportacao;
};

// Fills the merged TETF lot operations' entries of the generic diagnosis (opening and
// work form); called at start-up.
void RegistrarDgGenericoTetf();
