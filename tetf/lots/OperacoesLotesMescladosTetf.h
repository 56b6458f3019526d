#pragma once

#include "control/OperacoesLotesMesclados.h"

// "Selecionar Operações" of one merged TETF lot: the shared window over the TETF kind;
// the generic TETF, the generic diagnosis and the protocol window are reached through
// the TETF rounds' registry.
class TfrmOperacoesLotesMescladosTetf : public TfrmOperacoesLotesMesclados
{
    Q_OBJECT
public:
    explicit TfrmOperacoesLotesMescladosTetf(QWidget *parent = nullptr);

    QPushButton *const btnTetfGenerico = btnGenerico;

    void btnTetfGenericoClick() { btnGenericoClick(); }

protected:
    void ImportarGenerico() override;
    void AbrirControleGenerico() override;
    void ImportarDgGenerico(TDateTime dataDg) override;
    void AbrirControleDgGenerico(TDateTime dataDg, qint32 idTecnico) override;
    void AbrirProtocolo(qint32 idLote, int tipoProtocolo, const TFields &dados) override;
};
