#pragma once

#include "rounds/ConfiguracaoCampos.h"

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

using OpcaoIatf = OpcaoCampo<TRecordConfiguracaoIatf>;
extern const OpcaoIatf OpcoesIatf[16];

// The IATF field settings: the shared settings over tb_configuracoes_iatf.
class TConfiguracaoIatf : public TConfiguracaoDe<TRecordConfiguracaoIatf, 16, OpcoesIatf>
{
public:
    TConfiguracaoIatf() : TConfiguracaoDe("tb_configuracoes_iatf") {}
};
