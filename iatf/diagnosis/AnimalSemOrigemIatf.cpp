/*
 * Keeps animals without origin in tb_animais_sem_origem through one shared Query: load,
 * validation, insert and full-row update, each statement built from SQL literal helpers. Inserir
 * and Alterar both call Validar first, so a broken record raises before any SQL runs. Rows created
 * here take negative ids from ProximoId, which keeps them apart from rows with positive ids.
 * DiagDg maps a round 1..5 to its diag_dg column.
 */
#include "iatf/diagnosis/AnimalSemOrigemIatf.h"

#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"
#include "platform/Exceptions.h"

namespace {
QString txt(const QString &v) { return SqlTextLiteral(v); }
QString int_(qint32 v) { return SqlIntLiteral(v); }
// Unlike the literal helpers, num writes the bare number; it is used for id, id_lote and
// inseminada.
QString num(qint32 v) { return QString::number(v); }
QString data(TDateTime v) { return SqlDateLiteral(v); }
} // namespace

QString *TRecordAnimalSemOrigemIatf::DiagDg(int rodada)
{
    switch (rodada) {
    case 1: return &diag_dg1;
    case 2: return &diag_dg2;
    case 3: return &diag_dg3;
    case 4: return &diag_dg4;
    case 5: return &diag_dg5;
    default: return nullptr;
    }
}

const QString *TRecordAnimalSemOrigemIatf::DiagDg(int rodada) const
{
    // The non-const overload only returns an address and changes nothing, so the const one reuses
    // it.
    return const_cast<TRecordAnimalSemOrigemIatf *>(this)->DiagDg(rodada);
}

qint32 TAnimalSemOrigemIatf::ProximoId()
{
    // Only negative ids count; COALESCE gives 0 when there are none.
    Query.SQL = QStringLiteral("SELECT COALESCE(MIN(id), 0) AS id_animal FROM tb_animais_sem_origem WHERE id < 0;");
    Query.Open();
    const qint32 menor = Query.FieldByName(QStringLiteral("id_animal")).AsInteger();
    Query.Close();
    // Lowest local id -3 gives -4; with no local rows the query yields 0 and the result is -1.
    return menor < 0 ? menor - 1 : -1;
}

void TAnimalSemOrigemIatf::Validar(const TRecordAnimalSemOrigemIatf &r)
{
    QString msg;
    // Every rule is checked before raising, so one exception lists all broken rules, separated by
    // '\r'.
    auto regra = [&msg](bool quebrada, const char *texto) {
        if (quebrada)
            msg += QString::fromUtf8(texto) + QLatin1Char('\r');
    };
    regra(r.id_lote == 0, "* É necessário informar o lote.");
    regra(r.numero_animal.isEmpty(), "* É necessário informar o número do animal.");
    regra(r.id_raca == 0, "* É necessário informar a raça do animal.");
    regra(r.id_categoria_partos == 0, "* É necessário informar a categoria de partos do animal.");
    // Only the upper bound is checked: 0 passes, 296 fails.
    regra(r.dias_gestacao > 295, "* Dias de gestação informado é inválido.");
    if (!msg.isEmpty())
        Raise(msg);
}

qint32 TAnimalSemOrigemIatf::Inserir(const TRecordAnimalSemOrigemIatf &r)
{
    Validar(r);
    // The id taken and the row written go together.
    TTransaction unidade;
    // The id is taken inside the transaction, so taking it and writing the row commit together; a
    // record that already carries an id keeps it.
    const qint32 id = r.id != 0 ? r.id : ProximoId();
    // The statement is built in three parts, each with its own %1..%9, so numbering restarts in
    // each part and the arguments must follow the column list in order.
    Query.SQL = QStringLiteral("INSERT INTO tb_animais_sem_origem(id, id_lote, data, numero_animal, numero_chip, "
                               "numero_sisbov, dg_anterior, dg_final, dias_gestacao, inseminada, evento, id_raca, "
                               "id_categoria_partos, diag_dg1, diag_dg2, diag_dg3, diag_dg4, diag_dg5, data_prev_parto, "
                               "obs) VALUES(%1, %2, %3, %4, %5, %6, %7, %8, %9, ")
                    .arg(num(id), num(r.id_lote), data(r.data), txt(r.numero_animal), txt(r.numero_chip),
                         txt(r.numero_sisbov), txt(r.dg_anterior), txt(r.dg_final), int_(r.dias_gestacao))
                + QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8, %9, ")
                      .arg(num(r.inseminada), txt(r.evento), int_(r.id_raca), int_(r.id_categoria_partos),
                           txt(r.diag_dg1), txt(r.diag_dg2), txt(r.diag_dg3), txt(r.diag_dg4), txt(r.diag_dg5))
                + QStringLiteral("%1, %2);").arg(data(r.data_prev_parto), txt(r.obs));
    Query.ExecSQL();
    unidade.Commit();
    return id;
}

