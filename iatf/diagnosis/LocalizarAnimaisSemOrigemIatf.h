#pragma once

#include "platform/DateTime.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DbGrid;
class QLineEdit;
class QPushButton;
class RadioGroup;
class TLeitorBastao;

// "Localizar Animal" of the lists of animals without origin: by number, chip or
// traceability number within the lot (or merged lot, code 22).
class TfrmLocalizarAnimaisSemOrigemIatf : public Form
{
    Q_OBJECT
public:
    explicit TfrmLocalizarAnimaisSemOrigemIatf(QWidget *parent = nullptr);
    ~TfrmLocalizarAnimaisSemOrigemIatf() override;

    // Copied from the list that opens it.
    int TipoDg = 0;
    qint32 IdLote = 0;
    TDateTime DataDg;

    TLeitorBastao *Leitor = nullptr;
    RadioGroup *rgTipoBusca;
    QLineEdit *edBusca;
    QPushButton *btnOpenDiagnostico;
    DbGrid *GridAnimais;
    SqlDataSet *tbBuscaAnimais;

    void edBuscaChange();
    void GridAnimaisDblClick();
    void btnOpenDiagnosticoClick();

    // The statement of a search (the text matched literally anywhere in the column).
    static QString SqlBusca(int tipoBusca, const QString &texto, qint32 idLote, bool mesclado);

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool LeitorSerialConectado() const;
};
