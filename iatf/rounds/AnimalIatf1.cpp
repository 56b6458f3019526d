/*
 * Stores and reads the animals of the first insemination round in tb_iatf1 and each lot's entry
 * memory in tb_memo_iatf1, all through the one shared Query. Inserir and Alterar first run
 * Validar, which raises with every broken rule at once. They then write inside a TTransaction and
 * register the lot in the upload queue before committing. Inserir takes the insemination date and
 * the protocol columns from the lot's tb_protocolos_iatf1 row, not from the record. The ComMemoria
 * variants wrap a save and GravarMemo in one outer unit. NumeroDuplicado and ChipDuplicado are not
 * called from Inserir or Alterar.
 */
#include "iatf/rounds/AnimalIatf1.h"

#include "core/ConfiguracaoSistema.h"
#include "core/DataModuleMain.h"
#include "core/Gerais.h"
#include "core/SqlLiterals.h"
#include "iatf/rounds/AnimalDescarteRefugoIatf.h"
#include "iatf/rounds/UploadsPendentes.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <QLocale>

namespace {
// num writes the plain decimal number, while int_ goes through SqlIntLiteral; each column in the
// lists below uses one or the other, so keep a column's choice when moving it.
QString num(qint32 v) { return QString::number(v); }
QString txt(const QString &v) { return SqlTextLiteral(v); }
QString int_(qint32 v) { return SqlIntLiteral(v); }
// float0 passes true as SqlFloatLiteral's second argument and floatN leaves its default; ecc,
// weight and the follicle diameters use float0, the protocol doses use floatN.
QString float0(double v) { return SqlFloatLiteral(v, true); }
QString floatN(double v) { return SqlFloatLiteral(v); }

// The score as the accepted list writes it: shortest decimal text, a point.
QString textoEcc(double ecc)
{
    // Formats with the shortest form that reads back as the same double, so 3.5 gives "3.5" and
    // 3.0 gives "3"; any comma is replaced by a point before the text is checked.
    return QString::number(ecc, 'g', QLocale::FloatingPointShortest).replace(QLatin1Char(','), QLatin1Char('.'));
}
} // namespace

// Checks every rule, not just the first. Each broken rule adds its line ending in '\r', and a
// single Raise carries them all, so a record with lot 0 and bull 0 fails with two lines. A record
// whose es_descarte is 1 also fails, so a discarded animal can't be saved through Inserir or
// Alterar.
void TAnimalIatf1::Validar(const TRecordAnimalIatf &r)
{
    QString msg;
    auto regra = [&msg](bool quebrada, const char *texto) {
        if (quebrada)
            msg += QString::fromUtf8(texto) + QLatin1Char('\r');
    };
    regra(r.es_descarte == 1, "* Este animal está informado como Descarte/Refugo.");
    regra(r.id_lote == 0, "* É necessário informar o lote.");
    regra(r.numero_animal.isEmpty(), "* É necessário informar o número do animal.");
    regra(r.id_touro == 0, "* É necessário informar o touro.");
    regra(r.partida_touro.isEmpty(), "* É necessário informar a partida.");
    regra(r.id_raca == 0, "* É necessário informar a raça do animal.");
    regra(r.id_categoria_partos == 0, "* É necessário informar a categoria de partos do animal.");
    regra(r.id_inseminador == 0, "* É necessário informar o inseminador.");
    regra(r.id_tecnico == 0, "* É necessário informar o técnico.");
    // IsEccValido takes text, so the double goes through textoEcc first; for example 2.75 is
    // checked as "2.75".
    regra(!IsEccValido(textoEcc(r.ecc)), "* O Ecc do animal é inválido.");
    if (!msg.isEmpty())
        Raise(msg);
}

