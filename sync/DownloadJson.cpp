#include "sync/DownloadJson.h"

#include "core/ComandoPreparado.h"
#include "core/DataModuleMain.h"
#include "core/HttpClient.h"
#include "core/Progress.h"
#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "platform/BusyWindow.h"
#include "platform/Exceptions.h"

#include <QStringList>
#include <cmath>

namespace {
QString aspas(const char *nome) { return QLatin1Char('"') + QLatin1String(nome) + QLatin1Char('"'); }

QString tipoJson(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null: return QStringLiteral("nulo");
    case QJsonValue::Bool: return QStringLiteral("valor lógico");
    case QJsonValue::Double: return QStringLiteral("número");
    case QJsonValue::String: return QStringLiteral("texto");
    case QJsonValue::Array: return QStringLiteral("lista");
    case QJsonValue::Object: return QStringLiteral("objeto");
    default: return QStringLiteral("ausente");
    }
}

[[noreturn]] void recusar(const char *membro, const TLugar &onde, const QString &porque)
{
    Raise(QStringLiteral("O membro %1 do %2 %3.").arg(aspas(membro), onde.Texto(), porque));
}

// A JSON number or a text holding a whole number; nothing else reads as one.
bool inteiro(const QJsonValue &v, qint64 *saida)
{
    if (v.isDouble()) {
        const QVariant n = v.toVariant();
        if (n.typeId() == QMetaType::LongLong) {
            *saida = n.toLongLong();
            return true;
        }
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15) {
            *saida = qint64(d);
            return true;
        }
        return false;
    }
    if (v.isString()) {
        bool ok = false;
        *saida = v.toString().trimmed().toLongLong(&ok);
        return ok;
    }
    return false;
}

// Numbers as SQL reads them (C locale), a Boolean as the 1 or 0 of the flag columns.
QString textoDoNumero(const QJsonValue &v)
{
    if (v.isBool())
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    const QVariant n = v.toVariant();
    if (n.typeId() == QMetaType::LongLong)
        return QString::number(n.toLongLong());
    return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
}

QVariant nulo() { return QVariant(QMetaType(QMetaType::QString)); }

// Most texts are plain letters, digits and the punctuation the cleaning keeps:
// those need no cleaning pass.
bool limpo(const QString &texto)
{
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u' ' || u == u'.'
            || u == u'-' || u == u'/' || u == u'(' || u == u')' || u == u',')
            continue;
        return false;
    }
    return true;
}
} // namespace

QString TLugar::Texto() const
{
    if (elemento < 0)
        return QStringLiteral("membro ") + aspas(nome);
    return QStringLiteral("elemento %1 de %2").arg(elemento + 1).arg(aspas(nome));
}

