/*
 * Holds the animal logic shared by the five insemination rounds. Each round is described by one
 * kRodadasAnimalIatf entry, giving its number, its animal, memory and protocol tables, its upload
 * label and its queue. Saves follow the same path every time: Validar raises with all broken
 * rules, then the row is written inside a TTransaction and the animal is queued before Commit.
 * Columns travel as name and literal pairs to InserirLinha, AlterarLinha and GravarLinhaMemo, and
 * where rounds differ the code branches on Primeira(). EntregaInventario maps a record onto the
 * inventory's delivery shape.
 */
#include "iatf/rounds/AnimalIatfRodada.h"
#include "iatf/Iatf.h"

#include "iatf/rounds/AcoesRodadaIatf.h"
#include "core/DataModuleMain.h"
#include "core/Gerais.h"
#include "core/SqlLiterals.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "inventory/AnimalInventario.h"
#include "rounds/UploadsPendentes.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <QLocale>

namespace {
// num writes the plain number, while int_, float0 and floatN go through the SqlLiterals helpers;
// each column keeps the helper it has below.
QString num(qint32 v) { return QString::number(v); }
QString txt(const QString &v) { return SqlTextLiteral(v); }
QString int_(qint32 v) { return SqlIntLiteral(v); }
QString float0(double v) { return SqlFloatLiteral(v, true); }
QString floatN(double v) { return SqlFloatLiteral(v); }
} // namespace

// Index 0 is round 1 (tb_iatf1), up to index 4 for round 5. TAnimalIatf1 takes index 0, so the
// rows must stay in round order. All five share kFilaIatf and the same last entry.
const RodadaAnimal kRodadasAnimalIatf[5] = {
    {1, "tb_iatf1", "tb_memo_iatf1", "tb_protocolos_iatf1", "IATF1", kFilaIatf, "id_animal_iatf"},
    {2, "tb_iatf2", "tb_memo_iatf2", "tb_protocolos_iatf2", "IATF2", kFilaIatf, "id_animal_iatf"},
    {3, "tb_iatf3", "tb_memo_iatf3", "tb_protocolos_iatf3", "IATF3", kFilaIatf, "id_animal_iatf"},
    {4, "tb_iatf4", "tb_memo_iatf4", "tb_protocolos_iatf4", "IATF4", kFilaIatf, "id_animal_iatf"},
    {5, "tb_iatf5", "tb_memo_iatf5", "tb_protocolos_iatf5", "IATF5", kFilaIatf, "id_animal_iatf"},
};

// Same rules as the round-one check plus a required operation via SemOperacao. All broken rules go
// into one Raise, each on its own '\r' line, and EccValido checks the double directly rather than
// text.
void TAnimalIatfRodada::Validar(const TRecordAnimalIatf &r)
{
    QString msg;
    auto regra = [&msg](bool quebrada, const char *texto) {
        if (quebrada)
            msg += QString::fromUtf8(texto) + QLatin1Char('\r');
    };
    regra(r.es_descarte == 1, "* Este animal está informado como Descarte/Refugo.");
    regra(r.id_lote == 0, "* É necessário informar o lote.");
    regra(SemOperacao(r), "* É necessário informar a operação.");
    regra(r.numero_animal.isEmpty(), "* É necessário informar o número do animal.");
    regra(r.id_touro == 0, "* É necessário informar o touro.");
    regra(r.partida_touro.isEmpty(), "* É necessário informar a partida.");
    regra(r.id_raca == 0, "* É necessário informar a raça do animal.");
    regra(r.id_categoria_partos == 0, "* É necessário informar a categoria de partos do animal.");
    regra(r.id_inseminador == 0, "* É necessário informar o inseminador.");
    regra(r.id_tecnico == 0, "* É necessário informar o técnico.");
    regra(!EccValido(r.ecc), "* O Ecc do animal é inválido.");
    if (!msg.isEmpty())
        Raise(msg);
}

