/*
 * Applies a bulk change to each ticked recipient of a TETF round. Breed and parity category go
 * through their own calls. The other fields are driven by kColunas, so Altera and AlterarAnimal
 * apply the same test to the same list. A new plain column needs only a row in that table.
 */
#include "tetf/rounds/UpdateSelecionadosTetf.h"

namespace {
// The plain columns in the order they are written, with the field each takes.
struct Coluna
{
    const char *atribuicao;
    qint32 TRecordAlteracaoSelecionadosTetf::*campo;
    // 0 marks an id field, where only a nonzero value is written. -1 marks a choice field, where
    // any value from 0 up is written.
    qint32 semAlteracao;
};
const Coluna kColunas[] = {
    {"id_touro = ?", &TRecordAlteracaoSelecionadosTetf::IdTouro, 0},
    {"id_tecnico = ?", &TRecordAlteracaoSelecionadosTetf::IdTecnico, 0},
    {"id_experimento = ?", &TRecordAlteracaoSelecionadosTetf::IdExperimento, 0},
    {"id_tratamento = ?", &TRecordAlteracaoSelecionadosTetf::IdTratamento, 0},
    {"status_implante = ?", &TRecordAlteracaoSelecionadosTetf::StatusImplante, -1},
    {"uso_implante = ?", &TRecordAlteracaoSelecionadosTetf::UsoImplante, -1},
    {"descongelador_embriao = ?", &TRecordAlteracaoSelecionadosTetf::DescongeladorEmbriao, -1},
    {"presenca_bezerro = ?", &TRecordAlteracaoSelecionadosTetf::PresencaBezerro, -1},
    {"vacina_reprodutiva = ?", &TRecordAlteracaoSelecionadosTetf::VacinaReprodutiva, -1},
};

// An id changes when it is not 0, a choice when it is 0 or more.
bool informado(qint32 valor, qint32 semAlteracao) { return semAlteracao == 0 ? valor != 0 : valor >= 0; }
} // namespace

TUpdateSelecionadosTetf::TUpdateSelecionadosTetf() : TUpdateSelecionadosRodada(AcoesRodadaTetf()) {}

bool TUpdateSelecionadosTetf::Altera(const TRecordAlteracaoSelecionadosTetf &r)
{
    // Breed and parity category are not in kColunas, so they are checked first.
    if (r.IdRaca != 0 || r.IdCategoriaPartos != 0)
        return true;
    // For example, StatusImplante 0 (unknown) counts as a change, while IdTouro 0 does not.
    for (const Coluna &c : kColunas)
        if (informado(r.*c.campo, c.semAlteracao))
            return true;
    return false;
}

void TUpdateSelecionadosTetf::AlterarAnimal(qint32 IdAnimal)
{
    if (Alteracoes.IdRaca != 0)
        alterarRaca(Alteracoes.IdRaca, IdAnimal);
    if (Alteracoes.IdCategoriaPartos != 0)
        alterarCategoriaPartos(Alteracoes.IdCategoriaPartos, IdAnimal);
    for (const Coluna &c : kColunas)
        if (informado(Alteracoes.*c.campo, c.semAlteracao))
            alterarColuna(QLatin1String(c.atribuicao), Alteracoes.*c.campo, IdAnimal);
}
