/*
 * Turns a lot or pre-lot header into column/literal pairs for the SQL statements, reads the header
 * back from a query row, and checks a record's rules before it is saved. LerCabecalho writes over
 * a record the caller has already filled, so optional columns that are stored as 0 or null keep
 * the caller's values. ValidarLote records every rule in TRegras and raises them all together at
 * the end.
 */
#include "lots/RegistroLote.h"

TColunas ColunasCabecalho(const TRecordCabecalhoLote &r)
{
    return {
        {QStringLiteral("nome_lote"), SqlTextLiteral(r.nome_lote)},
        {QStringLiteral("id_fazenda"), SqlIntLiteral(r.id_fazenda)},
        {QStringLiteral("id_estacao_monta"), SqlIntLiteral(r.id_estacao_monta)},
        {QStringLiteral("id_programa_fomento"), SqlIntLiteral(r.id_programa_fomento)},
        {QStringLiteral("qtd_animais"), SqlIntLiteral(r.qtd_animais)},
        {QStringLiteral("id_raca"), SqlIntLiteral(r.id_raca)},
        {QStringLiteral("id_categoria_partos"), SqlIntLiteral(r.id_categoria_partos)},
        {QStringLiteral("data_media_parto"), SqlDateLiteral(r.data_media_parto)},
    };
}

void LerCabecalho(const TZeosQuery &q, TRecordCabecalhoLote &r)
{
    auto i = [&q](const char *campo) { return q.FieldByName(QLatin1String(campo)).AsInteger(); };
    // Writes to destino only when the stored value is above 0, so a null or 0 column leaves the
    // field as it was.
    auto positivo = [&i](const char *campo, qint32 &destino) {
        if (i(campo) > 0)
            destino = i(campo);
    };
    // The id is read without the above-0 filter because ids created on this computer are negative.
    r.id = i("id");
    r.nome_lote = q.FieldByName(QStringLiteral("nome_lote")).AsString();
    r.id_fazenda = i("id_fazenda");
    r.id_estacao_monta = i("id_estacao_monta");
    positivo("id_programa_fomento", r.id_programa_fomento);
    positivo("qtd_animais", r.qtd_animais);
    positivo("id_raca", r.id_raca);
    positivo("id_categoria_partos", r.id_categoria_partos);
    const TDateTime media = q.FieldByName(QStringLiteral("data_media_parto")).AsDateTime();
    // An empty or zero date keeps the date the record already held.
    if (media.Value > 0)
        r.data_media_parto = media;
}

void ValidarLote(const TRecordCabecalhoLote &r, const TRecordProtocoloEtapas &p, TDateTime dataEvento,
                 const TipoRegistroLote &t)
{
    // Every rule is evaluated, and none of them stops the others. That way the user sees every
    // problem at once.
    TRegras regras;
    regras.regra(r.id_fazenda == 0, "* É necessário informar a fazenda.");
    regras.regra(r.id_estacao_monta == 0, "* É necessário informar a estação de monta.");
    regras.regra(r.nome_lote.isEmpty(), "* É necessário informar a descrição do lote.");
    // The window holds 100 characters: a longer text is refused, never cut unseen.
    regras.regra(t.recusaNomeLongo && r.nome_lote.size() > TRecordCabecalhoLote::MaxNomeLote,
                 "* A descrição do lote deve ter no máximo 100 caracteres.");
    regras.regra(r.qtd_animais == 0, "* É necessário informar a quantidade de animais.");
    regras.regra(r.id_raca == 0, "* É necessário informar a raça do lote.");
    regras.regra(r.id_categoria_partos == 0, "* É necessário informar a categoria de partos do lote.");
    // The wording of this rule comes from the kind, because the missing date is an insemination
    // for some kinds and a transfer for others.
    regras.regra(dataEvento.Value <= 0, t.regraData);
    regras.regra(p.data_inicio_protocolo.Value <= 0, "* É necessário informar a data de início do protocolo.");
    // -1 means no implant use was chosen. 0 ("Sem ID") passes.
    regras.regra(p.uso_implante < 0, "* É necessário informar o uso do implante.");
    regras.Verificar();
}
