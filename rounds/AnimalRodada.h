#pragma once

#include "core/DataModuleMain.h"
#include "core/ZeosQuery.h"
#include "rounds/UploadsPendentes.h"

#include <QList>
#include <QPair>
#include <QString>

struct TRecordProtocoloEtapas;
struct TEtapaGnrh;

// What sets one round's animals apart, a row of a kind's table (kRodadasAnimalIatf,
// kRodadasAnimalTetf, the generic round of merged lots); the behaviour is shared.
struct RodadaAnimal
{
    int numero;                  // IATF 1..5, TETF 1..4; 0 the generic round
    const char *tabela;          // "tb_iatf2", "tb_tetf2"
    const char *tabelaMemo;      // "tb_memo_iatf2"
    const char *tabelaProtocolo; // "tb_protocolos_iatf2"
    const char *operacao;        // "IATF2", queued for upload
    // The lot kind: its upload queue and its counter of local animal ids.
    const TFilaUpload &fila;
    const char *contador;
};

// Column = literal pairs of one statement, in the order it lists them.
using TColunasAnimal = QList<QPair<const char *, QString>>;

// What the record classes of every lot kind's rounds share: the local id, the
// duplicate questions, the row written from a column list, the lot's entry memory
// row and the round's queue row. Each kind says which columns its animal has.
class TAnimalRodada
{
public:
    explicit TAnimalRodada(const RodadaAnimal &rodada) : m_rodada(rodada) {}
    virtual ~TAnimalRodada() = default;

    const RodadaAnimal &Rodada() const { return m_rodada; }

    TZeosQuery Query;

    // True when the animal already has a row in this round.
    bool ExisteAnimal(qint32 idAnimal);

protected:
    bool Primeira() const;
    QString Tabela() const;
    // The line break after the title of a duplicate question.
    virtual QString QuebraTitulo() const { return QStringLiteral("\r"); }
    // True when the caller is to stop: another animal of the lot has the value in
    // coluna and the user declined to go on.
    bool Duplicado(const QString &coluna, const QString &valor, qint32 idLote, qint32 idAnimal,
                   const QString &titulo, const QString &frase);
    // The id of an animal new to the round: a new local id, or, in a later round,
    // the id of an animal of the lot taken over (refused when the round has it).
    qint32 IdDoNovoAnimal(qint32 idRegistro);
    qint32 ProximoId();
    void RegistrarUploadPendente(qint32 idLote);
    void InserirLinha(const TColunasAnimal &colunas);
    void AtualizarLinha(const TColunasAnimal &colunas, qint32 idAnimal);
    // A change of a stored row and its queue row, one unit; the first round also
    // stamps the moment of the entry (the later ones keep it).
    template <class Enfileirar>
    void AlterarLinha(TColunasAnimal colunas, qint32 idAnimal, Enfileirar enfileirar)
    {
        if (Primeira())
            colunas.append(ColunaMomentoEntrada());
        TTransaction unidade;
        AtualizarLinha(colunas, idAnimal);
        enfileirar();
        unidade.Commit();
    }
    static QPair<const char *, QString> ColunaMomentoEntrada();
    // What an animal form saves: the save and the lot's entry memory, one unit.
    template <class Salvar, class Memoria>
    static auto ComMemoria(Salvar salvar, Memoria memoria)
    {
        TTransaction unidade;
        const auto resultado = salvar();
        memoria();
        unidade.Commit();
        return resultado;
    }
    // The lot's memory row, made when missing, then set: one unit.
    void GravarLinhaMemo(qint32 idLote, const TColunasAnimal &colunas);
    // Opens "SELECT * FROM tabela WHERE coluna = id LIMIT 1;"; true when a row came.
    bool AbrirLinha(const QString &tabela, const char *coluna, qint32 id);
    // The round's lot protocol into p (and g when the kind has GnRH); zeros without a row.
    bool CarregarEtapas(qint32 idLote, TRecordProtocoloEtapas &p, TEtapaGnrh *g = nullptr);
    // The same from another protocol table keyed by id (a merged lot's protocols).
    bool CarregarEtapas(const QString &tabela, qint32 id, TRecordProtocoloEtapas &p, TEtapaGnrh *g = nullptr);
    // The protocol columns an animal row copies: the product ids under the animal
    // tables' names, doses 0 as null.
    static TColunasAnimal ColunasProtocolo(const TRecordProtocoloEtapas &p, const TEtapaGnrh *g = nullptr);
    // The score as the accepted list writes it (shortest decimal text, a point) is on the list.
    static bool EccValido(double ecc);

private:
    const RodadaAnimal &m_rodada;
};

// The animal id counters of tb_sequencia_animais: the new id is written itself
// and the row made when missing, so an empty counter never hands out -1 twice.
qint32 ProximoIdAnimal(TZeosQuery &Query, const QString &contador);
