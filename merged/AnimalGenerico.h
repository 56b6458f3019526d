#pragma once

#include "core/SqlLiterals.h"
#include "rounds/AnimalRodada.h"
#include "merged/RegrasGenerico.h"
#include "merged/TipoGenerico.h"
#include "platform/Exceptions.h"

#include <tuple>
#include <utility>

// The record class of the generic round of merged lots over a lot kind's round record
// (Base, with its record Registro whose round field is Tipo, and its protocol
// Protocolo): one row per animal of any member lot, kept under its member lot with
// the round of that lot it stands for, given the member lot's generic protocol (else
// the merged lot's) and queued as the member lot's round. A change never moves the row.
template <class Base, class Registro, QString Registro::*Tipo, class Protocolo>
class TAnimalGenerico : public Base
{
public:
    template <class... Rodada>
    explicit TAnimalGenerico(const TipoGenerico &tipo, Rodada &&...rodada)
        : Base(std::forward<Rodada>(rodada)...), Regras(tipo)
    {
    }

    bool ExisteProtocoloGenerico(qint32 idLote) { return Regras.ExisteProtocoloGenerico(idLote); }
    bool ExisteProtocoloMesclado(qint32 idLoteMesclado) { return Regras.ExisteProtocoloMesclado(idLoteMesclado); }
    virtual Protocolo CarregarProtocoloGenerico(qint32 idLote) = 0;
    virtual Protocolo CarregarProtocoloMesclado(qint32 idLoteMesclado) = 0;
    void RegistrarUploadPendente(qint32 idLote, const QString &nomeOperacao)
    {
        Regras.RegistrarUploadPendente(idLote, nomeOperacao);
    }

    // An animal the generic round already holds is refused before her rules are read;
    // an empty round becomes the member lot's candidates' round, else the first one.
    qint32 Inserir(const Registro &registro) override
    {
        if (registro.id_animal != 0 && this->ExisteAnimal(registro.id_animal))
            Raise(QStringLiteral("Este animal já está lançado na %1.").arg(QLatin1String(this->Rodada().operacao)));
        Registro r = registro;
        r.*Tipo = Regras.TipoDoNovo(r.id_lote, r.*Tipo);
        return Base::Inserir(r);
    }
    // The stored lot and round are the ones queued.
    void Alterar(const Registro &registro) override
    {
        Registro r = registro;
        std::tie(r.id_lote, r.*Tipo) = Regras.Gravado(r.id_animal);
        Base::Alterar(r);
    }
    Registro Carregar(qint32 idAnimal) override
    {
        Registro r = Base::Carregar(idAnimal);
        r.*Tipo = Regras.TipoGravado(idAnimal).left(5);
        return r;
    }

protected:
    bool SemOperacao(const Registro &r) const override { return (r.*Tipo).isEmpty(); }
    // The member lot's own protocol first, then the merged lot's.
    Protocolo ProtocoloDoAnimal(const Registro &r) override
    {
        return Regras.ProtocoloDoMembro(r.id_lote, r.id_lote_mesclado) ? CarregarProtocoloGenerico(r.id_lote)
                                                                        : CarregarProtocoloMesclado(r.id_lote_mesclado);
    }
    TColunasAnimal ColunasExtras(const Registro &r) const override
    {
        return {{Regras.Tipo().colunaTipo, SqlTextLiteral(r.*Tipo)}};
    }
    void EnfileirarAnimal(const Registro &r) override { RegistrarUploadPendente(r.id_lote, r.*Tipo); }

    TRegrasGenerico Regras;
};
