#pragma once

#include "core/ZeosQuery.h"
#include "merged/TipoDgGenerico.h"

// Diagnosis record of the generic diagnosis of a merged lot, over the diagnosis
// record of the lot kind (Base) and the kind's generic table (G): one row per animal
// of the member lots, each carrying its member lot (id_lote) and the round of that
// lot it stands for (tipo_dg). The rules are the rounds' own, with the round taken
// from the row; a save queues the row's member lot and round.
template <class Base, const TipoDgGenerico &G>
class TAnimalDgGenerico : public Base
{
public:
    using Registro = typename Base::Registro;

    TAnimalDgGenerico() : Base(typename Base::Generico{}) {}

    // 1..rounds for "DG1".."DGn"; 0 for any other text.
    static int RodadaDe(const QString &tipoDg) { return G.RodadaDe(tipoDg); }
    static int IndiceOperacao(const QString &nomeOperacao) { return NumeroOperacaoUpload(G.fila, nomeOperacao); }

    void RegistrarUploadPendente(qint32 IdLote, const QString &NomeOperacao)
    {
        ::RegistrarUploadPendente(G.fila, IdLote, NomeOperacao);
    }

protected:
    int rodadaDoRegistro(const Registro &r) const override { return RodadaDe(r.tipo_dg); }
    QString tabela() const override { return QString::fromLatin1(G.tabela); }
    QString visao() const override { return QString::fromLatin1(G.visao); }
    void lerCamposProprios(const TZeosQuery &q, Registro &r) override
    {
        r.nome_lote = q.FieldByName(QStringLiteral("nome_lote")).AsString();
        r.tipo_dg = q.FieldByName(QStringLiteral("tipo_dg")).AsString();
    }
    void registrarFila(const Registro &r) override { RegistrarUploadPendente(r.id_lote, r.tipo_dg); }
};
