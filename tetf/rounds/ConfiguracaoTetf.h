#pragma once

#include "rounds/ConfiguracaoCampos.h"

// Which optional inputs of the TETF animal forms are in use (row 1 of
// tb_configuracoes_tetf): 0 off, anything else on.
struct TRecordConfiguracaoTetf
{
    qint32 Ecc = 0;
    qint32 PesoKg = 0;
    qint32 Doppler = 0;
    qint32 TemperaturaRetal = 0;
    qint32 StatusImplante = 0;
    qint32 Tecnico = 0;
    qint32 NumeroRegistro = 0;
    qint32 PresencaBezerro = 0;
    qint32 VacinaReprodutiva = 0;
    qint32 DescongeladorEmbriao = 0;
    qint32 Experimento = 0;
    qint32 Tratamento = 0;
    qint32 Observacao = 0;
};

using OpcaoTetf = OpcaoCampo<TRecordConfiguracaoTetf>;
extern const OpcaoTetf OpcoesTetf[13];

// The TETF field settings: the shared settings over tb_configuracoes_tetf.
class TConfiguracaoTetf : public TConfiguracaoDe<TRecordConfiguracaoTetf, 13, OpcoesTetf>
{
public:
    TConfiguracaoTetf() : TConfiguracaoDe("tb_configuracoes_tetf") {}
};
