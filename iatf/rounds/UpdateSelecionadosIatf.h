#pragma once

#include "core/SimpleProgress.h"
#include "core/Gerais.h"
#include "core/ZeosQuery.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>

class TComandoPreparado;

// What a bulk change sets on the ticked animals of a round. A field left at its
// unchanged value (0 for ids, empty for the batch, -1 for switches and codes) is
// not written.
struct TRecordUpdateSelecionadosIatf
{
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    qint32 id_touro = 0;
    QString partida_touro; // 20; "Não Informado" counts as empty
    qint32 id_inseminador = 0;
    qint32 id_tecnico = 0;
    qint32 status_implante = -1;
    qint32 ciclicidade = -1;
    qint32 tipo_saida_brete = -1;
    qint32 id_experimento = 0;
    qint32 id_tratamento = 0;
    qint32 descongelador_semen = -1;
    qint32 presenca_bezerro = -1;
    qint32 vacina_reprodutiva = -1;
    qint32 suplemento_p4 = -1;
    qint32 suplemento_vitaminico = -1;
    qint32 suplemento_gordura = -1;
    qint32 uso_implante = -1;
};

inline const TRecordUpdateSelecionadosIatf UpdateSelecionadosIatfVazio{};

// Writes a bulk change onto the ticked animals of one round (TipoIatf, the round
// codes of the discard window). Each animal is one unit across every table it
// touches, the round's queue row included: a failure leaves the animals before it
// changed and this one as it was.
// A new breed or calving category reaches the animal's rows in every round,
// diagnosis and merged-lot table, and is flagged as changed in the round's own.
class TUpdateSelecionadosIatf
{
public:
    // Shows the shared one-bar progress window while the object lives (unless an
    // outer operation already shows it).
    TUpdateSelecionadosIatf();
    ~TUpdateSelecionadosIatf();
    TUpdateSelecionadosIatf(const TUpdateSelecionadosIatf &) = delete;
    TUpdateSelecionadosIatf &operator=(const TUpdateSelecionadosIatf &) = delete;

    TRecordUpdateSelecionadosIatf Registro;
    TArrInteger IdsAnimais;
    qint32 TipoIatf = 0;

    void Executar();
    // The round table of TipoIatf; empty for a code that names none.
    QString NomeTabela() const;
    // Every table that stores an animal's breed and calving category, in the order they are written.
    static QStringList TabelasDoAnimal();

    // One column of one animal in the round table.
    void AlterarRaca(qint32 IdAnimal);
    void AlterarCategoriaPartos(qint32 IdAnimal);
    void AlterarTouro(qint32 IdAnimal);
    void AlterarPartida(qint32 IdAnimal);
    void AlterarInseminador(qint32 IdAnimal);
    void AlterarTecnico(qint32 IdAnimal);
    void AlterarExperimento(qint32 IdAnimal);
    void AlterarTratamento(qint32 IdAnimal);
    void AlterarStatusImplante(qint32 IdAnimal);
    void AlterarCiclicidade(qint32 IdAnimal);
    void AlterarTipoSaidaBrete(qint32 IdAnimal);
    void AlterarUsoImplante(qint32 IdAnimal);
    void AlterarDescongeladorSemen(qint32 IdAnimal);
    void AlterarPresencaBezerro(qint32 IdAnimal);
    void AlterarSuplementoP4(qint32 IdAnimal);
    void AlterarSuplementoGordura(qint32 IdAnimal);
    void AlterarVacinaReprodutiva(qint32 IdAnimal);
    void AlterarSuplementoVitaminico(qint32 IdAnimal);
    // The breed / category into every table of TabelasDoAnimal that has the animal.
    void PropagarRaca(qint32 IdAnimal);
    void PropagarCategoriaPartos(qint32 IdAnimal);

    // The batch to write: trimmed, empty when it is "Não Informado".
    QString PartidaInformada() const;

private:
    // Every changed column of one animal, in the fixed order.
    void AlterarAnimal(qint32 IdAnimal);
    void alterarColuna(const QString &atribuicao, const QVariant &valor, qint32 IdAnimal);
    void propagar(const char *coluna, qint32 valor, qint32 IdAnimal);
    // The statement of that text, prepared on first use and kept for the run.
    TComandoPreparado &comando(const QString &sql);
    QString tabela() const;

    std::map<QString, std::unique_ptr<TComandoPreparado>> m_comandos;
    TSimpleProgressScope m_progresso;
};
