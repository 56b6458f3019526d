#pragma once

#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DbGrid;
class QLineEdit;
class QPushButton;
class RadioGroup;
class TLeitorBastao;

// "Localizar Animal": the lot's own IATF1 animals by number, chip or
// traceability number; the chosen one opens in the animal window for a change.
class TfrmLocalizarAnimaisIatf1 : public Form
{
    Q_OBJECT
public:
    explicit TfrmLocalizarAnimaisIatf1(QWidget *parent = nullptr);
    ~TfrmLocalizarAnimaisIatf1() override;

    // Set by the IATF1 work window.
    qint32 IdLote = 0;
    qint32 IdPessoa = 0;
    qint32 IdFazenda = 0;
    int AbrirInventario = 0;
    TFields DadosLote;

    TLeitorBastao *Leitor = nullptr;
    RadioGroup *rgTipoBusca;
    QLineEdit *edBuscaAnimal;
    QPushButton *btnIatf;
    DbGrid *GridAnimais;
    SqlDataSet *tbBuscaAnimaisIatf1;

    void edBuscaAnimalChange();
    void rgTipoBuscaSelectionChanged();
    void GridAnimaisDblClick();
    void btnIatfClick();

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