// The dialog title and text are passed to Duplicado separately, together with the lot and the
// animal's own id.
bool TAnimalIatfRodada::NumeroDuplicado(const TRecordAnimalIatf &r)
{
    return Duplicado(QStringLiteral("numero_animal"), r.numero_animal, r.id_lote, r.id_animal,
                     QStringLiteral("Número Duplicado"), QStringLiteral("Já existe um animal com este número no lote."));
}

bool TAnimalIatfRodada::ChipDuplicado(const TRecordAnimalIatf &r)
{
    // An empty chip never counts as a duplicate, so animals without a chip raise no question.
    if (r.numero_chip.isEmpty())
        return false;
    return Duplicado(QStringLiteral("numero_chip"), r.numero_chip, r.id_lote, r.id_animal,
                     QStringLiteral("Chip Duplicado"),
                     QStringLiteral("Já existe um animal com este número de chip no lote."));
}

// Works on the round's own table from Tabela(). A lot whose highest sequencia is 12 gives 13, and
// a lot with no rows gives 1.
qint32 TAnimalIatfRodada::ProximaSequencia(qint32 idLote)
{
    Query.SQL = QStringLiteral("SELECT COALESCE(MAX(sequencia), 0) AS sequencia FROM %1 WHERE id_lote = %2;")
                    .arg(Tabela(),
                         QString::number(idLote));
    Query.Open();
    const qint32 maior = Query.FieldByName(QStringLiteral("sequencia")).AsInteger();
    Query.Close();
    return maior > 0 ? maior + 1 : 1;
}

TRecordProtocoloIatf TAnimalIatfRodada::CarregarProtocolo(qint32 idLote)
{
    // Zeros and empty texts when the lot has no protocol: written as null.
    TRecordProtocoloIatf p;
    // When CarregarEtapas returns true, the row it found is still current on Query, and the
    // insemination date and time are read from that row. Close runs on both paths so Query is left
    // closed.
    if (CarregarEtapas(idLote, p)) {
        p.data_inseminacao = Query.FieldByName(QStringLiteral("data_inseminacao")).AsDateTime();
        p.hora_inseminacao = Query.FieldByName(QStringLiteral("hora_inseminacao")).AsDateTime();
    }
    Query.Close();
    return p;
}

