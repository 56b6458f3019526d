/*
 * Reads the service's JSON answers and turns their members into values bound to SQL statements.
 * LerInteiro32 and the RespostaDownload functions check each member's presence and shape and
 * convert it by its TRender, raising a message that names the place through TLugar. TObjetoRaso
 * scans an answer's top object by hand: plain members are parsed at once, object and array members
 * are kept as byte views and parsed only when asked for. TGravadorDownload caches one prepared
 * INSERT per table, column array and round. ListasWeb fetches a list of lots and replaces its
 * table in one unit after every element was read.
 */
#include "sync/DownloadJson.h"

#include "core/ComandoPreparado.h"
#include "core/DataModuleMain.h"
#include "core/HttpClient.h"
#include "core/Progress.h"
#include "core/SqlLiterals.h"
#include "core/ZeosQuery.h"
#include "platform/BusyWindow.h"
#include "platform/Exceptions.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {
QString aspas(const char *nome) { return QLatin1Char('"') + QLatin1String(nome) + QLatin1Char('"'); }

// Names a value's JSON type for the messages; Undefined, which comes from a missing key or an
// index past the end, falls to the default "ausente".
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

// Raise leaves by exception, so callers can use recusar as the last statement of a refusing
// branch.
[[noreturn]] void recusar(const char *membro, const TLugar &onde, const QString &porque)
{
    Raise(QStringLiteral("O membro %1 do %2 %3.").arg(aspas(membro), onde.Texto(), porque));
}

// A JSON number that is whole.
bool numeroInteiro(const QJsonValue &v, qint64 *saida)
{
    // toInteger returns the default when the value is not a double holding a whole number that
    // qint64 can represent, so qint64's minimum marks the failure.
    constexpr qint64 kNenhum = std::numeric_limits<qint64>::min();
    *saida = v.toInteger(kNenhum);
    return *saida != kNenhum;
}

// The columns named "id_..." hold ids of the service's records.
bool colunaDeId(const char *coluna) { return qstrncmp(coluna, "id_", 3) == 0; }

// Numbers as SQL reads them (C locale), a Boolean as the 1 or 0 of the flag columns.
QString textoDoNumero(const QJsonValue &v)
{
    // A Boolean becomes "1" or "0", a whole number its digits, and anything else the shortest text
    // that reads back to the same double: 3.0 gives "3", 2.5 gives "2.5".
    if (v.isBool())
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    qint64 n = 0;
    if (numeroInteiro(v, &n))
        return QString::number(n);
    return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
}

// The value as the message shows it: a long text is cut.
QString textoDoValor(const QJsonValue &v)
{
    const QString t = v.isString() ? v.toString().trimmed() : textoDoNumero(v);
    // A 50-character text shows its first 40 characters followed by an ellipsis; 40 or fewer are
    // shown whole.
    return t.size() > 40 ? t.left(40) + QChar(0x2026) : t;
}

// A null QVariant of type QString, which binds as SQL NULL.
QVariant nulo() { return QVariant(QMetaType(QMetaType::QString)); }

