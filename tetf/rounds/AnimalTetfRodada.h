#pragma once

#include "platform/DateTime.h"
#include "rounds/AnimalRodada.h"
#include "tetf/lots/MemoTetf.h"
#include "tetf/lots/LoteTetf.h"

#include <QString>

// A donor as the donor list shows it; the recipient row keeps only its id.
struct TRecordDoadoraTetf
{
    qint32 id = 0;
    QString nome_doadora; // 30
    QString rgd;          // 20
    QString nome_raca;    // 50
};

// One recipient cow of a transfer round, as the round forms and record classes pass it.
struct TRecordAnimalTetf
{
    qint32 id_animal = 0; // 0 for a new recipient
    qint32 id_lote = 0;
    qint32 id_lote_mesclado = 0; // the generic transfer of a merged lot only
    QString tipo_tetf;           // 5; the generic transfer of a merged lot only
    QString numero_receptora;    // 20
    QString numero_chip;         // 20
    QString numero_sisbov;       // 20
    QString numero_registro;     // 20
    qint32 id_categoria_partos = 0;
    qint32 id_raca = 0;
    TRecordDoadoraTetf doadora; // its id is the row's id_doadora
    qint32 id_touro = 0;
    TDateTime data_transferencia; // read by a load only: the lot protocol's
    TDateTime hora_transferencia;
    qint32 id_tecnico = 0;
    double ecc = 0.0;
    qint32 doppler = 0;
    double temperatura_retal = 0.0;
    double peso_animal_kg = 0.0;
    qint32 descongelador_embriao = 0;
    qint32 presenca_bezerro = 0;
    qint32 suplemento_p4 = 0;
    qint32 vacina_reprodutiva = 0;
    qint32 suplemento_gordura = 0;
    qint32 suplemento_vitaminico = 0;
    qint32 status_implante = 0; // 1 removed, 2 lost early, 3 not removed, 0 unknown
    qint32 classe_embriao = 0;  // 1 fresh, 2 direct transfer, 3 vitrified
    qint32 estagio_embriao = 0; // 1 MO .. 6 BE
    QString qualidade_embriao;  // 2
    TDateTime data_aspiracao;
    QString corpo_luteo; // 3
    qint32 id_experimento = 0;
    qint32 id_tratamento = 0;
    qint32 es_descarte = 0;
    QString obs_tetf; // 60

    static constexpr int MaxNumero = 20;
    static constexpr int MaxObs = 60;
};

// Every new recipient record starts from this.
inline const TRecordAnimalTetf AnimalTetfVazio = [] {
    TRecordAnimalTetf a;
    a.status_implante = 1;
    return a;
}();

// Where every memory starts: donors looked up by RGD.
inline const TRecordMemoTetf MemoTetfPadrao = [] {
    TRecordMemoTetf m;
    m.tipo_busca_doadora = 1;
    return m;
}();

// The transfer rounds TETF1..TETF4: rows of the rounds' table in the TETF lot kind.
extern const RodadaAnimal kRodadasAnimalTetf[4];

// The recipients of one transfer round of a lot, the lot's entry memory of that
// round and its place in the upload queue: the insemination rounds' record over
// the recipient's columns. The first round always makes a new recipient and keeps
// the checking-search settings in its memory; the later ones keep a recipient of
// the lot under her own id and keep the recipient search kind instead.
class TAnimalTetfRodada : public TAnimalRodada
{
public:
    explicit TAnimalTetfRodada(const RodadaAnimal &rodada) : TAnimalRodada(rodada) {}

    // Raises one exception listing every broken rule, one "* " line each.
    void Validar(const TRecordAnimalTetf &registro);
    // True when the caller is to stop: the number (chip) is used by another
    // recipient of the lot and the user declined to go on.
    bool VerificarNumeroDuplicado(const TRecordAnimalTetf &registro);
    bool VerificarChipDuplicado(const TRecordAnimalTetf &registro);
    // Validates and stores a recipient new to the round with the lot protocol of
    // this moment, and queues the round: all of it or nothing. Returns her id.
    virtual qint32 Inserir(const TRecordAnimalTetf &registro);
    // Validates and updates the recipient named by registro.id_animal; queues the round.
    virtual void Alterar(const TRecordAnimalTetf &registro);
    // What an animal form saves: the recipient, her queue row and the lot's entry
    // memory as one unit.
    qint32 InserirComMemoria(const TRecordAnimalTetf &registro, const TRecordMemoTetf &memoria);
    void AlterarComMemoria(const TRecordAnimalTetf &registro, const TRecordMemoTetf &memoria);
    virtual TRecordAnimalTetf Carregar(qint32 idAnimal);
    void GravarMemo(const TRecordMemoTetf &memoria);
    TRecordMemoTetf CarregarMemo(qint32 idLote);
    // The donor as the donor list shows her; empty when there is none.
    TRecordDoadoraTetf CarregarDoadora(qint32 idDoadora);
    TRecordProtocoloTetf CarregarProtocolo(qint32 idLote);

protected:
    // A table whose rows belong to several lots and rounds (the generic transfer of a
    // merged lot) names the round in each row, finds its protocol elsewhere and
    // queues the row's own round; one lot's round keeps these.
    virtual bool SemOperacao(const TRecordAnimalTetf &) const { return false; }
    virtual TRecordProtocoloTetf ProtocoloDoAnimal(const TRecordAnimalTetf &r) { return CarregarProtocolo(r.id_lote); }
    virtual TColunasAnimal ColunasExtras(const TRecordAnimalTetf &) const { return {}; }
    virtual void EnfileirarAnimal(const TRecordAnimalTetf &r) { RegistrarUploadPendente(r.id_lote); }
    // The protocol row of `tabela` keyed by id; zeros without a row.
    TRecordProtocoloTetf CarregarProtocoloDe(const QString &tabela, qint32 id);
};