// Looks for another animal of the same lot whose coluna equals valor. The clause id_animal <>
// r.id_animal keeps the row being edited from matching itself. Returns false when no such row
// exists. Otherwise it shows pergunta with No as the default button and returns true unless the
// user answers Yes, so true means the save should stop.
bool TAnimalIatf1::Duplicado(const QString &coluna, const QString &valor, const TRecordAnimalIatf &r,
                             const QString &pergunta)
{
    // coluna goes in as a bare column name and valor as a text literal; LIMIT 1 is enough because
    // only the existence of a match matters.
    Query.SQL = QStringLiteral("SELECT * FROM tb_iatf1 WHERE id_lote = %1 AND id_animal <> %2 AND %3 = %4 LIMIT 1;")
                    .arg(num(r.id_lote), num(r.id_animal), coluna, txt(valor));
    if (Query.Count() == 0)
        return false;
    return Dialogs::MessageDlg(pergunta, QStringLiteral("Aviso"), Dialogs::Icon::Warning, Dialogs::Yes | Dialogs::No,
                               Dialogs::No)
           != Dialogs::Yes;
}

// Compares numero_animal within r.id_lote. When r.id_animal matches no stored row, every animal of
// the lot is compared.
bool TAnimalIatf1::NumeroDuplicado(const TRecordAnimalIatf &r)
{
    return Duplicado(QStringLiteral("numero_animal"), r.numero_animal, r,
                     QStringLiteral("Número Duplicado\r\rJá existe um animal com este número no lote.\r\r"
                                    "Deseja prosseguir?"));
}

bool TAnimalIatf1::ChipDuplicado(const TRecordAnimalIatf &r)
{
    // An empty chip is never treated as a duplicate, so any number of animals without a chip pass
    // without a question.
    if (r.numero_chip.isEmpty())
        return false;
    return Duplicado(QStringLiteral("numero_chip"), r.numero_chip, r,
                     QStringLiteral("Chip Duplicado\r\rJá existe um animal com este número de chip no lote.\r\r"
                                    "Deseja prosseguir?"));
}

// The id comes from the counter of AcoesRodadaIatf through ProximoIdAnimalIatf, not from a maximum
// over tb_iatf1.
qint32 TAnimalIatf1::ProximoId() { return ProximoIdAnimalIatf(Query); }

// Numbers animals within a lot from 1, using COALESCE so an empty lot reads as 0.
qint32 TAnimalIatf1::ProximaSequencia(qint32 idLote)
{
    Query.SQL = QStringLiteral("SELECT COALESCE(MAX(sequencia), 0) AS sequencia FROM tb_iatf1 WHERE id_lote = %1;")
                    .arg(idLote);
    Query.Open();
    const qint32 maior = Query.FieldByName(QStringLiteral("sequencia")).AsInteger();
    Query.Close();
    // A lot whose highest sequencia is 7 gives 8. An empty lot gives 0 and so 1, and a stored
    // maximum of 0 or below also restarts at 1.
    return maior > 0 ? maior + 1 : 1;
}

