#pragma once

#include "core/ConfiguracaoSistema.h"
#include "iatf/diagnosis/ContadoresDgIatf.h"
#include "iatf/diagnosis/ExportacaoDgGenerico.h"
#include "iatf/lots/DadosLoteIatf.h"
#include "platform/DateTime.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DbGrid;
class QComboBox;
class QPushButton;

// Work form of the generic diagnosis of a merged lot: every animal of its member
// lots with the four counters summed over them; opens the diagnosis form of a row
// and writes the diagnoses back into the member lots on demand and always on close.
class TfrmControleDgGenericoIatf : public Form, public TDadosLoteIatf, public TContadoresDgIatf
{
    Q_OBJECT
public:
    explicit TfrmControleDgGenericoIatf(QWidget *parent = nullptr);
    ~TfrmControleDgGenericoIatf() override;

    // Set by the caller; IdLoteMesclado before CarregarLote.
    qint32 IdLoteMesclado = 0;
    TDateTime DataDg;
    qint32 IdTecnico = 0;
    TFields DadosLote;
    TRecordInventarios Inventarios;

    SqlDataSet *tbListaAnimaisDgGenerico;
    SqlDataSet *tbResumoDg;
    DbGrid *GridAnimais;
    QPushButton *btnLocalizarAnimal;
    QPushButton *btnLocalizarAnimaisFazenda;
    QPushButton *btnAtualizarLotes;
    QPushButton *btnAnimaisSemOrigem;
    QComboBox *cbSequencia;

    void CarregarLote(const TFields &Dados);
    void AtualizarGrade();

    void btnLocalizarAnimalClick();
    void btnLocalizarAnimaisFazendaClick();
    void btnAtualizarLotesClick();
    void btnAnimaisSemOrigemClick();
    void cbSequenciaSelect();
    void GridAnimaisDblClick();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    TExportacaoDgGenerico m_exportacao{kDgGenericoIatf};
};
