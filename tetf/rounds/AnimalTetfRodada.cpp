/*
 * Reads and writes the recipients of the four transfer rounds and each lot's entry memory for a
 * round, through the shared round record's row helpers and its single Query. A save runs Validar,
 * builds a list of column and SQL-literal pairs, writes the row and queues the lot for upload. An
 * insert also copies the lot protocol of that moment onto the row, all inside one transaction. A
 * load reads the row into a record and then makes a second lookup for the donor's display fields,
 * so Query is closed between the two. The round object picks the tables from kRodadasAnimalTetf,
 * and Primeira() decides which search settings the memory keeps.
 */
#include "tetf/rounds/AnimalTetfRodada.h"
#include "tetf/Tetf.h"

#include "core/DataModuleMain.h"
#include "core/SqlLiterals.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "tetf/rounds/AcoesRodadaTetf.h"

namespace {
// num writes the bare number with no literal rules and serves the flag-like columns; ids, texts
// and measures go through the shared literal helpers instead.
QString num(qint32 v) { return QString::number(v); }
QString txt(const QString &v) { return SqlTextLiteral(v); }
QString int_(qint32 v) { return SqlIntLiteral(v); }
QString float0(double v) { return SqlFloatLiteral(v, true); }

// The recipient's own columns, as the insert and the change write them alike.
TColunasAnimal colunasDaReceptora(const TRecordAnimalTetf &r)
{
    // Shared by Inserir and Alterar, so a column added here reaches both. id_animal, id_lote,
    // data_transferencia, es_descarte and the protocol columns are not in this list, so a change
    // never rewrites them.
    return {
        {"numero_receptora", txt(r.numero_receptora)},
        {"numero_chip", txt(r.numero_chip)},
        {"numero_sisbov", txt(r.numero_sisbov)},
        {"numero_registro", txt(r.numero_registro)},
        {"id_categoria_partos", int_(r.id_categoria_partos)},
        {"id_raca", int_(r.id_raca)},
        {"id_doadora", int_(r.doadora.id)},
        {"id_touro", int_(r.id_touro)},
        {"hora_transferencia", SqlTimeLiteral(r.hora_transferencia)},
        {"id_tecnico", int_(r.id_tecnico)},
        {"ecc", float0(r.ecc)},
        {"peso_animal_kg", float0(r.peso_animal_kg)},
        {"temperatura_retal", float0(r.temperatura_retal)},
        {"descongelador_embriao", num(r.descongelador_embriao)},
        {"presenca_bezerro", num(r.presenca_bezerro)},
        {"suplemento_p4", num(r.suplemento_p4)},
        {"vacina_reprodutiva", num(r.vacina_reprodutiva)},
        {"suplemento_gordura", num(r.suplemento_gordura)},
        {"suplemento_vitaminico", num(r.suplemento_vitaminico)},
        {"status_implante", num(r.status_implante)},
        {"classe_embriao", int_(r.classe_embriao)},
        {"estagio_embriao", int_(r.estagio_embriao)},
        {"qualidade_embriao", txt(r.qualidade_embriao)},
        {"data_aspiracao", SqlDateLiteral(r.data_aspiracao)},
        {"corpo_luteo", txt(r.corpo_luteo)},
        {"doppler", int_(r.doppler)},
        {"id_experimento", int_(r.id_experimento)},
        {"id_tratamento", int_(r.id_tratamento)},
        {"obs_tetf", txt(r.obs_tetf)},
    };
}
} // namespace

const RodadaAnimal kRodadasAnimalTetf[4] = {
    {1, "tb_tetf1", "tb_memo_tetf1", "tb_protocolos_tetf1", "TETF1", kFilaTetf, "id_animal_tetf"},
    {2, "tb_tetf2", "tb_memo_tetf2", "tb_protocolos_tetf2", "TETF2", kFilaTetf, "id_animal_tetf"},
    {3, "tb_tetf3", "tb_memo_tetf3", "tb_protocolos_tetf3", "TETF3", kFilaTetf, "id_animal_tetf"},
    {4, "tb_tetf4", "tb_memo_tetf4", "tb_protocolos_tetf4", "TETF4", kFilaTetf, "id_animal_tetf"},
};

