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
class TfrmLocalizarAnimaisDgIatf;
struct TipoLoteDg;

// What a lot kind changes in the diagnosis search: its views by round code, the
// code of its merged lots' generic diagnosis (searched over the merged lot) and the
// diagnosis forms it opens. kLocalizarDgIatf here, the TETF row with the TETF diagnosis.
struct TipoLocalizarDg
{
    const char *objeto; // "frmLocalizarAnimaisDgIatf"
    const TipoLoteDg &lote;
    // The search view of a round code; table names come only from this function.
    // An unknown code raises.
    QString (*visao)(int codigo);
    int codigoGenerico;
    // Opens the diagnosis form of the code's round for the row's animal.
    void (*abrir)(TfrmLocalizarAnimaisDgIatf &frm, int codigo, qint32 idLoteLinha, qint32 idAnimal,
                  TDateTime dataDgLinha);
    // An animal not found may be recorded as one without origin (the settings permitting).
    bool semOrigem;
};
extern const TipoLocalizarDg kLocalizarDgIatf;

// "Localizar Animal" of a diagnosis round: finds an animal of the round by number,
// chip or traceability number (typed or read by the stick reader) and opens its
// diagnosis form; an IATF animal that is not found may be recorded as one without
// origin. IATF round codes: 7..11 = DG1..DG5 of a lot, 22 = generic diagnosis of a
// merged lot. The TETF diagnosis search is this window over its own kind.
class TfrmLocalizarAnimaisDgIatf : public Form
{
    Q_OBJECT
public:
    explicit TfrmLocalizarAnimaisDgIatf(QWidget *parent = nullptr);
    TfrmLocalizarAnimaisDgIatf(const TipoLocalizarDg &tipo, QWidget *parent);
    ~TfrmLocalizarAnimaisDgIatf() override;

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

    void AbrirDg1(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDg(1, IdAnimal, DataDgLinha); }
    void AbrirDg2(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDg(2, IdAnimal, DataDgLinha); }
    void AbrirDg3(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDg(3, IdAnimal, DataDgLinha); }
    void AbrirDg4(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDg(4, IdAnimal, DataDgLinha); }
    void AbrirDg5(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDg(5, IdAnimal, DataDgLinha); }
    // The IATF diagnosis form of round 1..5.
    void AbrirDg(int rodada, qint32 IdAnimal, TDateTime DataDgLinha);
    // IdLoteMembro is the member lot of the row, not the merged lot.
    void AbrirDgGenerico(qint32 IdLoteMembro, qint32 IdAnimal, TDateTime DataDgLinha);
    void AbrirAnimalSemOrigem(const QString &Texto);

    // The statement of a search, as the window runs it (text taken literally).
    static QString SqlBusca(int TipoDg, int TipoBusca, const QString &Texto, qint32 IdLote);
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