namespace RespostaDownload {

QJsonValue Dados(const QJsonObject &resposta)
{
    const auto it = resposta.constFind(QLatin1String("data"));
    if (it == resposta.constEnd())
        Raise(QStringLiteral("A resposta do servidor não contém o membro \"data\"."));
    const QJsonValue dados = it.value();
    if (!dados.isNull() && !dados.isObject())
        Raise(QStringLiteral("O membro \"data\" da resposta do servidor não é um objeto (recebido %1).").arg(tipoJson(dados)));
    return dados;
}

QJsonValue Membro(const QJsonObject &objeto, const char *nome, const TLugar &onde)
{
    const auto it = objeto.constFind(QLatin1String(nome));
    if (it == objeto.constEnd())
        Raise(QStringLiteral("O %1 não contém o membro %2.").arg(onde.Texto(), aspas(nome)));
    return it.value();
}

QJsonObject Objeto(const QJsonObject &objeto, const char *nome, const TLugar &onde, bool *ehNulo)
{
    const QJsonValue v = Membro(objeto, nome, onde);
    *ehNulo = v.isNull();
    if (v.isNull())
        return QJsonObject();
    if (!v.isObject())
        recusar(nome, onde, QStringLiteral("não é um objeto (recebido %1)").arg(tipoJson(v)));
    return v.toObject();
}

QJsonArray Lista(const QJsonObject &objeto, const char *nome, const TLugar &onde)
{
    const QJsonValue v = Membro(objeto, nome, onde);
    if (v.isNull())
        return QJsonArray();
    if (!v.isArray())
        recusar(nome, onde, QStringLiteral("não é uma lista (recebido %1)").arg(tipoJson(v)));
    return v.toArray();
}

QJsonObject Elemento(const QJsonArray &lista, const TLugar &onde)
{
    const QJsonValue v = lista.at(onde.elemento);
    if (!v.isObject())
        Raise(QStringLiteral("O %1 não é um objeto (recebido %2).").arg(onde.Texto(), tipoJson(v)));
    return v.toObject();
}

QVariant Codigo(TRender render, const QJsonValue &valor)
{
    if (valor.isNull() || valor.isUndefined())
        return nulo();
    const QString letra = valor.isString() ? valor.toString() : textoDoNumero(valor);
    switch (render) {
    case TRender::StatusImplante:
        if (letra == QLatin1String("R"))
            return 1;
        if (letra == QLatin1String("P"))
            return 2;
        if (letra == QLatin1String("N"))
            return 3;
        return 0;
    case TRender::Ciclicidade:
        if (letra == QLatin1String("S"))
            return 1;
        if (letra == QLatin1String("N"))
            return 2;
        return 0;
    case TRender::FlagSim:
        return letra == QLatin1String("S") ? 1 : 0;
    case TRender::Manejo:
        return letra == QLatin1String("T") ? 2 : 1;
    default:
        Raise(QStringLiteral("Código de letras desconhecido."));
    }
}

QVariant Valor(const QJsonObject &objeto, const TColunaDownload &coluna, const TLugar &onde)
{
    const char *nome = coluna.nomeMembro();
    const QJsonValue v = Membro(objeto, nome, onde);
    if (v.isArray() || v.isObject())
        recusar(nome, onde, QStringLiteral("não é um valor simples (recebido %1)").arg(tipoJson(v)));
    switch (coluna.render) {
    case TRender::Id:
    case TRender::Inteiro: {
        qint64 n = 0;
        if (v.isNull())
            recusar(nome, onde, QStringLiteral("está nulo"));
        if (!inteiro(v, &n))
            recusar(nome, onde, QStringLiteral("não é um número inteiro"));
        if (coluna.render == TRender::Id && n <= 0)
            recusar(nome, onde, QStringLiteral("não é um identificador do servidor (%1)").arg(n));
        return n;
    }
    case TRender::Texto:
    case TRender::TextoLimpo: {
        if (v.isNull())
            return nulo();
        QString texto = std::move(v.isString() ? v.toString() : textoDoNumero(v)).trimmed();
        if (coluna.render == TRender::TextoLimpo && !limpo(texto))
            texto = SanitizeWebText(texto, true);
        return texto;
    }
    case TRender::Valor:
        if (v.isNull())
            return nulo();
        if (v.isBool())
            return v.toBool() ? 1 : 0;
        if (v.isDouble()) {
            const QVariant n = v.toVariant();
            if (n.typeId() == QMetaType::LongLong)
                return n;
            const double d = v.toDouble();
            return std::isfinite(d) ? QVariant(d) : nulo();
        }
        return v.toString();
    default:
        return Codigo(coluna.render, v);
    }
}

} // namespace RespostaDownload

TGravadorDownload::TGravadorDownload() = default;
TGravadorDownload::~TGravadorDownload() = default;

QVariantList TGravadorDownload::Valores(const QJsonObject &elemento, TColunasDownload colunas, int rodada,
                                        const TLugar &onde)
{
    QVariantList valores;
    valores.reserve(qsizetype(colunas.size()));
    for (const TColunaDownload &c : colunas)
        if (c.naRodada(rodada))
            valores.append(RespostaDownload::Valor(elemento, c, onde));
    return valores;
}

TComandoPreparado &TGravadorDownload::comando(const char *tabela, TColunasDownload colunas, int rodada,
                                              const Fixos &fixos)
{
    // Table names come only from the column tables in code; the fixed columns
    // belong to the table, so they do not tell statements apart.
    const Chave chave{tabela, colunas.data(), rodada};
    auto it = m_comandos.find(chave);
    if (it != m_comandos.end())
        return **it;
    QStringList nomes;
    for (const TColunaDownload &c : colunas)
        if (c.naRodada(rodada))
            nomes << QLatin1String(c.coluna);
    for (const auto &f : fixos)
        nomes << QLatin1String(f.first);
    QStringList marcas;
    for (qsizetype i = 0; i < nomes.size(); ++i)
        marcas << QStringLiteral("?");
    auto novo = std::make_shared<TComandoPreparado>(QStringLiteral("INSERT INTO %1(%2) VALUES(%3);")
                                                        .arg(QLatin1String(tabela), nomes.join(QStringLiteral(", ")),
                                                             marcas.join(QStringLiteral(", "))));
    return **m_comandos.insert(chave, novo);
}

void TGravadorDownload::Inserir(const char *tabela, TColunasDownload colunas, int rodada, const QJsonObject &elemento,
                                const TLugar &onde, const Fixos &fixos)
{
    InserirValores(tabela, colunas, rodada, Valores(elemento, colunas, rodada, onde), fixos);
}

void TGravadorDownload::InserirValores(const char *tabela, TColunasDownload colunas, int rodada, QVariantList valores,
                                       const Fixos &fixos)
{
    for (const auto &f : fixos)
        valores.append(f.second);
    comando(tabela, colunas, rodada, fixos).Executar(valores);
}