// Checks every rule before reporting, so the user sees all problems at once. For example, a record
// with id_lote 0 and an empty numero_receptora raises one message with two lines, in the order the
// rules are listed.
void TAnimalTetfRodada::Validar(const TRecordAnimalTetf &r)
{
    QString msg;
    // Appends the rule's text and a carriage return only when the rule is broken, so a valid
    // record leaves msg empty.
    auto regra = [&msg](bool quebrada, const char *texto) {
        if (quebrada)
            msg += QString::fromUtf8(texto) + QLatin1Char('\r');
    };
    // A recipient already marked as discarded is refused here, on insert and on change alike.
    regra(r.es_descarte == 1, "* Este animal está informado como Descarte/Refugo.");
    regra(r.id_lote == 0, "* É necessário informar o lote.");
    // SemOperacao is false in this class, so this rule can only fire for a subclass that overrides
    // it.
    regra(SemOperacao(r), "* É necessário informar a operação.");
    regra(r.numero_receptora.isEmpty(), "* É necessário informar o número do animal.");
    regra(r.id_touro == 0, "* É necessário informar o touro.");
    regra(r.id_raca == 0, "* É necessário informar a raça do animal.");
    regra(r.id_categoria_partos == 0, "* É necessário informar a categoria de partos do animal.");
    regra(r.id_tecnico == 0, "* É necessário informar o técnico.");
    regra(r.doadora.id == 0, "* É necessário informar a doadora.");
    regra(r.corpo_luteo.isEmpty(), "* É necessário informar o corpo lúteo.");
    regra(r.classe_embriao == 0, "* É necessário informar o tipo do embrião.");
    // The range check lives in EccValido, so a zero ECC passes or fails by that function's rule,
    // not by a test written here.
    regra(!EccValido(r.ecc), "* O Ecc do animal é inválido.");
    // Nothing has been written yet when this raises, because Inserir and Alterar call Validar
    // before any database step.
    if (!msg.isEmpty())
        Raise(msg);
}

bool TAnimalTetfRodada::VerificarNumeroDuplicado(const TRecordAnimalTetf &r)
{
    // The lookup is scoped to the lot and is given the recipient's own id; the two captions are
    // passed through to Duplicado, whose result is returned as it stands.
    return Duplicado(QStringLiteral("numero_receptora"), r.numero_receptora, r.id_lote, r.id_animal,
                     QStringLiteral("Número Duplicado"), QStringLiteral("Já existe um animal com este número no lote."));
}

bool TAnimalTetfRodada::VerificarChipDuplicado(const TRecordAnimalTetf &r)
{
    // The chip is optional: an empty one is never a duplicate, and no lookup runs for it.
    if (r.numero_chip.isEmpty())
        return false;
    return Duplicado(QStringLiteral("numero_chip"), r.numero_chip, r.id_lote, r.id_animal,
                     QStringLiteral("Chip Duplicado"),
                     QStringLiteral("Já existe um animal com este número de chip no lote."));
}

TRecordProtocoloTetf TAnimalTetfRodada::CarregarProtocolo(qint32 idLote)
{
    // Uses this round's protocol table, keyed by the lot id.
    return CarregarProtocoloDe(QLatin1String(Rodada().tabelaProtocolo), idLote);
}

TRecordProtocoloTetf TAnimalTetfRodada::CarregarProtocoloDe(const QString &tabela, qint32 id)
{
    // Zeros and empty texts when the lot has no protocol: written as null.
    TRecordProtocoloTetf p;
    // When CarregarEtapas finds the row, it stays open on Query, so the transfer date and time are
    // read from that same row.
    if (CarregarEtapas(tabela, id, p, &p)) {
        p.data_transferencia = Query.FieldByName(QStringLiteral("data_transferencia")).AsDateTime();
        p.hora_transferencia = Query.FieldByName(QStringLiteral("hora_transferencia")).AsDateTime();
    }
    // Closed on both paths, so the next AbrirLinha on Query starts clean even when no protocol row
    // was found.
    Query.Close();
    return p;
}

