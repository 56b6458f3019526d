/*
 * Holds the table of upload kinds and the run they share. Executar takes the ids from IdsDoEnvio
 * and calls EnviarRegistro for each, in order, while it drives the progress window the constructor
 * opened for the kind. A subclass builds its document with IniciarDocumento and AdicionarFilho,
 * whose values pass through DocumentoUpload::Valor. It writes the document with GravarDocumento to
 * a name from NomeArquivo and posts it with EnviarArquivo, which runs the success action only on
 * an explicit success. The constructor and destructor pair Init and Done on Query and Requisicao,
 * and show and free the shared window matching Tipo.progresso.
 */
#include "sync/UploadWorker.h"

#include "core/Progress.h"
#include "core/SimpleProgress.h"
#include "core/Utils.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/InputBlocker.h"
#include "platform/UserFile.h"
#include "sync/Memoria.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlField>
#include <QSqlRecord>
#include <cmath>

using nlohmann::ordered_json;

namespace TiposUpload {
// clang-format off
//                                 class                    top        file prefix            endpoint                               by op  bulls  donors "Lote:" progress
const TTipoUpload PreLotesIatf  = {"TUploadPreLotesIatf",  "lote",    "upPreLotesIatf-",     "/uploads/uploadPreLotesIatf.php",     false, true,  false, false, TTipoUpload::DuasBarras};
const TTipoUpload PreLotesTetf  = {"TUploadPreLotesTetf",  "lote",    "upPreLotesTetf-",     "/uploads/uploadPreLotesTetf.php",     false, true,  true,  false, TTipoUpload::SemProgresso};
// EnviarArquivo raises on an empty path, so these by-operation kinds must give the path on the
// call rather than take it from Tipo.caminho.
const TTipoUpload LotesIatf     = {"TUploadLotesIatf",     "lote",    "lote-iatf-",          "",                                    true,  true,  false, true,  TTipoUpload::DuasBarras};
const TTipoUpload LotesApenasDg = {"TUploadLotesApenasDg", "lote",    "lote-apenas-dg-",     "",                                    true,  false, false, true,  TTipoUpload::DuasBarras};
const TTipoUpload LotesTetf     = {"TUploadLotesTetf",     "lote",    "lote-tetf-",          "",                                    true,  true,  true,  true,  TTipoUpload::DuasBarras};
const TTipoUpload Touros        = {"TUploadTouros",        "touro",   "upTouros-",           "/uploads/uploadTouros.php",           false, false, false, false, TTipoUpload::Simples};
const TTipoUpload Doadoras      = {"TUploadDoadoras",      "doadora", "upDoadoras-",         "/uploads/uploadDoadoras.php",         false, false, false, false, TTipoUpload::Simples};
const TTipoUpload ColetaOvulos  = {"TUploadColetaOvulos",  "coleta",  "ColetaOvulos-",       "/uploads/uploadColetaOvulos.php",     false, true,  true,  false, TTipoUpload::DuasBarras};
const TTipoUpload Inventarios   = {"TUploadInventarios",   "lote",    "inventario-",         "/uploads/uploadInventarios.php",      false, false, false, true,  TTipoUpload::DuasBarras};
// clang-format on
} // namespace TiposUpload