// Returns the id the animal was stored under. Validar runs before the unit opens, so an invalid
// record raises before any read or write.
qint32 TAnimalIatfRodada::Inserir(const TRecordAnimalIatf &r)
{
    Validar(r);
    // The animal, its id and its queue row stand or fall together: an animal
    // stored without its queue row would never be sent.
    TTransaction unidade;
    // A later round keeps an animal taken over from the diagnosis before it under its own id.
    const qint32 id = IdDoNovoAnimal(r.id_animal);
    const qint32 sequencia = SequenciaDoAnimal(r);
    const TRecordProtocoloIatf p = ProtocoloDoAnimal(r);
    // manejo and id_programa_fomento are always null and es_descarte always 0. temperatura_retal
    // uses floatN only in the first round and float0 in the others. ColunaMomentoEntrada supplies
    // the entry-time column.
    TColunasAnimal colunas{
        {"id_animal", num(id)},
        {"id_lote", num(r.id_lote)},
        {"numero_animal", txt(r.numero_animal)},
        {"numero_chip", txt(r.numero_chip)},
        {"numero_sisbov", txt(r.numero_sisbov)},
        {"id_tecnico", int_(r.id_tecnico)},
        {"id_inseminador", int_(r.id_inseminador)},
        {"id_categoria_partos", int_(r.id_categoria_partos)},
        {"id_raca", int_(r.id_raca)},
        {"data_inseminacao", SqlDateLiteral(p.data_inseminacao)},
        {"hora_inseminacao", SqlTimeLiteral(p.hora_inseminacao)},
        {"manejo", QStringLiteral("null")},
        {"id_touro", int_(r.id_touro)},
        {"partida_touro", txt(r.partida_touro)},
        {"ecc", float0(r.ecc)},
        {"escore_cio", int_(r.escore_cio)},
        {"status_implante", num(r.status_implante)},
        {"descongelador_semen", num(r.descongelador_semen)},
        {"presenca_bezerro", num(r.presenca_bezerro)},
        {"suplemento_p4", num(r.suplemento_p4)},
        {"vacina_reprodutiva", num(r.vacina_reprodutiva)},
        {"suplemento_gordura", num(r.suplemento_gordura)},
        {"suplemento_vitaminico", num(r.suplemento_vitaminico)},
        {"ciclicidade", num(r.ciclicidade)},
        {"tipo_saida_brete", num(r.tipo_saida_brete)},
        {"peso_animal_kg", float0(r.peso_animal_kg)},
        {"temperatura_retal", Primeira() ? floatN(r.temperatura_retal) : float0(r.temperatura_retal)},
        {"id_programa_fomento", QStringLiteral("null")},
        {"id_experimento", int_(r.id_experimento)},
        {"id_tratamento", int_(r.id_tratamento)},
        {"es_descarte", QStringLiteral("0")},
        {"diametro_folicular_direito", float0(r.diametro_folicular_direito)},
        {"diametro_folicular_esquerdo", float0(r.diametro_folicular_esquerdo)},
        {"obs_iatf", txt(r.obs_iatf)},
        ColunaMomentoEntrada(),
        {"sequencia", num(sequencia)},
    };
    // Protocol columns and then the round's extras are appended after the fixed list, so
    // InserirLinha gets every column of the row in one list.
    colunas.append(ColunasProtocolo(p));
    colunas << ColunasExtras(r);
    InserirLinha(colunas);
    // The animal is queued after its row is written and before Commit; an exception in either step
    // skips Commit.
    EnfileirarAnimal(r);
    unidade.Commit();
    return id;
}

// Builds only the editable columns, so lot, sequence, protocol columns, manejo and es_descarte are
// left as they are. AlterarLinha receives the id and a callback that queues the animal, so queuing
// is part of that call.
void TAnimalIatfRodada::Alterar(const TRecordAnimalIatf &r)
{
    Validar(r);
    TColunasAnimal colunas{
        {"numero_animal", txt(r.numero_animal)},
        {"numero_chip", txt(r.numero_chip)},
        {"numero_sisbov", txt(r.numero_sisbov)},
        {"id_tecnico", int_(r.id_tecnico)},
        {"id_inseminador", int_(r.id_inseminador)},
        {"id_categoria_partos", int_(r.id_categoria_partos)},
        {"id_raca", int_(r.id_raca)},
        {"id_touro", int_(r.id_touro)},
        {"partida_touro", txt(r.partida_touro)},
        {"ecc", float0(r.ecc)},
        {"escore_cio", int_(r.escore_cio)},
        {"status_implante", num(r.status_implante)},
        {"descongelador_semen", num(r.descongelador_semen)},
        {"presenca_bezerro", num(r.presenca_bezerro)},
        {"suplemento_p4", num(r.suplemento_p4)},
        {"vacina_reprodutiva", num(r.vacina_reprodutiva)},
        {"suplemento_gordura", num(r.suplemento_gordura)},
        {"suplemento_vitaminico", num(r.suplemento_vitaminico)},
        {"ciclicidade", num(r.ciclicidade)},
        {"tipo_saida_brete", num(r.tipo_saida_brete)},
        {"peso_animal_kg", float0(r.peso_animal_kg)},
        {"temperatura_retal", float0(r.temperatura_retal)},
        {"diametro_folicular_direito", float0(r.diametro_folicular_direito)},
        {"diametro_folicular_esquerdo", float0(r.diametro_folicular_esquerdo)},
        {"id_experimento", int_(r.id_experimento)},
        {"id_tratamento", int_(r.id_tratamento)},
        {"obs_iatf", txt(r.obs_iatf)},
    };
    AlterarLinha(colunas, r.id_animal, [&] { EnfileirarAnimal(r); });
}

