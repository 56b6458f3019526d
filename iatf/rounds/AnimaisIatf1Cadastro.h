#pragma once

#include "iatf/rounds/AnimalIatf1.h"
#include "iatf/rounds/CamposAnimalIatf.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

#include <QPointer>

class CurrencyEdit;
class DbGrid;
class DbLookupCombo;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class RadioGroup;
class TLeitorBastao;
class UpperEdit;

// "Dados do Animal - IATF1": one animal of round IATF1 of a lot. A new animal
// starts from the lot's entry memory and may be looked up among the animals
// downloaded for checking; the window then stays open for the next one. A
// stored animal is shown, changed and the window closes.
class TfrmAnimaisIatf1Cadastro : public Form, public TCamposAnimalIatf
{
    Q_OBJECT
public:
    explicit TfrmAnimaisIatf1Cadastro(QWidget *parent = nullptr);
    ~TfrmAnimaisIatf1Cadastro() override;

    // Set by the opener before ShowModal.
    int Operacao = 0; // 0 new animal, 1 change of IdAnimal
    qint32 IdAnimal = 0;
    qint32 IdLote = 0;
    int AbrirInventario = 0;
    int FocarEcc = 0;
    TFields Lote;
    qint32 IdFazenda = 0;
    qint32 IdPessoa = 0;

    TLeitorBastao *Leitor = nullptr;
    TRecordAnimalIatf Registro;
    TRecordMemoAnimalIatf Memoria;

    QCheckBox *chkBaseCliente;
    QGroupBox *gbLocalizarAnimal;
    RadioGroup *rgTipoBusca;
    RadioGroup *rgTipoBase;
    QLineEdit *edBuscaAnimal;
    QPushButton *btnImportarAnimal;
    DbGrid *GridAnimais;
    SqlDataSet *tbBuscaAnimais;
    QPushButton *btnGravar;
    QPushButton *btnTouros;
    QPushButton *btnDescarte;
    QPushButton *btnLocalizarAnimaisFazenda;
    QPushButton *btnConfiguracoes;

    // Keeps the caller's lot row and takes its farm and client.
    void DefinirLote(const TFields &lote);

    void btnGravarClick();
    void btnImportarAnimalClick();
    void btnTourosClick();
    void btnDescarteClick();
    void btnLocalizarAnimaisFazendaClick();
    void btnConfiguracoesClick();
    void edBuscaAnimalChange();
    void chkBaseClienteChange();
    void rgTipoBuscaSelectionChanged();
    void GridAnimaisDblClick();

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CarregarDados();
    void CarregarMemoria();
    void PreencherRegistro();
    void PreencherMemoria();
    void IncluirAnimal();
    void AlterarAnimal();
    void LimparCampos();
    void VerificarNumero();
    void AplicarConfiguracao();
    void AbrirAnimalInventario();
    void VincularLeitor();
    void Vincular(QWidget *alvo);
    bool LeitorSerialConectado() const;
    void AtualizarControle();
    QList<SqlDataSet *> Listas() const;

    // The row as loaded for a change: what the window does not show is kept.
    TRecordAnimalIatf m_carregado;
};
