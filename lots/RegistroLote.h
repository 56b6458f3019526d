#pragma once

#include "breeding_stock/Cadastros.h"
#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "lots/ProtocoloLote.h"

#include <QStringList>
#include <type_traits>

// What every lot and pre-lot, IATF or TETF, has in its header.
struct TRecordCabecalhoLote
{
    qint32 id = 0; // negative for records created on this computer
    QString nome_lote; // held whole as stored; a new text is at most MaxNomeLote characters
    qint32 id_fazenda = 0;
    qint32 id_estacao_monta = 0;
    qint32 id_programa_fomento = 0;
    qint32 qtd_animais = 0;
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    TDateTime data_media_parto;

    static constexpr int MaxNomeLote = 100;
};

// How one kind of lot or pre-lot record is stored; the rest is the same for all.
struct TipoRegistroLote
{
    const char *tabela; // "tb_lotes_tetf"
    // The lot's first-round protocol table, written with the lot in one unit; none for
    // pre-lots, whose protocol is part of their row.
    const char *tabelaProtocolo;
    const char *colunaData; // the date the protocol leads up to: "data_transferencia"
    const char *colunaHora;
    const char *regraData; // the validation line when that date is missing
    // Lots refuse a description over MaxNomeLote characters rather than cut it.
    bool recusaNomeLongo;
    // IATF lots store "Sem ID" as 0 when inserted (null everywhere else).
    bool usoImplanteNumeroAoInserir;
};

// The date and time a protocol leads up to: the insemination (IATF) or the transfer (TETF).
template <class P>
decltype(auto) DataEvento(P &p)
{
    if constexpr (requires { p.data_transferencia; })
        return (p.data_transferencia);
    else
        return (p.data_inseminacao);
}
template <class P>
decltype(auto) HoraEvento(P &p)
{
    if constexpr (requires { p.hora_transferencia; })
        return (p.hora_transferencia);
    else
        return (p.hora_inseminacao);
}

// The protocol's columns: the date and time it leads up to, the stages, GnRH when the kind has it.
template <class P>
TColunas ColunasProtocolo(const P &p, const TipoRegistroLote &t, const QString &usoImplante)
{
    TColunas c{{QLatin1String(t.colunaData), SqlDateLiteral(DataEvento(p))},
               {QLatin1String(t.colunaHora), SqlTimeLiteral(HoraEvento(p))}};
    c += ColunasEtapas(p, usoImplante);
    if constexpr (std::is_base_of_v<TEtapaGnrh, P>)
        c += ColunasGnrh(p);
    return c;
}

// Reads the protocol of the current row as stored (see LerEtapas).
template <class P>
void LerProtocolo(const TZeosQuery &q, const TipoRegistroLote &t, P &p)
{
    LerEtapas(q, p);
    for (auto [coluna, destino] : {std::pair{t.colunaData, &DataEvento(p)}, std::pair{t.colunaHora, &HoraEvento(p)}}) {
        const TDateTime v = q.FieldByName(QLatin1String(coluna)).AsDateTime();
        if (v.Value > 0)
            *destino = v;
    }
    if constexpr (std::is_base_of_v<TEtapaGnrh, P>)
        LerGnrh(q, p);
}

// The header columns, and reading them back (the text whole, the optional ids above 0).
TColunas ColunasCabecalho(const TRecordCabecalhoLote &r);
void LerCabecalho(const TZeosQuery &q, TRecordCabecalhoLote &r);
// The rules every lot and pre-lot obeys, one "* " line each, raised together.
void ValidarLote(const TRecordCabecalhoLote &r, const TRecordProtocoloEtapas &p, TDateTime dataEvento,
                 const TipoRegistroLote &t);

// Validates, writes and reads one kind of lot or pre-lot R (R::Tipo() says where).
// A lot is written with its first-round protocol row in one unit; a change of a lot
// whose protocol row is missing creates it.
template <class R>
class TRegistroLote
{
public:
    virtual ~TRegistroLote() = default;

    TZeosQuery Query;

    // Next local id: one below the smallest negative id, or -1.
    qint32 ProximoId() { return ProximoIdLocal(Query, R::Tipo().tabela, "id_lote"); }
    // Raises one exception listing every broken rule, one "* " line each.
    void Validar(const R &r) { ValidarLote(r, r.protocolo, DataEvento(r.protocolo), R::Tipo()); }
    // r.id receives the new id.
    void Inserir(R &r);
    void Alterar(const R &r);
    // The stored record; the empty one when there is no row.
    R Carregar(qint32 id);

private:
    static constexpr bool PreLote = requires(R r) { r.informar_touro; };
    TColunas colunas(const R &r) const;
    void executar(const QString &sql)
    {
        Query.SQL = sql;
        Query.ExecSQL();
    }
};