namespace {
// toStdString yields UTF-8, the encoding the JSON library expects.
ordered_json texto(const QString &s) { return ordered_json(s.toStdString()); }

ordered_json sanitizado(const QString &s) { return texto(SanitizeWebText(s, true)); }

// These are the integer metatypes, signed and unsigned, from 16 to 64 bits; other types take the
// float or text branches.
bool tipoInteiro(int t)
{
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong
           || t == QMetaType::Short || t == QMetaType::UShort;
}

// The database keeps dates and times as text; a column named for a date or a time
// whose value has that shape is written in its typed form (the sanitiser would
// strip the colons of a time).
bool colunaDeDataOuHora(const QString &nome)
{
    // A match needs the exact root or the root followed by "_", in any case. "data" and
    // "Hora_inicio" match; "datas" and "database" do not.
    for (const QLatin1String raiz : {QLatin1String("data"), QLatin1String("hora")})
        if (nome.startsWith(raiz, Qt::CaseInsensitive)
            && (nome.size() == raiz.size() || nome.at(raiz.size()) == QLatin1Char('_')))
            return true;
    return false;
}

// Adds a member at the end. The names of one row are its distinct column names, so
// the search for an existing member (linear in an ordered object) is skipped.
void acrescentar(ordered_json &objeto, std::string nome, ordered_json valor)
{
    // The cast relies on ordered_json's object being a vector of pairs. The caller must pass
    // distinct names: a repeated one would give two members of that name.
    auto &membros = static_cast<std::vector<std::pair<const std::string, ordered_json>> &>(
        objeto.get_ref<ordered_json::object_t &>());
    membros.emplace_back(std::move(nome), std::move(valor));
}

bool dataOuHora(const QString &valor, QString &saida)
{
    // Accepts "yyyy-mm-dd" with an optional time after a space or a "T", and an optional fraction
    // of a second. A bare time may also carry a fraction.
    static const QRegularExpression data(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})(?:[ T](\\d{2}:\\d{2}:\\d{2})(?:\\.\\d+)?)?$"));
    static const QRegularExpression hora(QStringLiteral("^(\\d{2}:\\d{2}:\\d{2})(?:\\.\\d+)?$"));
    if (const auto m = data.match(valor); m.hasMatch()) {
        // "yyyy-mm-ddThh:mm:ss.fff" becomes "yyyy-mm-dd hh:mm:ss": the "T" turns into a space and
        // the fraction is dropped.
        saida = m.captured(2).isEmpty() ? m.captured(1) : m.captured(1) + QLatin1Char(' ') + m.captured(2);
        return true;
    }
    if (const auto m = hora.match(valor); m.hasMatch()) {
        saida = m.captured(1);
        return true;
    }
    return false;
}

QString textoJson(const QJsonValue &v)
{
    // QJsonDocument serialises only arrays and objects. The value is wrapped in a one-element
    // array and the brackets are cut off, so the number 5 gives "[5]", then "5".
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}
} // namespace

namespace DocumentoUpload {
ordered_json Valor(const QSqlField &campo)
{
    const QVariant v = campo.value();
    // Both an invalid and a null variant become JSON null.
    if (!v.isValid() || v.isNull())
        return nullptr;
    const int declarado = campo.metaType().id();
    if (tipoInteiro(declarado)) {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        // A number goes out only if the variant holds an integer type, or if its text round-trips
        // after trimming. " 42 " gives 42, while "042" fails the check ("42" against "042") and
        // goes as sanitised text.
        if (ok && (tipoInteiro(v.metaType().id()) || QString::number(n) == v.toString().trimmed()))
            return n;
        return sanitizado(v.toString());
    }
    if (declarado == QMetaType::Double || declarado == QMetaType::Float) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            return sanitizado(v.toString());
        // Infinity and NaN become null, since JSON has no number for them. Finite values go as
        // text with three decimals: 2.5 gives "2.500".
        if (!std::isfinite(d))
            return nullptr;
        return texto(QString::number(d, 'f', 3));
    }
    const QString s = v.toString();
    QString tipado;
    // Only a date- or time-named column whose text has one of the two shapes is kept unsanitised;
    // any other text goes through the sanitiser.
    if (colunaDeDataOuHora(campo.name()) && dataOuHora(s, tipado))
        return texto(tipado);
    return sanitizado(s);
}

ordered_json Linha(const QSqlRecord &linha)
{
    ordered_json o = ordered_json::object();
    // Reserving the column count lets acrescentar append each member without reallocating.
    o.get_ref<ordered_json::object_t &>().reserve(size_t(linha.count()));
    for (int i = 0; i < linha.count(); ++i)
        acrescentar(o, linha.fieldName(i).toStdString(), Valor(linha.field(i)));
    return o;
}
} // namespace DocumentoUpload

TUploadWorker::TUploadWorker(const TTipoUpload &tipo) : Tipo(tipo)
{
    Query.Init();
    Requisicao.Init();
    // Each kind shows one shared window or none; the destructor frees the same one, so the window
    // lasts exactly as long as the worker.
    if (Tipo.progresso == TTipoUpload::DuasBarras)
        TfrmProgress::ShowShared();
    else if (Tipo.progresso == TTipoUpload::Simples)
        TfrmSimpleProgress::ShowShared();
}

TUploadWorker::~TUploadWorker()
{
    Query.Done();
    Requisicao.Done();
    if (Tipo.progresso == TTipoUpload::DuasBarras)
        TfrmProgress::FreeShared();
    else if (Tipo.progresso == TTipoUpload::Simples)
        TfrmSimpleProgress::FreeShared();
}

