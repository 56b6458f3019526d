#pragma once

#include "platform/Form.h"

class DbGrid;
class QGroupBox;
class QLineEdit;
class QPushButton;
class RadioGroup;
class SqlDataSet;

// The bulls and their semen batches. Opens with empty grids unless a search
// text was given (DefinirBusca).
class TfrmListaTouros : public Form
{
    Q_OBJECT
public:
    explicit TfrmListaTouros(QWidget *parent = nullptr);

    // Before ShowModal: the list opens filtered to the bulls whose name holds this text.
    void DefinirBusca(const QString &texto);

    QGroupBox *gbLocalizar;
    RadioGroup *rgTipoBusca;  // 0 "Touro", 1 "Central"
    RadioGroup *rgOpcaoBusca; // 0 "Iniciando", 1 "Contendo"
    QLineEdit *edBusca;
    QPushButton *btnExecutarBusca;
    QPushButton *btnRemoverFiltro;
    SqlDataSet *tbListaTouros;
    DbGrid *GridTouros;
    QPushButton *btnNovoTouro;
    QPushButton *btnAlterarTouro;
    QPushButton *btnOpenUpload;
    QGroupBox *gbPartidas;
    SqlDataSet *tbListaPartidasTouro;
    DbGrid *GridPartidas;
    QPushButton *btnNovaPartida;
    QPushButton *btnAlterarPartida;

    void btnExecutarBuscaClick();
    void btnRemoverFiltroClick();
    void btnNovoTouroClick();
    void btnAlterarTouroClick();
    void btnNovaPartidaClick();
    void btnAlterarPartidaClick();
    void btnOpenUploadClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void AtualizarListas();
    void AtualizarPartidas();
    // The bull upload window; afterwards the list shows the renumbered bulls.
    void AbrirUploads();

    QString BuscaInicial;
};
