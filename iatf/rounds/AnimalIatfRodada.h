#pragma once

#include "core/ZeosQuery.h"
#include "iatf/lots/ProtocoloIatf.h"
#include "rounds/AnimalRodada.h"
#include "platform/DateTime.h"

#include <QString>

// One animal of an insemination round, as the round forms and record classes pass it.
struct TRecordAnimalIatf
{
    qint32 id_animal = 0; // 0 for a new animal
    qint32 id_lote = 0;
    QString numero_animal; // 20
    QString numero_chip;   // 20
    QString numero_sisbov; // 20
    qint32 id_tecnico = 0;
    qint32 id_inseminador = 0;
    qint32 id_categoria_partos = 0;
    qint32 id_raca = 0;
    TDateTime data_inseminacao; // read by a load only
    TDateTime hora_inseminacao; // read by a load only
    qint32 manejo = 0;          // read by a load only
    qint32 id_touro = 0;        // negative for a bull registered here
    QString partida_touro;      // 20
    double ecc = 0.0;
    qint32 escore_cio = 0;
    double peso_animal_kg = 0.0;
    double temperatura_retal = 0.0;
    qint32 status_implante = 0; // 1 removed, 2 lost early, 3 not removed, 0 unknown
    qint32 descongelador_semen = 0;
    qint32 presenca_bezerro = 0;
    qint32 suplemento_p4 = 0;
    qint32 vacina_reprodutiva = 0;
    qint32 suplemento_gordura = 0;
    qint32 suplemento_vitaminico = 0;
    qint32 ciclicidade = 0;
    qint32 tipo_saida_brete = 0;
    qint32 id_experimento = 0;
    qint32 id_tratamento = 0;
    double diametro_folicular_direito = 0.0;
    double diametro_folicular_esquerdo = 0.0;
    qint32 es_descarte = 0;
    QString obs_iatf; // 60
    // The generic IATF of a merged lot: the merged lot (numbering, its protocol) and
    // the member lot's round the row stands for ("IATF1".."IATF5").
    qint32 id_lote_mesclado = 0;
    QString tipo_iatf; // 5

    static constexpr int MaxNumero = 20;
    static constexpr int MaxPartida = 20;
    static constexpr int MaxObs = 60;
};

// Every new animal record starts from this.
inline const TRecordAnimalIatf AnimalIatfVazio = [] {
    TRecordAnimalIatf a;
    a.status_implante = 1;
    return a;
}();

// What the form hands over of the animal for a new inventory animal.
struct TAnimalEntregueInventario;
TAnimalEntregueInventario EntregaInventario(const TRecordAnimalIatf &r);

// The entry memory of an IATF animal window; each memory table keeps its own subset.
struct TRecordMemoAnimalIatf
{
    qint32 id_lote = 0;
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    qint32 id_touro = 0;
    QString partida_touro; // 20
    qint32 id_experimento = 0;
    qint32 id_tratamento = 0;
    qint32 id_inseminador = 0;
    qint32 id_tecnico = 0;
    qint32 descongelador_semen = 0;
    qint32 presenca_bezerro = 0;
    qint32 vacina_reprodutiva = 0;
    qint32 suplemento_p4 = 0;
    qint32 suplemento_vitaminico = 0;
    qint32 suplemento_gordura = 0;
    qint32 ciclicidade = 0;
    qint32 uso_implante = 0;
    qint32 open_conferencia = 0;
    qint32 conferencia_tipo_busca = 0;
    qint32 conferencia_tipo_base = 0;
    qint32 tipo_busca_dg = 0;
};

// Where every memory record starts: the semen thawer in use.
inline const TRecordMemoAnimalIatf MemoAnimalIatfInicial = [] {
    TRecordMemoAnimalIatf m;
    m.descongelador_semen = 1;
    return m;
}();

// The memory of the lot's next animal: where every memory starts, with the choices
// of the animal just typed.
inline TRecordMemoAnimalIatf MemoriaDoAnimal(qint32 idLote, const TRecordAnimalIatf &r)
{
    TRecordMemoAnimalIatf m = MemoAnimalIatfInicial;
    m.id_lote = idLote;
    m.id_raca = r.id_raca;
    m.id_categoria_partos = r.id_categoria_partos;
    m.id_touro = r.id_touro;
    m.partida_touro = r.partida_touro;
    m.id_experimento = r.id_experimento;
    m.id_tratamento = r.id_tratamento;
    m.id_inseminador = r.id_inseminador;
    m.id_tecnico = r.id_tecnico;
    m.descongelador_semen = r.descongelador_semen;
    m.presenca_bezerro = r.presenca_bezerro;
    m.vacina_reprodutiva = r.vacina_reprodutiva;
    m.suplemento_p4 = r.suplemento_p4;
    m.suplemento_vitaminico = r.suplemento_vitaminico;
    m.suplemento_gordura = r.suplemento_gordura;
    return m;
}