// Copies the lot's first protocol row field by field; the record keeps its defaults when the lot
// has none.
TRecordProtocoloIatf TAnimalIatf1::CarregarProtocolo(qint32 idLote)
{
    // Zeros and empty texts when the lot has no protocol: written as null.
    TRecordProtocoloIatf p;
    Query.SQL = QStringLiteral("SELECT * FROM tb_protocolos_iatf1 WHERE id_lote = %1 LIMIT 1;").arg(idLote);
    Query.Open();
    if (!Query.IsEmpty()) {
        auto f = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)); };
        p.id_lote = f("id_lote").AsInteger();
        p.data_inicio_protocolo = f("data_inicio_protocolo").AsDateTime();
        p.id_implante = f("id_implante").AsInteger();
        p.id_estrogeno = f("id_estrogeno").AsInteger();
        p.dose_estrogeno = f("dose_estrogeno").AsFloat();
        p.uso_implante = f("uso_implante").AsInteger();
        p.data_inseminacao = f("data_inseminacao").AsDateTime();
        p.hora_inseminacao = f("hora_inseminacao").AsDateTime();
        p.data_luteolise1 = f("data_luteolise1").AsDateTime();
        p.id_produto_luteolise1 = f("id_produto_luteolise1").AsInteger();
        p.dose_luteolise1 = f("dose_luteolise1").AsFloat();
        p.data_luteolise2 = f("data_luteolise2").AsDateTime();
        p.id_produto_luteolise2 = f("id_produto_luteolise2").AsInteger();
        p.dose_luteolise2 = f("dose_luteolise2").AsFloat();
        p.data_estimulo_folicular1 = f("data_estimulo_folicular1").AsDateTime();
        p.id_produto_estimulo_folicular1 = f("id_produto_estimulo_folicular1").AsInteger();
        p.dose_estimulo_folicular1 = f("dose_estimulo_folicular1").AsFloat();
        p.data_estimulo_folicular2 = f("data_estimulo_folicular2").AsDateTime();
        p.id_produto_estimulo_folicular2 = f("id_produto_estimulo_folicular2").AsInteger();
        p.dose_estimulo_folicular2 = f("dose_estimulo_folicular2").AsFloat();
        p.estimulo_folicular_final = f("estimulo_folicular_final").AsString();
        p.data_estimulo_ovulatorio = f("data_estimulo_ovulatorio").AsDateTime();
        p.id_produto_estimulo_ovulatorio = f("id_produto_estimulo_ovulatorio").AsInteger();
        p.dose_estimulo_ovulatorio = f("dose_estimulo_ovulatorio").AsFloat();
        p.data_retirada_implante = f("data_retirada_implante").AsDateTime();
    }
    // Closed on both paths, so the next use of the shared Query starts from a closed dataset.
    Query.Close();
    return p;
}

// Puts the lot, not the animal, in the Iatf upload queue under the label IATF1. The leading ::
// calls the free function of the same name instead of recursing into this member.
void TAnimalIatf1::RegistrarUploadPendente(qint32 idLote)
{
    ::RegistrarUploadPendente(TFilaUpload::Iatf, idLote, QStringLiteral("IATF1"));
}

// Returns the new id_animal. Validar runs before the transaction opens, so an invalid record
// raises before any read or write.
qint32 TAnimalIatf1::Inserir(const TRecordAnimalIatf &r)
{
    Validar(r);
    // The animal, its id and its queue row stand or fall together: an animal
    // stored without its queue row would never be sent.
    TTransaction unidade;
    const qint32 id = ProximoId();
    const qint32 sequencia = ProximaSequencia(r.id_lote);
    // The insemination date and time and every protocol column are copied from the lot's protocol
    // when the row is inserted, and Alterar never rewrites them.
    const TRecordProtocoloIatf p = CarregarProtocolo(r.id_lote);
    // Each pair keeps a column next to its literal, so the INSERT's name list and value list
    // cannot drift apart. manejo and id_programa_fomento are always written as null, and
    // es_descarte as 0, so a new animal never starts as a discard.
    const QList<QPair<const char *, QString>> colunas{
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
        {"data_inicio_protocolo", SqlDateLiteral(p.data_inicio_protocolo)},
        {"id_implante", int_(p.id_implante)},
        {"id_estrogeno", int_(p.id_estrogeno)},
        {"dose_estrogeno", floatN(p.dose_estrogeno)},
        {"data_luteolise1", SqlDateLiteral(p.data_luteolise1)},
        {"produto_luteolise1", int_(p.id_produto_luteolise1)},
        {"dose_luteolise1", floatN(p.dose_luteolise1)},
        {"data_luteolise2", SqlDateLiteral(p.data_luteolise2)},
        {"produto_luteolise2", int_(p.id_produto_luteolise2)},
        {"dose_luteolise2", floatN(p.dose_luteolise2)},
        {"data_estimulo_folicular1", SqlDateLiteral(p.data_estimulo_folicular1)},
        {"produto_estimulo_folicular1", int_(p.id_produto_estimulo_folicular1)},
        {"dose_estimulo_folicular1", floatN(p.dose_estimulo_folicular1)},
        {"data_estimulo_folicular2", SqlDateLiteral(p.data_estimulo_folicular2)},
        {"produto_estimulo_folicular2", int_(p.id_produto_estimulo_folicular2)},
        {"dose_estimulo_folicular2", floatN(p.dose_estimulo_folicular2)},
        {"estimulo_folicular_final", txt(p.estimulo_folicular_final)},
        {"data_estimulo_ovulatorio", SqlDateLiteral(p.data_estimulo_ovulatorio)},
        {"produto_estimulo_ovulatorio", int_(p.id_produto_estimulo_ovulatorio)},
        {"dose_estimulo_ovulatorio", floatN(p.dose_estimulo_ovulatorio)},
        {"data_retirada_implante", SqlDateLiteral(p.data_retirada_implante)},
        {"uso_implante", num(p.uso_implante)},
        {"tipo_saida_brete", num(r.tipo_saida_brete)},
        {"peso_animal_kg", float0(r.peso_animal_kg)},
        {"temperatura_retal", floatN(r.temperatura_retal)},
        {"id_programa_fomento", QStringLiteral("null")},
        {"id_experimento", int_(r.id_experimento)},
        {"id_tratamento", int_(r.id_tratamento)},
        {"es_descarte", QStringLiteral("0")},
        {"diametro_folicular_direito", float0(r.diametro_folicular_direito)},
        {"diametro_folicular_esquerdo", float0(r.diametro_folicular_esquerdo)},
        {"obs_iatf", txt(r.obs_iatf)},
        {"data_hora_op", SqlDateTimeLiteral(Clock::NowDT())},
        {"sequencia", num(sequencia)},
    };
    QStringList nomes, valores;
    // One pass fills both lists in the same order, so the n-th name always matches the n-th value;
    // id_animal is first in both and sequencia last.
    for (const auto &[coluna, valor] : colunas) {
        nomes << QLatin1String(coluna);
        valores << valor;
    }
    Query.SQL = QStringLiteral("INSERT INTO tb_iatf1(%1) VALUES(%2);")
                    .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    Query.ExecSQL();
    // The queue row is added only after the INSERT ran. If ExecSQL or the registration throws,
    // Commit is never reached.
    RegistrarUploadPendente(r.id_lote);
    unidade.Commit();
    return id;
}