qint32 TAnimalTetfRodada::Inserir(const TRecordAnimalTetf &r)
{
    // Validation runs before the transaction opens, so a broken rule raises without starting one.
    Validar(r);
    // The recipient, her id and her queue row stand or fall together.
    TTransaction unidade;
    // IdDoNovoAnimal gets the record's id_animal, which is 0 for a recipient new to the program;
    // the id it returns is both the row key and the result of Inserir.
    const qint32 id = IdDoNovoAnimal(r.id_animal);
    // The protocol is a snapshot taken at insert time. Its transfer date becomes the row's
    // data_transferencia, which is why the record's own data_transferencia is only filled by a
    // load.
    const TRecordProtocoloTetf p = ProtocoloDoAnimal(r);
    // Every new row starts with es_descarte 0 and a null id_programa_fomento, whatever the record
    // holds.
    TColunasAnimal colunas{
        {"id_animal", num(id)},
        {"id_lote", num(r.id_lote)},
        {"data_transferencia", SqlDateLiteral(p.data_transferencia)},
        {"id_programa_fomento", QStringLiteral("null")},
        {"es_descarte", QStringLiteral("0")},
        ColunaMomentoEntrada(),
    };
    // Appended in a fixed order: key and lot columns first, then the recipient's columns, the
    // protocol's, and finally the subclass extras, which are empty in this class.
    colunas.append(colunasDaReceptora(r));
    colunas.append(ColunasProtocolo(p, &p));
    colunas.append(ColunasExtras(r));
    InserirLinha(colunas);
    // Queued inside the transaction, so the queue row is committed with the recipient or not at
    // all.
    EnfileirarAnimal(r);
    // Commit is the last step, so a raise from the id, protocol, row or queue steps leaves before
    // it.
    unidade.Commit();
    return id;
}

void TAnimalTetfRodada::Alterar(const TRecordAnimalTetf &r)
{
    Validar(r);
    // Only the recipient's own columns are written, so her lot, transfer date, protocol values and
    // discard flag keep what the insert stored.
    TColunasAnimal colunas = colunasDaReceptora(r);
    // The queue step is handed to AlterarLinha as a callback, together with the row id taken from
    // the record.
    AlterarLinha(colunas, r.id_animal, [&] { EnfileirarAnimal(r); });
}

qint32 TAnimalTetfRodada::InserirComMemoria(const TRecordAnimalTetf &registro, const TRecordMemoTetf &memoria)
{
    // ComMemoria runs the save and the memory write and returns the save's id.
    return ComMemoria([&] { return Inserir(registro); }, [&] { GravarMemo(memoria); });
}

void TAnimalTetfRodada::AlterarComMemoria(const TRecordAnimalTetf &registro, const TRecordMemoTetf &memoria)
{
    // The change has no id to give, so its lambda returns 0 to fit ComMemoria's shape, and the
    // result is dropped.
    ComMemoria([&] { Alterar(registro); return 0; }, [&] { GravarMemo(memoria); });
}

