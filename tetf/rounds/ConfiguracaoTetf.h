#pragma once

#include "iatf/rounds/ConfiguracaoCampos.h"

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

struct OpcaoTetf
{
    const char *coluna;
    qint32 TRecordConfiguracaoTetf::*campo;
    const char *caixa;
    const char *legenda;
    const char *controle;
    bool exigido = false;
    qint32 padrao = 1;
};
extern const OpcaoTetf OpcoesTetf[13];

// Reads and writes the TETF field settings and switches an animal form's optional
// controls by their object names: the IATF settings over the TETF table.
class TConfiguracaoTetf : public TConfiguracaoCampos
{
public:
    TConfiguracaoTetf();

    void Carregar(TRecordConfiguracaoTetf &registro) { PreencherRegistro(registro, OpcoesTetf, CarregarValores()); }
    void Gravar(const TRecordConfiguracaoTetf &registro) { GravarValores(ValoresDoRegistro(registro, OpcoesTetf)); }
    void AplicarOpcoes(const TRecordConfiguracaoTetf &registro)
    {
        AplicarValores(ValoresDoRegistro(registro, OpcoesTetf));
    }
};