// Rewrites the editable fields of one animal, found by id_animal, and stamps data_hora_op with the
// current time. id_lote, sequencia, manejo, es_descarte and the protocol columns stay as inserted.
// r.id_lote must still hold the animal's lot, because the upload queue entry is made for it.
void TAnimalIatf1::Alterar(const TRecordAnimalIatf &r)
{
    Validar(r);
    TTransaction unidade;
    // QString::arg takes at most nine strings per call, and each call fills the lowest
    // placeholders still left. So the four calls fill %1–%9, %10–%18, %19–%27 and %28–%29: 29
    // values in all, in the order of the SET list.
    Query.SQL =
        QStringLiteral("UPDATE tb_iatf1 SET numero_animal = %1, numero_chip = %2, numero_sisbov = %3, id_tecnico = %4, "
                       "id_inseminador = %5, id_categoria_partos = %6, id_raca = %7, id_touro = %8, partida_touro = %9, "
                       "ecc = %10, escore_cio = %11, status_implante = %12, descongelador_semen = %13, "
                       "presenca_bezerro = %14, suplemento_p4 = %15, vacina_reprodutiva = %16, suplemento_gordura = %17, "
                       "suplemento_vitaminico = %18, ciclicidade = %19, tipo_saida_brete = %20, peso_animal_kg = %21, "
                       "temperatura_retal = %22, diametro_folicular_direito = %23, diametro_folicular_esquerdo = %24, "
                       "id_experimento = %25, id_tratamento = %26, obs_iatf = %27, data_hora_op = %28 "
                       "WHERE id_animal = %29;")
            .arg(txt(r.numero_animal), txt(r.numero_chip), txt(r.numero_sisbov), int_(r.id_tecnico),
                 int_(r.id_inseminador), int_(r.id_categoria_partos), int_(r.id_raca), int_(r.id_touro),
                 txt(r.partida_touro))
            .arg(float0(r.ecc), int_(r.escore_cio), num(r.status_implante), num(r.descongelador_semen),
                 num(r.presenca_bezerro), num(r.suplemento_p4), num(r.vacina_reprodutiva), num(r.suplemento_gordura),
                 num(r.suplemento_vitaminico))
            .arg(num(r.ciclicidade), num(r.tipo_saida_brete), float0(r.peso_animal_kg), float0(r.temperatura_retal),
                 float0(r.diametro_folicular_direito), float0(r.diametro_folicular_esquerdo), int_(r.id_experimento),
                 int_(r.id_tratamento), txt(r.obs_iatf))
            .arg(SqlDateTimeLiteral(Clock::NowDT()), num(r.id_animal));
    Query.ExecSQL();
    RegistrarUploadPendente(r.id_lote);
    unidade.Commit();
}

