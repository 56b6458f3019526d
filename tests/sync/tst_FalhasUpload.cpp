// Failure modes of the web service on the second record of a run, for every upload
// kind with several records, and what must hold after each.
#include "core/HttpClient.h"
#include "core/SqlLiterals.h"
#include "core/Utils.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "support/DialogScript.h"
#include "support/FakeWebService.h"
#include "support/FixturesUpload.h"
#include "support/FreshDatabase.h"
#include "support/PortaFechada.h"
#include "sync/UploadColetaOvulos.h"
#include "sync/UploadDoadoras.h"
#include "sync/UploadInventarios.h"
#include "sync/UploadLotesApenasDg.h"
#include "sync/UploadLotesIatf.h"
#include "sync/UploadLotesTetf.h"
#include "sync/UploadPreLotesIatf.h"
#include "sync/UploadPreLotesTetf.h"
#include "sync/UploadTouros.h"

#include <nlohmann/json.hpp>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using nlohmann::ordered_json;
using namespace FixturesUpload;

namespace {
// Prefix of every route registered on the fake service and of every URL the settings point to; the
// closed port's URL also gets it, so in Recusada mode only the host changes between posts.
const QString kBase = QStringLiteral("/wsmorvanta/php");
// Token given to each worker in falhaNoSegundoRegistro; that test checks the first request carries
// it in the x-access-token header and that no file under the database's home contains it
// afterwards.
const QByteArray kToken = "tok-segredo-7f3a";

// Each way the service can answer the second POST of a run; resposta turns a mode into that reply,
// except for Recusada, whose failure comes from pointing the client at a closed port after the
// first post.
enum class Modo {
    Recusada,
    TempoEsgotado,
    Status401,
    Status500ComMensagem,
    Status500SemMensagem,
    Status404,
    SucessoFalso,
    SucessoFalsoLongo,
    SemSucesso,
    SucessoTexto,
    NaoJson,
    ConexaoCortada
};

// Order matters: esperado indexes its cabecalho array by these values for the first six kinds, and
// the static_assert in falhaNoSegundoRegistro_data checks QuantosTipos against the list of row
// names, so a new kind goes before QuantosTipos.
enum Tipo { LotesIatf, LotesApenasDg, PreLotesIatf, PreLotesTetf, Inventarios, LotesTetf, ColetaOvulos, Touros, Doadoras,
            QuantosTipos };

// One record of a kind: what identifies its rows.
struct Registro
{
    qint32 id;     // queue row or pre-lot
    qint32 lote;   // the lot (pre-lot kinds: the pre-lot)
    QString rodada; // round table of a lot kind
};

// Fixtures of one kind. Each kind has three records here: the first is accepted, the second meets
// the failure, and the third must be left untouched.
struct Kind
{
    QList<Registro> registros;
    // Lot kinds post one path per round table; each path gets the same handler, so its post
    // counter counts across both.
    QStringList caminhos;
    QString prefixoRecusa; // "Lote: [ id ] " of the second record, or nothing
};

// The ids must match rows present in the fresh database. In the lot kinds, records 0 and 1 are two
// queued rounds of one lot and record 2 belongs to another lot.
Kind kind(Tipo t)
{
    switch (t) {
    case LotesIatf:
        // Queue rows 1 and 2 are the IATF1 and DG1 rounds of lot -1, so after the first upload lot
        // -1 still exists with its DG1 round queued; the test checks this.
        return {{{1, -1, "tb_iatf1"}, {2, -1, "tb_dg1"}, {3, -2, "tb_iatf1"}},
                {"/uploads/iatf/uploadIatf1.php", "/uploads/iatf/uploadDg1.php"},
                "Lote: [ -1 ] "};
    case LotesApenasDg:
        return {{{1, -5, "tb_ap_dg1"}, {2, -5, "tb_ap_dg2"}, {3, -6, "tb_ap_dg1"}},
                {"/uploads/apenas_dg/uploadDg1.php", "/uploads/apenas_dg/uploadDg2.php"},
                "Lote: [ -5 ] "};
    case PreLotesIatf:
        // For pre-lots, id and lote are the same number: the pre-lot row is itself the record, and
        // its animals hang from it by id_lote, with no round table.
        return {{{-8, -8, {}}, {-9, -9, {}}, {-10, -10, {}}}, {"/uploads/uploadPreLotesIatf.php"}, {}};
    case PreLotesTetf:
        return {{{-11, -11, {}}, {-12, -12, {}}, {-13, -13, {}}}, {"/uploads/uploadPreLotesTetf.php"}, {}};
    case Inventarios:
        // Inventories 1 to 3 are inserted in init; the refusal prefix names inventory 2, the
        // second record.
        return {{{1, 1, {}}, {2, 2, {}}, {3, 3, {}}}, {"/uploads/uploadInventarios.php"}, "Lote: [ 2 ] "};
    case LotesTetf:
        return {{{1, -21, "tb_tetf1"}, {2, -21, "tb_tedg1"}, {3, -22, "tb_tetf1"}},
                {"/uploads/tetf/uploadTetf1.php", "/uploads/tetf/uploadTeDg1.php"},
                "Lote: [ -21 ] "};
    case ColetaOvulos:
        return {{{-31, -31, {}}, {-32, -32, {}}, {-33, -33, {}}}, {"/uploads/uploadColetaOvulos.php"}, {}};
    // Bulls and donors exist only when semearCadastros created them for this kind; aceite
    // renumbers them to 900 - id.
    case Touros: return {{{-41, -41, {}}, {-42, -42, {}}, {-43, -43, {}}}, {"/uploads/uploadTouros.php"}, {}};
    case Doadoras: return {{{-51, -51, {}}, {-52, -52, {}}, {-53, -53, {}}}, {"/uploads/uploadDoadoras.php"}, {}};
    case QuantosTipos: break;
    }
    // Only reached for QuantosTipos, which yields a Kind with no records and no paths.
    return {};
}

// Each worker class takes its ids through a differently named member (Registros, Lotes, Coletas,
// Touros or Doadoras), so this switch hides that from the tests. It returns null for QuantosTipos.
std::unique_ptr<TUploadWorker> worker(Tipo t, const ArrIntegers &ids)
{
    switch (t) {
    case LotesIatf: {
        auto w = std::make_unique<TUploadLotesIatf>();
        w->Registros = ids;
        return w;
    }
    case LotesApenasDg: {
        auto w = std::make_unique<TUploadLotesApenasDg>();
        w->Registros = ids;
        return w;
    }
    case PreLotesIatf: {
        auto w = std::make_unique<TUploadPreLotesIatf>();
        w->Lotes = ids;
        return w;
    }
    case PreLotesTetf: {
        auto w = std::make_unique<TUploadPreLotesTetf>();
        w->Lotes = ids;
        return w;
    }
    case Inventarios: {
        auto w = std::make_unique<TUploadInventarios>();
        w->Lotes = ids;
        return w;
    }
    case LotesTetf: {
        auto w = std::make_unique<TUploadLotesTetf>();
        w->Registros = ids;
        return w;
    }
    case ColetaOvulos: {
        auto w = std::make_unique<TUploadColetaOvulos>();
        w->Coletas = ids;
        return w;
    }
    case Touros: {
        auto w = std::make_unique<TUploadTouros>();
        w->Touros = ids;
        return w;
    }
    case Doadoras: {
        auto w = std::make_unique<TUploadDoadoras>();
        w->Doadoras = ids;
        return w;
    }
    case QuantosTipos: break;
    }
    return nullptr;
}

// Ids of the records from position desde on. For example, LotesIatf with desde 1 gives {2, 3}; the
// rerun uses this to leave out the record already sent.
ArrIntegers ids(const Kind &k, int desde = 0)
{
    ArrIntegers out;
    for (int i = desde; i < k.registros.size(); ++i)
        out << k.registros.at(i).id;
    return out;
}

// Reply for the failing post. Recusada breaks out to the plain success reply at the end, but in
// that mode the handler never sees the second post, because the client was pointed at the closed
// port.
FakeWebService::Reply resposta(Modo m)
{
    using R = FakeWebService::Reply;
    switch (m) {
    case Modo::Recusada: break;
    // Paired with the 1500 ms default timeout the test sets for this mode, so the client gives up
    // waiting.
    case Modo::TempoEsgotado: return R::never();
    case Modo::Status401: return R::json(R"({"success":false,"message":"token expirado"})", 401);
    case Modo::Status500ComMensagem: return R::json(R"({"success":false,"message":"falha interna"})", 500);
    case Modo::Status500SemMensagem: return R::text("erro fatal", 500);
    case Modo::Status404: return R::text("not found", 404);
    case Modo::SucessoFalso: return R::json(R"({"success":false,"message":"recusado <b>agora</b>"})");
    case Modo::SucessoFalsoLongo:
        // A 200000-character message. The test expects the box to show only the first 500
        // characters followed by an ellipsis.
        return R::json(R"({"success":false,"message":")" + QByteArray(200000, 'z') + R"("})");
    case Modo::SemSucesso: return R::json(R"({"message":"gravado"})");
    // success is present but holds the string "true", not a boolean.
    case Modo::SucessoTexto: return R::json(R"({"success":"true","message":"gravado"})");
    case Modo::NaoJson: return R::text("<html>gravado</html>");
    // The reply says success, but it announces 400 bytes, more than its short body. The client
    // sees the connection end early and must treat the record as unsent, so the rerun sends it
    // again.
    case Modo::ConexaoCortada: {
        R r = R::json(R"({"success":true,"message":"gravado"})");
        r.announcedLength = 400;
        return r;
    }
    }
    return R::json(R"({"success":true})");
}

// The service's acceptance; a bull or a donor gets 900 + its local number without the sign.
FakeWebService::Reply aceite(const FakeWebService::Request &r)
{
    // With exceptions off, an unreadable body parses to a discarded value that fails is_object, so
    // it gets the generic acceptance. files.at(0) expects every post to carry one file.
    const ordered_json doc = ordered_json::parse(r.files.at(0).content.toStdString(), nullptr, false);
    for (const char *membro : {"touro", "doadora"})
        if (doc.is_object() && doc.contains(membro)) {
            // Worked example: bull -42 gives new_number 942 and old_number -42; enviado then looks
            // for row 942 and its semen batch.
            const qint64 id = doc.at(membro).at("id").get<qint64>();
            return FakeWebService::Reply::json(
                QStringLiteral(R"({"success":true,"new_number":%1,"old_number":%2})").arg(900 - id).arg(id).toUtf8());
        }
    // Every other kind's document gets a plain success reply.
    return FakeWebService::Reply::json(R"({"success":true,"message":"ok"})");
}

// The document as the rows stand: "operacao" first for the lot kinds, then the
// columns in table order, arrays only when they have elements; integers as numbers,
// reals as "0.000", dates and times as stored, other texts sanitised.
ordered_json linhas(QSqlDatabase db, const QString &tabela, const QString &condicao)
{
    ordered_json out = ordered_json::array();
    QSqlQuery q(db);
    QStringList tipos;
    // Column 2 of table_info is the declared type. Its rows come in column order, so tipos.at(i)
    // lines up with field i of SELECT * on the same table.
    q.exec(QStringLiteral("PRAGMA table_info(%1);").arg(tabela));
    while (q.next())
        tipos << q.value(2).toString().toUpper();
    // A failed query stops the whole test run here instead of yielding an empty array that would
    // hide a wrong table name.
    if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE %2;").arg(tabela, condicao)))
        qFatal("linhas: %s", qPrintable(tabela));
    while (q.next()) {
        ordered_json o = ordered_json::object();
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) {
            const QString nome = r.fieldName(i);
            const QVariant v = r.value(i);
            // operator[] inserts the key at the end, and ordered_json keeps insertion order, so
            // keys follow column order after any keys already present.
            ordered_json &m = o[nome.toStdString()];
            // A view's computed column has no declared type: its value's type counts.
            const QString tipo = !tipos.at(i).isEmpty() ? tipos.at(i)
                                 : v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int ? QStringLiteral("INTEGER")
                                 : v.typeId() == QMetaType::Double ? QStringLiteral("REAL") : QString();
            // NULL is tested first, so no type rule applies to it; it becomes JSON null whatever
            // the column type.
            if (v.isNull())
                m = nullptr;
            // The sex of a TETF pregnancy goes as text in every diagnosis round.
            else if (tabela.startsWith(u"tb_tedg") && nome == u"sexo_prenhez")
                m = v.toString().toStdString();
            else if (tipo == u"INTEGER")
                m = v.toLongLong();
            else if (tipo == u"REAL")
                m = QString::number(v.toDouble(), 'f', 3).toStdString();
            else if (nome.startsWith(u"data") || nome.startsWith(u"hora"))
                m = v.toString().toStdString();
            else
                m = SanitizeWebText(v.toString(), true).toStdString();
        }
        // One object per row, in the order the query returns them; callers that need a fixed order
        // add ORDER BY to the condition.
        out.push_back(std::move(o));
    }
    return out;
}

