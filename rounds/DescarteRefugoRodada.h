#pragma once

#include "core/ZeosQuery.h"
#include "rounds/AcoesRodada.h"

#include <QString>

// One animal taken out of a round, as the discard window hands it on.
struct TDadosDescarteRodada
{
    qint32 id_animal = 0; // 0: not stored in the round yet
    qint32 id_lote = 0;   // for the generic round of a merged lot: the member lot
    QString numero; // 20: the animal's (recipient's) number
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    qint32 tipo_descarte = 0; // 1 discard, 2 refuse
    qint32 id_motivo_descarte = 0;
    QString obs_descarte; // 60
};

// The next local id of the kind's round animals, taken from its counter.
qint32 ProximoIdAnimalRodada(TZeosQuery &Query, const char *contador);

// Writes the animal's row of the round as discarded or refused (updated when the
// round has the animal, inserted otherwise) with the round's queue row, in one unit.
class TDescarteRefugoRodada
{
public:
    explicit TDescarteRefugoRodada(const TTipoAcoesRodada &tipo) : m_tipo(tipo) {}
    virtual ~TDescarteRefugoRodada() = default;
    TDescarteRefugoRodada(const TDescarteRefugoRodada &) = delete;
    TDescarteRefugoRodada &operator=(const TDescarteRefugoRodada &) = delete;

    TZeosQuery Query;
    qint32 Fase = 0;

    void Gravar(const TDadosDescarteRodada &dados);

    qint32 ProximoId();
    QString NomeTabela() const { return m_tipo.TabelaFase(Fase); }
    bool ExisteAnimal(qint32 IdAnimal);
    // The member round of the animal's own generic candidate, else of the lot's
    // first one, else the kind's default.
    QString TipoDoLote(qint32 IdLote, qint32 IdAnimal = 0);

private:
    void ExigirLoteMembro(qint32 IdLote);
    void Inserir(const TDadosDescarteRodada &d, bool generico);
    void Alterar(const TDadosDescarteRodada &d);

    const TTipoAcoesRodada &m_tipo;
    QString m_tabela;
};
