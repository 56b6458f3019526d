#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class TFields;

// The read-only header of the lot an IATF work window shows above its list.
// The windows take it as a base, so its controls stay their own named members.
struct TDadosLoteIatf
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

// A titled box holding one counter of a work window. groupName may be null for a
// box no one looks up; destaque draws the number bold and larger.
QGroupBox *CriarContador(QWidget *parent, const char *groupName, const QString &caption, const char *labelName,
                         QLabel *&label, const QString &inicial = QStringLiteral("..."), bool destaque = false);

// Counters are written with three digits: "007".
QString TresDigitos(int n);