// Most texts are plain letters, digits and the punctuation the cleaning keeps:
// those need no cleaning pass.
bool limpo(const QString &texto)
{
    // Any character outside this ASCII set, an accented letter included, sends the text through
    // SanitizeWebText; an empty text counts as clean.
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

// A double must be finite and whole, then within qint32: 12.0 gives 12, 12.5 gives NaoInteiro, 3e9
// gives Fora32Bits. A text is stripped and parsed as a 64-bit integer first.
TInteiroJson LerInteiro32(const QJsonValue &v, qint32 *saida)
{
    qint64 n = 0;
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (!std::isfinite(d) || d != std::floor(d))
            return TInteiroJson::NaoInteiro;
        if (d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
            return TInteiroJson::Fora32Bits;
        n = qint64(d);
    } else if (v.isString()) {
        // Blanks and control characters around the digits, as the service's texts carry.
        const QString texto = v.toString();
        qsizetype inicio = 0, fim = texto.size();
        // Every code unit up to 0x20 is stripped at both ends: two spaces, then 42, then a newline
        // read as 42.
        while (inicio < fim && texto.at(inicio).unicode() <= 0x20)
            ++inicio;
        while (fim > inicio && texto.at(fim - 1).unicode() <= 0x20)
            --fim;
        const QStringView digitos = QStringView(texto).mid(inicio, fim - inicio);
        bool ok = false;
        n = digitos.toLongLong(&ok);
        if (!ok) {
            // Digits past 64 bits are still a whole number, only out of range.
            const QStringView semSinal = digitos.startsWith(u'-') || digitos.startsWith(u'+') ? digitos.mid(1) : digitos;
            const bool soDigitos = !semSinal.isEmpty()
                                   && std::all_of(semSinal.begin(), semSinal.end(),
                                                  [](QChar c) { return c >= u'0' && c <= u'9'; });
            // A text of twenty nines is Fora32Bits, while "12a", "1.5", a lone "-" or an empty
            // text is NaoInteiro.
            return soDigitos ? TInteiroJson::Fora32Bits : TInteiroJson::NaoInteiro;
        }
        // "3000000000" parses within 64 bits but exceeds qint32's maximum.
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return TInteiroJson::Fora32Bits;
    } else {
        // Null, Boolean, array and object values are never integers here.
        return TInteiroJson::NaoInteiro;
    }
    *saida = qint32(n);
    return TInteiroJson::Ok;
}

namespace {
[[noreturn]] void jsonInvalido(const QString &porque)
{
    Raise(QStringLiteral("A resposta do servidor não é um JSON válido: %1").arg(porque));
}

// The four whitespace bytes JSON allows between tokens.
bool espaco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

qsizetype pularEspacos(QByteArrayView t, qsizetype i)
{
    while (i < t.size() && espaco(t[i]))
        ++i;
    return i;
}

// From the opening quote, the position after the closing one.
qsizetype pularTexto(QByteArrayView t, qsizetype i)
{
    // A backslash skips the byte after it, so an escaped quote does not end the text; running off
    // the end raises.
    for (++i; i < t.size(); ++i) {
        if (t[i] == '\\')
            ++i;
        else if (t[i] == '"')
            return i + 1;
    }
    jsonInvalido(QStringLiteral("um texto não termina."));
}

// From the first character of a value, the position after it; brackets must pair.
qsizetype pularValor(QByteArrayView t, qsizetype i)
{
    if (i >= t.size())
        jsonInvalido(QStringLiteral("falta um valor."));
    if (t[i] == '"')
        return pularTexto(t, i);
    if (t[i] == '{' || t[i] == '[') {
        // fechos stacks the closer each opener expects: "{[" pushes "}" then "]", so the next
        // closer must be "]" or the text is refused.
        std::string fechos;
        for (; i < t.size(); ++i) {
            const char c = t[i];
            if (c == '"') {
                // A text is skipped whole so brackets inside strings are not counted; the minus
                // one leaves the loop's ++i to step past the closing quote.
                i = pularTexto(t, i) - 1;
            } else if (c == '{' || c == '[') {
                fechos.push_back(c == '{' ? '}' : ']');
            } else if (c == '}' || c == ']') {
                if (fechos.empty() || fechos.back() != c)
                    jsonInvalido(QStringLiteral("'%1' fora de lugar na posição %2.")
                            .arg(QString(QLatin1Char(c)), QString::number(i)));
                fechos.pop_back();
                if (fechos.empty())
                    return i + 1;
            }
        }
        jsonInvalido(QStringLiteral("um objeto ou lista não termina."));
    }
    const qsizetype inicio = i;
    // A number, true, false or null runs up to the next comma, closer or blank; whether it is
    // valid is left to valorDoTexto.
    while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && !espaco(t[i]))
        ++i;
    if (i == inicio)
        jsonInvalido(QStringLiteral("falta um valor na posição %1.").arg(i));
    return i;
}

// A value's text parsed; a plain value is parsed inside a list, as the parser takes
// only objects and lists.
QJsonValue valorDoTexto(QByteArrayView texto)
{
    // The bytes 42 are parsed as [42] and element 0 is returned; a member name's quoted bytes
    // likewise yield its string with escapes decoded.
    const bool composto = texto.startsWith('{') || texto.startsWith('[');
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(
        composto ? texto.toByteArray() : QByteArray('[' + texto.toByteArray() + ']'), &erro);
    // Any parse error raises with the parser's own message.
    if (erro.error != QJsonParseError::NoError)
        jsonInvalido(erro.errorString());
    if (!composto)
        return doc.array().at(0);
    return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
}
} // namespace

