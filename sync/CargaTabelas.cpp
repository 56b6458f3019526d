/*
 * Defines the reference loads as data and runs any one of them. A load fetches its list from the
 * service with the token, converts every element into column values by its members' rules, then
 * deletes and inserts or upserts inside one transaction. Each kCargas row gives the path, table,
 * progress caption, replacement mode and member-to-column mapping, and TCargaTabela is driven by
 * that row alone. Init must come before Executar, because an incremental load reads its largest
 * codigo_gen there and Caminho puts it in the request.
 */
#include "sync/CargaTabelas.h"

#include "core/ComandoPreparado.h"
#include "core/DataModuleMain.h"
#include "core/HttpClient.h"
#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "platform/BusyWindow.h"
#include "platform/Exceptions.h"
#include "platform/InputBlocker.h"
#include "sync/DownloadJson.h"
#include "sync/ProgressCargaSistema.h"
#include "sync/RitmoProgresso.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {
using V = TValorCarga;
using S = TSubstituicaoCarga;

// Vector order is the run order of the full load, and its size is the step count of the progress
// window. A member's position fixes both the column order of the INSERT and the order of the
// values LerElemento returns, so the two always match.
const std::vector<TDefinicaoCarga> kCargas = {
    {"TCargaEstacoesDeMonta", "/store/cargaEstacoesDeMonta.php", "tb_estacoes_monta", "Estações de Monta", S::Tudo, false,
     {{"id", "id", V::Inteiro}, {"nome", "nome_estacao", V::Literal}, {"abrev_estacao", "abrev_estacao", V::Literal}}},
    {"TCargaCidades", "/store/cargaCidades.php", "tb_cidades", "Cidades", S::InsereOuAtualiza, false,
     {{"id", "id", V::Inteiro}, {"nome", "nome_cidade", V::TextoLimpo}, {"uf", "sigla_uf", V::Texto}}},
    {"TCargaPessoas", "/store/cargaPessoas.php", "tb_pessoas", "Pessoas", S::Tudo, false,
     {{"id", "id", V::Inteiro}, {"nome", "nome_pessoa", V::TextoLimpo}, {"cpf_cnpj", "cpf_cnpj", V::Texto}}},
    {"TCargaFazendas", "/store/cargaFazendas.php", "tb_fazendas", "Fazendas", S::Tudo, false,
     {{"id", "id", V::Inteiro}, {"id_pessoa", "id_pessoa", V::Inteiro}, {"nome", "nome_fazenda", V::TextoLimpo},
      {"id_cidade", "id_cidade", V::Numero}}},
    {"TCargaTecnicos", "/store/cargaTecnicos.php", "tb_tecnicos", "Técnicos", S::Tudo, false,
     {{"id", "id", V::Inteiro}, {"nome", "nome_tecnico", V::TextoLimpo}, {"crmv", "crmv", V::TextoLimpo},
      {"ativo", "ativo", V::Numero}}},
    {"TCargaInseminadores", "/store/cargaInseminadores.php", "tb_inseminadores", "Inseminadores", S::Tudo, false,
     {{"id", "id", V::Inteiro}, {"nome", "nome_inseminador", V::TextoLimpo}, {"ativo", "ativo", V::Numero}}},
    {"TCargaProdutosProtocolo", "/store/cargaProdutosProtocolo.php", "tb_produtos_protocolo", "Produtos do Protocolo",
     S::Tudo, false,
     {{"id", "id", V::Inteiro},
      {"nome", "nome_produto", V::TextoLimpo},
      {"laboratorio", "nome_laboratorio", V::Texto},
      {"implante", "es_implante", V::FlagS},
      {"sincronizador_onda", "es_sincronizador_onda", V::FlagS},
      {"fase_luteolise", "es_fase_luteolise", V::FlagS},
      {"fase_desenvolvimento_folicular", "es_fase_desenvolvimento_folicular", V::FlagS},
      {"fase_estimulo_ovulatorio", "es_fase_estimulo_ovulatorio", V::FlagS},
      {"fase_gnrh", "es_fase_gnrh", V::FlagS}}},
    {"TCargaProtocolosPadrao", "/store/cargaProtocolosPadrao.php", "tb_protocolos_padrao", "Protocolo Padrao", S::Tudo, false,
     {{"id", "id", V::Inteiro},
      {"nome_protocolo", "nome_protocolo", V::TextoLimpo},
      {"id_implante", "id_implante", V::Numero},
      {"id_estrogeno", "id_estrogeno", V::Numero},
      {"dias_inicio", "dias_inicio", V::Numero},
      {"dias_luteolise1", "dias_luteolise1", V::Numero},
      {"dias_luteolise2", "dias_luteolise2", V::Numero},
      {"dias_estimulo_folicular", "dias_estimulo_folicular1", V::Numero},
      {"dias_estimulo_folicular2", "dias_estimulo_folicular2", V::Numero},
      {"dias_estimulo_ovulatorio", "dias_estimulo_ovulatorio", V::Numero},
      {"dias_retirada_implante", "dias_retirada_implante", V::Numero},
      {"tem_luteolise2", "tem_luteolise2", V::FlagS},
      {"tem_estimulo_folicular2", "tem_estimulo_folicular2", V::FlagS},
      {"id_produto_luteolise1", "id_produto_luteolise1", V::Numero},
      {"id_produto_luteolise2", "id_produto_luteolise2", V::Numero},
      {"id_produto_estimulo_folicular", "id_produto_estimulo_folicular1", V::Numero},
      {"id_produto_estimulo_folicular2", "id_produto_estimulo_folicular2", V::Numero},
      {"id_produto_estimulo_ovulatorio", "id_produto_estimulo_ovulatorio", V::Numero},
      {"dose_estrogeno", "dose_estrogeno", V::Numero},
      {"dose_luteolise1", "dose_luteolise1", V::Numero},
      {"dose_luteolise2", "dose_luteolise2", V::Numero},
      {"dose_estimulo_folicular", "dose_estimulo_folicular1", V::Numero},
      {"dose_estimulo_folicular2", "dose_estimulo_folicular2", V::Numero},
      {"dose_estimulo_ovulatorio", "dose_estimulo_ovulatorio", V::Numero},
      {"estimulo_folicular_final", "estimulo_folicular_final", V::TextoLimpo},
      {"tipo_protocolo", "tipo_protocolo", V::Numero}}},
    {"TCargaProgramasFomento", "/store/cargaProgramasFomento.php", "tb_programas_fomento", "Programas de Fomento", S::Tudo,
     false, {{"id", "id", V::Inteiro}, {"nome", "nome_programa", V::TextoLimpo}, {"sigla", "sigla_fomento", V::Texto}}},
    {"TCargaCategoriasParto", "/store/cargaCategoriasParto.php", "tb_categorias_parto", "Categorias de Parto", S::Tudo, false,
     {{"id", "id", V::Inteiro}, {"nome", "nome_categoria", V::TextoLimpo}, {"ordem", "ordem", V::Numero}}},
    // The diagnosis codes are texts ("PN", "VZ"): their id is a cleaned text.
    {"TCargaDgPrenhez", "/store/cargaDgPrenhez.php", "tb_dg_prenhez", "Diagnósticos de Prenhez", S::Tudo, false,
     {{"id", "id", V::TextoLimpo}, {"nome", "nome_prenhez", V::TextoLimpo}, {"sequencia", "sequencia", V::Numero},
      {"abrev_prenhez", "abrev_prenhez", V::TextoLimpo}}},
    {"TCargaRacas", "/store/cargaRacas.php", "tb_racas", "Raças", S::Tudo, false,
     {{"id", "id", V::Inteiro}, {"nome", "nome_raca", V::TextoLimpo}}},
    {"TCargaCentraisInseminacao", "/store/cargaCentraisInseminacao.php", "tb_centrais_inseminacao",
     "Centrais de Inseminação", S::Tudo, false, {{"id", "id", V::Inteiro}, {"nome", "nome_central", V::TextoLimpo}}},
    {"TCargaTouros", "/store/cargaTouros.php", "tb_touros", "Touros", S::SoDoServico, false,
     {{"id", "id", V::Inteiro}, {"nome", "nome_touro", V::TextoLimpo}, {"id_raca", "id_raca", V::Numero},
      {"id_central", "id_central", V::Numero}, {"ativo", "ativo", V::Numero}, {"codigo_gen", "codigo_gen", V::Numero}}},
    {"TCargaPartidasTouro", "/store/cargaPartidasTouro.php", "tb_partidas_touro", "Partidas de Sêmen", S::InsereOuAtualiza,
     true,
     {{"id", "id", V::Inteiro}, {"id_touro", "id_touro", V::Numero}, {"partida", "partida", V::TextoLimpo},
      {"codigo_gen", "codigo_gen", V::Numero}}},
    {"TCargaExperimentos", "/store/cargaExperimentos.php", "tb_experimentos", "Experimentos", S::Tudo, false,
     {{"id", "id", V::Inteiro}, {"nome", "nome_experimento", V::TextoLimpo}}},
    {"TCargaTratamentos", "/store/cargaTratamentos.php", "tb_tratamentos", "Tratamentos", S::Tudo, false,
     {{"id", "id", V::Inteiro}, {"id_experimento", "id_experimento", V::Numero}, {"nome", "nome_tratamento", V::TextoLimpo}}},
    {"TCargaCruzamentos", "/store/cargaCruzamentos.php", "tb_cruzamentos", "Cruzamentos", S::Tudo, false,
     {{"id", "id", V::Inteiro}, {"id_raca_macho", "id_raca_macho", V::TextoLimpo},
      {"id_raca_femea", "id_raca_femea", V::TextoLimpo}, {"dias_gestacao", "dias_gestacao", V::TextoLimpo}}},
    {"TCargaDoadoras", "/store/cargaDoadoras.php", "tb_doadoras", "Doadoras", S::InsereOuAtualiza, true,
     {{"id", "id", V::Inteiro}, {"id_fazenda", "id_fazenda", V::Numero}, {"id_raca", "id_raca", V::Numero},
      {"nome", "nome_doadora", V::TextoLimpo}, {"rgd", "rgd", V::TextoLimpo}, {"ativo", "ativo", V::Numero},
      {"codigo_gen", "codigo_gen", V::Numero}}},
    {"TCargaMotivosDescarte", "/store/cargaMotivosDescarte.php", "tb_motivos_descarte", "Motivos de Descarte", S::Tudo, false,
     {{"id", "id", V::Inteiro}, {"motivo", "motivo_descarte", V::TextoLimpo}, {"tipo", "tipo_descarte", V::Numero}}},
    {"TCargaInventarioCores", "/store/cargaInventarioCores.php", "tb_inventarios_cores", "Inventarios - Cores", S::Tudo, false,
     {{"id", "id", V::Inteiro}, {"nome_cor", "nome_cor", V::TextoLimpo}}},
    {"TCargaInventarioTipoAnimais", "/store/cargaInventarioTipoAnimais.php", "tb_inventarios_tipo_animais",
     "Inventarios - Tipos Animais", S::Tudo, false,
     {{"id", "id", V::Inteiro}, {"nome_tipo_animal", "nome_tipo_animal", V::TextoLimpo}}},
    {"TCargaInventarioCategoriaAnimais", "/store/cargaInventarioCategoriaAnimais.php", "tb_inventarios_categoria_animais",
     "Inventarios - Categoria Animais", S::Tudo, false,
     {{"id", "id", V::Inteiro}, {"id_categoria_partos", "id_categoria_partos", V::Numero},
      {"nome_categoria_animal", "nome_categoria_animal", V::TextoLimpo}, {"sexo_categoria", "sexo_categoria", V::Numero}}},
};