// The IATF rounds: tb_iatf1..5 with their memories and protocols, queued as "IATF1".."IATF5".
extern const RodadaAnimal kRodadasAnimalIatf[5];

// The animals of one insemination round of a lot, the lot's entry memory of that
// round and its place in the upload queue. The first round always makes a new
// animal and keeps the checking-search settings in its memory; the later rounds
// keep an animal taken over from the diagnosis before them under its own id and
// keep the search kind instead.
class TAnimalIatfRodada : public TAnimalRodada
{
public:
    explicit TAnimalIatfRodada(const RodadaAnimal &rodada) : TAnimalRodada(rodada) {}

    // Raises one exception listing every broken rule, one "* " line each.
    void Validar(const TRecordAnimalIatf &registro);
    // True when the caller is to stop: the number (chip) is used by another
    // animal of the lot and the user declined to go on.
    bool NumeroDuplicado(const TRecordAnimalIatf &registro);
    bool ChipDuplicado(const TRecordAnimalIatf &registro);
    // Validates and stores an animal new to the round with the lot protocol of
    // this moment, and queues the lot's operation; all of it or nothing. Returns
    // the animal's id.
    virtual qint32 Inserir(const TRecordAnimalIatf &registro);
    // Validates and updates the animal named by registro.id_animal; queues the lot.
    virtual void Alterar(const TRecordAnimalIatf &registro);
    // What an animal form saves: the animal, its queue row and the lot's entry
    // memory as one unit.
    qint32 InserirComMemoria(const TRecordAnimalIatf &registro, const TRecordMemoAnimalIatf &memoria);
    void AlterarComMemoria(const TRecordAnimalIatf &registro, const TRecordMemoAnimalIatf &memoria);
    virtual TRecordAnimalIatf Carregar(qint32 idAnimal);
    void GravarMemo(const TRecordMemoAnimalIatf &memoria);
    TRecordMemoAnimalIatf CarregarMemo(qint32 idLote);

protected:
    // A table whose rows belong to several lots and rounds (the generic IATF of a
    // merged lot) names the round in each row, numbers and finds its protocol by
    // the merged lot and queues the row's own round; one lot's round keeps these.
    virtual bool SemOperacao(const TRecordAnimalIatf &) const { return false; }
    virtual qint32 SequenciaDoAnimal(const TRecordAnimalIatf &r) { return ProximaSequencia(r.id_lote); }
    virtual TRecordProtocoloIatf ProtocoloDoAnimal(const TRecordAnimalIatf &r) { return CarregarProtocolo(r.id_lote); }
    virtual TColunasAnimal ColunasExtras(const TRecordAnimalIatf &) const { return {}; }
    virtual void EnfileirarAnimal(const TRecordAnimalIatf &r) { RegistrarUploadPendente(r.id_lote); }
    QString QuebraTitulo() const override { return Primeira() ? QStringLiteral("\r\r") : QStringLiteral("\r"); }

private:
    qint32 ProximaSequencia(qint32 idLote);
    TRecordProtocoloIatf CarregarProtocolo(qint32 idLote);
};

class TAnimalIatf2 : public TAnimalIatfRodada
{
public:
    TAnimalIatf2() : TAnimalIatfRodada(kRodadasAnimalIatf[1]) {}
};
class TAnimalIatf3 : public TAnimalIatfRodada
{
public:
    TAnimalIatf3() : TAnimalIatfRodada(kRodadasAnimalIatf[2]) {}
};
class TAnimalIatf4 : public TAnimalIatfRodada
{
public:
    TAnimalIatf4() : TAnimalIatfRodada(kRodadasAnimalIatf[3]) {}
};
class TAnimalIatf5 : public TAnimalIatfRodada
{
public:
    TAnimalIatf5() : TAnimalIatfRodada(kRodadasAnimalIatf[4]) {}
};
