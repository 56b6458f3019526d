#pragma once

#include "core/ZeosQuery.h"

#include <QPointer>
#include <QWidget>

// Which optional inputs of the IATF animal forms are in use (row 1 of
// tb_configuracoes_iatf): 0 off, anything else on.
struct TRecordConfiguracaoIatf
{
    qint32 opt_ecc = 0;
    qint32 op_peso_kg = 0;
    qint32 opt_tipo_saida_brete = 0;
    qint32 opt_temperatura_retal = 0;
    qint32 opt_escore_cio = 0;
    qint32 opt_ciclicidade = 0;
    qint32 opt_presenca_bezerro = 0;
    qint32 opt_vacina_reprodutiva = 0;
    qint32 opt_descongelador_semen = 0;
    qint32 opt_diametro_folicular = 0;
    qint32 opt_experimento = 0;
    qint32 opt_tratamento = 0;
    qint32 opt_observacao = 0;
    qint32 opt_inseminador = 0;
    qint32 opt_tecnico = 0;
    qint32 opt_status_implante = 0;
};

// One switch: its column, its field, its box in the settings window and the
// control of the animal forms it acts on.
struct OpcaoIatf
{
    const char *coluna;
    qint32 TRecordConfiguracaoIatf::*campo;
    const char *caixa;
    const char *legenda;
    const char *controle;
    // The animal record requires its value: switched off, the input is only marked.
    bool exigido = false;
};
extern const OpcaoIatf OpcoesIatf[16];

// Reads and writes the field settings and switches an animal form's optional
// controls by their object names.
class TConfiguracaoIatf
{
public:
    TConfiguracaoIatf() = default;
    virtual ~TConfiguracaoIatf() = default;

    TZeosQuery Query;

    // The animal form to act on (not owned).
    void DefinirFormulario(QWidget *form) { Formulario = form; }
    bool ExisteConfiguracao();
    // Row 1 with every switch on except the follicle diameter.
    void InserirConfiguracaoPadrao();
    // Inserts the defaults first when the row is missing.
    void Carregar(TRecordConfiguracaoIatf &registro);
    void Gravar(const TRecordConfiguracaoIatf &registro);
    // Greys and disables each control whose switch is 0, enables the others;
    // a control the record requires is greyed but stays usable; the
    // follicle-diameter box is ticked or unticked instead. Controls the form
    // lacks are skipped.
    void AplicarOpcoes(const TRecordConfiguracaoIatf &registro);
    void AplicarConfiguracao();

private:
    QPointer<QWidget> Formulario;
};