TRecordAnimalTetf TAnimalTetfRodada::Carregar(qint32 idAnimal)
{
    // Starts from a default record, not from AnimalTetfVazio. When no row is found, the result has
    // id_animal 0 and status_implante 0, and a caller can test id_animal for that.
    TRecordAnimalTetf r;
    // The row is found by id_animal alone, in this round's table.
    if (AbrirLinha(Tabela(), "id_animal", idAnimal)) {
        auto f = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)); };
        r.id_animal = f("id_animal").AsInteger();
        r.id_lote = f("id_lote").AsInteger();
        r.numero_receptora = f("numero_receptora").AsString();
        r.numero_chip = f("numero_chip").AsString();
        r.numero_sisbov = f("numero_sisbov").AsString();
        r.numero_registro = f("numero_registro").AsString();
        r.id_categoria_partos = f("id_categoria_partos").AsInteger();
        r.id_raca = f("id_raca").AsInteger();
        r.doadora.id = f("id_doadora").AsInteger();
        r.id_touro = f("id_touro").AsInteger();
        // This is the protocol date copied at insert, not a value the user typed.
        r.data_transferencia = f("data_transferencia").AsDateTime();
        r.hora_transferencia = f("hora_transferencia").AsDateTime();
        r.id_tecnico = f("id_tecnico").AsInteger();
        r.ecc = f("ecc").AsFloat();
        r.doppler = f("doppler").AsInteger();
        r.temperatura_retal = f("temperatura_retal").AsFloat();
        r.peso_animal_kg = f("peso_animal_kg").AsFloat();
        r.descongelador_embriao = f("descongelador_embriao").AsInteger();
        r.presenca_bezerro = f("presenca_bezerro").AsInteger();
        r.suplemento_p4 = f("suplemento_p4").AsInteger();
        r.vacina_reprodutiva = f("vacina_reprodutiva").AsInteger();
        r.suplemento_gordura = f("suplemento_gordura").AsInteger();
        r.suplemento_vitaminico = f("suplemento_vitaminico").AsInteger();
        r.status_implante = f("status_implante").AsInteger();
        r.classe_embriao = f("classe_embriao").AsInteger();
        r.estagio_embriao = f("estagio_embriao").AsInteger();
        r.qualidade_embriao = f("qualidade_embriao").AsString();
        r.data_aspiracao = f("data_aspiracao").AsDateTime();
        r.corpo_luteo = f("corpo_luteo").AsString();
        r.id_experimento = f("id_experimento").AsInteger();
        r.id_tratamento = f("id_tratamento").AsInteger();
        r.es_descarte = f("es_descarte").AsInteger();
        r.obs_tetf = f("obs_tetf").AsString();
    }
    // Must be closed before the donor lookup, which opens Query again through AbrirLinha.
    Query.Close();
    // A recipient with no donor keeps empty donor name, RGD and breed, and no second query runs.
    if (r.doadora.id != 0) {
        // Only the three display texts are copied; the id stays the one read from the recipient
        // row.
        const TRecordDoadoraTetf d = CarregarDoadora(r.doadora.id);
        r.doadora.nome_doadora = d.nome_doadora;
        r.doadora.rgd = d.rgd;
        r.doadora.nome_raca = d.nome_raca;
    }
    return r;
}

TRecordDoadoraTetf TAnimalTetfRodada::CarregarDoadora(qint32 idDoadora)
{
    TRecordDoadoraTetf d;
    // The donor comes from the donor list view by its id. With no matching row, the result keeps
    // id 0 and empty texts.
    if (AbrirLinha(QStringLiteral("view_lista_doadoras"), "id", idDoadora)) {
        d.id = Query.FieldByName(QStringLiteral("id")).AsInteger();
        d.nome_doadora = Query.FieldByName(QStringLiteral("nome_doadora")).AsString();
        d.rgd = Query.FieldByName(QStringLiteral("rgd")).AsString();
        d.nome_raca = Query.FieldByName(QStringLiteral("nome_raca")).AsString();
    }
    // Closed whether or not a row was found, since Carregar may call this right after its own
    // read.
    Query.Close();
    return d;
}

