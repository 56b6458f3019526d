#pragma once

#include "rounds/AlterarSelecionadosRodada.h"
#include "tetf/rounds/UpdateSelecionadosTetf.h"

// The bulk change of a transfer round. The opener sets Animais (the ticked ids in
// list order) and Fase (12 to 15, 21 the generic TETF).
class TfrmAlterarSelecionadosTetf : public TfrmAlterarSelecionadosRodada
{
    Q_OBJECT
public:
    explicit TfrmAlterarSelecionadosTetf(QWidget *parent = nullptr);

    TArrInteger &Animais = IdsAnimais;
    TRecordAlteracaoSelecionadosTetf Alteracoes = AlteracaoSelecionadosTetfVazio;

    QCheckBox *&chkDescongeladorEmbriao = chkDescongelador;
    RadioGroup *&rgDescongeladorEmbriao = rgDescongelador;

    void PreencherRegistro() override;
    void ColetarAlteracoes() { PreencherRegistro(); }

protected:
    bool TemAlteracao() const override { return TUpdateSelecionadosTetf::Altera(Alteracoes); }
    void Executar() override;
};

// The entry point for the work forms: the bulk change of the ticked recipients of the
// round `Fase`, modal over dono; true when it was written.
bool AbrirAlterarSelecionadosTetf(QWidget *dono, qint32 Fase, const TArrInteger &Animais);
