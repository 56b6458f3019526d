/*
 * Reads, checks and writes one animal of a diagnosis-only lot in the table of its round, DG1 to
 * DG4, and queues the round for upload. The constructor picks the round's row of kRodadas, and
 * that row sets the table, the operation name, whether the previous diagnosis is read and whether
 * a change stamps data_hora_op. Inserir and Alterar both run Validar first, then write the row and
 * the queue row inside one unit that is committed only after both. The duplicate checks ask the
 * user and return true when the save should stop.
 */
#include "dg_only/AnimalApenasDg.h"

#include "core/DataModuleMain.h"
#include "core/Gerais.h"
#include "core/SqlLiterals.h"
#include "inventory/AnimalInventario.h"
#include "rounds/AnimalRodada.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <QLatin1String>

// The queue's table and the operation names DG1..DG4, which must match what Operacao returns for
// each round.
const TFilaUpload kFilaApenasDg{"tb_uploads_apenas_dg", {"DG1", "DG2", "DG3", "DG4"}, {}, nullptr, nullptr, nullptr, nullptr};

// What tells the four rounds apart.
struct TRodadaApenasDg
{
    int numero;
    const char *tabela;
    const char *operacao;
    bool temAnterior;      // carries the previous round's diagnosis
    bool alteraDataHoraOp; // a change stamps data_hora_op (DG1 keeps the insert's)
};

namespace {
// Indexed by search on numero, not by position, so the order of rows does not matter.
const TRodadaApenasDg kRodadas[] = {
    {1, "tb_ap_dg1", "DG1", false, false},
    {2, "tb_ap_dg2", "DG2", true, true},
    {3, "tb_ap_dg3", "DG3", true, true},
    {4, "tb_ap_dg4", "DG4", true, true},
};

// Fixed for every breed: these lots have no bull to look a cross up by.
const int kGestacaoMinima = 26;
const int kGestacaoMaxima = 285;
// Separates the lines of the message that Validar raises.
const QChar kCR(u'\r');

// A number outside 1..4 matches no row and reaches Raise, so a TAnimalApenasDg is never built with
// a null m_rodada.
const TRodadaApenasDg &rodadaDe(int numero)
{
    for (const auto &r : kRodadas)
        if (r.numero == numero)
            return r;
    Raise(QStringLiteral("Rodada de DG do lote apenas DG inválida: %1.").arg(numero));
}

QString num(qint32 v) { return QString::number(v); }
} // namespace

TAnimalApenasDg::TAnimalApenasDg(int rodada) : m_rodada(&rodadaDe(rodada)) {}

TAnimalApenasDg::~TAnimalApenasDg() = default;

int TAnimalApenasDg::Rodada() const { return m_rodada->numero; }
QString TAnimalApenasDg::Tabela() const { return QLatin1String(m_rodada->tabela); }
QString TAnimalApenasDg::Operacao() const { return QLatin1String(m_rodada->operacao); }

qint32 TAnimalApenasDg::ProximoId() { return ProximoIdAnimal(Query, QStringLiteral("id_animal_apenas_dg")); }

// Collects every broken rule before raising once, so the user sees all of them together. The
// gestation checks do not exclude each other: 0 days gives both "informar os dias" and "inferior a
// 26 dias", 20 days gives only the second, and 300 gives "superior a 285 dias".
void TAnimalApenasDg::Validar(const TRecordAnimalApenasDg &r)
{
    QString erro;
    auto linha = [&erro](const char *t) { erro += QString::fromUtf8(t) + kCR; };
    if (r.id_lote == 0)
        linha("* É necessário informar o lote.");
    if (r.numero_animal.isEmpty())
        linha("* É necessário informar o número do animal.");
    if (r.id_raca == 0)
        linha("* É necessário informar a raça do animal.");
    if (r.id_categoria_partos == 0)
        linha("* É necessário informar a categoria de partos do animal.");
    // The ECC is checked as text, written with up to 15 significant digits, so 2.5 is checked as
    // "2.5".
    if (!IsEccValido(QString::number(r.ecc_dg, 'g', 15)))
        linha("* O Ecc do animal é inválido.");
    if (r.dg_prenhez.isEmpty())
        linha("* É necessário informar o diagnóstico de prenhez.");
    // Other diagnosis codes skip the gestation rules, so their dias_gestacao may be zero.
    if (IsDgPrenhaComoMostrado(r.dg_prenhez)) {
        if (r.dias_gestacao <= 0)
            linha("* É necessário informar os dias de gestação.");
        if (r.dias_gestacao < kGestacaoMinima)
            linha("* Gestação inferior a 26 dias.");
        if (r.dias_gestacao > kGestacaoMaxima)
            linha("* Gestação superior a 285 dias.");
    }
    if (!erro.isEmpty())
        Raise(erro);
}