// Builds, from the rows as they stand, the document the service must receive for one record. Bulls
// and donors wrap their single row under "touro" or "doadora", collections under "coleta", and the
// rest under "lote", with children under "animais" only when there are any.
ordered_json esperado(QSqlDatabase db, Tipo t, const Registro &r)
{
    ordered_json lote = ordered_json::object();
    if (t == Touros || t == Doadoras) {
        ordered_json raiz = ordered_json::object();
        raiz[t == Touros ? "touro" : "doadora"] =
            linhas(db, t == Touros ? "tb_touros" : "tb_doadoras", QStringLiteral("id = %1").arg(r.id)).at(0);
        return raiz;
    }
    if (t == ColetaOvulos) {
        lote = linhas(db, "tb_coleta_ovulos", QStringLiteral("id = %1").arg(r.id)).at(0);
        const ordered_json animais =
            linhas(db, "tb_coleta_ovulos_animais", QStringLiteral("id_coleta = %1 ORDER BY id").arg(r.id));
        if (!animais.empty())
            lote["animais"] = animais;
        ordered_json raiz = ordered_json::object();
        raiz["coleta"] = std::move(lote);
        return raiz;
    }
    if (t == Inventarios) {
        // Inventories are read through their views and keyed by r.lote, which equals r.id for this
        // kind.
        lote = linhas(db, "view_lista_inventarios", QStringLiteral("id = %1").arg(r.lote)).at(0);
        const ordered_json animais =
            linhas(db, "view_lista_inventarios_animais", QStringLiteral("id_inventario = %1 ORDER BY id").arg(r.lote));
        if (!animais.empty())
            lote["animais"] = animais;
        ordered_json raiz = ordered_json::object();
        raiz["lote"] = std::move(lote);
        return raiz;
    }
    QString operacao;
    // The operation name comes from the record's queue row, lower-cased. For example, a name
    // starting with "DG" on a TETF lot becomes "te" plus the lower-cased name.
    if (t == LotesIatf || t == LotesApenasDg || t == LotesTetf) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT nome_operacao FROM %1 WHERE id = %2;")
                   .arg(t == LotesIatf ? "tb_uploads_iatf" : t == LotesTetf ? "tb_uploads_tetf" : "tb_uploads_apenas_dg")
                   .arg(r.id));
        q.next();
        operacao = q.value(0).toString().toLower();
        // A TETF lot's diagnosis goes as "tedg1".
        if (t == LotesTetf && operacao.startsWith(u"dg"))
            operacao.prepend(u"te");
        // Set before the header columns are copied in, so "operacao" stays the first key of the
        // document.
        lote["operacao"] = operacao.toStdString();
    }
    // Indexed by Tipo. Entry 4 (inventories) is empty because that kind returned above, as did
    // collections, bulls and donors.
    const char *cabecalho[] = {"tb_lotes_iatf", "tb_lotes_apenas_dg", "tb_pre_lotes_iatf", "tb_pre_lotes_tetf", "",
                               "tb_lotes_tetf"};
    const ordered_json cab = linhas(db, cabecalho[t], QStringLiteral("id = %1").arg(r.lote));
    for (const auto &item : cab.at(0).items())
        lote[item.key()] = item.value();
    // Pre-lots take their animals from their own animal tables; lot kinds take them from the round
    // table of the queued record.
    const QString filhos = t == PreLotesIatf ? "tb_animais_pre_lote_iatf" : t == PreLotesTetf ? "tb_animais_pre_lote_tetf" : r.rodada;
    const ordered_json animais = linhas(db, filhos, QStringLiteral("id_lote = %1").arg(r.lote));
    if (!animais.empty())
        lote["animais"] = animais;
    // Rows of tb_animais_sem_origem go only with IATF lots whose operation starts with "dg".
    if (t == LotesIatf && operacao.startsWith(u"dg")) {
        const ordered_json semOrigem = linhas(db, "tb_animais_sem_origem", QStringLiteral("id_lote = %1").arg(r.lote));
        if (!semOrigem.empty())
            lote["sem_origem"] = semOrigem;
    }
    ordered_json raiz = ordered_json::object();
    raiz["lote"] = std::move(lote);
    return raiz;
}
} // namespace

