#pragma once

#include "platform/Form.h"

class DbGrid;
class QGroupBox;
class QLineEdit;
class QPushButton;
class RadioGroup;
class SqlDataSet;

// The donor cows. The grid stays empty until a search or "Remover Filtro".
class TfrmListaDoadoras : public Form
{
    Q_OBJECT
public:
    explicit TfrmListaDoadoras(QWidget *parent = nullptr);

    QGroupBox *gbLocalizar;
    RadioGroup *rgTipoBusca;  // 0 "Nome", 1 "RGD", 2 "Fazenda"
    RadioGroup *rgOpcaoBusca; // 0 "Iniciando", 1 "Contendo"
    QLineEdit *edBusca;
    QPushButton *btnExecutarBusca;
    QPushButton *btnRemoverFiltro;
    SqlDataSet *tbListaDoadoras;
    DbGrid *GridDoadoras;
    QPushButton *btnNovoTouro;    // "Novo"
    QPushButton *btnAlterarTouro; // "Alterar"

    void btnExecutarBuscaClick();
    void btnRemoverFiltroClick();
    void btnNovoTouroClick();
    void btnAlterarTouroClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void AtualizarLista();
};
