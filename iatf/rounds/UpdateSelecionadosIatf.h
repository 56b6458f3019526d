#pragma once

#include "iatf/rounds/AcoesRodadaIatf.h"
#include "rounds/UpdateSelecionadosRodada.h"

#include <QString>
#include <QStringList>
#include <QVariant>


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

// The bulk change of an insemination round (TipoIatf, the round codes of the
// discard window).
class TUpdateSelecionadosIatf : public TUpdateSelecionadosRodada
{
public:
    TUpdateSelecionadosIatf();

    TRecordUpdateSelecionadosIatf Registro;
    qint32 &TipoIatf = Fase;

    bool TemAlteracao() const override { return Altera(Registro); }
    // Whether the record sets anything at all.
    static bool Altera(const TRecordUpdateSelecionadosIatf &r);
    // Every table that stores an animal's breed and calving category, in the order they are written.
    static QStringList TabelasDoAnimal() { return AcoesRodadaIatf().tabelasDoAnimal; }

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

protected:
    void AlterarAnimal(qint32 IdAnimal) override;

private:
    // Each changed field with its column writer, in the fixed order.
    template <typename F>
    static void paraCadaAlteracao(const TRecordUpdateSelecionadosIatf &r, F &&f);
};