template <class R>
TColunas TRegistroLote<R>::colunas(const R &r) const
{
    const TipoRegistroLote &t = R::Tipo();
    TColunas c = ColunasCabecalho(r);
    if constexpr (PreLote) {
        c += ColunasProtocolo(r.protocolo, t, SqlIntLiteral(r.protocolo.uso_implante));
        c += {{QStringLiteral("dias_lib_touro"), SqlIntLiteral(r.protocolo.dias_lib_touro)},
              {QStringLiteral("informar_touro"), SqlIntLiteral(r.informar_touro)}};
    } else {
        c += {{QStringLiteral("dias_lib_touro"), SqlIntLiteral(r.dias_lib_touro)},
              {QLatin1String(t.colunaData), SqlDateLiteral(DataEvento(r.protocolo))},
              {QLatin1String(t.colunaHora), SqlTimeLiteral(HoraEvento(r.protocolo))}};
        if constexpr (requires { r.origem_pre_lote; })
            c.append({QStringLiteral("origem_pre_lote"), SqlIntLiteral(r.origem_pre_lote)});
    }
    return c;
}

template <class R>
void TRegistroLote<R>::Inserir(R &r)
{
    Validar(r);
    const TipoRegistroLote &t = R::Tipo();
    TTransaction unidade;
    const qint32 id = ProximoId();
    auto inserir = [&](const char *tabela, QStringList cols, QStringList vals, const TColunas &c) {
        for (const auto &[coluna, valor] : c) {
            cols << coluna;
            vals << valor;
        }
        executar(QStringLiteral("INSERT INTO %1(%2) VALUES(%3);")
                     .arg(QLatin1String(tabela), cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", "))));
    };
    inserir(t.tabela, {QStringLiteral("id")}, {QString::number(id)}, colunas(r));
    if constexpr (!PreLote) {
        const qint32 uso = r.protocolo.uso_implante;
        inserir(t.tabelaProtocolo, {QStringLiteral("id_lote")}, {QString::number(id)},
                ColunasProtocolo(r.protocolo, t, t.usoImplanteNumeroAoInserir ? QString::number(uso) : SqlIntLiteral(uso)));
    }
    unidade.Commit();
    r.id = id;
}

template <class R>
void TRegistroLote<R>::Alterar(const R &r)
{
    Validar(r);
    const TipoRegistroLote &t = R::Tipo();
    auto atualizar = [&](const char *tabela, const char *chave, const TColunas &c) {
        QStringList atribuicoes;
        for (const auto &[coluna, valor] : c)
            atribuicoes << coluna + QStringLiteral(" = ") + valor;
        executar(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = %4;")
                     .arg(QLatin1String(tabela), atribuicoes.join(QStringLiteral(", ")), QLatin1String(chave),
                          QString::number(r.id)));
    };
    TTransaction unidade;
    atualizar(t.tabela, "id", colunas(r));
    if constexpr (!PreLote) {
        // A lot whose protocol row is missing gets one, or the update would drop the
        // protocol typed in the window while the save reports success.
        executar(QStringLiteral("INSERT OR IGNORE INTO %1(id_lote) SELECT id FROM %2 WHERE id = %3;")
                     .arg(QLatin1String(t.tabelaProtocolo), QLatin1String(t.tabela), QString::number(r.id)));
        atualizar(t.tabelaProtocolo, "id_lote", ColunasProtocolo(r.protocolo, t, SqlIntLiteral(r.protocolo.uso_implante)));
    }
    unidade.Commit();
}

template <class R>
R TRegistroLote<R>::Carregar(qint32 id)
{
    const TipoRegistroLote &t = R::Tipo();
    R r = R::Vazio();
    // Every stage is read below: a missing row gives zeros, "Sem ID" and no final stimulus.
    auto p = r.protocolo;
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id = %2 LIMIT 1;").arg(QLatin1String(t.tabela), QString::number(id));
    Query.Open();
    LerCabecalho(Query, r);
    auto positivo = [this](const char *campo, qint32 &destino) {
        const qint32 v = Query.FieldByName(QLatin1String(campo)).AsInteger();
        if (v > 0)
            destino = v;
    };
    if constexpr (PreLote) {
        // Read as stored: the window shows a code other than 0 and 1 as it is.
        r.informar_touro = Query.FieldByName(QStringLiteral("informar_touro")).AsInteger();
        positivo("dias_lib_touro", p.dias_lib_touro);
        LerProtocolo(Query, t, p);
    } else {
        positivo("dias_lib_touro", r.dias_lib_touro);
        if constexpr (requires { r.origem_pre_lote; })
            r.origem_pre_lote = Query.FieldByName(QStringLiteral("origem_pre_lote")).AsInteger();
        Query.Close();
        Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2 LIMIT 1;")
                        .arg(QLatin1String(t.tabelaProtocolo),
                             QString::number(id));
        Query.Open();
        LerProtocolo(Query, t, p);
    }
    Query.Close();
    r.protocolo = p;
    return r;
}