TObjetoRaso TObjetoRaso::Ler(QByteArrayView t)
{
    TObjetoRaso raso;
    // Blanks may come before the opening brace; anything else there refuses the whole answer.
    qsizetype i = pularEspacos(t, 0);
    if (i >= t.size() || t[i] != '{')
        Raise(QStringLiteral("A resposta do servidor não é um objeto JSON."));
    i = pularEspacos(t, i + 1);
    // "{}" yields an object with no members and no kept texts.
    if (i < t.size() && t[i] == '}') {
        i = pularEspacos(t, i + 1);
    } else {
        for (;;) {
            if (i >= t.size() || t[i] != '"')
                jsonInvalido(QStringLiteral("falta o nome de um membro na posição %1.").arg(i));
            const qsizetype fimNome = pularTexto(t, i);
            // The name's quoted bytes go through the parser so escapes inside the name are
            // decoded.
            const QString nome = valorDoTexto(t.sliced(i, fimNome - i)).toString();
            i = pularEspacos(t, fimNome);
            if (i >= t.size() || t[i] != ':')
                jsonInvalido(QStringLiteral("falta ':' na posição %1.").arg(i));
            i = pularEspacos(t, i + 1);
            const qsizetype fimValor = pularValor(t, i);
            const QByteArrayView valor = t.sliced(i, fimValor - i);
            // Of a member named twice, the last one counts, as with the parser.
            raso.textos.remove(nome);
            if (valor.startsWith('{')) {
                // The empty placeholder keeps the member's kind visible in objeto while its bytes
                // wait in textos.
                raso.objeto.insert(nome, QJsonObject());
                raso.textos.insert(nome, valor);
            } else if (valor.startsWith('[')) {
                raso.objeto.insert(nome, QJsonArray());
                raso.textos.insert(nome, valor);
            } else {
                raso.objeto.insert(nome, valorDoTexto(valor));
            }
            i = pularEspacos(t, fimValor);
            if (i < t.size() && t[i] == ',') {
                i = pularEspacos(t, i + 1);
                continue;
            }
            if (i < t.size() && t[i] == '}') {
                i = pularEspacos(t, i + 1);
                break;
            }
            jsonInvalido(QStringLiteral("falta ',' ou '}' na posição %1.").arg(i));
        }
    }
    // Only blanks may follow the closing brace, since they were skipped just above.
    if (i != t.size())
        jsonInvalido(QStringLiteral("há texto após o fim, na posição %1.").arg(i));
    return raso;
}

QJsonValue TObjetoRaso::Valor(const QString &nome) const
{
    const auto it = textos.constFind(nome);
    // A kept member is parsed anew on each call. The views point into the text given to Ler, so
    // that text must outlive this object.
    return it == textos.constEnd() ? objeto.value(nome) : valorDoTexto(*it);
}

bool TObjetoRaso::ListaComElementos(const QString &nome) const
{
    const auto it = textos.constFind(nome);
    if (it == textos.constEnd() || !it->startsWith('['))
        return false;
    // Looks only past the "[" and any blanks: "[ ]" has no elements, "[ {" does; no element is
    // parsed.
    return pularEspacos(*it, 1) < it->size() && (*it)[pularEspacos(*it, 1)] != ']';
}

QString TLugar::Texto() const
{
    // {"data"} reads 'membro "data"', and {"animais", 1} reads 'elemento 2 de "animais"', counting
    // from 1 for the reader.
    if (elemento < 0)
        return QStringLiteral("membro ") + aspas(nome);
    return QStringLiteral("elemento %1 de %2").arg(QString::number(elemento + 1), aspas(nome));
}

