/*
 * Declares the settings dialog, whose widget pointers are public and set by the constructor, and a
 * helper that lower-cases an e-mail's ASCII letters. The private records hold the values between
 * loading in FormShow and saving in GravarConfiguracoes, and the Ler methods copy the widgets into
 * them.
 */
#pragma once

#include "core/ConfiguracaoSistema.h"
#include "platform/Form.h"

#include <memory>

class DbLookupCombo;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// The settings window ("Configurações"): diagnosis and inventory switches, the
// preferred breeding season and the partner's data.
class TfrmConfiguracoesSistema : public Form
{
    Q_OBJECT
public:
    explicit TfrmConfiguracoesSistema(QWidget *parent = nullptr);
    ~TfrmConfiguracoesSistema() override;

    // The pages are added in the order 2, 4, 3, 1, matching the page comments below.
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet2 = nullptr; // Diagnósticos
    QWidget *TabSheet4 = nullptr; // Inventários
    QWidget *TabSheet3 = nullptr; // Preferências do Usuário
    QWidget *TabSheet1 = nullptr; // Dados do Parceiro

    QCheckBox *chkAbrirAnimaisSemOrigem = nullptr;
    QGroupBox *gbDiagnosticos = nullptr;
    QCheckBox *chkConsiderarDgAnterior = nullptr;
    QCheckBox *chkInventarioDg = nullptr;
    QCheckBox *chkInventarioIatf = nullptr;
    QGroupBox *gbEstacaoMonta = nullptr;
    DbLookupCombo *cbEstacoesMonta = nullptr;

    QLineEdit *edNomeParceiro = nullptr;
    QLineEdit *edRazaoParceiro = nullptr;
    QLineEdit *edLogradouroParceiro = nullptr;
    QLineEdit *edBairroParceiro = nullptr;
    QLineEdit *edCidadeParceiro = nullptr;
    QLineEdit *edUfParceiro = nullptr;
    QLineEdit *edCepParceiro = nullptr;
    QLineEdit *edFone1Parceiro = nullptr;
    QLineEdit *edFone2Parceiro = nullptr;
    QLineEdit *edEmailParceiro = nullptr;

    QPushButton *btnGravar = nullptr;
    QPushButton *btnCancelar = nullptr;

    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    // Load and save are private, reached only from FormShow and the Gravar button.
    void CarregarConfiguracoes();
    void GravarConfiguracoes();
    void LerParceiro();
    void LerDiagnostico();
    void LerPreferencias();
    void LerInventarios();

    TRecordParceiro FParceiro;
    TRecordDiagnostico FDiagnostico;
    // Stays -1 until loaded, the same value CarregarPreferenciasUsuario gives when no preference
    // is stored.
    qint32 FIdEstacaoMonta = -1;
    TRecordInventarios FInventarios;
    // Non-null only while CarregarConfiguracoes or GravarConfiguracoes is running.
    std::unique_ptr<TConfiguracaoSistema> FConfiguracao;
};

// Lower-cases the letters A to Z only (an e-mail address as it is stored).
QString LowerAsciiLetters(const QString &text);