// Leading and trailing blanks and control characters go, as the service's texts
// often carry a stray line break.
QString aparado(const QString &text)
{
    // An empty text, or one whose first and last characters are both above 0x20, comes back
    // unchanged. Otherwise every code unit at or below 0x20 is cut from both ends, so "
    // Nelore\r\n" gives "Nelore" and an all-blank text gives an empty one.
    if (text.isEmpty() || (text.front().unicode() > 0x20 && text.back().unicode() > 0x20))
        return text;
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// A whole number below 9e15 in magnitude, where a double still holds integers exactly, prints
// without a fraction: 42.0 gives "42". Any other value prints with up to 15 significant digits, so
// 2.5 gives "2.5" and 1e20 gives "1e+20".
QString textoDoNumero(double d)
{
    if (d == std::floor(d) && std::fabs(d) < 9.0e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

// A value of the element shown in a message: short, and never the whole answer.
QString amostra(const QJsonValue &v)
{
    QString text;
    if (v.isString())
        text = QLatin1Char('"') + v.toString() + QLatin1Char('"');
    else if (v.isNull())
        text = QStringLiteral("null");
    else if (v.isBool())
        text = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    else if (v.isDouble())
        text = textoDoNumero(v.toDouble());
    else if (v.isArray())
        text = QStringLiteral("uma lista");
    else
        text = QStringLiteral("um objeto");
    // Over 60 characters, the sample is cut to 57 plus "...", exactly 60; a quoted string counts
    // its quotes.
    return text.size() > 60 ? text.left(57) + QStringLiteral("...") : text;
}

// Null gives an invalid QVariant, and true or false give 1 or 0. A string is trimmed and parsed
// with the C locale, so " 0.25 " gives 0.25. Arrays, objects, unparsable texts and non-finite
// results return false. A whole result below 9e15 is stored as qint64 and any other as double, so
// "12" becomes the integer 12.
bool lerNumero(const QJsonValue &v, QVariant &out)
{
    if (v.isNull()) {
        out = QVariant();
        return true;
    }
    if (v.isBool()) {
        out = v.toBool() ? 1 : 0;
        return true;
    }
    double d = 0;
    if (v.isDouble()) {
        d = v.toDouble();
    } else if (v.isString()) {
        bool ok = false;
        d = QLocale::c().toDouble(aparado(v.toString()), &ok);
        if (!ok)
            return false;
    } else {
        return false;
    }
    if (!std::isfinite(d))
        return false;
    if (d == std::floor(d) && std::fabs(d) < 9.0e15)
        out = qint64(d);
    else
        out = d;
    return true;
}
} // namespace

const std::vector<TDefinicaoCarga> &DefinicoesCarga() { return kCargas; }

// A linear search by class name with a C-string comparison; an unknown name raises, so a named
// loader class fails at construction if kCargas has no row for it.
const TDefinicaoCarga &DefinicaoCarga(const char *classe)
{
    for (const TDefinicaoCarga &d : kCargas)
        if (qstrcmp(d.classe, classe) == 0)
            return d;
    Raise(QStringLiteral("Carga desconhecida: %1").arg(QString::fromLatin1(classe)));
}

QString TCargaTabela::Caminho() const
{
    // An incremental load adds its largest local codigo_gen as a query parameter: with CodigoGen
    // 812 the path becomes "/store/cargaDoadoras.php?codigo_gen=812".
    QString caminho = QString::fromLatin1(m_definicao.caminho);
    if (m_definicao.incremental)
        caminho += QStringLiteral("?codigo_gen=") + QString::number(CodigoGen);
    return caminho;
}

void TCargaTabela::Init()
{
    // CodigoGen is read here, before Executar builds the path from it; an open progress window
    // gets this table's caption and a fresh sub-operation bar.
    if (m_definicao.incremental)
        UltimoCodigoGen();
    if (frmProgressCargaSistema) {
        frmProgressCargaSistema->SetOperationCaption(QString::fromUtf8(m_definicao.legenda));
        frmProgressCargaSistema->ResetSubOperation();
    }
}

void TCargaTabela::UltimoCodigoGen()
{
    TZeosQuery query;
    query.Init();
    // COALESCE turns an empty table's null maximum into 0, so the first incremental load asks with
    // codigo_gen=0.
    query.SQL = QStringLiteral("SELECT COALESCE(MAX(codigo_gen), 0) AS codigo_gen FROM %1;")
                    .arg(QString::fromLatin1(m_definicao.tabela));
    query.Open();
    CodigoGen = query.FieldByName(QStringLiteral("codigo_gen")).AsInteger();
    query.Done();
}

void TCargaTabela::Executar()
{
    THttpClient requisicao;
    requisicao.Init();
    requisicao.Token = Token;
    requisicao.Path = Caminho();
    // The answer is written only after Get returns; anything Get raises leaves the table
    // untouched.
    const QJsonObject resposta = requisicao.Get();
    GravarDados(resposta);
}

void TCargaTabela::recusar(const QString &motivo) const
{
    // Every refusal names the table's caption, e.g. "na carga de Touros: ...", and never returns.
    Raise(QStringLiteral("Resposta inválida do servidor na carga de %1: %2")
              .arg(QString::fromUtf8(m_definicao.legenda), motivo));
}

QVariantList TCargaTabela::LerElemento(const QJsonValue &elemento, int numero) const
{
    // numero is the 1-based position, used only in messages; one non-object element refuses the
    // whole answer.
    if (!elemento.isObject())
        recusar(QStringLiteral("o elemento %1 da lista não é um objeto.").arg(numero));
    const QJsonObject objeto = elemento.toObject();
    QVariantList valores;
    valores.reserve(qsizetype(m_definicao.membros.size()));
    for (const TMembroCarga &m : m_definicao.membros) {
        const QLatin1String nome(m.membro);
        const auto it = objeto.constFind(nome);
        // Numero and the text types accept a member present as null, but no type accepts a member
        // that is absent.
        if (it == objeto.constEnd())
            recusar(QStringLiteral("o elemento %1 não tem o campo \"%2\".").arg(QString::number(numero), QString(nome)));
        const QJsonValue v = *it;
        // invalido never returns, since recusar is noreturn, so the code after each call runs only
        // for valid values.
        auto invalido = [&](const QString &esperado) {
            recusar(QStringLiteral("o campo \"%1\" do elemento %2 deveria ser %3, mas veio %4.")
                        .arg(QString(nome),
                             QString::number(numero),
                             esperado, amostra(v)));
        };
        switch (m.valor) {
        case V::Inteiro: {
            // The value must come through LerInteiro32 as Ok. Only Touros (SoDoServico), Partidas
            // de Sêmen and Doadoras (incremental) also refuse an id of 0 or below; the other loads
            // keep such an id as sent.
            qint32 n = 0;
            if (LerInteiro32(v, &n) != TInteiroJson::Ok)
                invalido(QStringLiteral("um número inteiro"));
            // Bulls, semen batches and donors created here have ids of 0 or below: a
            // row of the service must never take their place.
            if ((m_definicao.substituicao == S::SoDoServico || m_definicao.incremental) && qstrcmp(m.coluna, "id") == 0
                && n <= 0)
                invalido(QStringLiteral("um número maior que zero"));
            valores.append(qint64(n));
            break;
        }
        case V::Numero: {
            QVariant n;
            if (!lerNumero(v, n))
                invalido(QStringLiteral("um número"));
            valores.append(n);
            break;
        }
        // A number becomes its textoDoNumero text (12.0 gives "12"), a bool becomes "1" or "0",
        // and an array or object is refused. Both text types are trimmed, and only TextoLimpo then
        // passes through SanitizeWebText.
        case V::Texto:
        case V::TextoLimpo: {
            if (v.isNull()) {
                valores.append(QVariant(QMetaType(QMetaType::QString)));
                break;
            }
            QString text;
            if (v.isString())
                text = v.toString();
            else if (v.isDouble())
                text = textoDoNumero(v.toDouble());
            else if (v.isBool())
                text = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
            else
                invalido(QStringLiteral("um texto"));
            text = aparado(text);
            if (m.valor == V::TextoLimpo)
                text = SanitizeWebText(text, true);
            // Bound as text, an empty one stays '' and never becomes null.
            valores.append(text.isNull() ? QString(QLatin1String("")) : text);
            break;
        }
        case V::FlagS:
            if (v.isArray() || v.isObject())
                invalido(QStringLiteral("\"S\" ou \"N\""));
            // Only the exact text "S" gives 1: "s", "N", null, true and any number all give 0.
            valores.append(v.isString() && v.toString() == QLatin1String("S") ? 1 : 0);
            break;
        case V::Literal:
            // Literal keeps a string untrimmed and unsanitized, and a number takes its
            // textoDoNumero form; null and bools are refused.
            if (v.isString())
                valores.append(v.toString());
            else if (v.isDouble())
                valores.append(textoDoNumero(v.toDouble()));
            else
                invalido(QStringLiteral("um texto"));
            break;
        }
    }
    return valores;
}

void TCargaTabela::GravarDados(const QJsonObject &resposta)
{
    const auto data = resposta.constFind(QStringLiteral("data"));
    // A missing "data" is refused, but a null one is read as an empty list: a Tudo load then
    // empties its table, and a SoDoServico load keeps only its local rows.
    if (data == resposta.constEnd())
        recusar(QStringLiteral("o campo \"data\" não foi informado."));
    if (!data->isNull() && !data->isArray())
        recusar(QStringLiteral("o campo \"data\" não é uma lista."));
    const QJsonArray elementos = data->isArray() ? data->toArray() : QJsonArray();
    const int total = int(elementos.size());
    if (frmProgressCargaSistema)
        frmProgressCargaSistema->SetSubOperationMax(total);

    // The whole answer is read and checked before the table is touched.
    QList<QVariantList> linhas;
    linhas.reserve(total);
    for (int i = 0; i < total; ++i)
        linhas.append(LerElemento(elementos.at(i), i + 1));

    const QString tabela = QString::fromLatin1(m_definicao.tabela);
    QStringList colunas, lugares, atualizados;
    for (const TMembroCarga &m : m_definicao.membros) {
        const QString coluna = QString::fromLatin1(m.coluna);
        colunas << coluna;
        lugares << QStringLiteral("?");
        // id is left out of the update list, so an upsert never rewrites a row's key.
        if (coluna != QLatin1String("id"))
            atualizados << QStringLiteral("%1 = excluded.%1").arg(coluna);
    }
    QString insert = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                         .arg(tabela, colunas.join(QStringLiteral(", ")), lugares.join(QStringLiteral(", ")));
    // For Cidades this gives "INSERT INTO tb_cidades(id, nome_cidade, sigla_uf) VALUES(?, ?, ?) ON
    // CONFLICT (id) DO UPDATE SET nome_cidade = excluded.nome_cidade, sigla_uf =
    // excluded.sigla_uf"; the other modes use the plain INSERT.
    if (m_definicao.substituicao == S::InsereOuAtualiza)
        insert += QStringLiteral(" ON CONFLICT (id) DO UPDATE SET ") + atualizados.join(QStringLiteral(", "));

    // The event loop runs while the rows are written (the windows repaint), but no
    // input reaches them: nothing else may write inside this unit.
    const TInputBlocker semEntrada;
    // The callback moves the sub-bar and its "position/total" caption, e.g. "150/400", then lets
    // the event loop run so the windows repaint.
    TRitmoProgresso ritmo([total](int posicao) {
        if (frmProgressCargaSistema) {
            frmProgressCargaSistema->SetSubOperationPosition(posicao);
            frmProgressCargaSistema->SetSubOperationCaption(QStringLiteral("%1/%2")
                    .arg(QString::number(posicao), QString::number(total)));
        }
        ProcessMessages();
    });
    {
        // The delete and every insert share this unit. Commit is reached only after the last row,
        // and any statement that raises leaves the scope before it.
        TTransaction unidade;
        // Tudo clears the table, SoDoServico clears only rows with id > 0 and keeps the local
        // rows, and InsereOuAtualiza deletes nothing.
        if (m_definicao.substituicao == S::Tudo)
            TComandoPreparado(QStringLiteral("DELETE FROM %1;").arg(tabela)).Executar({});
        else if (m_definicao.substituicao == S::SoDoServico)
            TComandoPreparado(QStringLiteral("DELETE FROM %1 WHERE id > 0;").arg(tabela)).Executar({});
        // One prepared statement is reused for every row, bound each time with that row's values
        // in member order.
        TComandoPreparado comando(insert);
        for (int i = 0; i < total; ++i) {
            comando.Executar(linhas.at(i));
            // Rows before the last report through Passo and the last through Fim with the total;
            // with no rows, neither is called.
            if (i + 1 == total)
                ritmo.Fim(total);
            else
                ritmo.Passo(i + 1);
        }
        unidade.Commit();
    }
    // The overall bar advances only after the commit, so a failed table leaves it at the previous
    // step.
    if (frmProgressCargaSistema)
        frmProgressCargaSistema->StepOperation();
    ProcessMessages();
}