// Runs each upload worker against a fake web service and a fresh database, then checks database
// snapshots, the dialog boxes shown and the documents posted.
class tst_FalhasUpload : public QObject
{
    Q_OBJECT

    FakeWebService m_service;
    // Recreated in init and released in cleanup, so each data row starts from the same seeded
    // database.
    std::unique_ptr<FreshDatabase> m_db;

    // Rewrites the service URL in the settings file. Recusada mode relies on this taking effect
    // between two posts of the same run.
    void apontarPara(const QString &url)
    {
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"), url);
    }

    // Joins Retrato snapshots of every table a record touches, so comparing before and after shows
    // whether a record changed at all. The merged-lot tables are taken whole, with condition "1".
    QString retrato(Tipo t, const Registro &r) const
    {
        const FreshDatabase &db = *m_db;
        const auto lote = QStringLiteral("id_lote = %1").arg(r.lote);
        const auto id = QStringLiteral("id = %1").arg(r.id);
        switch (t) {
        case LotesIatf:
            return Retrato(db, "tb_uploads_iatf", id) + Retrato(db, "tb_lotes_iatf", QStringLiteral("id = %1").arg(r.lote))
                   + Retrato(db, r.rodada, lote) + Retrato(db, "tb_animais_sem_origem", lote)
                   + Retrato(db, "tb_lotes_mesclados_iatf", "1");
        case LotesApenasDg:
            return Retrato(db, "tb_uploads_apenas_dg", id)
                   + Retrato(db, "tb_lotes_apenas_dg", QStringLiteral("id = %1").arg(r.lote)) + Retrato(db, r.rodada, lote);
        case PreLotesIatf: return Retrato(db, "tb_pre_lotes_iatf", id) + Retrato(db, "tb_animais_pre_lote_iatf", lote);
        case PreLotesTetf: return Retrato(db, "tb_pre_lotes_tetf", id) + Retrato(db, "tb_animais_pre_lote_tetf", lote);
        case Inventarios:
            return Retrato(db, "tb_inventarios", id)
                   + Retrato(db, "tb_inventarios_animais", QStringLiteral("id_inventario = %1").arg(r.id));
        case LotesTetf:
            return Retrato(db, "tb_uploads_tetf", id) + Retrato(db, "tb_lotes_tetf", QStringLiteral("id = %1").arg(r.lote))
                   + Retrato(db, r.rodada, lote) + Retrato(db, "tb_lotes_mesclados_tetf", "1");
        case ColetaOvulos:
            return Retrato(db, "tb_coleta_ovulos", id)
                   + Retrato(db, "tb_coleta_ovulos_animais", QStringLiteral("id_coleta = %1").arg(r.id));
        case Touros:
            return Retrato(db, "tb_touros", id) + Retrato(db, "tb_partidas_touro", QStringLiteral("id_touro = %1").arg(r.id));
        case Doadoras:
            return Retrato(db, "tb_doadoras", id)
                   + Retrato(db, "tb_coleta_ovulos_animais", QStringLiteral("id_doadora = %1").arg(r.id));
        case QuantosTipos: break;
        }
        return {};
    }

