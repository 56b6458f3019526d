#pragma once

#include "core/ConfiguracaoSistema.h"
#include "platform/DateTime.h"
#include "platform/Form.h"

class DbGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class RadioGroup;
class SqlDataSet;
class TLeitorBastao;
class TfrmLocalizarAnimaisDg;
struct TipoLoteDg;

// What a lot kind changes in the diagnosis search: its views by round code, the
// code of its merged lots' generic diagnosis (searched over the merged lot) and the
// diagnosis forms it opens. Each kind's row lives with its diagnosis (kLocalizarDgIatf
// in iatf/diagnosis, kLocalizarDgTetf in tetf/diagnosis).
struct TipoLocalizarDg
{
    const char *objeto; // "frmLocalizarAnimaisDgIatf"
    const TipoLoteDg &lote;
    // The search view of a round code; table names come only from this function.
    // An unknown code raises.
    QString (*visao)(int codigo);
    int codigoGenerico;
    // Opens the diagnosis form of the code's round for the row's animal.
    void (*abrir)(TfrmLocalizarAnimaisDg &frm, int codigo, qint32 idLoteLinha, qint32 idAnimal,
                  TDateTime dataDgLinha);
    // Records an animal not found as one without origin (the settings permitting);
    // null where the kind records none.
    void (*semOrigem)(TfrmLocalizarAnimaisDg &frm, const QString &texto);
};

// "Localizar Animal" of a diagnosis round: finds an animal of the round by number,
// chip or traceability number (typed or read by the stick reader) and opens its
// diagnosis form; where the kind allows, an animal that is not found may be recorded
// as one without origin. TfrmLocalizarAnimaisDgIatf and TfrmLocalizarAnimaisDgTetf are
// this window over their kind's row.
class TfrmLocalizarAnimaisDg : public Form
{
    Q_OBJECT
public:
    TfrmLocalizarAnimaisDg(const TipoLocalizarDg &tipo, QWidget *parent);
    ~TfrmLocalizarAnimaisDg() override;

    const TipoLocalizarDg &Tipo() const { return m_tipo; }

    // Set by the opener before showing. IdLote is the merged lot for code 22.
    int TipoDg = 0;
    TDateTime DataDg;
    qint32 IdTecnico = 0;
    qint32 IdLote = 0;
    int InventarioDg = 0;
    // Read when shown.
    TRecordDiagnostico Diagnostico;

    RadioGroup *rgTipoBusca;
    QLabel *Label1;
    QLineEdit *edBuscaAnimal;
    QPushButton *btnOpenDiagnostico;
    SqlDataSet *tbBuscaAnimais;
    DbGrid *GridAnimais;

    void ConfigurarLeitor();
    void edBuscaAnimalChange();
    void rgTipoBuscaSelectionChanged();
    void GridAnimaisDblClick();
    void btnOpenDiagnosticoClick();

    // The statement of a search, as the window runs it (text taken literally).
    static QString SqlBusca(const TipoLocalizarDg &tipo, int codigo, int TipoBusca, const QString &Texto,
                            qint32 IdLote);

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    const TipoLocalizarDg &m_tipo;
    TLeitorBastao *m_leitor;
};

// The controls of every "Localizar Animal" of a diagnosis round, named and laid out
// in the window: the kind of search, the box (named as its window names it), the open
// button and the list of animals (numbered by the kind's number column); Enter walks
// from the box to the button.
void CriarControlesBuscaDg(Form *janela, const char *nomeBusca, RadioGroup *&rgTipoBusca, QLabel *&Label1,
                           QLineEdit *&busca, QPushButton *&btnOpenDiagnostico, SqlDataSet *&tbBuscaAnimais,
                           DbGrid *&GridAnimais, const char *colunaNumero = "numero_animal");
