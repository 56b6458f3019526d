#pragma once

#include "core/Gerais.h"
#include "core/SimpleProgress.h"
#include "rounds/ProtocoloRodada.h"

#include <memory>

class TComandoPreparado;

// Writes one protocol onto the animals ticked in a round's work form. The protocol
// index (TipoProtocolo) selects the kind's round table; the lot's own protocol row is
// not touched. Each animal is a savepoint of one transaction with its round's queue row.
class TUpdateProtocoloAnimaisRodada
{
public:
    // Shows the shared one-bar progress window while the object lives.
    explicit TUpdateProtocoloAnimaisRodada(const TTipoAcoesRodada &tipo);
    virtual ~TUpdateProtocoloAnimaisRodada();
    TUpdateProtocoloAnimaisRodada(const TUpdateProtocoloAnimaisRodada &) = delete;
    TUpdateProtocoloAnimaisRodada &operator=(const TUpdateProtocoloAnimaisRodada &) = delete;

    TArrInteger IdsAnimais;
    int TipoProtocolo = 0;

    // The round table of TipoProtocolo; empty for a code that names none.
    QString NomeTabela() const { return m_tipo.TabelaAnimaisProtocolo(TipoProtocolo); }
    // The animal's row and its round's queue row.
    void AtualizarAnimal(qint32 IdAnimal);
    // A wrong code or a broken rule ends it before any write; then the protocol goes
    // onto each animal, one unit per animal.
    void Executar();

protected:
    // The kind's rules of the protocol it writes.
    virtual void ValidarProtocolo() const = 0;
    // The protocol's columns as the protocol tables name them.
    virtual TColunas ColunasProtocolo() const = 0;

private:
    QString tabela() const { return m_tipo.ExigirTabelaAnimaisProtocolo(TipoProtocolo); }

    const TTipoAcoesRodada &m_tipo;
    // The statement of the current protocol, prepared once for the run.
    std::unique_ptr<TComandoPreparado> m_atualizar;
    TSimpleProgressScope m_progresso;
};