// Runs Inserir and then GravarMemo under one outer TTransaction whose Commit comes only after both
// return, so an exception from either skips it. Returns Inserir's id.
qint32 TAnimalIatf1::InserirComMemoria(const TRecordAnimalIatf &registro, const TRecordMemoAnimalIatf &memoria)
{
    TTransaction unidade;
    const qint32 id = Inserir(registro);
    GravarMemo(memoria);
    unidade.Commit();
    return id;
}

// Same pairing for an edit: the animal is saved first, then the lot's memory, and Commit only
// follows both.
void TAnimalIatf1::AlterarComMemoria(const TRecordAnimalIatf &registro, const TRecordMemoAnimalIatf &memoria)
{
    TTransaction unidade;
    Alterar(registro);
    GravarMemo(memoria);
    unidade.Commit();
}

// Fills a record for one animal, or returns a default record when no row has that id_animal. Texts
// are cut with LeftChars, so a stored value longer than MaxNumero, MaxPartida or MaxObs comes back
// shortened.
TRecordAnimalIatf TAnimalIatf1::Carregar(qint32 idAnimal)
{
    TRecordAnimalIatf r;
    Query.SQL = QStringLiteral("SELECT * FROM tb_iatf1 WHERE id_animal = %1 LIMIT 1;").arg(idAnimal);
    Query.Open();
    if (!Query.IsEmpty()) {
        auto f = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)); };
        r.id_animal = f("id_animal").AsInteger();
        r.id_lote = f("id_lote").AsInteger();
        r.numero_animal = LeftChars(f("numero_animal").AsString(), TRecordAnimalIatf::MaxNumero);
        r.numero_chip = LeftChars(f("numero_chip").AsString(), TRecordAnimalIatf::MaxNumero);
        r.numero_sisbov = LeftChars(f("numero_sisbov").AsString(), TRecordAnimalIatf::MaxNumero);
        r.id_tecnico = f("id_tecnico").AsInteger();
        r.id_inseminador = f("id_inseminador").AsInteger();
        r.id_categoria_partos = f("id_categoria_partos").AsInteger();
        r.id_raca = f("id_raca").AsInteger();
        r.data_inseminacao = f("data_inseminacao").AsDateTime();
        r.hora_inseminacao = f("hora_inseminacao").AsDateTime();
        r.manejo = f("manejo").AsInteger();
        r.id_touro = f("id_touro").AsInteger();
        r.partida_touro = LeftChars(f("partida_touro").AsString(), TRecordAnimalIatf::MaxPartida);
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
        // es_descarte is read back so that saving a loaded discarded animal fails in Validar.
        r.es_descarte = f("es_descarte").AsInteger();
        r.diametro_folicular_direito = f("diametro_folicular_direito").AsFloat();
        r.diametro_folicular_esquerdo = f("diametro_folicular_esquerdo").AsFloat();
        r.obs_iatf = LeftChars(f("obs_iatf").AsString(), TRecordAnimalIatf::MaxObs);
    }
    Query.Close();
    return r;
}

