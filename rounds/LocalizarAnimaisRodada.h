#pragma once

#include "platform/Form.h"
#include "platform/SqlDataSet.h"

#include <QList>

class DbGrid;
class QLineEdit;
class QPushButton;
class RadioGroup;
class TLeitorBastao;

// A grid column of a search: title, field, width, alignment.
struct ColunaBusca
{
    const char *titulo;
    const char *campo;
    int largura;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
};

// What sets one lot kind's search in a round apart.
struct BuscaAnimaisRodada
{
    const char *nome;          // object name of the window
    const char *view;          // "view_busca_animais_iatf1"
    const char *colunaNumero;  // the animal number: "numero_animal", "numero_receptora"
    const char *consulta;      // object name of the query
    const char *botao;         // object name of the button that opens the animal
    const char *legendaBotao;  // "IATF"
    QList<ColunaBusca> colunas;
};

// "Localizar Animal": the lot's own animals of a round by number, chip or
// traceability number; the chosen one opens in the round's animal window for a
// change. The list opens with every animal of the lot.
class TfrmLocalizarAnimaisRodada : public Form
{
    Q_OBJECT
public:
    TfrmLocalizarAnimaisRodada(const BuscaAnimaisRodada &busca, QWidget *parent);
    ~TfrmLocalizarAnimaisRodada() override;

    qint32 IdLote = 0; // set by the work window

    TLeitorBastao *Leitor = nullptr;
    RadioGroup *rgTipoBusca;
    QLineEdit *edBuscaAnimal;
    QPushButton *btnRodada;
    DbGrid *GridAnimais;
    SqlDataSet *tbBusca;

    void edBuscaAnimalChange();
    void rgTipoBuscaSelectionChanged();
    void GridAnimaisDblClick();
    void btnRodadaClick();

protected:
    // Opens the animal window for a change of the animal.
    virtual void AbrirAnimal(qint32 idAnimal) = 0;
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString Coluna() const;
    const BuscaAnimaisRodada &m_busca;
};

// Look-up of the animals of one farm and breeding season by number, chip or
// traceability code. It only shows: nothing is returned and nothing changes.
class TfrmLocalizarAnimaisFazenda : public Form
{
    Q_OBJECT
public:
    TfrmLocalizarAnimaisFazenda(const BuscaAnimaisRodada &busca, QWidget *parent);
    ~TfrmLocalizarAnimaisFazenda() override;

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

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    TLeitorBastao *m_leitor;
    const BuscaAnimaisRodada &m_busca;
};

// Opens a farm search for the opener's lot row, as every opener does.
template <class Janela>
void AbrirLocalizarAnimaisFazenda(QWidget *owner, const TFields &Lote)
{
    Janela frm(owner);
    frm.CarregarLote(Lote);
    frm.ShowModal();
}

// A reader reads chips: the search kind becomes the chip, and a connected serial
// reader writes into the search box.
void LigarLeitorABusca(TLeitorBastao *leitor, RadioGroup *tipoBusca, QLineEdit *busca);
