#pragma once

#include <QString>

class DbLookupCombo;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QWidget;
class SqlDataSet;

// The destination of a record of the generic round of a merged lot, as its animal
// windows show it: "Lote Destino:" among the merged lot's member lots and the
// member lot's round ("Operação:"). A found candidate brings both; only a new animal
// has its lot chosen here.
class TDestinoGenerico
{
public:
    QGroupBox *gbLoteDestino = nullptr;
    DbLookupCombo *cbListaLotes = nullptr;
    SqlDataSet *tbListaLotes = nullptr;
    QGroupBox *gbOperacao = nullptr;
    QLineEdit *edOperacao = nullptr;

protected:
    // Creates the boxes on form over the members in tabelaLotes; returns their row.
    QHBoxLayout *CriarDestino(QWidget *form, const char *tabelaLotes);
    // On showing: the member list of the merged lot, nothing chosen, the box closed.
    void AbrirDestino(qint32 idLoteMesclado);
    void FecharDestino();
    // A stored record: its lot and round, locked.
    void DestinoGravado(qint32 idLote, const QString &tipo);
    // A candidate's lot and round (colunaTipo of its row), or none. With none, the
    // lot of a new animal typed one after another stays chosen (manterLote), and the
    // box opens for a new animal.
    void ExibirDestino(const SqlDataSet *candidato, const char *colunaTipo, bool novo, bool manterLote);
    qint32 LoteDestino() const;
};
