#pragma once

#include "core/ZeosQuery.h"
#include "merged/TipoGenerico.h"

// Gathers the candidates of the generic round of a merged lot from its member lots:
// a lot made from a pre-lot gives its first-round animals as candidates of round 1,
// and every lot gives the animals of its diagnoses (last first) as candidates of
// the round after them, with the diagnosis they got. The first stage holding an
// animal decides its round; an animal already a candidate (under any lot) is left as
// it is. The whole import is one unit: all of it or nothing.
class TImportadorAnimaisGenerico
{
public:
    explicit TImportadorAnimaisGenerico(const TipoGenerico &tipo);
    virtual ~TImportadorAnimaisGenerico();
    TImportadorAnimaisGenerico(const TImportadorAnimaisGenerico &) = delete;
    TImportadorAnimaisGenerico &operator=(const TImportadorAnimaisGenerico &) = delete;

    qint32 IdLoteMesclado = 0;

    void Executar();
    bool ExisteAnimal(qint32 IdAnimal);

protected:
    // The stages of one member lot, each one statement.
    void ImportarRodada1(qint32 IdLote);
    // The animals of diagnosis m are candidates of round m + 1.
    void ImportarDg(int m, qint32 IdLote);

private:
    void etapa(const QString &titulo, const QString &sql);

    const TipoGenerico &m_tipo;
    TZeosQuery QueryConsulta;
    TZeosQuery QueryExecucao;
};

// The opening as the operations windows of merged lots call it, for the kind's importer.
template <class Importador>
void ImportarGenerico(qint32 IdLoteMesclado)
{
    Importador importador;
    importador.IdLoteMesclado = IdLoteMesclado;
    importador.Executar();
}