void TUploadWorker::VerificarCadastrosPendentes()
{
    // Bulls are checked before donors. Each check counts the rows of a view of local records not
    // yet sent.
    if (Tipo.guardaTouros) {
        Query.SQL = QStringLiteral("SELECT * FROM view_lista_touros_off;");
        if (Query.Count() > 0)
            Raise(QStringLiteral("É necessário efetuar o upload dos Touros."));
    }
    if (Tipo.guardaDoadoras) {
        Query.SQL = QStringLiteral("SELECT * FROM view_lista_doadoras_off;");
        if (Query.Count() > 0)
            Raise(QStringLiteral("É necessário efetuar o upload das Doadoras."));
    }
}

// Events are processed so the windows repaint; TInputBlocker in Executar keeps user input out
// meanwhile.
void TUploadWorker::Atualizar() { QCoreApplication::processEvents(); }

TRitmoProgresso TUploadWorker::RitmoFilhos()
{
    return TRitmoProgresso([](int posicao) {
        if (frmProgress) {
            frmProgress->SetSubOperationPosition(posicao);
            Atualizar();
        }
    });
}

void TUploadWorker::Executar()
{
    // These objects live for the whole run, and their destructors also run when a record raises
    // and unwinds the stack.
    const TInputBlocker semEntrada;
    const TDevolverMemoriaAoFim devolver;
    // The ids are taken once, so the run covers the list as it was when it began.
    const ArrIntegers ids = IdsDoEnvio();
    if (frmProgress) {
        frmProgress->SetOperationMax(int(ids.size()));
        Atualizar();
    }
    // With 3 ids the simple window shows "1/3", "2/3", "3/3", each before its record is sent.
    const bool simples = Tipo.progresso == TTipoUpload::Simples;
    if (simples && frmSimpleProgress) {
        frmSimpleProgress->SetTitle(QStringLiteral("Aguarde... Enviando os dados."));
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(int(ids.size()));
    }
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // The one-bar kinds count the records and pace them half a second apart.
        if (simples && frmSimpleProgress) {
            frmSimpleProgress->SetPosition(int(i + 1));
            frmSimpleProgress->SetSubTitle(QStringLiteral("%1/%2").arg(QString::number(i + 1), QString::number(ids.size())));
            Atualizar();
            Delay::Wait(500);
        }
        EnviarRegistro(ids.at(i));
        // The operation bar moves only after the record returns, so after a raise it still shows
        // the last record that finished.
        if (frmProgress) {
            frmProgress->SetOperationPosition(int(i + 1));
            Atualizar();
        }
    }
    // Missing records do not stop the run. They are reported together after every other id has
    // been tried.
    if (!m_ausentes.isEmpty())
        Raise(QStringLiteral("Não enviado(s), pois não existe(m) mais (excluído(s) depois que a lista foi lida):\r")
              + m_ausentes.join(QLatin1Char('\r')));
}

void TUploadWorker::RegistroAusente(const QString &rotulo) { m_ausentes << rotulo; }

ordered_json TUploadWorker::IniciarDocumento(const QSqlRecord &registro, const QString &operacao) const
{
    ordered_json topo = ordered_json::object();
    // "operacao" is inserted before the columns so it comes first in the ordered object. A column
    // of the same name would overwrite it in place.
    if (Tipo.porOperacao)
        topo["operacao"] = operacao.toStdString();
    for (int i = 0; i < registro.count(); ++i)
        topo[registro.fieldName(i).toStdString()] = DocumentoUpload::Valor(registro.field(i));
    ordered_json raiz = ordered_json::object();
    // The root holds a single member, e.g. {"lote": {...}}, under which AdicionarFilho adds its
    // arrays.
    raiz[Tipo.membroTopo] = std::move(topo);
    return raiz;
}

void TUploadWorker::AdicionarFilho(ordered_json &documento, const char *membro, const QSqlRecord &linha) const
{
    // operator[] creates a null member on first use, and push_back on null turns it into an array.
    documento[Tipo.membroTopo][membro].push_back(DocumentoUpload::Linha(linha));
}