    // True once the local rows show a completed upload: lot kinds lose the queue row; pre-lots,
    // inventories and collections lose the header and its children; bulls and donors are
    // renumbered. Example: bull -41 passes when only one of -41 and 941 exists, it is 941, and one
    // semen batch names 941.
    bool enviado(Tipo t, const Registro &r) const
    {
        switch (t) {
        case LotesIatf: return m_db->count("tb_uploads_iatf", QStringLiteral("id = %1").arg(r.id)) == 0;
        case LotesApenasDg: return m_db->count("tb_uploads_apenas_dg", QStringLiteral("id = %1").arg(r.id)) == 0;
        case PreLotesIatf:
            return m_db->count("tb_pre_lotes_iatf", QStringLiteral("id = %1").arg(r.id))
                       + m_db->count("tb_animais_pre_lote_iatf", QStringLiteral("id_lote = %1").arg(r.id))
                   == 0;
        case PreLotesTetf:
            return m_db->count("tb_pre_lotes_tetf", QStringLiteral("id = %1").arg(r.id))
                       + m_db->count("tb_animais_pre_lote_tetf", QStringLiteral("id_lote = %1").arg(r.id))
                   == 0;
        case Inventarios:
            // The inventory goes with its animals, in one statement.
            return m_db->count("tb_inventarios", QStringLiteral("id = %1").arg(r.id))
                       + m_db->count("tb_inventarios_animais", QStringLiteral("id_inventario = %1").arg(r.id))
                   == 0;
        case LotesTetf: return m_db->count("tb_uploads_tetf", QStringLiteral("id = %1").arg(r.id)) == 0;
        case ColetaOvulos:
            // The collection goes with its donor rows.
            return m_db->count("tb_coleta_ovulos", QStringLiteral("id = %1").arg(r.id))
                       + m_db->count("tb_coleta_ovulos_animais", QStringLiteral("id_coleta = %1").arg(r.id))
                   == 0;
        case Touros:
            // Renumbered with the semen batch that names it.
            return m_db->count("tb_touros", QStringLiteral("id IN (%1, %2)").arg(r.id).arg(900 - r.id)) == 1
                   && m_db->count("tb_touros", QStringLiteral("id = %1").arg(900 - r.id)) == 1
                   && m_db->count("tb_partidas_touro", QStringLiteral("id_touro = %1").arg(900 - r.id)) == 1;
        case Doadoras:
            return m_db->count("tb_doadoras", QStringLiteral("id IN (%1, %2)").arg(r.id).arg(900 - r.id)) == 1
                   && m_db->count("tb_doadoras", QStringLiteral("id = %1").arg(900 - r.id)) == 1
                   && m_db->count("tb_coleta_ovulos_animais", QStringLiteral("id_doadora = %1").arg(900 - r.id)) == 1;
        case QuantosTipos: break;
        }
        return false;
    }

