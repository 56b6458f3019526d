#pragma once

#include "core/Gerais.h"
#include "core/SimpleProgress.h"

#include <QString>

#include <map>
#include <memory>

class TComandoPreparado;
struct TipoPreLote;

// What a bulk change sets on the ticked animals of a pre-lot. A field left at
// its unchanged value (0 for ids, -1 for switches and codes) is not written.
struct TRecordUpdateSelecionadosPreLote
{
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    qint32 id_touro = 0;
    qint32 id_experimento = 0;
    qint32 id_tratamento = 0;
    qint32 ciclicidade = -1;
    qint32 presenca_bezerro = -1;
    qint32 suplemento_p4 = -1;
    qint32 suplemento_gordura = -1;
    qint32 vacina_reprodutiva = -1;
    qint32 suplemento_vitaminico = -1;
    qint32 uso_implante = -1;
};

inline const TRecordUpdateSelecionadosPreLote UpdateSelecionadosPreLoteVazio{};

// Writes a bulk change onto the ticked animals of a pre-lot, one unit per animal:
// a failure leaves the animals before it changed and this one as it was. The
// IATF and TETF pre-lots differ only in their animal table, taken from the kind's row.
class TUpdateSelecionadosPreLote
{
public:
    // Shows the shared one-bar progress window while the object lives (unless an
    // outer operation already shows it).
    explicit TUpdateSelecionadosPreLote(const TipoPreLote &tipo);
    ~TUpdateSelecionadosPreLote();
    TUpdateSelecionadosPreLote(const TUpdateSelecionadosPreLote &) = delete;
    TUpdateSelecionadosPreLote &operator=(const TUpdateSelecionadosPreLote &) = delete;

    TRecordUpdateSelecionadosPreLote Registro = UpdateSelecionadosPreLoteVazio;
    TArrInteger IdsAnimais;

    void Executar();
    QString NomeTabela() const { return m_tabela; }

private:
    void AlterarAnimal(qint32 IdAnimal);
    void alterarColuna(const char *coluna, qint32 valor, qint32 IdAnimal);

    QString m_tabela;
    std::map<QString, std::unique_ptr<TComandoPreparado>> m_comandos;
    TSimpleProgressScope m_progresso;
};