QString TUploadWorker::NomeArquivo(qint64 id, const QString &operacao) const
{
    // The sign is dropped: id -7 of LotesIatf with operation "x" gives "lote-iatf-7-x-" plus a
    // 17-digit timestamp with milliseconds.
    QString nome = QLatin1String(Tipo.prefixoArquivo) + QString::number(id < 0 ? -id : id) + QLatin1Char('-');
    if (Tipo.porOperacao)
        nome += operacao + QLatin1Char('-');
    nome += Clock::Now().toString(QStringLiteral("ddMMyyyyhhmmsszzz")) + QStringLiteral(".json");
    return UploadsDir() + nome;
}

void TUploadWorker::GravarDocumento(const ordered_json &documento, const QString &arquivo)
{
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (!QDir().mkpath(pasta))
        Raise(QStringLiteral("Não foi possível criar a pasta de uploads: %1").arg(QDir::toNativeSeparators(pasta)));
    // The dump is compact. The replace handler turns invalid UTF-8 into replacement characters
    // instead of throwing.
    const std::string conteudo = documento.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    // QSaveFile writes to a temporary file and renames it only on commit, so a failed write leaves
    // no partial file.
    QSaveFile arq(arquivo);
    if (!arq.open(QIODevice::WriteOnly)
        || arq.write(conteudo.data(), qint64(conteudo.size())) != qint64(conteudo.size()) || !arq.commit())
        Raise(QStringLiteral("Não foi possível gravar o arquivo de upload %1: %2")
                  .arg(QDir::toNativeSeparators(arquivo), arq.errorString()));
    GiveUserPermissions(arquivo);
}

QString TUploadWorker::prefixoFalha(qint64 idRegistro) const
{
    // With falhaComLote, id 12 gives the prefix "Lote: [ 12 ] "; other kinds have none.
    return Tipo.falhaComLote ? QStringLiteral("Lote: [ %1 ] ").arg(idRegistro) : QString();
}

void TUploadWorker::EnviarArquivo(qint64 idRegistro, const QString &arquivo, const QString &caminho,
                                  const AcaoSucesso &sucesso)
{
    // The file is removed on every exit, including each Raise below. The reference stays valid
    // because arquivo outlives this object.
    struct RemoverAoFim
    {
        const QString &arquivo;
        ~RemoverAoFim() { QFile::remove(arquivo); }
    } remover{arquivo};

    // Nothing goes to an address the kind did not name.
    if (caminho.isEmpty() || !caminho.startsWith(QStringLiteral("/uploads/")))
        Raise(prefixoFalha(idRegistro) + QStringLiteral("Endereço de upload desconhecido."));
    // The client is initialised again if it has none, so a reused worker can still post.
    if (!Requisicao.HttpClient)
        Requisicao.Init();
    Requisicao.Token = Token;
    Requisicao.Path = caminho;
    Requisicao.FileName = arquivo;
    // UploadFile returns the answer's body as text, which is parsed below.
    const QString corpo = Requisicao.UploadFile();

    const QString invalida = prefixoFalha(idRegistro) + QStringLiteral("Resposta inválida do servidor: ");
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(corpo.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError)
        Raise(invalida + erro.errorString());
    if (!doc.isObject())
        Raise(invalida + QStringLiteral("a resposta não é um objeto JSON."));
    const QJsonObject resposta = doc.object();

    // Local records go only on an explicit success: a missing or odd flag is a failure.
    const auto flag = resposta.constFind(QStringLiteral("success"));
    if (flag == resposta.constEnd())
        Raise(invalida + QStringLiteral("o campo \"success\" não foi informado."));
    bool aceito = false;
    // A bool is taken as given, and any nonzero number counts as true. So 1 is accepted, 0 is
    // refused, and a string such as "true" raises.
    if (flag->isBool())
        aceito = flag->toBool();
    else if (flag->isDouble())
        aceito = flag->toDouble() != 0;
    else
        Raise(invalida + QStringLiteral("o campo \"success\" não é um valor lógico."));

    if (!aceito) {
        const QJsonValue m = resposta.value(QStringLiteral("message"));
        // A missing message gives an empty text, and a string is used as is. Any other JSON value,
        // such as an object or a number, is sent as its compact text.
        const QString mensagem = m.isUndefined() ? QString() : (m.isString() ? m.toString() : textoJson(m));
        Raise(prefixoFalha(idRegistro) + Http::MessageText(mensagem));
    }
    // The action may be empty; in that case acceptance only removes the file.
    if (sucesso)
        sucesso(resposta);
}