qint32 TAnimalIatfRodada::InserirComMemoria(const TRecordAnimalIatf &registro, const TRecordMemoAnimalIatf &memoria)
{
    // ComMemoria takes the save as a function that returns an id and the memory write as a second
    // function; the id from Inserir is what is returned.
    return ComMemoria([&] { return Inserir(registro); }, [&] { GravarMemo(memoria); });
}

void TAnimalIatfRodada::AlterarComMemoria(const TRecordAnimalIatf &registro, const TRecordMemoAnimalIatf &memoria)
{
    // Alterar has no id to give, so the lambda returns 0 to fit ComMemoria's value-returning form,
    // and the result is dropped.
    ComMemoria([&] { Alterar(registro); return 0; }, [&] { GravarMemo(memoria); });
}

// Returns a default record when no row of the round's table has that id. Texts are taken whole
// here, with no LeftChars cut.
TRecordAnimalIatf TAnimalIatfRodada::Carregar(qint32 idAnimal)
{
    TRecordAnimalIatf r;
    if (AbrirLinha(Tabela(), "id_animal", idAnimal)) {
        auto f = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)); };
        r.id_animal = f("id_animal").AsInteger();
        r.id_lote = f("id_lote").AsInteger();
        r.numero_animal = f("numero_animal").AsString();
        r.numero_chip = f("numero_chip").AsString();
        r.numero_sisbov = f("numero_sisbov").AsString();
        r.id_tecnico = f("id_tecnico").AsInteger();
        r.id_inseminador = f("id_inseminador").AsInteger();
        r.id_categoria_partos = f("id_categoria_partos").AsInteger();
        r.id_raca = f("id_raca").AsInteger();
        r.data_inseminacao = f("data_inseminacao").AsDateTime();
        r.hora_inseminacao = f("hora_inseminacao").AsDateTime();
        r.manejo = f("manejo").AsInteger();
        r.id_touro = f("id_touro").AsInteger();
        r.partida_touro = f("partida_touro").AsString();
        r.ecc = f("ecc").AsFloat();
        r.temperatura_retal = f("temperatura_retal").AsFloat();
        r.escore_cio = f("escore_cio").AsInteger();
        r.peso_animal_kg = f("peso_animal_kg").AsFloat();
        r.status_implante = f("status_implante").AsInteger();
        r.descongelador_semen = f("descongelador_semen").AsInteger();
        r.presenca_bezerro = f("presenca_bezerro").AsInteger();
        r.suplemento_p4 = f("suplemento_p4").AsInteger();
        r.vacina_reprodutiva = f("vacina_reprodutiva").AsInteger();
        r.suplemento_gordura = f("suplemento_gordura").AsInteger();
        r.suplemento_vitaminico = f("suplemento_vitaminico").AsInteger();
        r.ciclicidade = f("ciclicidade").AsInteger();
        r.tipo_saida_brete = f("tipo_saida_brete").AsInteger();
        r.id_experimento = f("id_experimento").AsInteger();
        r.id_tratamento = f("id_tratamento").AsInteger();
        r.es_descarte = f("es_descarte").AsInteger();
        r.diametro_folicular_direito = f("diametro_folicular_direito").AsFloat();
        r.diametro_folicular_esquerdo = f("diametro_folicular_esquerdo").AsFloat();
        r.obs_iatf = f("obs_iatf").AsString();
    }
    Query.Close();
    return r;
}

