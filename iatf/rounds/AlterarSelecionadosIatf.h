/*
 * Declares the IATF bulk-change dialog. TipoIatf is a reference to the base's Fase, and
 * chkDescongeladorSemen and rgDescongeladorSemen are references to the base's descongelador
 * controls, so either name reaches the same member. TemAlteracao defers to
 * TUpdateSelecionadosIatf::Altera on Registro.
 */
#pragma once

#include "rounds/AlterarSelecionadosRodada.h"
#include "iatf/rounds/UpdateSelecionadosIatf.h"

class DbLookupCombo;
class QCheckBox;
class QComboBox;
class RadioGroup;

// The bulk change of an insemination round. The opener sets IdsAnimais and TipoIatf.
class TfrmAlterarSelecionadosIatf : public TfrmAlterarSelecionadosRodada
{
    Q_OBJECT
public:
    explicit TfrmAlterarSelecionadosIatf(QWidget *parent = nullptr);

    qint32 &TipoIatf = Fase;
    // Starts empty, and PreencherRegistro overwrites it completely before any use.
    TRecordUpdateSelecionadosIatf Registro = UpdateSelecionadosIatfVazio;

    QCheckBox *chkPartidasTouro;
    DbLookupCombo *cbPartidasTouro;
    DbLookupCombo *cbInseminadores;
    QCheckBox *chkCiclicidade;
    QComboBox *cbCiclicidade;
    QCheckBox *chkTipoSaidaBrete;
    QComboBox *cbTipoSaidaBrete;
    QCheckBox *&chkDescongeladorSemen = chkDescongelador;
    RadioGroup *&rgDescongeladorSemen = rgDescongelador;

    void PreencherRegistro() override;

protected:
    bool TemAlteracao() const override { return TUpdateSelecionadosIatf::Altera(Registro); }
    void Executar() override;
    QList<SqlDataSet *> listas() const override;
};
