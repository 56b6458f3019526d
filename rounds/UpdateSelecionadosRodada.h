#pragma once

#include "core/Gerais.h"
#include "core/SimpleProgress.h"
#include "core/ZeosQuery.h"
#include "rounds/AcoesRodada.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>

class TComandoPreparado;

// Writes a bulk change onto the ticked animals of one round (Fase, the phase codes of
// the discard window). Each animal is a savepoint of one transaction across every
// table it touches, the round's queue row included: a failure leaves the animals
// before it changed and this one as it was. A new breed or calving category reaches
// the animal's rows in every round, diagnosis and merged-lot table of the kind, and
// is flagged as changed in the round's own. The kind's class says which columns
// change (AlterarAnimal).
class TUpdateSelecionadosRodada
{
public:
    // Shows the shared one-bar progress window while the object lives (unless an
    // outer operation already shows it).
    explicit TUpdateSelecionadosRodada(const TTipoAcoesRodada &tipo);
    virtual ~TUpdateSelecionadosRodada();
    TUpdateSelecionadosRodada(const TUpdateSelecionadosRodada &) = delete;
    TUpdateSelecionadosRodada &operator=(const TUpdateSelecionadosRodada &) = delete;

    TArrInteger IdsAnimais;
    qint32 Fase = 0;

    // A wrong phase code is refused before anything is written.
    void Executar();
    // The round table of Fase; empty for a code that names none.
    QString NomeTabela() const { return m_tipo.TabelaFase(Fase); }
    // Whether the change sets anything at all.
    virtual bool TemAlteracao() const = 0;

protected:
    // Every changed column of one animal, in the kind's order.
    virtual void AlterarAnimal(qint32 IdAnimal) = 0;
    void alterarColuna(const QString &atribuicao, const QVariant &valor, qint32 IdAnimal);
    void alterarRaca(qint32 valor, qint32 IdAnimal);
    void alterarCategoriaPartos(qint32 valor, qint32 IdAnimal);
    void propagar(const char *coluna, qint32 valor, qint32 IdAnimal);
    QString tabela() const;

private:
    // The statement of that text, prepared on first use and kept for the run.
    TComandoPreparado &comando(const QString &sql);

    const TTipoAcoesRodada &m_tipo;
    std::map<QString, std::unique_ptr<TComandoPreparado>> m_comandos;
    TSimpleProgressScope m_progresso;
};