// The memory holds the lot's repeated choices (breed, category, bull, technician, embryo data).
// ECC, weight and the implant status are not kept.
void TAnimalTetfRodada::GravarMemo(const TRecordMemoTetf &m)
{
    // Here data_aspiracao is written with the date-time literal, while the recipient row uses the
    // date literal.
    TColunasAnimal colunas{
        {"id_raca", int_(m.id_raca)},
        {"id_categoria_partos", int_(m.id_categoria_partos)},
        {"id_touro", int_(m.id_touro)},
        {"id_tecnico", int_(m.id_tecnico)},
        {"id_experimento", int_(m.id_experimento)},
        {"id_tratamento", int_(m.id_tratamento)},
        {"descongelador_embriao", num(m.descongelador_embriao)},
        {"presenca_bezerro", num(m.presenca_bezerro)},
        {"vacina_reprodutiva", num(m.vacina_reprodutiva)},
        {"suplemento_p4", num(m.suplemento_p4)},
        {"suplemento_vitaminico", num(m.suplemento_vitaminico)},
        {"suplemento_gordura", num(m.suplemento_gordura)},
        {"classe_embriao", int_(m.classe_embriao)},
        {"estagio_embriao", int_(m.estagio_embriao)},
        {"qualidade_embriao", txt(m.qualidade_embriao)},
        {"data_aspiracao", SqlDateTimeLiteral(m.data_aspiracao)},
    };
    // The first round keeps the checking-search settings, the later ones the recipient search kind.
    if (Primeira()) {
        colunas.append({"open_conferencia", num(m.open_conferencia)});
        colunas.append({"conferencia_tipo_busca", num(m.conferencia_tipo_busca)});
        colunas.append({"conferencia_tipo_base", num(m.conferencia_tipo_base)});
    } else {
        colunas.append({"tipo_busca_receptora", num(m.tipo_busca_receptora)});
    }
    // Every round keeps the donor search kind, after the round-specific columns.
    colunas.append({"tipo_busca_doadora", num(m.tipo_busca_doadora)});
    // The memory row is keyed by m.id_lote, so that field must hold the lot before this call.
    GravarLinhaMemo(m.id_lote, colunas);
}

// The memory is read back field by field, and the first round and the later ones read different
// columns, matching what GravarMemo writes for each.
TRecordMemoTetf TAnimalTetfRodada::CarregarMemo(qint32 idLote)
{
    // Only the first round looks donors up by RGD when the lot has no memory yet.
    TRecordMemoTetf m = Primeira() ? MemoTetfPadrao : TRecordMemoTetf{};
    // Without a memory row the defaults stay, including id_lote 0. A caller must set id_lote
    // before saving the memory back.
    if (AbrirLinha(QLatin1String(Rodada().tabelaMemo), "id_lote", idLote)) {
        auto f = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)); };
        m.id_lote = f("id_lote").AsInteger();
        m.id_raca = f("id_raca").AsInteger();
        m.id_categoria_partos = f("id_categoria_partos").AsInteger();
        m.id_tecnico = f("id_tecnico").AsInteger();
        m.id_touro = f("id_touro").AsInteger();
        m.id_experimento = f("id_experimento").AsInteger();
        m.id_tratamento = f("id_tratamento").AsInteger();
        m.presenca_bezerro = f("presenca_bezerro").AsInteger();
        m.vacina_reprodutiva = f("vacina_reprodutiva").AsInteger();
        m.suplemento_p4 = f("suplemento_p4").AsInteger();
        m.suplemento_vitaminico = f("suplemento_vitaminico").AsInteger();
        m.suplemento_gordura = f("suplemento_gordura").AsInteger();
        m.classe_embriao = f("classe_embriao").AsInteger();
        m.estagio_embriao = f("estagio_embriao").AsInteger();
        m.qualidade_embriao = f("qualidade_embriao").AsString();
        if (Primeira())
            m.data_aspiracao = f("data_aspiracao").AsDateTime();
        // A stored row overrides the default of 1, including with 0 if that was saved.
        m.tipo_busca_doadora = f("tipo_busca_doadora").AsInteger();
        if (Primeira()) {
            m.open_conferencia = f("open_conferencia").AsInteger();
            m.conferencia_tipo_busca = f("conferencia_tipo_busca").AsInteger();
            m.conferencia_tipo_base = f("conferencia_tipo_base").AsInteger();
        } else {
            m.tipo_busca_receptora = f("tipo_busca_receptora").AsInteger();
        }
    }
    // The thawer is chosen afresh for each opening.
    m.descongelador_embriao = 0;
    // Query is closed after the fields are copied, on both paths.
    Query.Close();
    return m;
}