void TRitmoDownload::Passo(int posicao)
{
    if (++m_linhas >= Linhas)
        Fim(posicao);
}

void TRitmoDownload::Fim(int posicao)
{
    m_linhas = 0;
    if (frmProgress)
        frmProgress->SetSubOperationPosition(posicao);
    ProcessMessages();
}

namespace ListasWeb {
namespace {
const TTipoListaWeb kTiposIatf[] = {
    {"iatf", 1, "1 - Iatf", "id", "data_inseminacao", true},
    {"pre_lote", 2, "2 - Pré-Lote", "id", "data_inicio_protocolo", true},
    {"apenas_dg", 3, "3 - Apenas Dg", "id", nullptr, false},
};
const TTipoListaWeb kTiposTetf[] = {
    {"tetf", 1, "1 - Tetf", "id", "data_transferencia", true},
    {"pre_lote", 2, "2 - Pré-Lote", "id", "data_inicio_protocolo", true},
};
const TTipoListaWeb kTiposConferencia[] = {
    {"lotes_iatf", 1, "1 - Iatf", "id_lote_iatf", "data_inseminacao", false},
    {"lotes_tetf", 2, "2 - Tetf", "id_lote_tetf", "data_transferencia", false},
};
} // namespace

const TListaWeb LotesIatf{"/store/listaLotesIatf.php", "tb_downloads_iatf", true, kTiposIatf};
const TListaWeb LotesTetf{"/store/listaLotesTetf.php", "tb_downloads_tetf", true, kTiposTetf};
const TListaWeb LotesConferencia{"/store/listaLotesConferencia.php", "tb_downloads_conferencia", false,
                                 kTiposConferencia};

QString Caminho(const TListaWeb &lista, int idFazenda, int idEstacao)
{
    return QStringLiteral("%1?id_fazenda=%2&id_estacao=%3").arg(QLatin1String(lista.caminho)).arg(idFazenda).arg(idEstacao);
}

void Gravar(const TListaWeb &lista, const QJsonObject &resposta, int idFazenda, int idEstacao)
{
    // Every element is read and checked before the old list is touched.
    QList<QVariantList> linhas;
    const QJsonValue dados = RespostaDownload::Dados(resposta);
    if (dados.isObject()) {
        const QJsonObject d = dados.toObject();
        for (const TTipoListaWeb &tipo : lista.tipos) {
            const QJsonArray elementos = RespostaDownload::Lista(d, tipo.lista, TLugar{"data"});
            for (qsizetype i = 0; i < elementos.size(); ++i) {
                const TLugar onde{tipo.lista, i};
                const QJsonObject e = RespostaDownload::Elemento(elementos, onde);
                QVariantList linha;
                linha << RespostaDownload::Valor(e, {"id_lote", TRender::Id, tipo.membroId}, onde) << idFazenda
                      << idEstacao << RespostaDownload::Valor(e, {"nome_lote", TRender::TextoLimpo}, onde);
                if (lista.colunaRaca)
                    linha << (tipo.comRaca ? RespostaDownload::Valor(e, {"nome_raca", TRender::TextoLimpo}, onde) : nulo());
                linha << RespostaDownload::Valor(e, {"qtd_animais", TRender::Valor}, onde)
                      << (tipo.membroData ? RespostaDownload::Valor(e, {tipo.membroData, TRender::Texto}, onde) : nulo())
                      << tipo.tipo << QString::fromUtf8(tipo.nomeTipo);
                linhas << linha;
            }
        }
    }

    const QString tabela = QLatin1String(lista.tabela);
    TTransaction unidade;
    TSqlRunnable().Run(QStringLiteral("DELETE FROM %1;").arg(tabela));
    TComandoPreparado inserir(
        QStringLiteral("INSERT INTO %1(id_lote, id_fazenda, id_estacao, nome_lote, %2qtd_animais, data_operacao, "
                       "tipo, nome_tipo) VALUES(?, ?, ?, ?, %3?, ?, ?, ?);")
            .arg(tabela, lista.colunaRaca ? QStringLiteral("nome_raca, ") : QString(),
                 lista.colunaRaca ? QStringLiteral("?, ") : QString()));
    for (const QVariantList &linha : linhas)
        inserir.Executar(linha);
    unidade.Commit();
}

void Executar(const TListaWeb &lista, THttpClient &requisicao, const QString &token, int idFazenda, int idEstacao)
{
    requisicao.Init();
    requisicao.Token = token;
    requisicao.Path = Caminho(lista, idFazenda, idEstacao);
    const QJsonObject resposta = requisicao.Get();
    Gravar(lista, resposta, idFazenda, idEstacao);
}
} // namespace ListasWeb
