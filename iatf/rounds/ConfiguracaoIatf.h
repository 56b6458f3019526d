#pragma once

#include "iatf/rounds/ConfiguracaoCampos.h"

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
    // Its value in a new row.
    qint32 padrao = 1;
};
extern const OpcaoIatf OpcoesIatf[16];

// Reads and writes the IATF field settings and switches an animal form's optional
// controls by their object names.
class TConfiguracaoIatf : public TConfiguracaoCampos
{
public:
    TConfiguracaoIatf();

    void Carregar(TRecordConfiguracaoIatf &registro) { PreencherRegistro(registro, OpcoesIatf, CarregarValores()); }
    void Gravar(const TRecordConfiguracaoIatf &registro) { GravarValores(ValoresDoRegistro(registro, OpcoesIatf)); }
    // The follicle-diameter box is ticked or unticked instead of greyed.
    void AplicarOpcoes(const TRecordConfiguracaoIatf &registro)
    {
        AplicarValores(ValoresDoRegistro(registro, OpcoesIatf));
    }
};