namespace RespostaDownload {

QJsonValue Dados(const QJsonObject &resposta)
{
    const auto it = resposta.constFind(QLatin1String("data"));
    if (it == resposta.constEnd())
        Raise(QStringLiteral("A resposta do servidor não contém o membro \"data\"."));
    const QJsonValue dados = it.value();
    // A missing data raises above; a null data is returned as is, and callers treat it as holding
    // nothing.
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
    // Null sets the flag and returns an empty object, so the caller can tell a null from an empty
    // object.
    if (v.isNull())
        return QJsonObject();
    if (!v.isObject())
        recusar(nome, onde, QStringLiteral("não é um objeto (recebido %1)").arg(tipoJson(v)));
    return v.toObject();
}

QJsonArray Lista(const QJsonObject &objeto, const char *nome, const TLugar &onde)
{
    const QJsonValue v = Membro(objeto, nome, onde);
    // A null list reads as empty; a missing member has already raised in Membro.
    if (v.isNull())
        return QJsonArray();
    if (!v.isArray())
        recusar(nome, onde, QStringLiteral("não é uma lista (recebido %1)").arg(tipoJson(v)));
    return v.toArray();
}

QJsonObject Elemento(const QJsonArray &lista, const TLugar &onde)
{
    // An index past the end yields Undefined and is reported as "ausente".
    const QJsonValue v = lista.at(onde.elemento);
    if (!v.isObject())
        Raise(QStringLiteral("O %1 não é um objeto (recebido %2).").arg(onde.Texto(), tipoJson(v)));
    return v.toObject();
}

QVariant Codigo(TRender render, const QJsonValue &valor)
{
    if (valor.isNull() || valor.isUndefined())
        return nulo();
    // Numbers and Booleans are compared as their text, so true becomes "1" and matches no letter:
    // FlagSim gives 0 and Manejo gives 1.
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
        // Only "T" maps to 2; "M" and every other value, the empty text included, map to 1.
        return letra == QLatin1String("T") ? 2 : 1;
    // Valor sends only the four letter codes here, as it handles every other render itself; any
    // other render raises.
    default:
        Raise(QStringLiteral("Código de letras desconhecido."));
    }
}