void TAnimalSemOrigemIatf::Alterar(const TRecordAnimalSemOrigemIatf &r)
{
    Validar(r);
    // The SET list leaves out id and id_lote, so an update never moves a row to another lot; the
    // WHERE uses r.id as a bare number.
    Query.SQL = QStringLiteral("UPDATE tb_animais_sem_origem SET data = %1, numero_animal = %2, numero_chip = %3, "
                               "numero_sisbov = %4, dg_anterior = %5, dg_final = %6, dias_gestacao = %7, "
                               "inseminada = %8, evento = %9, ")
                    .arg(data(r.data), txt(r.numero_animal), txt(r.numero_chip), txt(r.numero_sisbov),
                         txt(r.dg_anterior), txt(r.dg_final), int_(r.dias_gestacao), num(r.inseminada), txt(r.evento))
                + QStringLiteral("id_raca = %1, id_categoria_partos = %2, diag_dg1 = %3, diag_dg2 = %4, diag_dg3 = %5, "
                                 "diag_dg4 = %6, diag_dg5 = %7, data_prev_parto = %8, obs = %9 ")
                      .arg(int_(r.id_raca), int_(r.id_categoria_partos), txt(r.diag_dg1), txt(r.diag_dg2),
                           txt(r.diag_dg3), txt(r.diag_dg4), txt(r.diag_dg5), data(r.data_prev_parto), txt(r.obs))
                + QStringLiteral("WHERE id = %1;").arg(r.id);
    TTransaction unidade;
    Query.ExecSQL();
    unidade.Commit();
}

TRecordAnimalSemOrigemIatf TAnimalSemOrigemIatf::Carregar(qint32 Id)
{
    // Starting from the empty record makes a missing id return all zeros and empty texts.
    TRecordAnimalSemOrigemIatf r = AnimalSemOrigemIatfVazio;
    Query.SQL = QStringLiteral("SELECT * FROM tb_animais_sem_origem WHERE id = %1 LIMIT 1;").arg(Id);
    Query.Open();
    if (!Query.IsEmpty()) {
        // f and texto only shorten the field reads below.
        auto f = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)); };
        auto texto = [&f](const char *campo) { return f(campo).AsString(); };
        r.id = f("id").AsInteger();
        r.id_lote = f("id_lote").AsInteger();
        r.data = f("data").AsDateTime();
        r.numero_animal = texto("numero_animal");
        r.numero_chip = texto("numero_chip");
        r.numero_sisbov = texto("numero_sisbov");
        r.dg_anterior = texto("dg_anterior");
        r.dg_final = texto("dg_final");
        r.dias_gestacao = f("dias_gestacao").AsInteger();
        r.inseminada = f("inseminada").AsInteger();
        r.evento = texto("evento");
        r.id_raca = f("id_raca").AsInteger();
        r.id_categoria_partos = f("id_categoria_partos").AsInteger();
        r.diag_dg1 = texto("diag_dg1");
        r.diag_dg2 = texto("diag_dg2");
        r.diag_dg3 = texto("diag_dg3");
        r.diag_dg4 = texto("diag_dg4");
        r.diag_dg5 = texto("diag_dg5");
        r.data_prev_parto = f("data_prev_parto").AsDateTime();
        r.obs = texto("obs");
    }
    Query.Close();
    return r;
}
