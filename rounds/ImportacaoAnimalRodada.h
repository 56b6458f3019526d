#pragma once

#include "rounds/CamposAnimal.h"

#include <QPair>
#include <QString>

class QLineEdit;
class SqlDataSet;

// What one lot kind's animal window tells the shared search and hand-over.
struct TTipoImportacaoAnimal
{
    // The lot's previous diagnosis searched ("view_busca_animais_dg1"); none: the
    // animals for checking.
    const char *viewBusca;
    const char *colunaLoteBusca;     // the search's key column ("id_lote", or the merged lot's)
    const char *campoPrenhez;        // the previous diagnosis in a found row
    const char *linhaNumeroDescarte; // the discard's line for a missing number
};

// The search, the hand-over of a found animal (or of the searched text when none is
// found), the number check, the undoing of a declined hand-over and the discard of
// the round animal windows of every lot kind, told once. A taken-over identification
// is stored text: the record gets it whole, whatever the boxes can show.
class TImportacaoAnimalRodada : public TBuscaAnimal
{
public:
    virtual ~TImportacaoAnimalRodada() = default;

    // Set by the opener before ShowModal.
    qint32 IdAnimal = 0; // a change: the animal; a new one: the animal taken over, else 0
    qint32 IdLote = 0;
    qint32 IdFazenda = 0; // the checking search's farm and client
    qint32 IdPessoa = 0;

    void btnImportarAnimalClick();
    void btnDescarteClick();
    void edBuscaAnimalChange();
    void rgTipoBuscaSelectionChanged();
    void GridAnimaisDblClick();

protected:
    explicit TImportacaoAnimalRodada(const TTipoImportacaoAnimal &tipo) : m_tipo(tipo) {}
    // Called once the window made its boxes: caixas the identification, observacao
    // takes the not-found remark, aposImportar the focus after a hand-over.
    void DefinirImportacao(const TCaixasIdentificacao &caixas, QLineEdit *observacao, QWidget *aposImportar);

    bool DgAnterior() const { return m_tipo.viewBusca != nullptr; }
    const TCaixasIdentificacao &Identificacao() const { return m_caixas; }

    // What the window says about itself.
    virtual bool EmAlteracao() const = 0;
    virtual qint32 LoteDoAnimal() const { return IdLote; }
    virtual QString RodadaDoAnimal() const = 0;
    // The breed and category a new animal starts with (the lot's memory).
    virtual QPair<qint32, qint32> RacaCategoriaIniciais() const = 0;
    // Breed and category came with an animal of the lot and are locked with her.
    virtual bool IdentificacaoBloqueada() const { return false; }
    virtual void LiberarIdentificacao() {}
    // True when the number is used by another animal of the round's lot.
    virtual bool NumeroDuplicado(qint32 idLote, const QString &numero, qint32 idAnimal) = 0;
    virtual int AbrirDescarte(const QString &numero, qint32 idRaca, qint32 idCategoria) = 0;
    virtual void FecharGravado() = 0;
    virtual void LimparCampos() = 0;
    // A window over several lots shows the found candidate's lot and round (none:
    // cleared; novo: the user chooses).
    virtual void MostrarDestino(const SqlDataSet *, bool) {}
    // What else a declined hand-over empties.
    virtual void AoDesistir() {}

    // Nothing of an animal declined or refused stays for the next one.
    void DesistirDaImportacao();
    // naImportacao: the number came with a hand-over, which a declined duplicate ends.
    void VerificarNumero(bool naImportacao);
    // The identification as the record stores it: what was taken over stands whole
    // while its box still shows it; a new animal starts from it.
    QString NumeroInformado() const;
    void CompletarIdentificacao(QString &numero, QString &chip, QString &sisbov) const;
    void EsquecerEntregue() { m_entregue = {}; }

private:
    TTipoImportacaoAnimal m_tipo;
    TCaixasIdentificacao m_caixas{};
    QLineEdit *m_observacao = nullptr;
    QWidget *m_aposImportar = nullptr;
    TIdentificacaoEntregue m_entregue;
};