    // Bulls -41 to -43 with a semen batch each, donors -51 to -53 each named by a donor
    // row of collection -33: created here only for their own kind, the other kinds'
    // guards would refuse them.
    void semearCadastros(Tipo t) const
    {
        // Both kinds insert with one exec call holding two statements.
        if (t == Touros)
            m_db->exec("INSERT INTO tb_touros (id, nome_touro, proprietario) VALUES (-41, 'TOURO 41', 'Sítio: Boa Vista'), "
                       "(-42, 'TOURO 42', NULL), (-43, 'TOURO 43', NULL);"
                       "INSERT INTO tb_partidas_touro (id, id_touro, partida) VALUES (-41, -41, 'P41'), (-42, -42, 'P42'), "
                       "(-43, -43, 'P43');");
        // The donor rows hang from collection -33, the third collection record, so they exist only
        // when the kind under test is donors.
        if (t == Doadoras)
            m_db->exec("INSERT INTO tb_doadoras (id, nome_doadora, rgd) VALUES (-51, 'DOADORA 51', 'RG 51'), "
                       "(-52, 'DOADORA 52', NULL), (-53, 'DOADORA 53', NULL);"
                       "INSERT INTO tb_coleta_ovulos_animais (id, id_coleta, id_doadora) VALUES (51, -33, -51), "
                       "(52, -33, -52), (53, -33, -53);");
    }

