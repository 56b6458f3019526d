#pragma once

#include "core/SimpleProgress.h"
#include "core/Gerais.h"
#include "core/ZeosQuery.h"
#include "iatf/lots/ProtocoloIatf.h"

#include <QString>

#include <memory>

class TComandoPreparado;

// Writes one protocol onto the animals ticked in a round's work form. The
// protocol-table code (TipoProtocolo, 0..5) selects the animal table: tb_iatf1 to
// tb_iatf5 or tb_iatf_generico. The lot's own protocol row is not touched.
class TUpdateProtocoloAnimaisIatf
{
public:
    // Shows the shared one-bar progress window while the object lives.
    TUpdateProtocoloAnimaisIatf();
    virtual ~TUpdateProtocoloAnimaisIatf();
    TUpdateProtocoloAnimaisIatf(const TUpdateProtocoloAnimaisIatf &) = delete;
    TUpdateProtocoloAnimaisIatf &operator=(const TUpdateProtocoloAnimaisIatf &) = delete;

    TRecordProtocoloIatf Protocolo = ProtocoloIatfVazio;
    TArrInteger IdsAnimais;
    int TipoProtocolo = 0;

    // The animal table of TipoProtocolo; empty for a code that names none.
    QString NomeTabela() const;
    // The rules of the lot protocol, implant use included: rows holding -1
    // there would carry a code no round knows.
    void Validar(const TRecordProtocoloIatf &protocolo);
    // The animal's row and its round's queue row.
    void AtualizarAnimal(qint32 IdAnimal);
    // Validates, then writes the protocol onto each animal, one unit per animal.
    void Executar();

    // The SET list of the animal rows: the protocol's columns with the product
    // columns named as the animal tables name them ("produto_" for "id_produto_").
    static QString AtribuicoesAnimal(const TRecordProtocoloIatf &protocolo);

private:
    QString tabela() const;
    // The statement of the current protocol, prepared once for the run.
    std::unique_ptr<TComandoPreparado> m_atualizar;
    TSimpleProgressScope m_progresso;
};
