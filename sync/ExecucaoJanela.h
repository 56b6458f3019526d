#pragma once

#include "platform/BusyWindow.h"

// While a synchronisation window runs an upload, a removal, a listing or a download,
// its flag stays set and the window takes no input, so neither a second click nor a
// handler called meanwhile can start a nested run over the same rows.
class TExecucaoJanela
{
public:
    TExecucaoJanela(bool &emExecucao, QWidget *janela) : m_emExecucao(emExecucao), m_ocupada(janela)
    {
        m_emExecucao = true;
    }
    ~TExecucaoJanela() { m_emExecucao = false; }
    TExecucaoJanela(const TExecucaoJanela &) = delete;
    TExecucaoJanela &operator=(const TExecucaoJanela &) = delete;

private:
    bool &m_emExecucao;
    TBusyWindow m_ocupada;
};

// The message of any failure, for its one error box.
QString MensagemDaFalha(const std::exception_ptr &erro);
