/*
 * Implements the bulk change of a transfer round. PreencherRegistro turns the ticked boxes and
 * chosen lists into a TRecordAlteracaoSelecionadosTetf. TemAlteracao asks the update whether that
 * record changes anything, and Executar passes it, with the ids and the phase, to
 * TUpdateSelecionadosTetf. Callers go through AbrirAlterarSelecionadosTetf, which sets Fase and
 * Animais before showing the window.
 */
#include "tetf/rounds/AlterarSelecionadosTetf.h"

#include "platform/DbLookupCombo.h"
#include "platform/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>

TfrmAlterarSelecionadosTetf::TfrmAlterarSelecionadosTetf(QWidget *parent)
    : TfrmAlterarSelecionadosRodada("frmAlterarSelecionadosTetf", "DescongeladorEmbriao",
                                    QStringLiteral("Descongelador Embrião"), parent)
{
    // Montar receives the lists and radio groups this round's window offers.
    Montar(QList<QWidget *>{cbTouros, cbTecnicos, cbExperimentos, cbTratamentos, cbRacas, cbCategoriasParto, cbStatusImplante,
            rgUsoImplante, rgDescongelador, rgPresencaBezerro, rgVacinaReprodutiva});
}

void TfrmAlterarSelecionadosTetf::PreencherRegistro()
{
    TRecordAlteracaoSelecionadosTetf &a = Alteracoes;
    // Restarts from the empty record on every call, so nothing chosen in an earlier call is left
    // over.
    a = AlteracaoSelecionadosTetfVazio;
    if (chkRaca->isChecked())
        a.IdRaca = cbRacas->KeyValueInt();
    if (chkCategoriaPartos->isChecked())
        a.IdCategoriaPartos = cbCategoriasParto->KeyValueInt();
    // The bull, technician, experiment and treatment lists are read whatever is ticked, unlike
    // breed and calving category above.
    a.IdTouro = cbTouros->KeyValueInt();
    a.IdTecnico = cbTecnicos->KeyValueInt();
    a.IdExperimento = cbExperimentos->KeyValueInt();
    a.IdTratamento = cbTratamentos->KeyValueInt();
    a.StatusImplante = StatusImplante();
    a.UsoImplante = Item(chkUsoImplante, rgUsoImplante);
    a.DescongeladorEmbriao = SimNao(chkDescongelador, rgDescongelador);
    a.PresencaBezerro = SimNao(chkPresencaBezerro, rgPresencaBezerro);
    a.VacinaReprodutiva = SimNao(chkVacinaReprodutiva, rgVacinaReprodutiva);
}

void TfrmAlterarSelecionadosTetf::Executar()
{
    TUpdateSelecionadosTetf update;
    update.Animais = Animais;
    update.Fase = Fase;
    update.Alteracoes = Alteracoes;
    update.Executar();
}

// Phase and ids must be set before ShowModal; the result is true only when the window closed with
// mrOk.
bool AbrirAlterarSelecionadosTetf(QWidget *dono, qint32 Fase, const TArrInteger &Animais)
{
    TfrmAlterarSelecionadosTetf frm(dono);
    frm.Fase = Fase;
    frm.Animais = Animais;
    return frm.ShowModal() == mrOk;
}
