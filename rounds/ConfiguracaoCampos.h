#pragma once

#include "core/ZeosQuery.h"
#include "platform/Form.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPushButton;

// One optional input of the animal forms: its column in the settings row, its box
// in the settings window, the control it acts on and its value in a new row.
struct CampoConfiguracao
{
    const char *coluna;
    const char *caixa;
    const char *legenda;
    const char *controle;
    // The animal record requires its value: switched off, the input is only marked.
    bool exigido;
    qint32 padrao;
};

// Which optional inputs of one lot kind's animal forms are in use (row 1 of the
// kind's settings table): 0 off, anything else on. Reads and writes the row and
// switches a form's controls by their object names.
class TConfiguracaoCampos
{
public:
    // tabela comes from a fixed list in code.
    TConfiguracaoCampos(const char *tabela, const QList<CampoConfiguracao> &campos);
    virtual ~TConfiguracaoCampos() = default;

    TZeosQuery Query;

    // The animal form to act on (not owned).
    void DefinirFormulario(QWidget *form) { Formulario = form; }
    bool ExisteConfiguracao();
    void InserirConfiguracaoPadrao();
    // The switches in the order of the fields; inserts the defaults first when the row is missing.
    QList<qint32> CarregarValores();
    void GravarValores(const QList<qint32> &valores);
    // Greys and disables each control whose switch is 0, enables the others; a
    // control the record requires is greyed but stays usable; a check box is
    // ticked or unticked instead. Controls the form lacks are skipped.
    void AplicarValores(const QList<qint32> &valores);
    void AplicarConfiguracao();

protected:
    QPointer<QWidget> Formulario;

private:
    const char *m_tabela;
    QList<CampoConfiguracao> m_campos;
};

// The fields of a typed settings record as the shared code reads them.
template <class Opcao, std::size_t N>
QList<CampoConfiguracao> CamposDasOpcoes(const Opcao (&opcoes)[N])
{
    QList<CampoConfiguracao> c;
    for (const Opcao &o : opcoes)
        c.append({o.coluna, o.caixa, o.legenda, o.controle, o.exigido, o.padrao});
    return c;
}
template <class Registro, class Opcao, std::size_t N>
QList<qint32> ValoresDoRegistro(const Registro &r, const Opcao (&opcoes)[N])
{
    QList<qint32> v;
    for (const Opcao &o : opcoes)
        v.append(r.*o.campo);
    return v;
}
template <class Registro, class Opcao, std::size_t N>
void PreencherRegistro(Registro &r, const Opcao (&opcoes)[N], const QList<qint32> &valores)
{
    for (std::size_t i = 0; i < N && qsizetype(i) < valores.size(); ++i)
        r.*opcoes[i].campo = valores[qsizetype(i)];
}

// One switch of a kind's typed settings record: its column, its member, its box in
// the settings window and the control of the animal forms it acts on.
template <class Registro>
struct OpcaoCampo
{
    const char *coluna;
    qint32 Registro::*campo;
    const char *caixa;
    const char *legenda;
    const char *controle;
    // The animal record requires its value: switched off, the input is only marked.
    bool exigido = false;
    // Its value in a new row.
    qint32 padrao = 1;
};

// The field settings of one lot kind over its typed record and its table of switches.
template <class Registro, std::size_t N, const OpcaoCampo<Registro> (&Opcoes)[N]>
class TConfiguracaoDe : public TConfiguracaoCampos
{
public:
    explicit TConfiguracaoDe(const char *tabela) : TConfiguracaoCampos(tabela, CamposDasOpcoes(Opcoes)) {}

    void Carregar(Registro &registro) { PreencherRegistro(registro, Opcoes, CarregarValores()); }
    void Gravar(const Registro &registro) { GravarValores(ValoresDoRegistro(registro, Opcoes)); }
    // A check box is ticked or unticked instead of greyed.
    void AplicarOpcoes(const Registro &registro) { AplicarValores(ValoresDoRegistro(registro, Opcoes)); }
};

// The settings window of one lot kind: a box per optional input, in columns of
// `linhas`; saving applies the choice to the calling form at once.
class TfrmConfiguracoesCampos : public Form
{
    Q_OBJECT
public:
    struct Tipo
    {
        const char *nome;    // object name
        const char *titulo;  // caption
        const char *grupo;   // caption of the box group
        const char *nomeGrupo;
        const char *tabela;  // the settings table
        int linhas;          // boxes per column
        QList<int> ordemTab; // positions in the order Tab walks them; empty: field order
    };
    TfrmConfiguracoesCampos(const Tipo &tipo, const QList<CampoConfiguracao> &campos, QWidget *parent);

    // The animal form that opened the window (not owned).
    void DefinirFormulario(QWidget *form) { Formulario = form; }

    QGroupBox *gbCampos;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;
    QCheckBox *Caixa(int i) const { return m_caixas.at(i); }

private:
    QPointer<QWidget> Formulario;
    const char *m_tabela;
    QList<CampoConfiguracao> m_campos;
    QList<QCheckBox *> m_caixas;
};