// Upserts the lot's memory. When no tb_memo_iatf1 row has the lot, a row with only id_lote is
// inserted first. Then one UPDATE writes all values, so the same path serves both first and later
// saves.
void TAnimalIatf1::GravarMemo(const TRecordMemoAnimalIatf &m)
{
    // The key row and the values go together.
    TTransaction unidade;
    Query.SQL = QStringLiteral("SELECT id_lote FROM tb_memo_iatf1 WHERE id_lote = %1 LIMIT 1;").arg(m.id_lote);
    if (Query.Count() == 0) {
        Query.SQL = QStringLiteral("INSERT INTO tb_memo_iatf1(id_lote) VALUES(%1);").arg(m.id_lote);
        Query.ExecSQL();
    }
    // Split at nine values per .arg call: the first fills %1–%9, the second %10–%18.
    Query.SQL = QStringLiteral("UPDATE tb_memo_iatf1 SET id_raca = %1, id_categoria_partos = %2, id_touro = %3, "
                               "partida_touro = %4, id_inseminador = %5, id_tecnico = %6, id_experimento = %7, "
                               "id_tratamento = %8, descongelador_semen = %9, presenca_bezerro = %10, "
                               "vacina_reprodutiva = %11, suplemento_p4 = %12, suplemento_vitaminico = %13, "
                               "suplemento_gordura = %14, open_conferencia = %15,conferencia_tipo_busca = %16, "
                               "conferencia_tipo_base = %17 WHERE id_lote = %18;")
                    .arg(int_(m.id_raca), int_(m.id_categoria_partos), int_(m.id_touro), txt(m.partida_touro),
                         int_(m.id_inseminador), int_(m.id_tecnico), int_(m.id_experimento), int_(m.id_tratamento),
                         num(m.descongelador_semen))
                    .arg(num(m.presenca_bezerro), num(m.vacina_reprodutiva), num(m.suplemento_p4),
                         num(m.suplemento_vitaminico), num(m.suplemento_gordura), num(m.open_conferencia),
                         num(m.conferencia_tipo_busca), num(m.conferencia_tipo_base), num(m.id_lote));
    Query.ExecSQL();
    unidade.Commit();
}

// Starts from MemoAnimalIatfInicial, so a lot with no memory row gets those initial values; a
// found row overwrites them field by field.
TRecordMemoAnimalIatf TAnimalIatf1::CarregarMemo(qint32 idLote)
{
    TRecordMemoAnimalIatf m = MemoAnimalIatfInicial;
    Query.SQL = QStringLiteral("SELECT * FROM tb_memo_iatf1 WHERE id_lote = %1 LIMIT 1;").arg(idLote);
    Query.Open();
    if (!Query.IsEmpty()) {
        auto f = [this](const char *campo) { return Query.FieldByName(QLatin1String(campo)); };
        m.id_lote = f("id_lote").AsInteger();
        m.id_raca = f("id_raca").AsInteger();
        m.id_categoria_partos = f("id_categoria_partos").AsInteger();
        m.id_touro = f("id_touro").AsInteger();
        m.partida_touro = LeftChars(f("partida_touro").AsString(), TRecordAnimalIatf::MaxPartida);
        m.id_inseminador = f("id_inseminador").AsInteger();
        m.id_tecnico = f("id_tecnico").AsInteger();
        m.id_experimento = f("id_experimento").AsInteger();
        m.id_tratamento = f("id_tratamento").AsInteger();
        // descongelador_semen is read only when the column's text is non-empty, so a stored null
        // keeps the initial value rather than taking whatever AsInteger gives for it.
        if (!f("descongelador_semen").AsString().isEmpty())
            m.descongelador_semen = f("descongelador_semen").AsInteger();
        m.presenca_bezerro = f("presenca_bezerro").AsInteger();
        m.vacina_reprodutiva = f("vacina_reprodutiva").AsInteger();
        m.suplemento_p4 = f("suplemento_p4").AsInteger();
        m.suplemento_vitaminico = f("suplemento_vitaminico").AsInteger();
        m.suplemento_gordura = f("suplemento_gordura").AsInteger();
        m.open_conferencia = f("open_conferencia").AsInteger();
        m.conferencia_tipo_busca = f("conferencia_tipo_busca").AsInteger();
        m.conferencia_tipo_base = f("conferencia_tipo_base").AsInteger();
    }
    // Closed on both paths, as in Carregar, so the shared Query is free for the next call.
    Query.Close();
    return m;
}
