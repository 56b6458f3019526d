#pragma once

#include <QString>

class QGroupBox;
class QLineEdit;
class QWidget;
class TFields;

// The read-only header of the lot a round or diagnosis work window of any kind shows
// above its list.
// The windows take it as a base, so its controls stay their own named members.
struct TDadosLote
{
    QGroupBox *gbDadosLote = nullptr;
    QLineEdit *edIdLote = nullptr;
    QLineEdit *edNomeLote = nullptr;
    QLineEdit *edNomeFazenda = nullptr;
    QLineEdit *edNomeEstacao = nullptr;

    // The captions differ from window to window; semFoco keeps the boxes out of
    // the focus chain altogether.
    QGroupBox *CriarDadosLote(QWidget *janela, const QString &titulo, const QString &rotuloEstacao,
                              bool semFoco = false);
    // From the lot's row: id_lote, nome_lote, nome_fazenda, nome_estacao.
    void MostrarDadosLote(const TFields &lote);
};