void TAnimalApenasDg::CalcularDataPrevParto(TRecordAnimalApenasDg &r)
{
    DatarPartoPrevisto(r.dg_prenhez, r.data_dg, r.dias_gestacao, r.data_prev_parto);
}

void TAnimalApenasDg::RegistrarUploadPendente(qint32 IdLote)
{
    ::RegistrarUploadPendente(kFilaApenasDg, IdLote, Operacao());
}

// Returns the id taken inside the unit; if Validar raises, no id is taken.
qint32 TAnimalApenasDg::Inserir(const TRecordAnimalApenasDg &r)
{
    Validar(r);
    // The id, the animal and its queue row stand or fall together: an animal
    // stored without its queue row would never be sent.
    TTransaction unidade;
    const qint32 id = ProximoId();
    // The statement is built in three pieces so that each multi-argument QString::arg call stays
    // within the placeholders %1..%9.
    Query.SQL = QStringLiteral("INSERT INTO %1(id_animal, id_lote, numero_animal, numero_chip, numero_sisbov, id_raca, "
                               "id_categoria_partos, data_dg, dg_prenhez, dias_gestacao, data_prev_parto, ecc_dg, "
                               "id_experimento, id_tratamento, peso_animal_kg, obs, data_hora_op) VALUES(%2, %3, ")
                    .arg(Tabela(), num(id), num(r.id_lote))
                + QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8, %9, ")
                      .arg(SqlTextLiteral(r.numero_animal), SqlTextLiteral(r.numero_chip), SqlTextLiteral(r.numero_sisbov),
                           SqlIntLiteral(r.id_raca), SqlIntLiteral(r.id_categoria_partos), SqlDateLiteral(r.data_dg),
                           SqlTextLiteral(r.dg_prenhez), SqlIntLiteral(r.dias_gestacao), SqlDateLiteral(r.data_prev_parto))
                + QStringLiteral("%1, %2, %3, %4, %5, %6);")
                      .arg(SqlFloatLiteral(r.ecc_dg, true), SqlIntLiteral(r.id_experimento), SqlIntLiteral(r.id_tratamento),
                           SqlFloatLiteral(r.peso_animal_kg, true), SqlTextLiteral(r.obs),
                           SqlDateTimeLiteral(Clock::NowDT()));
    Query.ExecSQL();
    RegistrarUploadPendente(r.id_lote);
    unidade.Commit();
    return id;
}

void TAnimalApenasDg::Alterar(const TRecordAnimalApenasDg &r)
{
    // Validar raises before the unit opens, so a rejected record leaves no open unit.
    Validar(r);
    // Only the columns the animal window shows: the previous round's columns and
    // id_lote keep what the opening or the download wrote.
    const QString dataHora = m_rodada->alteraDataHoraOp
                                 ? QStringLiteral(", data_hora_op = %1").arg(SqlDateTimeLiteral(Clock::NowDT()))
                                 : QString();
    TTransaction unidade;
    Query.SQL = QStringLiteral("UPDATE %1 SET numero_animal = %2, numero_chip = %3, numero_sisbov = %4, id_raca = %5, "
                               "id_categoria_partos = %6, data_dg = %7, dg_prenhez = %8, dias_gestacao = %9, ")
                    .arg(Tabela(), SqlTextLiteral(r.numero_animal), SqlTextLiteral(r.numero_chip),
                         SqlTextLiteral(r.numero_sisbov), SqlIntLiteral(r.id_raca), SqlIntLiteral(r.id_categoria_partos),
                         SqlDateLiteral(r.data_dg), SqlTextLiteral(r.dg_prenhez), SqlIntLiteral(r.dias_gestacao))
                + QStringLiteral("data_prev_parto = %1, ecc_dg = %2, id_experimento = %3, id_tratamento = %4, "
                                 "peso_animal_kg = %5, obs = %6%7 WHERE id_animal = %8;")
                      .arg(SqlDateLiteral(r.data_prev_parto), SqlFloatLiteral(r.ecc_dg, true),
                           SqlIntLiteral(r.id_experimento), SqlIntLiteral(r.id_tratamento),
                           SqlFloatLiteral(r.peso_animal_kg, true), SqlTextLiteral(r.obs), dataHora, num(r.id_animal));
    Query.ExecSQL();
    // The lot's queue row is registered with the change as well, so an edited animal is sent
    // again.
    RegistrarUploadPendente(r.id_lote);
    unidade.Commit();
}

