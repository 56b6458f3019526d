#pragma once

#include "sync/JanelaUploads.h"

// "Upload de Touros": the bulls created here, sent and renumbered to the service's ids.
class TfrmUploadsTouros : public TJanelaUploads
{
    Q_OBJECT
public:
    explicit TfrmUploadsTouros(QWidget *parent = nullptr);

    SqlDataSet *tbUploadTouros;
    DbGrid *GridUploadTouros;
    QPushButton *btnSelectAllTouros;
    QPushButton *btnClearSelectionTouros;
    QPushButton *bnUploadTouros;

    void btnSelectAllTourosClick() { SelecionarTodos(m_touros); }
    void btnClearSelectionTourosClick() { LimparSelecao(m_touros); }
    void bnUploadTourosClick() { Upload(m_touros); }

private:
    Pagina m_touros;
};