QVariant Valor(const QJsonObject &objeto, const TColunaDownload &coluna, const TLugar &onde)
{
    const char *nome = coluna.nomeMembro();
    const QJsonValue v = Membro(objeto, nome, onde);
    // An array or object is refused for every render before the switch.
    if (v.isArray() || v.isObject())
        recusar(nome, onde, QStringLiteral("não é um valor simples (recebido %1)").arg(tipoJson(v)));
    switch (coluna.render) {
    case TRender::Id:
    case TRender::Inteiro: {
        qint32 n = 0;
        // Null is refused for both integer renders before LerInteiro32 can call it not an integer.
        if (v.isNull())
            recusar(nome, onde, QStringLiteral("está nulo"));
        const TInteiroJson lido = LerInteiro32(v, &n);
        if (lido == TInteiroJson::Fora32Bits)
            recusar(nome, onde, QStringLiteral("está fora do intervalo de 32 bits (%1)").arg(textoDoValor(v)));
        if (lido != TInteiroJson::Ok)
            recusar(nome, onde, QStringLiteral("não é um número inteiro"));
        // Id also refuses zero and negatives: 0 or -5 raise, while 7 is returned.
        if (coluna.render == TRender::Id && n <= 0)
            recusar(nome, onde, QStringLiteral("não é um identificador do servidor (%1)").arg(n));
        return qint64(n);
    }
    case TRender::Texto:
    case TRender::TextoLimpo: {
        if (v.isNull())
            return nulo();
        // A number becomes its text before trimming: 12 gives "12".
        QString texto = std::move(v.isString() ? v.toString() : textoDoNumero(v)).trimmed();
        if (coluna.render == TRender::TextoLimpo && !limpo(texto))
            texto = SanitizeWebText(texto, true);
        return texto;
    }
    case TRender::Valor:
        if (v.isNull())
            return nulo();
        // Under Valor an "id_" column is checked only for the 32-bit range; a text that is not an
        // integer passes on and is bound as text.
        if (colunaDeId(coluna.coluna)) {
            qint32 n = 0;
            if (LerInteiro32(v, &n) == TInteiroJson::Fora32Bits)
                recusar(nome, onde, QStringLiteral("está fora do intervalo de 32 bits (%1)").arg(textoDoValor(v)));
        }
        if (v.isBool())
            return v.toBool() ? 1 : 0;
        if (v.isDouble()) {
            qint64 n = 0;
            // A whole double binds as qint64, a fractional one as a double, and a non-finite one
            // as NULL.
            if (numeroInteiro(v, &n))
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

// One bad member raises before anything is written, and the values come in the same order as
// comando's column names.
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
    // The key holds the column array's address, not its contents, so two arrays with equal columns
    // get separate statements; a table must always be written with the same fixed column names.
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
    // One placeholder per name: the 11 TETF columns plus tipo_lote give 12.
    for (qsizetype i = 0; i < nomes.size(); ++i)
        marcas << QStringLiteral("?");
    // The statement lives behind a shared_ptr so the reference returned stays valid when the hash
    // grows and moves its entries.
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
    // Fixed values go after the round's values, in the order their names were added in comando.
    for (const auto &f : fixos)
        valores.append(f.second);
    comando(tabela, colunas, rodada, fixos).Executar(valores);
}

// Each paced tick moves the second bar when the progress window exists and processes pending
// events, so the window keeps repainting during a long import.
TRitmoDownload::TRitmoDownload()
    : TRitmoProgresso([](int posicao) {
          if (frmProgress)
              frmProgress->SetSubOperationPosition(posicao);
          ProcessMessages();
      })
{
}

namespace ListasWeb {
namespace {
// Each kind's number and label are written into its rows; apenas_dg has no date member, so its
// data_operacao is NULL.
const TTipoListaWeb kTiposIatf[] = {
    {"iatf", 1, "1 - Iatf", "id", "data_inseminacao", true},
    {"pre_lote", 2, "2 - Pré-Lote", "id", "data_inicio_protocolo", true},
    {"apenas_dg", 3, "3 - Apenas Dg", "id", nullptr, false},
};
const TTipoListaWeb kTiposTetf[] = {
    {"tetf", 1, "1 - Tetf", "id", "data_transferencia", true},
    {"pre_lote", 2, "2 - Pré-Lote", "id", "data_inicio_protocolo", true},
};
// The checking lists read ids from id_lote_iatf and id_lote_tetf and do not read nome_raca.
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
    // Farm 3 and season 8 on the IATF list give
    // /store/listaLotesIatf.php?id_fazenda=3&id_estacao=8.
    return QStringLiteral("%1?id_fazenda=%2&id_estacao=%3")
            .arg(QLatin1String(lista.caminho), QString::number(idFazenda), QString::number(idEstacao));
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
                // The row follows the INSERT's placeholders: id, farm, season, name, the optional
                // race, quantity, date, kind number and kind label.
                linha << RespostaDownload::Valor(e, {"id_lote", TRender::Id, tipo.membroId}, onde) << idFazenda
                      << idEstacao << RespostaDownload::Valor(e, {"nome_lote", TRender::TextoLimpo}, onde);
                // When the table has nome_raca but this kind does not read it, a NULL keeps the
                // values in step with the placeholders.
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
    // Every row of the table is deleted, not only this farm's, before the new list is written.
    TSqlRunnable().Run(QStringLiteral("DELETE FROM %1;").arg(tabela));
    TComandoPreparado inserir(
        QStringLiteral("INSERT INTO %1(id_lote, id_fazenda, id_estacao, nome_lote, %2qtd_animais, data_operacao, "
                       "tipo, nome_tipo) VALUES(?, ?, ?, ?, %3?, ?, ?, ?);")
            .arg(tabela, lista.colunaRaca ? QStringLiteral("nome_raca, ") : QString(),
                 lista.colunaRaca ? QStringLiteral("?, ") : QString()));
    // The rows were all built above, so no member is read between the delete and the commit.
    for (const QVariantList &linha : linhas)
        inserir.Executar(linha);
    unidade.Commit();
}

void Executar(const TListaWeb &lista, THttpClient &requisicao, const QString &token, int idFazenda, int idEstacao)
{
    // Init clears the earlier request's state before the token and path are set for this list.
    requisicao.Init();
    requisicao.Token = token;
    requisicao.Path = Caminho(lista, idFazenda, idEstacao);
    const QJsonObject resposta = requisicao.Get();
    Gravar(lista, resposta, idFazenda, idEstacao);
}
} // namespace ListasWeb