// When no row has this id, the default record comes back with id_animal 0, the same as a new
// animal.
TRecordAnimalApenasDg TAnimalApenasDg::Carregar(qint32 IdAnimal)
{
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_animal = %2 LIMIT 1;").arg(Tabela(), num(IdAnimal));
    Query.Open();
    TRecordAnimalApenasDg r;
    if (!Query.IsEmpty()) {
        const TZeosQuery &q = Query;
        auto i = [&q](const char *c) { return q.FieldByName(QLatin1String(c)).AsInteger(); };
        auto t = [&q](const char *c) { return q.FieldByName(QLatin1String(c)).AsString(); };
        auto d = [&q](const char *c) { return q.FieldByName(QLatin1String(c)).AsDateTime(); };
        auto f = [&q](const char *c) { return q.FieldByName(QLatin1String(c)).AsFloat(); };
        r.id_animal = i("id_animal");
        r.id_lote = i("id_lote");
        r.numero_animal = t("numero_animal");
        r.numero_chip = t("numero_chip");
        r.numero_sisbov = t("numero_sisbov");
        r.id_raca = i("id_raca");
        r.id_categoria_partos = i("id_categoria_partos");
        r.data_dg = d("data_dg");
        r.dg_prenhez = t("dg_prenhez");
        // The previous diagnosis is read only for the rounds marked temAnterior, DG2 to DG4; for
        // DG1 it stays empty.
        if (m_rodada->temAnterior)
            r.dg_prenhez_anterior = t("dg_prenhez_anterior");
        r.dias_gestacao = i("dias_gestacao");
        r.data_prev_parto = d("data_prev_parto");
        r.ecc_dg = f("ecc_dg");
        r.peso_animal_kg = f("peso_animal_kg");
        r.id_experimento = i("id_experimento");
        r.id_tratamento = i("id_tratamento");
        r.obs = t("obs");
    }
    Query.Close();
    return r;
}

// Looks for another animal of the same lot with this value; the id_animal <> test keeps a changed
// animal from matching its own row. Returns false when there is no match, and otherwise true
// unless the user answers Yes, with No as the default answer.
bool TAnimalApenasDg::duplicado(const char *coluna, const QString &valor, const TRecordAnimalApenasDg &r,
                                const QString &pergunta)
{
    Query.SQL = QStringLiteral("SELECT * FROM %1 WHERE id_lote = %2 AND id_animal <> %3 AND %4 = %5 LIMIT 1;")
                    .arg(Tabela(), num(r.id_lote), num(r.id_animal), QLatin1String(coluna), SqlTextLiteral(valor));
    if (Query.Count() == 0)
        return false;
    return Dialogs::MessageDlg(pergunta, QStringLiteral("Aviso"), Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No,
                               Dialogs::No)
           != Dialogs::Yes;
}

bool TAnimalApenasDg::VerificarNumeroDuplicado(const TRecordAnimalApenasDg &r)
{
    return duplicado("numero_animal", r.numero_animal, r,
                     QStringLiteral("Número Duplicado\r\rJá existe um animal com este número no lote.\r\r"
                                    "Deseja prosseguir?"));
}

bool TAnimalApenasDg::VerificarChipDuplicado(const TRecordAnimalApenasDg &r)
{
    // An empty chip is never treated as a duplicate, so any number of animals in a lot may have no
    // chip.
    if (r.numero_chip.isEmpty())
        return false;
    return duplicado("numero_chip", r.numero_chip, r,
                     QStringLiteral("Chip Duplicado\r\rJá existe um animal com este número de chip no lote.\r\r"
                                    "Deseja prosseguir?"));
}

// Names tb_lotes_apenas_dg as the lot's table and passes on the fields an inventory animal takes.
TAnimalEntregueInventario EntregaInventario(const TRecordAnimalApenasDg &r)
{
    return {"tb_lotes_apenas_dg", r.id_lote, r.numero_chip, r.numero_animal, r.ecc_dg, r.peso_animal_kg, r.id_raca,
            r.id_categoria_partos};
}
