/*
 * Applies a bulk change to ticked animals of an IATF round: each record field that differs from
 * its unchanged value writes its column, per animal, through a small writer method. One ordered
 * list in paraCadaAlteracao drives both Altera, which tells whether anything would be written, and
 * AlterarAnimal, which writes, so the two always agree. Breed and calving category can also be
 * propagated to the animal's other tables.
 */
#include "iatf/rounds/UpdateSelecionadosIatf.h"

TUpdateSelecionadosIatf::TUpdateSelecionadosIatf() : TUpdateSelecionadosRodada(AcoesRodadaIatf()) {}

namespace {
// Trims the batch and treats the placeholder as empty, e.g. "  Não Informado " gives "" while "
// P12 " gives "P12".
QString partidaInformada(const TRecordUpdateSelecionadosIatf &r)
{
    const QString partida = r.partida_touro.trimmed();
    return partida == QStringLiteral("Não Informado") ? QString() : partida;
}
} // namespace

QString TUpdateSelecionadosIatf::PartidaInformada() const { return partidaInformada(Registro); }

void TUpdateSelecionadosIatf::AlterarRaca(qint32 IdAnimal) { alterarRaca(Registro.id_raca, IdAnimal); }

void TUpdateSelecionadosIatf::AlterarCategoriaPartos(qint32 IdAnimal)
{
    alterarCategoriaPartos(Registro.id_categoria_partos, IdAnimal);
}

void TUpdateSelecionadosIatf::PropagarRaca(qint32 IdAnimal) { propagar("id_raca", Registro.id_raca, IdAnimal); }

void TUpdateSelecionadosIatf::PropagarCategoriaPartos(qint32 IdAnimal)
{
    propagar("id_categoria_partos", Registro.id_categoria_partos, IdAnimal);
}

// #coluna stringizes the column name, so ALTERAR_COLUNA(AlterarTouro, id_touro) writes "id_touro =
// ?" with Registro.id_touro.
#define ALTERAR_COLUNA(Metodo, coluna)                                                                                 \
    void TUpdateSelecionadosIatf::Metodo(qint32 IdAnimal)                                                              \
    {                                                                                                                  \
        alterarColuna(QStringLiteral(#coluna " = ?"), Registro.coluna, IdAnimal);                                     \
    }
ALTERAR_COLUNA(AlterarTouro, id_touro)
ALTERAR_COLUNA(AlterarInseminador, id_inseminador)
ALTERAR_COLUNA(AlterarTecnico, id_tecnico)
ALTERAR_COLUNA(AlterarExperimento, id_experimento)
ALTERAR_COLUNA(AlterarTratamento, id_tratamento)
ALTERAR_COLUNA(AlterarStatusImplante, status_implante)
ALTERAR_COLUNA(AlterarCiclicidade, ciclicidade)
ALTERAR_COLUNA(AlterarTipoSaidaBrete, tipo_saida_brete)
ALTERAR_COLUNA(AlterarUsoImplante, uso_implante)
ALTERAR_COLUNA(AlterarDescongeladorSemen, descongelador_semen)
ALTERAR_COLUNA(AlterarPresencaBezerro, presenca_bezerro)
ALTERAR_COLUNA(AlterarSuplementoP4, suplemento_p4)
ALTERAR_COLUNA(AlterarSuplementoGordura, suplemento_gordura)
ALTERAR_COLUNA(AlterarVacinaReprodutiva, vacina_reprodutiva)
ALTERAR_COLUNA(AlterarSuplementoVitaminico, suplemento_vitaminico)
#undef ALTERAR_COLUNA

void TUpdateSelecionadosIatf::AlterarPartida(qint32 IdAnimal)
{
    // The trimmed batch is written, not the raw field.
    alterarColuna(QStringLiteral("partida_touro = ?"), PartidaInformada(), IdAnimal);
}

// The call order here is the write order, breed and category first; a field added here is both
// counted by Altera and written by AlterarAnimal.
template <typename F>
void TUpdateSelecionadosIatf::paraCadaAlteracao(const TRecordUpdateSelecionadosIatf &r, F &&f)
{
    using T = TUpdateSelecionadosIatf;
    f(r.id_raca != 0, &T::AlterarRaca);
    f(r.id_categoria_partos != 0, &T::AlterarCategoriaPartos);
    f(r.id_touro != 0, &T::AlterarTouro);
    f(!partidaInformada(r).isEmpty(), &T::AlterarPartida);
    f(r.id_inseminador != 0, &T::AlterarInseminador);
    f(r.id_tecnico != 0, &T::AlterarTecnico);
    f(r.id_experimento != 0, &T::AlterarExperimento);
    f(r.id_tratamento != 0, &T::AlterarTratamento);
    // Switches and codes use -1 for unchanged, so 0 is a value to write; ids use 0 for unchanged.
    f(r.status_implante >= 0, &T::AlterarStatusImplante);
    f(r.ciclicidade >= 0, &T::AlterarCiclicidade);
    f(r.tipo_saida_brete >= 0, &T::AlterarTipoSaidaBrete);
    f(r.uso_implante >= 0, &T::AlterarUsoImplante);
    f(r.descongelador_semen >= 0, &T::AlterarDescongeladorSemen);
    f(r.presenca_bezerro >= 0, &T::AlterarPresencaBezerro);
    f(r.suplemento_p4 >= 0, &T::AlterarSuplementoP4);
    f(r.suplemento_gordura >= 0, &T::AlterarSuplementoGordura);
    f(r.vacina_reprodutiva >= 0, &T::AlterarVacinaReprodutiva);
    f(r.suplemento_vitaminico >= 0, &T::AlterarSuplementoVitaminico);
}

bool TUpdateSelecionadosIatf::Altera(const TRecordUpdateSelecionadosIatf &r)
{
    bool alguma = false;
    // Only the flags matter here; the writer is ignored.
    paraCadaAlteracao(r, [&](bool informado, auto) { alguma = alguma || informado; });
    return alguma;
}

void TUpdateSelecionadosIatf::AlterarAnimal(qint32 IdAnimal)
{
    // Calls each writer whose field was informed, through a member pointer on this object.
    paraCadaAlteracao(Registro, [&](bool informado, void (TUpdateSelecionadosIatf::*alterar)(qint32)) {
        if (informado)
            (this->*alterar)(IdAnimal);
    });
}