    // Texts of the dialogs shown with the given caption, in the order they were shown.
    QStringList caixas(const DialogScript &script, const QString &titulo) const
    {
        QStringList out;
        for (const auto &m : script.shown)
            if (m.caption == titulo)
                out << m.text;
        return out;
    }

private Q_SLOTS:
    // Started once for the whole case; routes and recorded requests are cleared in init.
    void initTestCase() { QVERIFY(m_service.start()); }

    // Order matters: the settings must point at the service and the clock must be fixed before any
    // worker runs. Anything stamped with the current time then comes out the same in every run.
    void init()
    {
        m_db = std::make_unique<FreshDatabase>();
        m_service.clearRoutes();
        m_service.requests.clear();
        apontarPara(m_service.url(kBase));
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(8, 30, 15, 123)));
        // The bull and donor uploads pause between records: not on the wall clock here.
        Delay::setHook([](int) {});
        Semear(*m_db);
        // Inventories 1 and 2 with animals (one of them under a text to clean),
        // inventory 3 without any.
        m_db->exec("INSERT INTO tb_inventarios(id, id_fazenda, id_estacao_monta, nome_inventario) VALUES"
                   " (1, 10, 1, 'CONTAGEM 1'), (2, 10, 1, 'CONTAGEM 2'), (3, 10, 1, 'VAZIO');"
                   "INSERT INTO tb_inventarios_animais(id_inventario, numero_animal, sexo, ecc, idade_meses, obs,"
                   " data_lancamento, hora_lancamento, sequencia) VALUES"
                   " (1, '11', 1, 2.5, '25 - 36', 'Manca às vezes', '2026-12-01', '09:10:11', 1),"
                   " (2, '21', 2, 0, '+120', NULL, '2026-12-02', '10:00:00', 1),"
                   " (2, '22', 1, 3.25, ' 0 - 4 ', NULL, '2026-12-02', '10:01:00', 2);");
    }

    void cleanup()
    {
        // Undoes the global settings a data row may have changed, such as the 1500 ms timeout of
        // TempoEsgotado, so they do not leak into the next row.
        Http::SetDefaultTimeoutMs(0);
        Delay::setHook({});
        Clock::clearFixed();
        m_db.reset();
    }

    // Crosses 12 failure modes with 9 kinds, giving 108 rows. An empty trecho only requires the
    // error box to be non-empty, since every text starts with "".
    void falhaNoSegundoRegistro_data()
    {
        QTest::addColumn<Modo>("modo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("trecho"); // what the error box says
        const struct
        {
            const char *nome;
            Modo modo;
            const char *trecho;
        } modos[] = {
            {"transport refused", Modo::Recusada, ""},
            {"time-out", Modo::TempoEsgotado, "Tempo de espera esgotado"},
            {"401", Modo::Status401, "Usuário ou senha inválidos."},
            {"500 with message", Modo::Status500ComMensagem, "Erro no upload: Status Code = 500\rfalha interna"},
            {"500 without message", Modo::Status500SemMensagem, "Erro no upload: Status Code = 500\rerro fatal"},
            {"404", Modo::Status404, "Erro no upload: Status Code = 404"},
            {"success false", Modo::SucessoFalso, "@recusado <b>agora</b>"},
            // A refusal of megabytes would take the box seconds to show: its beginning is enough.
            {"success false, long message", Modo::SucessoFalsoLongo, "@<500 z>"},
            {"without success", Modo::SemSucesso, "@Resposta inválida do servidor: o campo \"success\" não foi informado."},
            {"success as text", Modo::SucessoTexto, "@Resposta inválida do servidor: o campo \"success\" não é um valor lógico."},
            {"not JSON", Modo::NaoJson, "@Resposta inválida do servidor: "},
            {"connection cut after the body", Modo::ConexaoCortada, ""},
        };
        const char *tipos[] = {"IATF lots", "diagnosis-only lots", "IATF pre-lots", "TETF pre-lots", "inventories",
                               "TETF lots", "oocyte collections", "bulls", "donors"};
        // Keeps the name list in step with Tipo; tipos[t] below would otherwise read past the
        // array.
        static_assert(std::size(tipos) == QuantosTipos);
        for (const auto &m : modos)
            for (int t = 0; t < QuantosTipos; ++t)
                QTest::addRow("%s, %s", m.nome, tipos[t]) << m.modo << t << QString::fromUtf8(m.trecho);
    }
    // Unlike touroNaoEnviado, this calls EnviarTouroLocal first, so the kinds guarded on unsent
    // bulls get to post.
    void falhaNoSegundoRegistro()
    {
        QFETCH(Modo, modo);
        QFETCH(int, tipo);
        QFETCH(QString, trecho);
        const Tipo t = Tipo(tipo);
        const Kind k = kind(t);
        EnviarTouroLocal(*m_db);
        semearCadastros(t);
        // "@" marks a failure the worker words itself, after the lot's prefix.
        if (trecho.startsWith(u'@'))
            trecho = k.prefixoRecusa + trecho.mid(1);
        // chopped(7) drops the seven-character marker. For IATF lots, "@<500 z>" becomes "Lote: [
        // -1 ] " followed by 500 'z' and U+2026.
        if (trecho.endsWith(QStringLiteral("<500 z>")))
            trecho = trecho.chopped(7) + QString(500, u'z') + QChar(0x2026);

        const PortaFechada portaMorta;
        QVERIFY(portaMorta.ok());
        // Counts POSTs across all of the kind's paths and is captured by reference. Post 1 is
        // accepted, post 2 gets the failure, and later posts would be accepted.
        int posts = 0;
        for (const QString &c : k.caminhos)
            m_service.setHandler("POST", kBase + c, [&, modo](const FakeWebService::Request &r) {
                ++posts;
                // The service goes away right after accepting the first record.
                if (posts == 1 && modo == Modo::Recusada)
                    apontarPara(portaMorta.endereco() + kBase);
                return posts == 2 ? resposta(modo) : aceite(r);
            });
        // Only as long as needed for the client to give up on a reply that never comes; cleanup
        // and the rerun reset it to 0.
        if (modo == Modo::TempoEsgotado)
            Http::SetDefaultTimeoutMs(1500);

        // Snapshots taken before the run, so the failed second record and the unreached third can
        // be shown to be unchanged.
        const QString segundo = retrato(t, k.registros.at(1)), terceiro = retrato(t, k.registros.at(2));
        DialogScript script;
        {
            // The worker is destroyed at the end of the block, before any check runs.
            auto w = worker(t, ids(k));
            w->Token = QString::fromLatin1(kToken);
            ExecutarComoJanela(*w);
        }

        QVERIFY2(enviado(t, k.registros.at(0)), "first record not fully processed");
        // Lot kinds lose only the first round's queue row; the lot row stays because its second
        // round is still queued.
        if (t == LotesIatf) // its lot keeps its DG1 round queued
            QCOMPARE(m_db->count("tb_lotes_iatf", "id = -1"), 1);
        if (t == LotesApenasDg)
            QCOMPARE(m_db->count("tb_lotes_apenas_dg", "id = -5"), 1);
        if (t == LotesTetf)
            QCOMPARE(m_db->count("tb_lotes_tetf", "id = -21"), 1);
        QCOMPARE(retrato(t, k.registros.at(1)), segundo);
        QCOMPARE(retrato(t, k.registros.at(2)), terceiro);
        // Exactly one box is shown, so a failure must not be followed by a success box or a second
        // error.
        QCOMPARE(script.shown.size(), 1);
        QVERIFY(caixas(script, "Sucesso").isEmpty());
        const QStringList erros = caixas(script, "Erro");
        QCOMPARE(erros.size(), 1);
        QCOMPARE(script.last().icon, Dialogs::Icon::Error);
        QVERIFY2(!erros.at(0).isEmpty() && erros.at(0).startsWith(trecho), qPrintable(erros.at(0).left(1000)));
        // Together with startsWith, this shows the message was cut to 500 characters and marked
        // with the ellipsis instead of being shown whole.
        if (modo == Modo::SucessoFalsoLongo)
            QVERIFY2(erros.at(0).endsWith(trecho), qPrintable(erros.at(0).right(100)));
        QVERIFY(ArquivosDeUpload().isEmpty());
        // Only the first request is checked; with Recusada it is the only one the service saw.
        QCOMPARE(m_service.requests.first().header("x-access-token"), kToken);
        // Nothing under the database's home may contain the token after a failed run.
        QCOMPARE(ArquivosComTexto(m_db->home(), kToken), QStringList());

        // The next run sends again what the service may have kept while the client
        // saw a failure: nothing is lost.
        const QList<FakeWebService::Request> antes = m_service.requests;
        Http::SetDefaultTimeoutMs(0);
        apontarPara(m_service.url(kBase));
        // Starting above 2 means the handler only accepts and no longer repoints, so the rerun
        // meets no failure.
        posts = 10;
        script.clear();
        m_service.requests.clear();
        {
            // The first record is already sent, so only records 2 and 3 are queued again.
            auto w = worker(t, ids(k, 1));
            w->Token = QString::fromLatin1(kToken);
            ExecutarComoJanela(*w);
        }
        QCOMPARE(caixas(script, "Sucesso"), QStringList{"Upload efetuado com sucesso."});
        QCOMPARE(m_service.requests.size(), 2);
        // With Recusada the failed post never reached the service, so there is nothing to compare.
        // Otherwise the resent document must match the failed one byte for byte.
        if (modo != Modo::Recusada) {
            QCOMPARE(antes.size(), 2);
            QCOMPARE(m_service.requests.at(0).files.at(0).content, antes.at(1).files.at(0).content);
        }
        for (const Registro &r : k.registros)
            QVERIFY(enviado(t, r));
        // After a full IATF or TETF rerun no lot of that kind is left in the lot or merged tables;
        // for the other kinds these tables keep a combined 3 rows.
        QCOMPARE(m_db->count("tb_lotes_iatf") + m_db->count("tb_lotes_mesclados_iatf"), t == LotesIatf ? 0 : 3);
        QCOMPARE(m_db->count("tb_lotes_tetf") + m_db->count("tb_lotes_mesclados_tetf"), t == LotesTetf ? 0 : 3);
    }

    // While a bull created here is unsent the guarded kinds post nothing and change nothing.
    void touroNaoEnviado_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("recusa");
        QTest::newRow("IATF lots") << int(LotesIatf) << true;
        QTest::newRow("diagnosis-only lots") << int(LotesApenasDg) << false;
        QTest::newRow("IATF pre-lots") << int(PreLotesIatf) << true;
        QTest::newRow("TETF pre-lots") << int(PreLotesTetf) << true;
        QTest::newRow("inventories") << int(Inventarios) << false;
        QTest::newRow("TETF lots") << int(LotesTetf) << true;
        QTest::newRow("oocyte collections") << int(ColetaOvulos) << true;
        QTest::newRow("bulls") << int(Touros) << false;
        QTest::newRow("donors") << int(Doadoras) << false;
    }
    // No EnviarTouroLocal here, so kinds marked recusa must refuse before posting. The others send
    // all three records, with no token set.
    void touroNaoEnviado()
    {
        QFETCH(int, tipo);
        QFETCH(bool, recusa);
        const Tipo t = Tipo(tipo);
        const Kind k = kind(t);
        semearCadastros(t);
        for (const QString &c : k.caminhos)
            m_service.setHandler("POST", kBase + c, aceite);
        QString antes;
        for (const Registro &r : k.registros)
            antes += retrato(t, r);
        DialogScript script;
        {
            auto w = worker(t, ids(k));
            ExecutarComoJanela(*w);
        }
        if (recusa) {
            // The refusal is the only error box, and it leaves every record's rows exactly as
            // snapshotted.
            QCOMPARE(caixas(script, "Erro"), QStringList{"É necessário efetuar o upload dos Touros."});
            QVERIFY(m_service.requests.isEmpty());
            QString depois;
            for (const Registro &r : k.registros)
                depois += retrato(t, r);
            QCOMPARE(depois, antes);
        } else {
            QCOMPARE(caixas(script, "Sucesso").size(), 1);
            QCOMPARE(m_service.requests.size(), 3);
        }
    }

    // Each document holds the rows as they stand when it is sent.
    void documentoIgualAsLinhas_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("IATF lots") << int(LotesIatf);
        QTest::newRow("diagnosis-only lots") << int(LotesApenasDg);
        QTest::newRow("IATF pre-lots") << int(PreLotesIatf);
        QTest::newRow("TETF pre-lots") << int(PreLotesTetf);
        QTest::newRow("inventories") << int(Inventarios);
        QTest::newRow("TETF lots") << int(LotesTetf);
        QTest::newRow("oocyte collections") << int(ColetaOvulos);
        QTest::newRow("bulls") << int(Touros);
        QTest::newRow("donors") << int(Doadoras);
    }
    // The UPDATEs touch tables of several kinds at once; each only matters when its own kind is
    // under test, and the rest are harmless. Expected documents are built after them, so the check
    // is that the worker reads the rows at sending time.
    void documentoIgualAsLinhas()
    {
        QFETCH(int, tipo);
        const Tipo t = Tipo(tipo);
        const Kind k = kind(t);
        EnviarTouroLocal(*m_db);
        semearCadastros(t);
        // A change made after the list was shown is what goes.
        m_db->exec("UPDATE tb_dg1 SET obs = 'Revisto: às 9h' WHERE id_animal = -102;"
                   "UPDATE tb_animais_pre_lote_iatf SET ecc = 3.0004 WHERE id_animal = -802;"
                   "UPDATE tb_tedg1 SET obs = 'Revisto: às 9h', sexo_prenhez = 'F' WHERE id_animal = -2102;"
                   "UPDATE tb_coleta_ovulos_animais SET qtd_total = 11 WHERE id = 2;");
        QList<ordered_json> esperados;
        for (const Registro &r : k.registros)
            esperados << esperado(m_db->db(), t, r);
        for (const QString &c : k.caminhos)
            m_service.setHandler("POST", kBase + c, aceite);
        auto w = worker(t, ids(k));
        // Calls the two steps directly, in this order, instead of through ExecutarComoJanela, so
        // no dialog script takes part.
        w->VerificarCadastrosPendentes();
        w->Executar();
        QCOMPARE(m_service.requests.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const ordered_json recebido = ordered_json::parse(m_service.requests.at(i).files.at(0).content.toStdString());
            // Dumps are compared as bytes, so key order and value types must match too. For
            // example, the ecc of 3.0004 set above must arrive as "3.000".
            QCOMPARE(QByteArray::fromStdString(recebido.dump()), QByteArray::fromStdString(esperados.at(i).dump()));
        }
    }
};

// Creates the application object needed by the QSql and network classes the test uses, then runs
// every slot and data row.
QTEST_MAIN(tst_FalhasUpload)
#include "tst_FalhasUpload.moc"