void TAnimalIatfRodada::GravarMemo(const TRecordMemoAnimalIatf &m)
{
    // These fourteen columns are common to every round, so with the branch below the first round
    // writes 17 columns and each later round 15.
    TColunasAnimal colunas{
        {"id_raca", int_(m.id_raca)},
        {"id_categoria_partos", int_(m.id_categoria_partos)},
        {"id_touro", int_(m.id_touro)},
        {"partida_touro", txt(m.partida_touro)},
        {"id_inseminador", int_(m.id_inseminador)},
        {"id_tecnico", int_(m.id_tecnico)},
        {"id_experimento", int_(m.id_experimento)},
        {"id_tratamento", int_(m.id_tratamento)},
        {"descongelador_semen", num(m.descongelador_semen)},
        {"presenca_bezerro", num(m.presenca_bezerro)},
        {"vacina_reprodutiva", num(m.vacina_reprodutiva)},
        {"suplemento_p4", num(m.suplemento_p4)},
        {"suplemento_vitaminico", num(m.suplemento_vitaminico)},
        {"suplemento_gordura", num(m.suplemento_gordura)},
    };
    // The first round keeps the checking-search settings, the later ones the search kind.
    if (Primeira()) {
        colunas.append({"open_conferencia", num(m.open_conferencia)});
        colunas.append({"conferencia_tipo_busca", num(m.conferencia_tipo_busca)});
        colunas.append({"conferencia_tipo_base", num(m.conferencia_tipo_base)});
    } else {
        colunas.append({"tipo_busca_dg", num(m.tipo_busca_dg)});
    }
    // GravarLinhaMemo receives the lot and the full list and writes them to the round's memory
    // row.
    GravarLinhaMemo(m.id_lote, colunas);
}

TRecordMemoAnimalIatf TAnimalIatfRodada::CarregarMemo(qint32 idLote)
{
    TRecordMemoAnimalIatf m = MemoAnimalIatfInicial;
    // Reads from the round's tabelaMemo. A missing lot keeps MemoAnimalIatfInicial, and only the
    // columns of the current round's branch are read, matching what GravarMemo writes.
    if (AbrirLinha(QLatin1String(Rodada().tabelaMemo), "id_lote", idLote)) {
        auto f = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)); };
        m.id_lote = f("id_lote").AsInteger();
        m.id_raca = f("id_raca").AsInteger();
        m.id_categoria_partos = f("id_categoria_partos").AsInteger();
        m.id_touro = f("id_touro").AsInteger();
        m.partida_touro = f("partida_touro").AsString();
        m.id_inseminador = f("id_inseminador").AsInteger();
        m.id_tecnico = f("id_tecnico").AsInteger();
        m.id_experimento = f("id_experimento").AsInteger();
        m.id_tratamento = f("id_tratamento").AsInteger();
        // A null or empty descongelador_semen leaves the initial value in place.
        if (!f("descongelador_semen").AsString().isEmpty())
            m.descongelador_semen = f("descongelador_semen").AsInteger();
        m.presenca_bezerro = f("presenca_bezerro").AsInteger();
        m.vacina_reprodutiva = f("vacina_reprodutiva").AsInteger();
        m.suplemento_p4 = f("suplemento_p4").AsInteger();
        m.suplemento_vitaminico = f("suplemento_vitaminico").AsInteger();
        m.suplemento_gordura = f("suplemento_gordura").AsInteger();
        if (Primeira()) {
            m.open_conferencia = f("open_conferencia").AsInteger();
            m.conferencia_tipo_busca = f("conferencia_tipo_busca").AsInteger();
            m.conferencia_tipo_base = f("conferencia_tipo_base").AsInteger();
        } else {
            m.tipo_busca_dg = f("tipo_busca_dg").AsInteger();
        }
    }
    Query.Close();
    return m;
}

// Delivers to the inventory under the lot table tb_lotes_iatf. presenca_bezerro becomes 1 only
// when it is exactly 1, so 0, 2 or any other value gives 0.
TAnimalEntregueInventario EntregaInventario(const TRecordAnimalIatf &r)
{
    return {"tb_lotes_iatf", r.id_lote, r.numero_chip, r.numero_animal, r.ecc, r.peso_animal_kg, r.id_raca,
            r.id_categoria_partos, r.presenca_bezerro == 1 ? 1 : 0};
}
