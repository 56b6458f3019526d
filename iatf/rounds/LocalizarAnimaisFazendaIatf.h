#pragma once

#include "platform/Form.h"

class DbGrid;
class QLineEdit;
class RadioGroup;
class SqlDataSet;
class TFields;
class TLeitorBastao;

// Look-up of the animals of one farm and breeding season by number, chip or
// traceability code. It only shows: nothing is returned and nothing changes.
class TfrmLocalizarAnimaisFazendaIatf : public Form
{
    Q_OBJECT
public:
    explicit TfrmLocalizarAnimaisFazendaIatf(QWidget *parent = nullptr);
    ~TfrmLocalizarAnimaisFazendaIatf() override;

    qint32 IdFazenda = 0;
    qint32 IdEstacaoMonta = 0;

    QLineEdit *edNomeFazenda;
    QLineEdit *edNomeEstacao;
    RadioGroup *rgTipoBusca;
    QLineEdit *edBuscaAnimal;
    DbGrid *GridAnimais;
    SqlDataSet *tbBuscaAnimais;

    // Any row with id_fazenda, id_estacao_monta, nome_fazenda and nome_estacao.
    void CarregarLote(const TFields &Lote);

    void edBuscaAnimalChange();
    void rgTipoBuscaClick();

    // Opens the window for the opener's lot row, as every opener does.
    static void Abrir(QWidget *owner, const TFields &Lote);

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    TLeitorBastao *m_leitor;
};
