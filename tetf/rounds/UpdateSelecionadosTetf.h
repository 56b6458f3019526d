#pragma once

#include "rounds/UpdateSelecionadosRodada.h"
#include "tetf/rounds/AcoesRodadaTetf.h"

// What a bulk change sets on the ticked recipients of a transfer round; a field
// left at its no-change value (0 for ids, -1 for choices) is not written.
struct TRecordAlteracaoSelecionadosTetf
{
    qint32 IdRaca = 0;
    qint32 IdCategoriaPartos = 0;
    qint32 IdTouro = 0;
    qint32 IdTecnico = 0;
    qint32 StatusImplante = -1; // 1 removed, 2 lost early, 3 not removed, 0 unknown
    qint32 IdExperimento = 0;
    qint32 IdTratamento = 0;
    qint32 DescongeladorEmbriao = -1;
    qint32 PresencaBezerro = -1;
    qint32 VacinaReprodutiva = -1;
    qint32 UsoImplante = -1; // 0 "Sem ID", 1..5
};

inline const TRecordAlteracaoSelecionadosTetf AlteracaoSelecionadosTetfVazio{};

// The bulk change of a transfer round (Fase 12 to 15, 21 the generic TETF).
class TUpdateSelecionadosTetf : public TUpdateSelecionadosRodada
{
public:
    TUpdateSelecionadosTetf();

    TRecordAlteracaoSelecionadosTetf Alteracoes;
    TArrInteger &Animais = IdsAnimais;

    bool TemAlteracao() const override { return Altera(Alteracoes); }
    // Whether the record sets anything at all.
    static bool Altera(const TRecordAlteracaoSelecionadosTetf &r);
    static QStringList TabelasDoAnimal() { return AcoesRodadaTetf().tabelasDoAnimal; }

protected:
    void AlterarAnimal(qint32 IdAnimal) override;
};
